#include "history/game_event.h"

#include "engine/seam_recorder.h"

#include <string>

void CQZGameEvent::SetSelection(int choice)
{
    SeamNote("event selection " + std::to_string(choice) + " " + std::to_string(_nDecidingPlayer));
}

CQZGameEvent* CQZGameEvent::GetEvent(int)
{
    return nullptr;
}

/*
 * Notes the tutorial file asked for, with null as empty.
 */
#include "mapscreen/player_seam.h"

#include "engine/seam_recorder.h"

void CQZTutorial::ParseTutorial(const char* file)
{
    SeamNote(std::string("tutorial ") + (file != nullptr ? file : ""));
}

#include "mapscreen/event_message_seam.h"

#include "engine/seam_recorder.h"

#include <string>

CEventMessage::CEventMessage(const char* a, const char* b, const char* c, int province)
{
    SeamNote(std::string("event message ") + a + "|" + b + "|" + c + "|" +
             std::to_string(province));
}

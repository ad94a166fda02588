#include "mapscreen/message_prop_seam.h"

#include "engine/seam_recorder.h"

#include <string>

CMessageProp::CMessageProp(int type, CPoint)
{
    SeamNote("message prop " + std::to_string(type));
}

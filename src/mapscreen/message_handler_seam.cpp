#include "mapscreen/message_handler_seam.h"

#include "engine/settings.h"

bool IsPausingMessageType(MessageType type)
{
    return MessagePauseFlag(type);
}

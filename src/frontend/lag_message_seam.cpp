/*
 * Notes each window's construction and destruction; Hide deletes the object, so it must be
 * heap-allocated.
 */
#include "frontend/lag_message_seam.h"

#include "engine/seam_recorder.h"

CLagMessage::CLagMessage()
{
    SeamNote("lag window");
}

CLagMessage::~CLagMessage()
{
    SeamNote("~lag window");
}

void CLagMessage::Hide()
{
    _bShown = false;
    delete this;
}

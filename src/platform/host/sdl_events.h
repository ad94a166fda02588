#pragma once

#include "platform/host/event.h"

#include <SDL.h>

namespace host {

class Application;

// Turns one SDL event into the host's form; false for events the host has no use for. A key
// press takes the text-input event that SDL queued for it, if any, as its typed characters.
// The close of a window registered with `app` is a quit request; that of any other (a panel's,
// which its own loop reads) is not.
bool translateSdlEvent(const SDL_Event& raw, Event& event, const Application& app);

} // namespace host

#pragma once

#include <SDL.h>

#include <cstdint>

namespace host::x11 {

// Another X client may destroy a game window (a forced close). Once SDL's video runs on an X
// server, the X errors about the game's windows no longer end the process: the first one
// posts a quit request instead, as the window manager's close does.
void watchWindowLoss();

// The X window behind SDL's window of this id is one of the game's; forgetting it leaves the
// errors about it harmless.
void noteGameWindow(uint32_t sdlId);
void forgetGameWindow(uint32_t sdlId);

// Whether a game window is gone, asked of the X server: drawing into it would make the GL
// driver read the size of a window that no longer exists. The first loss posts the quit.
bool gameWindowLost();

// The SDL id of the game window that a window-system event reports destroyed (and not reported
// lost before); 0 for any other event.
uint32_t lostWindow(const SDL_Event& raw);

} // namespace host::x11

#pragma once

#include "platform/host/dialog_widgets.h"

#include <SDL.h>

// A left click on the control: a press and a release at its centre, queued for the panel.
inline void ClickDialogControl(host::DialogPanel& panel, int control)
{
    const SDL_Point p = panel.centreOf(control);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = panel.windowID();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
}

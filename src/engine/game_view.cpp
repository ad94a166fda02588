/*
 * Routes all calls through one pointer that falls back to a static default.
 */
#include "engine/game_view.h"

namespace {

CGameView gDefaultView;
CGameView* gpView = &gDefaultView;

} // namespace

CGameView& GameView()
{
    return *gpView;
}

void SetGameView(CGameView* view)
{
    gpView = view != nullptr ? view : &gDefaultView;
}

#pragma once

#include <cstdint>

class CQZCountry;

// What the model tells the player, and the little it asks: the one way from the simulation to
// its presentation. The presentation installs its view at start-up; a game without one (a
// headless run, a model test) gets the default view, whose calls do nothing and answer "no".
// Nothing a view answers may change what the model computes: every machine runs the same day
// whatever its screen shows.
class CGameView {
public:
    virtual ~CGameView() = default;

    // --- messages to the player ---

    // --- the player's screen ---

    // --- sounds ---

    // --- the game's life on screen ---
};

// The installed view; never null (the default view when the presentation installed none).
CGameView& GameView();
// Installs a view (null puts the default back). The caller keeps ownership.
void SetGameView(CGameView* view);

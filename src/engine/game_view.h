#pragma once

#include <cstdint>

class CQZCountry;
class CQZEvent;
class CQZUnit;
class CQZUnitList;
struct CSettingsRecord;
template <class T>
class CList;

// What the model tells the player, and the little it asks: the one way from the simulation to
// its presentation. The presentation installs its view at start-up; a game without one (a
// headless run, a model test) gets the default view, whose calls do nothing and answer "no".
// Nothing a view answers may change what the model computes: every machine runs the same day
// whatever its screen shows.
class CGameView {
public:
    virtual ~CGameView() = default;

    // --- messages to the player ---

    // The engine's: the loading bar while a game is built, console feedback and the message
    // settings of the settings record.
    virtual void LoadingStarted() {}
    virtual void LoadingStep(int /*progress*/, const char* /*textKey*/) {}
    // One step further, short of 95.
    virtual void LoadingAdvanced(const char* /*textKey*/) {}
    virtual void LoadingEnded() {}
    virtual void RandomEventChecked(int /*country*/, int /*id*/) {}
    virtual void MessageSettingsRead(const CSettingsRecord& /*record*/) {}
    // Puts the player's message settings into the record before it is written.
    virtual void MessageSettingsWanted(CSettingsRecord& /*record*/) {}

    // --- the player's screen ---

    // Units: the path arrows of a selected unit, the animation tick of a province's units and
    // a unit that goes.
    virtual void UnitArrowsMade(const CQZUnit&) {}
    virtual void UnitArrowsAdded(const CQZUnit&, const CList<int>&) {}
    virtual void UnitArrowStepped(const CQZUnit&) {}
    virtual void UnitArrowsCleared(const CQZUnit&) {}
    virtual void UnitArrowsHidden(const CQZUnit&) {}
    virtual void UnitsAnimated(const CQZUnitList&, CQZEvent*) {}
    virtual void UnitGone(const CQZUnit&) {}

    // --- sounds ---

    // --- the game's life on screen ---

    // The engine's: what the screen makes and frees while a game is built and torn down, the
    // picture while a saved game replaces the running one, and the soundtrack during long work.
    virtual void GameBuildStarted() {}
    virtual void GamePaletteSet() {}
    virtual void GameConsoleMade() {}
    virtual void GameMessageLogMade() {}
    virtual void GameMapShown() {}
    virtual void GameMapRefresh(int32_t /*country*/) {}
    // The greeting box of a game that is not a tutorial.
    virtual void GameStartBox(int32_t /*country*/) {}
    virtual void GameCleanupStarted() {}
    virtual void GamePaletteDropped() {}
    virtual void GameArrowsDropped() {}
    virtual void GameMapHidden() {}
    virtual void SavedGameLoadStarted() {}
    virtual void SavedGameLoadEnded() {}
    virtual void SoundtrackTickle() {}
};

// The installed view; never null (the default view when the presentation installed none).
CGameView& GameView();
// Installs a view (null puts the default back). The caller keeps ownership.
void SetGameView(CGameView* view);

#pragma once

#include "engine/message_type.h"

#include <cstdint>
#include <string>

class CQZCountry;
class CQZID;
class CQZEvent;
class CQZGameEvent;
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

    // A game message (type, country, texts, the province or state it opens), as the handler's.
    virtual void ShowMessage(MessageType, int32_t, const char*) {}
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*) {}
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, const char*) {}
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, const char*,
                             const char*)
    {
    }
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, int) {}
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, const char*, int) {}
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, const char*,
                             const char*, int)
    {
    }
    virtual void ShowMessage(MessageType, int32_t, const char*, const char*, CQZPlayerState) {}

    // The engine's: the loading bar while a game is built, console feedback and the message
    // settings of the settings record.
    virtual void LoadingStarted() {}
    virtual void LoadingStep(int /*progress*/, const char* /*textKey*/) {}
    // One step further, short of 95.
    virtual void LoadingAdvanced(const char* /*textKey*/) {}
    virtual void LoadingEnded() {}
    virtual void RandomEventChecked(int /*country*/, int /*id*/) {}
    // Why a scripted event's condition failed, for the console while it asks.
    virtual void EventFeedBack(const char* /*text*/) {}
    virtual void MessageSettingsRead(const CSettingsRecord& /*record*/) {}
    // Puts the player's message settings into the record before it is written.
    virtual void MessageSettingsWanted(CSettingsRecord& /*record*/) {}

    // --- the player's screen ---

    // Scripted events: the window in which the local player chooses, a chosen event's line in
    // the message history, and the title of address put into an event's description.
    virtual void OpenEventWindow(CQZGameEvent*) {}
    virtual void EventLogged(const char* /*line*/) {}
    virtual void InsertEventTitle(std::string& /*text*/) {}

    // The local country's making (null: no player) and the changes its screen follows.
    virtual CQZCountry* CreateLocalCountry(int32_t) { return nullptr; }
    virtual void RefreshWindows() {}
    virtual void TechnologyFinished() {}
    // The local country moved a research project to the front of its list.
    virtual void ResearchReordered() {}
    // The local country moved a development to the front of its list.
    virtual void DevelopmentsReordered() {}
    virtual void ShieldChanged() {}
    virtual void SmallFlagChanged() {}
    virtual void PeaceAccepted() {}
    virtual void CountryAnnexed(CQZCountry*) {}
    virtual void RulingPartyChanged() {}
    enum MapChange : int {
        kMapRepaint,       // the map's picture only
        kMapRecolour,      // the shown country's colours in the shown coding
        kMapDiplomacy,     // the diplomacy coding's colours, if it is shown
        kMapRecolourLocal, // the local country's colours in the shown coding
    };
    virtual void MapChanged(MapChange) {}
    // A country was made, renumbered or given another flag: the pictures of it follow.
    virtual void CountryPicturesChanged(const CQZCountry&) {}
    // A tag change moved a country from one number to another.
    virtual void CountryRenumbered(int32_t /*to*/, int32_t /*from*/) {}

    // Units: the path arrows of a selected unit, the animation tick of a province's units and
    // a unit that goes (out of the selection and off the map).
    virtual void UnitArrowsMade(const CQZUnit&) {}
    virtual void UnitArrowsAdded(const CQZUnit&, const CList<int>&) {}
    virtual void UnitArrowStepped(const CQZUnit&) {}
    virtual void UnitArrowsCleared(const CQZUnit&) {}
    virtual void UnitArrowsHidden(const CQZUnit&) {}
    virtual void UnitsAnimated(const CQZUnitList&, CQZEvent*) {}
    virtual void UnitGone(CQZUnit&) {}
    // A unit is deleted, not silently: what the map leaves of it for a moment is its own.
    virtual void UnitDestroyed(const CQZUnit&) {}

    // The local player's unit groups in the interface block of a saved game: handed over when
    // the block is read, and asked for (each group emptied first) when it is written. There are
    // `count` groups.
    virtual void UnitGroupsRead(const CList<CQZID>* /*groups*/, int /*count*/) {}
    virtual void UnitGroupsWanted(CList<CQZID>* /*groups*/, int /*count*/) {}
    // The tutorial's step counter in the same block: the step that was current when it was
    // written is the one a load resumes at.
    virtual void TutorialStepsRead(int /*steps*/) {}
    virtual int TutorialStepsWanted() { return 0; }

    // --- sounds ---

    // One of the registered sounds, by its number.
    virtual void PlaySound(int) {}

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
    // A save that was not written whole: the console's, the menu's or the autosave. An earlier
    // file of that name stays as it was.
    virtual void SaveFailed(const char* /*file*/) {}
    virtual void SavedGameLoadStarted() {}
    virtual void SavedGameLoadEnded() {}
    virtual void SoundtrackTickle() {}
};

// The installed view; never null (the default view when the presentation installed none).
CGameView& GameView();
// Installs a view (null puts the default back). The caller keeps ownership.
void SetGameView(CGameView* view);

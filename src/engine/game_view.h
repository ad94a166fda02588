#pragma once

#include "engine/message_type.h"

#include <cstdint>

class CQZCountry;
class CQZUnit;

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

    // --- the player's screen ---

    // The local country's making (null: no player) and the changes its screen follows.
    virtual CQZCountry* CreateLocalCountry(int32_t) { return nullptr; }
    virtual void RefreshWindows() {}
    virtual void TechnologyFinished() {}
    virtual void ShieldChanged() {}
    virtual void SmallFlagChanged() {}
    virtual void PeaceAccepted() {}
    virtual void CountryAnnexed(CQZCountry*) {}
    virtual void UnitGone(CQZUnit*) {}
    virtual void RulingPartyChanged() {}
    enum MapChange : int {
        kMapRepaint,       // the map's picture only
        kMapRecolour,      // the shown country's colours in the shown coding
        kMapDiplomacy,     // the diplomacy coding's colours, if it is shown
        kMapRecolourLocal, // the local country's colours in the shown coding
    };
    virtual void MapChanged(MapChange) {}

    // --- sounds ---

    // One of the registered sounds, by its number.
    virtual void PlaySound(int) {}

    // --- the game's life on screen ---
};

// The installed view; never null (the default view when the presentation installed none).
CGameView& GameView();
// Installs a view (null puts the default back). The caller keeps ownership.
void SetGameView(CGameView* view);

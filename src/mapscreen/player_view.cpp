/*
 * Turns the game's notices into actions on this machine's screen: messages go to the message
 * handler, sounds to the sound player, and the rest to the local player's windows and the map. It
 * keeps no state of its own and works through globals such as gpPlayer, gpInterface and gpSound.
 * Those pointers are tested for null first, so a notice that arrives without a screen or player is
 * dropped. The unit group and tutorial functions work in pairs: the Read ones put values into the
 * player, the Wanted ones collect them again.
 */
#include "mapscreen/player_view.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_format.h"
#include "infowin/budget_window.h"
#include "infowin/forces_windows.h"
#include "infowin/technology_window.h"
#include "mapscreen/diplomacy_sprites.h"
#include "mapscreen/event_windows.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player.h"
#include "mapscreen/tutorial.h"
#include "military/unit_list.h"
#include "report/end_of_year_report.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "ui/message_box.h"
#include "ui/sound.h"

#include <string>

namespace {

// The side panel's technology window.
constexpr int kTechnologyView = 23;
// Used as an index into the player's _pWindows, as is kRecruitOverview. kTechnologyView serves
// both as such an index and as a value of _nState.
constexpr int kBudgetWindowState = 33;
constexpr int kRecruitOverview = 27;

} // namespace

CPlayerView gPlayerView;

// The overloads hand their arguments on unchanged, so the order of the strings here is the order
// the handler receives. A new form needs a matching one in gMessageHandler.
void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a)
{
    gMessageHandler.ShowMessage(type, country, a);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b)
{
    gMessageHandler.ShowMessage(type, country, a, b);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              const char* c)
{
    gMessageHandler.ShowMessage(type, country, a, b, c);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              const char* c, const char* d)
{
    gMessageHandler.ShowMessage(type, country, a, b, c, d);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              int province)
{
    gMessageHandler.ShowMessage(type, country, a, b, province);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              const char* c, int province)
{
    gMessageHandler.ShowMessage(type, country, a, b, c, province);
}

void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              const char* c, const char* d, int province)
{
    gMessageHandler.ShowMessage(type, country, a, b, c, d, province);
}

// Differs from the province overload in the type of the last argument alone: a caller that holds
// the state as a plain int would reach that one instead.
void CPlayerView::ShowMessage(MessageType type, int32_t country, const char* a, const char* b,
                              CQZPlayerState state)
{
    gMessageHandler.ShowMessage(type, country, a, b, state);
}

// Gives back a newly allocated object and keeps no pointer to it. In a tutorial game the country
// is a CQZTutorial with its script already parsed, which is what later lets GetTutorial's callers
// work on it.
CQZCountry* CPlayerView::CreateLocalCountry(int32_t number)
{
    if (CQZGame::IsTutorial()) {
        auto* tutorial = new CQZTutorial(number);
        const CQZScenarioInformation* header = gGlobal._pScenarioInfo;
        // Without scenario information an empty name is passed, so the header is not read through
        // null.
        tutorial->ParseTutorial(header != nullptr ? header->_szTutorialFile : "");
        return tutorial;
    }
    return new CQZPlayer(number);
}

void CPlayerView::RefreshWindows()
{
    if (gpPlayer != nullptr)
        gpPlayer->RefreshIW();
}

// Acts just when the technology view is the current state, and then switches to that same state
// again; a player looking at another view is not moved away from it.
void CPlayerView::TechnologyFinished()
{
    if (gpPlayer != nullptr && gpPlayer->_nState == kTechnologyView)
        gpPlayer->SwitchState(kTechnologyView, true);
}

void CPlayerView::ResearchReordered()
{
    if (gpPlayer == nullptr)
        return;
    // The cast gives null when the slot is empty or holds another kind of window, and the refresh
    // is then skipped.
    if (auto* window = dynamic_cast<CTechnologyWindow*>(gpPlayer->_pWindows[kTechnologyView]))
        window->RefreshListBoxes();
}

void CPlayerView::DevelopmentsReordered()
{
    if (gpPlayer == nullptr)
        return;
    if (auto* window = dynamic_cast<CRecruitOverviewWindow*>(gpPlayer->_pWindows[kRecruitOverview]))
        window->RefreshUnitList();
}

void CPlayerView::ShieldChanged()
{
    if (gpPlayer != nullptr)
        gpPlayer->SetShield();
}

void CPlayerView::SmallFlagChanged()
{
    if (gpPlayer != nullptr)
        gpPlayer->InitSmallFlag();
}

// GetShowDots can give null even when there is a player, so both are tested.
void CPlayerView::PeaceAccepted()
{
    if (gpPlayer != nullptr && gpPlayer->GetShowDots() != nullptr)
        gpPlayer->GetShowDots()->ShowNothingSoon();
}

// Moves two references off the annexed country and onto the player's own: the diplomacy target,
// matched by number, and the map's active country, matched by pointer. Other targets stay as they
// are.
void CPlayerView::CountryAnnexed(CQZCountry* annexed)
{
    if (annexed == nullptr || gpPlayer == nullptr)
        return;
    if (gpPlayer->_nDiplomacyTarget == annexed->GetNumber())
        gpPlayer->SetDiplomacyTarget(gpPlayer);
    if (CGameMap::_pActiveCountry == annexed)
        CGameMap::_pActiveCountry = gpPlayer;
}

// Drops the screen's pointers to a unit that is going away, from the selection and from under the
// cursor, so that neither is followed later. The unit itself is not deleted here.
void CPlayerView::UnitGone(CQZUnit& unit)
{
    if (gpPlayer != nullptr && gpPlayer->_pSelection != nullptr)
        gpPlayer->_pSelection->Remove(&unit);
    if (gpPlayer != nullptr && gpPlayer->_pUnitUnderCursor == &unit)
        gpPlayer->_pUnitUnderCursor = nullptr;
}

// Replaces the player's groups with the ones given. The loop stops at the smaller of kUnitGroups
// and count: groups past a short count keep their contents, and surplus input is ignored.
void CPlayerView::UnitGroupsRead(const CList<CQZID>* groups, int count)
{
    if (gpPlayer == nullptr)
        return;
    for (int g = 0; g < kUnitGroups && g < count; ++g) {
        gpPlayer->_UnitGroups[g].RemoveAll();
        for (const CQZID& id : groups[g])
            gpPlayer->_UnitGroups[g].Append(DynamicID(id));
    }
}

// Clears all count lists before filling them, so nothing left by the caller survives. Lists past
// kUnitGroups, or all of them when there is no player, come back empty.
void CPlayerView::UnitGroupsWanted(CList<CQZID>* groups, int count)
{
    for (int g = 0; g < count; ++g) {
        groups[g].RemoveAll();
        if (gpPlayer != nullptr && g < kUnitGroups)
            for (const DynamicID& id : gpPlayer->_UnitGroups[g])
                groups[g].Append(id);
    }
}

void CPlayerView::TutorialStepsRead(int steps)
{
    if (CQZTutorial* tutorial = GetTutorial())
        tutorial->SetRemoved(steps);
}

// Answers 0 outside a tutorial, so the caller needs no test of its own.
int CPlayerView::TutorialStepsWanted()
{
    const CQZTutorial* tutorial = GetTutorial();
    return tutorial != nullptr ? tutorial->_nRemoved : 0;
}

void CPlayerView::RulingPartyChanged()
{
    if (gpPlayer != nullptr)
        static_cast<CBudgetWindow*>(gpPlayer->_pWindows[kBudgetWindowState])->UnlockAll();
}

void CPlayerView::MapChanged(MapChange change)
{
    switch (change) {
    case kMapRepaint:
        CGameMap::InvalidateMap();
        break;
    // Applies the current country and coding again, which recolours the map without changing its
    // mode.
    case kMapRecolour:
        CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
        break;
    // Recolours just when coding 2 is on show; under another coding the map is left alone.
    case kMapDiplomacy:
        if (CGameMapBase::MapMode.coding == 2)
            CGameMap::SetColorCoding(CGameMapBase::MapMode.country, 2);
        break;
    // Keeps the coding but makes the local player's country the one it is applied for.
    case kMapRecolourLocal:
        CGameMap::SetColorCoding(GetLocalPlayerCountry(), CGameMapBase::MapMode.coding);
        break;
    }
}

void CPlayerView::PlaySound(int sound)
{
    if (gpSound != nullptr)
        gpSound->Play(sound);
}

void CPlayerView::SaveFailed(const char* file)
{
    // Long enough to be read when it comes up in a running game.
    constexpr int kSeconds = 30;
    // A box lives in the interface's windows: without one there is no screen to show it on.
    if (gpInterface == nullptr)
        return;
    // The temporary from ShownPath lives until the end of this statement, long enough for the
    // filled text to be built into its own string.
    const std::string text = FillMessageText(TextStrings.GetString("SAVE_FAILED"), {ShownPath(file).c_str()});
    new CMessageBox(text.c_str(), kSeconds);
}

void CPlayerView::CountryPicturesChanged(const CQZCountry& country)
{
    DiplomacySpritesOf(country.GetNumber()).Init(country.GetNumber());
}

// Both numbers have the same type, so swapped arguments would compile: the new number comes first,
// here and in ChangeGraphs.
void CPlayerView::CountryRenumbered(int32_t to, int32_t from)
{
    CQZEndOfYearReport::ChangeGraphs(to, from);
}

void CPlayerView::OpenEventWindow(CQZGameEvent* event)
{
    // The window enters the interface's window list itself; without a screen there is none.
    if (gpInterface == nullptr)
        return;
    auto* window = new CEventWindow(event);
    window->Init();
}

void CPlayerView::EventLogged(const char* line)
{
    // The entry is allocated inside the test, so none is created when there is no log to take it.
    if (gpLogHistory != nullptr)
        gpLogHistory->LogText(new CHistoryLog(line), -1);
}

void CPlayerView::InsertEventTitle(std::string& text)
{
    CMessageHandler::InsertTitle(text);
}

/*
 * Lays out the main screen's buttons, hides them again, and turns a yes to the quit question into
 * a game-end event. AddButtons and RemoveAllButtons work on the same _pButtonDB and do nothing
 * while it is null. QuestionHandler posts its event globally or locally, depending on the network
 * state.
 */
#include "engine/game.h"
#include "engine/trace_notes.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "frontend/options_menu.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_log.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "ui/button_db.h"
#include "ui/interface.h"
#include "ui/screen_parts.h"
#include "ui/window.h"
#include "world/port.h"
#include "world/province.h"

#include "script/new_text.h"
#include "ui/font.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The main screen's buttons and the quit question.

namespace {

constexpr int kQuitQuestion = 0;
constexpr int kQuestionYes = 266;

} // namespace

CStateSelection::CStateSelection(const char* text, CQZPlayerState state, CQZID id)
    : CQZBtn("gfx\\interface\\header.bmp", text,
             gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr, 0, 0),
      _nState(state), _ID(id)
{
}

void CQZPlayer::AddButtons()
{
    if (_pButtonDB == nullptr)
        return;
    // Buttons 0 to 2 follow the interface's x position: with x = 200, button 0 goes to (232, 15).
    // The others have fixed coordinates.
    const int x = gpInterface != nullptr ? gpInterface->GetXPos() : 0;
    struct Place {
        int id, x, y;
    };
    const Place places[] = {{4, 10, 742}, {19, 60, 742},   {17, 124, 742}, {3, 188, 742},
                            {21, 8, 666}, {20, 8, 681},    {22, 8, 696},   {23, 8, 711},
                            {24, 8, 726}, {0, x + 32, 15}, {1, x + 96, 1}, {2, x + 152, 15}};
    for (const Place& place : places) {
        CQZInterfaceBaseBtn* button = _pButtonDB->GetButton(place.id);
        if (button == nullptr)
            continue;
        button->MoveTo(place.x, place.y);
        if (place.id >= 20 && place.id <= 24)
            button->Enable();
    }
    // This pass must follow the loop, or the Enable above would undo the tutorial's locks on ids
    // 20 to 24.
    if (CQZGame::IsTutorial())
        for (int id = 0; id < kButtonDBSlots; ++id)
            if (_pButtonDB->GetButton(id) != nullptr && IsDisabled(id))
                _pButtonDB->Disable(id);
}

void CQZPlayer::RemoveAllButtons()
{
    if (_pButtonDB != nullptr)
        _pButtonDB->HideAll();
}

CQZReturnType CQZPlayer::QuestionHandler(CQZQuestionEvent* event)
{
    // A yes to another question changes nothing here, yet is still answered with kHandled.
    if (event->GetType() == kQuestionYes && event->GetRecord()->int20 == kQuitQuestion) {
        SwitchState(0, true);
        if (gpGame != nullptr)
            gpGame->_bQuitting = true;
        auto* end = new CQZGenericEvent(CQZEVT_GAME_END, ALLID);
        // Only a connected host posts the end globally; a connected guest or an unconnected game
        // ends locally.
        if (CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected && CQZGame::IsHost())
            ProcessGlobalEvent(end);
        else
            ProcessLocalEvent(end);
    }
    return kHandled;
}


/*
 * Runs the window that sends the selected units to one province for a common arrival date.
 * OpenTimeMenu builds the controls and registers the window with the player and the interface.
 * Update feeds events to the controls, steps the shared date and, on timer ticks, raises it to
 * what the slowest unit can meet; the go button calls Go, which turns that date into one departure
 * per unit. Draw places the controls in window coordinates to paint them, then in screen
 * coordinates for input.
 */
#include "mapscreen/time_menu.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "mapscreen/player.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/sound.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <vector>

CDate CTimeMenu::_LastDate;

namespace {

// The values the task list's entries carry, which Go reads back and sends as the task.
constexpr int kPlainMove = 1;
constexpr int kFeint = 2;
constexpr int kTitleWidth = 130;
constexpr int kWidth = 160;
constexpr int kHeight = 176;
constexpr int kTaskListWidth = 140;
constexpr int kTaskListHeight = 40;

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// The sound of an ordinary move order. Horse and steam units are not told apart yet: land units
// march to 16, fleets sail to 37.
int MoveSound(const CQZUnit& unit)
{
    return unit.isLandUnit() ? 16 : 37;
}

// Falls back to the small font when the database or the named font is absent, so Draw can use the
// result unchecked.
CFont* FontNamed(const char* name)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(name) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

} // namespace

CTimeMenu::CTimeMenu(int destination, CPoint* position, CPoint size, int type,
                     const Controls& controls)
    : CWindow(position, size, type), _nDestination(destination), _Controls(controls)
{
}

// The player's pointer is cleared only if it names this menu. Left set, it would dangle and
// OpenTimeMenu would refuse every later menu.
CTimeMenu::~CTimeMenu()
{
    delete _Controls.tasks;
    delete _Controls.go;
    delete _Controls.cancel;
    delete _Controls.check;
    for (int row = 0; row < 3; ++row) {
        delete _Controls.increase[row];
        delete _Controls.decrease[row];
    }
    if (gpPlayer != nullptr && gpPlayer->_pTimeMenu == this)
        gpPlayer->_pTimeMenu = nullptr;
}

CQZSelectedUnitList* CTimeMenu::Selection()
{
    return gpPlayer != nullptr ? gpPlayer->_pSelection : nullptr;
}

int CTimeMenu::EstimatedTime(CQZUnit& unit)
{
    CQZUnitServer* server = gGlobal._pUnitServer;
    return server != nullptr
               ? server->GetEstimatedMovementTime(&unit, unit._nLocation, _nDestination)
               : 1;
}

// Go uses the same estimates, so an arrival no sooner than today plus this figure gives no unit a
// departure before today, as long as the estimates hold.
int CTimeMenu::GetWorstCost()
{
    int worst = 0;
    if (CQZSelectedUnitList* selection = Selection()) {
        for (CQZUnit* unit : *selection) {
            const int cost = EstimatedTime(*unit);
            if (cost > worst)
                worst = cost;
        }
    }
    return worst;
}

void CTimeMenu::Go()
{
    CQZSelectedUnitList* selection = Selection();
    if (selection == nullptr)
        return;
    const auto province = static_cast<unsigned short>(_nDestination & 0xFFFF);
    for (CQZUnit* unit : *selection) {
        if (unit->_bRetreating)
            continue;
        // Each unit counts back from the same arrival: for day 20, a march of 5 days leaves on day
        // 15 and one of 12 days on day 8.
        CDate departure = _LastDate;
        departure.AddDays(-EstimatedTime(*unit));
        // The map's own move order: the move to the unit server, the task to every machine,
        // whose session takes it only from the unit's controller.
        ProcessToHostEvent(new CQZUnitMoveAddDestEvent(unit->GetID(), province, departure, true));
        // Without a list, or when the list answers -1, the order goes out as a plain move.
        int task = _Controls.tasks != nullptr ? _Controls.tasks->GetInt() : -1;
        if (task == -1)
            task = kPlainMove;
        ProcessGlobalEvent(new CQZTaskEvent(unit->GetID(), TARQTask(task), _nDestination));
        if (unit->_bTaskSaved)
            ProcessToHostEvent(
                new CQZIdentityEvent(CQZEVT_CLEAR_TASK_ACTIVE, UNIT_SERVER, unit->GetID()));
    }
    // One sound serves the whole order, picked by the first unit of the selection. The empty check
    // must come first because the head is dereferenced.
    if (!selection->IsEmpty() && gpSound != nullptr)
        gpSound->Play(MoveSound(**selection->Head()));
}

// Answers 1 when the selection is missing or empty, after Go has run, or once cancel is pressed.
// Otherwise the answer comes from the first control that took the event, or from the base window.
CQZReturnType CTimeMenu::Update(CQZEvent* event)
{
    CQZSelectedUnitList* selection = Selection();
    if (selection == nullptr || selection->IsEmpty())
        return 1;
    CQZReturnType goAnswer = 0;
    if (_Controls.go != nullptr) {
        goAnswer = _Controls.go->Update(event);
        if (_Controls.go->_bPressed) {
            Go();
            return 1;
        }
    }
    // Cancel sees only events that the go button answered with 0.
    if (goAnswer == 0 && _Controls.cancel != nullptr) {
        _Controls.cancel->Update(event);
        if (_Controls.cancel->_bPressed)
            return 1;
    }
    // An event the list took stops here and never reaches the plus and minus buttons.
    if (_Controls.tasks != nullptr) {
        if (const CQZReturnType answer = _Controls.tasks->Update(event))
            return answer;
    }
    // The first button to answer nonzero ends the round, and the buttons after it are not offered
    // the event.
    CQZReturnType rows = 0;
    std::vector<const CQZBtn*> offered;
    for (int row = 0; row < 3 && rows == 0; ++row) {
        for (CQZBtn* button : {_Controls.increase[row], _Controls.decrease[row]}) {
            if (button != nullptr && rows == 0) {
                rows = button->Update(event);
                offered.push_back(button);
            }
        }
    }
    // Only a button that had this event counts: one passed over keeps its fired state from an
    // event that was applied already.
    auto fired = [&offered](const CQZBtn* button) {
        return button != nullptr && button->_bPressed &&
               std::find(offered.begin(), offered.end(), button) != offered.end();
    };
    // Row 1 steps the date by a day and row 2 by a month. A step back may pass the earliest
    // possible arrival until the next timer tick corrects it.
    if (fired(_Controls.increase[1]))
        _LastDate.AddDays(1);
    if (fired(_Controls.decrease[1]))
        _LastDate.AddDays(-1);
    if (fired(_Controls.increase[2]))
        _LastDate.AddMonths(1);
    if (fired(_Controls.decrease[2]))
        _LastDate.AddMonths(-1);
    // The earliest arrival is today plus the longest travel time. With today as day 100 and a
    // worst cost of 12, a date of day 105 becomes 112, while day 130 stays.
    if (event != nullptr && event->GetType() == CQZEVT_TIMER_TICK_LOOP) {
        CDate earliest = Today();
        earliest.AddDays(GetWorstCost());
        if (earliest > _LastDate)
            _LastDate = earliest;
    }
    return rows != 0 ? rows : CWindow::Update(event);
}

int CTimeMenu::Draw(CQZDrawType type)
{
    Redraw();
    if (_Controls.picture != nullptr)
        _Controls.picture->Draw(type);
    CFont* plain = FontNamed("gfx\\fonts\\proforma12.bmp");
    CFont* bold = FontNamed("gfx\\fonts\\proformaB12.bmp");
    CFont* title = FontNamed("gfx\\fonts\\Quenterre30.bmp");
    CImage* image = GetSurface();
    const unsigned short white = TrueToHigh(255, 255, 255);
    if (_Controls.tasks != nullptr)
        _Controls.tasks->MoveTo(10, 10);
    // Starts empty so that a number without a province prints as nothing.
    char name[256] = "";
    if (const CProvince* province = CProvince::GetProvince(_nDestination))
        toupperstring(province->GetName(), name);
    // A name wider than 130 pixels in the title font is printed in the plain font, 3 pixels lower.
    if (title->Length(name) <= kTitleWidth)
        title->PrintDropCenter(name, 78, 43, image, white);
    else
        plain->PrintDropCenter(name, 78, 46, image, white);
    // These positions are relative to the window's surface, which the buttons draw on. Being
    // absolute, they also undo the screen offset left by the previous Draw.
    auto place = [](CQZBtn* button, int x, int y) {
        if (button != nullptr)
            button->MoveTo(x, y);
    };
    place(_Controls.go, 104, 148);
    place(_Controls.cancel, 18, 148);
    for (int row = 0; row < 3; ++row) {
        // The rows stand 26 pixels apart, at y 69, 95 and 121.
        place(_Controls.increase[row], 122, 69 + 26 * row);
        place(_Controls.decrease[row], 10, 69 + 26 * row);
    }
    for (CQZBtn* button : {_Controls.go, _Controls.cancel})
        if (button != nullptr)
            button->Draw(type);
    for (int row = 0; row < 3; ++row)
        for (CQZBtn* button : {_Controls.increase[row], _Controls.decrease[row]})
            if (button != nullptr)
                button->Draw(type);
    // Row 0 shows the destination again, rows 1 and 2 the chosen day of the month.
    char day[16];
    std::snprintf(day, sizeof day, "%d", _LastDate.GetJulianDays() + 1);
    bold->PrintDropCenter(name, 78, 75, image, white);
    bold->PrintDropCenter(day, 78, 101, image, white);
    bold->PrintDropCenter(day, 78, 127, image, white);
    place(_Controls.check, 142, 144);
    if (_Controls.tasks != nullptr)
        _Controls.tasks->Draw(type);
    // Input reaches the controls where they show on the screen.
    const int x = GetX();
    const int y = GetY();
    // Runs only after the buttons are painted, since the offset would misplace them on the
    // surface. For a window at (200, 150), the go button moves from (104, 148) to (304, 298).
    auto shift = [x, y](CQZBtn* button) {
        if (button != nullptr)
            button->MoveTo(button->GetPosition().x + x, button->GetPosition().y + y);
    };
    shift(_Controls.check);
    shift(_Controls.go);
    shift(_Controls.cancel);
    if (_Controls.tasks != nullptr)
        _Controls.tasks->MoveTo(10 + x, 10 + y);
    for (int row = 0; row < 3; ++row) {
        shift(_Controls.increase[row]);
        shift(_Controls.decrease[row]);
    }
    CWindow::Draw(type);
    return 0;
}

// Every refusal comes before the first allocation, so a failed call has nothing to free.
bool OpenTimeMenu(CQZPlayer& player, int destination, CPoint at)
{
    if (gpInterface == nullptr || player._pTimeMenu != nullptr || player._pSelection == nullptr ||
        player._pSelection->IsEmpty() || destination < 1 || destination > kLastProvinceNumber ||
        CProvince::GetProvince(destination) == nullptr)
        return false;
    CFont* bold = FontNamed("gfx\\fonts\\proformaB12.bmp");
    CTimeMenu::Controls controls;
    controls.go = new CQZGenericButton(TextStrings.GetString("OK"), bold, 0);
    controls.cancel = new CQZGenericButton(TextStrings.GetString("CANCEL"), bold, 0);
    controls.tasks = new CDropDown(kTaskListWidth, kTaskListHeight, DROPDOWN_NORMAL);
    controls.tasks->AddEntry(TextStrings.GetString("TASK_MOVE"), kPlainMove, true);
    controls.tasks->AddEntry(TextStrings.GetString("TASK_FEINT"), kFeint, true);
    controls.check = new CQZBtn;
    controls.check->_nHotKey = -1;
    for (int row = 0; row < 3; ++row) {
        controls.increase[row] =
            new CQZBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
        controls.decrease[row] =
            new CQZBtn("gfx\\interface\\button area\\btn_minus_small.bmp", 0, 0);
        controls.increase[row]->_nHotKey = -1;
        controls.decrease[row]->_nHotKey = -1;
    }
    // Beside the mouse, where the player pointed at the province, and whole on the screen.
    CPoint place(at.x - kWidth / 2, at.y - kHeight / 2);
    auto* menu = new CTimeMenu(destination, &place, CPoint(kWidth, kHeight), 16, controls);
    menu->SetWithinScreen();
    // The surface belongs to the window, so the controls can be pointed at it only once the menu
    // exists.
    CImage* surface = menu->GetSurface();
    controls.tasks->SetDestinationImage(surface);
    for (CQZBtn* button : {controls.go, controls.cancel, controls.check})
        button->SetDestinationImage(surface);
    for (int row = 0; row < 3; ++row) {
        controls.increase[row]->SetDestinationImage(surface);
        controls.decrease[row]->SetDestinationImage(surface);
    }
    // From here until the menu's destructor clears it, this pointer blocks a second menu.
    player._pTimeMenu = menu;
    gpInterface->AddWindow(menu);
    return true;
}

/*
 * Runs the research page: projects that can be started, or the running one with its progress, plus
 * the intellectual establishment and a count of inventions per group. What the middle shows hangs
 * on Running(): without a project the potential list is drawn and gets the events, with one the
 * effects list does. Starting a project re-enters this same state, which rebuilds the lists, so
 * code that has triggered a start must not go on using the old rows. Clicks on a group or a
 * project's name store an ID in the player's _UsedID and then switch to another page.
 */
#include "infowin/technology_window.h"

#include "country/country.h"
#include "country/government.h"
#include "engine/game.h"
#include "engine/identity.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event_classes_country.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "infowin/window_aids.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace window_aids;

namespace {

constexpr int kTechnologyState = 23;
constexpr int kAreaState = 24;
constexpr int kInfoState = 25;

// Holds the rollover of the fire button; the returned pointer stays the same, and the next call
// writes over the text.
char gRollover[1024];

CTechnologyObject* Resolve(const CQZID& id)
{
    return dynamic_cast<CTechnologyObject*>(CIdentity::GetObjectFromID(id));
}

// The right and bottom edges are outside: a sprite at 10 that is 20 wide is hit from 10 to 29. A
// null sprite is never hit.
bool Hit(const CSprite* sprite, int x, int y)
{
    return sprite != nullptr && x >= sprite->_nX && y >= sprite->_nY &&
           x < sprite->_nX + sprite->GetWidth() && y < sprite->_nY + sprite->GetHeight();
}

// Day 0 stands in when the game has no current date.
int Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? today->GetDayNumber() : 0;
}

// A null text leaves the list empty, which is how the effects are cleared when nothing is being
// researched.
void ClearAndFill(CNewListBox& list, const char* text)
{
    ClearList(list);
    if (text != nullptr) {
        list._nTextColour = 0;
        list.AddText(text);
    }
    list.ResetPos();
}

} // namespace

// ---- a project to start ------------------------------------------------------------------

CIWPotentialProjectSlot::CIWPotentialProjectSlot(CTechnologyObject* object)
    : _ID(object != nullptr ? object->GetID() : NOID)
{
    // The book is made first because the name frame takes its height from it.
    _pBook = new CSprite("gfx\\interface\\books_btn.bmp");
    _pName = new CQZClickableFrame(214, _pBook->GetHeight() + 16,
                                   object != nullptr ? object->GetName() : "");
    _pStart = new CQZGenericButton(Text("TECHWIN_START"), Font(kBold), 172);
}

CIWPotentialProjectSlot::~CIWPotentialProjectSlot()
{
    delete _pName;
    delete _pBook;
    delete _pStart;
}

CTechnologyObject* CIWPotentialProjectSlot::Object() const
{
    return Resolve(_ID);
}

int CIWPotentialProjectSlot::GetHeight()
{
    return _pName->GetHeight() + 2;
}

// The start button stands to the right of the book, and both lie over the name frame; Update's
// order depends on this overlap.
void CIWPotentialProjectSlot::Place()
{
    _pName->MoveTo(_nX, _nY);
    _pBook->MoveTo(_nX + 8, _nY + 12);
    _pStart->MoveTo(_nX + _pBook->GetWidth() + 14, _nY + 15);
}

int CIWPotentialProjectSlot::Draw(CQZDrawType)
{
    // A row whose object is gone draws nothing; the window's Update drops such rows by rebuilding
    // the list.
    if (Object() == nullptr)
        return 0;
    Place();
    _pName->Draw(0);
    _pBook->Draw(0);
    _pStart->Draw(0);
    return 0;
}

CQZReturnType CIWPotentialProjectSlot::Update(CQZEvent* event)
{
    Place();
    CTechnologyObject* object = Object();
    // The start button is asked before the name frame that surrounds it; the other way round, a
    // click on the button could open the description page instead.
    _pStart->_bPressed = false;
    CQZReturnType answer = _pStart->Update(event);
    if (_pStart->_bPressed && object != nullptr && gpPlayer != nullptr) {
        // Cleared before the calls below, because re-entering the state refills the list this row
        // belongs to. After SwitchState no member of the row may be touched.
        _pStart->_bPressed = false;
        gpPlayer->StartProject(object->GetID(), object->IsApp());
        gpPlayer->SwitchState(kTechnologyState, true);
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    _pName->_bPressed = false;
    answer = _pName->Update(event);
    if (_pName->_bPressed && object != nullptr && gpPlayer != nullptr) {
        _pName->_bPressed = false;
        // The ID has to be in place before the switch, as the page for one invention reads it on
        // entry.
        gpPlayer->_UsedID = object->GetID();
        gpPlayer->SwitchState(kInfoState, false);
        return kHandled;
    }
    return answer;
}

const char* CIWPotentialProjectSlot::GetInstantRollover(int x, int y)
{
    CTechnologyObject* object = Object();
    // Just the book answers the mouse: at once with the effects for the player, and after a delay
    // with the description.
    if (object == nullptr || !Hit(_pBook, x, y))
        return nullptr;
    return object->GetEffect(gpPlayer);
}

const char* CIWPotentialProjectSlot::GetDelayedRollover(int x, int y)
{
    const CTechnologyObject* object = Object();
    if (object == nullptr || !Hit(_pBook, x, y))
        return nullptr;
    return object->_Desc.c_str();
}

// ---- the window ----------------------------------------------------------------------------

CTechnologyWindow::CTechnologyWindow(CQZPlayer* player)
    : CInformationWindow(player),
      _Generator(
          static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() | 1))
{
    // The generator's seed comes from the steady clock with its lowest bit set, so it can't be
    // zero.
    const int width = GetWidth();
    // The two lists are never shown together, so their areas may overlap: this one starts at 108
    // and is 250 high, the effects start at 188.
    _pPotential = new CNewListBox(width - 38, 250, LISTBOX_STANDARD, 0);
    _pPotential->SetFont(Font(kRegular));
    _pEffects = new CNewListBox(204, 138, LISTBOX_STANDARD, 0);
    _pEffects->SetFont(Font(kRegular));
    for (int i = 0; i < kTechGroups; ++i) {
        // The group frames have no caption; Draw prints name and count over them.
        _pGroups[i] = new CQZClickableFrame(width - 34, 40, "");
        _pGroupIcons[i] = new CSprite("gfx\\interface\\techicons1.bmp");
        _pGroupIcons[i]->SetTotalFrames(kTechGroups);
        _pGroupIcons[i]->SetFrame(i);
    }
    _pProgress = new CSprite("gfx\\interface\\tech_progress.bmp");
    _pEstablishment = new CQZFrame(214, 60, Text("TECHWIN_INTE"));
    _pFire = new CQZGenericButton(Text("TECHWIN_FIRE"), Font(kRegular), 0);
}

CTechnologyWindow::~CTechnologyWindow()
{
    // The lists are emptied before they are deleted, as their rows are created by this window.
    ClearList(*_pPotential);
    ClearList(*_pEffects);
    delete _pPotential;
    delete _pEffects;
    for (int i = 0; i < kTechGroups; ++i) {
        delete _pGroups[i];
        delete _pGroupIcons[i];
    }
    delete _pProgress;
    delete _pEstablishment;
    delete _pFire;
}

// Looks at the first project alone. The pointer belongs to the player's list, so it should be
// fetched again rather than kept.
const CTechApplicationProject* CTechnologyWindow::Running() const
{
    return _pPlayer->_Projects.empty() ? nullptr : _pPlayer->_Projects.front().get();
}

void CTechnologyWindow::InitState()
{
    RefreshListBoxes();
    _pPlayer->SetHeader(Text("TECH_RES_SCREEN"));
}

void CTechnologyWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// Rebuilds both lists, whichever is visible, so that neither is out of date when a project starts
// or ends.
void CTechnologyWindow::RefreshListBoxes()
{
    ClearList(*_pPotential);
    for (CTechnology& group : CTechnology::_TechGroups) {
        // The returned list is this method's to delete, but the objects in it are not; the rows
        // take just their IDs.
        CList<CTechnologyObject*>* objects = group.GetAvailableObjects(_pPlayer, false);
        if (objects == nullptr)
            continue;
        for (CTechnologyObject* object : *objects)
            _pPotential->AddEntry(new CIWPotentialProjectSlot(object));
        delete objects;
    }
    _pPotential->ResetPos();
    const CTechApplicationProject* running = Running();
    // With no project, or one whose object is gone, the effects list ends up empty.
    CTechnologyObject* object = running != nullptr ? running->GetObjectA() : nullptr;
    ClearAndFill(*_pEffects, object != nullptr ? object->GetEffect(_pPlayer) : nullptr);
}

// Counts the player's inventions by the category of their area. IDs that no longer resolve are
// left out.
void CTechnologyWindow::CountResearched(int (&counts)[kTechGroups]) const
{
    std::fill(std::begin(counts), std::end(counts), 0);
    for (const CQZID& id : _pPlayer->_TechApps) {
        const CTechnologyApp* app = CTechnologyApp::Find(id);
        if (app == nullptr)
            continue;
        const auto* area = dynamic_cast<const CTechnologyObject*>(Resolve(app->_Area));
        // The category is used as an index below, so one outside the groups must be skipped.
        if (area == nullptr || area->_nCategory < 0 || area->_nCategory >= kTechGroups)
            continue;
        ++counts[area->_nCategory];
    }
}

// Turns the days left into pixels, within two less than the bar's width. A bar of 102 has room for
// 100; with 10 of 40 days left the fraction is 0.75 and the fill 75.
int CTechnologyWindow::FillWidth(int barWidth, float researchDays, int daysLeft)
{
    const int room = std::max(barWidth - 2, 0);
    // Avoids dividing by zero when there is no research time: the bar is then full if no days are
    // left and empty otherwise. Written as a negation, the test catches a NaN too.
    if (!(researchDays > 0))
        return daysLeft <= 0 ? room : 0;
    const float fraction = (researchDays - static_cast<float>(daysLeft)) / researchDays;
    const float width = std::trunc(static_cast<float>(room) * fraction);
    // More days left than the research takes would give a negative width, which becomes 0; an
    // overdue project would exceed the room and is held to it below.
    if (!(width > 0))
        return 0;
    return width >= static_cast<float>(room) ? room : static_cast<int>(width);
}

// Picks a different establishment from the current one, each other one being reachable. The offset
// runs from 1 to kEstablishments - 1, so it can't come back round to the start: among five, 3 with
// offset 4 gives 7 % 5 = 2. There must be at least two establishments, or the remainder would be
// by zero.
int CTechnologyWindow::DrawEstablishment(int current)
{
    const int offset = 1 + static_cast<int>(_Generator() % (kEstablishments - 1));
    // An invalid current value counts as 0, so that the sum stays within range.
    const int from = current >= 0 && current < kEstablishments ? current : 0;
    return (from + offset) % kEstablishments;
}

void CTechnologyWindow::Fire()
{
    // The new establishment is drawn before the events go out, from the one the player still has.
    // The cost is sent as negative prestige.
    const int next = DrawEstablishment(static_cast<int>(_pPlayer->_nEstablishment));
    ProcessGlobalEvent(new CQZIntEvent(CQZEVT_ESTABLISHMENT, _pPlayer->GetID(), next));
    ProcessGlobalEvent(
        new CQZResourceEvent(CQZEVT_ADD_PRESTIGE, _pPlayer->GetID(), -kFireCost, false));
    RefreshListBoxes();
}

// Places the lists and the fire button as well as the groups. Update and Draw both call it, so
// clicks land where things are drawn.
void CTechnologyWindow::PlaceGroups()
{
    for (int i = 0; i < kTechGroups; ++i) {
        // Frames 40 high every 44 leave a gap of 4; the third group stands at 353 + 2 * 44 = 441.
        const int top = _nY + 353 + 44 * i;
        _pGroups[i]->MoveTo(_nX + 16, top);
        _pGroupIcons[i]->MoveTo(_nX + 18, top);
    }
    _pFire->MoveTo(_nX + (GetWidth() - _pFire->GetWidth()) / 2, _nY + 52);
    _pPotential->MoveTo(_nX + 16, _nY + 108);
    _pEffects->MoveTo(_nX + 16, _nY + 188);
}

CQZReturnType CTechnologyWindow::Update(CQZEvent* event)
{
    for (CNewListBoxEntry* entry : *_pPotential) {
        const auto* row = dynamic_cast<CIWPotentialProjectSlot*>(entry);
        // One vanished object is enough to rebuild the whole list. The loop must stop there,
        // because the rebuild has replaced the entries it was walking through.
        if (row != nullptr && row->Object() == nullptr) {
            RefreshListBoxes();
            break;
        }
    }
    PlaceGroups();
    CQZReturnType answer = kNotHandled;
    for (int i = 0; i < kTechGroups && answer == kNotHandled; ++i) {
        _pGroups[i]->_bPressed = false;
        answer = _pGroups[i]->Update(event);
        if (_pGroups[i]->_bPressed) {
            _pGroups[i]->_bPressed = false;
            // Here the ID carries a plain group number, which the area page reads back as its
            // index.
            _pPlayer->_UsedID = CQZID(0, static_cast<unsigned long>(i));
            _pPlayer->SwitchState(kAreaState, false);
            return kHandled;
        }
    }
    if (answer == kNotHandled) {
        // Just the list on screen gets the event, so hidden rows can't be clicked.
        answer = Running() != nullptr ? _pEffects->Update(event) : _pPotential->Update(event);
        // A start re-entered the state: the lists are new.
        if (answer != kNotHandled || _pPlayer->_nState != kTechnologyState)
            return answer;
        // The fire button comes after the list and is reached when nothing before it answered and
        // the player is still in this state.
        _pFire->_bPressed = false;
        answer = _pFire->Update(event);
        if (_pFire->_bPressed) {
            _pFire->_bPressed = false;
            Fire();
            return kHandled;
        }
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CTechnologyWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    const int width = GetWidth();
    CImage* screen = CVideo::pBackBuffer;
    CFont* font = Font(kRegular);
    CFont* bold = Font(kBold);
    PlaceGroups();
    // The establishment's frame goes down first, since the fire button and the name are drawn on
    // top of it.
    _pEstablishment->MoveTo(x + 16, y + 22);
    _pEstablishment->Draw(0);
    _pFire->Draw(0);
    bold->PrintCenter(CQZCountry::GetIntellectualEstablishmentName(_pPlayer->_nEstablishment),
                      x + width / 2, y + 34, screen, 0);

    const CTechApplicationProject* running = Running();
    if (running == nullptr) {
        font->Print(Text("TECHWIN_POT"), x + 16, y + 92, screen, Brown());
        Line(x + 16, y + 105, x + 230, y + 105, Brown());
        _pPotential->Draw(0);
    } else {
        font->Print(Text("TECHWIN_CURRES"), x + 16, y + 92, screen, Brown());
        Line(x + 16, y + 105, x + 230, y + 105, Brown());
        // The project can outlast its object: the name is then blank and the research time 0,
        // which FillWidth allows for.
        const CTechnologyObject* object = running->GetObjectA();
        font->Print(object != nullptr ? object->GetName() : "", x + 16, y + 116, screen, White());
        char date[128];
        ConvertToLocaleDate(date, running->_Date);
        char line[512];
        FormatText(line, Text("COIW_RESEARCH_D"), {date});
        font->Print(line, x + 16, y + 129, screen, 0);
        FormatText(line, Text("TECHCOST"), {running->_vDone, running->_vCost});
        font->Print(line, x + 16, y + 144, screen, 0);
        const int barX = x + (width - _pProgress->GetWidth()) / 2;
        _pProgress->MoveTo(barX, y + 157);
        _pProgress->Draw(0);
        const float days = object != nullptr ? object->_vTime : 0.0f;
        // The project's date is its last day, so the difference from today is the number of days
        // left.
        const int fill =
            FillWidth(_pProgress->GetWidth(), days, running->_Date.GetDayNumber() - Today());
        // The fill is written straight into the back buffer as 16-bit pixels, so it is left out at
        // any other depth, and also if the lock yields no memory.
        if (screen != nullptr && screen->_nBytesPerPixel == 2 && fill > 0)
            if (uint8_t* pixels = screen->Lock()) {
                const uint16_t white = White();
                for (int row = 0; row < 7; ++row)
                    for (int column = 0; column < fill; ++column) {
                        const int px = barX + column;
                        const int py = y + 157 + row;
                        // Each pixel is checked against the screen, as a panel partly off it would
                        // otherwise write outside the buffer. The pitch is in bytes, so the row
                        // offset is added before the cast and px then counts whole pixels.
                        if (px >= 0 && py >= 0 && px < screen->GetWidth() &&
                            py < screen->GetHeight())
                            reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(py) *
                                                                     screen->_nPitch)[px] = white;
                    }
                // Belongs to a successful Lock, and therefore sits inside that branch.
                screen->Unlock();
            }
        font->Print(Text("TECHWIN_EFFF"), x + 16, y + 172, screen, Brown());
        Line(x + 16, y + 185, x + 230, y + 185, Brown());
        _pEffects->Draw(0);
    }

    font->Print(Text("TECHWIN_INFOTYPES"), x + 16, y + 337, screen, Brown());
    Line(x + 16, y + 350, x + 230, y + 350, Brown());
    int counts[kTechGroups];
    // Counted afresh at each drawing, so a finished invention shows up without the lists being
    // rebuilt.
    CountResearched(counts);
    for (int i = 0; i < kTechGroups; ++i) {
        const int top = y + 353 + 44 * i;
        _pGroups[i]->Draw(0);
        _pGroupIcons[i]->Draw(0);
        // Measured from the group's frame and far enough in to clear the icon at its left.
        const int textX = _pGroups[i]->_nX + 56;
        bold->Print(CTechnology::_TechGroups[i].GetName(), textX, top + 8, screen, 0);
        char line[128];
        // The same total, kGroupInventions, is shown for each group.
        FormatText(line, Text("TECHWIN_AMOUNT"), {counts[i], kGroupInventions});
        font->Print(line, textX, top + 21, screen, Brown());
    }
    return 0;
}

char* CTechnologyWindow::GetInstantRollover(int x, int y)
{
    if (Hit(_pFire, x, y)) {
        // The cost is turned into a whole number for the text, so a fraction would not be shown.
        FormatText(gRollover, Text("TECH_FIRE_IRO"), {static_cast<int>(kFireCost)});
        return gRollover;
    }
    // While a project runs, the potential list still has rows and a position but isn't drawn, so
    // it must not answer the mouse.
    if (Running() == nullptr)
        if (CNewListBoxEntry* row = RowAt(*_pPotential, x, y))
            return const_cast<char*>(row->GetInstantRollover(x, y));
    return nullptr;
}

char* CTechnologyWindow::GetDelayedRollover(int x, int y)
{
    if (Hit(_pFire, x, y))
        return const_cast<char*>(Text("TECH_FIRE_DRO"));
    // The same condition as for the instant text, which keeps both rollovers on the list that is
    // visible.
    if (Running() == nullptr)
        if (CNewListBoxEntry* row = RowAt(*_pPotential, x, y))
            return const_cast<char*>(row->GetDelayedRollover(x, y));
    return nullptr;
}

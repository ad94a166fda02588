/*
 * Lets the player move divisions between the first two selected units, shown as two lists. The
 * window keeps the units by ID, and each row holds its division and the ID of the opposite unit. A
 * click on a row's button makes the row order the move and answer kMoveMeBack, which the window
 * takes as the sign to rebuild both lists. Before rows get an event, Update rebuilds stale lists
 * and sets every button by CanMove. Leaving the state asks for units without divisions to be
 * cleared away.
 */
#include "infowin/reorg_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/button.h"
#include "ui/new_list_box.h"

#include <algorithm>

using namespace forces;

namespace {

CQZUnit* UnitOf(const DynamicID& id)
{
    // An ID that leads to nothing, or to an object that is not a unit, gives null, so callers must
    // test the result.
    return id == NOID ? nullptr : dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
}

void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

// The cast is unchecked, so the lists may hold only CIWReorgSlot rows, as RefreshDivisionList
// ensures. The visitor must not add or delete rows while the loop runs.
template <class Visit>
void EachRow(CNewListBox* list, Visit visit)
{
    for (CNewListBoxEntry* entry : *list)
        visit(static_cast<CIWReorgSlot*>(entry));
}

} // namespace

// ---- a division's row ------------------------------------------------------------------------

CIWReorgSlot::CIWReorgSlot(CDivision* division, DynamicID target, bool left,
                           CInformationWindow* window)
    : CIWDivisionSlot(division, window), _Target(target), _bLeft(left)
{
    // Rows of the left list get the plus picture, those of the right list the minus. The button
    // waits off the screen until the row's first Update or Draw.
    _pMove = new CQZBtn(left ? "gfx\\interface\\button area\\btn_plus.bmp"
                             : "gfx\\interface\\button area\\btn_minus.bmp",
                        0, 0);
    _pMove->MoveTo(-1000, -1000);
}

CIWReorgSlot::~CIWReorgSlot()
{
    delete _pMove;
}

CQZUnit* CIWReorgSlot::GetTarget() const
{
    return UnitOf(_Target);
}

int CIWReorgSlot::GetHeight()
{
    // The type picture starts 16 pixels down, below the name, which leaves 13 of the 29 under it.
    return _pType->GetHeight() + 29;
}

CQZReturnType CIWReorgSlot::Update(CQZEvent* event)
{
    // The button follows the row before it sees the event, since the row may have moved since the
    // last draw. The offsets must match those in Draw.
    _pMove->MoveTo(_nX + 50, _nY + 22);
    const CQZReturnType answer = _pMove->Update(event);
    if (!Fired(_pMove))
        return answer;
    CDivision* division = GetDivision();
    CQZCountry* owner = division != nullptr ? division->GetCountry() : nullptr;
    // Either side can vanish between the building of the row and the click; then nothing is moved.
    // CanMove is not asked here, because the window sets the button by it before passing the event
    // on.
    if (owner == nullptr || GetTarget() == nullptr)
        return answer;
    owner->AddDivision(_Target, division);
    // Tells the window to rebuild its lists. The row cannot do that itself, as the rebuild deletes
    // it while its Update is still running.
    return kMoveMeBack;
}

int CIWReorgSlot::Draw(CQZDrawType)
{
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    DrawAt(_pMove, x + 50, y + 22);
    // A type outside the picture's frames 0 to 24 is shown as the nearest one.
    _pType->SetFrame(std::clamp(static_cast<int>(division->_nType), 0, 24));
    DrawAt(_pType, x + 2, y + 16);
    // The extra's picture lies over the type picture, flush with its right edge: with widths of 40
    // and 12 it starts at x + 2 + 40 - 12 = x + 30. Zero means no extra and draws nothing.
    if (division->_nExtra > 0) {
        _pExtra->SetFrame(std::clamp(static_cast<int>(division->_nExtra), 0, 15));
        DrawAt(_pExtra, x + 2 + _pType->GetWidth() - _pExtra->GetWidth(), y + 36);
    }
    Font(kRegular)->PrintDrop(division->GetName(), x + 2, y, CVideo::pBackBuffer, White());
    return 0;
}

const char* CIWReorgSlot::GetInstantRollover(int x, int y)
{
    const CDivision* division = GetDivision();
    const CQZUnit* target = GetTarget();
    if (division == nullptr || target == nullptr)
        return nullptr;
    if (_pType->Within(x, y))
        return division->GetShortDescription();
    if (_pMove->Within(x, y))
        return Give(Formatted(Text("REORG_TO"), {target->GetName()}));
    return nullptr;
}

const char* CIWReorgSlot::GetDelayedRollover(int x, int y)
{
    const CDivision* division = GetDivision();
    if (division == nullptr || GetTarget() == nullptr)
        return nullptr;
    return _pType->Within(x, y) ? division->GetLongDescription() : nullptr;
}

// ---- the window ------------------------------------------------------------------------------

CReorgWindow::CReorgWindow(CQZPlayer* player) : CInformationWindow(player)
{
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    // Splits what is left after 50 pixels between the two lists and takes 16 more off each: a
    // width of 246 gives 196 / 2 - 16 = 82.
    const int listWidth = (width - 50) / 2 - 16;
    _pLeft = new CNewListBox(listWidth, 450, LISTBOX_STANDARD, 0);
    _pRight = new CNewListBox(listWidth, 450, LISTBOX_STANDARD, 0);
}

CReorgWindow::~CReorgWindow()
{
    // The rows are deleted before the list boxes, through which they are reached.
    DeleteAll(*_pLeft);
    DeleteAll(*_pRight);
    delete _pLeft;
    delete _pRight;
}

CQZUnit* CReorgWindow::GetLeft() const
{
    return UnitOf(_Left);
}

CQZUnit* CReorgWindow::GetRight() const
{
    return UnitOf(_Right);
}

bool CReorgWindow::CanMove() const
{
    const CQZUnit* left = GetLeft();
    const CQZUnit* right = GetRight();
    const int me = _pPlayer->GetNumber();
    // A unit being deleted can still be found by its ID, so the flag is tested as well as null.
    if (left == nullptr || right == nullptr || left->_bDeleting || right->_bDeleting)
        return false;
    // The land test compares the two units, so two that are both not land units pass as well.
    if (left->_nLocation != right->_nLocation || left->isLandUnit() != right->isLandUnit())
        return false;
    return left->_nOwner == me && right->_nOwner == me && left->GetController() == me &&
           right->GetController() == me;
}

void CReorgWindow::RefreshDivisionList()
{
    // The rows are about to be deleted, so the highlight is remembered as a division ID, one for
    // each side.
    DynamicID highlighted[2] = {NOID, NOID};
    CNewListBox* lists[2] = {_pLeft, _pRight};
    for (int side = 0; side < 2; ++side)
        EachRow(lists[side], [&](CIWReorgSlot* row) {
            if (row->IsHighlighted())
                highlighted[side] = row->_Division;
        });
    for (CNewListBox* list : lists) {
        DeleteAll(*list);
        // Would otherwise point at a deleted row.
        list->_pSelected = nullptr;
    }
    CQZUnit* left = GetLeft();
    CQZUnit* right = GetRight();
    // Each row's target is the unit of the other list. With either unit missing both lists stay
    // empty, as there is nowhere to move a division.
    if (left != nullptr && right != nullptr) {
        for (CDivision* division : left->_Divisions)
            _pLeft->AddEntry(new CIWReorgSlot(division, _Right, true, this));
        for (CDivision* division : right->_Divisions)
            _pRight->AddEntry(new CIWReorgSlot(division, _Left, false, this));
    }
    for (int side = 0; side < 2; ++side) {
        lists[side]->ResetPos();
        if (highlighted[side] == NOID)
            continue;
        // The highlight returns only on the side where it was. If B is highlighted on the left and
        // moves right, the new left list has no B and no row is highlighted.
        EachRow(lists[side], [&](CIWReorgSlot* row) {
            if (row->_Division == highlighted[side])
                row->HighlightOn(lists[side]->GetWidth());
        });
    }
}

void CReorgWindow::InitState()
{
    CGameMap::UnSelectProvince();
    CQZSelectedUnitList& selection = *_pPlayer->_pSelection;
    _Left = NOID;
    _Right = NOID;
    // Takes the first two units of the selection and ignores further ones. With fewer than two, a
    // side stays NOID and the lists come out empty.
    auto at = selection.begin();
    if (at != selection.end()) {
        _Left = (*at)->GetID();
        if (++at != selection.end())
            _Right = (*at)->GetID();
    }
    RefreshDivisionList();
    _pPlayer->SetHeader(Text("REORG_IW"));
}

void CReorgWindow::EndState()
{
    CQZSelectedUnitList* selection = _pPlayer->_pSelection;
    if (selection == nullptr || selection->IsEmpty())
        return;
    const CQZUnit* first = *selection->Head();
    const int owner = first->_nOwner;
    // Cleanup is asked for once, on leaving, and not after each click. The first selected unit
    // gives province and owner; an owner number outside the country table, or 0, is passed as
    // null.
    KillEmptyUnitsAt(owner > 0 && owner < kCountryCount ? CQZCountry::_pCountry[owner] : nullptr,
                     first->_nLocation);
}

CQZReturnType CReorgWindow::Update(CQZEvent* event)
{
    CQZPlayer& me = *_pPlayer;
    CQZSelectedUnitList& selection = *me._pSelection;
    // The size is tested first, so Head is not read on an empty selection. Losing a unit or
    // entering combat ends the reorganisation, and the event is left unhandled.
    if (selection.GetSize() < 2 || (*selection.Head())->InCombat()) {
        me.SwitchToCorrectUnitState(true);
        return kNotHandled;
    }
    // A row whose division is gone, or has gone to another unit, is stale.
    bool stale = false;
    const CQZUnit* owners[2] = {GetLeft(), GetRight()};
    CNewListBox* lists[2] = {_pLeft, _pRight};
    for (int side = 0; side < 2; ++side)
        EachRow(lists[side], [&](CIWReorgSlot* row) {
            const CDivision* division = row->GetDivision();
            stale = stale || division == nullptr || division->_pUnit != owners[side];
        });
    // The rebuild waits until both loops are done, since it deletes the rows they walk over. It
    // must also come before the buttons are set, so that new rows are covered.
    if (stale)
        RefreshDivisionList();
    const bool movable = CanMove();
    for (CNewListBox* list : lists)
        EachRow(list, [&](CIWReorgSlot* row) {
            if (movable)
                row->_pMove->Enable();
            else
                row->_pMove->Disable();
        });
    // Unit shortcuts go before the lists; the right list gets the event only if the left one did
    // not answer.
    CQZReturnType answer = me.HandleUnitShortcuts(event);
    if (answer != kNotHandled)
        return answer;
    answer = _pLeft->Update(event);
    if (answer == kNotHandled)
        answer = _pRight->Update(event);
    if (answer == kMoveMeBack) {
        RefreshDivisionList();
        // Handled: a 2 handed upward would move the window to the back of an object list.
        return kHandled;
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CReorgWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    CFont* bold = Font(kBold);
    if (const CQZUnit* left = GetLeft())
        bold->PrintDrop(left->GetName(), x + 18, y + 24, CVideo::pBackBuffer, White());
    if (const CQZUnit* right = GetRight())
        bold->PrintDropRight(right->GetName(), x + width - 16, y + 24, CVideo::pBackBuffer,
                             White());
    _pLeft->MoveTo(x + 12, y + 57);
    _pLeft->Draw(type);
    // The right list stands at a fixed 118: at a width of 246 the left one ends at 12 + 82 = 94,
    // leaving 24 pixels between them.
    _pRight->MoveTo(x + 118, y + 57);
    _pRight->Draw(type);
    return 0;
}

char* CReorgWindow::GetInstantRollover(int x, int y)
{
    for (CNewListBox* list : {_pLeft, _pRight})
        for (CNewListBoxEntry* entry : *list)
            if (entry->Within(x, y)) {
                // The first row under the point decides, even when it has no text; no other row is
                // tried.
                const char* text = entry->GetInstantRollover(x, y);
                return text != nullptr ? Give(text) : nullptr;
            }
    return nullptr;
}

char* CReorgWindow::GetDelayedRollover(int x, int y)
{
    for (CNewListBox* list : {_pLeft, _pRight})
        for (CNewListBoxEntry* entry : *list)
            if (entry->Within(x, y)) {
                const char* text = entry->GetDelayedRollover(x, y);
                return text != nullptr ? Give(text) : nullptr;
            }
    return nullptr;
}

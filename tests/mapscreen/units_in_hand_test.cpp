// The multi-unit, reorganise, division and leader windows as the player builds them, on the
// sample world's map.
#include "side_panel_fixture.h"

#include "engine/settings.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/records_military.h"
#include "events/scheduler.h"
#include "infowin/division_window.h"
#include "infowin/leader_window.h"
#include "infowin/multi_unit_window.h"
#include "infowin/reorg_window.h"
#include "infowin/unit_window.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/path.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "support/event_recorder.h"
#include "support/event_world.h"
#include "ui/button_db.h"
#include "ui/confirm_dialog.h"
#include "ui/edit_box.h"
#include "ui/frame.h"
#include "world/owner_area.h"
#include "world/price.h"
#include "world/province.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using side_panel::gRequests;
using side_panel::Text;

// Adds to the side panel fixture a second province of the player's, manpower, a settings object,
// and builders for armies and leaders. Tests select units, switch the country to a window's state
// and then act on that window through clicks or updates.
class UnitsInHand : public side_panel::SidePanelTest {
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        // The search starts after own, so that the tests have two different provinces to keep
        // units apart in.
        second = Find({3}, own + 1);
        ASSERT_GT(second, 0);
        Own(second);
        me->_vManpower = 100;
        gpSettings = new CSettings;
    }
    void TearDown() override
    {
        // The settings are freed before the base fixture is torn down, the reverse of SetUp, and
        // the global is cleared so that it does not dangle.
        delete gpSettings;
        gpSettings = nullptr;
        SidePanelTest::TearDown();
    }

    template <class Window>
    Window* WindowOf(int state)
    {
        // The cast is unchecked, so the type must fit the state: 8 is the unit window, 9 the
        // multi-unit one, 10 reorganise, 11 leaders and 36 a division.
        return static_cast<Window*>(me->_pWindows[state]);
    }
    // Builds a land unit of the player's in a province, with the divisions named "Division 1"
    // upwards. Zero divisions gives the emptied unit that the merging tests need. The division
    // list and each division's _pUnit are set separately and have to agree.
    CQZLandUnit* Army(int province, int divisions, const char* name = "1st Army")
    {
        auto* unit = new CQZLandUnit();
        unit->Create();
        unit->_nOwner = kMe;
        unit->SetName(name);
        me->_UnitList.Append(unit);
        unit->SetInProvince(province);
        for (int i = 0; i < divisions; ++i) {
            auto* division = new CLandDivision();
            division->Create();
            division->SetCountry(me);
            division->_vStrength = 1;
            division->SetName(("Division " + std::to_string(i + 1)).c_str());
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        return unit;
    }
    // Walks the list from its head without a bounds check, so the index must be below the number
    // of divisions.
    CDivision* DivisionAt(CQZUnit* unit, int index)
    {
        auto it = unit->_Divisions.begin();
        while (index-- > 0)
            ++it;
        return *it;
    }
    // Makes a leader and puts it at the end of the country's list, the player's country when none
    // is given. The order of calls matters to tests that check how equal names are sorted.
    CQZLeader* Leader(const char* name, int category, CQZCountry* country = nullptr)
    {
        CQZCountry* of = country != nullptr ? country : me;
        auto* leader = new CQZLeader;
        // The counter is raised before use, so ids run 900001, 900002 and so on, and no two
        // leaders of a test share one.
        leader->Create(CQZID(4712, static_cast<unsigned long>(900000 + ++leaders)));
        leader->SetName(name);
        leader->_nCategory = category;
        leader->SetCountry(of);
        of->_Leaders.emplace_back(leader);
        return leader;
    }
    // Gives a sprite a known size and a rectangular hit area, so that a click aimed inside it
    // lands without depending on a picture's pixels.
    static void Solid(CSprite* sprite, int width = 40, int height = 16)
    {
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }
    // A click on the sprite through the window.
    CQZReturnType ClickOn(CInformationWindow* window, const CSprite* sprite)
    {
        return Click(window, Inside(sprite));
    }
    // Returns the names in the order of the rows, leaving out rows that hold no leader.
    static std::vector<std::string> Names(CNewListBox* list)
    {
        std::vector<std::string> names;
        for (CNewListBoxEntry* entry : *list)
            if (const CQZLeader* leader = static_cast<CIWLeaderSlot*>(entry)->GetLeader())
                names.push_back(leader->GetName());
        return names;
    }
    // Counts the recorded requests with this code. The record grows over a test, so tests clear
    // gRequests just before the action they measure.
    int Requests(int code) const
    {
        int count = 0;
        for (int request : gRequests)
            count += request == code;
        return count;
    }

    int second = 0;
    // Number of leaders made so far, used only to keep their ids apart.
    int leaders = 0;
};

// --- the multi-unit window ---

TEST_F(UnitsInHand, MergeIsOfferedOnlyInOneProvinceAndReorganiseAlways)
{
    const struct {
        bool apart;
        bool merge;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        CQZLandUnit* a = Army(own, 2);
        CQZLandUnit* b = Army(c.apart ? second : own, 1);
        me->SelectUnit(a);
        me->SelectUnit(b);
        // The state follows the size of the selection: two or more units open state 9, a single
        // one state 8.
        me->SwitchToCorrectUnitState(true);
        ASSERT_EQ(me->_nState, 9) << c.apart;
        auto* window = WindowOf<CMultiUnitWindow>(9);
        EXPECT_EQ(window->_pUnits->GetSize(), 2);
        // A mouse move serves as the update in which the window places and greys its buttons.
        // Tests send one after changing the game state, or they would read the buttons as they
        // were before.
        Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
        CQZInterfaceBaseBtn* merge = me->_pButtonDB->GetButton(11);
        ASSERT_NE(merge, nullptr) << "the sample's button script has the merge button";
        EXPECT_EQ(merge->_pHandler, window);
        // A negative x means that the button is hidden. The merge button belongs to the country's
        // button table and the reorganise button to the window, so they are looked up differently.
        EXPECT_EQ(merge->_nX >= 0, c.merge) << c.apart;
        EXPECT_GE(window->_pReorganise->_nX, 0) << c.apart;
        EXPECT_FALSE(window->_pReorganise->_bDisabled) << c.apart;
        // The next case selects two new armies, which must not join these two.
        me->_pSelection->DeSelectAll();
        me->SwitchState(0, true);
    }
}

TEST_F(UnitsInHand, ShiftClicksFromThreeUnitsDownToOneShowTheUnitWindow)
{
    CQZLandUnit* units[3] = {Army(own, 1, "A"), Army(own, 1, "B"), Army(own, 1, "C")};
    for (CQZLandUnit* unit : units)
        me->SelectUnit(unit);
    me->SwitchToCorrectUnitState(true);
    auto* window = WindowOf<CMultiUnitWindow>(9);
    ASSERT_EQ(window->_pUnits->GetSize(), 3);
    // The Shift flag is global input state, so it is cleared again after the loop; left set, it
    // would turn later plain clicks into Shift-clicks.
    CInput::_isShift = true;
    // Each Shift-click re-enters the state, which deletes the clicked row.
    const int remaining[] = {2, 1};
    for (int left : remaining) {
        window->Draw(0);
        // Taken afresh in each round, because the rows of the round before are gone. The click
        // point is copied out of the row before the click for the same reason.
        auto* last = static_cast<CIWUnitSlot*>(*window->_pUnits->Tail());
        Solid(last->_pFrame, 198, 29);
        const CPoint at(last->_nX + 40, last->_nY + 10);
        EXPECT_EQ(Click(window, at), kHandled);
        EXPECT_EQ(me->_pSelection->GetSize(), left);
        EXPECT_EQ(me->_nState, left == 1 ? 8 : 9);
    }
    CInput::_isShift = false;
    // Each round clicks the last row, so C goes first, then B, and A is left.
    EXPECT_EQ(*me->_pSelection->Head(), units[0]);
}

TEST_F(UnitsInHand, APlainClickOnARowKeepsOnlyThatUnit)
{
    CQZLandUnit* a = Army(own, 1, "A");
    CQZLandUnit* b = Army(own, 1, "B");
    me->SelectUnit(a);
    me->SelectUnit(b);
    me->SwitchToCorrectUnitState(true);
    auto* window = WindowOf<CMultiUnitWindow>(9);
    window->Draw(0);
    auto* row = static_cast<CIWUnitSlot*>(*window->_pUnits->Tail());
    Solid(row->_pFrame, 198, 29);
    EXPECT_EQ(Click(window, CPoint(row->_nX + 40, row->_nY + 10)), kHandled);
    EXPECT_EQ(me->_nState, 8);
    ASSERT_EQ(me->_pSelection->GetSize(), 1);
    // The clicked row was the second one, so it is B that stays; without Shift, the click selects
    // instead of removing.
    EXPECT_EQ(*me->_pSelection->Head(), b);
}

TEST_F(UnitsInHand, MergingThreeArmiesKeepsTheFirstSelected)
{
    CQZLandUnit* units[3] = {Army(own, 1, "A"), Army(own, 2, "B"), Army(own, 1, "C")};
    for (CQZLandUnit* unit : units)
        me->SelectUnit(unit);
    me->SwitchToCorrectUnitState(true);
    auto* window = WindowOf<CMultiUnitWindow>(9);
    gRequests.clear();
    // The host has not answered yet, as on a client: every unit still exists.
    window->HandleButtonPressed(11);
    // Three units need two requests, one for each unit that goes into the first.
    EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), 2);
    ASSERT_EQ(me->_pSelection->GetSize(), 1);
    EXPECT_EQ(*me->_pSelection->Head(), units[0]) << "the unit the merge goes into";
    EXPECT_EQ(me->_nState, 8);

    // Not allowed (a unit on the march): nothing is sent.
    for (CQZLandUnit* unit : units)
        me->SelectUnit(unit);
    me->SwitchToCorrectUnitState(true);
    // A path that is not empty is what puts a unit on the march, and one such unit is enough to
    // block the merge of all three.
    units[2]->_Path.Append(second);
    gRequests.clear();
    window->HandleButtonPressed(11);
    EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), 0);
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pReorganise->_bDisabled);
    EXPECT_TRUE(me->_pButtonDB->GetButton(11)->_bDisabled);
    units[2]->_Path.RemoveAll();
}

// A unit under way greys merge and reorganise; the pointer on either says why, and once the
// move is gone the buttons speak of themselves again.
TEST_F(UnitsInHand, TheGreyedMergeAndReorganiseSayThatAUnitIsUnderWay)
{
    CQZLandUnit* a = Army(own, 2, "A");
    CQZLandUnit* b = Army(own, 1, "B");
    me->SelectUnit(a);
    me->SelectUnit(b);
    me->SwitchToCorrectUnitState(true);
    ASSERT_EQ(me->_nState, 9);
    auto* window = WindowOf<CMultiUnitWindow>(9);
    CQZInterfaceBaseBtn* merge = me->_pButtonDB->GetButton(11);
    ASSERT_NE(merge, nullptr);
    // The move every machine applies: the path the host found, sent to the unit.
    CQZLandPath path;
    // The path comes from the path finder between two real provinces, so the event carries steps
    // that the unit can take over.
    ASSERT_TRUE(path.Find(b, *CProvince::GetProvince(own), *CProvince::GetProvince(second)));
    CQZUnitMovePathEvent moving(b->GetID(), true, path);
    b->Update(&moving);
    ASSERT_FALSE(b->_Path.IsEmpty());
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    ASSERT_TRUE(merge->_bDisabled);
    ASSERT_TRUE(window->_pReorganise->_bDisabled);
    window->Draw(0);
    Solid(window->_pReorganise, 80, 16);
    Solid(merge, 80, 16);
    // Puts the pointer on a sprite, has the country work out its help text and returns what it
    // stored. This takes the same route for the table's merge button as for the window's own
    // button.
    const auto hover = [&](const CSprite* sprite) {
        CInput::_ClippedPos = Inside(sprite);
        me->SetHelpText();
        return me->_szInstantHelp;
    };
    const std::string why = Text("UIW_MERGE_MOVING");
    // A missing key yields a text with "UNKNOWN STRING" in it. Without this guard, both tooltips
    // could match by being the same failure.
    ASSERT_EQ(why.find("UNKNOWN STRING"), std::string::npos) << "the sample's text table has it";
    EXPECT_EQ(hover(merge), why) << "the greyed merge button";
    EXPECT_EQ(hover(window->_pReorganise), why) << "the greyed reorganise button";

    b->_Path.RemoveAll();
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    ASSERT_FALSE(merge->_bDisabled);
    // The enabled merge button may have a text of its own, so only the reason for greying must be
    // absent. The reorganise button is held to an empty text.
    EXPECT_EQ(hover(merge).find(why), std::string::npos) << "an enabled merge button";
    EXPECT_EQ(hover(window->_pReorganise), "") << "an enabled reorganise button shows nothing";
}

// The host's merge deletes the merged units at once, and each leaves the selection then.
class CMergingServer : public side_panel::CRecordingServer {
public:
    // Empties the selection before the request is recorded, so the change happens while the
    // window's merge handler is still sending.
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_REQUEST_MERGE && gpPlayer != nullptr)
            gpPlayer->_pSelection->DeSelectAll();
        return CRecordingServer::Update(event);
    }
};

TEST_F(UnitsInHand, AMergeTheHostCarriesOutAtOnceWalksNoFreedSelection)
{
    delete gpServer;
    // The server has to be exchanged before the merge button is pressed, since requests go to
    // whatever gpServer points at.
    gpServer = new CMergingServer;
    CQZLandUnit* units[3] = {Army(own, 1, "A"), Army(own, 1, "B"), Army(own, 1, "C")};
    for (CQZLandUnit* unit : units)
        me->SelectUnit(unit);
    me->SwitchToCorrectUnitState(true);
    gRequests.clear();
    WindowOf<CMultiUnitWindow>(9)->HandleButtonPressed(11);
    // The first request already empties the selection, yet the second still goes out and A ends up
    // selected. The handler therefore cannot walk the live selection while it sends, nor rely on
    // it afterwards.
    EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), 2);
    ASSERT_EQ(me->_pSelection->GetSize(), 1);
    EXPECT_EQ(*me->_pSelection->Head(), units[0]);
}

TEST_F(UnitsInHand, LeavingTheMultiUnitWindowMergesAnEmptiedUnit)
{
    CQZLandUnit* full = Army(own, 2, "Full");
    CQZLandUnit* empty = Army(own, 0, "Empty");
    me->SelectUnit(full);
    me->SelectUnit(empty);
    me->SwitchToCorrectUnitState(true);
    ASSERT_EQ(me->_nState, 9);
    gRequests.clear();
    // Leaving for another state is what triggers the clean-up; no button is pressed. One of the
    // two units is empty, hence one merge request.
    me->SwitchState(26, true);
    EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), 1);
    // The unit list must be unlocked again once the clean-up is over.
    EXPECT_FALSE(me->_UnitList.IsLocked());
}

// --- the reorganise window ---

TEST_F(UnitsInHand, ThreeSelectedShowTheFirstTwo)
{
    CQZLandUnit* a = Army(own, 2, "A");
    CQZLandUnit* b = Army(own, 1, "B");
    CQZLandUnit* c = Army(own, 3, "C");
    for (CQZLandUnit* unit : {a, b, c})
        me->SelectUnit(unit);
    me->SwitchState(10, true);
    auto* window = WindowOf<CReorgWindow>(10);
    // Selection order decides the sides: A with two divisions on the left and B with one on the
    // right. The third unit, with three divisions, appears in neither list.
    EXPECT_EQ(window->GetLeft(), a);
    EXPECT_EQ(window->GetRight(), b);
    EXPECT_EQ(window->_pLeft->GetSize(), 2);
    EXPECT_EQ(window->_pRight->GetSize(), 1);
    EXPECT_EQ(Header(), Text("REORG_IW"));
}

TEST_F(UnitsInHand, MoveButtonsWorkOnlyBetweenOwnUnitsOfOneKindInOneProvince)
{
    // Each row after the first breaks just one condition, so a wrong answer points to the check
    // that failed. The last row also needs a unit that is not a land unit.
    const struct {
        const char* why;
        bool apart;
        bool lent;
        bool fleet;
        bool movable;
    } cases[] = {
        {"one province", false, false, false, true},
        {"two provinces", true, false, false, false},
        {"another controls one", false, true, false, false},
        {"an army and a fleet", false, false, true, false},
    };
    for (const auto& c : cases) {
        CQZLandUnit* a = Army(own, 2, "A");
        CQZUnit* b = nullptr;
        if (c.fleet) {
            // Army only builds land units, so the fleet is put together here. It has no divisions,
            // and its location is written directly.
            auto* fleet = new CQZNavalUnit();
            fleet->Create();
            fleet->_nOwner = kMe;
            me->_UnitList.Append(fleet);
            fleet->_nLocation = own;
            b = fleet;
        } else {
            b = Army(c.apart ? second : own, 1, "B");
        }
        // The owner stays the player; only control changes, which is enough to forbid moves.
        if (c.lent)
            b->_nController = kOther;
        me->_pSelection->DeSelectAll();
        me->SelectUnit(a);
        me->SelectUnit(b);
        me->SwitchState(10, true);
        auto* window = WindowOf<CReorgWindow>(10);
        Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
        EXPECT_EQ(window->CanMove(), c.movable) << c.why;
        auto* row = static_cast<CIWReorgSlot*>(*window->_pLeft->Head());
        EXPECT_EQ(row->_pMove->_bDisabled, !c.movable) << c.why;
        // A greyed move sends nothing.
        window->Draw(0);
        Solid(row->_pMove, 12, 12);
        const int before = a->_Divisions.GetSize();
        ClickOn(window, row->_pMove);
        // An allowed move is carried out within the click, so the left army goes from 2 divisions
        // to 1. With a greyed button it keeps both.
        EXPECT_EQ(a->_Divisions.GetSize(), c.movable ? before - 1 : before) << c.why;
        me->_pSelection->DeSelectAll();
        me->SwitchState(0, true);
    }
}

TEST_F(UnitsInHand, AMoveRebuildsBothListsKeepsTheHighlightAndAnswersHandled)
{
    CQZLandUnit* a = Army(own, 3, "A");
    CQZLandUnit* b = Army(own, 1, "B");
    me->SelectUnit(a);
    me->SelectUnit(b);
    me->SwitchState(10, true);
    auto* window = WindowOf<CReorgWindow>(10);
    // Kept as an id because the move deletes and rebuilds the rows, so a row pointer taken now
    // would not survive it.
    const DynamicID kept = DivisionAt(a, 2)->GetID();
    window->Draw(0);
    auto rowOf = [&](CNewListBox* list, int index) {
        auto it = list->begin();
        while (index-- > 0)
            ++it;
        return static_cast<CIWReorgSlot*>(*it);
    };
    // The third row is highlighted and the first is moved away, so the marked division changes
    // place from index 2 to index 1. A highlight kept by index would end up wrong.
    rowOf(window->_pLeft, 2)->HighlightOn(window->_pLeft->GetWidth());
    CIWReorgSlot* first = rowOf(window->_pLeft, 0);
    Solid(first->_pMove, 12, 12);
    window->Draw(0);
    Send(window, CQZEVT_MOUSELBDOWN, Inside(first->_pMove));
    // Not 2: that answer would move the window to the back of an object list.
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBUP, Inside(first->_pMove)), kHandled);
    // One division crosses over: 3 and 1 become 2 and 2.
    EXPECT_EQ(window->_pLeft->GetSize(), 2);
    EXPECT_EQ(window->_pRight->GetSize(), 2);
    bool highlighted = false;
    for (CNewListBoxEntry* entry : *window->_pLeft)
        if (entry->IsHighlighted())
            highlighted = static_cast<CIWReorgSlot*>(entry)->_Division == kept;
    EXPECT_TRUE(highlighted);
}

TEST_F(UnitsInHand, TheLastDivisionMovedOutLeavesAnEmptyUnitThatLeavingMerges)
{
    CQZLandUnit* a = Army(own, 1, "A");
    CQZLandUnit* b = Army(own, 1, "B");
    me->SelectUnit(a);
    me->SelectUnit(b);
    me->SwitchState(10, true);
    auto* window = WindowOf<CReorgWindow>(10);
    window->Draw(0);
    auto* row = static_cast<CIWReorgSlot*>(*window->_pLeft->Head());
    Solid(row->_pMove, 12, 12);
    ClickOn(window, row->_pMove);
    EXPECT_EQ(a->_Divisions.GetSize(), 0);
    EXPECT_EQ(window->_pLeft->GetSize(), 0);
    EXPECT_EQ(window->GetLeft(), a) << "the emptied unit stays in the window";
    gRequests.clear();
    // Moving the last division away sends no merge yet, since the player may still move one back.
    // The empty unit is merged only on leaving the window.
    me->SwitchState(0, true);
    EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), 1);
}

// --- the division window ---

TEST_F(UnitsInHand, NextAndPreviousWrapAroundTheUnitsDivisions)
{
    CQZLandUnit* three = Army(own, 3);
    CQZLandUnit* one = Army(own, 1);
    // With three divisions, next from index 2 gives 0 and previous from 0 gives 2. A unit with a
    // single division leads back to itself both ways.
    const struct {
        CQZUnit* unit;
        int from;
        bool next;
        int to;
    } cases[] = {{three, 2, true, 0},  {three, 0, false, 2}, {three, 1, true, 2},
                 {three, 1, false, 0}, {one, 0, true, 0},    {one, 0, false, 0}};
    auto* window = WindowOf<CDivisionWindow>(36);
    for (const auto& c : cases) {
        // The window shows the division set here, so it has to be set before the state is entered.
        me->SetDivisionToPlace(DivisionAt(c.unit, c.from));
        me->SwitchState(36, true);
        ASSERT_EQ(window->GetDivision(), DivisionAt(c.unit, c.from));
        if (c.next)
            window->OnNext();
        else
            window->OnPrev();
        EXPECT_EQ(me->_nState, 36);
        EXPECT_EQ(window->GetDivision(), DivisionAt(c.unit, c.to)) << c.from << c.next;
        // The header must change along with the division, not only the window's pointer.
        EXPECT_EQ(Header(), DivisionAt(c.unit, c.to)->GetName());
    }
}

TEST_F(UnitsInHand, ANavalDivisionHasNoReinforceButtonAndDisbandIsGreyInBattle)
{
    auto* fleet = new CQZNavalUnit();
    fleet->Create();
    fleet->_nOwner = kMe;
    me->_UnitList.Append(fleet);
    fleet->_nLocation = own;
    auto* ship = new CNavalDivision();
    ship->Create();
    ship->SetCountry(me);
    ship->_pUnit = fleet;
    fleet->_Divisions.Append(ship);
    me->SetDivisionToPlace(ship);
    me->SwitchState(36, true);
    auto* window = WindowOf<CDivisionWindow>(36);
    window->Draw(0);
    // The reinforce button is hidden by a negative x, while disband stays in place and is only
    // greyed.
    EXPECT_LT(window->_pReinforce->_nX, 0);
    EXPECT_GE(window->_pDisband->_nX, 0);
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_FALSE(window->_pDisband->_bDisabled);

    // Only tested for being there: the battle object is never reached here.
    int battle = 0;
    fleet->_pBattle = &battle;
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pDisband->_bDisabled);
    // The pointer refers to a local variable, so it is taken away before the test ends and the
    // fixture cleans up.
    fleet->_pBattle = nullptr;
}

TEST_F(UnitsInHand, TheGreyedReinforceTooltipNamesTheFirstReason)
{
    CQZLandUnit* army = Army(own, 1);
    CDivision* division = DivisionAt(army, 0);
    // At home the army is in supply.
    CQZLandArea area;
    // The supply check needs an owner area in the province. The area lives in this test only, so
    // the pointer is cleared at the end.
    P(own)._pOwnerArea = &area;
    ASSERT_TRUE(army->HasSupply());
    auto* window = WindowOf<CDivisionWindow>(36);
    Solid(window->_pReinforce, 200, 16);
    // This army stands in a third province that is handed to the other country, which leaves it
    // out of supply.
    CQZLandUnit* abroad = Army(Find({3}, second + 1), 1);
    P(abroad->_nLocation).SetOwner(kOther);
    P(abroad->_nLocation).SetController(kOther);
    // Where several reasons apply, the first is named. In the second row the division is at full
    // strength and manpower is 0, and full strength wins; the third row lowers the strength so
    // that manpower is named. The partisan row has supply, half strength and manpower, leaving one
    // reason.
    const struct {
        const char* key;
        CDivision* division;
        float strength;
        float manpower;
        bool partisan;
    } cases[] = {
        {"DIV_RE_IRO2", DivisionAt(abroad, 0), 0.5f, 100, false},
        {"DIV_RE_IRO3", division, 1.0f, 0, false},
        {"DIV_RE_IRO4", division, 0.5f, 0, false},
        {"DIV_RE_IRO0", division, 0.5f, 100, true},
    };
    for (const auto& c : cases) {
        // The table holds a share of the maximum, so 0.5 is half strength whatever the division's
        // type.
        c.division->_vStrength = c.strength * c.division->GetMaxStrength();
        c.division->_bPartisan = c.partisan;
        me->_vManpower = c.manpower;
        me->SetDivisionToPlace(c.division);
        me->SwitchState(36, true);
        window->Draw(0);
        Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
        ASSERT_TRUE(window->_pReinforce->_bDisabled) << c.key;
        const char* text =
            window->GetInstantRollover(window->_pReinforce->_nX + 3, window->_pReinforce->_nY + 3);
        EXPECT_EQ(std::string(text != nullptr ? text : ""), Text(c.key));
        // Three rows use the same division, so the flag must not carry over.
        c.division->_bPartisan = false;
    }
    // A division in the yard has no unit.
    CQZLandUnit* lone = Army(own, 1);
    CDivision* pooled = DivisionAt(lone, 0);
    // The division is detached on both sides: out of the unit's list and with its back pointer
    // cleared. Nothing in the unit holds it any more, which is why the test deletes it itself.
    lone->_Divisions.RemoveAll();
    pooled->_pUnit = nullptr;
    me->SetDivisionToPlace(pooled);
    me->SwitchState(36, true);
    EXPECT_STREQ(window->ReinforceRefusalKey(), "DIV_RE_IRO1");
    delete pooled;
    P(own)._pOwnerArea = nullptr;
}

TEST_F(UnitsInHand, DisbandAsksTheQuestionAndARenameGoesThroughTheOwner)
{
    CQZLandUnit* army = Army(own, 2);
    CDivision* division = DivisionAt(army, 1);
    me->SetDivisionToPlace(division);
    me->SwitchState(36, true);
    auto* window = WindowOf<CDivisionWindow>(36);
    Solid(window->_pDisband, 200, 16);
    window->Draw(0);
    ClickOn(window, window->_pDisband);
    ASSERT_NE(me->_pConfirm, nullptr);
    // The click only asks the question and remembers the division by id; nothing is disbanded yet.
    EXPECT_EQ(me->_DisbandDivision, division->GetID());

    test_support::EventRecorder recorder;
    // Drops whatever was queued earlier, so that the checks below count only what leaving the
    // window sends.
    test_support::EventRecorder::TakeWaiting();
    window->_pName->StoreString("DIVISION 2");
    window->EndState();
    EXPECT_TRUE(test_support::EventRecorder::TakeWaiting().empty()) << "only the case differs";
    window->_pName->StoreString("Rifles");
    window->EndState();
    const auto sent = test_support::EventRecorder::TakeWaiting();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 55);
    // Through its owner, as a player's decision that a client leaves to the host.
    EXPECT_EQ(sent[0].target, CQZID(kCountryKind, static_cast<unsigned long>(kMe)));
    // The event is addressed to the country, so the division to be renamed travels inside the
    // record.
    EXPECT_EQ(sent[0].As<CQZRenameObjectEventData>().object, CQZID(division->GetID()));
}

TEST_F(UnitsInHand, TheDivisionTakesARenameFromItsOwnersPlayerOrTheHostCutTo63)
{
    CQZLandUnit* army = Army(own, 1);
    CDivision* division = DivisionAt(army, 0);
    // A hosted session with four player slots, where slot 2 plays the owner and slot 3 another
    // country. The origin of each rename is compared with these.
    event_world::CFakeSession host(true, true);
    host._nPlayers = 4;
    host._Players[2].country = kMe;
    host._Players[3].country = kOther;
    const struct {
        int origin;
        bool applies;
    } cases[] = {{CNetwork::GetLocalPlayer(), true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        // Set back in each round, or a refused rename could not be told from one applied earlier.
        division->SetName("Before");
        CQZRenameObjectEvent rename(CQZEVT_RENAME_OBJECT, StaticID(division->GetID()),
                                    division->GetID(), "After");
        rename._nOriginPlayer = c.origin;
        division->Update(&rename);
        EXPECT_EQ(std::string(division->GetName()), c.applies ? "After" : "Before") << c.origin;
    }
    CQZRenameObjectEvent full(CQZEVT_RENAME_OBJECT, StaticID(division->GetID()), division->GetID(),
                              "");
    auto& name = full.GetRecord()->newName;
    // Fills the name field to its last byte, leaving no terminator. The division must still end up
    // with a bounded name of 63 characters.
    std::memset(name, 'x', sizeof name);
    full._nOriginPlayer = 2;
    division->Update(&full);
    EXPECT_EQ(std::string(division->GetName()), std::string(63, 'x'));
}

// --- the leader window ---

TEST_F(UnitsInHand, WithNothingSelectedEveryCommanderIsListedAndARowOnlyDismisses)
{
    Leader("Bravo", kAdmiral);
    CQZLeader* alpha = Leader("alpha", kGeneral);
    me->SwitchState(11, true);
    auto* window = WindowOf<CLeaderWindow>(11);
    EXPECT_EQ(window->_Target, NOID);
    EXPECT_EQ(Header(), Text("MILCOMMANDERS"));
    // The sort ignores case: by character code "Bravo" would come first, as B is 66 and a is 97.
    // With no target, admirals and generals are listed together.
    EXPECT_EQ(Names(window->_pLeaders), (std::vector<std::string>{"alpha", "Bravo"}));
    EXPECT_EQ(window->_pLeaders->GetHeight(), 420);
    window->Draw(0);
    auto* row = static_cast<CIWLeaderSlot*>(*window->_pLeaders->Head());
    Solid(row->_pFrame, 204, 60);
    // The click lands on the row's frame, away from the dismiss button. With no target it assigns
    // nobody and does not leave the window.
    Click(window, CPoint(row->_nX + 100, row->_nY + 20));
    EXPECT_EQ(alpha->_pUnit, nullptr);
    EXPECT_EQ(me->_nState, 11);
    // The dismissal kills the idle leader by a dated event.
    Solid(row->_pDismiss, 16, 16);
    test_support::EventRecorder recorder;
    test_support::EventRecorder::TakeWaiting();
    // The button is placed on the row by hand, so that the click below hits it at a known spot.
    row->_pDismiss->MoveTo(row->_nX + 8, row->_nY + 45);
    Click(window, Inside(row->_pDismiss));
    const auto waiting = test_support::EventRecorder::TakeWaiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].type, CQZEVT_KILL_LEADER);
}

TEST_F(UnitsInHand, AUnitWithoutALeaderTakesTheChosenGeneral)
{
    Leader("Admiral Brown", kAdmiral);
    CQZLeader* general = Leader("General Green", kGeneral);
    CQZLandUnit* army = Army(own, 1);
    ASSERT_EQ(army->_pCommander, nullptr);
    me->SelectUnit(army);
    me->SwitchState(8, true);
    me->SwitchState(11, false);
    auto* window = WindowOf<CLeaderWindow>(11);
    EXPECT_EQ(window->GetTarget(), army) << "the selected unit, not the built-in leader's";
    // The unit has no commander assigned, as checked above, yet GetCommander returns a built-in
    // leader, and this is the one the window shows.
    EXPECT_EQ(window->GetShownLeader(), army->GetCommander());
    // The target is an army, so the admiral is filtered out. The list is also lower than without a
    // target, 370 instead of 420.
    EXPECT_EQ(Names(window->_pLeaders), (std::vector<std::string>{"General Green"}));
    EXPECT_EQ(window->_pLeaders->GetHeight(), 370);
    // Entering the window clears the selection, so from here on the unit is known only through the
    // window's target.
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    // The built-in leader has no identity: the window stays.
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(me->_nState, 11);
    window->Draw(0);
    auto* row = static_cast<CIWLeaderSlot*>(*window->_pLeaders->Head());
    Solid(row->_pFrame, 204, 60);
    Click(window, CPoint(row->_nX + 120, row->_nY + 20));
    EXPECT_EQ(army->_pCommander, general);
    // Choosing a leader closes the list and goes back to the unit window, which shows the same
    // army although the selection had been emptied.
    EXPECT_EQ(me->_nState, 8);
    EXPECT_EQ(WindowOf<CUnitWindow>(8)->GetUnit(), army);
}

TEST_F(UnitsInHand, AUnitAnotherCountryControlsListsAllAndAssignsNothing)
{
    Leader("Admiral Brown", kAdmiral);
    CQZLeader* general = Leader("General Green", kGeneral);
    CQZLandUnit* army = Army(own, 1);
    army->_nController = kOther;
    me->SelectUnit(army);
    me->SwitchState(11, true);
    auto* window = WindowOf<CLeaderWindow>(11);
    // A unit controlled by another country is no valid target, so the window behaves as if nothing
    // were selected and lists the admiral too.
    EXPECT_EQ(window->_Target, NOID);
    EXPECT_EQ(Names(window->_pLeaders).size(), 2u);
    window->Draw(0);
    // The rows are clicked while the list is being walked, which works only as long as a click
    // does not rebuild the list.
    for (CNewListBoxEntry* entry : *window->_pLeaders) {
        Solid(static_cast<CIWLeaderSlot*>(entry)->_pFrame, 204, 60);
        Click(window, CPoint(entry->_nX + 120, entry->_nY + 20));
    }
    EXPECT_EQ(army->_pCommander, nullptr);
    EXPECT_EQ(general->_pUnit, nullptr);
}

TEST_F(UnitsInHand, NamesEqualButForCaseKeepTheLeaderListsOrder)
{
    Leader("zed", kGeneral);
    Leader("ARTHUR VANE", kGeneral);
    Leader("arthur vane", kGeneral);
    Leader("Arthur Vane", kGeneral);
    me->SwitchState(11, true);
    auto* window = WindowOf<CLeaderWindow>(11);
    // The three spellings compare as equal and must stay in the order they were added, so the sort
    // has to be stable. The leader added first, "zed", still goes last.
    EXPECT_EQ(Names(window->_pLeaders),
              (std::vector<std::string>{"ARTHUR VANE", "arthur vane", "Arthur Vane", "zed"}));
    // A leader gone, and one arrived: the next update rebuilds.
    me->_Leaders.erase(me->_Leaders.begin());
    Leader("Brand", kAdmiral);
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(Names(window->_pLeaders),
              (std::vector<std::string>{"ARTHUR VANE", "arthur vane", "Arthur Vane", "Brand"}));
}

TEST_F(UnitsInHand, NewLeaderButtonsGreyBelowTheOfficerCostAndTellIt)
{
    // The cost is a static shared by all tests, so it is kept here and put back at the end.
    const float cost = CPriceDB::_vOfficerCost;
    CPriceDB::_vOfficerCost = 20;
    me->SwitchState(11, true);
    auto* window = WindowOf<CLeaderWindow>(11);
    window->Draw(0);
    // The limit is inclusive: 19.5 points grey both buttons, and exactly 20 enable them.
    for (const float points : {19.5f, 20.0f}) {
        me->_vLeadership = points;
        Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
        EXPECT_EQ(window->_pNewGeneral->_bDisabled, points < 20) << points;
        EXPECT_EQ(window->_pNewAdmiral->_bDisabled, points < 20) << points;
    }
    me->_vLeadership = 0;
    Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    Solid(window->_pNewGeneral, 80, 16);
    Solid(window->_pNewAdmiral, 80, 16);
    window->Draw(0);
    const char* general =
        window->GetInstantRollover(window->_pNewGeneral->_nX + 3, window->_pNewGeneral->_nY + 3);
    const char* admiral =
        window->GetInstantRollover(window->_pNewAdmiral->_nX + 3, window->_pNewAdmiral->_nY + 3);
    ASSERT_NE(general, nullptr);
    ASSERT_NE(admiral, nullptr);
    // Only the cost is looked for, so the wording around it can change without breaking the test.
    EXPECT_NE(std::string(general).find("20"), std::string::npos) << general;
    EXPECT_NE(std::string(admiral).find("20"), std::string::npos) << admiral;
    // A greyed press asks the host for nothing.
    gRequests.clear();
    ClickOn(window, window->_pNewGeneral);
    EXPECT_TRUE(gRequests.empty());
    CPriceDB::_vOfficerCost = cost;
}

TEST_F(UnitsInHand, TheAutomationBoxesAreWrittenOnEveryUpdate)
{
    Leader("Alpha", kGeneral);
    gpSettings->GetRecord().autoCreateLeaders = 1;
    gpSettings->GetRecord().autoAssignLeaders = 0;
    me->SwitchState(11, true);
    auto* window = WindowOf<CLeaderWindow>(11);
    // The boxes take their first state from the settings record when the window is entered: 1 is
    // down and 0 is up.
    EXPECT_TRUE(window->_pAutoCreate->isDown());
    EXPECT_FALSE(window->_pAutoAssign->isDown());
    window->Draw(0);
    Solid(window->_pAutoAssign, 16, 16);
    window->Draw(0);
    ClickOn(window, window->_pAutoAssign);
    EXPECT_EQ(gpSettings->GetRecord().autoAssignLeaders, 1);
    // Changed elsewhere, the record is set again from the boxes by an event the list takes.
    gpSettings->GetRecord().autoCreateLeaders = 0;
    gpSettings->GetRecord().autoAssignLeaders = 0;
    const CNewListBoxEntry* row = *window->_pLeaders->Head();
    // The button is released over a row, so the list handles the event. The boxes must be written
    // to the record all the same, and both are down by now.
    Send(window, CQZEVT_MOUSELBUP, CPoint(row->_nX + 100, row->_nY + 20));
    EXPECT_EQ(gpSettings->GetRecord().autoCreateLeaders, 1);
    EXPECT_EQ(gpSettings->GetRecord().autoAssignLeaders, 1);
}

// --- mends ---

// A merge renames the army it goes into; the open unit window's box still holds the old name,
// which is not the player's to send back. What the player typed is sent all the same.
TEST_F(UnitsInHand, ARenameFromElsewhereIsNotSentBackButWhatThePlayerTypedIs)
{
    const struct {
        const char* typed; // null: the player typed nothing
        bool updated;      // an update runs between the rename and the leaving
        const char* box;   // the box before leaving
        const char* sent;  // the name sent, or null
    } cases[] = {
        {nullptr, false, "1st Army", nullptr},
        {nullptr, true, "1st Corps", nullptr},
        {"Guards", false, "Guards", "Guards"},
        {"Guards", true, "Guards", "Guards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed != nullptr ? c.typed : "-") +
                     (c.updated ? " updated" : ""));
        CQZLandUnit* army = Army(own, 2, "1st Army");
        me->_pSelection->DeSelectAll();
        me->SelectUnit(army);
        me->SwitchToCorrectUnitState(true);
        ASSERT_EQ(me->_nState, 8);
        auto* window = WindowOf<CUnitWindow>(8);
        if (c.typed != nullptr)
            window->_pName->StoreString(c.typed);
        // The rename comes after the window has opened, so the box still holds "1st Army" while
        // the unit is already "1st Corps".
        army->SetName("1st Corps");
        if (c.updated)
            Send(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
        // An update refreshes a box that the player has not touched, giving "1st Corps", but
        // leaves a typed "Guards" alone.
        EXPECT_STREQ(window->_pName->GetString(), c.box);
        test_support::EventRecorder recorder;
        test_support::EventRecorder::TakeWaiting();
        // Without typing, nothing may be sent in either case. Comparing the box with the unit's
        // current name would not do: in the first row they differ, and the old name would go back.
        window->EndState();
        const auto sent = test_support::EventRecorder::TakeWaiting();
        if (c.sent == nullptr) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, CQZEVT_RENAME_OBJECT);
            EXPECT_STREQ(sent[0].As<CQZRenameObjectEventData>().newName, c.sent);
        }
        me->_pSelection->DeSelectAll();
        me->SwitchState(0, true);
    }
}

// An emptied unit merges into a unit of its own country that the same country controls, else it
// is disbanded.
TEST_F(UnitsInHand, AnEmptiedUnitMergesOnlyIntoAUnitOfItsOwnerAndController)
{
    const struct {
        const char* why;
        CQZCountryID owner;
        CQZCountryID controller;
        bool merged;
    } cases[] = {
        {"own", kMe, kMe, true},
        {"another country's", kOther, kOther, false},
        {"own, lent", kMe, kOther, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new empty unit is made for each case, since the one before is already marked for
        // deletion.
        CQZLandUnit* empty = Army(own, 0, "Empty");
        auto* partner = new CQZLandUnit();
        partner->Create();
        partner->_nOwner = c.owner;
        partner->_nController = c.controller;
        for (int i = 0; i < 3; ++i) {
            auto* division = new CLandDivision();
            // The partner gets three divisions, so it is never an empty unit itself and only the
            // first one can be cleaned up.
            division->Create();
            division->_vStrength = 1;
            division->_pUnit = partner;
            partner->_Divisions.Append(division);
        }
        (c.owner == kMe ? me : other)->_UnitList.Append(partner);
        partner->SetInProvince(own);
        gRequests.clear();
        test_support::EventRecorder recorder;
        test_support::EventRecorder::TakeWaiting();
        // Called directly for one province, without opening or leaving a window.
        CInformationWindow::KillEmptyUnitsAt(me, own);
        EXPECT_EQ(Requests(CQZEVT_REQUEST_MERGE), c.merged ? 1 : 0);
        int disbands = 0;
        for (const auto& seen : test_support::EventRecorder::TakeWaiting())
            disbands += seen.type == CQZEVT_REQUEST_DISBAND_UNIT;
        // The two outcomes exclude each other: one merge request and no disband, or no merge and
        // one disband.
        EXPECT_EQ(disbands, c.merged ? 0 : 1);
        // Out of the way of the next case.
        empty->_bDeleting = true;
        partner->_bDeleting = true;
        partner->_nOwner = 0;
    }
}

} // namespace

// The battle windows, the send-force window and the convoy window on the sample world's map.
#include "side_panel_fixture.h"

#include "engine/settings.h"
#include "events/generic_event.h"
#include "infowin/battle_windows.h"
#include "infowin/bounded_text.h"
#include "infowin/convoy_window.h"
#include "infowin/multi_unit_window.h"
#include "infowin/send_force_window.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/button.h"
#include "world/building.h"
#include "world/owner_area.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using side_panel::gRequests;
using side_panel::Text;

// Codes looked up in gRequests through Count: this one after OK in the send-force window, the next
// one while the clipper add button is held.
constexpr int kGiveControl = 116;
constexpr int kConvoy = 334;

// A land battle that counts its sound switches.
class CCountingCombat : public CQZLandCombat {
public:
    using CQZLandCombat::CQZLandCombat;
    // Neither override calls its base, so a switch moves a counter and does nothing else.
    void SoundOn() override { ++on; }
    void SoundOff() override { ++off; }
    int on = 0;
    int off = 0;
};

// Gives the tests armies, one battle at a time and mouse input. Army makes the units, Battle puts
// two of them on opposite sides and selects the attacker, and Open enters a panel state and hands
// back its window. Tick, Press and ClickButton then drive that window through its own Update, as
// the game loop would.
class BattleConvoyTest : public side_panel::SidePanelTest {
protected:
    void TearDown() override
    {
        // The battle goes first, while the province it was built on and the units on its sides
        // still stand. Left to the destructor it would outlive the units in stray, because members
        // are destroyed in reverse order of declaration.
        combat.reset();
        side_panel::SidePanelTest::TearDown();
    }

    // Builds a unit in our province with the given number of divisions, named "Division 1"
    // upwards. The returned pointer is not the caller's to keep alive: the unit is entered in its
    // country's list, or owned by stray when no country has that id.
    CQZLandUnit* Army(CQZCountryID owner, int divisions, float strength = 0.5f, float elan = 60.0f)
    {
        auto* unit = new CQZLandUnit();
        unit->Create();
        unit->_nOwner = owner;
        unit->SetName(owner == kMe ? "1st Army" : "Their Army");
        // An id with an empty country slot, such as the 77 used below, has no unit list to enter,
        // so the fixture itself must own the unit.
        if (CQZCountry* country = CQZCountry::_pCountry[owner])
            country->_UnitList.Append(unit);
        else
            stray.emplace_back(unit);
        unit->SetInProvince(own);
        for (int i = 0; i < divisions; ++i) {
            auto* division = new CLandDivision();
            division->Create();
            division->SetName(("Division " + std::to_string(i + 1)).c_str());
            division->_vStrength = strength;
            division->_vElan = elan;
            // The link is made from both ends by hand: the division points to its unit here and
            // the unit lists the division on the next line.
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        return unit;
    }
    // A battle in our province between the two units, the first selected.
    CCountingCombat& Battle(CQZUnit* attacker, CQZUnit* defender)
    {
        // The assignment builds the new battle before it destroys the old one, and both would
        // carry the id 4242. A test that fights twice therefore resets combat in between.
        combat =
            std::make_unique<CCountingCombat>(&P(own), DynamicID(CQZID(kFirstDynamicKind, 4242)));
        combat->Side(true).AddUnit(attacker);
        combat->Side(false).AddUnit(defender);
        me->SelectUnit(attacker);
        return *combat;
    }
    // Valid only after Battle has run in the same test; before that there is no object to refer
    // to.
    CCountingCombat& battle() { return *combat; }
    template <class Window>
    Window* Open(int state)
    {
        // Opening a state again enters it again, which the tests use to make a window take up a
        // changed world. The cast gives null when the slot holds a window of another type.
        me->SwitchState(state, true);
        return dynamic_cast<Window*>(me->_pWindows[state]);
    }
    CQZReturnType Tick(CInformationWindow* window)
    {
        // The clock moves before the update, so that each call is one tick later than the last.
        // The repeat of a held button is measured this way.
        ++gpTimer->_nRealTicks;
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        return window->Update(&tick);
    }
    // Sends only the button-down, two pixels inside the corner of the button. The point is put
    // both in the event and in CInput, so the two agree whichever is read. The tests draw the
    // window beforehand.
    static void Press(CInformationWindow* window, CQZBtn* button)
    {
        const CPoint at(button->_nX + 2, button->_nY + 2);
        CInput::_ClippedPos = at;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        window->Update(&down);
    }
    // Press and release at the same point, with no tick between them. The result is that of the
    // release.
    CQZReturnType ClickButton(CInformationWindow* window, CQZBtn* button)
    {
        Press(window, button);
        const CPoint at(button->_nX + 2, button->_nY + 2);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, at);
        return window->Update(&up);
    }
    static int Count(int code)
    {
        // Counts since gRequests was last cleared, so a test clears it just before the action it
        // measures.
        return static_cast<int>(std::count(gRequests.begin(), gRequests.end(), code));
    }

    std::unique_ptr<CCountingCombat> combat;
    std::vector<std::unique_ptr<CQZUnit>> stray;
};

// ---- the battle windows ----------------------------------------------------------------------

TEST_F(BattleConvoyTest, EnteringShowsBothSidesWithSoundAndLeavingStopsIt)
{
    CQZLandUnit* ours = Army(kMe, 2);
    CQZLandUnit* theirs = Army(kOther, 3);
    CCountingCombat& battle = Battle(ours, theirs);
    // The state is not named here: the selected unit is in a land battle, and that must lead to
    // state 3 by itself.
    me->SwitchToCorrectUnitState(true);
    ASSERT_EQ(me->_nState, 3);
    auto* window = dynamic_cast<CLandBattleWindow*>(me->_pWindows[3]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Header(), Text("BATTLE_IW"));
    EXPECT_EQ(window->_Combat, battle.GetID());
    EXPECT_EQ(window->_szAttacker, "Homeland");
    EXPECT_EQ(window->_szDefender, "Otherland");
    EXPECT_EQ(battle.on, 1);
    EXPECT_EQ(battle.off, 0);
    window->Draw(0);
    EXPECT_EQ(window->_nRowsDrawn, 3) << "the defender is drawn last";
    // Any other state would do to leave the battle; the count shows that the sound is stopped
    // exactly once on the way out.
    me->SwitchState(26, true);
    EXPECT_EQ(battle.off, 1);
}

TEST_F(BattleConvoyTest, EightRowsAtMostAndTheTooltipReachesTopPlus480)
{
    CQZLandUnit* ours = Army(kMe, 10);
    Battle(ours, Army(kOther, 1));
    auto* window = Open<CLandBattleWindow>(3);
    ASSERT_NE(window, nullptr);
    // The height of 32 given here is the row step in the tooltip sums below.
    Solid(window->_pUnits, 32, 32);
    window->Draw(0);
    const int top = window->_nY;
    // The defender was drawn last: one row. Then the attacker's ten divisions, eight rows.
    EXPECT_EQ(window->_nRowsDrawn, 1);
    // Draw left the defender's single division in the list, so the attacker's ten are built and
    // printed by hand before the rows are counted and the tooltips asked for.
    window->BuildDivisionList(battle().Side(true));
    window->PrintCurrentTroopSize(battle().Side(true), CPoint(window->_nX + 16, top + 60));
    EXPECT_EQ(window->_nRowsDrawn, 8);
    const int x = window->_nX + 20;
    // The point is at top + 218 + 256 + 1 = top + 475, in the ninth row, which starts at top +
    // 474. That row is not drawn, yet its first pixels lie above top + 480 and still answer. The
    // tenth row's point, top + 507, lies beyond the limit.
    const char* ninth = window->GetInstantRollover(x, top + 218 + 8 * 32 + 1);
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(std::string(ninth).rfind("Division 9 (", 0), 0u) << ninth;
    EXPECT_NE(window->GetInstantRollover(x, top + 218), nullptr);
    EXPECT_EQ(window->GetInstantRollover(x, top + 218 + 9 * 32 + 1), nullptr) << "below top + 480";
}

TEST_F(BattleConvoyTest, ADefenderWithoutACountryShowsTheProvinceOwnerOrNothing)
{
    CQZLandUnit* ours = Army(kMe, 1);
    // Must be an id whose country slot is empty, or the defender would show its own country and
    // the fallback would not be reached.
    constexpr CQZCountryID kNobody = 77;
    ASSERT_EQ(CQZCountry::_pCountry[kNobody], nullptr);
    Battle(ours, Army(kNobody, 1));
    // With no country behind the defending unit, the name and flag come from the owner of the
    // province fought over, here Otherland.
    Own(own, other);
    auto* window = Open<CLandBattleWindow>(3);
    EXPECT_EQ(window->_szDefender, "Otherland");
    EXPECT_EQ(window->_nDefenderCountry, kOther);
    EXPECT_FALSE(window->_pDefenderFlag->_bHidden);
    // Without an owner the fallback has nothing to show either. The window is opened again because
    // the names are checked as they stand after entering.
    P(own).SetOwner(0);
    window = Open<CLandBattleWindow>(3);
    EXPECT_EQ(window->_szDefender, "");
    EXPECT_EQ(window->_nDefenderCountry, 0);
    EXPECT_TRUE(window->_pDefenderFlag->_bHidden);
    window->Draw(0);
    // The point lies inside the flag's place, so the null shows that a hidden flag gives no
    // tooltip.
    EXPECT_EQ(window->GetInstantRollover(window->_pDefenderFlag->_nX + 1,
                                         window->_pDefenderFlag->_nY + 1),
              nullptr);
}

TEST_F(BattleConvoyTest, TheMoraleBarFillsByElanWithinItsBounds)
{
    struct Case {
        float elan;
        int fill;
    };
    // The full bar is 66 at an elan of 100, so 50 gives 33. Values over 100 stay at 66 and
    // negative ones at 0.
    for (const Case& c : {Case{150, 66}, Case{100, 66}, Case{50, 33}, Case{0, 0}, Case{-20, 0}})
        EXPECT_EQ(CBattleWindow::MoraleFill(c.elan), c.fill) << c.elan;
}

TEST_F(BattleConvoyTest, StrengthsModifiersAndTheirFan)
{
    CNavalDivision ship;
    ship._vStrength = 80;
    CLandDivision foot;
    foot._vStrength = 0.45f;
    // A ship's strength is already a percentage and is shown with an escaped percent sign, the
    // backslash being part of the text. A land division's is a share of one, so 0.45 becomes "45"
    // with no sign.
    EXPECT_EQ(CBattleWindow::StrengthText(ship), "80\\%");
    EXPECT_EQ(CBattleWindow::StrengthText(foot), "45");

    CQZLandUnit* ours = Army(kMe, 1);
    CCountingCombat& battle = Battle(ours, Army(kOther, 1));
    // The flags are set in rising order, but the window lists them in an order of its own:
    // CRB_AMPH comes first in the expected keys, though its flag, 12, is set sixth.
    for (int modifier : {0, 3, 5, 8, 11, 12, 16})
        battle.SetModifierFlag(modifier);
    auto* window = Open<CLandBattleWindow>(3);
    window->Draw(0);
    std::vector<std::string> keys;
    std::vector<CPoint> at;
    for (const CBattleModifier& modifier : window->_Modifiers) {
        keys.push_back(modifier._szKey);
        at.push_back(CPoint(modifier._pIcon->_nX, modifier._pIcon->_nY));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"CRB_AMPH", "CRB_LEADER", "CRB_FORT", "CRB_VEGE",
                                              "CRB_TANKS", "CRB_EXP", "CRB_RIVER"}));
    // The width counts only once it is above zero; otherwise 246 stands in for it, which puts the
    // centre 123 to the right of the window's edge.
    const int centre = window->_nX + (window->GetWidth() > 0 ? window->GetWidth() : 246) / 2;
    const int row = window->_nY + 482 + 20;
    // The icons spread from the centre in steps of 32, left before right: 0, -32, +32, -64, +64,
    // -96. Six fill a row, so the seventh starts again at the centre, 32 lower.
    const std::vector<CPoint> fan = {CPoint(centre, row),      CPoint(centre - 32, row),
                                     CPoint(centre + 32, row), CPoint(centre - 64, row),
                                     CPoint(centre + 64, row), CPoint(centre - 96, row),
                                     CPoint(centre, row + 32)};
    // The loop indexes both vectors by the size of the fan, so a difference in size must end the
    // test here.
    ASSERT_EQ(at.size(), fan.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_EQ(at[i].x, fan[i].x) << i;
        EXPECT_EQ(at[i].y, fan[i].y) << i;
    }
    // The icon gets a size and is drawn again so that the point two pixels into the centre place
    // can hit it.
    Solid(window->_pModifierIcons[12], 28, 28);
    window->Draw(0);
    const char* text = window->GetInstantRollover(centre + 2, row + 2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), Text("CRB_AMPH"));
}

TEST_F(BattleConvoyTest, AnEndedBattleOrALostUnitHandsOverAtTheNextUpdate)
{
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the unit destroyed" : "the battle ended");
        CQZLandUnit* ours = Army(kMe, 1);
        CQZLandUnit* theirs = Army(kOther, 1);
        CCountingCombat& battle = Battle(ours, theirs);
        me->SwitchToCorrectUnitState(true);
        ASSERT_EQ(me->_nState, 3);
        CInformationWindow* window = me->CurrentWindow();
        if (destroyed) {
            // Every holder lets go of the unit before it is deleted: the selection, the side of
            // the battle, then the country's list. Another order would leave one of them with a
            // dangling pointer.
            me->DeselectUnit(ours);
            battle.Side(true).UnitRemoved(ours, false);
            me->_UnitList.Remove(ours);
            delete ours;
            // Deselecting the last unit already left the panel; come back as the map would.
            me->SwitchState(3, true);
        } else {
            // Both sides are emptied, which ends the battle while our unit lives on and stays
            // selected.
            battle.Side(false).UnitRemoved(theirs, false);
            battle.Side(true).UnitRemoved(ours, false);
        }
        Tick(window);
        // With the unit gone nothing is selected and the panel goes to state 0. A unit that
        // survives its battle leads to state 8.
        EXPECT_EQ(me->_nState, destroyed ? 0 : 8);
        combat.reset();
        // The second pass selects a unit of its own, so nothing selected in the first may remain.
        me->_pSelection->DeSelectAll();
    }
}

TEST_F(BattleConvoyTest, TheNavalWindowsPlacesAreHeldAndAnEmptySideGetsNoFleet)
{
    struct Case {
        int level;
        int index;
    };
    // The index is the level less one, held between 0 and 3: level 2 gives 1, level 9 would give 8
    // and is cut to 3, and level -3 is raised to 0.
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 3}, Case{9, 3}})
        EXPECT_EQ(CNavalBattleWindow::IndexOfLevel(c.level), c.index) << c.level;
    CQZNavalCombatant empty(false);
    // A side without units has no place at all, told by -1 instead of an index.
    EXPECT_EQ(CNavalBattleWindow::PositionIndex(empty), -1);

    // A side without units: no fleet, no smoke; the other side's smoke starts at its frames.
    CQZLandUnit* ours = Army(kMe, 1);
    Battle(ours, Army(kOther, 1));
    // Takes away the defender's only unit before the window opens, so that entering meets the
    // empty side.
    battle().Side(false).UnitRemoved(*battle().Side(false).GetUnits()->Head(), true);
    // State 4 is entered directly, since the battle is a land one and the unit's own state would
    // be 3.
    auto* window = Open<CNavalBattleWindow>(4);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_bDefenderFleet);
    std::vector<int> frames;
    for (CDrawable* drawable : window->_Smoke)
        frames.push_back(static_cast<CSprite*>(drawable)->_nCurrentFrame);
    // The level-1 place of the attacker: two puffs.
    EXPECT_EQ(frames, (std::vector<int>{0, 5}));
    // No check follows: the test only asks that drawing gets through with one fleet missing.
    window->Draw(0);
}

TEST_F(BattleConvoyTest, TheDivisionTooltipIsBoundedAndCutAtALineEnd)
{
    CLandDivision division;
    division.SetName("Guard");
    division._vAttackFactor = 1.2f;
    division._vDefenceFactor = 0.9f;
    division.AddModifier(0, 0.25f);
    division.AddModifier(3, -0.1f);
    std::string text = CBattleWindow::DivisionText(division);
    EXPECT_NE(text.find("Guard ("), std::string::npos);
    // A modifier is a share and is printed as a signed percentage with two decimals: 0.25 becomes
    // +25.00 and -0.1 becomes -10.00.
    EXPECT_NE(text.find(Text("BM_LEADER") + ": +25.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find(Text("BM_FORTIFICATION") + ": -10.00\n"), std::string::npos) << text;
    // Four hundred more lines cannot fit in the 2048 bytes, so the cut must happen. The checks
    // want it close to the end, above 1800, and after a complete line.
    for (int i = 0; i < 400; ++i)
        division.AddModifier(i % 18, 0.01f * i);
    text = CBattleWindow::DivisionText(division);
    EXPECT_LT(text.size(), 2048u);
    EXPECT_GT(text.size(), 1800u);
    EXPECT_EQ(text.back(), '\n');

    // The buffer's rule: whole lines, and nothing after the first text that did not fit.
    struct Case {
        std::vector<const char*> parts;
        const char* kept;
    };
    // The buffer of ten holds nine characters and the terminator. In the second case three are
    // used and ten more do not fit, so the part is cut after "cd\n". In the third no whole line of
    // the middle part fits, and "x\n" is refused too, although its two characters would.
    const Case cases[] = {
        {{"ab\n", "cd\n"}, "ab\ncd\n"},
        {{"ab\n", "cd\nefghij\n"}, "ab\ncd\n"},
        {{"ab\n", "cdefghij\n", "x\n"}, "ab\n"},
        {{"abcdefghijk\n"}, ""},
    };
    for (const Case& c : cases) {
        char buffer[10];
        CBoundedText bounded(buffer, sizeof buffer);
        for (const char* part : c.parts)
            bounded.Append(part);
        EXPECT_STREQ(buffer, c.kept);
    }
}

// ---- the send-force window -------------------------------------------------------------------

TEST_F(BattleConvoyTest, SendForceOffersOwnUnitsAndSendsTheSelectedOne)
{
    CQZLandUnit* first = Army(kMe, 2);
    CQZLandUnit* lent = Army(kMe, 1);
    // Both odd units stay in our country's list, where Army put them. One is owned by us but
    // controlled by another, the other is owned by another, and neither may be offered.
    lent->_nController = kOther;
    CQZLandUnit* borrowed = Army(kMe, 1);
    borrowed->_nOwner = kOther;
    CQZLandUnit* second = Army(kMe, 1);
    me->SetDiplomacyTarget(other);
    auto* window = Open<CSendForceWindow>(22);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Header(), Text("EXP_SELECT"));
    std::vector<CQZUnit*> listed;
    for (CNewListBoxEntry* entry : *window->_pUnits)
        listed.push_back(static_cast<CIWUnitSlot*>(entry)->GetUnit());
    EXPECT_EQ(listed, (std::vector<CQZUnit*>{first, second}));

    // No row: OK grey, no line.
    Solid(window->_pOK, 76, 20);
    Solid(window->_pCancel, 76, 20);
    window->Draw(0);
    // The button's state is settled by the update and not by the draw, so each check of it follows
    // a tick.
    Tick(window);
    EXPECT_TRUE(window->_pOK->_bDisabled);
    EXPECT_EQ(window->SummaryText(), "");

    // A row chosen: the line names it; the target gone greys OK again.
    window->_pUnits->_pSelected = *window->_pUnits->Head();
    Tick(window);
    EXPECT_FALSE(window->_pOK->_bDisabled);
    EXPECT_NE(window->SummaryText().find("1st Army"), std::string::npos);
    // Only the slot is emptied; the country itself lives on through other and is put back below.
    // The chosen row is untouched, so the missing target alone greys the button.
    CQZCountry::_pCountry[kOther] = nullptr;
    Tick(window);
    EXPECT_TRUE(window->_pOK->_bDisabled);
    CQZCountry::_pCountry[kOther] = other;

    // A listed unit destroyed leaves the list at the next update.
    me->_UnitList.Remove(second);
    delete second;
    Tick(window);
    EXPECT_EQ(window->_pUnits->GetSize(), 1);

    // OK sends the control request and goes back.
    me->SwitchState(26, true);
    me->SwitchState(22, false);
    window->_pUnits->_pSelected = *window->_pUnits->Head();
    window->Draw(0);
    gRequests.clear();
    ClickButton(window, window->_pOK);
    EXPECT_EQ(Count(kGiveControl), 1);
    EXPECT_EQ(me->_nState, 26);
}

// The rows are the multi-unit window's: here a click, with Shift or not, only chooses the row;
// the map's selection and the state stay.
TEST_F(BattleConvoyTest, SendForceRowsAreChosenByAClickThatKeepsTheSelection)
{
    CQZLandUnit* first = Army(kMe, 2);
    CQZLandUnit* second = Army(kMe, 1);
    second->SetName("2nd Army");
    me->SetDiplomacyTarget(other);
    auto* window = Open<CSendForceWindow>(22);
    me->SelectUnit(first);
    ASSERT_EQ(window->_pUnits->GetSize(), 2);
    for (CNewListBoxEntry* entry : *window->_pUnits)
        EXPECT_NE(dynamic_cast<CIWUnitSlot*>(entry), nullptr);
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "shift" : "plain");
        // Cleared in each pass, so the choice has to come from this pass's click and not from the
        // one before.
        window->_pUnits->_pSelected = nullptr;
        window->Draw(0);
        // The last row belongs to the second army while the first is selected on the map, so a
        // click that changed the selection would be noticed.
        const CNewListBoxEntry* row = *window->_pUnits->Tail();
        const CPoint at(row->_nX + 40, row->_nY + 10);
        CInput::_isShift = shift;
        CInput::_ClippedPos = at;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        window->Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, at);
        window->Update(&up);
        // The flag is static and would otherwise stay set for whatever runs next.
        CInput::_isShift = false;
        EXPECT_EQ(window->GetSelectedUnit(), second);
        EXPECT_EQ(me->_nState, 22);
        ASSERT_EQ(me->_pSelection->GetSize(), 1);
        EXPECT_EQ(*me->_pSelection->Head(), first);
        EXPECT_NE(window->SummaryText().find("2nd Army"), std::string::npos);
    }
    Solid(window->_pOK, 76, 20);
    window->Draw(0);
    // The tick lets the chosen row enable OK before it is clicked.
    Tick(window);
    gRequests.clear();
    ClickButton(window, window->_pOK);
    EXPECT_EQ(Count(kGiveControl), 1);
}

// ---- the convoy window -----------------------------------------------------------------------

class ConvoyTest : public BattleConvoyTest {
protected:
    void SetUp() override
    {
        BattleConvoyTest::SetUp();
        gpSettings = new CSettings;
        // Makes our province the capital, whose area counts as home when the states are listed.
        me->_nCapital = own;
    }
    void TearDown() override
    {
        // Deleted and set to null before the base teardown, so that no later test finds a pointer
        // to freed settings.
        delete gpSettings;
        gpSettings = nullptr;
        BattleConvoyTest::TearDown();
    }
    // Opens the window with its four ship buttons sized and drawn, then ticks once so that their
    // grey state matches the stocks set beforehand. Tests set the country's values first and call
    // this afterwards.
    CConvoyWindow* Window()
    {
        auto* window = Open<CConvoyWindow>(20);
        for (CQZGenericButton* button : {window->_pAddClipper, window->_pRemoveClipper,
                                         window->_pAddSteamer, window->_pRemoveSteamer})
            Solid(button, 72, 20);
        window->Draw(0);
        Tick(window);
        return window;
    }
};

TEST_F(ConvoyTest, TheButtonsGreyByStockAndRunningConvoys)
{
    struct Case {
        float clipperStock, steamerStock, clippers, steamers;
        bool addClipper, removeClipper, addSteamer, removeSteamer;
    };
    // Adding depends on the stock and removing on the convoys already running, each kind of ship
    // by itself. In the third case no clipper is in stock but three are running, so clippers can
    // only be removed; the one steamer in stock can only be added.
    const Case cases[] = {
        {0, 0, 0, 0, false, false, false, false},
        {2, 0, 0, 0, true, false, false, false},
        {0, 1, 3, 0, false, true, true, false},
        {5, 5, 1, 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        me->_vResources[31] = c.clipperStock;
        me->_vResources[32] = c.steamerStock;
        me->_vClipperConvoy = c.clippers;
        me->_vSteamerConvoy = c.steamers;
        CConvoyWindow* window = Window();
        EXPECT_EQ(!window->_pAddClipper->_bDisabled, c.addClipper) << c.clipperStock;
        EXPECT_EQ(!window->_pRemoveClipper->_bDisabled, c.removeClipper) << c.clippers;
        EXPECT_EQ(!window->_pAddSteamer->_bDisabled, c.addSteamer) << c.steamerStock;
        EXPECT_EQ(!window->_pRemoveSteamer->_bDisabled, c.removeSteamer) << c.steamers;
    }
}

TEST_F(ConvoyTest, AHeldAddButtonAddsEachTimeItRepeats)
{
    // A stock above zero keeps the add button enabled.
    me->_vResources[31] = 10;
    CConvoyWindow* window = Window();
    EXPECT_EQ(Header(), Text("CONI_HEAD"));
    gRequests.clear();
    // Says that the mouse button is still down. Press sends no release, so the following ticks see
    // a held button.
    CInput::_isLeftButton = true;
    Press(window, window->_pAddClipper);
    for (int i = 0; i < 21; ++i)
        Tick(window);
    CInput::_isLeftButton = false;
    // At the press, then after eight ticks, four, two and two.
    EXPECT_EQ(Count(kConvoy), 5);
}

TEST_F(ConvoyTest, OnlyStatesOutsideTheHomeAreaAreListed)
{
    auto home = std::make_unique<CState>();
    home->AddProvince(&P(own));
    me->_States.push_back(std::move(home));
    // A local object whose address is stored in the province, which is why the pointer is cleared
    // before the test ends.
    CQZLandArea homeArea;
    P(own)._pOwnerArea = &homeArea;
    CConvoyWindow* window = Window();
    EXPECT_TRUE(window->_pStates->IsEmpty());

    const int far = Find({3}, own + 1);
    ASSERT_GT(far, 0);
    Own(far);
    auto overseas = std::make_unique<CState>();
    overseas->AddProvince(&P(far));
    me->_States.push_back(std::move(overseas));
    CQZLandArea farArea;
    farArea._vBlockaded = 0.5f;
    P(far)._pOwnerArea = &farArea;
    // Entered again so that the list is built with the new state in it.
    window = Window();
    ASSERT_EQ(window->_pStates->GetSize(), 1);
    auto* row = static_cast<CIWConvoyStateSlot*>(*window->_pStates->Head());
    EXPECT_EQ(row->_nProvince, far);
    // The row's rollover: no factory line; the rule between.
    const char* text = row->GetInstantRollover(0, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::string(text).find("--------------------------\n"), std::string::npos);
    EXPECT_NE(std::string(text).find(Text("STATEIW_NOFAC")), std::string::npos);
    P(own)._pOwnerArea = nullptr;
    P(far)._pOwnerArea = nullptr;
    // Each province drops its pointer to the state before it is taken out, since clearing the list
    // afterwards destroys the states.
    for (auto& state : me->_States)
        while (!state->IsEmpty()) {
            (*state->Head())->_pState = nullptr;
            state->RemoveHead();
        }
    me->_States.clear();
}

TEST_F(ConvoyTest, TheAutomaticBoxIsWrittenOnEveryUpdate)
{
    gpSettings->GetRecord().autoConvoys = 1;
    CConvoyWindow* window = Window();
    EXPECT_TRUE(window->_pAuto->isDown());
    // The box decides, not the record: it was set from the record on entering and is still down,
    // so the next update writes 1 over this 0.
    gpSettings->GetRecord().autoConvoys = 0;
    Tick(window);
    EXPECT_EQ(gpSettings->GetRecord().autoConvoys, 1);
    Solid(window->_pAuto, 16, 16);
    window->Draw(0);
    // The click turns the box, and the tick after it carries the new position into the record.
    ClickButton(window, window->_pAuto);
    Tick(window);
    EXPECT_EQ(gpSettings->GetRecord().autoConvoys, 0);
}

} // namespace

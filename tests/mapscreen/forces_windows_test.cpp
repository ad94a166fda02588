/*
 * Drives the side panel's military windows without a real game: the overview, the build, recruit,
 * reserve and deployment windows, and the unit window. A test sets up armies, divisions or
 * developments for the fixture's country, switches the player to a numbered state, takes that
 * state's window and feeds it mouse events or calls it directly. Results are read from rows,
 * button flags, positions and texts. Orders are seen either through a recording server, which
 * fills two global vectors that SetUp clears, or through an EventRecorder. Draw places the buttons
 * and a mouse event runs the update, so many tests need both, in that order.
 */
#include "side_panel_fixture.h"

#include "engine/global.h"
#include "engine/server.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/input_event.h"
#include "events/records_military.h"
#include "events/records_province.h"
#include "infowin/development_window.h"
#include "infowin/forces_common.h"
#include "infowin/forces_windows.h"
#include "infowin/unit_window.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_names.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "support/event_recorder.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/state.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;

// The parts of a development order that the batch tests compare, copied so that they can be read
// after the event is gone.
struct Ordered {
    int type;
    std::string name;
    int day;
    CQZID id;
};

// The development orders that reach the host's servers.
std::vector<Ordered> gOrders;
// The types of the events that pass the server's target check, in order of arrival. A development
// order appears here as well as in gOrders.
std::vector<int> gRequests;

// Listens to events without acting on them. Update answers kNotHandled on both paths and does not
// call the base class, so a recorded order builds nothing by way of this server.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        // Events for other kinds of target, and those for the basic server, are left out of the
        // record.
        if (target.type != kServerKind || target == BASIC_SERVER)
            return kNotHandled;
        gRequests.push_back(event->GetType());
        if (event->GetType() == CQZEVT_START_DEVELOPMENT) {
            // The cast is unchecked and relies on the type test just above it.
            const auto* r = static_cast<CQZDevelopmentEvent*>(event)->GetRecord();
            gOrders.push_back({r->divisionType36, r->text64, r->date56.GetDayNumber(), r->id28});
        }
        return kNotHandled;
    }
};

using side_panel::Text;

// Gives each test a country of its own with two provinces, home and second, in one state, and one
// accepted culture. The helpers fill lists and back pointers by hand, so a test holds exactly the
// units, developments and soldiers it asked for.
class ForcesTest : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        // The vectors are global and would otherwise still hold the orders of the test before.
        gRequests.clear();
        gOrders.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        other = MakeCountry(kOther);
        home = Find({3});
        // The search starts one past home, so the two provinces are never the same one.
        second = Find({3}, home + 1);
        for (int n : {home, second}) {
            P(n).SetOwner(kMe);
            P(n).SetController(kMe);
            me->_OwnedProvinces.Append(n);
        }
        me->_nCapital = home;
        // Both provinces point at a member of this fixture. TearDown must clear the pointers, or
        // they would dangle once the fixture is destroyed.
        P(home)._pState = &state;
        P(second)._pState = &state;
        // Leaves kCulture as the one accepted culture, which is what makes culture 9 a foreign one
        // in the tests below.
        me->_pCulture->_Cultures.RemoveAll();
        me->_pCulture->Add(kCulture);
        // Enough manpower for the order checks. Tests that need a shortage set it to zero
        // themselves.
        me->_vManpower = 100;
    }
    void TearDown() override
    {
        P(home)._pState = nullptr;
        P(second)._pState = nullptr;
        CloseScreen(kMe);
    }

    // The cast is not checked: the caller must name the class that belongs to the state number,
    // such as CMilitaryWindow for 26 or CUnitWindow for 8.
    template <class Window>
    Window* WindowOf(int state)
    {
        return static_cast<Window*>(me->_pWindows[state]);
    }
    // Makes an army of the player's with the given number of infantry-side land divisions. The
    // unit's list and each division's _pUnit are both set, because the two must agree when a
    // division is moved or listed. With zero divisions the army is empty.
    CQZLandUnit* Army(int province, int divisions)
    {
        auto* unit = new CQZLandUnit();
        unit->Create();
        unit->_nOwner = kMe;
        unit->SetName("1st Army");
        me->_UnitList.Append(unit);
        unit->SetInProvince(province);
        for (int i = 0; i < divisions; ++i) {
            auto* division = new CLandDivision();
            division->Create();
            division->SetCountry(me);
            division->_vStrength = 1;
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        return unit;
    }
    // Adds a development that is due the given number of days from today. Zero or a negative
    // number makes it finished, and location 0 means it has no home. The country's list owns it,
    // so the returned pointer is good only until the entry is removed; further additions do not
    // move the object.
    CDevelopment* Development(TARQDivisionType type, int daysFromToday, int location)
    {
        auto development = std::make_unique<CDevelopment>();
        development->Create();
        development->_pCountry = me;
        development->_nType = type;
        development->_nLocation = location;
        development->_Date = gpTimer->_Date;
        development->_Date.AddDays(daysFromToday);
        me->_Developments.push_back(std::move(development));
        return me->_Developments.back().get();
    }
    // Adds 1000 soldiers of one culture to a province. The build window takes its cultures and
    // homes from such pops, so a test without them has nobody to recruit from.
    void Soldiers(int province, int culture)
    {
        auto* pop = new CPop(WF_SOLDIERS);
        pop->_vSize = 1000;
        pop->_nCulture = culture;
        pop->_pProvince = &P(province);
        P(province)._Pops.Append(pop);
    }
    static void Press(CQZBtn* button)
    {
        const CPoint at(button->_nX + 2, button->_nY + 2);
        CInput::_ClippedPos = at;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        button->Update(&down);
    }
    // A full click sent through the window, with the answer to the button's release as the result.
    // The position is read from the button, so the window must have been drawn first.
    CQZReturnType Click(CInformationWindow* window, CQZBtn* button)
    {
        const CPoint at(button->_nX + 2, button->_nY + 2);
        // The cursor position is static and separate from the event's own point. Both are set
        // alike, so code that reads either one sees the same place.
        CInput::_ClippedPos = at;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        window->Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, at);
        return window->Update(&up);
    }
    // Sends one mouse event to the window. Tests often use a move to (0, 0) simply to run the
    // window's update.
    CQZReturnType Event(CInformationWindow* window, CQZEvtType type, CPoint at)
    {
        CInput::_ClippedPos = at;
        CQZInputEvent event(type, 0, 0, at);
        return window->Update(&event);
    }

    // This fixture loads no pictures: a button that must be hit gets a surface of its own.
    static void Solid(CSprite* sprite, int width = 40, int height = 16)
    {
        // The position is left alone here. Draw or MoveTo still has to place the sprite before it
        // can be clicked.
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }

    static constexpr int kCulture = 7;
    CState state;
    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    int home = 0;
    int second = 0;
};

// --- the sea state ---

TEST_F(ForcesTest, TheSeaStateRemembersTheProvinceAndLeavesNoHistory)
{
    // The province must be selected before the switch, since it is the selection that the sea
    // state remembers.
    CGameMap::Select(second);
    me->SwitchState(1, false);
    // State 1 is not kept: the player ends in state 0, with the province noted and nothing to go
    // back to.
    EXPECT_EQ(me->_nState, 0);
    EXPECT_EQ(me->_nLastShownProvince, second);
    EXPECT_TRUE(me->_BackStack.IsEmpty());
}

// --- the military overview ---

TEST_F(ForcesTest, TheOverviewFollowsTheUnitsAndGreysItsDoors)
{
    CQZLandUnit* first = Army(home, 2);
    Army(second, 1);
    me->SwitchState(26, true);
    auto* window = WindowOf<CMilitaryWindow>(26);
    EXPECT_EQ(me->_szHeader, Text("MILITARYOVERVIEW"));
    ASSERT_EQ(window->_pUnits->GetSize(), 2);

    // No development, no pool, no port: those doors are grey; the army door never is.
    window->Draw(0);
    // The greying is done by the update that this event causes, not by Draw.
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pRecruit->_bDisabled);
    EXPECT_TRUE(window->_pReserves->_bDisabled);
    EXPECT_TRUE(window->_pBuildNavy->_bDisabled);
    EXPECT_FALSE(window->_pBuildArmy->_bDisabled);
    EXPECT_FALSE(window->_pLeaders->_bDisabled);

    // A long location is cut to 24 characters.
    P(home)._Name = "A province with a very long name indeed";
    // The head row belongs to the army at home, the first one added. Its province name has 39
    // characters, so the limit is really reached.
    auto* row = static_cast<CIWUnitInfoSlot*>(*window->_pUnits->Head());
    EXPECT_EQ(row->GetLocationText().size(), 24u);

    // A destroyed unit's row draws nothing, and the next update drops it.
    me->_UnitList.Remove(first);
    delete first;
    // The row gives null once its unit is deleted, so drawing it in the gap before the next update
    // must cope with having no unit.
    EXPECT_EQ(row->GetUnit(), nullptr);
    row->Draw(0);
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(window->_pUnits->GetSize(), 1);

    // While mobilised only the demobilise button is placed; the pool line shows the magnitude.
    me->_nMobilization = -3;
    window->Draw(0);
    // A button that is not in use is parked at a negative x, so the sign tells whether it was
    // placed.
    EXPECT_LT(window->_pMobilize->_nX, 0);
    EXPECT_GE(window->_pDemobilize->_nX, 0);
}

TEST_F(ForcesTest, TheOverviewsBuildArmyDoorOpensTheLandBuildWindow)
{
    me->SwitchState(26, true);
    auto* window = WindowOf<CMilitaryWindow>(26);
    // The button needs its surface before Draw and the click, otherwise there is nothing for the
    // click to hit.
    Solid(window->_pBuildArmy);
    window->Draw(0);
    Click(window, window->_pBuildArmy);
    EXPECT_EQ(me->_nState, 29);
    EXPECT_EQ(me->_szHeader, Text("DEVA_HEADER"));
    ASSERT_FALSE(me->_BackStack.IsEmpty());
    // The overview is now on the back stack, so going back from the build window returns to it.
    EXPECT_EQ((*me->_BackStack.Tail())->_nState, 26);
}

TEST_F(ForcesTest, ACarriedArmysRowCentresTheMapOnItsFleet)
{
    auto* fleet = new CQZNavalUnit();
    fleet->Create();
    fleet->_nOwner = kMe;
    fleet->SetName("1st Fleet");
    me->_UnitList.Append(fleet);
    fleet->_nLocation = second;
    CQZLandUnit* army = Army(home, 1);
    // The army was placed at home but now travels with the fleet at second. Its row must therefore
    // give the fleet's province, in brackets.
    ASSERT_TRUE(fleet->LoadArmy(*army));
    me->SwitchState(26, true);
    auto* window = WindowOf<CMilitaryWindow>(26);
    window->Draw(0);
    CIWUnitInfoSlot* row = nullptr;
    // The fleet has a row as well, so the army's row is found by its unit and not by its place in
    // the list.
    for (CNewListBoxEntry* entry : *window->_pUnits)
        if (auto* slot = static_cast<CIWUnitInfoSlot*>(entry); slot->GetUnit() == army)
            row = slot;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetLocationText(), "(" + std::string(P(second).GetName()) + ")");

    // Where the map goes for the fleet's province, then away from it.
    const CPoint centre = CGameMap::GetCenterPoint(second);
    // SetFocus may store something other than the point it is given, so the expected focus is read
    // back after the call and not taken from the centre.
    CGameMapBase::SetFocus(centre.x, centre.y);
    const std::pair<int, int> expected(CGameMapBase::nFocusX, CGameMapBase::nFocusY);
    const CPoint away = CGameMap::GetCenterPoint(home);
    CGameMapBase::SetFocus(away.x, away.y);
    // If both provinces gave the same focus, the check after the click would pass without the map
    // having moved.
    ASSERT_NE(std::make_pair(CGameMapBase::nFocusX, CGameMapBase::nFocusY), expected);

    const CPoint at(row->_nX + 40, row->_nY + 10);
    Event(window, CQZEVT_MOUSELBDOWN, at);
    Event(window, CQZEVT_MOUSELBUP, at);
    EXPECT_EQ(std::make_pair(CGameMapBase::nFocusX, CGameMapBase::nFocusY), expected);
    // The click selects the army itself, although the map goes to the fleet that carries it.
    ASSERT_FALSE(me->_pSelection->IsEmpty());
    EXPECT_EQ(*me->_pSelection->Head(), army);
}

// Several reasons are made true at once and then taken away from the front, one at a time. Each
// step thus proves both the wording of a reason and its rank before the next: war policy, full
// pool, recent change, cost, anything else.
TEST_F(ForcesTest, TheGreyedIncreaseTooltipGivesTheFirstReasonThatHolds)
{
    // The two prices are static and shared with other tests, so their values are kept here and put
    // back at the end.
    const float mobMax = CPriceDB::_vMobMax;
    const float step = CPriceDB::_vMobilizeSize;
    CPriceDB::_vMobMax = 0.15f;
    CPriceDB::_vMobilizeSize = 5;
    // The increase costs leadership the country has not got.
    auto* infantry = new CLandDivisionTemplate;
    infantry->_Cost._vLeadership = 1;
    // The template list is global as well. The template must be taken out of it before it is
    // deleted at the end of the test.
    gGlobal._DivisionTemplates[DIV_INFANTRY].Append(infantry);
    Soldiers(home, kCulture);
    CParty party;
    me->SwitchState(26, true);
    auto* window = WindowOf<CMilitaryWindow>(26);
    Solid(window->_pIncrease);
    window->Draw(0);
    const CPoint over(window->_pIncrease->_nX + 3, window->_pIncrease->_nY + 3);
    // Grey runs before the text is fetched, because the tooltip depends on the reason found with
    // the state as it is now. A missing text becomes an empty string, so it fails the comparison
    // and does not crash it.
    const auto tip = [&] {
        window->Grey();
        const char* text = window->GetInstantRollover(over.x, over.y);
        return std::string(text != nullptr ? text : "");
    };
    const auto formatted = [](const char* key, std::initializer_list<FormatArg> args) {
        return forces::Formatted(TextStrings.GetString(key), args);
    };
    const CDate today = gpTimer->_Date;
    // Twelve months back is past the six-month wait, so this date later removes the recent-change
    // reason.
    CDate longAgo = today;
    longAgo.AddMonths(-12);

    // The ruling party's war policy comes first, each policy with its own text.
    const struct {
        int policy;
        const char* key;
    } policies[] = {{14, "IWIMOB_WP_JINGOISM_"},
                    {15, "IWIMOB_WP_PRO_MILITARY_"},
                    {16, "IWIMOB_WP_ANTI_MILITARY_"},
                    {17, "IWIMOB_WP_PACIFISM_"}};
    // With the last change today, the recent-change reason holds through the policy and full-pool
    // steps, which must still come before it.
    me->_MobilizationDate = today;
    for (const auto& c : policies) {
        party._nPolicies[4] = c.policy;
        me->_pRulingParty = &party;
        // The pool is asked for while the party is in place, so the expected number belongs to the
        // same policy as the tooltip.
        EXPECT_EQ(tip(), formatted(c.key, {me->GetMaxMobPool()})) << c.policy;
    }
    // Takes away the policy reason, and also drops the pointer to a local party that ends with
    // this test.
    me->_pRulingParty = nullptr;
    const int largest = me->GetMaxMobPool();
    // With a largest pool of zero, the later steps that set mobilisation to 0 would still count as
    // a full pool.
    ASSERT_GT(largest, 0);

    // Then a full pool, though the last change is recent too.
    me->_nMobilization = largest;
    EXPECT_EQ(tip(), formatted("IWIMOB_IRO_4", {largest}));
    // Then the last change not six months ago, though the cost is beyond reach too.
    me->_nMobilization = 0;
    // The text shows the first day the change is allowed again, which is six months after today.
    CDate next = today;
    next.AddMonths(6);
    EXPECT_EQ(tip(), formatted("IWIMOB_IRO_1", {forces::DateText(next).c_str()}));
    // Then the cost.
    me->_MobilizationDate = longAgo;
    const std::string cost = me->GetIncreaseMobCost().GetDescNB();
    EXPECT_EQ(tip(), formatted("IWIMOB_IRO_2", {cost.c_str()}));
    // Anything else that greys it: the country is uncivilised.
    me->_vLeadership = 1000;
    me->_bPrimitive = true;
    EXPECT_EQ(tip(), Text("IWIMOB_IRO_3"));
    // Not greyed: the step and the cost, then the largest pool.
    me->_bPrimitive = false;
    // The comma expression runs Grey first and then reads the flag, so the check never sees the
    // flag left by the tooltip before it.
    EXPECT_FALSE((window->Grey(), window->_pIncrease->_bDisabled));
    const std::string desc = me->GetIncreaseMobCost().GetDesc();
    EXPECT_EQ(tip(), formatted("IWIMOB_IRO_0",
                               {static_cast<int>(CPriceDB::_vMobilizeSize), desc.c_str()}) +
                         formatted("IWIMOB_IRO_4", {largest}));

    // Out of the list first, then deleted, so the global list never holds a dead pointer.
    gGlobal._DivisionTemplates[DIV_INFANTRY].Remove(infantry);
    delete infantry;
    CPriceDB::_vMobMax = mobMax;
    CPriceDB::_vMobilizeSize = step;
}

// --- the build windows ---

TEST_F(ForcesTest, EachBuildWindowOffersItsOwnAllowedTypesAndTheirExtras)
{
    // With every type and extra allowed, whatever is missing from an offer is left out by the
    // window's own rules.
    for (int type = 0; type < kDivisionTypes; ++type)
        me->_bAllowedDivision[type] = 1;
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        me->_bAllowedBrigade[extra] = 1;
    auto* land = WindowOf<CLandDevelopmentWindow>(29);
    auto* navy = WindowOf<CNavyDevelopmentWindow>(30);
    std::vector<int> landTypes;
    std::vector<int> navyTypes;
    for (int type = 0; type < kDivisionTypes; ++type) {
        // IsValid has two forms. This one judges a division type, while the one used further down
        // judges an extra for the type held in _nType.
        if (land->IsValid(TARQDivisionType(type)))
            landTypes.push_back(type);
        if (navy->IsValid(TARQDivisionType(type)))
            navyTypes.push_back(type);
    }
    // A civilised country never sees irregulars.
    EXPECT_EQ(landTypes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(navyTypes.size(), 21u);
    // Irregulars depend on the civilisation flag as well as on the permission, which is already
    // set here.
    me->_bPrimitive = true;
    EXPECT_TRUE(land->IsValid(DIV_IRREGULAR));
    me->_bPrimitive = false;

    const struct {
        // For each division type, the extras its window offers. Extra 0 is in every row, type 1
        // adds 4 and 5, and types 3, 22, 23 and 24 have nothing beyond 0.
        int type;
        std::vector<int> extras;
    } cases[] = {
        {1, {0, 4, 5}},
        {3, {0}},
        {22, {0}},
        {23, {0}},
        {24, {0}},
        {0, {0, 1, 2, 3, 6, 7, 8, 9, 10}},
        {5, {0, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        // Types below DIV_FIRST_NAVAL are asked of the land window and the rest of the naval one.
        // The cast gives both branches the common base type.
        CDevelopmentWindow* window =
            c.type < DIV_FIRST_NAVAL ? static_cast<CDevelopmentWindow*>(land) : navy;
        // Must be set before the loop, because the answer for an extra depends on the type chosen.
        window->_nType = TARQDivisionType(c.type);
        std::vector<int> extras;
        for (int extra = 0; extra < kBrigadeTypes; ++extra)
            if (window->IsValid(TARQDivisionExtra(extra)))
                extras.push_back(extra);
        EXPECT_EQ(extras, c.extras) << c.type;
    }
    // Without its permission flag a brigade is not offered.
    me->_bAllowedBrigade[4] = 0;
    land->_nType = DIV_CAVALRY;
    EXPECT_FALSE(land->IsValid(TARQDivisionExtra(4)));
}

// A fresh home list holds the home chosen, and the rest of the offer once the player first
// touches the window: a move does not, a click does.
TEST_F(ForcesTest, AFreshHomeListTakesItsOtherRowsAtTheFirstTouch)
{
    me->_bAllowedDivision[0] = 1;
    Soldiers(home, kCulture);
    Soldiers(second, kCulture);
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    ASSERT_NE(window->_pHome, nullptr);
    EXPECT_EQ(window->_pHome->_pList->GetSize(), 1);
    EXPECT_EQ(window->_pHome->GetInt(), home);
    // The move and the release use the same point, so the kind of event is the one difference
    // between them.
    Event(window, CQZEVT_MOUSEMOVE, CPoint(900, 700));
    EXPECT_EQ(window->_pHome->_pList->GetSize(), 1);
    Event(window, CQZEVT_MOUSELBUP, CPoint(900, 700));
    EXPECT_EQ(window->_pHome->_pList->GetSize(), 2);
    EXPECT_EQ(window->_pHome->GetInt(), home) << "the first row stays chosen";
    // Left and entered again with the same offer, the list is kept whole.
    me->SwitchState(0, true);
    me->SwitchState(29, true);
    // A rebuilt list would be back to one row, so two rows show that the list was kept.
    EXPECT_EQ(window->_pHome->_pList->GetSize(), 2);
    EXPECT_EQ(window->_pHome->GetInt(), home);
}

TEST_F(ForcesTest, TheLandWindowsCulturesAndHomesComeFromSoldiers)
{
    me->_bAllowedDivision[0] = 1;
    Soldiers(second, kCulture);
    // Soldiers of a foreign culture count too: the culture list is made from the pops present, not
    // from the accepted cultures.
    Soldiers(second, 9);
    // Has to be set before the switch, since the lists are filled on entering the state.
    me->_nBuildProvince = second;
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    ASSERT_NE(window->_pCulture, nullptr);
    // The build province heads the homes; the cultures are its soldiers', each once.
    std::vector<std::string> homes;
    for (CNewListBoxEntry* entry : *window->_pHome->_pList)
        homes.push_back(static_cast<CNewListBoxString*>(entry)->GetFullText());
    ASSERT_FALSE(homes.empty());
    std::string upper = P(second).GetName();
    // The list shows its texts in capitals. The cast to unsigned char is needed because toupper is
    // undefined for negative values, which a plain char can have.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(homes.front(), upper);
    EXPECT_EQ(window->_pCulture->_pList->GetSize(), 2);
    // Leaving clears the build province.
    me->SwitchState(0, true);
    EXPECT_EQ(me->_nBuildProvince, 0);
    // The drop-down is gone after leaving, so a pointer to it must not be kept across a change of
    // state.
    EXPECT_EQ(window->_pCulture, nullptr);
}

// The quality list holds a single entry that follows from three facts. An uncivilised country gets
// native troops anywhere. A civilised one gets regulars at home whatever the culture, while in a
// colony an accepted culture gives colonial troops and a foreign one native troops.
TEST_F(ForcesTest, TheQualityFollowsCivilisationTheColonyAndAcceptance)
{
    me->_bAllowedDivision[0] = 1;
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    constexpr int kForeign = 9;
    const struct {
        bool primitive;
        bool colony;
        int culture;
        QZDivisionQuality quality;
    } cases[] = {
        {true, false, kCulture, QUALITY_NATIVE},   {false, false, kCulture, QUALITY_REGULAR},
        {false, false, kForeign, QUALITY_REGULAR}, {false, true, kCulture, QUALITY_COLONIAL},
        {false, true, kForeign, QUALITY_NATIVE},   {true, true, kCulture, QUALITY_NATIVE},
    };
    for (const auto& c : cases) {
        me->_bPrimitive = c.primitive;
        state._bColony = c.colony;
        // Home and culture are written straight into the window and the list is rebuilt by hand,
        // so no selection in the other lists is involved.
        window->_nHome = home;
        window->_nCulture = c.culture;
        window->BuildQualityList();
        ASSERT_EQ(window->_pQuality->_pList->GetSize(), 1);
        EXPECT_EQ(window->_pQuality->GetInt(), c.quality) << c.primitive << c.colony << c.culture;
    }
    // No home province: no quality to choose.
    window->_nHome = 0;
    window->BuildQualityList();
    EXPECT_EQ(window->_pQuality->_pList->GetSize(), 0);
    state._bColony = false;
    me->_bPrimitive = false;
}

TEST_F(ForcesTest, ACultureWhoseSoldiersAreAllInUseIsShownGrey)
{
    me->_bAllowedDivision[0] = 1;
    constexpr int kOtherCulture = 9;
    Soldiers(home, kCulture);
    Soldiers(second, kOtherCulture);
    // The player writes one number per culture, indexed by culture, so the array needs a place for
    // each culture slot.
    std::vector<float> available(CQZPlayer::kCultureSlots, 0.0f);
    me->BuildAvailableDivisionInfo(available.data());
    // The loop below rounds up: with 2.5 divisions available it runs for n = 0, 1 and 2 and adds
    // three, so nothing is left over. With zero it would add none and the test would prove little.
    ASSERT_GT(available[kOtherCulture], 0.0f);
    // As many divisions of the second culture under way as its soldiers can fill.
    for (int n = 0; static_cast<float>(n) < available[kOtherCulture]; ++n)
        Development(DIV_INFANTRY, 10, home)->_nCulture = kOtherCulture;
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    std::string upper = CQZCulture::GetName(kOtherCulture);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int shown = 0;
    for (CNewListBoxEntry* entry : *window->_pCulture->_pList) {
        const auto* line = static_cast<CNewListBoxString*>(entry);
        // A row that can be chosen is a CSelectableListBoxString and a grey one is a plain string
        // entry, so the entry's type tells the two apart.
        const bool choosable = dynamic_cast<CSelectableListBoxString*>(entry) != nullptr;
        ++shown;
        // Checks both directions: the used-up culture must not be choosable, and the other one
        // must be.
        EXPECT_EQ(choosable, line->GetFullText() != upper) << line->GetFullText();
    }
    // Without this count an empty list would pass, since the loop would compare nothing.
    EXPECT_EQ(shown, 2);
}

TEST_F(ForcesTest, TheCountStaysWithinOneAndNinetyNineAndOkNeedsACulture)
{
    me->_bAllowedDivision[0] = 1;
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    // The buttons are placed first. The mouse move after it runs the update that greys minus at
    // the starting count.
    window->Draw(0);
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pMinus->_bDisabled);
    window->_nCount = 99;
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pPlus->_bDisabled);
    // Clicking plus at the upper limit must leave the count where it is.
    Click(window, window->_pPlus);
    EXPECT_EQ(window->_nCount, 99);
    // No culture chosen: OK is grey. A culture and the manpower: it is not, whatever the cash.
    window->_nCulture = -1;
    EXPECT_FALSE(window->CanOrder());
    window->_nCulture = kCulture;
    // The country is in debt here, and the order is still allowed: culture, manpower and type
    // decide, not cash.
    me->_vCash = -1000;
    EXPECT_TRUE(window->CanOrder());
    window->_nType = TARQDivisionType(-1);
    EXPECT_FALSE(window->CanOrder());
    // A total of no days ends tomorrow.
    window->_nType = DIV_INFANTRY;
    window->SetCostAndTime();
    // No development time has been set up for infantry, so the total is zero days, and the date is
    // still one day after today.
    EXPECT_EQ(window->_Date.GetDayNumber(), gpTimer->_Date.GetDayNumber() + 1);
}

TEST_F(ForcesTest, ABatchSendsOneOrderPerDivisionWithOneDateAndDistinctNames)
{
    me->_bAllowedDivision[0] = 1;
    me->SwitchState(26, true);
    me->SwitchState(29, false);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    window->_nCulture = kCulture;
    window->_nHome = home;
    window->_nCount = 3;
    // The fields were filled by hand, so cost and date are worked out again before ordering. All
    // three orders carry this one date.
    window->SetCostAndTime();
    window->Order();
    ASSERT_EQ(gOrders.size(), 3u);
    // A set drops duplicates, so a size equal to the number of orders means that no name or id was
    // used twice.
    std::set<std::string> names;
    std::set<unsigned long> ids;
    for (const Ordered& order : gOrders) {
        names.insert(order.name);
        ids.insert(order.id.number);
        EXPECT_EQ(order.day, gOrders.front().day);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(ids.size(), 3u);
}

// On a client the batch is sent before any of its divisions exist. The names cannot be told apart
// by looking at the country's developments, so the order itself must keep track of those it has
// given out.
TEST_F(ForcesTest, AClientsBatchSendsDistinctNamesBeforeAnyOfItExists)
{
    me->_bAllowedDivision[0] = 1;
    me->SwitchState(29, true);
    auto* window = WindowOf<CLandDevelopmentWindow>(29);
    window->_nCulture = kCulture;
    window->_nHome = home;
    window->_nCount = 5;
    window->SetCostAndTime();
    // Clearing _bHost makes this machine a client for as long as the recorder lives.
    test_support::EventRecorder client;
    client._bHost = false;
    // Throws away what was processed while the window was being set up, so only the batch is
    // counted.
    client.TakeProcessed();
    window->Order();
    // Nothing is built here before the host answers.
    EXPECT_TRUE(me->_Developments.empty());
    std::set<std::string> names;
    int orders = 0;
    // Type 280 is the development order, whose record carries the name in text64.
    for (const auto& event : client.TakeProcessed())
        if (event.type == 280) {
            ++orders;
            names.insert(event.As<CQZDevelopmentEventData>().text64);
        }
    EXPECT_EQ(orders, 5);
    EXPECT_EQ(names.size(), 5u);
    // Nothing reached the recording server: a client's orders do not get to the servers on this
    // machine.
    EXPECT_TRUE(gOrders.empty());
}

// --- the recruit overview ---

TEST_F(ForcesTest, TheRecruitOverviewListsFinishedOnesFirstInReverse)
{
    // With 5, 0, -2 and 9 days to go, b and c are finished. They come first in reverse order, c
    // then b, followed by the unfinished a and d in the order they were added.
    CDevelopment* a = Development(DIV_INFANTRY, 5, home);
    CDevelopment* b = Development(DIV_INFANTRY, 0, home);
    CDevelopment* c = Development(DIV_CAVALRY, -2, home);
    CDevelopment* d = Development(DIV_INFANTRY, 9, home);
    me->SwitchState(27, true);
    auto* window = WindowOf<CRecruitOverviewWindow>(27);
    EXPECT_EQ(me->_szHeader, Text("ROV_HEAD"));
    std::vector<CDevelopment*> rows;
    for (CNewListBoxEntry* entry : *window->_pList)
        rows.push_back(static_cast<CIWDevelopmentSlot*>(entry)->GetDevelopment());
    EXPECT_EQ(rows, (std::vector<CDevelopment*>{c, b, a, d}));

    // A cancelled row shows nothing until the next update drops it.
    auto* last = static_cast<CIWDevelopmentSlot*>(*window->_pList->Tail());
    last->_Development = NOID;
    me->_Developments.pop_back();
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(window->_pList->GetSize(), 3);
}

// The recruit list is brought up to date in two ways: at once through the game view, and otherwise
// by the window's next update. The test takes the view away to check the second way alone.
TEST_F(ForcesTest, APriorityChangeReordersTheOpenListAtOnce)
{
    CDevelopment* a = Development(DIV_INFANTRY, 5, home);
    CDevelopment* b = Development(DIV_INFANTRY, 6, home);
    CDevelopment* c = Development(DIV_INFANTRY, 7, home);
    me->SwitchState(27, true);
    auto* window = WindowOf<CRecruitOverviewWindow>(27);
    const auto rows = [&] {
        std::vector<CDevelopment*> shown;
        for (CNewListBoxEntry* entry : *window->_pList)
            shown.push_back(static_cast<CIWDevelopmentSlot*>(entry)->GetDevelopment());
        return shown;
    };
    ASSERT_EQ(rows(), (std::vector<CDevelopment*>{a, b, c}));
    CQZIdentityEvent prio(CQZEVT_PRIO_DEVELOPMENT, me->GetID(), c->GetID());
    // The handler is called directly with an event that names the country and the development to
    // move, here c, which goes to the front.
    me->handlePrioDevelopment(&prio);
    ASSERT_EQ(me->_Developments.front().get(), c);
    // The local country's change reaches the list through the view, before any update.
    EXPECT_EQ(rows(), (std::vector<CDevelopment*>{c, a, b}));
    // Unannounced, neither the count nor the identities change: the update sees the order.
    SetGameView(nullptr);
    // b now goes to the front as well, so c, a, b becomes b, c, a. The list still has three
    // entries with the same ids, so a check of count or ids alone would miss the change.
    CQZIdentityEvent back(static_cast<CQZEvtType>(427), me->GetID(), b->GetID());
    me->handlePrioDevelopment(&back);
    // The view is put back before the update, so the window runs under normal conditions again and
    // later code finds a view.
    SetGameView(&gPlayerView);
    EXPECT_EQ(rows(), (std::vector<CDevelopment*>{c, a, b}));
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(rows(), (std::vector<CDevelopment*>{b, c, a}));
}

// SpeedText takes a share from 0 to 1. Above 0.99 it counts as full speed, 0.01 and 0 count as
// none, and 0.5 gives the percentage text.
TEST_F(ForcesTest, TheBuildSpeedTooltipHasThreeWordings)
{
    char partial[256];
    // The text takes the speed as a percentage, so 0.5 is passed as 50.
    FormatText(partial, TextStrings.GetString("DEV_SPEED"), {0.5f * 100.0f});
    const struct {
        float speed;
        std::string text;
    } cases[] = {
        {1.0f, Text("DEV_FULL_SPEED")}, {0.995f, Text("DEV_FULL_SPEED")}, {0.5f, partial},
        {0.01f, Text("DEV_NO_SPEED")},  {0.0f, Text("DEV_NO_SPEED")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIWDevelopmentSlot::SpeedText(c.speed), c.text) << c.speed;
    // At 0.99 exactly the build is not yet at full speed.
    EXPECT_NE(CIWDevelopmentSlot::SpeedText(0.99f), Text("DEV_FULL_SPEED"));
}

// Three developments: one finished with a home, one finished without, and one with four days to
// go. DeployAll may send just the first.
TEST_F(ForcesTest, DeployAllLeavesDevelopmentsWithoutAHomeAndUnfinishedOnes)
{
    Development(DIV_INFANTRY, -1, home);
    Development(DIV_INFANTRY, -1, 0);
    Development(DIV_INFANTRY, 4, home);
    me->SwitchState(27, true);
    auto* window = WindowOf<CRecruitOverviewWindow>(27);
    // Entering the state could have sent requests of its own, so the count starts after it.
    gRequests.clear();
    window->DeployAll();
    EXPECT_EQ(std::count(gRequests.begin(), gRequests.end(), 281), 1);
}

// --- deployment and the reserves ---

TEST_F(ForcesTest, DeploymentListsOnlyUnitsOfTheDivisionsKind)
{
    Army(home, 1);
    CDevelopment* development = Development(DIV_INFANTRY, 0, home);
    me->SwitchState(27, true);
    // The thing to place is set before entering state 31, because the deployment window works on
    // what the player holds.
    me->SetDevelopmentToPlace(development);
    me->SwitchState(31, false);
    auto* window = WindowOf<CDeploymentWindow>(31);
    EXPECT_EQ(window->_pTargets->GetSize(), 1);
    // OK is grey while no row is chosen.
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pOK->_bDisabled);

    // A naval development lists no army.
    development->_nType = TARQDivisionType(16);
    // The type was changed behind the window's back, so the targets have to be gathered again.
    window->RefreshTargets();
    EXPECT_EQ(window->_pTargets->GetSize(), 0);
}

TEST_F(ForcesTest, ADevelopmentThatIsGoneSendsTheDeploymentWindowBack)
{
    CDevelopment* development = Development(DIV_INFANTRY, 0, home);
    me->SwitchState(27, true);
    me->SetDevelopmentToPlace(development);
    me->SwitchState(31, false);
    ASSERT_EQ(me->_nState, 31);
    // Destroys the development while it is still the one to place. The getter then gives null and
    // not a dangling pointer, and the next update uses that to leave the window.
    me->_Developments.clear();
    EXPECT_EQ(me->GetDevelopmentToPlace(), nullptr);
    Event(WindowOf<CDeploymentWindow>(31), CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(me->_nState, 27);
}

TEST_F(ForcesTest, AClickOnTheSideBarIsNoMapClickAndAnIllegalOneIsConsumed)
{
    CDevelopment* development = Development(DIV_INFANTRY, 0, home);
    me->SwitchState(27, true);
    me->SetDevelopmentToPlace(development);
    me->SwitchState(31, false);
    auto* window = WindowOf<CDeploymentWindow>(31);
    // Cleared after the window is open, so the empty check at the end covers the two clicks alone.
    gRequests.clear();
    // The side bar.
    Event(window, CQZEVT_MOUSELBUP, CPoint(window->_nX + 100, window->_nY + 300));
    EXPECT_EQ(me->_nState, 31);
    // A province of another country: consumed, nothing sent.
    const int foreign = Find({3}, second + 1);
    // A foreign owner is what makes the province an illegal place for the division.
    P(foreign).SetOwner(kOther);
    const CPoint centre = CGameMap::GetCenterPoint(foreign);
    // Brings the province to the middle of the map, so that the scan below can find a point of it
    // on the screen.
    CGameMapBase::SetFocus(centre.x, centre.y);
    CPoint at;
    // Looks at every second pixel for a point that lies in the foreign province and not on the
    // side bar. at.x stays 0 until one is found, which also ends the outer loop, and the assertion
    // after it fails if there was none.
    for (int y = 100; y < 700 && at.x == 0; y += 2)
        for (int x = 300; x < 900; x += 2) {
            const CPoint world = CGameMapBase::ScreenToWorld(CPoint(x, y));
            if (CGameMap::GetId(world.x, world.y) == foreign && !me->IsOverSideBar(CPoint(x, y))) {
                at = CPoint(x, y);
                break;
            }
        }
    ASSERT_NE(at.x, 0);
    // The answer kHandled means the click goes no further, so the map does not treat it as an
    // ordinary selection.
    EXPECT_EQ(Event(window, CQZEVT_MOUSELBUP, at), kHandled);
    EXPECT_EQ(me->_nState, 31);
    EXPECT_TRUE(gRequests.empty());
}

// Puts two divisions in the country's pool, one ready today and one in 30 days, and deploys all.
// The ready one has no home province, so the capital has to serve.
TEST_F(ForcesTest, AReserveDivisionNotYetReadyStaysAfterDeployAll)
{
    auto ready = std::make_unique<CLandDivision>();
    ready->Create();
    ready->SetCountry(me);
    ready->_nHome = 0;
    ready->_Date = gpTimer->_Date;
    auto later = std::make_unique<CLandDivision>();
    later->Create();
    later->SetCountry(me);
    later->_Date = gpTimer->_Date;
    later->_Date.AddDays(30);
    me->_Divisions.push_back(std::move(ready));
    me->_Divisions.push_back(std::move(later));
    me->SwitchState(28, true);
    auto* window = WindowOf<CReservesWindow>(28);
    ASSERT_EQ(window->_pList->GetSize(), 2);
    // This local hides the fixture's province of the same name. It is the last row, which shows
    // the later division.
    auto* second = static_cast<CIWRedeploymentSlot*>(*window->_pList->Tail());
    EXPECT_FALSE(second->IsReady());
    test_support::EventRecorder recorder;
    recorder.TakeProcessed();
    window->DeployAll();
    // One army made at the capital; the later division stays in the pool.
    const auto made = test_support::EventRecorder::Types(recorder.TakeProcessed());
    // Type 96 makes a new land unit, the same event that reorganising an army sends.
    EXPECT_EQ(std::count(made.begin(), made.end(), 96), 1);
    // The list is rebuilt by hand, and the deployed division is no longer in the pool to be
    // listed.
    window->RefreshUnitList();
    EXPECT_EQ(window->_pList->GetSize(), 1);
}

// --- the unit window ---

TEST_F(ForcesTest, OneDivisionGreysReorganiseAndASameNameInOtherCaseSendsNothing)
{
    CQZLandUnit* unit = Army(home, 1);
    // The unit has to be selected before the switch, as the window shows the player's selection.
    me->SelectUnit(unit);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    Solid(window->_pReorganise);
    EXPECT_EQ(window->GetUnit(), unit);
    EXPECT_EQ(window->_pDivisions->GetSize(), 1);
    window->Draw(0);
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_TRUE(window->_pReorganise->_bDisabled);
    const CPoint over(window->_pReorganise->_nX + 3, window->_pReorganise->_nY + 3);
    ASSERT_NE(window->GetInstantRollover(over.x, over.y), nullptr);
    EXPECT_EQ(std::string(window->GetInstantRollover(over.x, over.y)), Text("UIW_REORG_DIS"));

    test_support::EventRecorder recorder;
    // The name change is looked for among the events still waiting, so that queue is emptied
    // first.
    test_support::EventRecorder::TakeWaiting();
    // The name is sent on leaving the window. "1ST ARMY" differs from "1st Army" in case alone and
    // so counts as unchanged, while "Guards" is a real change.
    window->_pName->StoreString("1ST ARMY");
    window->EndState();
    EXPECT_TRUE(test_support::EventRecorder::TakeWaiting().empty());
    window->_pName->StoreString("Guards");
    window->EndState();
    EXPECT_EQ(test_support::EventRecorder::Types(test_support::EventRecorder::TakeWaiting()),
              (std::vector<int>{55}));
}

// A client opens the window on the merge's first army before the host's merge comes back.
TEST_F(ForcesTest, DivisionsThatJoinTheOpenUnitAreListedAtItsNextUpdate)
{
    CQZLandUnit* unit = Army(home, 1);
    CQZLandUnit* other = Army(home, 2);
    me->SelectUnit(unit);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    ASSERT_EQ(window->_pDivisions->GetSize(), 1);
    // Moves the other army's two divisions over by hand, taking the head until the list is empty.
    // No event tells the window, so it has to notice the change in its own update: 1 + 2 gives
    // three rows.
    while (!other->_Divisions.IsEmpty()) {
        CDivision* division = *other->_Divisions.Head();
        other->_Divisions.Remove(division);
        division->_pUnit = unit;
        unit->_Divisions.Append(division);
    }
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(window->_pDivisions->GetSize(), 3);
    // A division that leaves is dropped as before.
    CDivision* leaving = *unit->_Divisions.Tail();
    unit->_Divisions.Remove(leaving);
    // The back pointer changes together with the lists, so the leaving division no longer claims
    // to be in the open unit.
    leaving->_pUnit = other;
    other->_Divisions.Append(leaving);
    Event(window, CQZEVT_MOUSEMOVE, CPoint(0, 0));
    EXPECT_EQ(window->_pDivisions->GetSize(), 2);
}

// Each of three conditions is enough to forbid reinforcement: full strength, no manpower, or
// another country in control.
TEST_F(ForcesTest, NoDivisionThatMayBeReinforcedGreysReinforce)
{
    CQZLandUnit* unit = Army(home, 2);
    me->SelectUnit(unit);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    // At full strength: nothing to reinforce.
    for (CDivision* division : unit->_Divisions)
        division->_vStrength = division->GetMaxStrength();
    EXPECT_FALSE(window->CanReinforceAny());
    // Short of strength but no manpower left.
    for (CDivision* division : unit->_Divisions)
        division->_vStrength = division->GetMaxStrength() / 2;
    // The divisions stay at half strength from here on, so the manpower, and after it the
    // controller, is the one thing that can forbid it.
    me->_vManpower = 0;
    EXPECT_FALSE(window->CanReinforceAny());
    // Another country controls the unit.
    me->_vManpower = 100;
    unit->_nController = kOther;
    EXPECT_FALSE(window->CanReinforceAny());
}

TEST_F(ForcesTest, ReinforceWithdrawsEachDamagedShipOfAFleetInPort)
{
    auto* fleet = new CQZNavalUnit();
    fleet->Create();
    fleet->_nOwner = kMe;
    fleet->SetName("1st Fleet");
    me->_UnitList.Append(fleet);
    // The fleet lies in the player's home province, which is what being in port means here.
    fleet->_nLocation = home;
    std::vector<DynamicID> damaged;
    for (int i = 0; i < 3; ++i) {
        auto* ship = new CNavalDivision();
        ship->Create();
        ship->SetCountry(me);
        ship->_pUnit = fleet;
        ship->_vStrength = ship->GetMaxStrength();
        // Ships 0 and 2 are damaged and ship 1 is whole. The whole one in between shows that it is
        // passed over and that the damaged one behind it is still reached.
        if (i != 1) {
            ship->_vStrength = ship->GetMaxStrength() / 2;
            damaged.push_back(ship->GetID());
        }
        fleet->_Divisions.Append(ship);
    }
    // With a maximum of zero, half strength would equal full strength and no ship would count as
    // damaged.
    ASSERT_GT((*fleet->_Divisions.Head())->GetMaxStrength(), 0.0f);
    me->SelectUnit(fleet);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    ASSERT_TRUE(window->CanReinforceAny());
    test_support::EventRecorder recorder;
    // Drops the events of the setup, so the list read after Reinforce holds its work alone.
    recorder.TakeProcessed();
    window->Reinforce();
    // Each withdrawal leaves the fleet's list at once: every damaged ship is still reached.
    std::vector<DynamicID> withdrawn;
    for (const auto& event : recorder.TakeProcessed())
        if (event.type == 103)
            withdrawn.push_back(DynamicID(event.As<CQZAddDivisionEventData>().id20));
    // The order is compared too: the ships are withdrawn in the order they have in the fleet.
    EXPECT_EQ(withdrawn, damaged);
}

TEST_F(ForcesTest, TheValueBarsZonesStartWhereTheUnitsKindSays)
{
    CQZLandUnit* army = Army(home, 1);
    me->SelectUnit(army);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    // The fixture has no picture for the bar, so it gets a surface, and then a round position from
    // which the zones can be counted.
    Solid(window->_pIconBar, 150, 18);
    window->_pIconBar->MoveTo(100, 100);
    // Each x is the bar's left edge, 100, plus an offset. For an army, 105 lies before the first
    // zone and gives no key, 122 is strength, 142 falls in a gap, 187 is fire and 246 is defence.
    const struct {
        int x;
        const char* key;
    } armyZones[] = {{100 + 5, nullptr},
                     {100 + 22, "UIW_STRENGTH"},
                     {100 + 42, nullptr},
                     {100 + 21 * 4 + 3, "UIW_FIRE"},
                     {100 + 21 * 6 + 20, "UIW_DEFENCE"}};
    for (const auto& zone : armyZones) {
        const char* key = window->IconBarKey(zone.x, 105);
        if (zone.key == nullptr)
            EXPECT_EQ(key, nullptr) << zone.x;
        else
            EXPECT_EQ(std::string(key != nullptr ? key : ""), Text(zone.key)) << zone.x;
    }
    // A fleet's zones start at the bar itself.
    auto* fleet = new CQZNavalUnit();
    fleet->Create();
    fleet->_nOwner = kMe;
    me->_UnitList.Append(fleet);
    fleet->_nLocation = home;
    // Swaps the shown unit by its id without entering the state again. IconBarKey asks for the
    // unit's kind on each call, so the zones move at once: 103 now gives strength and 166 gives
    // the gun.
    window->_Unit = fleet->GetID();
    const char* gun = window->IconBarKey(100 + 21 * 3 + 3, 105);
    EXPECT_EQ(std::string(gun != nullptr ? gun : ""), Text("UIW_GUN"));
    const char* first = window->IconBarKey(100 + 3, 105);
    EXPECT_EQ(std::string(first != nullptr ? first : ""), Text("UIW_STRENGTH"));
}

TEST_F(ForcesTest, AFleetWithTroopsShowsUnloadAloneAlsoWhenLent)
{
    auto* fleet = new CQZNavalUnit();
    fleet->Create();
    fleet->_nOwner = kMe;
    fleet->SetName("1st Fleet");
    me->_UnitList.Append(fleet);
    fleet->_nLocation = home;
    CQZLandUnit* army = Army(home, 1);
    // The army has to be on board before the window is drawn, because the troops are what replaces
    // the other buttons with unload.
    ASSERT_TRUE(fleet->LoadArmy(*army));
    ASSERT_TRUE(fleet->HasTroopsOn());
    me->SelectUnit(fleet);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    for (const bool lent : {false, true}) {
        // With another country as controller the fleet is lent out. Troops on board still decide,
        // so the return button stays hidden then too.
        fleet->_nController = lent ? kOther : kMe;
        window->Draw(0);
        EXPECT_GE(window->_pUnload->_nX, 0) << lent;
        EXPECT_LT(window->_pReorganise->_nX, 0) << lent;
        EXPECT_LT(window->_pReturn->_nX, 0) << lent;
    }
}

TEST_F(ForcesTest, SeveralSelectedUnitsOpenReorganisationAtOnce)
{
    CQZLandUnit* a = Army(home, 2);
    CQZLandUnit* b = Army(home, 2);
    me->SelectUnit(a);
    me->SwitchState(8, true);
    // The second army is selected after the window has opened on the first, so Reorganise must
    // look at the selection as it is when pressed.
    me->SelectUnit(b);
    test_support::EventRecorder recorder;
    test_support::EventRecorder::TakeWaiting();
    WindowOf<CUnitWindow>(8)->Reorganise();
    EXPECT_EQ(me->_nState, 10);
    // Two units are there already to exchange divisions, so no new one is requested and the state
    // changes without waiting for anything.
    EXPECT_TRUE(test_support::EventRecorder::TakeWaiting().empty());
}

// A single unit needs a partner, so Reorganise orders an empty one of the same kind and selects it
// second. The order matters: the unit being split stays first. Both kinds run in one loop.
TEST_F(ForcesTest, OneUnitReorganisesIntoANewUnitOfItsKindSelectedAfterIt)
{
    for (const bool naval : {false, true}) {
        CQZUnit* unit = nullptr;
        if (naval) {
            auto* fleet = new CQZNavalUnit();
            fleet->Create();
            fleet->_nOwner = kMe;
            fleet->SetName("1st Fleet");
            me->_UnitList.Append(fleet);
            fleet->_nLocation = home;
            for (int i = 0; i < 2; ++i) {
                auto* ship = new CNavalDivision();
                ship->Create();
                ship->SetCountry(me);
                ship->_pUnit = fleet;
                fleet->_Divisions.Append(ship);
            }
            unit = fleet;
        } else {
            unit = Army(home, 2);
        }
        // The second pass must not inherit the two armies selected in the first, or the fleet
        // would count as one of several units.
        me->_pSelection->DeSelectAll();
        me->SelectUnit(unit);
        me->SwitchState(8, true);
        auto* window = WindowOf<CUnitWindow>(8);
        test_support::EventRecorder recorder;
        recorder.TakeProcessed();
        window->Reorganise();
        const auto sent = test_support::EventRecorder::Types(recorder.TakeProcessed());
        // An army asks for its partner with type 96 and a fleet with type 99.
        EXPECT_EQ(sent, (std::vector<int>{naval ? 99 : 96})) << naval;
        EXPECT_EQ(me->_nState, 10) << naval;
        ASSERT_EQ(me->_pSelection->GetSize(), 2) << naval;
        std::vector<CQZUnit*> selected;
        for (CQZUnit* chosen : *me->_pSelection)
            selected.push_back(chosen);
        EXPECT_EQ(selected.front(), unit) << naval;
        EXPECT_NE(selected.back(), unit) << naval;
        EXPECT_EQ(selected.back()->isNavalUnit(), naval);
        // The new army stands beside the old; where a new fleet lies is the model's rule.
        if (!naval)
            EXPECT_EQ(selected.back()->_nLocation, home);
        // Leaves the reorganisation, so the next pass enters the unit window afresh.
        me->SwitchState(0, true);
    }
}

TEST_F(ForcesTest, TheOrderLineNamesTheTaskOnlyWhenThereIsOne)
{
    CQZLandUnit* army = Army(home, 1);
    me->SelectUnit(army);
    me->SwitchState(8, true);
    auto* window = WindowOf<CUnitWindow>(8);
    EXPECT_EQ(window->GetOrderText(), Text("UNITNOORDER"));
    // A path is what gives the unit an order: without one the line is the no-order text. Here the
    // path has one step, so second is the destination.
    army->_Path.Append(second);
    army->_ArrivalDate = CDate(20, 1, 1836);
    const std::string date = forces::DateText(army->GetFinalDestinationTime());
    const std::string where = P(second).GetName();
    // Task 0's name is empty: the line starts with the gap before the province.
    army->_nTask = 0;
    EXPECT_EQ(window->GetOrderText(), " " + where + ": " + date);
    window->Draw(0);
    // The offset of 16 is where the line starts when a picture stands before it. Task 0 has none.
    EXPECT_NE(window->_pOrders->_nX, window->_nX + 16);
    army->_nTask = 1;
    EXPECT_EQ(window->GetOrderText(), where + ": " + date);
    // The task's picture goes before the line.
    window->Draw(0);
    EXPECT_EQ(window->_pOrders->_nX, window->_nX + 16);
    // The frame shown is the task's own number, here 1.
    EXPECT_EQ(window->_pOrders->_nCurrentFrame, 1);
}

// --- the mends ---

TEST_F(ForcesTest, LookingForAPlaceChangesNothingOfWhatIsPlaced)
{
    Army(home, 1);
    // Location 0 means no home. Asking whether home is a legal place has to leave it at 0, because
    // the question is asked on one machine and a change made there would not reach the others.
    CDevelopment* development = Development(DIV_INFANTRY, 0, 0);
    me->SwitchState(27, true);
    me->SetDevelopmentToPlace(development);
    me->SwitchState(31, false);
    auto* window = WindowOf<CDeploymentWindow>(31);
    EXPECT_TRUE(window->IsLegalAt(home));
    // The test would give it the capital as its home on this machine alone.
    EXPECT_EQ(development->_nLocation, 0);

    auto division = std::make_unique<CLandDivision>();
    division->Create();
    division->SetCountry(me);
    // The development is given up first, so the window judges the division and not both.
    me->SetDevelopmentToPlace(nullptr);
    me->SetDivisionToPlace(division.get());
    EXPECT_TRUE(window->IsLegalAt(home));
    EXPECT_EQ(division->_nHome, 0);
}

TEST_F(ForcesTest, AUnitLentToThePlayerIsDeselectedOnce)
{
    // The neighbour's army that the player commands.
    auto* lent = new CQZLandUnit();
    lent->Create();
    // Owner and controller differ, and the unit is in the owner's list and not in the player's.
    // Deselecting must therefore not depend on the player's own units.
    lent->_nOwner = kOther;
    lent->_nController = kMe;
    other->_UnitList.Append(lent);
    lent->SetInProvince(home);
    me->SelectUnit(lent);
    me->DeselectUnit(lent);
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    me->SelectUnit(lent);
    // The second route out of the selection, after DeselectUnit above. Both must leave the list
    // empty, and the unit's own flag has to agree with it.
    me->_pSelection->DeSelectAll();
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    EXPECT_FALSE(lent->_bSelected);
}

TEST_F(ForcesTest, TheNameChoiceSkipsTheBatchsNamesAlreadyChosen)
{
    std::vector<std::string> chosen;
    // Each call is given the names chosen so far. No division is created in between, so the list
    // is all that keeps the second call from giving the first name again.
    for (int i = 0; i < 5; ++i)
        chosen.push_back(ChooseDivisionName(me, DIV_INFANTRY, 0, chosen));
    EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 5u);
    // Without a skip list the choice is the first free name, as before.
    EXPECT_EQ(ChooseDivisionName(me, DIV_INFANTRY, 0, {}), chosen.front());
}

} // namespace

/*
 * Opens the population windows through SwitchState and checks what they count, list and offer. A
 * test puts pops into the province own, opens a state and then reads the window's public fields;
 * events sent afterwards make an open window notice changes. The nation's overview is state 35, a
 * state's window 15, the pop list 39 and the page of one pop 40. The list and the page work on the
 * province chosen with CGameMap::Select, and the page also needs the pop's ID in me->_UsedID
 * before the switch. Clicks are judged by the request numbers collected in gRequests.
 */
#include "side_panel_fixture.h"

#include "engine/text_format.h"
#include "events/generic_event.h"
#include "events/timer_event.h"
#include "infowin/pop_info_window.h"
#include "infowin/pop_list_window.h"
#include "infowin/population_window.h"
#include "ui/graph.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/party.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>

using namespace side_panel;

namespace {

// Shares the country me and its four windows among the tests. The window pointers are borrowed
// from me->_pWindows, so the fixture never deletes them.
class PopulationTest : public SidePanelTest {
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        // The casts are unchecked, so each index must match its window type. The same number is
        // the state that SwitchState opens.
        overview = static_cast<CPopulationOverviewWindow*>(me->_pWindows[35]);
        state = static_cast<CPopulationWindow*>(me->_pWindows[15]);
        list = static_cast<CPopListWindow*>(me->_pWindows[39]);
        info = static_cast<CPopInfoWindow*>(me->_pWindows[40]);
    }

    // The types of a section's legend lines as they are drawn: the largest six above 0.
    static std::vector<int> Legend(CPopulationOverviewWindow& window, int section)
    {
        int count = 0;
        const CPopStat* stats = window.Section(section, count);
        std::vector<int> lines;
        // Takes entries in array order, which only yields the largest six because the section is
        // sorted by falling value. Zero entries are passed over without using up a line: seven
        // cultures with pops give six lines, one culture gives one.
        for (int i = 0; i < count && lines.size() < 6; ++i)
            if (stats[i]._vValue > 0)
                lines.push_back(stats[i]._nType);
        return lines;
    }

    CPopulationOverviewWindow* overview = nullptr;
    CPopulationWindow* state = nullptr;
    CPopListWindow* list = nullptr;
    CPopInfoWindow* info = nullptr;
};

TEST_F(PopulationTest, TheChartsCountTheNationsPopsAndListTheLargestSix)
{
    struct Case {
        const char* what;
        std::vector<int> cultures; // one farmer pop of 0.1 per culture, the first largest
        size_t legend;
    };
    const Case cases[] = {
        {"no pops", {}, 0},
        {"one culture", {1}, 1},
        {"seven cultures", {1, 2, 3, 4, 5, 6, 7}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pops of the previous case would otherwise be counted again in this one.
        DropAll(own);
        // The first culture gets 0.2 and the rest 0.1, so which one leads the legend does not
        // depend on how ties are sorted.
        float size = 0.2f;
        for (int culture : c.cultures) {
            MakePop(own, WF_FARMERS, size, culture);
            size = 0.1f;
        }
        me->SwitchState(35, true);
        EXPECT_EQ(Header(), Text("POPULATIONOVERVIEW"));
        EXPECT_EQ(Legend(*overview, 3).size(), c.legend);
        // The chart is not cut at six as the legend is: seven cultures make seven slices beside
        // six lines.
        EXPECT_EQ(static_cast<size_t>(overview->_pCharts[3]->_Slices.GetSize()), c.cultures.size());
        // The pops are farmers throughout, so the workforce chart has a single slice however many
        // cultures there are.
        EXPECT_EQ(overview->_pCharts[0]->_Slices.GetSize(), c.cultures.empty() ? 0 : 1);
        if (c.cultures.empty()) {
            // An empty nation reports a total of 0.001, not 0.
            EXPECT_FLOAT_EQ(overview->_vTotal, 0.001f);
        } else {
            EXPECT_EQ(Legend(*overview, 3).front(), c.cultures.front());
            EXPECT_EQ(Legend(*overview, 0), std::vector<int>{WF_FARMERS});
        }
        overview->Draw(0);
    }
}

TEST_F(PopulationTest, ValuesOutsideTheirTablesAreSkippedNotCounted)
{
    CPop* pop = MakePop(own, WF_FARMERS, 0.5f, 2);
    // Religion 32 is "no religion"; the others lie beyond their tables.
    pop->_nReligion = 32;
    pop->_nIdeology = 9;
    pop->_nDominantIssue = 18;
    pop->_nSecondaryIssue = -1;
    MakePop(own, WF_CLERKS, 0.25f, 400);
    me->SwitchState(35, true);
    // Both pops count towards the total, 0.5 + 0.25, although some of their values are left out of
    // the sections.
    EXPECT_FLOAT_EQ(overview->_vTotal, 0.75f);
    EXPECT_EQ(Legend(*overview, 0), (std::vector<int>{WF_FARMERS, WF_CLERKS}));
    // Culture 400 of the clerks is dropped, which leaves the farmers' culture 2. In sections 1, 2
    // and 4 it is the other way round: the farmers' values are unusable, so the single line comes
    // from the clerks.
    EXPECT_EQ(Legend(*overview, 3), std::vector<int>{2});
    EXPECT_EQ(Legend(*overview, 2), std::vector<int>{1});
    EXPECT_EQ(Legend(*overview, 1).size(), 1u);
    EXPECT_EQ(Legend(*overview, 4).size(), 1u);
    overview->Draw(0);
}

TEST_F(PopulationTest, TheStateWindowCountsTheSelectedProvincesStateAndFollowsTheCalendar)
{
    // Without a state nothing is counted.
    MakePop(own, WF_FARMERS, 0.5f);
    // The link must be cut before the window opens, because the count is made on opening.
    P(own)._pState = nullptr;
    CGameMap::Select(own);
    me->SwitchState(15, true);
    EXPECT_EQ(Header(), Text("PopulationOVERVIEW"));
    EXPECT_FLOAT_EQ(state->_vTotal, 0.001f);
    for (CPieChart* chart : state->_pCharts)
        EXPECT_TRUE(chart->_Slices.IsEmpty());
    EXPECT_EQ(state->GetUsedID(), CQZID(4, static_cast<unsigned long>(own)));

    // With one, its provinces' pops; a month or a refresh re-opens state 15.
    CState home;
    home.Append(&P(own));
    P(own)._pState = &home;
    // Each round adds 0.25 before the event, so a recount must raise the total: from 0.001 to 0.75
    // on the month, then to 1.0 on the refresh. The test keeps ownership of the events and deletes
    // them after Update.
    for (CQZEvent* event : std::initializer_list<CQZEvent*>{
             new CQZTimerEvent(CQZEVT_TIMER_MONTH, ALLID, gpTimer->_Date),
             new CQZGenericEvent(CQZEVT_REFRESHWINDOWS, ALLID)}) {
        MakePop(own, WF_CLERKS, 0.25f);
        const float before = state->_vTotal;
        me->CurrentWindow()->Update(event);
        delete event;
        EXPECT_EQ(me->_nState, 15);
        EXPECT_GT(state->_vTotal, before);
    }
    // home is a local object, so the province has to let go of it here or it would keep a pointer
    // to a destroyed state.
    home.RemoveAll();
    P(own)._pState = nullptr;
}

TEST_F(PopulationTest, TheListShowsEachPopsEmploymentAndFollowsTheProvincesPops)
{
    CGameMap::Select(own);
    me->SwitchState(39, true);
    EXPECT_TRUE(list->_pList->IsEmpty());
    char header[256];
    FormatText(header, TextStrings.GetString("POPLISTOVERVIEW"), {P(own).GetName()});
    EXPECT_EQ(Header(), header);

    const std::string dashes(16, '-');
    // The first five types have no employment to report and show 16 dashes. Craftsmen and farmers
    // do, and read as unemployed because these pops were given no workplace.
    const std::pair<int, std::string> employment[] = {
        {WF_ARISTOCRATS, dashes},        {WF_OFFICERS, dashes}, {WF_CLERGYMEN, dashes},
        {WF_CAPITALISTS, dashes},        {WF_SOLDIERS, dashes}, {WF_CRAFTSMEN, Text("UNEMPLOYED")},
        {WF_FARMERS, Text("UNEMPLOYED")}};
    for (const auto& [type, line] : employment) {
        CPop* pop = MakePop(own, type, 0.5f);
        EXPECT_EQ(CIWPopSlot::Employment(*pop), line) << type;
    }
    // A change of pops shows at the next event.
    Send(list, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    // The seven pops made in the loop appear only now, as the list was opened while the province
    // was empty. One more pop and one more tick then bring it to eight rows.
    EXPECT_EQ(list->_pList->GetSize(), P(own)._Pops.GetSize());
    MakePop(own, WF_CLERKS, 0.5f);
    Send(list, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    EXPECT_EQ(list->_pList->GetSize(), P(own)._Pops.GetSize());
    list->Draw(0);

    // No sign for a change of 0, a plus for a rise.
    char line[64];
    FormatText(line, "(%s%.2f)", {CIWPopSlot::Sign(0.0f), 0.0f});
    EXPECT_STREQ(line, "(0.00)");
    FormatText(line, "(%s%.2f)", {CIWPopSlot::Sign(0.5f), 0.5f});
    EXPECT_STREQ(line, "(+0.50)");
    // Sign adds nothing for a fall, since %.2f already prints the minus; a sign from both would
    // give two.
    FormatText(line, "(%s%.2f)", {CIWPopSlot::Sign(-0.5f), -0.5f});
    EXPECT_STREQ(line, "(-0.50)");

    // The rollover starts with the militancy line of the pop's own change.
    auto* slot = static_cast<CIWPopSlot*>(*list->_pList->Head());
    const CPop* pop = slot->Pop();
    ASSERT_NE(pop, nullptr);
    // Computed with the same country and province as the row uses, so that the expected text
    // carries the same number.
    const float change = pop->GetMilitancyChange(me, &P(own));
    FormatText(line, "%s: %d (%s%.2f)\n",
               {TextStrings.GetString("PI_MIL"), static_cast<int>(pop->_vMilitancy),
                CIWPopSlot::Sign(change), change});
    const std::string rollover = slot->GetInstantRollover(0, 0);
    // rfind with position 0 can only match at the very start, which makes this a "starts with"
    // test.
    EXPECT_EQ(rollover.rfind(line, 0), 0u) << rollover;
    EXPECT_NE(rollover.find(std::string(29, '-')), std::string::npos);
}

TEST_F(PopulationTest, ARowOfAGonePopAnswersOneAndTheListRebuilds)
{
    CGameMap::Select(own);
    CPop* pop = MakePop(own, WF_FARMERS, 0.5f);
    me->SwitchState(39, true);
    ASSERT_EQ(list->_pList->GetSize(), 1);
    auto* slot = static_cast<CIWPopSlot*>(*list->_pList->Head());
    // The pop goes while its row still stands in the list, which is the state the row has to
    // survive until the next rebuild.
    Drop(own, pop);
    CQZInputEvent event(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint(0, 0));
    // The row is asked first. The list's own Update answers 3 and empties the list, so slot must
    // not be used after it.
    EXPECT_EQ(slot->Update(&event), 1);
    EXPECT_EQ(slot->GetInstantRollover(0, 0), nullptr);
    EXPECT_EQ(list->Update(&event), 3);
    EXPECT_TRUE(list->_pList->IsEmpty());
}

// --- the pop page ---

class PopInfoTest : public PopulationTest {
protected:
    // Brings up the page for one pop. The province and _UsedID are set before the switch because
    // the page takes its pop from them, and the closing tick brings the buttons up to date before
    // a test looks at them.
    void Open(CPop* pop)
    {
        CGameMap::Select(own);
        me->_UsedID = pop->GetID();
        me->SwitchState(40, true);
        Send(info, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    }
    // The conversion buttons on the window, by their places.
    std::vector<std::pair<int, int>> Shown()
    {
        std::vector<std::pair<int, int>> shown;
        for (int i = 0; i < kWorkforceTypes; ++i)
            if (info->_pConvert[i]->_nX > -1000)
                shown.emplace_back(i, info->_pConvert[i]->_nY - info->_nY);
        return shown;
    }
};

TEST_F(PopInfoTest, TheButtonsStandByThePopsType)
{
    CPop* farmer = MakePop(own, WF_FARMERS, 0.5f);
    Open(farmer);
    EXPECT_EQ(Header(), Text("POPINFO"));
    // The shown buttons close up without gaps, 20 apart: the first at 28, the sixth at 28 + 5 * 20
    // = 128.
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{WF_OFFICERS, 28},
                                                         {WF_CLERGYMEN, 48},
                                                         {WF_CLERKS, 68},
                                                         {WF_CRAFTSMEN, 88},
                                                         {WF_SOLDIERS, 108},
                                                         {WF_LABOURERS, 128}}));
    for (int i = 0; i < kWorkforceTypes; ++i)
        if (info->_pConvert[i]->_nX > -1000)
            EXPECT_EQ(info->_pConvert[i]->_nX, info->_nX + 88);
    EXPECT_LT(info->_pDemobilise->_nX, -900);
    info->Draw(0);
    // A clerk's conversion is one request to the host, when the country's test allows it.
    Solid(info->_pConvert[WF_CLERKS], 136, 18);
    Send(info, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    const bool allowed = me->CanConvertPop(farmer, WF_CLERKS, P(own), false);
    EXPECT_TRUE(allowed);
    EXPECT_EQ(info->_pConvert[WF_CLERKS]->_bDisabled, !allowed);
    // Opening and ticking may have filed requests already; only those of the click should be
    // counted.
    gRequests.clear();
    Click(info, Inside(info->_pConvert[WF_CLERKS]));
    EXPECT_EQ(std::count(gRequests.begin(), gRequests.end(), 333), allowed ? 1 : 0);

    CPop* soldier = MakePop(own, WF_SOLDIERS, 0.5f);
    Open(soldier);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(info->_pDemobilise->_nX, info->_nX + 88);
    EXPECT_EQ(info->_pDemobilise->_nY, info->_nY + 38);
    info->Draw(0);
}

TEST_F(PopInfoTest, OnlyAPopAboveFourTenthsMaySplit)
{
    struct Case {
        float size;
        bool enabled;
        const char* rollover;
    };
    // The limit itself does not qualify: 0.4 is refused and 0.41 accepted. Earlier pops stay in
    // the province, which does no harm since Open picks the pop by its ID.
    const Case cases[] = {{0.4f, false, "SPLIT_BUTTON_TOOL_TIP_FAIL"},
                          {0.41f, true, "SPLIT_BUTTON_TOOL_TIP_OK"},
                          {0.1f, false, "SPLIT_BUTTON_TOOL_TIP_FAIL"}};
    Solid(info->_pSplit, 64, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CPop* pop = MakePop(own, WF_FARMERS, c.size);
        Open(pop);
        EXPECT_EQ(!info->_pSplit->_bDisabled, c.enabled);
        const CPoint at = Inside(info->_pSplit);
        const char* rollover = info->GetInstantRollover(at.x, at.y);
        ASSERT_NE(rollover, nullptr);
        EXPECT_EQ(std::string(rollover), Text(c.rollover));
        gRequests.clear();
        Click(info, at);
        // Clicking the greyed button must send nothing, not merely look disabled.
        EXPECT_EQ(std::count(gRequests.begin(), gRequests.end(), 456), c.enabled ? 1 : 0);
    }
}

TEST_F(PopInfoTest, TheNeedRowsShowTheMissedGoodsNegative)
{
    CPop* pop = MakePop(own, WF_FARMERS, 0.5f);
    // This is a reference into the table shared by every farmer pop, so the changes below reach
    // beyond this test until saved is written back at the end.
    CPrice& life = CPop::_Life[WF_FARMERS];
    const CPrice saved = life;
    life.Clear();
    life._vGoods[3] = 2.0f;
    life._vGoods[5] = 1.0f;
    // With nothing unmet the rows start out showing the plain needs, which is why no good may be
    // negative at first.
    std::fill(std::begin(pop->_vUnmet), std::end(pop->_vUnmet), 0.0f);
    Open(pop);
    const float level = me->GetTechIndAndEcoLevel();
    for (int good = 0; good < kPriceGoods; ++good)
        EXPECT_GE(info->_Life._vGoods[good], 0.0f) << good;
    EXPECT_FLOAT_EQ(info->_Life._vGoods[3], 2.0f * level);

    pop->_vUnmet[3] = 0.5f;
    pop->_vUnmet[7] = 1.0f; // not needed: stays 0
    Send(info, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    // A missed good shows only its missing part: half of a need of 2.0 gives -1.0 times the level.
    // Good 5 is fully met and keeps its positive 1.0 times the level.
    EXPECT_FLOAT_EQ(info->_Life._vGoods[3], -(0.5f * 2.0f * level));
    EXPECT_FLOAT_EQ(info->_Life._vGoods[5], 1.0f * level);
    EXPECT_FLOAT_EQ(info->_Life._vGoods[7], 0.0f);
    info->Draw(0);
    life = saved;
}

TEST_F(PopInfoTest, PrevAndNextWalkTheProvincesPopsOnlyFromTheList)
{
    CPop* first = MakePop(own, WF_FARMERS, 0.5f);
    CPop* second = MakePop(own, WF_CLERKS, 0.5f);
    Open(first);
    EXPECT_TRUE(info->IsPrevNext());
    info->OnNext();
    EXPECT_EQ(info->_PopID, second->GetID());
    // The walk wraps round at both ends: next from the last pop returns to the first, and prev
    // from the first goes to the last.
    info->OnNext();
    EXPECT_EQ(info->_PopID, first->GetID());
    info->OnPrev();
    EXPECT_EQ(info->_PopID, second->GetID());

    // From the list there is a way back and prev/next; from another window none.
    me->ClearStack();
    me->SwitchState(39, true);
    me->_UsedID = first->GetID();
    me->SwitchState(40, false);
    EXPECT_TRUE(info->IsPrevNext());
    me->ClearStack();
    me->SwitchState(35, true);
    me->_UsedID = first->GetID();
    me->SwitchState(40, false);
    EXPECT_FALSE(info->IsPrevNext());

    // A province without pops: nothing to walk.
    me->ClearStack();
    // The page stays open on a pop that no longer exists, so both calls must cope with an empty
    // province and leave the state at 40.
    DropAll(own);
    info->OnNext();
    info->OnPrev();
    EXPECT_EQ(me->_nState, 40);
}

TEST_F(PopInfoTest, AGreyedConversionNamesTheFirstRuleThatFails)
{
    auto* party = new CParty;
    me->_pRulingParty = party;
    party->_nCountry = kMe;
    if (me->_pCulture == nullptr)
        me->_pCulture = std::make_unique<CQZCulture>();
    const int home = 1;
    const int foreign = 2;
    me->_pCulture->Add(home);
    ASSERT_FALSE(me->AcceptsCulture(foreign));
    const int free[5] = {EP_LAISSEZ_FAIRE, TP_FREE_TRADE, RP_PLURALISM, MP_FULL_CITIZENSHIP,
                         WP_PRO_MILITARY};
    // Starts from the free policies and replaces one slot, so a row differs from them in a single
    // place: with(2, RP_ATHEISM) changes only the religious policy.
    auto with = [&](int slot, int policy) {
        std::array<int, 5> p{};
        std::copy(std::begin(free), std::end(free), p.begin());
        p[size_t(slot)] = policy;
        return p;
    };
    struct Row {
        const char* key;
        int type, target;
        bool control;
        int culture;
        std::array<int, 5> policies;
        bool ruled;
    };
    // Writes the value slot 0 already has, so this is the free set unchanged.
    const std::array<int, 5> all(with(0, EP_LAISSEZ_FAIRE));
    // Each row pairs a situation with the text expected for it. The two PL_CON_8 rows belong
    // together: residence policy gives the same answer as full citizenship when no party rules,
    // because there is then no policy to apply. The last row breaks none of the rules, yet its
    // button is greyed, so it gets the general text and PL_CON_ERR.
    const Row rows[] = {
        {"PL_CON_NOCONTROL", WF_FARMERS, WF_CLERKS, false, home, with(4, WP_JINGOISM), true},
        {"PL_CON_2", WF_OFFICERS, WF_CLERGYMEN, true, home, with(4, WP_JINGOISM), true},
        {"PL_CON_1", WF_FARMERS, WF_SOLDIERS, true, home, with(4, WP_PACIFISM), true},
        {"PL_CON_3", WF_FARMERS, WF_CLERGYMEN, true, home, with(2, RP_ATHEISM), true},
        {"PL_CON_4", WF_CLERGYMEN, WF_CLERKS, true, home, with(2, RP_MORALISM), true},
        {"PL_CON_5", WF_CLERKS, WF_CAPITALISTS, true, home, with(0, EP_PLANNED_ECONOMY), true},
        {"PL_CON_7", WF_FARMERS, WF_CLERKS, true, foreign, with(3, MP_RESIDENCE), true},
        {"PL_CON_8", WF_FARMERS, WF_SOLDIERS, true, foreign, all, true},
        {"PL_CON_8", WF_FARMERS, WF_SOLDIERS, true, foreign, with(3, MP_RESIDENCE), false},
        {"PL_CON_IRO_0", WF_FARMERS, WF_CLERKS, true, home, all, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        me->_pRulingParty = row.ruled ? party : nullptr;
        std::copy(row.policies.begin(), row.policies.end(), party->_nPolicies);
        P(own).SetController(row.control ? kMe : kOther);
        CPop* pop = MakePop(own, row.type, 0.5f, row.culture);
        pop->_pProvince = &P(own);
        Open(pop);
        // Disabled by hand after Open, whose tick sets the button's state itself and could enable
        // it again.
        info->_pConvert[row.target]->Disable();
        const std::string rollover = info->ConversionRollover(*pop, row.target);
        char expected[1024];
        const std::string cost = CQZWorkforce::_Price[row.target].GetDesc();
        FormatText(expected, TextStrings.GetString(row.key), {cost.c_str()});
        EXPECT_EQ(rollover.rfind(expected, 0), 0u) << rollover;
        if (std::string(row.key) == "PL_CON_IRO_0")
            EXPECT_NE(rollover.find(Text("PL_CON_ERR")), std::string::npos);
    }
    // The country must drop the party before it is deleted, or it would be left with a dangling
    // pointer.
    P(own).SetController(kMe);
    me->_pRulingParty = nullptr;
    delete party;
}

} // namespace

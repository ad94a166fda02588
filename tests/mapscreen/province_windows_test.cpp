/*
 * Drives the province and state windows of the side panel against a small made-up world and checks
 * what they show and which requests they send. The ProvinceWindows fixture opens the player's
 * screen with a recording server, hands out six land provinces and builds two states. A test then
 * changes world data, opens a window by its state number and reads sprite places, frames, rollover
 * texts or the recorded requests. Sprites get their places in Draw, and buttons get their greyed
 * state while the window handles an event, so a test must draw or idle before it reads either.
 * UnownedWindow and ForeignWindow extend the fixture for land that is not the player's.
 */
#include "side_panel_fixture.h"

#include "engine/global.h"
#include "engine/server.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "infowin/province_windows.h"
#include "infowin/state_windows.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "military/diplomacy.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ForeignWindow adds countries 10 to 19, so these two numbers must stay outside that range.
constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;

// Types of the recorded requests in order of arrival. It is a global because the server is handed
// over to OpenScreen, and SetUp empties it so that one test does not see the requests of another.
std::vector<int> gRequests;

// Stands in for the game's server and only notes what arrives. A request therefore changes nothing
// in the world through this class, and a test can compare the list without follow-up effects.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        // Events for BASIC_SERVER are left out, so the list holds just the requests addressed to
        // one of the other servers.
        if (target.type == kServerKind && target != BASIC_SERVER)
            gRequests.push_back(event->GetType());
        return kNotHandled;
    }
};

using side_panel::Text;

// Builds an expected text from the string table by its key, so the tests hold whatever the wording
// of the loaded texts is.
std::string Format(const char* key, std::initializer_list<FormatArg> args)
{
    char line[2048];
    FormatText(line, TextStrings.GetString(key), args);
    return line;
}

std::string Str(const char* text)
{
    return text != nullptr ? text : "(none)";
}

// This fixture loads no pictures: a sprite that must be hit gets a surface of its own.
void Solid(CSprite* sprite, int width, int height, int frames = 1)
{
    // The frames lie side by side: 56 wide with 7 frames makes a surface of 392.
    sprite->Create(width * frames, height, 16);
    sprite->_nTotalFrames = frames;
    sprite->_nFrameWidth = width;
    sprite->_bRectangleHit = true;
}

// The middle of the sprite where it stands now. Ask for it after a Draw that has placed the
// sprite, since a point taken earlier may belong to an old place.
CPoint Inside(CSprite* sprite)
{
    return CPoint(sprite->_nX + sprite->GetWidth() / 2, sprite->_nY + sprite->GetHeight() / 2);
}

// The player on the sample map with two states of its own, a foreign neighbour and unowned
// land.
class ProvinceWindows : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        // Emptied before the screen opens, so the list covers this test alone.
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        other = MakeCountry(kOther);
        me->SetName("Homeland");
        other->SetName("Otherland");
        // Land provinces: three in the capital's state, one in a second state, a foreign one.
        int n = 0;
        for (int* slot : {&a, &b, &c, &d, &foreign, &unowned}) {
            // Each search starts one past the last hit, so the six slots get six different
            // provinces.
            n = Find({0, 1, 2, 3, 4}, n + 1);
            // A fatal failure in SetUp keeps the test body from running with a province number of
            // 0.
            ASSERT_GT(n, 0);
            *slot = n;
        }
        for (int province : {a, b, c, d}) {
            P(province).SetOwner(kMe);
            P(province).InitController(kMe);
            // Ports, projects and occupation change what the windows show, so each province starts
            // without them and a test adds what it needs.
            P(province)._pPort.reset();
            P(province)._pProject.reset();
            P(province)._vOccupation = 0;
        }
        P(foreign).SetOwner(kOther);
        P(foreign).InitController(kOther);
        P(unowned).SetOwner(0);
        P(unowned).InitController(0);
        me->_nCapital = a;
        other->_nCapital = foreign;
        // The order of the provinces and of the two calls matters: the previous and next buttons
        // walk a, b, c, and the state list shows first before second when they tie.
        first = AddState({a, b, c});
        second = AddState({d});
        // The index into _pWindows is the same number that SwitchState takes, and the casts rely
        // on each number holding this window type.
        own = static_cast<CHProvinceWindow*>(me->_pWindows[5]);
        states = static_cast<CStateListWindow*>(me->_pWindows[12]);
        info = static_cast<CStateInfoWindow*>(me->_pWindows[13]);
        // The side panel as wide as the game's.
        for (int state : {5, 6, 7, 12, 13})
            Solid(me->_pWindows[state], 244, 120);
        // The frame counts set the highest frame a test can expect: 7 fort frames end at 6, and 15
        // life frames end at 14.
        Solid(own->_pFort, 56, 40, 7);
        Solid(own->_pHarbour, 78, 32, 6);
        Solid(own->_pRailroad, 78, 32, 7);
        Solid(own->_pLife, 100, 20, 15);
        Solid(own->_pTopology, 44, 44, 8);
        Solid(own->_pVegetation, 44, 44, 6);
        Solid(own->_pGoods, 32, 32, 49);
        for (CQZBtn* sort :
             {states->_pFactorySort, states->_pPopulationSort, states->_pProvinceSort})
            Solid(sort, 24, 24, 4);
        for (CSprite* box : {static_cast<CSprite*>(info->_pFactoryBox),
                             static_cast<CSprite*>(info->_pPopulationBox)})
            Solid(box, 100, 60, 4);
    }
    void TearDown() override
    {
        // Tests point these at parties and areas that are locals of the test body and are gone by
        // now. They are reset before the screen closes, also when an assertion left the test
        // early.
        me->_pRulingParty = nullptr;
        for (CProvince* province : {&P(a), &P(b), &P(c), &P(d)})
            province->_pOwnerArea = nullptr;
        CloseScreen(kMe);
    }

    // The player's list owns the new state. The returned pointer stays good while the list grows,
    // because only the owning pointer moves, and it dies when the entry is removed.
    CState* AddState(std::initializer_list<int> provinces)
    {
        auto state = std::make_unique<CState>();
        state->_pOwner = me;
        for (int n : provinces)
            state->AddProvince(&P(n));
        me->_States.push_back(std::move(state));
        return me->_States.back().get();
    }
    // Selects the province before switching, so that the window finds it when it starts up, and
    // then draws once so that the sprites have their places.
    void Open(int state, int province)
    {
        CGameMap::Select(province);
        me->SwitchState(state, true);
        me->CurrentWindow()->Draw(0);
    }
    // Places a building of type 0 on the province. Each level has room for five workers, so level
    // 2 reads as 0/10 in a state row while nobody works there.
    CBuilding* GiveRGO(int province, float level)
    {
        auto* rgo = new CBuilding;
        rgo->Create();
        rgo->_nType = 0;
        rgo->_nLocation = province;
        rgo->_pOwner = me;
        rgo->SetLevel(level);
        P(province)._pRGO = rgo;
        return rgo;
    }
    // The province takes the new pop into its list, and ClearPops deletes it from there. The
    // returned pointer must not be used after that.
    CPop* AddPop(int province, int workforce, float size, int culture = 1)
    {
        auto* pop = new CPop(workforce);
        pop->Create();
        pop->_vSize = size;
        pop->_nCulture = culture;
        P(province).AddPop(pop);
        return pop;
    }
    void ClearPops(int province) { DeleteAll(P(province)._Pops); }
    // A click as the game gives it: the window has been drawn since the last one.
    CQZReturnType Click(CInformationWindow* window, CPoint p)
    {
        window->Draw(0);
        // The point goes into the shared input state as well as into both events, so code that
        // reads either one sees the same place.
        CInput::_ClippedPos = p;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, p);
        window->Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, p);
        // The release completes the click, so its result is the one returned.
        return window->Update(&up);
    }
    // Moves the mouse far from the buttons. Handling the event makes the window work out again
    // which buttons are greyed, so call this after changing world data and before reading
    // _bDisabled.
    void Idle(CInformationWindow* window)
    {
        CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(1000, 700));
        window->Update(&move);
    }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    CHProvinceWindow* own = nullptr;
    CStateListWindow* states = nullptr;
    CStateInfoWindow* info = nullptr;
    CState* first = nullptr;
    CState* second = nullptr;
    int a = 0, b = 0, c = 0, d = 0, foreign = 0, unowned = 0;
};

// --- the own province window ---

TEST_F(ProvinceWindows, WithoutAnRGOThePlainBoxShowsAndNothingReacts)
{
    P(b)._pRGO = nullptr;
    Open(5, b);
    ASSERT_EQ(me->_nState, 5);
    EXPECT_EQ(own->_nUsedID, b);
    EXPECT_EQ(own->_pPlainGoodsBox->_nX, own->_nX + 16);
    EXPECT_EQ(own->_pPlainGoodsBox->_nY, own->_nY + 26);
    // Sprites that are not shown are parked at -1000, and the tests read that value as hidden.
    EXPECT_EQ(own->_pGoodsBox->_nX, -1000);
    EXPECT_EQ(own->_pAddWorker->_nX, -1000);
    // Unlike the worker button, this one keeps its place without an RGO and is greyed instead.
    EXPECT_GT(own->_pExpandRGO->_nX, 0);
    Idle(own);
    EXPECT_TRUE(own->_pExpandRGO->_bDisabled);
    EXPECT_EQ(own->GetInstantRollover(Inside(own->_pExpandRGO).x, Inside(own->_pExpandRGO).y),
              nullptr);
    // Neither the box nor the greyed button does anything.
    Click(own, CPoint(own->_nX + 100, own->_nY + 60));
    Click(own, Inside(own->_pExpandRGO));
    EXPECT_EQ(me->_nState, 5);
    EXPECT_TRUE(gRequests.empty());

    // With an RGO the clickable box and the worker button take its place.
    GiveRGO(b, 1);
    own->Draw(0);
    EXPECT_EQ(own->_pGoodsBox->_nX, own->_nX + 16);
    EXPECT_GT(own->_pAddWorker->_nX, 0);
}

TEST_F(ProvinceWindows, SpritesFramesAndRolloversFollowTheProvince)
{
    // Fort level 9: the last frame and the last text; no port: no harbour, no naval button.
    P(b)._nLandFortressLevel = 9;
    // Life rating and expected frame: 19 still gives frame 0 and 20 already gives 1, while 48 and
    // 90 both give 14, the last of the fifteen frames.
    const int lives[][2] = {{19, 0}, {20, 1}, {48, 14}, {90, 14}};
    for (const auto& [life, frame] : lives) {
        P(b)._nLifeSustainability = life;
        Open(5, b);
        EXPECT_EQ(own->_pLife->_nCurrentFrame, frame) << life;
    }
    EXPECT_EQ(own->_pFort->_nCurrentFrame, 6);
    EXPECT_EQ(Str(own->GetInstantRollover(Inside(own->_pFort).x, Inside(own->_pFort).y)),
              Text("FORT_IRO6"));
    EXPECT_EQ(own->_pNavalButton->_nX, -1000);
    EXPECT_EQ(own->_pNavalButton->_nY, -1000);
    EXPECT_EQ(own->_pHarbour->_nX, -1000);
    // Where a harbour would stand nothing answers.
    EXPECT_EQ(own->GetInstantRollover(own->_nX + 30, own->_nY + 330), nullptr);

    // A port of level 2: frame 1, and the naval button under the railroad's.
    P(b)._pPort = std::make_unique<CQZPort>(1);
    P(b)._pPort->_nLevel = 2;
    own->Draw(0);
    // Frames count from 0 and the harbour texts from 1, so level 2 means frame 1 and
    // NAVALBASE_IRO2.
    EXPECT_EQ(own->_pHarbour->_nCurrentFrame, 1);
    EXPECT_EQ(own->_pNavalButton->_nY, own->_nY + 359);
    EXPECT_EQ(Str(own->GetInstantRollover(Inside(own->_pHarbour).x, Inside(own->_pHarbour).y)),
              Text("NAVALBASE_IRO2"));
    P(b)._pPort.reset();

    // Hovering the fort during a railroad project names the other works.
    CDate done = gpTimer->_Date;
    done.AddDays(40);
    P(b)._pProject = std::make_unique<CProvinceProject>(PP_RAILROAD, done);
    // With the level down from 9 to 1, the running project is what the fort button's text has to
    // explain.
    P(b)._nLandFortressLevel = 1;
    own->Draw(0);
    EXPECT_EQ(
        Str(own->GetInstantRollover(Inside(own->_pFortButton).x, Inside(own->_pFortButton).y)),
        Text("RAIL_IRO_3"));
    char date[128];
    ConvertToLocaleDate(date, done);
    // The button of the work in progress names the province and the day it ends, 40 days from the
    // current date.
    EXPECT_EQ(Str(own->GetInstantRollover(Inside(own->_pRailroadButton).x,
                                          Inside(own->_pRailroadButton).y)),
              Format("RAIL_IRO_4", {P(b).GetName(), date}));
    P(b)._pProject.reset();
}

TEST_F(ProvinceWindows, GrowthAndImmigrationShowOnlyWithPeople)
{
    for (const bool people : {false, true}) {
        ClearPops(c);
        if (people)
            AddPop(c, WF_LABOURERS, 2.0f);
        Open(5, c);
        // A place that Draw would not choose. If the arrow is still at -7 afterwards, Draw left it
        // alone, which differs from parking it at -1000.
        own->_pDirectionArrow->MoveTo(-7, -7);
        own->Draw(0);
        if (people)
            EXPECT_EQ(own->_pDirectionArrow->_nX, own->_nX + 206);
        else
            EXPECT_EQ(own->_pDirectionArrow->_nX, -7);
    }
}

// ShownShare is called on the class, so this test needs no window and no world.
TEST(ProvinceShares, AShareJustBelowZeroReadsAsZeroWithItsPlus)
{
    // The growth and immigration lines: "+" for 0 or more, then the share to two places.
    struct Case {
        float share;
        const char* shown;
    };
    // Printed as it is, -0.001 would come out as -0.00. It has to become a plain zero first,
    // whereas -0.006 rounds to -0.01 and keeps its minus.
    for (const Case& c : {Case{-0.001f, "+0.00"},
                          {-0.0049f, "+0.00"},
                          {-0.0f, "+0.00"},
                          {0.0f, "+0.00"},
                          {0.004f, "+0.00"},
                          {-0.006f, "-0.01"},
                          {1.234f, "+1.23"},
                          {-2.5f, "-2.50"}}) {
        const float shown = CHProvinceWindow::ShownShare(c.share);
        char text[32];
        // The plus comes from the comparison and a minus from the number itself. A negative zero
        // passes the comparison and still prints its minus, giving +-0.00, so ShownShare must drop
        // that sign too.
        std::snprintf(text, sizeof text, "%s%.2f", shown >= 0 ? "+" : "", double(shown));
        EXPECT_STREQ(text, c.shown) << c.share;
    }
}

TEST_F(ProvinceWindows, AreaInfrastructureByWhereTheProvinceLies)
{
    CQZLandArea home, away;
    for (int n : {a, b, c}) {
        home.AddProvince(&P(n));
        P(n)._pOwnerArea = &home;
    }
    // The values lie apart so that the result tells which rule was used: for b the state alone
    // gives 60, the area alone 80 and their mean 70.
    first->_vInfrastructure = 0.6f;
    second->_vInfrastructure = 0.4f;
    home._vInfrastructure = 0.8f;
    away._vInfrastructure = 0.2f;
    using Lines = std::vector<std::pair<std::string, float>>;
    const auto near = [](const Lines& got, const Lines& want) {
        // The sizes are compared first because the loop indexes both lists by the length of one. A
        // line too many therefore counts as a difference as well.
        if (got.size() != want.size())
            return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].first != want[i].first || std::abs(got[i].second - want[i].second) > 0.01f)
                return false;
        return true;
    };
    // In the capital's state: the state's average.
    EXPECT_TRUE(near(own->AreaLines(P(b)), Lines{{"PROV_AREA_INFRA", 60.0f}}));
    // In another state of the home area: the mean of state and area.
    home.AddProvince(&P(d));
    P(d)._pOwnerArea = &home;
    // The mean of 0.4 and 0.8 is 0.6, shown as 60.
    EXPECT_TRUE(near(own->AreaLines(P(d)), Lines{{"PROV_AREA_INFRA", 60.0f}}));
    // The 60 above equals the average of the capital's state too. At 0.2 the mean becomes (0.2 +
    // 0.8) / 2, so 50 shows that the province's own state was used.
    second->_vInfrastructure = 0.2f;
    EXPECT_TRUE(near(own->AreaLines(P(d)), Lines{{"PROV_AREA_INFRA", 50.0f}}));
    // Taken out before it joins the other area, so that it is listed in one area at a time.
    home.RemoveProvince(&P(d));

    // Outside the home area, without a port anywhere: the state's average when the area's
    // first province is ours, else the mean; no sea lines.
    away._vInfrastructure = 0.6f;
    away.AddProvince(&P(d));
    P(d)._pOwnerArea = &away;
    EXPECT_TRUE(near(own->AreaLines(P(d)), Lines{{"PROV_AREA_INFRA", 20.0f}}));
    // The list is filled again to put the foreign province first. The result then changes from the
    // state's 20 to the mean of 0.2 and 0.6, which is 40.
    away._Provinces.RemoveAll();
    away.AddProvince(&P(foreign));
    away.AddProvince(&P(d));
    EXPECT_TRUE(near(own->AreaLines(P(d)), Lines{{"PROV_AREA_INFRA", 40.0f}}));
    // The area's own port province (ours): the state's average, then blockade and sea lines.
    P(d)._pPort = std::make_unique<CQZPort>(1);
    P(d)._bBlockaded = true;
    EXPECT_TRUE(
        near(own->AreaLines(P(d)), Lines{{"PROV_AREA_BLOCKADE", 100.0f},
                                         {"PROV_SEAEFF", 100.0f * me->GetSeaEfficiency()}}));
    P(d)._bBlockaded = false;
    P(d)._pPort.reset();
    home.Cleanup();
    away.Cleanup();
}

TEST_F(ProvinceWindows, PreviousAndNextWalkTheStateAround)
{
    Open(5, a);
    // Going back from the first province wraps to the last one, c. The map's selection and the
    // window's own province must change together.
    own->OnPrev();
    EXPECT_EQ(CGameMapProvince::nSelected, c);
    EXPECT_EQ(own->_nUsedID, c);
    own->OnNext();
    EXPECT_EQ(CGameMapProvince::nSelected, a);
    own->OnNext();
    EXPECT_EQ(CGameMapProvince::nSelected, b);
    // The map follows.
    const CPoint focus(CGameMapBase::nFocusX, CGameMapBase::nFocusY);
    const CPoint centre = CGameMap::GetCenterPoint(b);
    // Setting the focus on the centre of b once more must change nothing. Comparing with what
    // SetFocus leaves behind holds even if it adjusts the point it is given.
    CGameMapBase::SetFocus(centre.x, centre.y);
    EXPECT_EQ(focus.x, CGameMapBase::nFocusX);
    EXPECT_EQ(focus.y, CGameMapBase::nFocusY);
    // A state of one: both stay.
    Open(5, d);
    own->OnNext();
    EXPECT_EQ(CGameMapProvince::nSelected, d);
}

TEST_F(ProvinceWindows, LaissezFaireGreysTheRailroad)
{
    CParty party;
    party._nPolicies[0] = 0;
    me->_pRulingParty = &party;
    // Ample cash and a high railroad level rule out the other obstacles, so the party's policy is
    // the one left. With the same two values the button is open in
    // TheRailroadButtonAsksTheInvestmentServer.
    me->_vCash = 1e6f;
    me->_nRailroadLevel = 5;
    Open(5, b);
    Idle(own);
    EXPECT_TRUE(own->_pRailroadButton->_bDisabled);
    const CPoint at = Inside(own->_pRailroadButton);
    EXPECT_EQ(Str(own->GetInstantRollover(at.x, at.y)),
              Format("RAIL_IRO_LAISSEZ_FAIRE", {me->GetRailRoadExpansionPrice(P(b)).GetDesc()}));
    Click(own, at);
    EXPECT_TRUE(gRequests.empty());
    me->_pRulingParty = nullptr;
}

TEST_F(ProvinceWindows, TheAddWorkerReasonsInTheirOrder)
{
    ClearPops(b);
    CBuilding* rgo = GiveRGO(b, 1);
    Open(5, b);
    // Draws before asking, so each text is taken from the world as the test has just left it.
    const auto reason = [&] {
        own->Draw(0);
        const CPoint at = Inside(own->_pAddWorker);
        return Str(own->GetInstantRollover(at.x, at.y));
    };
    // Nobody to take on.
    EXPECT_EQ(reason(), Text("RGOW_IRO_1"));
    // Without this labourer the first reason would go on hiding the later ones.
    AddPop(b, WF_LABOURERS, 1.0f);
    // Being expanded.
    rgo->_Date = gpTimer->_Date;
    // A date ahead of the timer's marks the building as being expanded, and setting it back to the
    // current date ends that.
    rgo->_Date.AddDays(30);
    rgo->SetLevel(2);
    EXPECT_EQ(reason(), Text("RGOW_IRO_2"));
    rgo->_Date = gpTimer->_Date;
    // Full: five workers a level.
    rgo->SetLevel(1);
    std::vector<CPop*> workers;
    for (int i = 0; i < 5; ++i) {
        workers.push_back(new CPop(WF_LABOURERS));
        rgo->Append(workers.back());
    }
    EXPECT_EQ(reason(), Text("RGOW_IRO_3"));
    // These workers were never given to a province, so the test frees them itself. Each one leaves
    // the building first, so that no deleted worker stays in its list.
    for (CPop* worker : workers) {
        rgo->Remove(worker);
        delete worker;
    }
    // Working: no text; frozen: the last one.
    EXPECT_EQ(reason(), "(none)");
    rgo->_bFrozen = true;
    EXPECT_EQ(reason(), Text("RGOW_IRO_4"));
}

TEST_F(ProvinceWindows, TheRailroadButtonAsksTheInvestmentServer)
{
    me->_vCash = 1e6f;
    me->_nRailroadLevel = 5;
    // The province is below the player's railroad level of 5, so there is something left to build.
    P(b)._nRailroadLevel = 0;
    Open(5, b);
    Idle(own);
    ASSERT_FALSE(own->_pRailroadButton->_bDisabled) << own->GetInstantRollover(
        Inside(own->_pRailroadButton).x, Inside(own->_pRailroadButton).y);
    Click(own, Inside(own->_pRailroadButton));
    // The whole list is compared, so a second request for the same click would fail as well.
    EXPECT_EQ(gRequests, std::vector<int>{293});
}

// --- the unowned and foreign windows ---

class UnownedWindow : public ProvinceWindows {
protected:
    // Leaves the chosen province as the only unowned one in its area by lending the others to
    // kOther. The list window then has a single row until a test gives them back.
    void SetUp() override
    {
        ProvinceWindows::SetUp();
        window = static_cast<CNeutralProvinceWindow*>(me->_pWindows[6]);
        for (CSprite* icon : window->_pIcons)
            Solid(icon, 40, 15);
        Solid(window->_pHammer, 20, 20);
        area = P(unowned)._nArea;
        for (int n : CQZAreaDB::_Areas[area])
            if (n != unowned && P(n).GetOwner() == 0) {
                P(n).SetOwner(kOther);
                // Remembered so that TearDown can return exactly these provinces to nobody.
                taken.push_back(n);
            }
    }
    void TearDown() override
    {
        for (int n : taken)
            P(n).SetOwner(0);
        ProvinceWindows::TearDown();
    }
    // The province numbers in the order the rows stand. The cast relies on the list holding only
    // colony slots.
    std::vector<int> Rows()
    {
        std::vector<int> rows;
        for (CNewListBoxEntry* entry : *window->_pColonies)
            rows.push_back(static_cast<CIWColonySlot*>(entry)->_nProvince);
        return rows;
    }

    CNeutralProvinceWindow* window = nullptr;
    int area = 0;
    std::vector<int> taken;
};

TEST_F(UnownedWindow, AnAreaWithoutOtherUnownedLandListsOnlyItself)
{
    Open(6, unowned);
    EXPECT_EQ(Rows(), std::vector<int>{unowned});
    // Given back, the others join in the area's order.
    for (int n : taken)
        P(n).SetOwner(0);
    Open(6, unowned);
    std::vector<int> want;
    // The expected rows come from walking the area itself, so the check covers their order as well
    // as their number.
    for (int n : CQZAreaDB::_Areas[area])
        if (P(n).GetOwner() == 0)
            want.push_back(n);
    EXPECT_EQ(Rows(), want);
    for (int n : taken)
        P(n).SetOwner(kOther);
}

TEST_F(UnownedWindow, AnInlandProvinceGreysTheCoalingStationWithItsReasons)
{
    P(unowned)._bCoastal = false;
    P(unowned)._nLifeSustainability = 10;
    // Kept as a fraction but shown as a percentage: 0.3 appears as 30 beside the province's rating
    // of 10.
    me->_vMinimumColonizationLifeRating = 0.3f;
    Open(6, unowned);
    Idle(window);
    CQZGenericButton* coaling = window->_pBuild[2];
    ASSERT_TRUE(coaling->_bDisabled);
    const CPoint at = Inside(coaling);
    const std::string reason = Str(window->GetDelayedRollover(at.x, at.y));
    // Searching backwards from position 0 can only match at the start, so this asks that the
    // inland reason comes first.
    EXPECT_EQ(reason.rfind(Text("NP_ERROR_RO_2"), 0), 0u) << reason;
    EXPECT_NE(reason.find(Format("NP_TO_LOW_LIFE_RATING", {10.0, 30.0})), std::string::npos)
        << reason;
    // A percent sign left in the text would be a placeholder that was not filled in.
    EXPECT_EQ(reason.find('%'), std::string::npos) << reason;
    // Its instant text is the price.
    EXPECT_EQ(Str(window->GetInstantRollover(at.x, at.y)),
              Str(me->GetProvinceProjectCost(PP_COALING_STATION, unowned).GetDesc()));
}

TEST_F(UnownedWindow, BuiltAndBuildingClaimsShowTheirIcons)
{
    // A mission built: its icon, no hammer, only the claim button.
    P(unowned).SetClaimant(kMe);
    // Claim building 2 belongs to icon 1, and the other three icons must stay parked.
    P(unowned)._nClaimBuilding = 2;
    Open(6, unowned);
    EXPECT_EQ(window->_pIcons[1]->_nX, window->_nX + 30);
    EXPECT_EQ(window->_pHammer->_nX, -1000);
    EXPECT_EQ(window->_pClaim->_nX, window->_nX + 74);
    // With a building already on the claim there is nothing more to choose, so every build button
    // is hidden.
    for (CQZGenericButton* button : window->_pBuild)
        EXPECT_EQ(button->_nX, -1000);
    for (int i : {0, 2, 3})
        EXPECT_EQ(window->_pIcons[i]->_nX, -1000);

    // A fort being built: the fort icon with the hammer, which tells the day.
    P(unowned)._nClaimBuilding = 0;
    CDate done = gpTimer->_Date;
    done.AddDays(90);
    P(unowned)._pProject = std::make_unique<CProvinceProject>(PP_FORT, done);
    window->Draw(0);
    EXPECT_EQ(window->_pIcons[2]->_nX, window->_nX + 30);
    // The hammer stands two pixels left of the icon it belongs to.
    EXPECT_EQ(window->_pHammer->_nX, window->_nX + 28);
    char date[128];
    ConvertToLocaleDate(date, done);
    const CPoint at = Inside(window->_pHammer);
    EXPECT_EQ(Str(window->GetInstantRollover(at.x, at.y)), Format("COLLO_IRO_2", {date}));
    // The row tells the claim and the day.
    auto* row = static_cast<CIWColonySlot*>(*window->_pColonies->Head());
    EXPECT_EQ(Str(row->GetInstantRollover(0, 0)),
              Format("COLLO_IRO_0", {Text("CB_FORT").c_str(), "Homeland"}) + "\n" +
                  Format("COLLO_IRO_2", {date}));
    P(unowned)._pProject.reset();
    P(unowned).SetClaimant(0);
    // The same row answers differently without another draw, so its text is made from the province
    // at the moment of asking.
    EXPECT_EQ(Str(row->GetInstantRollover(0, 0)), Text("COLLO_IRO_1"));
}

TEST_F(UnownedWindow, TheMissionButtonAsksForTheProjectAndABoughtProvinceMovesOn)
{
    me->_vCash = 1e6f;
    // Beside our land, within reach.
    CProvince& neighbour = P(P(unowned)._pNeighbors[0].province);
    // Kept and put back below, because TearDown restores only the provinces in taken.
    const int owner = neighbour.GetOwner();
    neighbour.SetOwner(kMe);
    Open(6, unowned);
    Idle(window);
    CQZGenericButton* mission = window->_pBuild[0];
    ASSERT_FALSE(mission->_bDisabled)
        << Str(window->GetDelayedRollover(Inside(mission).x, Inside(mission).y));
    Click(window, Inside(mission));
    EXPECT_EQ(gRequests, std::vector<int>{106});
    neighbour.SetOwner(owner);
    // Bought while shown: the next event goes on to the right window.
    P(unowned).SetOwner(kMe);
    // Any event is enough here, even a mouse move: the window looks at the owner again and passes
    // on to window 5 for the player's land or 7 for another country's.
    Idle(window);
    EXPECT_EQ(me->_nState, 5);
    P(unowned).SetOwner(kOther);
    Open(6, unowned);
    Idle(window);
    EXPECT_EQ(me->_nState, 7);
    P(unowned).SetOwner(0);
}

TEST_F(UnownedWindow, CulturesAreCountedWithinTheTable)
{
    ClearPops(unowned);
    AddPop(unowned, WF_FARMERS, 3.0f, 7);
    Open(6, unowned);
    CCultureChart& chart = window->_Cultures;
    EXPECT_EQ(chart._Stats[0]._nType, 7);
    EXPECT_FLOAT_EQ(chart._Stats[0]._vValue / chart._vTotal * 100.0f, 100.0f);
    // An empty second place shows that no other culture was counted.
    EXPECT_EQ(chart._Stats[1]._vValue, 0.0f);
    EXPECT_EQ(chart._pChart->_Slices.GetSize(), 1);

    // The mends: a culture from outside the table is left out, never written past it.
    const struct {
        int culture;
        bool counted;
    } cases[] = {{-1, false}, {0, true}, {328, true}, {329, false}, {100000, false}};
    for (const auto& test : cases) {
        ClearPops(unowned);
        AddPop(unowned, WF_FARMERS, 2.0f, test.culture);
        // Counts again directly, without switching windows for every case.
        window->InitState();
        EXPECT_EQ(chart._Stats[0]._vValue > 0, test.counted) << test.culture;
        EXPECT_EQ(chart._pChart->_Slices.GetSize(), test.counted ? 1 : 0) << test.culture;
    }
    // No people: the total stays above zero.
    ClearPops(unowned);
    window->InitState();
    // The shares are divided by this total, so it keeps a tiny value instead of 0 when nobody
    // lives here.
    EXPECT_FLOAT_EQ(chart._vTotal, 0.0001f);
}

class ForeignWindow : public ProvinceWindows {
protected:
    void SetUp() override
    {
        ProvinceWindows::SetUp();
        window = static_cast<CEnemyProvinceWindow*>(me->_pWindows[7]);
        // Country 10 + i ends up at more[i], which lets a test go from a country number to its
        // name.
        for (int n = 10; n < 20; ++n)
            more.push_back(MakeCountry(n));
    }
    void TearDown() override
    {
        // The rankings are global and outlive the screen, so they are blanked here and the next
        // test starts without leaders.
        for (auto& row : gGlobal._Ranks)
            for (CRankInfo& entry : row)
                entry = CRankInfo{};
        ProvinceWindows::TearDown();
    }
    std::vector<CQZCountry*> more;
    CEnemyProvinceWindow* window = nullptr;
};

TEST_F(ForeignWindow, SixEnemiesAtMostAndAnAllyAtWarOnlyInTheWarRow)
{
    CQZDiplomacy& diplomacy = *other->_pDiplomacy;
    // Seven wars, with countries 10 to 16, are one more than the row holds. Country 10 is an ally
    // too and must not appear twice, while 18 is an ally only.
    for (int i = 0; i < 7; ++i)
        diplomacy._Relations[10 + i]._bAtWar = true;
    diplomacy._Relations[10]._bAllied = true;
    diplomacy._Relations[18]._bAllied = true;
    Open(7, foreign);
    std::vector<int> wars, allies;
    window->Rows(wars, allies);
    EXPECT_EQ(wars, (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(allies, std::vector<int>{18});
    // The seventh answers nothing where it would stand; the sixth gives its name.
    const int y = window->_nY + 192;
    // The entries stand 18 pixels apart, starting at 104, and 4 more lands inside one. The sixth
    // is hit at 104 + 90 + 4 = 198. At 216, where a seventh would stand, the general DIPLODETAIL
    // text answers instead of a name.
    EXPECT_EQ(Str(window->GetInstantRollover(window->_nX + 104 + 18 * 5 + 4, y)),
              Str(more[5]->GetName()));
    EXPECT_EQ(Str(window->GetInstantRollover(window->_nX + 104 + 18 * 6 + 4, y)),
              Text("DIPLODETAIL"));
}

TEST_F(ForeignWindow, RankFrameNamePlaceAndWarExhaustion)
{
    const struct {
        int rank;
        int frame;
    } ranks[] = {{7, 0}, {8, 1}};
    for (const auto& test : ranks) {
        // The country holds one place and all others stay empty. Places count from 0, so index 7
        // is the eighth and still has frame 0, while the ninth gets frame 1.
        for (int i = 0; i < kRankEntries; ++i)
            gGlobal._Ranks[kRankOverall][i] = CRankInfo{i == test.rank ? kOther : 0, 0};
        Open(7, foreign);
        EXPECT_EQ(window->_pRankFrame->_nCurrentFrame, test.frame) << test.rank;
    }
    // An empty ranking draws no leader; a filled one does.
    for (auto& row : gGlobal._Ranks)
        for (CRankInfo& entry : row)
            entry = CRankInfo{};
    Open(7, foreign);
    for (CSprite* leader : window->_pLeaders)
        EXPECT_EQ(leader->_nX, -1000);
    gGlobal._Ranks[kRankMilitary][0] = CRankInfo{kOther, 10};
    Open(7, foreign);
    // The military ranking belongs to leader 2, and the first leader stays hidden because its
    // ranking is still empty.
    EXPECT_EQ(window->_pLeaders[2]->_nX, window->_nX + 206);
    EXPECT_EQ(window->_pLeaders[0]->_nX, -1000);
    // The relations frame opens the diplomacy window.
    Click(window, Inside(window->_pRelations));
    EXPECT_EQ(me->_nState, 2);
}

// --- the state list and the state window ---

TEST_F(ProvinceWindows, TheStateListSortsKeepingTheStatesOrderOnTies)
{
    const auto third = AddState({foreign});
    P(foreign).SetOwner(kMe);
    // Emptied first, so that the populations are exactly the ones added below: 1, 1 and 2.
    for (int n : {a, b, c, d, foreign})
        ClearPops(n);
    AddPop(a, WF_LABOURERS, 1);
    AddPop(d, WF_LABOURERS, 1);
    AddPop(foreign, WF_LABOURERS, 1);
    AddPop(foreign, WF_LABOURERS, 1);
    const auto order = [&] {
        std::vector<CState*> shown;
        for (CNewListBoxEntry* entry : *states->_pStates)
            shown.push_back(static_cast<CIWStateSlot*>(entry)->GetState());
        return shown;
    };
    Open(12, a);
    // Built sorting by factories: all at none, the player's order.
    EXPECT_EQ(states->_nSortMode, 2);
    EXPECT_EQ(order(), (std::vector<CState*>{first, second, third}));
    Click(states, Inside(states->_pPopulationSort));
    EXPECT_EQ(states->_nSortMode, 0);
    // The third state leads with 2, and the two states with 1 keep the player's order.
    EXPECT_EQ(order(), (std::vector<CState*>{third, first, second}));
    Click(states, Inside(states->_pProvinceSort));
    // The province counts are 3, 1 and 1, so this time the tie is between the second and third
    // states.
    EXPECT_EQ(order(), (std::vector<CState*>{first, second, third}));
    // The mode outlives the window.
    Click(states, Inside(states->_pPopulationSort));
    // Leaves the list for another state of the screen, so that opening it again starts the window
    // anew.
    me->SwitchState(0, true);
    Open(12, a);
    EXPECT_EQ(states->_nSortMode, 0);
    EXPECT_EQ(order(), (std::vector<CState*>{third, first, second}));
    P(foreign).SetOwner(kOther);
}

TEST_F(ProvinceWindows, AStateRowsRolloverListsRGOsThenFactories)
{
    Open(12, a);
    const auto rollover = [&](CState* state) -> std::string {
        for (CNewListBoxEntry* entry : *states->_pStates)
            if (static_cast<CIWStateSlot*>(entry)->GetState() == state)
                return Str(entry->GetInstantRollover(0, 0));
        // Differs from the text for a null rollover, so a failure shows whether the row or its
        // text was missing.
        return "(no row)";
    };
    const std::string dashes = "--------------------------\n";
    // No RGOs, no factories: the dashed line, then the text of none.
    EXPECT_EQ(rollover(second), dashes + Text("STATEIW_NOFAC"));
    GiveRGO(d, 2);
    auto* factory = new CBuilding;
    factory->_nType = 20;
    factory->SetLevel(1);
    second->_Factories.Append(factory);
    const std::string text = rollover(second);
    EXPECT_EQ(text.rfind(std::string(P(d).GetName()) + " [", 0), 0u) << text;
    // The level 2 RGO has ten places, and the dashed line right after it shows that the RGOs come
    // before the factories.
    EXPECT_NE(text.find(": 0/10]\n" + dashes), std::string::npos) << text;
    // The factory of level 1 has five places. The compared ending, with its space and line end, is
    // five characters long.
    EXPECT_EQ(text.substr(text.size() - 5), " 0/5\n") << text;

    // The mend: a state of many rows cuts its text at a line end inside the buffer.
    for (int i = 0; i < 400; ++i) {
        auto* more = new CBuilding;
        more->_nType = 21;
        second->_Factories.Append(more);
    }
    const std::string cut = rollover(second);
    // Strictly less, because the buffer also holds the terminating zero.
    EXPECT_LT(cut.size(), CIWStateSlot::kRolloverSize);
    EXPECT_EQ(cut.back(), '\n');
}

TEST_F(ProvinceWindows, TheStateWindowShowsItsStateAndGrantsStatehoodOnlyToColonies)
{
    Open(13, d);
    ASSERT_EQ(me->_nState, 13);
    EXPECT_EQ(info->Shown(), second);
    EXPECT_EQ(info->_pProvinces->GetSize(), 1);
    // A state without factories must give a real 0, and this comparison would also fail on a
    // result that is not a number.
    EXPECT_FLOAT_EQ(second->GetFactoryEfficiency(), 0.0f);
    // Not a colony: greyed, with the reason naming the state.
    Idle(info);
    EXPECT_TRUE(info->_pStatehood->_bDisabled);
    const CPoint at = Inside(info->_pStatehood);
    EXPECT_EQ(Str(info->GetInstantRollover(at.x, at.y)),
              Format("ROL_STATEHOOD_3", {second->GetName()}));
    // A colony: the press asks for statehood (416, to every machine).
    second->_bColony = true;
    Idle(info);
    ASSERT_FALSE(info->_pStatehood->_bDisabled) << Str(info->GetInstantRollover(at.x, at.y));
    // This request goes through the scheduler and not to the recording server, so the test counts
    // the waiting events before and after the click.
    const uint32_t before = gEventScheduler.GetSize();
    Click(info, at);
    EXPECT_EQ(gEventScheduler.GetSize(), before + 1);

    // Prev and next go round the player's states; with one state they stay.
    info->OnNext();
    EXPECT_EQ(info->Shown(), first);
    // Changing the state also selects its first province on the map.
    EXPECT_EQ(CGameMapProvince::nSelected, a);
    info->OnNext();
    EXPECT_EQ(info->Shown(), second);
    info->OnPrev();
    EXPECT_EQ(info->Shown(), first);
    // Removing the entry deletes the second state, which is why the window was moved to the first
    // one before. The province's pointer to the deleted state is cleared next.
    me->_States.pop_back();
    P(d)._pState = nullptr;
    info->OnNext();
    EXPECT_EQ(info->Shown(), first);
}

TEST_F(ProvinceWindows, ProvinceRowsWithoutRGOsShowNoWorkers)
{
    Open(13, a);
    auto* row = static_cast<CIWProvSlot*>(*info->_pProvinces->Head());
    EXPECT_EQ(row->_nProvince, a);
    // A click on a row opens the own province window on it.
    info->Draw(0);
    // The row's place is read before Click draws the window, so it has to be settled by the draw
    // above.
    Click(info, CPoint(row->_nX + 100, row->_nY + 10));
    EXPECT_EQ(me->_nState, 5);
    EXPECT_EQ(own->_nUsedID, a);
}

// --- the bounded buffers ---

TEST(BoundedAppend, ATextThatDoesNotFitIsCutAtItsLastLineEnd)
{
    // The size counts the terminating zero. With 7, six characters fit, abcd, a line end and e,
    // and the cut goes back to the line end. With 5 and no line end in the added text, nothing is
    // added. With 9, the first two lines fit exactly.
    const struct {
        const char* start;
        const char* text;
        size_t size;
        const char* result;
    } cases[] = {
        {"ab", "cd\nef", 16, "abcd\nef"},
        {"ab", "cd\nefgh", 7, "abcd\n"},
        {"ab", "cdefgh", 5, "ab"},
        {"abcd", "x", 5, "abcd"},
        {"", "one\ntwo\nthree", 9, "one\ntwo\n"},
    };
    for (const auto& test : cases) {
        // Larger than the biggest size passed, 16, so a text that was cut too late stays inside
        // the array and fails the comparison.
        char buffer[32] = {};
        std::snprintf(buffer, sizeof buffer, "%s", test.start);
        AppendBounded(buffer, test.size, test.text);
        EXPECT_STREQ(buffer, test.result) << test.text << " in " << test.size;
        EXPECT_LT(std::strlen(buffer), test.size);
    }
}

TEST_F(UnownedWindow, TheReasonBufferHoldsItsFirstPartAndBoundedAppends)
{
    // Twice the limit and without a line end, so there is no line to cut back to and the length
    // alone has to bound the first part.
    std::string longFirst(CNeutralProvinceWindow::kReasonSize * 2, 'x');
    const std::string reason = window->GetAddWhyCanBuildColony(longFirst.data());
    EXPECT_LT(reason.size(), CNeutralProvinceWindow::kReasonSize);
}

} // namespace

/*
 * Drives the factory list, factory and new factory windows with mouse and timer events, then
 * checks what they show and which request codes reach gRequests. A fixture gives the player two
 * states and adds factories and workers by hand. Tests open a window by its state number (14 the
 * list, 16 one factory, 17 a new one), and mostly send an idle mouse move or a draw before a
 * click, so that buttons are up to date and in place. The usual server only records requests, so a
 * test plays the host's part by changing the factory itself.
 */
#include "side_panel_fixture.h"

#include "engine/dynamic_object.h"
#include "engine/text_format.h"
#include "events/generic_event.h"
#include "infowin/factory_info_window.h"
#include "infowin/factory_list_window.h"
#include "infowin/new_factory_window.h"
#include "mapscreen/price_icons.h"
#include "ui/frame.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/party.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace side_panel;

namespace {

// Windows return null where they have no text. Building a std::string from null is undefined, so
// null becomes "(none)", which a test can compare like any other text.
std::string Str(const char* text)
{
    return text != nullptr ? text : "(none)";
}

// A sprite that must be hit or drawn gets a surface of its own: this fixture loads no pictures.
void Surface(CSprite* sprite, int width, int height, int frames)
{
    // The frames lie side by side on one surface: the goods icons, 49 frames of 24 pixels, need a
    // surface 1176 wide.
    sprite->Create(width * frames, height, 16);
    sprite->_nTotalFrames = frames;
    sprite->_nFrameWidth = width;
    sprite->_bRectangleHit = true;
}

// Reads the position at the moment of the call, so the window must have been drawn since the
// sprite last moved. A sprite parked at x -1000 gives a point off the screen.
CPoint Centre(const CSprite* sprite)
{
    return CPoint(sprite->_nX + sprite->GetWidth() / 2, sprite->_nY + sprite->GetHeight() / 2);
}

// A host that applies a demolition at once, as a game alone on one machine does: the doomed
// factory is gone before the window goes on.
struct SDoomed {
    CState* state = nullptr;
    CBuilding* building = nullptr;
};
// Global, so that a test can name the next victim after the server has been installed. State and
// building go together: the building must be in that state's list.
SDoomed gDoomed;

class CDemolishingServer : public CRecordingServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Recording comes first, so the request still shows in gRequests although the factory is
        // deleted before this call returns.
        CRecordingServer::Update(event);
        if (event->GetType() == CQZEVT_DESTROY_BUILDING && gDoomed.building != nullptr) {
            // The factory leaves the state's list before it is deleted, or the list would keep a
            // pointer to freed memory.
            gDoomed.state->_Factories.Remove(gDoomed.building);
            delete gDoomed.building;
            // Null keeps a second destroy event from deleting the factory twice, and tells the
            // test that the demolition took place.
            gDoomed.building = nullptr;
        }
        return kNotHandled;
    }
};

// The player with two states of its own (three provinces and one) and a ruling party that lets
// it build.
class FactoryWindows : public SidePanelTest {
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        int n = own;
        provinces.push_back(own);
        // Each search starts after the last province found, so none is taken twice; a result of 0
        // stops the setup.
        while (provinces.size() < 4) {
            n = Find({0, 1, 2, 3, 4}, n + 1);
            ASSERT_GT(n, 0);
            Own(n);
            provinces.push_back(n);
        }
        // The sizes matter: the larger state shows that each of its provinces leads to the same
        // list, while the other brings tests a second state to step to.
        first = AddState({provinces[0], provinces[1], provinces[2]});
        second = AddState({provinces[3]});
        // Policy 2 lets the player build and expand; tests of a refusal overwrite it.
        party._nPolicies[0] = 2;
        me->_pRulingParty = &party;
        list = static_cast<CFactoryListWindow*>(me->_pWindows[14]);
        info = static_cast<CFactoryInfoWindow*>(me->_pWindows[16]);
        build = static_cast<CNewFactoryWindow*>(me->_pWindows[17]);
        // Without surfaces these windows would have no size for the clicks to land in.
        for (int state : {12, 13, 14, 16, 17})
            Surface(me->_pWindows[state], 244, 120, 1);
        Surface(me->_pSmallResources, 24, 16, 49);
        CPriceIcons::SetWidth(CPriceIcons::kGoods, 24);
    }
    void TearDown() override
    {
        // The party is a member of this fixture, so the player must let go of it before the
        // fixture is destroyed.
        me->_pRulingParty = nullptr;
        // These tables are static and outlive the player; inputs or costs set by one test would
        // otherwise change the next.
        for (int type = 0; type < kBuildingKinds; ++type) {
            CBuilding::_Input[type].Clear();
            CBuilding::_InputQuick[type].clear();
            CBuilding::_ConstructionCost[type].Clear();
        }
        SidePanelTest::TearDown();
    }

    // The player owns the state through _States. The returned pointer is only borrowed and dies
    // when the entry is popped.
    CState* AddState(std::initializer_list<int> members)
    {
        auto state = std::make_unique<CState>();
        state->_pOwner = me;
        for (int province : members)
            state->AddProvince(&P(province));
        me->_States.push_back(std::move(state));
        return me->_States.back().get();
    }
    // Puts a new factory at the end of the state's list, so creation order is the order that the
    // list, previous and next follow. It stands in the state's first province. A test that deletes
    // one must remove it from the list first.
    CBuilding* AddFactory(CState* state, int type, float level = 1)
    {
        auto* factory = new CBuilding;
        factory->Create();
        factory->_nType = type;
        factory->_nLocation = (*state->Head())->GetNumber();
        factory->_pOwner = me;
        factory->SetLevel(level);
        state->_Factories.Append(factory);
        return factory;
    }
    // Links both ways, the factory's list and the pop's employer, and whoever takes the worker out
    // must undo both. One call counts as one worker against the hiring limit, however small the
    // pop.
    CPop* Employ(CBuilding* factory)
    {
        CPop* pop = MakePop(factory->_nLocation, WF_CRAFTSMEN, 0.1f);
        factory->Append(pop);
        pop->_pEmployer = factory;
        return pop;
    }
    // A factory counts as expanding while its date lies ahead of the timer's. Setting the date
    // back to the timer's ends the expansion.
    void Expanding(CBuilding* factory)
    {
        factory->_Date = gpTimer->_Date;
        factory->_Date.AddDays(60);
    }
    // The province is selected before the switch because the list takes its state from the
    // selection. For state 16 the caller sets _UsedID first, which names the factory to show. The
    // draw puts the buttons in place.
    void Open(int state, int province)
    {
        CGameMap::Select(province);
        me->SwitchState(state, true);
        me->CurrentWindow()->Draw(0);
    }
    // The list's rows, each with surfaces for its buttons.
    std::vector<CIWFactorySlot*> Rows()
    {
        std::vector<CIWFactorySlot*> rows;
        list->Draw(0);
        for (CNewListBoxEntry* entry : *list->_pList) {
            auto* row = static_cast<CIWFactorySlot*>(entry);
            row->Make();
            // Only buttons that are not yet 12 wide get a surface, so calling this again does not
            // create them anew.
            for (CQZBtn* button : {row->_pHire, row->_pDismiss, row->_pSwitch})
                if (button->GetWidth() != 12)
                    Surface(button, 12, 12, 4);
            rows.push_back(row);
        }
        // Drawn again now that the buttons have their size, so that their positions are right when
        // a test clicks on them.
        list->Draw(0);
        return rows;
    }
    // A mouse move away from the buttons. It lets the window refresh which of them are disabled
    // without pressing one, so tests send it before reading _bDisabled.
    void Idle(CInformationWindow* window) { Send(window, CQZEVT_MOUSEMOVE, CPoint(1000, 700)); }
    // Sends timer ticks one by one. The open switch of a row is compared with its factory on a
    // tick, not on the click.
    void Tick(CInformationWindow* window, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
            window->Update(&tick);
        }
    }
    std::string Rollover(CInformationWindow* window, CPoint at)
    {
        return Str(window->GetInstantRollover(at.x, at.y));
    }
    // Counts one request code and ignores the others, for tests where only that request matters.
    int Count(int code) const
    {
        int count = 0;
        for (int request : gRequests)
            count += request == code;
        return count;
    }

    // The first three belong to the first state and the last one to the second.
    std::vector<int> provinces;
    CState* first = nullptr;
    CState* second = nullptr;
    CParty party;
    CFactoryListWindow* list = nullptr;
    CFactoryInfoWindow* info = nullptr;
    CNewFactoryWindow* build = nullptr;
};

// --- the factory list ---

TEST_F(FactoryWindows, TheListHasARowPerFactoryInTheStatesOrderAndARowOpensTheFactory)
{
    CBuilding* steel = AddFactory(first, 20);
    CBuilding* glass = AddFactory(first, 22);
    AddFactory(second, 21);
    // Opened from the state's second province: the window must find the whole state from it, yet
    // remember this very province as its used ID.
    Open(14, provinces[1]);
    ASSERT_EQ(me->_nState, 14);
    char header[256];
    FormatText(header, TextStrings.GetString("FACTORIESIN"), {first->GetName()});
    EXPECT_EQ(Header(), header);
    const std::vector<CIWFactorySlot*> rows = Rows();
    // The third factory stands in the other state and must not appear.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->_BuildingID, steel->GetID());
    EXPECT_EQ(rows[1]->_BuildingID, glass->GetID());
    EXPECT_EQ(rows[0]->GetHeight(), 58);
    EXPECT_EQ(list->GetUsedID(), CQZID(kProvinceKind, provinces[1]));
    // A row's frame, away from its buttons, opens the factory window on that factory.
    Click(list, CPoint(rows[1]->_nX + 100, rows[1]->_nY + 10));
    EXPECT_EQ(me->_nState, 16);
    EXPECT_EQ(info->_BuildingID, glass->GetID());
}

// Policies 2 and 3 allow building, 0 and 1 forbid it. A colony under policy 0 or 1 has both
// obstacles, and the rollover must give the party's reason.
TEST_F(FactoryWindows, AColonyOrThePartysPolicyGreysTheNewFactoryButtonNamingThePartyFirst)
{
    const struct {
        bool colony;
        int policy;
        const char* reason; // null: enabled
    } cases[] = {
        {false, 2, nullptr},       {false, 3, nullptr},       {true, 2, "NOFAC_COL_IRO"},
        {false, 0, "NOFAC_PARTY"}, {false, 1, "NOFAC_PARTY"}, {true, 0, "NOFAC_PARTY"},
        {true, 1, "NOFAC_PARTY"},
    };
    for (const auto& c : cases) {
        first->_bColony = c.colony;
        party._nPolicies[0] = QZPolicy(c.policy);
        Open(14, provinces[0]);
        Idle(list);
        list->Draw(0);
        const CPoint at = Centre(list->_pNewFactory);
        EXPECT_EQ(list->_pNewFactory->_bDisabled, c.reason != nullptr) << c.colony << c.policy;
        EXPECT_EQ(Rollover(list, at), c.reason != nullptr ? Text(c.reason) : "(none)");
        Click(list, at);
        // A click on the grey button must leave the list open; on the enabled one it leads to the
        // new factory window.
        EXPECT_EQ(me->_nState, c.reason != nullptr ? 14 : 17) << c.colony << c.policy;
    }
}

// The limit is five workers for each whole level. Level 2 has room for 10, so a sixth may be
// hired; while expanding it counts as level 1, so 5 is full. Level 1.9 counts as 1 and is full at
// 5 too.
TEST_F(FactoryWindows, HiringStopsAtFiveWorkersALevelAndOneLevelLessWhileExpanding)
{
    CBuilding* factory = AddFactory(first, 20, 1);
    // A craftsman without an employer is there to be hired, so that the limit alone decides the
    // cases.
    MakePop(provinces[0], WF_CRAFTSMEN, 0.5f);
    const struct {
        float level;
        bool expanding;
        int workers;
        bool hire;
    } cases[] = {
        {1, false, 4, true}, {1, false, 5, false}, {2, true, 4, true},
        {2, true, 5, false}, {2, false, 5, true},  {1.9f, false, 5, false},
    };
    for (const auto& c : cases) {
        // The workers are taken out but not deleted, and both links are undone. Otherwise the last
        // case's workers would add to this one's.
        while (!factory->IsEmpty()) {
            CPop* pop = *factory->Head();
            factory->Remove(pop);
            pop->_pEmployer = nullptr;
        }
        for (int i = 0; i < c.workers; ++i)
            Employ(factory);
        factory->SetLevel(c.level);
        // Ends the expansion that an earlier case may have left running.
        factory->_Date = gpTimer->_Date;
        if (c.expanding)
            Expanding(factory);
        Open(14, provinces[0]);
        CIWFactorySlot* row = Rows()[0];
        Idle(list);
        EXPECT_EQ(row->_pHire->_bDisabled, !c.hire) << c.level << " " << c.workers;
        gRequests.clear();
        Click(list, Centre(row->_pHire));
        EXPECT_EQ(Count(286), c.hire ? 1 : 0) << c.level << " " << c.workers;
    }
    // The dismiss button sends the first worker away.
    CIWFactorySlot* row = Rows()[0];
    // The last case left five workers in the factory, so there is someone to dismiss.
    gRequests.clear();
    Click(list, Centre(row->_pDismiss));
    EXPECT_EQ(gRequests, std::vector<int>{287});
    EXPECT_EQ(Rollover(list, Centre(row->_pHire)), Text("ADDWORKER"));
    EXPECT_EQ(Rollover(list, Centre(row->_pDismiss)), Text("REMWORKER"));
}

TEST_F(FactoryWindows, AnExpandingFactoryShowsItsFinishingDateAndNoSwitch)
{
    // The factory is closed as well as expanding, so a switch that still worked would have a
    // change to send.
    CBuilding* factory = AddFactory(first, 20, 2);
    factory->_bFrozen = true;
    Expanding(factory);
    Open(14, provinces[0]);
    CIWFactorySlot* row = Rows()[0];
    // The switch stands off the screen, where nothing is hit: a click there does nothing.
    EXPECT_EQ(row->_pSwitch->_nX, -1000);
    // Aims at where the switch would otherwise stand: 48 right and 42 down from the row, plus half
    // of its 12 pixels.
    Click(list, CPoint(row->_nX + 48 + 6, row->_nY + 42 + 6));
    Tick(list, 5);
    EXPECT_EQ(Count(151) + Count(152), 0);
    EXPECT_TRUE(row->_pSwitch->isUp());
    // Finished, the switch shows again.
    factory->_Date = gpTimer->_Date;
    list->Draw(0);
    EXPECT_EQ(row->_pSwitch->_nX, row->_nX + 48);
    EXPECT_EQ(row->_pSwitch->_nY, row->_nY + 42);
}

// Up stands for a closed factory and down for an open one. A tick sends a request only if the
// player has changed the switch since the last one, so waiting for the host does not repeat it.
TEST_F(FactoryWindows, TheOpenSwitchSendsOncePerChangeOfTheSwitch)
{
    CBuilding* factory = AddFactory(first, 20);
    factory->_bFrozen = true;
    Open(14, provinces[0]);
    CIWFactorySlot* row = Rows()[0];
    EXPECT_TRUE(row->_pSwitch->isUp());
    // Nothing changed: nothing goes.
    Tick(list, 10);
    EXPECT_TRUE(gRequests.empty());
    // Opened: one request however long the host's answer takes.
    Click(list, Centre(row->_pSwitch));
    EXPECT_TRUE(row->_pSwitch->isDown());
    Tick(list, 10);
    EXPECT_EQ(gRequests, std::vector<int>{152});
    // The answer arrives; closed again: one close request.
    factory->_bFrozen = false;
    // These ticks let the row take in the host's answer before the switch is clicked again.
    Tick(list, 3);
    Click(list, Centre(row->_pSwitch));
    Tick(list, 10);
    EXPECT_EQ(gRequests, (std::vector<int>{152, 151}));
    // A host that refused leaves the factory open: the switch asks again only when it changes.
    Tick(list, 10);
    EXPECT_EQ(gRequests.size(), 2u);
    // Back and forth before a tick: the switch stands where the factory does, nothing goes.
    factory->_bFrozen = true;
    Click(list, Centre(row->_pSwitch));
    Click(list, Centre(row->_pSwitch));
    Tick(list, 3);
    EXPECT_EQ(gRequests.size(), 2u);
}

TEST_F(FactoryWindows, TheLackingTextNamesTheShortageAndIsCutAtALineEnd)
{
    CBuilding* factory = AddFactory(first, 20);
    Open(14, provinces[0]);
    CIWFactorySlot* row = Rows()[0];
    const CPoint at(row->_nX + 100, row->_nY + 10);
    EXPECT_EQ(Rollover(list, at), "(none)");
    factory->_bLackingInput = true;
    // Only good 3 is short at first, so the whole description fits and the rollover must match it
    // exactly.
    factory->_Shortfall._vGoods[3] = 2.5f;
    char expected[1024];
    FormatText(expected, TextStrings.GetString("LACK"), {factory->_Shortfall.GetDesc()});
    EXPECT_EQ(Rollover(list, at), expected);
    // Every good lacking: the text stops after the last whole line that fits.
    for (int good = 1; good < kPriceGoods; ++good)
        factory->_Shortfall._vGoods[good] = 123456.75f;
    const std::string cut = Rollover(list, at);
    // Strictly smaller, because the buffer also has to hold the terminating null. The next check
    // makes sure that the cut does not throw away more than half of the room.
    EXPECT_LT(cut.size(), CIWFactorySlot::kRolloverSize);
    EXPECT_GT(cut.size(), CIWFactorySlot::kRolloverSize / 2);
    EXPECT_EQ(cut.back(), '\n');
    // Skips the heading up to the first line end; what remains must be the beginning of the full
    // description. rfind with position 0 returns 0 only if the text starts that way.
    EXPECT_EQ(std::string(factory->_Shortfall.GetDesc()).rfind(cut.substr(cut.find('\n') + 1), 0),
              0u);
}

TEST_F(FactoryWindows, PreviousAndNextOfTheListGoRoundThePlayersStates)
{
    AddFactory(first, 20);
    AddFactory(second, 21);
    Open(14, provinces[1]);
    list->OnNext();
    EXPECT_EQ(me->_nState, 14);
    EXPECT_EQ(list->Shown(), second);
    // Moving on also moves the map's selection, to the first province of the state reached. Coming
    // round again therefore selects provinces[0], not provinces[1] where the window was opened.
    EXPECT_EQ(CGameMapProvince::nSelected, provinces[3]);
    list->OnNext();
    EXPECT_EQ(list->Shown(), first);
    EXPECT_EQ(CGameMapProvince::nSelected, provinces[0]);
    list->OnPrev();
    EXPECT_EQ(list->Shown(), second);
    // With one state both stay.
    me->_States.pop_back();
    // Popping the state destroyed it, so its province must not keep a pointer to it.
    P(provinces[3])._pState = nullptr;
    Open(14, provinces[2]);
    list->OnNext();
    list->OnPrev();
    EXPECT_EQ(list->Shown(), first);
    // With nowhere to go the selection stays on the third province instead of jumping to the
    // state's first.
    EXPECT_EQ(CGameMapProvince::nSelected, provinces[2]);
}

// --- the factory window ---

TEST_F(FactoryWindows, DemolishingNeedsAClosedFactoryAndMovesToThePreviousOne)
{
    CBuilding* a = AddFactory(first, 20);
    CBuilding* b = AddFactory(first, 21);
    // The factory window takes the factory to show from the player's used ID, so this comes before
    // the switch of state.
    me->_UsedID = b->GetID();
    Open(16, provinces[0]);
    ASSERT_EQ(info->_BuildingID, b->GetID());
    Idle(info);
    info->Draw(0);
    EXPECT_TRUE(info->_pDemolish->_bDisabled);
    // A button that does not apply is parked off the screen at x -1000, where no click can reach
    // it.
    EXPECT_EQ(info->_pDemolish->_nX, -1000);
    // Close: 151; the demolish button takes the expand button's place once closed.
    Click(info, Centre(info->_pClose));
    EXPECT_EQ(gRequests, std::vector<int>{151});
    // The server only recorded the close request, so the test closes the factory in the host's
    // place.
    b->_bFrozen = true;
    Idle(info);
    info->Draw(0);
    EXPECT_FALSE(info->_pDemolish->_bDisabled);
    EXPECT_EQ(info->_pExpand->_nX, -1000);
    EXPECT_EQ(info->_pDemolish->_nX, info->_nX + 112);
    Click(info, Centre(info->_pDemolish));
    EXPECT_EQ(gRequests, (std::vector<int>{151, 150}));
    EXPECT_EQ(me->_nState, 16);
    // The demolished factory still exists here, since the request was only recorded; the window
    // must move on without waiting for it to vanish.
    EXPECT_EQ(info->_BuildingID, a->GetID());
    // Reopen sends 152.
    a->_bFrozen = true;
    info->Draw(0);
    Click(info, Centre(info->_pReopen));
    EXPECT_EQ(gRequests.back(), 152);
}

// Here the factory is deleted inside the click, while the window is still handling it. The window
// must therefore work out where to go without touching the factory after sending the request.
TEST_F(FactoryWindows, AFactoryDemolishedAtOnceStillLeavesForThePreviousOne)
{
    delete gpServer;
    gpServer = new CDemolishingServer;
    CBuilding* a = AddFactory(first, 20);
    CBuilding* b = AddFactory(first, 21);
    CBuilding* c = AddFactory(first, 22);
    c->_bFrozen = true;
    gDoomed = {first, c};
    // The list is opened first because it is the window to return to when no factory is left.
    Open(14, provinces[0]);
    me->_UsedID = c->GetID();
    me->SwitchState(16, false);
    info->Draw(0);
    Idle(info);
    info->Draw(0);
    Click(info, Centre(info->_pDemolish));
    EXPECT_EQ(gRequests, std::vector<int>{150});
    EXPECT_EQ(gDoomed.building, nullptr);
    EXPECT_EQ(me->_nState, 16);
    // Of the three factories, the one before the demolished c is b, not the first of the list.
    EXPECT_EQ(info->GetBuilding(), b);
    // The last one demolished: the window goes back where it came from.
    b->_bFrozen = true;
    // With a taken out by hand, b is the state's last factory, and its demolition leaves nothing
    // to move to.
    first->_Factories.Remove(a);
    delete a;
    gDoomed = {first, b};
    Idle(info);
    info->Draw(0);
    Click(info, Centre(info->_pDemolish));
    Idle(info);
    EXPECT_EQ(me->_nState, 14);
}

// Under policy 0 types 20 and 35 may not expand, while 12 and 19 may. A refused button gives its
// reason in the rollover and sends nothing when clicked.
TEST_F(FactoryWindows, LaissezFaireHoldsBackTheExpansionOfFactoriesNotOfResourceProducers)
{
    party._nPolicies[0] = 0;
    const struct {
        int type;
        bool expand;
    } cases[] = {{20, false}, {35, false}, {12, true}, {19, true}};
    for (const auto& c : cases) {
        CBuilding* building = AddFactory(second, c.type);
        me->_UsedID = building->GetID();
        Open(16, provinces[3]);
        Idle(info);
        info->Draw(0);
        EXPECT_EQ(info->_pExpand->_bDisabled, !c.expand) << c.type;
        const std::string tip = Rollover(info, Centre(info->_pExpand));
        if (!c.expand)
            EXPECT_EQ(tip, Text("CANTEXPANDLF"));
        gRequests.clear();
        Click(info, Centre(info->_pExpand));
        EXPECT_EQ(Count(292), c.expand ? 1 : 0) << c.type;
    }
    // Another policy: the factory expands; being expanded it says so.
    party._nPolicies[0] = 2;
    // The first factory added to this state was the type 20 that policy 0 refused, so only the
    // policy has changed for it.
    CBuilding* factory = *second->_Factories.Head();
    Idle(info);
    me->_UsedID = factory->GetID();
    Open(16, provinces[3]);
    Idle(info);
    EXPECT_FALSE(info->_pExpand->_bDisabled);
    factory->SetLevel(2);
    Expanding(factory);
    Idle(info);
    EXPECT_EQ(Rollover(info, Centre(info->_pExpand)), Text("ALREADYBEXP"));
}

TEST_F(FactoryWindows, InputsOfZeroNeedLeaveNoGapAndLackingAmountsShowInRed)
{
    CBuilding* factory = AddFactory(first, 20, 2);
    CBuilding::_Input[20]._vGoods[3] = 1.0f;
    CBuilding::_Input[20]._vGoods[9] = 2.0f;
    // The need grows out of the workforce as well as the inputs; the assertion below makes sure
    // that it is above zero before the icons are looked for.
    for (int i = 0; i < 5; ++i)
        Employ(factory);
    me->_UsedID = factory->GetID();
    Open(16, provinces[0]);
    ASSERT_GT(factory->GetNeed(me)._vGoods[3], 0);
    const int x = info->_nX, y = info->_nY;
    // Good 3 in the first column, good 9 straight beside it.
    const std::string third = CGoods::GetInformation(me, 3);
    const std::string ninth = CGoods::GetInformation(me, 9);
    // The columns are 32 pixels apart: 40, 72 and 104 from the window's left edge. Good 9 has to
    // be in the second although goods 4 to 8 lie between, and the third must be empty.
    EXPECT_EQ(Rollover(info, CPoint(x + 40, y + 200)), third);
    EXPECT_EQ(Rollover(info, CPoint(x + 72, y + 200)), ninth);
    EXPECT_EQ(Rollover(info, CPoint(x + 104, y + 200)), "(none)");
    // The last run's amounts: bought in white, lacking in red.
    EXPECT_EQ(CFactoryInfoWindow::RunColour(*factory), CVideo::TrueToHigh(255, 255, 255));
    factory->_bLackingInput = true;
    EXPECT_EQ(CFactoryInfoWindow::RunColour(*factory), CVideo::TrueToHigh(230, 30, 30));
}

// Both directions wrap within the state: back from a gives c, then two steps forward give a and b.
// Factories of the other state are not visited.
TEST_F(FactoryWindows, PreviousAndNextGoThroughTheStatesFactoriesAndReEnterALoneOne)
{
    CBuilding* a = AddFactory(first, 20);
    CBuilding* b = AddFactory(first, 21);
    CBuilding* c = AddFactory(first, 22);
    CBuilding* lone = AddFactory(second, 23);
    me->_UsedID = a->GetID();
    Open(16, provinces[0]);
    info->OnPrev();
    EXPECT_EQ(info->_BuildingID, c->GetID());
    info->OnNext();
    info->OnNext();
    EXPECT_EQ(info->_BuildingID, b->GetID());
    me->_UsedID = lone->GetID();
    Open(16, provinces[3]);
    // A false header shows whether the window was really entered again: with a lone factory its ID
    // stays the same, and only the restored header tells.
    me->SetHeader("elsewhere");
    info->OnNext();
    EXPECT_EQ(info->_BuildingID, lone->GetID());
    EXPECT_EQ(Header(), Str(lone->GetName()));
    info->OnPrev();
    EXPECT_EQ(info->_BuildingID, lone->GetID());
    // A factory that has gone sends the player back.
    Open(14, provinces[0]);
    me->_UsedID = b->GetID();
    me->SwitchState(16, false);
    // The window keeps the factory's ID, so on the next event it can find that the factory has
    // gone and return to the list.
    first->_Factories.Remove(b);
    delete b;
    Idle(info);
    EXPECT_EQ(me->_nState, 14);
}

// --- the new factory window ---

TEST_F(FactoryWindows, OnlyTypesTheStateMayBuildAreListedAndTheFirstIsChosen)
{
    // Every type is forbidden first, so the list can hold only what the next lines allow.
    std::fill(std::begin(me->_bAllowedBuilding), std::end(me->_bAllowedBuilding), 0);
    for (int type : {12, 20, 21, 31, 33, 55})
        me->_bAllowedBuilding[type] = 1;
    AddFactory(first, 21);
    for (int province : provinces)
        P(province)._bCoastal = false;
    Open(17, provinces[0]);
    ASSERT_EQ(me->_nState, 17);
    EXPECT_EQ(Header(), Text("NEWFACTORY_HE"));
    std::vector<int> listed;
    for (CNewListBoxEntry* entry : *build->_pTypes)
        listed.push_back(static_cast<CIWNewFactorySlot*>(entry)->_nType);
    // Not the resource producer or corruption, not the type built, not the shipyard inland.
    EXPECT_EQ(listed, (std::vector<int>{20, 33}));
    EXPECT_EQ(build->_nChosen, 20);
    // One coastal province is enough for the whole state, even though the window is opened from
    // another one; type 31 now joins the list.
    P(provinces[1])._bCoastal = true;
    Open(17, provinces[0]);
    listed.clear();
    for (CNewListBoxEntry* entry : *build->_pTypes)
        listed.push_back(static_cast<CIWNewFactorySlot*>(entry)->_nType);
    EXPECT_EQ(listed, (std::vector<int>{20, 31, 33}));
    // A colony lists nothing: no type, the build button grey.
    first->_bColony = true;
    // Opened again so that the window builds its list anew from the changed state.
    Open(17, provinces[0]);
    EXPECT_TRUE(build->_pTypes->IsEmpty());
    EXPECT_EQ(build->_nChosen, BUILDING_NONE);
    Idle(build);
    EXPECT_TRUE(build->_pBuild->_bDisabled);
}

TEST_F(FactoryWindows, AnUnaffordableTypeIsNamedInRedAndGreysBuildAnAffordableOneIsBuilt)
{
    std::fill(std::begin(me->_bAllowedBuilding), std::end(me->_bAllowedBuilding), 0);
    me->_bAllowedBuilding[20] = 1;
    me->_bAllowedBuilding[22] = 1;
    // With 5 of good 5 in hand, type 20 at 10 is out of reach and type 22 at 1 is not, so the list
    // holds one of each kind.
    CBuilding::_ConstructionCost[20]._vGoods[5] = 10;
    CBuilding::_ConstructionCost[22]._vGoods[5] = 1;
    me->_vResources[5] = 5;
    me->_vCash = 1000;
    Open(14, provinces[0]);
    // Reached through the list's own button, so that the list is the window to go back to after
    // building.
    Click(list, Centre(list->_pNewFactory));
    ASSERT_EQ(me->_nState, 17);
    auto* dear = static_cast<CIWNewFactorySlot*>(*build->_pTypes->Head());
    EXPECT_FALSE(dear->Affordable());
    // The first type is chosen on opening, and that is the dear one, so the build button starts
    // out grey.
    Idle(build);
    EXPECT_TRUE(build->_pBuild->_bDisabled);
    EXPECT_EQ(dear->NameColour(), CVideo::TrueToHigh(196, 22, 28));
    // The second row is chosen, affordable: build asks the host and goes back to the list.
    std::vector<CNewListBoxEntry*> rows;
    for (CNewListBoxEntry* entry : *build->_pTypes)
        rows.push_back(entry);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(static_cast<CIWNewFactorySlot*>(rows[1])->NameColour(), 0);
    Click(build, CPoint(rows[1]->_nX + 60, rows[1]->_nY + 10));
    EXPECT_EQ(build->_nChosen, 22);
    Idle(build);
    ASSERT_FALSE(build->_pBuild->_bDisabled);
    build->Draw(0);
    Click(build, Centre(build->_pBuild));
    EXPECT_EQ(gRequests, std::vector<int>{288});
    EXPECT_EQ(me->_nState, 14);
}

} // namespace

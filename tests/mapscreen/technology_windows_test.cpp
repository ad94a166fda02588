/*
 * Drives the research windows of the side panel on the sample world. A test first sets the
 * player's inventions, projects or dates, then switches the panel to a window's state, and checks
 * the rows, colours and positions it built or the event codes its clicks send to the recording
 * server. The order matters because a window takes its subject from the player when its state is
 * entered. Two tests at the end leave the windows aside and hand events straight to countries and
 * to a diplomacy server, checking which ones are accepted.
 */
#include "side_panel_fixture.h"

#include "engine/game.h"
#include "engine/text_format.h"
#include "events/event_classes_country.h"
#include "events/event_classes_province.h"
#include "events/int_event.h"
#include "infowin/share_research_window.h"
#include "infowin/tech_area_window.h"
#include "infowin/technology_window.h"
#include "infowin/window_aids.h"
#include "military/diplomacy_server.h"
#include "support/event_world.h"
#include "world/technology.h"

#include <cstdlib>
#include <memory>
#include <set>

using namespace side_panel;

namespace {

class TechnologyTest : public SidePanelTest {
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        CTechnology::Init();
        // The index in the window table is also the state number given to SwitchState. The casts
        // are unchecked, so each index must hold a window of the type named here.
        window = static_cast<CTechnologyWindow*>(me->_pWindows[23]);
        area = static_cast<CTechAreaWindow*>(me->_pWindows[24]);
        page = static_cast<CTechInfoWindow*>(me->_pWindows[25]);
        share = static_cast<CShareResearchWindow*>(me->_pWindows[37]);
        // Without pictures the windows have no size: the side panel's, and the share list's
        // as the window's size makes it.
        for (CInformationWindow* w :
             {static_cast<CInformationWindow*>(window), static_cast<CInformationWindow*>(share)})
            Solid(w, 244, 688);
        share->_pList->_nWidth = 244 - 42;
        share->_pList->_nHeight = 688 - 25;
    }

    // The first application of a group's area.
    static CTechnologyApp* App(int group, int areaIndex, int index)
    {
        CList<CTechnologyApp*>& apps =
            CTechnology::_TechGroups[group]._Areas[areaIndex]._Applications;
        // Counts from zero, so index 1 gives the second application of the area. Past the end the
        // result is null, which the callers do not test for.
        int k = 0;
        for (CTechnologyApp* app : apps)
            if (k++ == index)
                return app;
        return nullptr;
    }
    // A running project of the application, finishing in `days`.
    void Run(CTechnologyApp* app, int days, float done = 20.0f)
    {
        // The project gets a cost of 100 with 20 done unless told otherwise, and a finishing date
        // counted from the clock's present day. Negative days would put it in the past. The
        // player's project list takes ownership, and a new project goes to its end.
        auto project = std::make_unique<CTechApplicationProject>(me);
        project->Create();
        project->SetApplication(app);
        project->_vCost = 100.0f;
        project->_vDone = done;
        project->_Date = gpTimer->_Date;
        project->_Date.AddDays(days);
        me->_Projects.push_back(std::move(project));
    }
    static int Count(const std::vector<int>& codes, int code)
    {
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    static CDate Today()
    {
        // The game may have no current date, in which case a default date stands in for it.
        const CDate* today = CQZGame::GetCurrentDate();
        return today != nullptr ? *today : CDate();
    }

    CTechnologyWindow* window = nullptr;
    CTechAreaWindow* area = nullptr;
    CTechInfoWindow* page = nullptr;
    CShareResearchWindow* share = nullptr;
};

TEST_F(TechnologyTest, WithoutResearchTheStartableProjectsAreListedAndAStartSendsOneRequest)
{
    me->SwitchState(23, true);
    EXPECT_EQ(Header(), Text("TECH_RES_SCREEN"));
    size_t available = 0;
    for (CTechnology& group : CTechnology::_TechGroups) {
        // The list returned is the caller's to free, hence the unique_ptr. The sizes summed over
        // all groups must match the number of rows in the window.
        std::unique_ptr<CList<CTechnologyObject*>> objects(group.GetAvailableObjects(me, false));
        available += static_cast<size_t>(objects->GetSize());
    }
    ASSERT_GT(available, 0u);
    EXPECT_EQ(static_cast<size_t>(window->_pPotential->GetSize()), available);
    EXPECT_TRUE(window->_pEffects->IsEmpty());
    window->Draw(0);

    auto* row = static_cast<CIWPotentialProjectSlot*>(*window->_pPotential->Head());
    // Without pictures the button has no surface to hit, so it gets one of 172 by 18 pixels before
    // the window is drawn again and the click point is taken.
    Solid(row->_pStart, 172, 18);
    window->Draw(0);
    gRequests.clear();
    Click(window, Inside(row->_pStart));
    // Click sends a press and a release, and the pair must give exactly one start request.
    EXPECT_EQ(Count(gRequests, 431), 1);
    EXPECT_EQ(me->_nState, 23);
}

TEST_F(TechnologyTest, WithAProjectRunningOnlyItShowsAndTheFireButtonStillWorks)
{
    me->SwitchState(23, true);
    auto* row = static_cast<CIWPotentialProjectSlot*>(*window->_pPotential->Head());
    Solid(row->_pStart, 172, 18);
    window->Draw(0);
    // The point is kept, not the row, because the lists are rebuilt once a project runs. Clicking
    // the same spot later must no longer start anything.
    const CPoint start = Inside(row->_pStart);
    Run(App(0, 0, 1), 30);
    window->RefreshListBoxes();
    EXPECT_FALSE(window->_pEffects->IsEmpty());
    window->Draw(0);
    gRequests.clear();
    Click(window, start);
    EXPECT_EQ(Count(gRequests, 431), 0);

    // Without pictures the effect text's scroll column would take every click.
    window_aids::ClearList(*window->_pEffects);
    Solid(window->_pFire, 80, 18);
    window->Draw(0);
    const float prestige = me->_vPrestige;
    const CQZEstablishment before = me->_nEstablishment;
    Click(window, Inside(window->_pFire));
    EXPECT_NE(me->_nEstablishment, before);
    EXPECT_FLOAT_EQ(me->_vPrestige, prestige - 10.0f);
}

TEST_F(TechnologyTest,
       FiringAlwaysChangesTheEstablishmentForExactlyTenPrestigeAndDrawsNothingOfTheGame)
{
    me->SwitchState(23, true);
    for (float prestige : {0.0f, 5.0f, -40.0f, 500.0f}) {
        for (int from = 0; from < CTechnologyWindow::kEstablishments; ++from) {
            me->_vPrestige = prestige;
            // A modifier of 2 shows that the price of firing is not scaled: from 0 prestige the
            // result must be -10, not -20. The starting values also cover a player who has less
            // than ten or is already below zero.
            me->_vPrestigeMod = 2.0f;
            me->_nEstablishment = static_cast<CQZEstablishment>(from);
            std::srand(77);
            // The first number after seeding is noted and the seed set again. If Fire took a
            // number from this generator, the next one drawn would be the second of the sequence
            // and the comparison would fail.
            const int expected = std::rand();
            std::srand(77);
            window->Fire();
            EXPECT_EQ(std::rand(), expected);
            EXPECT_NE(static_cast<int>(me->_nEstablishment), from);
            EXPECT_GE(static_cast<int>(me->_nEstablishment), 0);
            EXPECT_LT(static_cast<int>(me->_nEstablishment), CTechnologyWindow::kEstablishments);
            EXPECT_FLOAT_EQ(me->_vPrestige, prestige - 10.0f);
        }
    }
    // Every other establishment comes up.
    std::set<int> seen;
    // The current establishment, 2, must never come up. If the other five are equally likely, the
    // chance that 200 draws miss one of them is about 5 × 0.8^200, or 2 in 10^19.
    for (int k = 0; k < 200; ++k)
        seen.insert(window->DrawEstablishment(2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4, 5}));
}

TEST_F(TechnologyTest, TheBarFillsWithTheDaysGoneAndIsClampedBothWays)
{
    struct Case {
        float time;
        int left;
        int fill;
    };
    // A bar 180 wide has 178 pixels to fill. With 30 of 60 days left, half of that is 89; with 59
    // left, 178 / 60 is 2.97 and is cut to 2. More days left than the whole time gives 0, and an
    // overdue project gives the full 178. A time of zero must not divide: it is empty while days
    // remain and full when none do.
    const Case cases[] = {{60, 60, 0},   {60, 61, 0},  {60, 500, 0}, {60, 30, 89}, {60, 0, 178},
                          {60, -5, 178}, {90, 45, 89}, {60, 59, 2},  {0, 5, 0},    {0, 0, 178}};
    for (const Case& c : cases)
        EXPECT_EQ(CTechnologyWindow::FillWidth(180, c.time, c.left), c.fill)
            << c.time << " " << c.left;
    // Drawn both ways without touching pixels outside the screen.
    me->SwitchState(23, true);
    Run(App(0, 0, 1), 500);
    window->Draw(0);
    // The same project is moved from 500 days ahead to 30 days overdue, so both clamped ends of
    // the bar are drawn.
    me->_Projects.front()->_Date = gpTimer->_Date;
    me->_Projects.front()->_Date.AddDays(-30);
    window->Draw(0);
}

TEST_F(TechnologyTest, TheGroupsCountResearchedInventionsByTheirAreasCategory)
{
    int counts[kTechGroups];
    me->_TechApps.RemoveAll();
    window->CountResearched(counts);
    for (int c : counts)
        EXPECT_EQ(c, 0);
    char line[64];
    // The first count is still 0 here, so the "30" looked for can only come from the second
    // argument.
    FormatText(line, TextStrings.GetString("TECHWIN_AMOUNT"), {counts[0], 30});
    EXPECT_EQ(std::string(line).find("30") != std::string::npos, true);

    // Two inventions from different areas of group 0 and one from group 2, so the expected counts
    // are 2, 0 and 1 for the first three groups.
    me->_TechApps.Append(App(0, 0, 0)->GetID());
    me->_TechApps.Append(App(0, 1, 0)->GetID());
    me->_TechApps.Append(App(2, 0, 0)->GetID());
    // An unknown identity and an area of a category outside the table are skipped.
    me->_TechApps.Append(CQZID(17, 99999));
    CTechnologyArea& odd = CTechnology::_TechGroups[4]._Areas[0];
    const int saved = odd._nCategory;
    // The category decides where an invention is counted, not the group it is stored in. With 9 it
    // must be left out, so group 4 stays at 0 instead of a count being written past the array.
    odd._nCategory = 9;
    me->_TechApps.Append(App(4, 0, 0)->GetID());
    window->CountResearched(counts);
    // Put back before the checks and the drawing, since the technology tables are static and not
    // this test's own.
    odd._nCategory = saved;
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[4], 0);
    me->SwitchState(23, true);
    window->Draw(0);
}

TEST_F(TechnologyTest, NothingToStartLeavesAnEmptyListAndAPriorityChangeRebuildsTheLists)
{
    // Everything researched: nothing is offered.
    for (CTechnology& group : CTechnology::_TechGroups)
        for (CTechnologyArea& a : group._Areas)
            for (CTechnologyApp* app : a._Applications)
                if (!me->_TechApps.Contains(app->GetID()))
                    me->_TechApps.Append(app->GetID());
    me->SwitchState(23, true);
    EXPECT_TRUE(window->_pPotential->IsEmpty());
    window->Draw(0);

    me->_TechApps.RemoveAll();
    Run(App(0, 0, 1), 30);
    Run(App(1, 0, 1), 30);
    window->RefreshListBoxes();
    // Both lists are emptied by hand, so finding rows in them afterwards proves that the priority
    // change rebuilt them.
    window_aids::ClearList(*window->_pEffects);
    window_aids::ClearList(*window->_pPotential);
    CQZProjectEvent prio(CQZEVT_PRIO_PROJECT, me->GetID(), me->GetID(),
                         me->_Projects.back()->GetID());
    me->handlePrioProject(&prio);
    // Projects were added in the order group 0, group 1. Giving priority to the last one must
    // bring it to the front.
    EXPECT_EQ(me->_Projects.front()->_pApplication, App(1, 0, 1));
    EXPECT_FALSE(window->_pEffects->IsEmpty());
    EXPECT_FALSE(window->_pPotential->IsEmpty());
}

TEST_F(TechnologyTest, AFinishedProjectReopensTheWindowWithoutHistory)
{
    me->SwitchState(32, true);
    me->SwitchState(23, false);
    // Two switches have left one entry to go back to. Finishing a technology twice must keep it at
    // one, or the player would have to step back through copies of the same window.
    ASSERT_EQ(me->_BackStack.GetSize(), 1);
    gPlayerView.TechnologyFinished();
    gPlayerView.TechnologyFinished();
    EXPECT_EQ(me->_nState, 23);
    EXPECT_EQ(me->_BackStack.GetSize(), 1);
    // Elsewhere it leaves the panel alone.
    me->SwitchState(35, false);
    gPlayerView.TechnologyFinished();
    EXPECT_EQ(me->_nState, 35);
}

TEST_F(TechnologyTest, TheAreaPageListsAGroupsInventionsAndWhitensANewOneAtOnce)
{
    // The number in the identity picks the group. It must be set before the switch, because the
    // window takes its subject from the player on entering the state.
    me->_UsedID = CQZID(0, 2);
    me->SwitchState(24, true);
    EXPECT_EQ(Header(), CTechnology::_TechGroups[2].GetName());
    size_t inventions = 0;
    for (CTechnologyArea& a : CTechnology::_TechGroups[2]._Areas)
        inventions += static_cast<size_t>(a._Applications.GetSize());
    ASSERT_EQ(area->_Rows.size(), inventions);
    EXPECT_EQ(area->GetUsedID(), CQZID(0, 2));
    CIWTechInfoSlot* row = area->_Rows.front();
    me->_TechApps.RemoveAll();
    EXPECT_EQ(row->NameColour(), 0);
    // Neither a new switch nor a refresh follows, so the row has to look up the player's
    // inventions each time its colour is asked for.
    me->_TechApps.Append(row->_ID);
    EXPECT_EQ(row->NameColour(), CVideo::TrueToHigh(255, 255, 255));
    area->Draw(0);
    // The rows of each area stand one below the other under its name.
    EXPECT_EQ(row->_nX, area->_nX + 52);
    EXPECT_EQ(row->_nY, area->_nY + 44);
}

TEST_F(TechnologyTest, TheInventionPageShowsAnInventionAndIgnoresOneWithoutArea)
{
    CTechnologyApp* app = App(1, 1, 2);
    me->_UsedID = app->GetID();
    me->SwitchState(25, true);
    EXPECT_EQ(Header(), app->GetName());
    EXPECT_EQ(page->GetUsedID(), app->GetID());
    EXPECT_FALSE(page->_pDescription->IsEmpty());
    EXPECT_FALSE(page->_pEffects->IsEmpty());
    page->Draw(0);

    CTechnologyApp* stray = App(3, 0, 0);
    const CQZID area = stray->_Area;
    // The area is taken away only for the switch and given back straight after it. The page must
    // keep showing the invention it had, with its description still filled.
    stray->_Area = NOID;
    me->_UsedID = stray->GetID();
    me->SwitchState(25, true);
    stray->_Area = area;
    EXPECT_EQ(page->GetUsedID(), app->GetID());
    EXPECT_EQ(page->_pDescription->GetSize() > 0, true);
    // An identity that leads to no usable invention is treated the same way: the page stays on the
    // earlier one.
    me->_UsedID = CQZID(17, 4242);
    me->SwitchState(25, true);
    EXPECT_EQ(page->GetUsedID(), app->GetID());
}

// --- giving inventions away ---

TEST_F(TechnologyTest, TheShareWindowListsWhatTheReceiverMayTakeAndAGiftRebuildsIt)
{
    CTechnologyApp* first = App(0, 0, 0);
    CTechnologyApp* second = App(0, 0, 1);
    CTechnologyApp* third = App(0, 0, 2);
    CTechnologyApp* lone = App(1, 0, 0);
    for (CTechnologyApp* app : {first, second, third, lone})
        me->_TechApps.Append(app->GetID());
    other->_TechApps.RemoveAll();
    other->_TechApps.Append(first->GetID());
    other->_TechApps.Append(lone->GetID());
    // The receiver must be known before the window opens, as the list is made by comparing both
    // countries' inventions.
    me->SetDiplomacyTarget(other);
    me->SwitchState(37, true);
    // The second only: the receiver has the first and the lone one and lacks the third's
    // prerequisite.
    ASSERT_EQ(share->_pList->GetSize(), 1);
    auto* row = static_cast<CIWTechSlot*>(*share->_pList->Head());
    EXPECT_EQ(row->_ID, second->GetID());
    share->Draw(0);
    Solid(row->_pGive, 172, 18);
    share->Draw(0);
    const CPoint give = Inside(row->_pGive);

    // While the diplomats rest every give button is grey.
    me->_DiplomaticDates[kOther] = Today();
    // The rest lasts until the date stored for that country, here ten days ahead. The window is
    // already open, so a timer tick is sent before the button's state is checked.
    me->_DiplomaticDates[kOther].AddDays(10);
    Send(share, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    EXPECT_TRUE(row->_pGive->_bDisabled);
    gRequests.clear();
    Click(share, give);
    EXPECT_EQ(Count(gRequests, 388), 0);

    // The limit itself is free: a date equal to today no longer holds the gift back.
    me->_DiplomaticDates[kOther] = Today();
    Send(share, CQZEVT_TIMER_TICK_LOOP, CPoint(0, 0));
    EXPECT_FALSE(row->_pGive->_bDisabled);
    // Press and release are sent separately so that the answer to the release can be checked.
    Send(share, CQZEVT_MOUSELBDOWN, give);
    // The gift answers "handled", which the player keeps, and the list is made again.
    EXPECT_EQ(Send(share, CQZEVT_MOUSELBUP, give), 3);
    EXPECT_EQ(Count(gRequests, 388), 1);
    // The recording server only notes the request, so the receiver still lacks the invention and
    // the rebuilt list offers it again.
    EXPECT_EQ(share->_pList->GetSize(), 1);
    EXPECT_NE(static_cast<CNewListBoxEntry*>(row), nullptr);
    // TECHCOST takes the row's rounded numbers as floats.
    char line[128];
    FormatText(line, TextStrings.GetString("TECHCOST"),
               {static_cast<float>(CIWTechSlot::Cost(*me, *second)),
                static_cast<float>(CIWTechSlot::Time(*me, *second))});
    // A remaining percent sign would mean that a placeholder was not filled.
    EXPECT_EQ(std::string(line).find('%'), std::string::npos) << line;
}

// --- the mends ---

TEST_F(TechnologyTest,
       FromAClientTheEstablishmentAndPrestigeApplyOnlyToItsOwnCountryAPrestigeOnlyDown)
{
    // The host is row 0, we play row 1, another client row 2.
    event_world::CFakeSession session(true, true);
    session._nPlayers = 3;
    // Row 0 plays country 9, row 1 country 5 and row 2 country 6. The origin of an event is an
    // index into these rows.
    for (int row = 0; row < 3; ++row)
        session._Players[row].country = row == 0 ? 9 : row == 1 ? kMe : kOther;
    session._nLocalPlayer = 0;
    struct Case {
        const char* what;
        int origin;
        CQZCountryID target;
        float prestige;
        bool applies;
    };
    // From 50 prestige the four cases end at 60, 40, 50 and 50. The third separates the two rules:
    // a client may not raise its own prestige, yet its establishment event still applies.
    const Case cases[] = {
        {"the host, any country, any sign", 0, kOther, 10.0f, true},
        {"a client's loss for its own country", 2, kOther, -10.0f, true},
        {"a client's gain for its own country", 2, kOther, 10.0f, false},
        {"a client's loss for another country", 1, kOther, -10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZCountry& target = *CQZCountry::_pCountry[c.target];
        target._vPrestige = 50.0f;
        target._vPrestigeMod = 1.0f;
        target._nEstablishment = static_cast<CQZEstablishment>(0);
        CQZResourceEvent prestige(CQZEVT_ADD_PRESTIGE, target.GetID(), c.prestige, false);
        prestige._nOriginPlayer = c.origin;
        target.Update(&prestige);
        EXPECT_FLOAT_EQ(target._vPrestige, c.applies ? 50.0f + c.prestige : 50.0f);
        CQZIntEvent establishment(CQZEVT_ESTABLISHMENT, target.GetID(), 3);
        establishment._nOriginPlayer = c.origin;
        target.Update(&establishment);
        // Worked out apart from the prestige result, because an establishment has no sign: it is
        // enough that the sender is the host or plays the target country.
        const bool own = c.origin == 0 || session._Players[c.origin].country == c.target;
        EXPECT_EQ(static_cast<int>(target._nEstablishment), own ? 3 : 0);
    }
}

TEST_F(TechnologyTest, TheDiplomacyServerRelaysOnlyAGiftTheGiverMayMake)
{
    CTechnologyApp* first = App(0, 0, 0);
    CTechnologyApp* second = App(0, 0, 1);
    CTechnologyApp* third = App(0, 0, 2);
    for (CTechnologyApp* app : {first, second, third})
        me->_TechApps.Append(app->GetID());
    other->_TechApps.RemoveAll();
    other->_TechApps.Append(first->GetID());
    // The server under test is a separate object that gets its events directly, while the
    // recording server stays installed as the host's.
    CQZDiplomacyServer server;
    struct Case {
        const char* what;
        CQZID technology;
        int pauseDays;
        bool relayed;
    };
    const Case cases[] = {
        {"one the receiver may take", second->GetID(), 0, true},
        {"one the receiver has", first->GetID(), 0, false},
        {"one whose prerequisite it lacks", third->GetID(), 0, false},
        {"one the giver lacks", App(1, 0, 0)->GetID(), 0, false},
        {"during the diplomats' rest", second->GetID(), 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me->_DiplomaticDates[kOther] = Today();
        // Zero days puts the date on today, when a gift is allowed again; ten days keeps the
        // diplomats resting.
        me->_DiplomaticDates[kOther].AddDays(c.pauseDays);
        gRequests.clear();
        // The refusal counter is static and runs on through the cases, so only its growth counts:
        // 0 for a gift let through, 1 for one refused.
        const int refused = CQZDiplomacyServer::_nRefused;
        CQZGetTechEvent gift(CQZEVT_GET_TECHNOLOGY, DIPLOMACY_SERVER, c.technology, kMe, kOther);
        server.Update(&gift);
        EXPECT_EQ(CQZDiplomacyServer::_nRefused - refused, c.relayed ? 0 : 1);
        // The receiver is put back to one invention after each case. Otherwise, if the first gift
        // had arrived, the last case could be refused because the receiver already has it and not
        // because of the rest.
        other->_TechApps.RemoveAll();
        other->_TechApps.Append(first->GetID());
    }
}

} // namespace

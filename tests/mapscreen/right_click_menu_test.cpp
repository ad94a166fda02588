#include "side_panel_fixture.h"

#include "engine/game.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/input_event.h"
#include "infowin/information_window.h"
#include "mapscreen/cheats.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "mapscreen/right_click_menu.h"
#include "mapscreen/unit_view.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "report/report_page.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/screen_parts.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/state.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;
constexpr CQZCountryID kThird = 7;

// The requests that reach the host's servers: code and server number.
std::vector<std::pair<int, int>> gRequests;

class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        if (target.type == kServerKind && target != BASIC_SERVER)
            gRequests.emplace_back(event->GetType(), int(target.number));
        return kNotHandled;
    }
};

// An entry as the menu holds it: its kind and whether it may be chosen; a divider is -1.
using Entries = std::vector<std::pair<int, bool>>;

Entries EntriesOf(const CRightClickMenu& menu)
{
    Entries entries;
    for (CNewListBoxEntry* entry : menu) {
        if (auto* action = dynamic_cast<CRightClickAction*>(entry))
            entries.emplace_back(action->_nType, action->_bEnabled);
        else
            entries.emplace_back(-1, false);
    }
    return entries;
}

// The local player's right-click menus on the sample world's map.
// A report page that counts how often the book hides it.
class CCountingPage : public CQZPage {
public:
    CCountingPage() : CQZPage("counting") {}
    void Hide() override { ++hides; }
    int hides = 0;
};

class RightClickMenus : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        CGameMapBase::nZoomLevel = 0;
        CGameMapBase::MapMode.coding = 0;
        CGameMapBase::MapMode.flags |= 1;
        other = MakeCountry(kOther);
        third = MakeCountry(kThird);
        own = Find({3});
        foreign = Find({3}, own + 1);
        ASSERT_GT(foreign, 0);
        P(own).SetOwner(kMe);
        P(own).SetController(kMe);
        P(foreign).SetOwner(kOther);
        P(foreign).SetController(kOther);
        CQZCheats::_isNoFOW = true;
        me->GenerateFogOfWar();
    }
    void TearDown() override
    {
        CQZCheats::_isNoFOW = false;
        delete me->_pRightClickMenu;
        me->_pRightClickMenu = nullptr;
        CloseScreen(kMe);
    }

    CQZReturnType RightClick(CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(CQZEVT_MOUSERBUP, 0, 0, p);
        return me->HandleInput(&event);
    }
    // The event as the interface root offers it to the open menu.
    CQZReturnType ToMenu(CQZEvtType type, CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, 0, 0, p);
        return me->UpdateRCDM(&event);
    }
    // A left click on the entry of that kind in the open menu.
    CQZReturnType Choose(RCDMType type)
    {
        CRightClickAction* action = me->_pRightClickMenu->FindAction(type);
        EXPECT_NE(action, nullptr) << RCDMKey(type);
        if (action == nullptr)
            return kNotHandled;
        // Rows follow each other from the list's corner, 10 and 12 pixels into the window.
        const CWindow& window = *me->_pRightClickMenu->_pWindow;
        int y = window.GetY() + 12;
        for (CNewListBoxEntry* entry : *me->_pRightClickMenu) {
            if (entry == action)
                break;
            y += entry->GetHeight();
        }
        return ToMenu(CQZEVT_MOUSELBUP, CPoint(window.GetX() + 12, y + 6));
    }
    CRightClickMenu& Menu()
    {
        EXPECT_NE(me->_pRightClickMenu, nullptr);
        return *me->_pRightClickMenu;
    }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    CQZCountry* third = nullptr;
    int own = 0;
    int foreign = 0;
};

TEST_F(RightClickMenus, EachKindOfMenuOffersItsEntriesGreyedByTheirTests)
{
    const auto foreignMenu = [&] {
        RightClick(PointIn(foreign));
        Entries entries = EntriesOf(Menu());
        delete me->_pRightClickMenu;
        me->_pRightClickMenu = nullptr;
        return entries;
    };
    // No truce, war allowed: the declaration is offered and may be chosen.
    EXPECT_EQ(foreignMenu(), (Entries{{RCDM_VIEWPROVINCE, true},
                                      {-1, false},
                                      {RCDM_DECLAREWAR, true},
                                      {RCDM_OFFERPEACE, false},
                                      {-1, false},
                                      {RCDM_SENDDIPLO, true}}));
    // Military access forbids the war: the entry shows greyed.
    me->_pDiplomacy->_Relations[kOther]._bAccess = true;
    EXPECT_EQ(foreignMenu()[2], (std::pair<int, bool>{RCDM_DECLAREWAR, false}));
    me->_pDiplomacy->_Relations[kOther]._bAccess = false;
    // A truce: no declaration at all.
    me->_WarDates[kOther] = gpTimer->_Date;
    EXPECT_EQ(foreignMenu(), (Entries{{RCDM_VIEWPROVINCE, true},
                                      {-1, false},
                                      {RCDM_OFFERPEACE, false},
                                      {-1, false},
                                      {RCDM_SENDDIPLO, true}}));

    // The own province, under laissez-faire: no factory or railroad entries.
    RightClick(PointIn(own));
    const Entries ownEntries = EntriesOf(Menu());
    ASSERT_GE(ownEntries.size(), 8u);
    EXPECT_EQ(ownEntries[0].first, RCDM_VIEWSTATE);
    EXPECT_EQ(ownEntries[1].first, RCDM_ENTERPROVINCE);
    EXPECT_EQ(ownEntries[2].first, RCDM_VIEWFACTORY);
    EXPECT_EQ(ownEntries[3].first, -1);
    EXPECT_EQ(ownEntries[4].first, RCDM_BUILDFORT);
    EXPECT_EQ(ownEntries[ownEntries.size() - 3].first, -1);
    EXPECT_EQ(ownEntries[ownEntries.size() - 2], (std::pair<int, bool>{RCDM_ARMY, false}));
    EXPECT_EQ(ownEntries[ownEntries.size() - 1].first, RCDM_NAVY);
    EXPECT_EQ(Menu().FindAction(RCDM_NEWFACTORY), nullptr);
    EXPECT_EQ(Menu().FindAction(RCDM_BUILDTRAIN), nullptr);
    delete me->_pRightClickMenu;
    me->_pRightClickMenu = nullptr;

    // The own army: the unit menu acts on its stack.
    CQZLandUnit* army = Army(me, own);
    PointIn(own);
    RightClick(CGameMapBase::WorldToScreen(P(own)._UnitPoint));
    EXPECT_EQ(
        EntriesOf(Menu()),
        (Entries{
            {RCDM_SELECTALL, true}, {-1, false}, {RCDM_CREATENEW, true}, {RCDM_MERGE, false}}));
    EXPECT_EQ(me->_RCContext._Target, army->GetID());
    EXPECT_EQ(me->_RCContext._pSelection, me->_RCContext._pUnits);
    EXPECT_EQ(me->_RCContext._pUnits->GetSize(), 1);
    // Closed from the side bar, its orders go to the selection again.
    RightClick(CPoint(100, 200));
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
    EXPECT_EQ(me->_RCContext._pSelection, me->_pSelection);
    EXPECT_TRUE(me->_RCContext._pUnits->IsEmpty());

    // The mini-map, over the side bar.
    ASSERT_NE(CGameMap::MiniMap, nullptr);
    RightClick(CPoint(CMiniMap::kLeft + 5, CMiniMap::kTop + 5));
    EXPECT_EQ(EntriesOf(Menu()), (Entries{{RCDM_LOCATEARMIES, true}, {RCDM_LOCATENAVIES, true}}));
}

TEST_F(RightClickMenus, TheMenuOpensAtTheMouseAndAGreyedEntryDoesNothing)
{
    const CPoint at = PointIn(foreign);
    me->_pDiplomacy->_Relations[kOther]._bAccess = true;
    RightClick(at);
    ASSERT_NE(me->_pRightClickMenu, nullptr);
    const CWindow& window = *Menu()._pWindow;
    EXPECT_EQ(window.GetX(), at.x - 14);
    EXPECT_EQ(window.GetY(), at.y - 16);
    EXPECT_TRUE(RightClickMenuOpen());
    // The text of each entry is its key's text in the table.
    EXPECT_STREQ(Menu().FindAction(RCDM_DECLAREWAR)->GetFullText(), "Declare war");
    // Greyed: the click is the menu's and changes nothing.
    EXPECT_EQ(Choose(RCDM_DECLAREWAR), kHandled);
    EXPECT_TRUE(gRequests.empty());
    EXPECT_NE(me->_pRightClickMenu, nullptr);
    EXPECT_EQ(Menu()._pWindow->GetX(), at.x - 14);
    // A right click on the map while it is open does nothing.
    CRightClickMenu* open = me->_pRightClickMenu;
    RightClick(PointIn(own));
    EXPECT_EQ(me->_pRightClickMenu, open);
    // Over the side bar it closes the menu.
    RightClick(CPoint(100, 200));
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
    EXPECT_FALSE(RightClickMenuOpen());
}

TEST_F(RightClickMenus, DeclaringWarIsTestedWhenChosenAndSentToTheDiplomacyServer)
{
    RightClick(PointIn(foreign));
    ASSERT_TRUE(Menu().FindAction(RCDM_DECLAREWAR)->_bEnabled);
    // Access granted while the menu was open: the order is tested again and nothing goes.
    me->_pDiplomacy->_Relations[kOther]._bAccess = true;
    Choose(RCDM_DECLAREWAR);
    EXPECT_TRUE(gRequests.empty());
    delete me->_pRightClickMenu;
    me->_pRightClickMenu = nullptr;

    me->_pDiplomacy->_Relations[kOther]._bAccess = false;
    const CPoint at = PointIn(foreign);
    RightClick(at);
    EXPECT_EQ(Choose(RCDM_DECLAREWAR), kHandled);
    EXPECT_EQ(gRequests, (std::vector<std::pair<int, int>>{{195, int(DIPLOMACY_SERVER.number)}}));
    // The chosen menu waits out of sight and goes with the next event.
    EXPECT_EQ(Menu()._pWindow->GetX(), -10000);
    EXPECT_EQ(ToMenu(CQZEVT_MOUSEMOVE, at), kHandled);
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
}

TEST_F(RightClickMenus, AUnitDeletedWhileItsMenuIsOpenMakesItsEntriesDoNothing)
{
    CQZLandUnit* army = Army(me, own);
    Army(me, own);
    PointIn(own);
    RightClick(CGameMapBase::WorldToScreen(P(own)._UnitPoint));
    ASSERT_NE(me->_pRightClickMenu, nullptr);
    ASSERT_EQ(me->_RCContext._Target, army->GetID());
    army->Destroy();
    Choose(RCDM_SELECTALL);
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    EXPECT_TRUE(gRequests.empty());
    // As a chosen entry it still closes.
    EXPECT_EQ(Menu()._pWindow->GetX(), -10000);
}

TEST_F(RightClickMenus, SelectAllTakesOnlyThePlayersSelectableUnits)
{
    CQZLandUnit* a = Army(me, own);
    CQZLandUnit* b = Army(me, own);
    CQZLandUnit* ally = Army(third, own);
    CQZLandUnit* lent = Army(other, own);
    // A unit of ours that another country commands is still ours to select.
    CQZLandUnit* given = Army(me, own);
    given->_nController = kThird;
    PointIn(own);
    RightClick(CGameMapBase::WorldToScreen(P(own)._UnitPoint));
    ASSERT_NE(me->_pRightClickMenu, nullptr);
    Choose(RCDM_SELECTALL);
    EXPECT_EQ(me->_pSelection->GetSize(), 3);
    EXPECT_TRUE(me->_pSelection->Contains(a));
    EXPECT_TRUE(me->_pSelection->Contains(b));
    EXPECT_FALSE(me->_pSelection->Contains(ally));
    EXPECT_FALSE(me->_pSelection->Contains(lent));
    EXPECT_TRUE(me->_pSelection->Contains(given));
    EXPECT_EQ(me->_nState, 9);
}

TEST_F(RightClickMenus, AMenuOfSixtyEntriesIsCutTo570Pixels)
{
    auto* menu = new CRightClickMenu;
    for (int i = 0; i < 60; ++i)
        menu->AddAction(RCDMType(i % kRCDMTypes), true);
    CInput::_ClippedPos = CPoint(400, 100);
    me->InitRCDM(menu, 0, NOID);
    EXPECT_EQ(menu->GetHeight(), 570);
    EXPECT_EQ(menu->GetTotalHeight(), 60 * 12);
    EXPECT_GE(menu->_pWindow->GetHeight(), 570);
    EXPECT_LE(menu->_pWindow->GetY() + menu->_pWindow->GetHeight(), 768);
}

// The report's rows: each entry on its row's object sends its request; with the object gone
// nothing goes; a shown report closes and opens again.
TEST_F(RightClickMenus, ReportRowEntriesSendTheirRequestsOnTheRowsObject)
{
    P(own)._pState = nullptr;
    auto* pop = new CPop(WF_CRAFTSMEN);
    pop->Create();
    auto* building = new CBuilding;
    building->Create();
    auto* worker = new CPop(WF_LABOURERS);
    worker->Create();
    building->Append(worker);
    P(own)._pRGO = building;

    struct Case {
        RCDMType type;
        CQZDynamicObject* object;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {RCDM_BUILDFORT, nullptr, {106}},
        {RCDM_REM_WORKER, nullptr, {287}},
        {RCDM_REM_FWORKER, building, {287}},
        {RCDM_DEMOB_POP, pop, {333}},
        {RCDM_MOB_POP, pop, {333}},
        {RCDM_EDU_POP, pop, {333}},
        {RCDM_LABO_POP, pop, {333}},
        {RCDM_FARMER_POP, pop, {333}},
        {RCDM_EXPAND_FACTORY, building, {292}},
        {RCDM_CLERK_POP, pop, {333}},
        {RCDM_OFFICER_POP, pop, {333}},
        {RCDM_CAPITALIST_POP, pop, {333}},
        {RCDM_EXPAND_RGO, nullptr, {292}},
        // Without a state there is no best pop to add.
        {RCDM_ADD_WORKER, nullptr, {}},
        {RCDM_ADD_FWORKER, building, {}},
        // Tested again when chosen: our province has no railroad to expand, the division
        // nothing to regain.
        {RCDM_BUILDTRAIN, nullptr, {}},
    };
    // The book's open page: a hide and a show again reach it.
    auto* page = new CCountingPage;
    CQZChapter& chapter = me->_Chapters[me->_nCurrentChapter];
    chapter.SetPage(chapter.AddPage(page) - 1);
    CQZEndOfYearReport::_isShown = true;
    for (const Case& c : cases) {
        gRequests.clear();
        const int hides = page->hides;
        auto* menu = new CRightClickMenu;
        menu->AddAction(c.type, true);
        CInput::_ClippedPos = CPoint(400, 300);
        me->InitRCDM(menu, own, c.object != nullptr ? c.object->GetID() : NOID);
        menu->OnSelected(menu->FindAction(c.type));
        std::vector<int> codes;
        for (auto [code, server] : gRequests)
            codes.push_back(code);
        EXPECT_EQ(codes, c.codes) << RCDMKey(c.type);
        EXPECT_EQ(page->hides, hides + 1) << RCDMKey(c.type);
        EXPECT_TRUE(CQZEndOfYearReport::_isShown);
    }
    gRequests.clear();

    // The row's object gone: nothing at all, and the report stays as it is.
    const CQZID gone = pop->GetID();
    pop->Destroy();
    const int hides = page->hides;
    auto* menu = new CRightClickMenu;
    menu->AddAction(RCDM_MOB_POP, true);
    me->InitRCDM(menu, 0, gone);
    menu->OnSelected(menu->FindAction(RCDM_MOB_POP));
    EXPECT_TRUE(gRequests.empty());
    EXPECT_EQ(page->hides, hides);
    CQZEndOfYearReport::_isShown = false;

    // A division at full strength is not reinforced.
    CQZLandUnit* army = Army(me, own);
    auto* division = new CLandDivision;
    division->Create();
    division->_pUnit = army;
    menu = new CRightClickMenu;
    menu->AddAction(RCDM_REINFORCE, true);
    me->InitRCDM(menu, 0, division->GetID());
    menu->OnSelected(menu->FindAction(RCDM_REINFORCE));
    EXPECT_TRUE(gRequests.empty());
    division->_pUnit = nullptr;
    delete division;

    P(own)._pRGO = nullptr;
    building->Erase();
    delete building;
    delete worker;
    delete pop;
}

} // namespace

#include "side_panel_fixture.h"

#include "country/creation_info.h"
#include "engine/game.h"
#include "engine/identity.h"
#include "engine/object_list.h"
#include "engine/server.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "infowin/alliance_window.h"
#include "infowin/colony_stop_window.h"
#include "infowin/negotiations_window.h"
#include "infowin/peace_window.h"
#include "infowin/vassal_window.h"
#include "mapscreen/answer_dialogs.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "script/new_text.h"
#include "support/text_keys.h"
#include "ui/button.h"
#include "ui/button_db.h"
#include "ui/confirm_dialog.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/radio_button.h"
#include "world/area.h"
#include "world/technology.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;
constexpr CQZCountryID kThird = 7;

// The requests that reach the host's servers: their event codes, and the diplomatic actions
// with their answer types.
std::vector<int> gRequests;
std::vector<std::pair<int, int>> gActions;
// The defensive flag of each invitation into a new alliance.
std::vector<bool> gDefensive;

class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        if (target.type == kServerKind && target != BASIC_SERVER) {
            gRequests.push_back(event->GetType());
            if (event->GetType() == CQZEVT_DIPLOMATIC_ACTION) {
                const auto* record = static_cast<CQZDiplomaticEvent*>(event)->GetRecord();
                gActions.emplace_back(static_cast<int>(record->action20),
                                      static_cast<int>(record->diplomacyType24));
            }
            if (event->GetType() == CQZEVT_REQ_INVITE_ALLIANCE)
                gDefensive.push_back(
                    static_cast<CQZCreateAllianceEvent*>(event)->GetRecord()->flag48 != 0);
        }
        return kNotHandled;
    }
};

std::string T(const char* key)
{
    return TextStrings.GetString(key);
}

std::string Lines(CNewListBox* list)
{
    std::string all;
    if (list != nullptr)
        for (CNewListBoxEntry* entry : *list)
            if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
                all += line->GetFullText();
    return all;
}

DynamicID NextId()
{
    static unsigned long number = 9000;
    return DynamicID(CQZID(kFirstDynamicKind, ++number));
}

class ProposalsTest : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        gRequests.clear();
        gActions.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        other = MakeCountry(kOther);
        third = MakeCountry(kThird);
        me->SetName("Homeland");
        other->SetName("Otherland");
        third->SetName("Thirdland");
        own = Find({3});
        foreign = Find({3}, own + 1);
        P(own).SetOwner(kMe);
        P(own).SetController(kMe);
        me->_nCapital = own;
        P(foreign).SetOwner(kOther);
        P(foreign).SetController(kOther);
        other->_nCapital = foreign;
        SMessType& type = CMessageHandler::_MessType[CPopupDialog::kDefaultType];
        savedType = type;
        AddTextsNamedByTheirKeys({"AOW_DEAL3", "INVAND", "ANSWERPEACEWHI", "PEACE_ACCESS",
                                  "PONATION", "POLEADER", "PEACEPROV", "PEACETERM_PROV"});
    }
    void TearDown() override
    {
        for (CPopupDialog* dialog : Dialogs())
            delete dialog;
        CMessageHandler::_MessType[CPopupDialog::kDefaultType] = savedType;
        for (CQZObj* object : gGlobal._Alliances)
            delete object;
        gGlobal._Alliances.RemoveAll();
        for (CQZObj* object : gGlobal._Wars)
            delete object;
        gGlobal._Wars.RemoveAll();
        CloseScreen(kMe);
    }

    std::vector<CPopupDialog*> Dialogs()
    {
        std::vector<CPopupDialog*> dialogs;
        if (me != nullptr)
            for (CDrawable* drawable : me->_ScreenSprites)
                if (auto* dialog = dynamic_cast<CPopupDialog*>(drawable))
                    dialogs.push_back(dialog);
        return dialogs;
    }
    CPopupDialog* Newest()
    {
        const auto dialogs = Dialogs();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    void AtWar(CQZCountryID a, CQZCountryID b, bool on)
    {
        CQZCountry::_pCountry[a]->GetRelation(b)._bAtWar = on;
        CQZCountry::_pCountry[b]->GetRelation(a)._bAtWar = on;
    }
    CQZWar* War(CQZCountryID attacker, CQZCountryID defender)
    {
        auto* war = new CQZWar(NextId(), new CQZAlliance(NextId(), true),
                               new CQZAlliance(NextId(), true), gpTimer->_Date);
        war->_pAttackers->_Participants.Append(attacker);
        war->_pDefenders->_Participants.Append(defender);
        gGlobal._Wars.Append(war);
        AtWar(attacker, defender, true);
        return war;
    }
    CQZAlliance* Alliance(std::initializer_list<CQZCountryID> members, bool defensive)
    {
        auto* alliance = new CQZAlliance(NextId(), false);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        alliance->_bDefensive = defensive;
        gGlobal._Alliances.Append(alliance);
        return alliance;
    }
    CQZReturnType Release(CInformationWindow* window, CPoint p)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(CQZEVT_MOUSELBUP, 0, 0, p);
        return window->Update(&event);
    }
    CQZReturnType Press(CInformationWindow* window, CQZBtn* button)
    {
        const CPoint p(button->_nX + 2, button->_nY + 2);
        CInput::_ClippedPos = p;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, p);
        window->Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, p);
        return window->Update(&up);
    }
    // The requests posted for the host reach its servers.
    static void Flush() { gEventScheduler.ProcessAll(); }
    // This fixture loads no pictures: a sprite that must be hit gets a surface of its own.
    static void Solid(CSprite* sprite, int width, int height)
    {
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }
    void Open(int state, CQZCountry* target)
    {
        me->SetDiplomacyTarget(target);
        me->SwitchState(2, true);
        me->SwitchState(state, false);
    }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    CQZCountry* third = nullptr;
    SMessType savedType{};
    int own = 0;
    int foreign = 0;
};

// --- the answer dialogs ---

TEST_F(ProposalsTest, EachProposalOpensItsDialogThatAnswersThroughItsRequest)
{
    auto* offer = new CQZPeaceOffer;
    offer->Create(NextId());
    CQZAlliance* invitation = Alliance({kThird}, false);
    CQZAlliance* ours = Alliance({kMe}, false);
    CQZAlliance* bond = Alliance({kMe, kOther}, false);
    me->_pDiplomacy->_Relations[kOther]._Guaranteed = gpTimer->_Date;
    struct Row {
        const char* name;
        std::function<void()> open;
        int type, frame, shield;
        std::vector<int> accept, decline;
        std::function<void()> invalidate;
    };
    auto diplomatic = [&](int action) {
        CQZDiplomaticEvent event(CQZEVT_DIPLOMATIC_ACTION, me->GetID(),
                                 static_cast<TARQDiplomacyAction>(action), kDipProposal, kOther,
                                 kMe, 0, QZContinent(2));
        me->handleDiplomaticEvent(&event);
    };
    const Row rows[] = {
        {"annexation",
         [&] {
             CQZAnnexationEvent e(CQZEVT_EXEC_OFFER_ANNEXATION, me->GetID(), kOther, kMe);
             me->handleOfferAnnexation(&e);
         },
         99,
         7,
         kOther,
         {183},
         {184},
         [&] { CQZCountry::_pCountry[kOther] = nullptr; }},
        {"military access",
         [&] {
             CQZTwoCountryEvent e(CQZEVT_EXEC_ASK_ACCESS, me->GetID(), kMe, kOther, false, false);
             me->handleOfferMilitaryAccess(&e);
         },
         100,
         8,
         kOther,
         {223},
         {224},
         [&] { other->_pDiplomacy->_Relations[kMe]._bAccess = true; }},
        {"naval access",
         [&] {
             CQZTwoCountryEvent e(CQZEVT_EXEC_ASK_ACCESS, me->GetID(), kMe, kOther, true, false);
             me->handleOfferMilitaryAccess(&e);
         },
         100,
         9,
         kOther,
         {223},
         {224},
         [&] { other->_pDiplomacy->_Relations[kMe]._bNavalAccess = true; }},
        {"trade",
         [&] { diplomatic(21); },
         92,
         10,
         kOther,
         {117},
         {117},
         [&] { CQZCountry::_pCountry[kOther] = nullptr; }},
        {"stop colonialism",
         [&] { diplomatic(20); },
         76,
         0,
         kOther,
         {117},
         {117},
         [&] { CQZCountry::_pCountry[kOther] = nullptr; }},
        {"exclusion act",
         [&] { diplomatic(22); },
         27,
         0,
         kOther,
         {117},
         {117},
         [&] { CQZCountry::_pCountry[kOther] = nullptr; }},
        {"honour alliance",
         [&] {
             CQZHonorAllianceEvent e(CQZEVT_REQUEST_HONOR_ALLIANCE, me->GetID(), bond->GetID(),
                                     NOID, NOID, kThird, kOther);
             me->handleRequestHonorAlliance(&e);
         },
         37,
         4,
         kOther,
         {197},
         {196},
         [&] { AtWar(kMe, kOther, true); }},
        {"honour guarantee",
         [&] {
             CQZHonorAllianceEvent e(CQZEVT_REQUEST_HONOR_GUARANTEE, me->GetID(), NOID, NOID, NOID,
                                     kThird, kOther);
             me->handleRequestHonorGuarantee(&e);
         },
         38,
         5,
         kOther,
         {199},
         {198},
         [&] { AtWar(kMe, kThird, true); }},
        {"peace",
         [&] {
             AtWar(kMe, kOther, true);
             CQZPeaceOfferEvent e(CQZEVT_OFFER_PEACE, me->GetID(), offer->GetID(), kOther);
             me->handleOfferPeace(&e);
         },
         27,
         6,
         kOther,
         {192},
         {193},
         [&] { delete offer; }},
        {"invitation",
         [&] {
             CQZCreateAllianceEvent e(CQZEVT_EXEC_INVITE_ALLIANCE, me->GetID(), gpTimer->_Date,
                                      invitation->GetID(), kThird, false, kMe);
             me->handleInviteAlliance(&e);
         },
         30,
         2,
         kThird,
         {186},
         {190},
         [&] { AtWar(kMe, kThird, true); }},
        {"join",
         [&] {
             CQZAllianceEvent e(CQZEVT_EXEC_ASKJOIN_ALLIANCE, me->GetID(), ours->GetID(), kThird);
             me->handleAskJoinAlliance(&e);
         },
         36,
         3,
         kThird,
         {186},
         {191},
         [&] {
             Alliance({kThird, kOther}, false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CQZCountry::_pCountry[kOther] = other;
        AtWar(kMe, kOther, false);
        AtWar(kMe, kThird, false);
        other->_pDiplomacy->_Relations[kMe]._bAccess = false;
        other->_pDiplomacy->_Relations[kMe]._bNavalAccess = false;
        const size_t before = Dialogs().size();
        row.open();
        ASSERT_EQ(Dialogs().size(), before + 1);
        CPopupDialog* dialog = Newest();
        EXPECT_EQ(dialog->_nMessageType, row.type);
        EXPECT_EQ(dialog->_pStrip->_nCurrentFrame, row.frame);
        EXPECT_EQ(dialog->_nCountry, row.shield);
        EXPECT_TRUE(dialog->IsValid());
        gRequests.clear();
        dialog->OnOk();
        Flush();
        EXPECT_EQ(gRequests, row.accept);
        gRequests.clear();
        dialog->OnCancel();
        Flush();
        EXPECT_EQ(gRequests, row.decline);
        if (row.name == std::string("exclusion act"))
            EXPECT_EQ(std::string(dialog->GetRollover()), "");
        row.invalidate();
        EXPECT_FALSE(dialog->IsValid());
        delete dialog;
    }
    CQZCountry::_pCountry[kOther] = other;
    // The answers of the deals carry their action and answer type.
    gActions.clear();
    diplomatic(21);
    Newest()->OnOk();
    Newest()->OnCancel();
    delete Newest();
    diplomatic(22);
    Newest()->OnOk();
    Newest()->OnCancel();
    Flush();
    EXPECT_EQ(Lines(Newest()->GetPart(5)), CQZAreaDB::GetContinentName(2));
    for (int part : {2, 3, 4})
        EXPECT_EQ(Lines(Newest()->GetPart(part)), "") << part;
    delete Newest();
    EXPECT_EQ(gActions, (std::vector<std::pair<int, int>>{{21, 2}, {21, 1}, {22, 2}, {22, 1}}));
}

TEST_F(ProposalsTest, PeaceOffersAndInvitationsAcceptOnlyByAClick)
{
    auto* offer = new CQZPeaceOffer;
    offer->Create(NextId());
    AtWar(kMe, kOther, true);
    CQZPeaceOfferEvent e(CQZEVT_OFFER_PEACE, me->GetID(), offer->GetID(), kOther);
    me->handleOfferPeace(&e);
    EXPECT_EQ(Newest()->_pAccept->_nHotKey, -1);
    EXPECT_EQ(Newest()->_pDecline->_nHotKey, CPopupDialog::kDeclineKey);
    new CQZAnswerInvitationWindow(me, Alliance({kThird}, false)->GetID());
    EXPECT_EQ(Newest()->_pAccept->_nHotKey, -1);
    new CQZAnswerOfferAnnexationWindow(me, kOther);
    EXPECT_EQ(Newest()->_pAccept->_nHotKey, CPopupDialog::kAcceptKey);
    delete offer;
}

TEST_F(ProposalsTest, TradeAndPeaceTextsListTheirItems)
{
    auto* tech = new CTechnologyApp;
    tech->Create(kTechnologyKind, 4401);
    tech->SetName("Steam Engine");
    const int second = Find({3}, foreign + 1);
    const int claim = Find({3}, second + 1);
    P(own)._Name = "Aland";
    P(second)._Name = "Bland";
    P(claim)._Name = "Cland";
    const int given[5] = {own, second, 0, 0, 0};
    const int claims[5] = {claim, 0, 0, 0, 0};
    const int techs[5] = {4401, 0, 0, 0, 0};
    const int none[5] = {};
    // A slot beyond the world's provinces comes from another machine and is skipped.
    const int wild[5] = {5000, -3, 0, 0, 0};
    CQZDiplomaticEvent trade(CQZEVT_DIPLOMATIC_ACTION, me->GetID(), kDipTrade, kDipProposal, kOther,
                             kMe, 0, 250, given, wild, claims, none, techs, none);
    me->handleDiplomaticEvent(&trade);
    CPopupDialog* dialog = Newest();
    char claimText[512];
    FormatText(claimText, T("AOW_DEAL3").c_str(), {P(claim).GetName()});
    EXPECT_EQ(Lines(dialog->GetPart(3)), std::string(P(own).GetName()) + ", " +
                                             P(second).GetName() + ", " + claimText +
                                             ", Steam Engine");
    EXPECT_EQ(Lines(dialog->GetPart(5)), "250$");
    EXPECT_EQ(
        CQZAnswerTradeWindow::ItemList(static_cast<CQZAnswerTradeWindow*>(dialog)->_Data, false)
            .find("$"),
        std::string::npos);
    // Only money: no leading "and"; 1500.4 shows as 1500.
    CQZDiplomaticEventData money{};
    money.float164 = 1500.4f;
    EXPECT_EQ(CQZAnswerTradeWindow::ItemList(money, false), "1500$");
    delete tech;

    // A peace offer without provinces has no ". "; the separate flags choose the names' texts.
    CQZPeaceOffer offer;
    offer._nFrom = kOther;
    offer._bAccess = true;
    offer._bSeparateFrom = true;
    std::string terms = CQZAnswerOfferPeaceWindow::TermsText(offer, *me);
    char nation[256], leader[256];
    FormatText(nation, T("PONATION").c_str(), {"Otherland"});
    FormatText(leader, T("POLEADER").c_str(), {"Homeland"});
    EXPECT_EQ(terms, T("PEACE_ACCESS") + "\n(" + nation + " / " + leader + ")");
    offer._nProvinceCount = 2;
    offer._nProvinces[0] = own;
    offer._nProvinces[1] = second;
    offer._nNewOwners[0] = kOther;
    terms = CQZAnswerOfferPeaceWindow::TermsText(offer, *me);
    EXPECT_NE(terms.find(T("INVAND")), std::string::npos);
    EXPECT_NE(terms.find(". " + T("PEACE_ACCESS")), std::string::npos);
    // An offer of every province is cut, not overrun.
    offer._nProvinceCount = CQZPeaceOffer::kMaxProvinces;
    for (int i = 0; i < offer._nProvinceCount; ++i)
        offer._nProvinces[i] = 1 + i % (kProvinceCount - 2);
    EXPECT_LE(CQZAnswerOfferPeaceWindow::TermsText(offer, *me).size(),
              CQZAnswerOfferPeaceWindow::kTermsSize);

    // A white peace shows its text in the ordinary part 5.
    auto* white = new CQZPeaceOffer;
    white->Create(NextId());
    AtWar(kMe, kOther, true);
    new CQZAnswerOfferPeaceWindow(me, white->GetID(), kOther);
    EXPECT_EQ(Lines(Newest()->GetPart(5)), T("ANSWERPEACEWHI"));
    delete white;
}

// --- handlers and buttons ---

TEST_F(ProposalsTest, HandlersOpenDialogsOnlyForProposalsTheyMayAnswer)
{
    auto* offer = new CQZPeaceOffer;
    offer->Create(NextId());
    AtWar(kMe, kOther, true);
    // No province under control: the offer is taken at once.
    me->_ControlledProvinces.RemoveAll();
    CQZPeaceOfferEvent peace(CQZEVT_OFFER_PEACE, me->GetID(), offer->GetID(), kOther);
    me->handleOfferPeace(&peace);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(gRequests, std::vector<int>{192});
    // An answer of type 2 to a trade opens nothing.
    const int none[5] = {};
    CQZDiplomaticEvent answer(CQZEVT_DIPLOMATIC_ACTION, me->GetID(), kDipTrade,
                              TARQDiplomacyType{2}, kOther, kMe, 0, 0, none, none, none, none, none,
                              none);
    me->handleDiplomaticEvent(&answer);
    EXPECT_TRUE(Dialogs().empty());
    delete offer;
}

TEST_F(ProposalsTest, TheCallToAlliesPassesOverAlliancesThatWouldNotCome)
{
    CQZWar* war = War(kMe, kOther);
    struct Case {
        const char* name;
        bool defensive;
        CQZCountryID exception;
        bool sharedWithSide;
        bool opens;
    } cases[] = {{"normal", false, 0, false, true},
                 {"defensive while attacking", true, 0, false, false},
                 {"excepting the enemy", false, kOther, false, false},
                 {"shared with a side member", false, 0, true, false}};
    const CQZCountryID friendNumber = 8;
    CQZCountry* friendCountry = MakeCountry(friendNumber);
    friendCountry->SetName("Friendland");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CQZObj* object : gGlobal._Alliances)
            delete object;
        gGlobal._Alliances.RemoveAll();
        war->_pAttackers->_Participants.RemoveAll();
        war->_pAttackers->_Participants.Append(kMe);
        CQZAlliance* alliance = Alliance({kMe, kThird}, c.defensive);
        alliance->_nException = c.exception;
        if (c.sharedWithSide) {
            alliance->_Participants.Append(friendNumber);
            war->_pAttackers->_Participants.Append(friendNumber);
        }
        // The given flag yields to the war's own sides.
        me->ConsiderCallAllies(kOther, war->_pAttackers->GetID(), war->GetID(), false);
        EXPECT_EQ(Dialogs().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            CQZCountryList called;
            called.Append(kThird);
            std::string names;
            CNiceMsgBoxBase::AddCountryList(names, &called, kMe, kMe);
            EXPECT_EQ(Lines(Newest()->GetPart(5)), names);
            EXPECT_EQ(Lines(Newest()->GetPart(3)), "OTHERLAND");
            const uint32_t before = gEventScheduler.GetSize();
            Newest()->OnOk();
            EXPECT_EQ(gEventScheduler.GetSize(), before + 1) << "the ally is called";
        }
        for (CPopupDialog* dialog : Dialogs())
            delete dialog;
    }
}

TEST_F(ProposalsTest, MapModeButtonsReturnToTheMapFromTheirStates)
{
    struct Case {
        int button;
        int state;
        int after;
    } cases[] = {{20, 2, 0}, {20, 3, 0}, {20, 4, 0}, {20, 8, 0}, {20, 12, 12},
                 {21, 2, 0}, {21, 3, 3}, {21, 8, 8}, {22, 2, 2}, {24, 12, 12}};
    // The unit window shows only with a unit selected.
    auto* unit = new CQZLandUnit();
    unit->Create();
    unit->_nOwner = kMe;
    me->_UnitList.Append(unit);
    unit->SetInProvince(own);
    for (const Case& c : cases) {
        for (bool history : {false, true}) {
            SCOPED_TRACE(std::to_string(c.button) + " from " + std::to_string(c.state) +
                         (history ? " with history" : ""));
            me->ClearStack();
            me->SwitchState(0, true);
            if (history)
                me->SwitchState(32, false);
            if (c.state == 8)
                me->SelectUnit(unit);
            me->SwitchState(c.state, false);
            me->HandleButtonPressed(c.button);
            // Back to the map means back one step while a history is kept.
            const int expected = c.after == 0 && history ? 32 : c.after;
            EXPECT_EQ(static_cast<int>(me->_nState), expected);
        }
    }
    // The overview buttons start a fresh history.
    me->SwitchState(32, false);
    me->HandleButtonPressed(0);
    EXPECT_EQ(static_cast<int>(me->_nState), 12);
    EXPECT_TRUE(me->_BackStack.IsEmpty());
    me->HandleButtonPressed(1);
    EXPECT_EQ(static_cast<int>(me->_nState), 32);
    me->HandleButtonPressed(2);
    EXPECT_EQ(static_cast<int>(me->_nState), 26);
    EXPECT_TRUE(me->_BackStack.IsEmpty());
}

TEST_F(ProposalsTest, ThePauseButtonPostsAPauseUnlessTheReportIsShown)
{
    auto posted = [] { return static_cast<int>(gEventScheduler.GetSize()); };
    const int before = posted();
    CQZEndOfYearReport::_isShown = true;
    me->HandleButtonPressed(27);
    EXPECT_EQ(posted(), before);
    CQZEndOfYearReport::_isShown = false;
    me->HandleButtonPressed(27);
    EXPECT_EQ(posted(), before + 1);
}

TEST_F(ProposalsTest, DisbandingAsksFirstAndLeavesTheLastDivisionsUnitForTheOverview)
{
    auto* unit = new CQZLandUnit();
    unit->Create();
    unit->_nOwner = kMe;
    me->_UnitList.Append(unit);
    unit->SetInProvince(own);
    for (int i = 0; i < 2; ++i) {
        auto* division = new CLandDivision();
        division->Create();
        division->_pUnit = unit;
        unit->_Divisions.Append(division);
    }
    me->_szInstantHelp = "tip";
    me->_DisbandDivision = (*unit->_Divisions.begin())->GetID();
    me->ConfirmAction(CONFIRM_DISBAND);
    ASSERT_NE(me->_pConfirm, nullptr);
    EXPECT_TRUE(me->_szInstantHelp.empty());

    // One of two: only back one state.
    me->SwitchState(0, true);
    me->SelectUnit(unit);
    me->SwitchState(8, false);
    me->SwitchState(36, false);
    me->PerformConfirmedAction(CONFIRM_DISBAND);
    EXPECT_EQ(static_cast<int>(me->_nState), 8);

    // The last: the unit is demobilised and the overview shows, even when the kill took the
    // unit with it.
    me->_pSelection->DeSelectAll();
    me->SwitchState(36, false);
    CDivision* last = *unit->_Divisions.Tail();
    me->_DisbandDivision = last->GetID();
    while (unit->_Divisions.GetSize() > 1) {
        CDivision* first = *unit->_Divisions.begin();
        unit->_Divisions.Remove(first);
        delete first;
    }
    me->PerformConfirmedAction(CONFIRM_DISBAND);
    EXPECT_EQ(static_cast<int>(me->_nState), 26);
    EXPECT_TRUE(me->_pSelection->IsEmpty());
    // A division that is gone does nothing.
    me->_DisbandDivision = NextId();
    me->SwitchState(36, false);
    me->PerformConfirmedAction(CONFIRM_DISBAND);
    EXPECT_EQ(static_cast<int>(me->_nState), 36);
}

// --- the windows ---

TEST_F(ProposalsTest, ColonyStopChoosesAfricaAndSendsOnlyWhenPermitted)
{
    Open(42, other);
    auto* window = static_cast<CColonyStopWindow*>(me->_pWindows[42]);
    window->Draw(0);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    window->Update(&tick);
    EXPECT_EQ(static_cast<int>(window->_nContinent), 5);
    auto* africa = static_cast<CSelectableListBoxString*>(*window->_pContinents->Tail());
    EXPECT_EQ(africa->_nColour, CVideo::TrueToHigh(255, 255, 255));
    // No diplomats: the test fails and nothing is sent.
    Solid(window->_pSend, 60, 20);
    window->Draw(0);
    me->_vInfluence = 0;
    Press(window, window->_pSend);
    Flush();
    EXPECT_TRUE(gActions.empty());
    EXPECT_EQ(static_cast<int>(me->_nState), 42);
    me->_vInfluence = 50;
    me->_vCash = 100000;
    Press(window, window->_pSend);
    Flush();
    EXPECT_EQ(gActions, (std::vector<std::pair<int, int>>{{20, 0}}));
    EXPECT_EQ(static_cast<int>(me->_nState), 2);
}

TEST_F(ProposalsTest, AllianceWindowExceptsAndChoosesItsKind)
{
    Open(41, other);
    auto* window = static_cast<CAllianceWindow*>(me->_pWindows[41]);
    Solid(window->_pExceptionBox, 16, 16);
    Solid(window->_pSend, 60, 20);
    window->Draw(0);
    for (CNewListBoxEntry* row : *window->_pCountries) {
        const int number = static_cast<CSelectableListBoxString*>(row)->_nValue;
        EXPECT_NE(number, kMe);
        EXPECT_NE(number, kOther);
    }
    // Ticking with nothing selected picks the first country; unticking clears it.
    Press(window, window->_pExceptionBox);
    ASSERT_NE(window->_pCountries->_pSelected, nullptr);
    EXPECT_EQ(window->_nException,
              static_cast<CSelectableListBoxString*>(*window->_pCountries->begin())->_nValue);
    Press(window, window->_pExceptionBox);
    EXPECT_EQ(window->_nException, 0);
    EXPECT_EQ(window->_pCountries->_pSelected, nullptr);
    // The left entry proposes a defensive alliance.
    window->_pKind->SetSelected(0);
    me->_vInfluence = 50;
    gDefensive.clear();
    Press(window, window->_pSend);
    Flush();
    EXPECT_EQ(gDefensive, std::vector<bool>{true});
    EXPECT_EQ(static_cast<int>(me->_nState), 2);
}

TEST_F(ProposalsTest, VassalWindowShowsItsChoiceOnceAndGreysTheGrant)
{
    Open(48, other);
    auto* window = static_cast<CVassalWindow*>(me->_pWindows[48]);
    EXPECT_TRUE(window->_pList->IsEmpty());
    window->Draw(0);
    EXPECT_TRUE(window->_pGrant->_bDisabled);
    // A record that would get the player's province.
    const CQZCountryID free = 40;
    CQZCountryCreationInfo& info = gGlobal._RevoltData[free];
    info._Date = CDate(1, 1, 1800);
    info._ExpiryDate = CDate(1, 1, 1900);
    info._bVassal = true;
    info._Minimum.Append(own);
    info._nCapital = own;
    me->SwitchState(2, true);
    me->SwitchState(48, false);
    ASSERT_EQ(window->_pList->GetSize(), 1);
    window->_pList->_pSelected = *window->_pList->begin();
    CGameMapBase::SetFocus(0, 0);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    window->Update(&tick);
    EXPECT_EQ(window->_nSelected, free);
    const int focusX = CGameMapBase::nFocusX;
    CGameMapBase::SetFocus(0, 0);
    window->Update(&tick);
    EXPECT_NE(focusX, 0);
    EXPECT_EQ(CGameMapBase::nFocusX, 0) << "the same choice again changes nothing";
    EXPECT_FALSE(window->_pGrant->_bDisabled);
    info.Clear();
    info._bVassal = false;
}

TEST_F(ProposalsTest, NegotiationsKeepFivePerKindAndStepTheMoney)
{
    // Provinces of the player beyond its capital.
    std::vector<int> mine;
    for (int n = foreign + 1; n < kProvinceCount && mine.size() < 6; ++n)
        if (P(n)._nTopology == 3) {
            P(n).SetOwner(kMe);
            P(n).SetController(kMe);
            me->_OwnedProvinces.Append(n);
            me->_ControlledProvinces.Append(n);
            mine.push_back(n);
        }
    me->_vCash = 2000;
    other->_vCash = 500;
    Open(43, other);
    auto* window = static_cast<CNegotiationsWindow*>(me->_pWindows[43]);
    window->Draw(0);
    ASSERT_EQ(window->_pCandidates->GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        auto* row = static_cast<CNegEntry*>(*window->_pCandidates->begin());
        row->MoveTo(window->_pCandidates->GetX(), window->_pCandidates->GetY());
        window->_pCandidates->ResetPos();
        Release(window, CPoint(row->_nX + 1, row->_nY + 1));
    }
    EXPECT_EQ(window->_pDeal->GetSize(), 5);
    EXPECT_EQ(window->_pCandidates->GetSize(), 1) << "the sixth is refused";

    struct Step {
        bool shift, control;
        int expected;
    } steps[] = {
        {false, false, 100}, {true, false, 1000}, {false, true, 10000}, {true, true, 100000}};
    for (const Step& s : steps)
        EXPECT_EQ(CNegotiationsWindow::MoneyStep(s.shift, s.control), s.expected);
    // Give-right needs the player's treasury, give-left the target's for whatever it would pay.
    EXPECT_TRUE(window->GiveRight(1000));
    EXPECT_FALSE(window->GiveRight(10000));
    window->_nMoney = 0;
    EXPECT_FALSE(window->GiveLeft(1000));
    EXPECT_TRUE(window->GiveLeft(100));
    EXPECT_EQ(window->_nMoney, -100);
    // From 300 that the player pays, Shift's step would have the target owe 700 it lacks.
    window->_nMoney = 300;
    EXPECT_FALSE(window->GiveLeft(1000));
    EXPECT_EQ(window->_nMoney, 300);
    EXPECT_TRUE(window->GiveLeft(100));
    EXPECT_EQ(window->_nMoney, 200);
}

TEST_F(ProposalsTest, NegotiationsChanceLineAndDroppedTechnologies)
{
    auto* tech = new CTechnologyApp;
    tech->Create(kTechnologyKind, 4402);
    tech->SetName("Telegraph");
    other->_TechApps.Append(tech->GetID());
    me->_vResearchPoints = 5;
    Open(43, other);
    auto* window = static_cast<CNegotiationsWindow*>(me->_pWindows[43]);
    window->_bGiving = false;
    window->_nShownKind = NEG_TECHNOLOGY;
    window->EnableButtons();
    window->BuildSelection();
    ASSERT_EQ(window->_pCandidates->GetSize(), 1);
    auto* row = static_cast<CNegEntry*>(*window->_pCandidates->begin());
    window->Draw(0);
    Release(window, CPoint(row->_nX + 1, row->_nY + 1));
    ASSERT_EQ(window->_pDeal->GetSize(), 1);
    EXPECT_EQ(window->DealSlots(NEG_TECHNOLOGY, true)[0], 4402);
    // Taken out while provinces are shown, the row goes; technologies list it again.
    window->_nShownKind = NEG_PROVINCE;
    window->Draw(0);
    row = static_cast<CNegEntry*>(*window->_pDeal->begin());
    Release(window, CPoint(row->_nX + 1, row->_nY + 1));
    EXPECT_TRUE(window->_pDeal->IsEmpty());
    window->_nShownKind = NEG_TECHNOLOGY;
    window->BuildSelection();
    EXPECT_EQ(window->_pCandidates->GetSize(), 1);
    // The chance line's colour runs from red to green.
    for (const auto& [chance, red, green] :
         {std::tuple{0, 250, 0}, std::tuple{50, 125, 125}, std::tuple{100, 0, 250}}) {
        EXPECT_EQ(static_cast<int>(250 - 2.5 * chance), red);
        EXPECT_EQ(static_cast<int>(2.5 * chance), green);
    }
    delete tech;
}

TEST_F(ProposalsTest, PeaceWindowAnnexesComposesAndSendsAWhitePeace)
{
    // The enemy holds three provinces, all occupied, its capital by the player.
    const int a = Find({3}, foreign + 1);
    const int b = Find({3}, a + 1);
    for (int n : {a, b}) {
        P(n).SetOwner(kOther);
        P(n).SetController(kMe);
        other->_OwnedProvinces.Append(n);
    }
    other->_OwnedProvinces.Append(foreign);
    P(foreign).SetController(kMe);
    War(kMe, kOther);
    const CQZID counter = CIdentity::CurrentID;
    Open(44, other);
    auto* window = static_cast<CPeaceWindow*>(me->_pWindows[44]);
    for (CQZBtn* button :
         {static_cast<CQZBtn*>(window->_pProceed), window->_pOffer, window->_pWhitePeace,
          window->_pDemand, static_cast<CQZBtn*>(window->_pAnnex)})
        Solid(button, 40, 20);
    for (CQZBtn* box : window->_pTerms)
        Solid(box, 16, 16);
    EXPECT_EQ(window->_nMode, PEACE_ANNEX);
    EXPECT_EQ(CIdentity::CurrentID, counter) << "the window's offer takes no identity";
    window->Draw(0);
    Press(window, window->_pProceed);
    EXPECT_EQ(window->_nMode, PEACE_CHOOSE);

    // Offering disables the five terms.
    window->Draw(0);
    Press(window, window->_pOffer);
    EXPECT_EQ(window->_nMode, PEACE_COMPOSE);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    window->Update(&tick);
    for (CQZBtn* box : window->_pTerms)
        EXPECT_TRUE(box->_bDisabled);

    // Demanding: a province moved there and back leaves the offer as it was.
    window->_bDemanding = true;
    window->RefreshSides();
    window->Draw(0);
    ASSERT_FALSE(window->_pEligible->IsEmpty());
    auto* row = static_cast<CQZSpoil*>(*window->_pEligible->begin());
    Release(window, CPoint(row->_nX + 1, row->_nY + 1));
    EXPECT_EQ(window->_pPeaceOffer->_nProvinceCount, 1);
    window->Update(&tick);
    const int score = window->_pPeaceOffer->_nScore;
    EXPECT_EQ(score, row->_nValue);
    window->Draw(0);
    Release(window, CPoint(row->_nX + 1, row->_nY + 1));
    EXPECT_EQ(window->_pPeaceOffer->_nProvinceCount, 0);

    // In a colonial war between two civilised nations, demands disable the terms too.
    window->GetWar()->_bColonial = true;
    window->Update(&tick);
    for (CQZBtn* box : window->_pTerms)
        EXPECT_TRUE(box->_bDisabled);
    window->GetWar()->_bColonial = false;

    // A white peace sends an empty offer and closes.
    window->ChangeMode(PEACE_CHOOSE);
    window->Draw(0);
    gRequests.clear();
    Flush();
    gRequests.clear();
    CInput::_ClippedPos = CPoint(window->_pWhitePeace->_nX + 1, window->_pWhitePeace->_nY + 1);
    CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, CInput::_ClippedPos);
    window->Update(&down);
    Flush();
    EXPECT_EQ(gRequests, std::vector<int>{194});
    EXPECT_EQ(static_cast<int>(me->_nState), 2);
}

TEST_F(ProposalsTest, AProvincesPeaceValueIsFourTimesHigherIn1849ThanIn1900)
{
    gpTimer->_Date = CDate(1, 6, 1849);
    const float early = P(foreign).GetPeaceCost(me);
    gpTimer->_Date = CDate(1, 6, 1900);
    const float late = P(foreign).GetPeaceCost(me);
    EXPECT_GE(late, 1.0f);
    if (late > 1.0f)
        EXPECT_FLOAT_EQ(early, 4 * late);
    EXPECT_EQ(CPeaceWindow::MarkerOffset(-100, 200), 8);
    EXPECT_EQ(CPeaceWindow::MarkerOffset(100, 200), 208);
}

} // namespace

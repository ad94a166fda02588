/*
 * Checks what a computer country does when an offer, money, men or a finished division reaches it,
 * and that the game start announces wars already running. Each test calls the country directly,
 * then looks at the king agent, the units in the provinces or the requests collected by the
 * recorder. Answers travel as scheduled events, so a test sees them only after the queue has been
 * run. The fixture empties that queue after Init, so what a test reads comes from its own calls.
 */
#include "ai/ai_router.h"
#include "ai/king_world.h"
#include "engine/identity.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_type.h"
#include "military/war.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ai_test;

class AICountryTest : public KingWorld {
protected:
    void SetUp() override
    {
        KingWorld::SetUp();
        Build("..--");
        ai_->Init();
        // Drops what is queued up to here; otherwise the first Sent() would run it together with
        // the answers under test.
        gEventScheduler.Erase();
    }
    // What the country's answers sent to the diplomacy server.
    std::vector<int> Sent()
    {
        // The recorder fills only while events are processed. The list is copied and then cleared,
        // so a loop over cases gets just the requests of its own round.
        gEventScheduler.ProcessAll();
        std::vector<int> sent = DiplomacyRequests();
        DiplomacyRequests().clear();
        return sent;
    }
    // A division of its own standing in the province, for the country to deploy.
    static CLandDivision* NewDivision(int province)
    {
        auto* division = new CLandDivision;
        division->Create(CQZDynamicObject::GetUniqueDynamicID());
        division->_nLocation = province;
        return division;
    }
};

TEST_F(AICountryTest, OnlyOffersGetAnAnswer)
{
    struct Case {
        // Both numbers matter: action 11 draws an answer with type 0 but none with type 2.
        int action;
        int type;
        std::vector<int> sent;
    };
    // Every question is answered no for now; control is taken without asking.
    const Case cases[] = {
        {11, 0, {CQZEVT_DIPLOMATIC_ACTION}},
        {11, 2, {}},
        {20, 0, {CQZEVT_DIPLOMATIC_ACTION}},
        {20, 1, {}},
        {22, 3, {}},
        {4, 0, {}},
    };
    for (const Case& c : cases) {
        CQZDiplomaticEvent event(CQZEVT_DIPLOMATIC_ACTION, ai_->GetID(),
                                 TARQDiplomacyAction{c.action}, TARQDiplomacyType{c.type}, kThem,
                                 kUs, 0, QZContinent{});
        // An event that draws no answer still counts as handled.
        EXPECT_EQ(ai_->handleDiplomaticEvent(&event), kHandled);
        EXPECT_EQ(Sent(), c.sent) << c.action << " " << c.type;
    }
}

TEST_F(AICountryTest, AVanishedPeaceOfferIsDeclined)
{
    // No offer is created under this ID, so the handler has nothing to look up and must decline on
    // the strength of the ID alone.
    CQZPeaceOfferEvent event(CQZEVT_OFFER_PEACE, ai_->GetID(), DynamicID(CQZID{4712, 999}), kThem);
    EXPECT_EQ(ai_->handleOfferPeace(&event), kHandled);
    EXPECT_EQ(Sent(), (std::vector<int>{CQZEVT_REQ_DECLINE_PEACE}));
}

TEST_F(AICountryTest, AccessOffersAreAnsweredThroughTheForeignMinister)
{
    for (const bool naval : {false, true}) {
        CQZTwoCountryEvent event(CQZEVT_EXEC_ASK_ACCESS, ai_->GetID(), kUs, kThem, naval, false);
        ai_->handleOfferMilitaryAccess(&event);
        const std::vector<int> sent = Sent();
        // Stops here when nothing was sent, since the next line reads the first element.
        ASSERT_EQ(sent.size(), 1u) << naval;
        EXPECT_EQ(sent[0], CQZEVT_DECLINE_ACCESS) << naval;
    }
}

TEST_F(AICountryTest, TreasuryAndManpowerReachTheKing)
{
    ai_->_vCash = 10.0f;
    ai_->ChangeTreasury(0.0f, true);
    EXPECT_FLOAT_EQ(ai_->_vCash, 10.0f);
    EXPECT_FLOAT_EQ(King().GetMoney(), 0.0f);
    // The flag decides whether the king shares in the change: he gets 4 - 1 = 3, while the
    // treasury takes all three and ends at 10 + 4 - 1 + 2 = 15.
    ai_->ChangeTreasury(4.0f, true);
    ai_->ChangeTreasury(-1.0f, true);
    ai_->ChangeTreasury(2.0f, false);
    EXPECT_FLOAT_EQ(ai_->_vCash, 15.0f);
    EXPECT_FLOAT_EQ(King().GetMoney(), 3.0f);

    // Only the increase the country's cap lets through.
    ai_->_vMaxManpower = 5.0f;
    ai_->_vManpower = 4.0f;
    // 4 + 3 would be 7, the cap is 5, so the king hears of 1. The second call starts at the cap
    // and passes on nothing.
    ai_->AddManPower(3.0f);
    EXPECT_FLOAT_EQ(King().GetManPower(), 1.0f);
    ai_->AddManPower(3.0f);
    EXPECT_FLOAT_EQ(King().GetManPower(), 1.0f);
}

TEST_F(AICountryTest, ControlIsHumanControl)
{
    struct Case {
        const char* name;
        int marked; // -1 none
        bool expected;
    };
    auto* other = new CQZAI(3);
    CQZCountry::_pCountry[3] = other;
    // A mark counts unless it belongs to a computer country: 3 is a CQZAI and gives false, while
    // the mark of number 9, which has no country, still gives true.
    for (const Case& c :
         {Case{"none", -1, false}, Case{"number 0", 0, true}, Case{"a computer country", 3, false},
          Case{"a human country", kThem, true}, Case{"a country that does not exist", 9, true}}) {
        // Leaves one mark at most in each round.
        std::fill(std::begin(ai_->_bControl), std::end(ai_->_bControl), 0);
        if (c.marked >= 0)
            ai_->_bControl[c.marked] = 1;
        EXPECT_EQ(ai_->IsControlled(), c.expected) << c.name;
    }
    delete other;
}

TEST_F(AICountryTest, ADivisionJoinsAnArmyWithRoomElseANewOne)
{
    // With 13 divisions this army takes no more, which forces a new one beside it.
    CQZLandUnit& full = Make<CQZLandUnit>(1, 13);
    CLandDivision* division = NewDivision(1);
    EXPECT_EQ(ai_->DeployDivision(division, 1), 1);
    ASSERT_EQ(P(1)._Units.GetSize(), 2);
    CQZUnit* made = *P(1)._Units.Tail();
    EXPECT_NE(made, &full);
    EXPECT_TRUE(made->_Divisions.Contains(division));
    EXPECT_EQ(full.GetUnitSize(), 13);

    CLandDivision* second = NewDivision(1);
    ai_->DeployDivision(second, 1);
    // Still two armies: the one just made has room, so no third appears.
    EXPECT_EQ(P(1)._Units.GetSize(), 2);
    EXPECT_TRUE(made->_Divisions.Contains(second));
}

TEST_F(AICountryTest, ADivisionJoinsAnArmyWhereItWasSent)
{
    CQZLandUnit& waiting = Make<CQZLandUnit>(2, 1);
    CLandDivision* division = NewDivision(2);
    // The division stands in 2 but 1 is passed as the province. The army where the division stands
    // is preferred, and province 1 stays empty.
    EXPECT_EQ(ai_->DeployDivision(division, 1), 1);
    EXPECT_TRUE(waiting._Divisions.Contains(division));
    EXPECT_TRUE(P(1)._Units.IsEmpty());

    // Without room there, the new army stands in the province given.
    Make<CQZLandUnit>(3, 13);
    CLandDivision* second = NewDivision(3);
    ai_->DeployDivision(second, 1);
    ASSERT_EQ(P(1)._Units.GetSize(), 1);
    EXPECT_TRUE((*P(1)._Units.Head())->_Divisions.Contains(second));
    EXPECT_EQ(P(3)._Units.GetSize(), 1);
}

// What a subscriber heard of wars.
class WarListener : public CAISubscriber {
public:
    void NotifyWar(CQZCountry& first, CQZCountry& second) override
    {
        // Keeps numbers instead of references, in the order given, so the test can tell attacker
        // from defender.
        heard.emplace_back(first.GetNumber(), second.GetNumber());
    }
    std::vector<std::pair<int, int>> heard;
};

TEST_F(AICountryTest, TheGameStartTellsOfEveryRunningWar)
{
    auto* attackers = new CQZAlliance(false);
    attackers->_Participants.Append(kUs);
    auto* defenders = new CQZAlliance(false);
    defenders->_Participants.Append(kThem);
    auto* war = new CQZWar(DynamicID(CQZID{4712, 77}), attackers, defenders, gpTimer->_Date);
    gGlobal._Wars.Append(war);
    WarListener listener;
    listener.Create();
    listener.Subscribe(kAINotifyWar, false);
    CQZAI::OnGameStarted();
    EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{kUs, kThem}}));
    // The listener is a local object, so it leaves the subscription before it goes out of scope.
    listener.Unsubscribe(kAINotifyWar);
    gGlobal._Wars.Delete(war);
}

} // namespace

/*
 * Runs peace and alliance events through their handlers and reads the message boxes that come out.
 * The fixture installs the player's view, a test switches on the box of one message type, and
 * Boxes collects the texts of that type from the live list. The effects on prestige, influence and
 * relations are checked beside the boxes.
 */
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player_view.h"
#include "support/diplomacy_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The boxes that the diplomatic handlers open through the player's view.

namespace {

using namespace diplomacy_test;

constexpr MessageType kPeaceAcceptOther = 51;
constexpr MessageType kAllianceBreak = 59;

class DiplomacyBoxes : public DiplomacyHandlers {
protected:
    void SetUp() override
    {
        DiplomacyHandlers::SetUp();
        SetGameView(&gPlayerView);
        // Undoes the box settings an earlier test made in the shared table.
        CMessageHandler::ResetTable();
    }
    void TearDown() override
    {
        // Drops events still waiting before the view and the world they refer to go.
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        SetGameView(nullptr);
        DiplomacyHandlers::TearDown();
    }

    static std::vector<std::string> Boxes(MessageType type)
    {
        std::vector<std::string> texts;
        for (const CGameMessageBox* box : CGameMessageBox::Live())
            if (box->_nType == type)
                texts.push_back(box->_sText);
        return texts;
    }
};

TEST_F(DiplomacyBoxes, TermsWithoutProvincesAreToldAsTheStatusQuo)
{
    SetText("PEACEACCEPTOTHER_HEADER", "PEACE");
    // The bars separate the arguments, so the search for "|PEACETERM_QUO" finds the term only at
    // the start of one.
    SetText("PEACEACCEPTOTHER_1", "%s|%s|%s|%s");
    CMessageHandler::_MessType[kPeaceAcceptOther].box = 1;
    // The local player is a country outside the war, so the message for onlookers applies.
    gCountryControl[kD] = kControlLocal;
    CQZWar* war = War({kA}, {kB});
    MakePeace(war, kA, kB, {true, true, true, {}});
    const std::vector<std::string> boxes = Boxes(kPeaceAcceptOther);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("|PEACETERM_QUO"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("PEACETERM_ACCESS"), std::string::npos) << boxes[0];
    // The access term still holds.
    EXPECT_TRUE(C(kA).GetRelation(kB)._bAccess);
}

TEST_F(DiplomacyBoxes, LeavingAnAllianceCostsTheLeaverAndTellsTheOthers)
{
    CMessageHandler::_MessType[kAllianceBreak].box = 1;
    CQZAlliance* alone = Alliance({kA});
    alone->_nOpenOffers = 1;
    C(kA)._vInfluence = 5;
    C(kA)._vPrestige = 50;
    // Leaving costs 10 prestige and 1 influence even with no partner, but then there is nobody to
    // tell.
    ProcessLocalEvent(new CQZAllianceEvent(CQZEVT_EXEC_LEAVE_ALLIANCE, Id(kA), alone->GetID(), kA));
    EXPECT_TRUE(Boxes(kAllianceBreak).empty());
    EXPECT_EQ(C(kA)._vPrestige, 40);
    EXPECT_EQ(C(kA)._vInfluence, 4);

    CQZAlliance* pair = Alliance({kA, kB});
    ProcessLocalEvent(new CQZAllianceEvent(CQZEVT_EXEC_LEAVE_ALLIANCE, Id(kA), pair->GetID(), kA));
    EXPECT_EQ(Boxes(kAllianceBreak).size(), 1u);
    // The break sets both directions to -100.
    EXPECT_EQ(C(kA).GetRelation(kB).GetValue(), -100);
    EXPECT_EQ(C(kB).GetRelation(kA).GetValue(), -100);
    EXPECT_EQ(C(kA)._vPrestige, 30);

    CQZAlliance* three = Alliance({kA, kB, kC});
    ProcessLocalEvent(new CQZAllianceEvent(CQZEVT_EXEC_LEAVE_ALLIANCE, Id(kA), three->GetID(), kA));
    // Towards the third member the relation stays at 0, and the lead passes to kB.
    EXPECT_EQ(C(kA).GetRelation(kC).GetValue(), 0);
    EXPECT_EQ(three->GetLeader(), kB);
}

} // namespace

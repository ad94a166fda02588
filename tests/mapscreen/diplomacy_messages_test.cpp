#include "country/country.h"
#include "engine/game_view.h"
#include "events/scheduler.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player_view.h"
#include "military/war.h"
#include "support/diplomacy_server_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using diplomacy_server::Calls;
using diplomacy_server::kA;
using diplomacy_server::kB;

// The declaration's box on the player's screen.
class DiplomacyServer : public diplomacy_server::DiplomacyServer {
protected:
    void ShowOnScreen() override { SetGameView(&gPlayerView); }
    void ClearMessageTable() override { CMessageHandler::ResetTable(); }
};

TEST_F(DiplomacyServer, ADeclarationOfWarRunsFromTheCommandToTheWar)
{
    gCountryControl[kB] = kControlLocal;
    CQZCountry::_pCountry[6]->GetRelation(kB)._Guaranteed = CDate(0, 0, 1848);
    const uint32_t guarantees = Calls(kHandleRequestHonorGuarantee, 6);
    const float influence = A()._vInfluence;
    A().DeclareWar(kB, false);
    gEventScheduler.ProcessAll();

    CQZWar* war = OnlyWar();
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->_pAttackers->_Participants.GetSize(), 1);
    EXPECT_EQ(war->_pAttackers->GetLeader(), kA);
    EXPECT_EQ(war->_pDefenders->_Participants.GetSize(), 1);
    EXPECT_EQ(war->_pDefenders->GetLeader(), kB);
    EXPECT_EQ(war->_StartDate, CDate(4, 2, 1850));
    EXPECT_FALSE(war->GetID() == war->_pAttackers->GetID());
    EXPECT_TRUE(A().GetRelation(kB)._bAtWar);
    EXPECT_TRUE(B().GetRelation(kA)._bAtWar);
    EXPECT_TRUE(A().AmIAtWar());
    EXPECT_FALSE(A().GetRelation(kB)._bDeclaringWar);
    EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850));
    EXPECT_EQ(A()._vInfluence, influence - 1);
    EXPECT_EQ(A()._vBadboy, 1);
    EXPECT_EQ(A()._vPrestige, -10);
    EXPECT_EQ(A().GetRelation(kB).GetValue(), -100);
    EXPECT_EQ(B().GetRelation(kA).GetValue(), -100);
    // The target's player is told in a box of the declaration's type.
    const std::vector<CGameMessageBox*>& boxes = CGameMessageBox::Live();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_nType, 25);
    // The guarantor of the target is asked to honour its guarantee.
    EXPECT_EQ(Calls(kHandleRequestHonorGuarantee, 6), guarantees + 1);
    EXPECT_EQ(Calls(kHandleRequestHonorGuarantee, 7), 0u);

    // The diplomats' pause and the state of war refuse a second declaration that day.
    A().DeclareWar(kB, false);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gGlobal._Wars.GetSize(), 1);
}

} // namespace

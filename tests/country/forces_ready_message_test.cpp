// What the player is told of new forces that are ready: a box whose Show button opens the
// military overview, where they wait.
#include "country/country.h"
#include "engine/game_view.h"
#include "engine/timer.h"
#include "military/development.h"
#include "support/player_messages.h"
#include "support/recording_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace player_messages_test;

TEST_F(PlayerMessages, ForcesReadyTodayNameTheMilitaryOverviewForTheirShowButton)
{
    CRecordingView view;
    SetGameView(&view);
    auto army = std::make_unique<CDevelopment>();
    army->SetName("1st Army");
    army->_nType = DIV_INFANTRY;
    army->_Date = gpTimer->_Date;
    army->_pCountry = &C(kUs);
    C(kUs)._Developments.push_back(std::move(army));
    C(kUs)._vCash = 1000;
    Day(C(kUs));

    constexpr MessageType kForcesReady = 9;
    constexpr auto kMilitaryOverview = static_cast<CQZPlayerState>(26);
    std::vector<CRecordingView::SMessage> ready;
    for (const CRecordingView::SMessage& message : view.messages)
        if (message.type == kForcesReady)
            ready.push_back(message);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].texts.front(), "1st Army");
    EXPECT_EQ(ready[0].state, kMilitaryOverview);
}

} // namespace

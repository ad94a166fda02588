// What the player is told of a bankruptcy, a war declared on the local country and a finished
// technology.
#include "country/country.h"
#include "country/ledger.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_classes_diplomacy.h"
#include "events/timer_event.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/military_world.h"
#include "military/war.h"
#include "script/new_text.h"
#include "support/countries.h"
#include "support/player_messages.h"
#include "support/recording_view.h"
#include "support/text_keys.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace player_messages_test;

// Puts a recording view in place of the game's, plays the fixture's events and compares messages
// and sounds with exact lists, so a missing, extra or reordered entry fails.
TEST_F(PlayerMessages, TheViewIsToldEachMessageWithItsCountryTextsAndProvinceInOrder)
{
    CRecordingView view;
    // Must come before Play, or the messages would not reach the recorder.
    SetGameView(&view);
    Play();
    const std::string them = CCountryDB::IDToName(kThem);
    using M = CRecordingView::SMessage;
    // The -1 means no province; of the three, only the declaration of war points to one, the enemy
    // capital.
    const std::vector<M> expected = {
        {kBankruptOther, kThem, {them}, -1, NO_PLAYER_STATE},
        {kDeclareWar, kThem, {Insult(), them}, kTheirCapital, NO_PLAYER_STATE},
        {kTechFinished, kUs, {"Steam engines"}, -1, NO_PLAYER_STATE},
    };
    EXPECT_EQ(view.messages, expected);
    // Three messages but two sounds: the bankruptcy is silent.
    EXPECT_EQ(view.sounds, (std::vector<int>{kDeclareWarSound, kTechSound}));
}

} // namespace

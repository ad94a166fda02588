// The local country's election sound, played through the screen's view. (The budget's unlock
// when the ruling party changes is the nation windows' test's.)
#include "country/country.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "mapscreen/player_view.h"
#include "support/played_sounds.h"
#include "support/politics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace politics_test;

TEST_F(PoliticsTest, TheLocalCountryHearsItsElectionAndKeepsItsNewParty)
{
    // A recorder on the stack stands in for the sound system, so gpSound must be cleared before
    // the test returns.
    CPlayedSounds sound;
    gpSound = &sound;
    SetGameView(&gPlayerView);
    CQZCountry& local = Country(5);
    CQZCountry& other = Country(6);
    gCountryControl[5] = kControlLocal;
    gCountryControl[6] = kControlComputer;
    // The event names the other country, which is computer-controlled here, so nothing may be
    // played; the same event for the local country plays sound 25 once.
    CQZGenericEvent hold(CQZEVT_ELECTION, other.GetID());
    other.Update(&hold);
    EXPECT_TRUE(sound.played.empty());
    CQZGenericEvent ours(CQZEVT_ELECTION, local.GetID());
    local.Update(&ours);
    EXPECT_EQ(sound.played, std::vector<int>{25});

    CParty& party = Party(local, 1, 1);
    Party(other, 2, 1);
    // The second round sets the party that already rules, and the country must still keep it.
    for (int round = 0; round < 2; ++round) {
        CQZIntBoolEvent change(CQZEVT_SET_RULING_PARTY, local.GetID(), 1, true);
        local.Update(&change);
        EXPECT_EQ(local._RulingParty, party.GetID()) << round;
    }
    // Both pointers are global and would outlive this test, gpSound pointing at a destroyed
    // object.
    SetGameView(nullptr);
    gpSound = nullptr;
}

} // namespace

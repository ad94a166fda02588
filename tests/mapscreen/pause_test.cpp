/*
 * Offers events one at a time to a local player's pause handler and watches the clock, the event
 * queue, the pause window and the button's text. The events go straight to the handler's Update,
 * so a test must offer by hand what would follow in play, and in order: the request, the next
 * event, the ticks of the countdown, then the event that lifts the pause. Clock and scheduler are
 * globals that the handler and the tests share.
 */
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "mapscreen/pause.h"
#include "mapscreen/player.h"
#include "support/engine_game.h"
#include "support/local_player.h"
#include "ui/button_db.h"

#include <memory>
#include <vector>

using namespace engine_game;

namespace {

// A game with a local player, whose pause handler takes the events.
class PauseTest : public EngineTest {
protected:
    void MakePlayer() override { player = MakeLocalPlayer(); }
    void DropPlayer() override { player.reset(); }

    CQZPauseHandler& Pause() { return *player->_pPauseHandler; }

    // Takes a temporary, which lives until the whole call is done, so the address handed to Update
    // holds while it runs.
    CQZReturnType Offer(CQZEvent&& event) { return player->_pPauseHandler->Update(&event); }
    const char* PauseButtonText() const
    {
        return player->_pButtonDB->GetButton(kPauseButton)->_szUpper;
    }

    std::unique_ptr<CQZPlayer> player;
};

TEST_F(PauseTest, ASinglePlayerPauseStopsTheClockAndTheNextRequestLiftsIt)
{
    gpTimer->_bRunning = true;
    EXPECT_EQ(Offer(PauseFrom(0)), 3);
    EXPECT_TRUE(Pause().IsPause());
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_STREQ(Pause()._szText, "PAUSE");
    EXPECT_TRUE(Queued().empty());

    EXPECT_EQ(Offer(PauseFrom(4)), 3);
    EXPECT_EQ(Queued(), std::vector<int>{CQZEVT_UNPAUSE});
    // The second request leaves its event in the queue; the test delivers that event itself, and
    // after it the pause is over and the clock runs.
    EXPECT_EQ(Offer(CQZGenericEvent(CQZEVT_UNPAUSE, ALLID)), 3);
    EXPECT_FALSE(Pause().IsPause());
    EXPECT_TRUE(gpTimer->_bRunning);
}

TEST_F(PauseTest, InASessionOnlyThePauserMayLiftThePauseForThirtySeconds)
{
    CSession session(2, {0, 0, 69, 72});
    gCountryControl[69] = kControlLocal;
    // The old player goes first: an assignment alone would build the new one while the old one
    // still lived.
    player.reset();
    player = MakeLocalPlayer();
    gpTimer->_bRunning = true;

    EXPECT_EQ(Offer(PauseFrom(2)), 3);
    EXPECT_TRUE(Pause().IsPause());
    EXPECT_TRUE(gpTimer->_bRunning); // it stops with the next event
    EXPECT_STREQ(PauseButtonText(), "NOPAUSE");

    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate(3, 4, 1840));
    day.SetDueDate(CDate(3, 4, 1840));
    // Any pause asked for earlier takes hold here: the clock stops, the right is spent, and its
    // return is scheduled five years on, 1840 to 1845.
    EXPECT_EQ(Offer(std::move(day)), 0);
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_FALSE(Pause()._bPauseRight);
    ASSERT_NE(gEventScheduler.PeekHeap(), nullptr);
    EXPECT_EQ(gEventScheduler.PeekHeap()->GetType(), CQZEVT_PAUSEADD);
    EXPECT_EQ(gEventScheduler.PeekHeap()->GetDueDate(), CDate(3, 4, 1845));
    EXPECT_NE(Pause()._pWindow, nullptr);

    // At 70 ticks a second this is 29 seconds into the pause, so another machine's request is
    // refused; the two seconds added below make 31, past the thirty.
    gpTimer->_nRealTicks += 70 * 29;
    EXPECT_EQ(Offer(PauseFrom(3)), 3);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(Pause().IsPause());

    gpTimer->_nRealTicks += 70 * 2;
    Offer(CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
    EXPECT_TRUE(Pause()._bCountdownOver);
    EXPECT_EQ(Pause()._pWindow, nullptr);
    EXPECT_EQ(Offer(PauseFrom(3)), 3);
    EXPECT_EQ(Queued(), std::vector<int>{CQZEVT_UNPAUSE});
}

TEST_F(PauseTest, OnlyThePausingMachineSchedulesTheReturnOfTheRight)
{
    CSession session(3, {0, 0, 69, 72});
    gCountryControl[72] = kControlLocal;
    Offer(PauseFrom(2));
    Offer(CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
    EXPECT_EQ(gEventScheduler.PeekHeap(), nullptr);
    EXPECT_TRUE(Pause()._bPauseRight);

    // The right comes back only with this machine's own event.
    EXPECT_EQ(Offer(CQZGenericEvent(CQZEVT_UNPAUSE, ALLID)), 3);
    // Cleared by hand, because this machine has not paused and still holds the right; its return
    // could not be seen otherwise.
    Pause()._bPauseRight = false;
    EXPECT_EQ(Offer(CQZPauseEvent(CQZEVT_PAUSEADD, 2)), 0);
    EXPECT_EQ(Offer(CQZPauseEvent(CQZEVT_PAUSEADD, 3)), 3);
    EXPECT_TRUE(Pause()._bPauseRight);
    EXPECT_STREQ(PauseButtonText(), "Pause Available");
}

} // namespace

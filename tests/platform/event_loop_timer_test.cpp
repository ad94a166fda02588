/*
 * Drives event loop timers with a clock moved by hand and checks when they call back, what they
 * refuse and how TickCount follows that clock. The callback appends to one static list, which the
 * fixture empties before a test as it switches to the manual clock; afterwards it puts the real
 * clock back. Time passes only when a test advances it.
 */
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "platform/win32/event_loop_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Call {
    EventLoopTimerRef timer;
    void* data;
    double atMs;
};

std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

void Record(EventLoopTimerRef timer, void* data)
{
    Calls().push_back({timer, data, host::clock::nowMs()});
}

class EventLoopTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::clock::useManual(0.0);
        Calls().clear();
    }
    void TearDown() override { host::clock::useReal(); }

    // Goes in steps of one millisecond because Record stamps a call with the current time: a
    // single jump of 46 would stamp whatever fired with 46.
    static void RunFor(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            host::clock::advanceMs(1);
            host::RunLoop::main().fireDueTimers();
        }
    }
};

TEST_F(EventLoopTimer, CallsBackWithItsHandleAndDataAfterTheDelayThenEveryInterval)
{
    int data = 0;
    EventLoopTimerUPP callback = NewEventLoopTimerUPP(Record);
    EventLoopTimerRef timer = nullptr;
    // Delay and interval are in seconds: first call at 1 ms, then every 15, so 46 ms end exactly
    // on the fourth.
    ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0.001, 0.015, callback, &data, &timer),
              kNoErr);
    ASSERT_NE(timer, nullptr);
    RunFor(46);
    ASSERT_EQ(Calls().size(), 4u);
    const double expected[] = {1, 16, 31, 46};
    for (size_t i = 0; i < Calls().size(); ++i) {
        EXPECT_EQ(Calls()[i].timer, timer);
        EXPECT_EQ(Calls()[i].data, &data);
        EXPECT_DOUBLE_EQ(Calls()[i].atMs, expected[i]);
    }

    EXPECT_EQ(RemoveEventLoopTimer(timer), kNoErr);
    RunFor(60);
    EXPECT_EQ(Calls().size(), 4u);
    DisposeEventLoopTimerUPP(callback);
}

TEST_F(EventLoopTimer, RefusesWhatItCannotInstall)
{
    // Starts out non-null, so finding null afterwards proves that the refused install cleared it.
    EventLoopTimerRef timer = reinterpret_cast<EventLoopTimerRef>(&timer);
    EXPECT_EQ(InstallEventLoopTimer(nullptr, 0, 0.015, Record, nullptr, &timer), kParamErr);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.015, nullptr, nullptr, &timer),
              kParamErr);
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0, Record, nullptr, &timer), kParamErr);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.015, Record, nullptr, nullptr),
              kParamErr);
    EXPECT_EQ(RemoveEventLoopTimer(nullptr), kParamErr);
    RunFor(30);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventLoopTimer, TickCountFollowsTheClockInSixtieths)
{
    const uint32_t before = TickCount();
    host::clock::advanceMs(1000);
    EXPECT_EQ(TickCount() - before, 60u);
}

} // namespace

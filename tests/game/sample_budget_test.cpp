// A month of the generated sample's income processes: the pops' values and the countries'
// pools stay within their bounds, and the ranking then follows the ranking score.
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "world/pop.h"

namespace {

// Loads the whole sample game anew for each test, on a clock that stands still unless it is moved
// by hand.
class SampleBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The token table must be ready before the game below reads its scenario text.
        CLexer::InitTokens();
        gGlobal.Reset();
        saved::Extras().Clear();
        gGlobal.Init();
        // The manual clock comes before the timer so that the timer starts from it and not from
        // real time.
        host::clock::useManual(0.0);
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        gpGame = new CQZGame("scenarios\\sample.qzg", 0);
        // Handles the events queued while loading, so the test starts from a settled world.
        gEventScheduler.ProcessAll();
    }
    // The game goes first, while the timer and settings it was built with still exist. The real
    // clock is restored so that later tests do not inherit the halted one.
    void TearDown() override
    {
        delete gpGame;
        gpGame = nullptr;
        KillTimer();
        host::clock::useReal();
        delete gpSettings;
        gpSettings = nullptr;
        gGlobal.Reset();
    }
};

TEST_F(SampleBudget, ThirtyDaysKeepEveryValueInBoundsAndTheRanksInOrder)
{
    // Counts countries that own a province. Requiring four keeps the checks below from passing on
    // an empty world.
    int withPops = 0;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr) {
            country->CalcMaxManPower();
            withPops += country->_OwnedProvinces.IsEmpty() ? 0 : 1;
        }
    }
    ASSERT_GE(withPops, 4);
    for (int day = 0; day < 30; ++day) {
        // The date is moved directly, and all countries then have their income for that day before
        // the next begins.
        gpTimer->_Date.AddDays(1);
        for (CQZCountry* country : CQZCountry::_pCountry)
            if (country != nullptr)
                country->IncomeProcess();
    }
    int pops = 0;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        const int number = country->GetNumber();
        EXPECT_GE(country->_vLiteracy, 0.01f) << number;
        EXPECT_LE(country->_vLiteracy, 0.9999f) << number;
        EXPECT_GE(country->_vManpower, 0.0f) << number;
        // The upper bound is checked only for countries with a maximum above 0.
        if (country->_vMaxManpower > 0)
            EXPECT_LE(country->_vManpower, country->_vMaxManpower) << number;
        for (int owned : country->_OwnedProvinces) {
            for (const CPop* pop : CProvince::GetProvince(owned)->_Pops) {
                ++pops;
                EXPECT_GE(pop->_vMilitancy, 0.0f);
                EXPECT_LE(pop->_vMilitancy, 10.0f);
                EXPECT_GE(pop->_vConsciousness, 0.0f);
                EXPECT_LE(pop->_vConsciousness, 10.0f);
            }
        }
    }
    EXPECT_GT(pops, 0);

    gGlobal.CalcRanks();
    const CRankInfo* overall = gGlobal._Ranks[kRankOverall];
    for (int position = 0; position < kRankEntries; ++position) {
        const CQZCountry* country = CQZCountry::_pCountry[overall[position].country];
        // The score is worked out again from the same unchanged state, so it must match exactly;
        // an entry without a country must hold -1.
        const float score = country != nullptr ? country->CalcRankingScore() : -1.0f;
        EXPECT_EQ(overall[position].score, score) << position;
        if (position > 0)
            EXPECT_GE(overall[position - 1].score, overall[position].score) << position;
        // The first eight places are the great powers: position 7 is one, position 8 is not.
        if (country != nullptr)
            EXPECT_EQ(country->IsGreatPower(), position < 8) << position;
    }
}

} // namespace

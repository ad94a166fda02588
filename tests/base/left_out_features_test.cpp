// What the base edition does not have: the player's problem icons, the splitting of pops and
// the religions' default tolerances.
#include "country/country.h"
#include "engine/edition.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "mapscreen/player.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "support/province_records.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountingSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent*) override { ++sent; }
    int sent = 0;
};

class LeftOutFeatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(10, 4, 1850);
        us_ = std::make_unique<CQZCountry>(1);
        CQZCountry::_pCountry[1] = us_.get();
        (*records_)[20].SetOwner(1);
        us_->_OwnedProvinces.Append(20);
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        CNetwork::pDP = nullptr;
        CQZCountry::_pCountry[1] = nullptr;
        us_.reset();
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> us_;
};

TEST_F(LeftOutFeatures, NoProblemIsEverFound)
{
    ASSERT_FALSE(edition::kProblemIcons);
    // Cash that did not rise, no research, mobilised, and a province about to revolt: each
    // would light an icon in the expansion.
    us_->_bNetWorthRose = false;
    us_->_nMobilization = -3;
    (*records_)[20]._vRevoltScore = 0.5f;
    CPlayerProblems problems;
    problems.CalculateProblems(*us_);
    EXPECT_FALSE(problems._bBudget);
    EXPECT_FALSE(problems._bTechnology);
    EXPECT_FALSE(problems._bMobilisation);
    EXPECT_FALSE(problems._bWorldMarket);
    EXPECT_FALSE(problems._bRevoltRisk);
    EXPECT_FALSE(problems._bForcePool);
}

TEST_F(LeftOutFeatures, APlayerAsksForNoSplitOfAPop)
{
    ASSERT_FALSE(edition::kPopSplitting);
    // A client's request would go to the host.
    CountingSession session;
    session._bConnected = true;
    session._bHost = false;
    session._nPlayers = 2;
    CNetwork::pDP = &session;
    auto* pop = new CPop(WF_CRAFTSMEN);
    pop->Create();
    pop->_vSize = 5000;
    (*records_)[20].AddPop(pop);
    us_->SplitPop(pop);
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(session.sent, 0);
}

TEST_F(LeftOutFeatures, EveryReligionToleratesNothingByDefault)
{
    // The expansion gives the first five religions tolerances of each other.
    for (int religion = 0; religion < 12; ++religion) {
        const CQZReligion record = CQZReligion::GetDefaultTolerance(QZReligionType(religion));
        EXPECT_EQ(record._nReligion, religion);
        for (int other = 0; other < kReligionCount; ++other)
            EXPECT_EQ(record._vTolerance[other], 0) << religion << " of " << other;
    }
}

} // namespace

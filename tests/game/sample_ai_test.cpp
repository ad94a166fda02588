// The sample's computer countries as the game reads them: whom they fight, court and shield,
// what they want from a peace and how they make it; England's colonies meet Germany's, so that
// England has a colonial rival and a colony in dispute.
#include "ai/ai_admiral.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/ai_prefs.h"
#include "world/province.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";

class SampleAI : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        host::clock::useManual(0.0);
        Windows::initPerformanceCounter();
        CLexer::InitTokens();
        gGlobal.Init();
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        std::srand(1);
        gpGame = new CQZGame(kSample, 0);
        gWait = true;
        gEventScheduler.ProcessAll();
        ASSERT_TRUE(gpGame->_isStarted);
        PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
        gEventScheduler.ProcessAll();
    }
    void TearDown() override
    {
        ResetGame();
        host::clock::useReal();
    }
    static CQZCountry& Of(const char* tag)
    {
        CQZCountry* country = CQZCountry::_pCountry[CCountryDB::TagToID(tag)];
        EXPECT_NE(country, nullptr) << tag;
        return *country;
    }
};

TEST_F(SampleAI, TheCountriesFightCourtAndShieldOthersAndWantTheirLand)
{
    struct Case {
        const char* tag;
        const char* combat;
        const char* befriend;
        const char* protect; // none when empty
        const char* rival;   // whose land holds the province it wants, none when empty
    };
    const Case cases[] = {
        {"ENG", "GER", "FRA", "SWE", "GER"}, {"FRA", "GER", "ENG", "", "GER"},
        {"GER", "FRA", "AUS", "SWE", "FRA"}, {"SWE", "RUS", "DAN", "", "RUS"},
        {"TUR", "RUS", "ENG", "", "RUS"},    {"RUS", "TUR", "FRA", "SWE", "TUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const CQZPreferences& ai = *Of(c.tag)._pAI;
        EXPECT_GT(ai.GetEradicateVal(CCountryDB::TagToID(c.combat)), 0);
        EXPECT_GT(ai.GetBefriendVal(CCountryDB::TagToID(c.befriend)), 0);
        // A country is never both fought and courted.
        EXPECT_EQ(ai.GetBefriendVal(CCountryDB::TagToID(c.combat)), 0);
        EXPECT_EQ(ai.GetEradicateVal(CCountryDB::TagToID(c.befriend)), 0);
        if (*c.protect != 0)
            EXPECT_GT(ai.GetProtectVal(CCountryDB::TagToID(c.protect)), 0);
        ASSERT_EQ(ai._Targets.GetSize(), 1);
        const TARQProvinceValue* target = *ai._Targets.begin();
        EXPECT_GT(target->value, 0);
        EXPECT_EQ(CProvince::GetProvince(target->province)->GetOwner(),
                  CCountryDB::TagToID(c.rival));
        // The peace preferences divide and multiply: never 0, never out of all measure.
        EXPECT_GT(ai._Peace._vFerocity, 0.0f);
        EXPECT_LE(ai._Peace._vFerocity, 2.0f);
        EXPECT_GT(ai._Peace._vQuietFactor, 0.0f);
        EXPECT_LE(ai._Peace._vQuietFactor, 2.0f);
    }
}

TEST_F(SampleAI, EnglandHasGermanyForColonialRivalAndAColonyInDispute)
{
    CQZCountry& england = Of("ENG");
    const CQZCountryID germany = CCountryDB::TagToID("GER");
    england.AutoCheckColonialRival();
    EXPECT_EQ(england._nColonialRival, germany);
    // An unowned province England claims shares its area with one Germany claims and nobody
    // owns.
    int disputed = 0;
    for (int i = 1; i < kProvinceCount; ++i) {
        const CProvince& ours = *CProvince::GetProvince(i);
        if (ours.GetClaimant() != england.GetNumber() || ours.GetOwner() != 0)
            continue;
        for (int j = 1; j < kProvinceCount; ++j) {
            const CProvince& theirs = *CProvince::GetProvince(j);
            disputed += j != i && theirs._nArea == ours._nArea && theirs.GetClaimant() == germany &&
                        theirs.GetOwner() == 0;
        }
    }
    EXPECT_EQ(disputed, 1);
}

TEST_F(SampleAI, TheAdmiralsPatrolZonesAreSeaZonesOfTheMap)
{
    for (int zone : CAIAdmiral::CoreSeazone) {
        const CProvince* p = CProvince::GetProvince(zone);
        ASSERT_NE(p, nullptr) << zone;
        EXPECT_FALSE(p->IsLand()) << zone;
    }
}

TEST_F(SampleAI, TheComputerCountriesNameCoastsToInvadeAndWatersToPatrol)
{
    int admirals = 0;
    int invasions = 0;
    for (const char* tag : {"ENG", "FRA", "GER", "SWE", "TUR", "RUS"}) {
        SCOPED_TRACE(tag);
        const CQZPreferences& ai = *Of(tag)._pAI;
        for (const TARQProvinceValue* entry : ai._Admiral._Targets) {
            ++admirals;
            EXPECT_GT(entry->value, 0);
            EXPECT_FALSE(CProvince::GetProvince(entry->province)->IsLand());
        }
        for (const TARQProvinceValue* entry : ai._Invasion._Targets) {
            ++invasions;
            EXPECT_GT(entry->value, 0);
            const CProvince* p = CProvince::GetProvince(entry->province);
            EXPECT_TRUE(p->IsLand());
            EXPECT_NE(p->GetOwner(), Of(tag).GetNumber());
        }
        EXPECT_TRUE(std::isfinite(ai._Invasion._vFactors[1]));
    }
    EXPECT_GT(admirals, 0);
    EXPECT_GT(invasions, 0);
}

} // namespace

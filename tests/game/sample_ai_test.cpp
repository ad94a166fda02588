// The sample's computer countries as the game reads them: whom they fight, court and shield,
// what they want from a peace and how they make it; England's colonies meet Germany's, so that
// England has a colonial rival and a colony in dispute; Turkey and Russia, at war, face each
// other across a sea with ports and transports.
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
#include "military/diplomacy.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/ai_prefs.h"
#include "unattended_start.h"
#include "world/port.h"
#include "world/province.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";

class SampleAI : public OneMachineTest {
protected:
    void SetUp() override
    {
        OneMachineTest::SetUp();
        StartGame(kSample);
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

TEST_F(SampleAI, TurkeyAndRussiaAtWarFaceEachOtherAcrossASeaWithPortsAndTransports)
{
    const CQZCountryID turkey = CCountryDB::TagToID("TUR");
    const CQZCountryID russia = CCountryDB::TagToID("RUS");
    ASSERT_TRUE(Of("TUR")._pDiplomacy->_Relations[russia]._bAtWar);
    ASSERT_TRUE(Of("RUS")._pDiplomacy->_Relations[turkey]._bAtWar);
    // The sea provinces joined by sea to a start.
    auto waters = [](int start) {
        std::set<int> reached = {start};
        std::vector<int> open = {start};
        while (!open.empty()) {
            const CProvince* at = CProvince::GetProvince(open.back());
            open.pop_back();
            for (int i = 0; at != nullptr && i < at->_nNeighborCount; ++i) {
                const int next = at->_pNeighbors[i].province;
                const CProvince* p = CProvince::GetProvince(next);
                if (p != nullptr && !p->IsLand() && reached.insert(next).second)
                    open.push_back(next);
            }
        }
        return reached;
    };
    std::set<int> seas[2];
    for (int side = 0; side < 2; ++side) {
        CQZCountry& country = Of(side == 0 ? "TUR" : "RUS");
        SCOPED_TRACE(side);
        // Its ports at home open on the sea where its fleet with transports lies.
        EXPECT_GT(country._nHomePorts, 0);
        int fleetSea = 0;
        float capacity = 0.0f;
        for (const CQZUnit* unit : country._UnitList)
            if (unit->isNavalUnit() && static_cast<const CQZNavalUnit*>(unit)->GetTPC() > 0.0f) {
                fleetSea = unit->_nLocation;
                capacity += static_cast<const CQZNavalUnit*>(unit)->GetTPC();
            }
        EXPECT_GT(capacity, 0.0f);
        ASSERT_NE(CProvince::GetProvince(fleetSea), nullptr);
        ASSERT_FALSE(CProvince::GetProvince(fleetSea)->IsLand());
        seas[side] = waters(fleetSea);
        int ports = 0;
        for (int number = 1; number < kProvinceCount; ++number) {
            const CProvince* p = CProvince::GetProvince(number);
            ports += p->GetOwner() == country.GetNumber() && p->HasPort() &&
                     seas[side].count(p->_pPort->_nSeaProvince) != 0;
        }
        EXPECT_GT(ports, 0);
    }
    // One sea, and each one's invasion goes for a port of the other's on it.
    EXPECT_EQ(seas[0], seas[1]);
    for (int side = 0; side < 2; ++side) {
        const CQZPreferences& ai = *Of(side == 0 ? "TUR" : "RUS")._pAI;
        bool aimed = false;
        for (const TARQProvinceValue* entry : ai._Invasion._Targets) {
            const CProvince* p = CProvince::GetProvince(entry->province);
            aimed = aimed || (p->GetOwner() == (side == 0 ? russia : turkey) && p->HasPort() &&
                              seas[0].count(p->_pPort->_nSeaProvince) != 0);
        }
        EXPECT_TRUE(aimed) << side;
    }
}

} // namespace

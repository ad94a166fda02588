// The generated sample as the player plays it: England's player declares war on Germany with the
// relations map mode shown, and the map modes colour what the countries, provinces and
// diplomacy hold.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/diplomacy.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// These ids index gCountryControl and CQZCountry::_pCountry directly, so they must match the slots
// the sample scenario gives the countries.
constexpr CQZCountryID kEngland = 69;
constexpr CQZCountryID kFrance = 72; // England's ally
constexpr CQZCountryID kGermany = 30;

CProvince& P(int n)
{
    return *CProvince::GetProvince(n);
}

// Compares only the low five bits of the texture: a stored 48 reads as 16. The snapshots taken
// later in the test keep the whole value.
int Texture(int n)
{
    return P(n)._nTexture & 31;
}

// Goes by owner, not controller, so an occupied province still counts for its owner. Sea provinces
// and number 0 are left out.
std::vector<int> OwnedBy(CQZCountryID country)
{
    std::vector<int> owned;
    for (int n = 1; n < kProvinceCount; ++n)
        if (P(n)._nOwner == country && P(n).IsLand())
            owned.push_back(n);
    return owned;
}

class WarOnTheMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        // The clock turns manual before the performance counter and the timer start, so neither
        // begins on real time.
        host::clock::useManual(0.0);
        Windows::initPerformanceCounter();
        CLexer::InitTokens();
        CCountryDB::Init();
        gGlobal.Init();
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        // Has to follow ClearCountryControl, which would wipe the entry, and precede the game's
        // construction: the check below expects England to have become gpPlayer.
        gCountryControl[kEngland] = kControlLocal;
        SetGameView(&gPlayerView);
        gpGame = new CQZGame("scenarios\\sample.qzg", 0);
        // Work queued while the game is constructed is run here, before the started flag and the
        // player are checked.
        gEventScheduler.ProcessAll();
        ASSERT_TRUE(gpGame->_isStarted);
        ASSERT_NE(gpPlayer, nullptr);
        ASSERT_EQ(gpPlayer->GetNumber(), kEngland);
        ASSERT_NE(CQZCountry::_pCountry[kGermany], nullptr);
        // The selection is static and could carry over from earlier code, changing the lights the
        // test reads.
        CGameMapProvince::nSelected = 0;
    }
    void TearDown() override
    {
        SetGameView(nullptr);
        ResetGame();
        host::clock::useReal();
    }
};

TEST_F(WarOnTheMap, TheRelationsModeShowsTheEnemyAndTheOtherModesReadTheWorld)
{
    // The lists are taken once, before the war, and serve every later check. An empty one would
    // let its loops pass without testing anything, hence the three assertions.
    const std::vector<int> english = OwnedBy(kEngland), french = OwnedBy(kFrance),
                           german = OwnedBy(kGermany);
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(french.empty());
    ASSERT_FALSE(german.empty());

    CGameMap::SetColorCoding(kEngland, 2);
    // No German province may show 16 before the war, so that a 16 afterwards can only come from
    // the declaration.
    for (int n : german)
        ASSERT_NE(Texture(n), 16) << n;
    gpPlayer->DeclareWar(kGermany, false);
    // The war flag is read only after the scheduler has run what the declaration posted.
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpPlayer->GetRelation(kGermany)._bAtWar);
    // As the map's month does.
    CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
    for (int n : german) {
        EXPECT_EQ(Texture(n), 16) << n;
        EXPECT_EQ(P(n)._nLight, 0) << n;
    }
    for (int n : french) {
        EXPECT_EQ(Texture(n), 1) << n;
        EXPECT_EQ(P(n)._nLight, 18) << n;
    }
    for (int n : english)
        EXPECT_EQ(Texture(n), 7) << n;

    CGameMap::SetColorCoding(kEngland, 0);
    std::vector<int> political;
    // Packs texture and light into one number, so texture 7 with light 7 becomes 231. The loop
    // starts at 0, unlike OwnedBy, so that the vector's index is the province number.
    for (int n = 0; n < kProvinceCount; ++n)
        political.push_back(P(n)._nTexture * 32 + P(n)._nLight);
    // Counts the English provinces whose packed value no longer equals the political snapshot. The
    // sum is compared first, and the resulting true or false is added as 1 or 0.
    auto differs = [&] {
        int changed = 0;
        for (int n : english)
            changed += P(n)._nTexture * 32 + P(n)._nLight != political[n];
        return changed;
    };

    // Railroads: England may build one level more than its provinces have. The sample draws
    // the country's level; the mode reads whatever the country holds.
    int built = 0;
    for (int n : english)
        built = std::max(built, P(n)._nRailroadLevel);
    // One above the highest level found puts every English province below the country's level,
    // whatever the sample drew.
    gpPlayer->_nRailroadLevel = built + 1;
    const int most = gpPlayer->_nRailroadLevel;
    CGameMap::SetColorCoding(kEngland, 8);
    int below = 0;
    for (int n : english) {
        // A province held by another country is not held to these colours.
        if (P(n)._nController != kEngland)
            continue;
        if (P(n)._nRailroadLevel < most) {
            ++below;
            EXPECT_EQ(Texture(n), 1) << n;
            // Integer division: one level short gives 31 / 6 = 5, two levels give 62 / 6 = 10, and
            // six give the full 31.
            EXPECT_EQ(P(n)._nLight, (most - P(n)._nRailroadLevel) * 31 / 6) << n;
        } else {
            EXPECT_EQ(Texture(n), 4) << n;
        }
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(differs(), 0);

    // Development: the light of a province with a resource building counts its workers, its
    // population and its state's factories, twice for the state's capital.
    CGameMap::SetColorCoding(kEngland, 5);
    int lit = 0;
    for (int n : english) {
        const CProvince& p = P(n);
        if (p._pRGO == nullptr)
            continue;
        const CState* state = p._pState;
        // Each factory adds 2 in the state's capital and 0.5 elsewhere.
        const double k = state != nullptr && state->GetCapital() == n ? 2 : 0.5;
        // Workers add at most 5 and population at most 3, so only factories lift the value above
        // 8. Ten workers on a resource amount of 20 give 1, a population of 25 gives 2.5 and three
        // factories in a capital give 6: 9.5, cut to a light of 9.
        const double value =
            std::min(p._pRGO->GetNumberOfWorkers() * (p._nResourceAmount * 0.05) * 0.1, 5.0) +
            std::min(static_cast<double>(p.GetTotalPopulation()) / 10, 3.0) +
            (state != nullptr ? state->_Factories.GetSize() : 0) * k;
        EXPECT_EQ(p._nLight, std::min(static_cast<int>(value), 31)) << n;
        lit += p._nLight > 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(differs(), 0);

    // The selection lights its whole state.
    const auto inState = std::find_if(english.begin(), english.end(), [](int n) {
        const CState* state = P(n)._pState;
        return state != nullptr && state->GetSize() > 1;
    });
    ASSERT_NE(inState, english.end());
    const int selected = *inState;
    ASSERT_EQ(CGameMap::Select(selected), 1);
    // The mode is applied again after the selection, and the lights are read from that pass.
    CGameMap::SetColorCoding(kEngland, 0);
    for (int n : english) {
        if (n == selected || P(n)._pState != P(selected)._pState)
            continue;
        EXPECT_EQ(P(n)._nLight, 15 - 8) << n;
    }
    CGameMap::UnSelectProvince();
}

} // namespace

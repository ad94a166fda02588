/*
 * Recolours the map through CGameMap::SetColorCoding and checks two results per province: the low
 * five bits of _nTexture, which pick a colour scale, and _nLight, the shade within it. The first
 * argument is the country the mode is shown for, the second the mode number. Each test picks
 * provinces with Find, edits owners, relations or other world state by hand, then recolours before
 * it reads the values back. The selection, the scenario data and the country tables are shared
 * statics, so a test sets or clears those it relies on.
 */
#include "map_world_fixture.h"

#include "country/creation_info.h"
#include "engine/global.h"
#include "military/diplomacy.h"
#include "script/scenario_info.h"
#include "world/state.h"

namespace {

using MapModes = GeneratedMap;

constexpr int kWater = 23;

TEST_F(MapModes, PoliticalAndTerrainFollowTheirRules)
{
    const int sea = Find({5}), river = Find({7}), land = Find({3}), hills = Find({1});
    // Starting the search at land + 1 gives a second province, so that setting an owner here
    // leaves land unowned for the checks below.
    const int owned = Find({0, 1, 2, 3, 4}, land + 1);
    // The product is zero as soon as one search came back with 0, so this one line guards all
    // five.
    ASSERT_NE(sea * river * land * hills * owned, 0);
    P(owned)._nOwner = 1;
    P(owned)._nController = 2; // occupied
    CGameMapProvince::nSelected = 0;
    CGameMap::SetColorCoding(0, 0);
    EXPECT_EQ(CGameMapBase::MapMode.flags, 0x643FDu);
    EXPECT_EQ(P(sea)._nTexture & 31, kWater);
    EXPECT_EQ(P(river)._nTexture & 31, kWater);
    EXPECT_EQ(P(land)._nTexture & 31, 2);
    // Mode 0 goes by the controller: country 2 holds what country 1 owns, and country 2's colour
    // is expected.
    EXPECT_EQ(P(owned)._nTexture & 31, CCountryDB::Get(2)._nColor);
    CGameMap::SetColorCoding(0, 1);
    // Hills tell terrain from politics, while plain land has scale 2 in both modes and would not
    // show which one ran.
    EXPECT_EQ(P(hills)._nTexture & 31, 22);
    EXPECT_EQ(P(land)._nTexture & 31, 2);
    EXPECT_EQ(P(river)._nTexture & 31, kWater);
    // The canals are water while open, land otherwise, in every mode.
    P(1002)._bCanal = true;
    // Only 1002 is marked open, so in each mode it must differ from 1723, whose flag is left
    // alone.
    for (int coding : {0, 1, 3, 12, 13}) {
        CGameMap::SetColorCoding(0, coding);
        EXPECT_EQ(P(1002)._nTexture & 31, kWater) << coding;
        EXPECT_EQ(P(1723)._nTexture & 31, 2) << coding;
    }
}

TEST_F(MapModes, TheModesThatReadThePlayerOrItsCountry)
{
    MakeCountry(5);
    MakeCountry(6);
    MakePlayer(5);
    const int river = Find({7}), land = Find({3});
    P(river)._nOwner = 6;
    P(land)._nOwner = 5;
    // The war is recorded on country 5's side, the side that mode 2 reads when it is shown for
    // country 5.
    CQZCountry::_pCountry[5]->GetRelation(6)._bAtWar = true;
    CGameMapProvince::nSelected = 0;
    // Mode 0 for a country that does not exist is seen for the player.
    CGameMap::SetColorCoding(77, 0);
    EXPECT_EQ(CGameMapBase::MapMode.country, 5);
    CGameMap::SetColorCoding(10, 10);
    // Mode 10 keeps the country it was asked for, although no country 10 was made here.
    EXPECT_EQ(CGameMapBase::MapMode.country, 10);
    // Diplomatic: a river is land there.
    CGameMap::SetColorCoding(5, 2);
    EXPECT_EQ(P(river)._nTexture & 31, 16);
    EXPECT_EQ(P(river)._nLight, 0);
    EXPECT_EQ(P(land)._nTexture & 31, 7);
    // Railroads: one level below the maximum gives light 5, six below 31.
    CQZCountry::_pCountry[5]->_nRailroadLevel = 6;
    P(land)._nController = 5;
    P(land)._nRailroadLevel = 5;
    CGameMap::SetColorCoding(5, 8);
    EXPECT_EQ(P(land)._nTexture & 31, 1);
    EXPECT_EQ(P(land)._nLight, 5);
    P(land)._nRailroadLevel = 0;
    CGameMap::SetColorCoding(5, 8);
    EXPECT_EQ(P(land)._nLight, 31);
    P(land)._nRailroadLevel = 6;
    CGameMap::SetColorCoding(5, 8);
    // At the country's own level of 6 the province changes to scale 4 instead of getting a lighter
    // or darker shade of scale 1.
    EXPECT_EQ(P(land)._nTexture & 31, 4);
    // Revolt risk: above 3.075 the light is 0, above 2.325 below 31. With this police the risk
    // is twice the province's revolt score.
    CQZCountry::_pCountry[5]->_vPolice = 0.75f;
    struct Risk {
        float risk;
        int texture, light;
    };
    // Risk 0 has a scale of its own, 1 at light 15. A risk of 1 lies under both limits and stays
    // at 31, 2.4 has just passed 2.325 and drops to 28, and 3.1 has passed 3.075 and drops to 0.
    for (const Risk& r : {Risk{0, 1, 15}, Risk{2.4f, 16, 28}, Risk{3.1f, 16, 0}, Risk{1, 16, 31}}) {
        P(land)._vRevoltScore = r.risk / 2;
        CGameMap::SetColorCoding(5, 11);
        EXPECT_EQ(P(land)._nTexture & 31, r.texture) << r.risk;
        EXPECT_EQ(P(land)._nLight, r.light) << r.risk;
    }
    // Modes 12 and 13 keep the flags of the mode before; national provinces show.
    CQZCountry::_pCountry[5]->_NationalProvinces.Append(river);
    P(river)._nController = 6;
    CGameMap::SetColorCoding(5, 12);
    // This value is what mode 11 left behind, so the check depends on the loop above having ended
    // in that mode.
    EXPECT_EQ(CGameMapBase::MapMode.flags, 0x4001u);
    EXPECT_EQ(P(river)._nTexture & 31, 1);
    EXPECT_EQ(P(land)._nTexture & 31, 11); // controlled by the mode's country
    CGameMap::SetColorCoding(5, 13);
    EXPECT_EQ(CGameMapBase::MapMode.flags, 0x4001u);
}

TEST_F(MapModes, TheDiplomaticModeShowsTheRelationsOfTheModesCountry)
{
    CQZCountry* seen = MakeCountry(5);
    CQZCountry* other = MakeCountry(6);
    MakePlayer(5);
    const int land = Find({3});
    P(land)._nOwner = 6;
    // The loop edits the relation through this reference, and nothing resets it between cases, so
    // each case has to write all five inputs.
    CQZDipRelation& relation = seen->GetRelation(6);
    struct Case {
        const char* name;
        bool war, coBelligerent, allied;
        CQZCountryID dominionOf, satelliteOf;
        int texture, light;
    };
    // The rows also fix the precedence. War wins although the other flags and the dominion are set
    // too, co-belligerence wins over alliance, and alliance wins over dominion. A satellite of
    // country 7 is nothing special to country 5 and gets the plain land scale.
    const Case cases[] = {
        {"none", false, false, false, 0, 0, 2, 0},
        {"at war", true, true, true, 5, 0, 16, 0},
        {"co-belligerent", false, true, true, 0, 0, 1, 6},
        {"allied", false, false, true, 5, 0, 1, 18},
        {"dominion", false, false, false, 5, 0, 7, 18},
        {"satellite", false, false, false, 0, 5, 7, 18},
        {"satellite of another", false, false, false, 0, 7, 2, 0},
    };
    CGameMapProvince::nSelected = 0;
    for (const Case& c : cases) {
        relation._bAtWar = c.war;
        relation._bCoBelligerent = c.coBelligerent;
        relation._bAllied = c.allied;
        other->_pDiplomacy->_nDominion = c.dominionOf;
        other->_pDiplomacy->_nSatellite = c.satelliteOf;
        CGameMap::SetColorCoding(5, 2);
        EXPECT_EQ(P(land)._nTexture & 31, c.texture) << c.name;
        EXPECT_EQ(P(land)._nLight, c.light) << c.name;
    }
    // Another's province that is national for the mode's country.
    seen->_NationalProvinces.Append(land);
    // The last case left no tie between the two countries, which alone gives scale 2, so the 11
    // can only come from the national province just added.
    CGameMap::SetColorCoding(5, 2);
    EXPECT_EQ(P(land)._nTexture & 31, 11);
}

TEST_F(MapModes, TheScenarioAndVassalModesReadTheWorldState)
{
    const int land = Find({3}), other = Find({3}, land + 1), sea = Find({5});
    // The test owns this object. It deletes it and clears the global pointer before going on to
    // mode 10, so that nothing reads freed memory later.
    gGlobal._pScenarioInfo = new CQZScenarioInformation;
    gGlobal._pScenarioInfo->_ProvinceOwners[land] = 9;
    gGlobal._pScenarioInfo->_ProvinceOwners[other] = 8;
    CGameMap::SetColorCoding(9, 9);
    EXPECT_EQ(P(land)._nTexture & 31, CCountryDB::Get(9)._nColor);
    // Country 8 owns this one in the scenario, but the mode is shown for country 9, so it looks
    // like land without an owner.
    EXPECT_EQ(P(other)._nTexture & 31, 2);
    EXPECT_EQ(P(sea)._nTexture & 31, kWater);
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = nullptr;

    // A country that would be released shows its required and extra provinces.
    gGlobal._RevoltData[11]._Minimum.Append(land);
    gGlobal._RevoltData[11]._Extra.Append(other);
    CGameMap::SetColorCoding(11, 10);
    EXPECT_EQ(CGameMapBase::MapMode.country, 11);
    EXPECT_EQ(P(land)._nTexture & 31, CCountryDB::Get(11)._nColor);
    EXPECT_EQ(P(other)._nTexture & 31, CCountryDB::Get(11)._nColor);
    EXPECT_EQ(P(Find({3}, other + 1))._nTexture & 31, 2);
    // The revolt data is global and would otherwise carry these two provinces into later tests.
    gGlobal._RevoltData[11].Clear();
}

TEST_F(MapModes, WithoutAPlayerTheModesThatNeedOneShowTerrain)
{
    const int hills = Find({1});
    // No player is made here and country 77 does not exist, so these modes have nobody to be shown
    // for. SetColorCoding then stores coding 1 itself, not just its colours.
    for (int coding : {2, 4, 5, 8, 11}) {
        CGameMap::SetColorCoding(77, coding);
        EXPECT_EQ(CGameMapBase::MapMode.coding, 1) << coding;
        EXPECT_EQ(P(hills)._nTexture & 31, 22) << coding;
    }
}

TEST_F(MapModes, TheSelectionIsLightened)
{
    const int land = Find({3}), other = Find({3}, land + 1), third = Find({3}, other + 1);
    // The three provinces share one state, because mode 0 also changes the light of the selected
    // province's neighbours in the same state.
    CState state;
    for (int n : {land, other, third})
        P(n)._pState = &state;
    CGameMapProvince::nSelected = 0;
    EXPECT_EQ(CGameMap::Select(land), 1);
    EXPECT_EQ(CGameMap::Select(land), 0); // already selected
    CGameMap::SetColorCoding(0, 1);
    // Terrain mode takes 16 from the selected province alone. 15 - 16 is below the range, so the
    // light stops at 0 and the rest of the state keeps 15.
    EXPECT_EQ(P(land)._nLight, 15 - 16 < 0 ? 0 : 15 - 16);
    EXPECT_EQ(P(other)._nLight, 15);
    CGameMap::SetColorCoding(0, 0);
    EXPECT_EQ(P(land)._nLight, 0); // 15 - 24, kept within 0 to 31
    // In mode 0 the rest of the selected state loses 8, so 15 becomes 7.
    EXPECT_EQ(P(other)._nLight, 7);
    EXPECT_EQ(P(2000)._nLight, 15); // another state
    // Unselecting restores the light by itself, without another SetColorCoding call.
    CGameMap::UnSelectProvince();
    EXPECT_EQ(P(land)._nLight, 15);
    EXPECT_EQ(P(third)._nLight, 15);
    // The state lives on this test's stack, so the provinces must let go of it before the test
    // returns.
    for (int n : {land, other, third})
        P(n)._pState = nullptr;
}

} // namespace

/*
 * Colours the map for a chosen mode by writing a texture and a light into the province records;
 * the drawing itself happens later. SetColorCoding is the entry: it settles which country the mode
 * is seen for, resets the light, runs one painter, and then applies canals, selection and fog of
 * war. The painters share the record table and overwrite textures freely, so the order of their
 * tests decides which colour wins. Selection changes the light relative to what the painter left
 * and therefore has to follow it.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "country/creation_info.h"
#include "engine/global.h"
#include "engine/log.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "script/scenario_info.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>

namespace {

// Texture numbers, like the bare numbers the painters pass to SetTexture.
constexpr int kWater = 23;
constexpr int kPlainLand = 2;

// Checks neither the table nor the index: SetColorCoding tests the table once, and callers keep n
// from 0 to kProvinceCount - 1.
CProvince* P(int n)
{
    return &CProvince::_pRecords[n];
}

bool IsWater(const CProvince* p)
{
    return p->_nTopology == 5 || p->_nTopology == 6 || p->_nTopology == 7;
}

// Narrower than IsWater: topology 7 is left out, so the modes that use this test colour such
// provinces by owner, controller or national claim.
bool IsOceanOrLake(const CProvince* p)
{
    return p->_nTopology == 5 || p->_nTopology == 6;
}

// Null for a number out of range and for an empty slot, so callers need just one test.
CQZCountry* CountryOf(int32_t n)
{
    return n >= 0 && n < kCountryCount ? CQZCountry::_pCountry[n] : nullptr;
}

int ColorOf(int32_t n)
{
    return CCountryDB::Get(n)._nColor;
}

bool National(int32_t c, int province)
{
    const CQZCountry* country = CountryOf(c);
    return country != nullptr && country->_NationalProvinces.Contains(province);
}

// The other is a dominion or a satellite of the overlord.
bool IsVassalOf(int32_t other, int32_t overlord)
{
    const CQZCountry* vassal = CountryOf(other);
    // Country 0 means nobody here, as with unowned provinces, so it never counts as an overlord.
    if (vassal == nullptr || overlord == 0)
        return false;
    return vassal->_pDiplomacy->_nDominion == overlord ||
           vassal->_pDiplomacy->_nSatellite == overlord;
}

// The player places a development or a division that may deploy in the province.
bool CanDeploy(int32_t player, int province)
{
    CQZCountry* country = CountryOf(player);
    if (country == nullptr || gpPlayer == nullptr)
        return false;
    // A development waiting to be placed takes precedence; the division is asked for only without
    // one.
    if (CDevelopment* development = gpPlayer->GetDevelopmentToPlace())
        return forces::LegalPlace(*country, development, province);
    return forces::LegalPlace(*country, gpPlayer->GetDivisionToPlace(), province);
}

// Indexed by map mode. SetColorCoding skips entries 6 and 7, and modes 12 and 13 lie past the end,
// so those four keep the flags of the mode before.
constexpr uint32_t kFlags[12] = {0x643FD, 0x243FF, 0x5000,  0x5000,  0x241FD, 0x24800,
                                 0,       0,       0xA6000, 0x441FD, 0x441FD, 0x4001};

// The owner decides whether a province is coloured at all, the controller in which colour, so an
// occupied province shows its occupier.
void Political()
{
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsWater(p))
            p->SetTexture(kWater);
        else if (p->_nOwner == 0)
            p->SetTexture(kPlainLand);
        else
            p->SetTexture(ColorOf(p->_nController));
    }
}

// Looks the texture up by topology; a value outside 0 to 8 keeps the texture the province already
// had.
void Terrain()
{
    static const int kByTopology[9] = {10, 22, 22, 2, 17, 23, 23, 23, 0};
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (p->_nTopology >= 0 && p->_nTopology <= 8)
            p->SetTexture(kByTopology[p->_nTopology]);
    }
}

// Shows each owner's standing towards the country. The first match wins: own land, war,
// co-belligerent, ally, vassal, then national provinces held by others. An owner both at war and
// allied is thus shown as at war.
void Diplomatic(int32_t country)
{
    CQZCountry* seen = CountryOf(country);
    const bool exists = seen != nullptr;
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsOceanOrLake(p)) {
            p->SetTexture(kWater);
            continue;
        }
        p->SetTexture(kPlainLand);
        p->SetLight(0);
        const int32_t o = p->_nOwner;
        if (o == 0)
            continue;
        p->SetTexture(1);
        // Stays null for an owner outside the country table, which skips the three relation tests
        // but still allows the vassal test.
        const CQZDipRelation* relation =
            exists && o > 0 && o < kCountryCount ? &seen->GetRelation(o) : nullptr;
        if (o == country) {
            p->SetTexture(7);
            p->SetLight(0);
        } else if (relation != nullptr && relation->_bAtWar) {
            p->SetTexture(16);
            p->SetLight(0);
        } else if (relation != nullptr && relation->_bCoBelligerent) {
            p->SetTexture(1);
            p->SetLight(6);
        } else if (relation != nullptr && relation->_bAllied) {
            p->SetTexture(1);
            p->SetLight(18);
        } else if (IsVassalOf(o, country)) {
            p->SetTexture(7);
            p->SetLight(18);
        } else {
            p->SetTexture(exists && National(country, n) ? 11 : 2);
            p->SetLight(0);
        }
    }
}

// Ownership is tested before water, so an owned province gets 2 whatever its topology.
void Coding3()
{
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        p->SetTexture(p->_nOwner != 0 ? 2 : IsOceanOrLake(p) ? kWater : 0);
    }
}

void Deployment(int32_t player)
{
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        // Tested before water, so a sea province that accepts the placement is marked as well.
        if (CanDeploy(player, n))
            p->SetTexture(1);
        else
            p->SetTexture(IsWater(p) ? kWater : 8);
    }
}

// Texture tells whether and against whom the player can colonise; light shows how developed an
// owned province is. Unowned provinces pass through life rating, range and rival claims in that
// order.
void Colonisation(int32_t player)
{
    const CQZCountry* me = CountryOf(player);
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsWater(p)) {
            p->SetTexture(kWater);
        } else if (p->_nTopology == 8) {
            p->SetTexture(0);
        } else if (p->_nOwner != 0) {
            p->SetTexture(p->_nOwner == player ? 7 : 20);
        } else {
            p->SetTexture(1);
            float distance = 0;
            if (me == nullptr || !me->CanBuildColonyLifeRating(p)) {
                p->SetTexture(11);
            } else if (!me->CanBuildColonyRange(distance, me, p) && distance < 999.9f) {
                p->SetTexture(8);
            } else {
                bool other = false, mine = false;
                float highest = -10000;
                // Gathers the claims on the whole area. Each unowned province that gets this far
                // scans all provinces again.
                for (int m = 1; m < kProvinceCount; ++m) {
                    const CProvince* a = P(m);
                    if (a->_nArea != p->_nArea || a->GetClaimant() == 0)
                        continue;
                    if (a->GetClaimant() == player) {
                        mine = true;
                    } else if (const CQZCountry* c = CountryOf(a->GetClaimant())) {
                        other = true;
                        highest = std::max(highest, c->_vPrestige);
                    }
                }
                // Rival claims outrank the player's own. With rivals at prestige 30 and 45, a
                // player at 40 gets 13, while 45 or more gets 21. An area claimed by the player
                // alone gets 14, and one without claims keeps 1.
                if (other)
                    p->SetTexture(me != nullptr && me->_vPrestige >= highest ? 21 : 13);
                else if (mine)
                    p->SetTexture(14);
            }
        }
        int light = 0;
        if (p->_nOwner != 0 && p->_pRGO != nullptr) {
            const int workers = p->_pRGO->GetNumberOfWorkers();
            const CState* state = p->_pState;
            const int factories = state != nullptr ? state->_Factories.GetSize() : 0;
            const double k = state != nullptr && state->GetCapital() == n ? 2 : 0.5;
            // Workers add at most 5 and population at most 3, but factories have no limit of their
            // own. With 30 workers, an amount of 20, a population of 50 and 4 factories in the
            // state capital, this is 3 + 3 + 8 = 14.
            const double value = std::min(workers * (p->_nResourceAmount * 0.05) * 0.1, 5.0) +
                                 std::min(static_cast<double>(p->GetTotalPopulation()) / 10, 3.0) +
                                 factories * k;
            light = std::min(static_cast<int>(value), 31);
        }
        // Also replaces the default light of 15 with 0 for water and unowned land.
        p->SetLight(light);
    }
}

// Marks the provinces the player controls where the railroad can still grow; the wider the gap to
// the country's level, the higher the light.
void Railroads(int32_t player)
{
    const CQZCountry* me = CountryOf(player);
    const int maximum = me != nullptr ? me->_nRailroadLevel : 0;
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsWater(p)) {
            p->SetTexture(kWater);
        } else if (p->_nTopology == 8) {
            p->SetTexture(0);
        } else if (p->_nController == player) {
            if (p->_nRailroadLevel < maximum) {
                p->SetTexture(1);
                // Multiplying first keeps the precision of integer division: a gap of 3 gives 93 /
                // 6 = 15, a gap of 6 gives 31.
                p->SetLight((maximum - p->_nRailroadLevel) * 31 / 6);
            } else {
                p->SetTexture(4);
            }
        } else {
            p->SetTexture(kPlainLand);
        }
    }
}

// Reads ownership from the scenario's data instead of the province records. Without a scenario
// every owner is 0, and all land stays plain.
void Scenario(int32_t country)
{
    const CQZScenarioInformation* header = gGlobal._pScenarioInfo;
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        const int32_t owner = header != nullptr ? header->_ProvinceOwners[n] : 0;
        p->SetTexture(IsWater(p) ? kWater : owner == country && owner != 0 ? ColorOf(country) : 2);
    }
}

void Vassal(int32_t country)
{
    for (int n = 1; n < kProvinceCount; ++n)
        P(n)->SetTexture(IsWater(P(n)) ? kWater : kPlainLand);
    // A range test is enough, since the country may not exist yet and its record is found by
    // number.
    if (country < 0 || country >= kCountryCount)
        return;
    // The provinces the country would take were it released.
    const CQZCountryCreationInfo& record = gGlobal._RevoltData[country];
    for (const CList<int>* list : {&record._Minimum, &record._Extra})
        for (int n : *list)
            if (n >= 1 && n < kProvinceCount)
                P(n)->SetTexture(ColorOf(country));
}

void RevoltRisk(int32_t player)
{
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsWater(p)) {
            p->SetTexture(kWater);
        } else if (p->_nTopology == 8) {
            p->SetTexture(0);
        } else if (p->_nOwner == player) {
            // Rebel-held provinces skip the risk shading and keep the default light of 15.
            if (p->_nController == kRebelCountry) {
                p->SetTexture(ColorOf(kRebelCountry));
                continue;
            }
            const float r = p->GetRevoltRisk();
            if (r == 0) {
                p->SetTexture(1);
            } else {
                p->SetTexture(16);
                // The light falls as the risk rises: a risk of 2 gives (31 - 20) * 4 = 44, a risk
                // of 3 gives 4.
                p->SetLight(static_cast<int>((31 - 10 * r) * 4));
            }
        } else {
            p->SetTexture(kPlainLand);
        }
    }
}

// Colours by controller: 11 for the country's own holdings, 1 for its national provinces held by
// others, 10 for other held land and 2 where nobody is in control.
void Coding12(int32_t country, bool exists)
{
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        if (IsOceanOrLake(p))
            p->SetTexture(kWater);
        else if (p->_nController == 0)
            p->SetTexture(2);
        else if (p->_nController == country)
            p->SetTexture(11);
        else
            p->SetTexture(exists && National(country, n) ? 1 : 10);
    }
}

// Marks the country's national provinces whoever holds them.
void Coding13(int32_t country, bool exists)
{
    for (int n = 1; n < kProvinceCount; ++n) {
        CProvince* p = P(n);
        p->SetTexture(IsOceanOrLake(p) ? kWater : exists && National(country, n) ? 1 : 2);
    }
}

// Shifts the light around the selected province; the player's state decides whether its area, its
// state or the province itself stands out.
void MarkSelection(int coding)
{
    const int s = CGameMapProvince::nSelected;
    if (s <= 0 || s >= kProvinceCount)
        return;
    const int state = gpPlayer != nullptr ? gpPlayer->_nState : 0;
    const CState* selectedState = P(s)->_pState;
    if (state == 6) {
        for (int n = 1; n < kProvinceCount; ++n)
            if (P(n)->_nArea == P(s)->_nArea && (n == s || P(n)->_nOwner == 0))
                P(n)->SetLightRelative(-16);
    } else if (state == 13 || state == 14 || state == 16) {
        // Without this test, a selected province that has no state would match all others without
        // one.
        if (selectedState == nullptr)
            return;
        for (int n = 1; n < kProvinceCount; ++n)
            if (P(n)->_pState == selectedState)
                P(n)->SetLightRelative(-16);
    } else {
        // The selected province is usually hit twice, by -16 here and by -8 as a member of its own
        // state, 24 in all. Mode 1 leaves the state unmarked.
        P(s)->SetLightRelative(-16);
        if (selectedState != nullptr && coding != 1)
            for (int n = 1; n < kProvinceCount; ++n)
                if (P(n)->_pState == selectedState)
                    P(n)->SetLightRelative(-8);
    }
}

} // namespace

void CGameMap::SetColorCoding(int32_t country, ColorCodings coding)
{
    if (CProvince::_pRecords == nullptr)
        return;
    const bool player = gpPlayer != nullptr;
    // Mode 10 is exempt because it may show a country that does not exist yet; swapping in the
    // player's would show the wrong provinces.
    if (CountryOf(country) == nullptr && player && coding != 10)
        country = GetLocalPlayerCountry();
    // Without a local player (an unattended run) the modes that read it have nothing to
    // show: terrain stands in.
    const bool needsPlayer = coding == 4 || coding == 5 || coding == 8 || coding == 11;
    if ((needsPlayer && !player) || (coding == 2 && CountryOf(country) == nullptr)) {
        superdebug("map mode %d has no country to be seen for: terrain is shown\n", coding);
        coding = 1;
    }
    // Taken after the substitution above, so it describes the country the painters receive.
    const bool exists = CountryOf(country) != nullptr;
    MapMode.coding = coding;
    MapMode.country = country;
    // Most painters set light for some provinces or none, so this wipes what the previous mode
    // left behind.
    for (int n = 0; n < kProvinceCount; ++n)
        P(n)->SetLight(15);
    // Makes the next Draw repaint all blocks, as any province may have changed.
    InvalidMap = true;
    if (coding >= 0 && coding <= 11 && coding != 6 && coding != 7)
        MapMode.flags = kFlags[coding];
    const int32_t me = GetLocalPlayerCountry();
    switch (coding) {
    case 0:
        Political();
        break;
    case 1:
        Terrain();
        break;
    case 2:
        Diplomatic(country);
        break;
    case 3:
        Coding3();
        break;
    case 4:
        Deployment(me);
        break;
    case 5:
        Colonisation(me);
        break;
    case 8:
        Railroads(me);
        break;
    case 9:
        Scenario(country);
        break;
    case 10:
        Vassal(country);
        break;
    case 11:
        RevoltRisk(me);
        break;
    case 12:
        Coding12(country, exists);
        break;
    case 13:
        Coding13(country, exists);
        break;
    default:
        break;
    }
    // Runs after the painters so that these two provinces show their canal state in every mode.
    for (int canal : {1002, 1723})
        P(canal)->SetTexture(P(canal)->_bCanal ? kWater : 2);
    MarkSelection(coding);
    if (player)
        gpPlayer->GenerateFogOfWar();
}

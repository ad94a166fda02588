// Battles of armies: each division's factor from terrain, forts, leaders, numbers and training.
#include "country/country.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <cmath>

namespace {

// This one is compared with a division's _nType, the next two with its _nExtra, so the three are
// not one numbering.
constexpr int kInfantry = 0;
constexpr int kBarrel = 1;
constexpr int kArtillery = 2;

// Topology 0 mountain, 1 hills, 2 broken, 4 marsh: attacker and defender values.
float TopologyValue(int topology, bool attacker)
{
    switch (topology) {
    case 0:
        return attacker ? -0.4f : 0.1f;
    case 1:
        return attacker ? -0.2f : 0.05f;
    case 2:
        return attacker ? -0.1f : 0.02f;
    case 4:
        return attacker ? -0.1f : 0.0f;
    default:
        return 0.0f;
    }
}

// Vegetation 0 forest, 1 woodland, 5 frozen hold attackers back.
float VegetationValue(int vegetation, bool attacker)
{
    // Vegetation gives defenders neither a bonus nor a penalty.
    if (!attacker)
        return 0.0f;
    switch (vegetation) {
    case 0:
        return -0.3f;
    case 1:
        return -0.15f;
    case 5:
        return -0.1f;
    default:
        return 0.0f;
    }
}

bool IsRiverBetween(const CProvince& province, int other)
{
    // The first entry for the other province decides; a province that is not a neighbour has no
    // river between.
    for (int i = 0; i < province._nNeighborTableSize; ++i) {
        if (province._pNeighbors[i].province == other)
            return province._pNeighbors[i].crossing == 1;
    }
    return false;
}

bool IsLandProvince(int number)
{
    // Number 0, no previous province, counts as not being land, which later brings the landing
    // penalty and the coastal fort into play.
    const CProvince* province = number != 0 ? CProvince::GetProvince(number) : nullptr;
    return province != nullptr && province->IsLand();
}

// The defender's country is cut off in the province: its owner area holds at most one province
// and every neighbouring area is empty, unowned or held by an enemy that is no ally and gives
// no access. An area without neighbours is not cut off.
bool IsEncircled(const CProvince& province, CQZCountryID defender)
{
    const CQZOwnerArea* area = OwnerAreaOf(&province);
    if (area == nullptr || area->GetNumberOfProvinces() > 1 || area->_Neighbors.empty())
        return false;
    for (const CQZNeighborArea& neighbour : area->_Neighbors) {
        const CQZCountry* owner = neighbour.area != nullptr ? neighbour.area->GetOwner() : nullptr;
        if (owner == nullptr)
            continue;
        const CQZCountryID other = owner->GetNumber();
        if (!IsEnemyCountry(defender, other) || IsAlliedCountry(defender, other) ||
            HasAccessWith(defender, other))
            return false;
    }
    return true;
}

} // namespace

CQZLandCombat::CQZLandCombat(CProvince* province, const DynamicID& id)
    : CQZCombat(province, id, new CQZLandCombatant(true), new CQZLandCombatant(false), kLandCombat)
{
    RebuildName();
}

// Gathers totals over both sides first, then works out a factor for each division of the one unit.
// The factor starts at 1, terms are added or taken away, and each is recorded on the division and
// mostly flagged on the battle for display.
void CQZLandCombatant::CalculateModifiers(CQZUnit* unit, CQZCombatant& opponent)
{
    CQZCombat& combat = *_pCombat;
    const CProvince* province = combat._pProvince;
    if (unit == nullptr || province == nullptr)
        return;
    const bool attacker = _bAttacker;

    // Envelopment: the provinces the enemy came from.
    int enveloping = 0;
    int artilleryTheirs = 0;
    float dugIn = 0.0f;
    int theirDivisions = 0;
    bool theirGasProtection = false;
    {
        // Only defenders can be enveloped, so the provinces of origin are collected just for them.
        // Enemies arriving from the same province count once.
        int seen[64];
        int seenCount = 0;
        for (CQZUnit* enemy : *opponent.GetUnits()) {
            if (!attacker) {
                bool known = false;
                for (int i = 0; i < seenCount; ++i)
                    known = known || seen[i] == enemy->_nPrevProv;
                if (!known) {
                    if (seenCount < 64)
                        seen[seenCount++] = enemy->_nPrevProv;
                    ++enveloping;
                }
            }
            const auto* army = dynamic_cast<const CQZLandUnit*>(enemy);
            const CQZCountry* country = CountryOf(enemy->_nOwner);
            // One protected country among the enemies shields their whole side.
            theirGasProtection =
                theirGasProtection || (country != nullptr && country->_bGasProtection);
            for (const CDivision* division : enemy->_Divisions) {
                if (division->_nExtra == kArtillery)
                    ++artilleryTheirs;
                // Added once per division, which makes the average weigh armies by size: three
                // divisions dug in at 10 and one at 20 give 50 / 4 = 12.5.
                dugIn += army != nullptr ? army->_vDigIn : 0.0f;
                ++theirDivisions;
            }
        }
    }
    const float dugInAverage =
        theirDivisions > 0 ? dugIn / static_cast<float>(theirDivisions) : 0.0f;
    // Kept at 1 or more because its root is a divisor further down.
    const float n = static_cast<float>(std::max(1, theirDivisions));

    float storm = 0.0f;
    float tank = 0.0f;
    int artilleryOurs = 0;
    int ourDivisions = 0;
    for (CQZUnit* own : *GetUnits()) {
        const CQZCountry* country = CountryOf(own->_nOwner);
        for (const CDivision* division : own->_Divisions) {
            const CQZCountry* dc =
                division->GetCountry() != nullptr ? division->GetCountry() : country;
            // Set rather than summed: ten infantry divisions bring no more than one. The same
            // holds for the barrels.
            if (division->_nType == kInfantry && country != nullptr)
                storm = country->_vInfantryExploits + 1.0f;
            if (division->_nExtra == kBarrel && dc != nullptr)
                tank = dc->_vBarrelExploits + 1.0f;
            if (division->_nExtra == kArtillery)
                ++artilleryOurs;
            ++ourDivisions;
        }
    }
    if (!attacker) {
        storm = 0.0f;
        tank = 0.0f;
    }
    // Only a surplus of guns helps, and less so as it grows: 9 more than the enemy give 3, a bonus
    // of 0.03. A shortfall stays negative and is passed over below.
    float artillery = static_cast<float>(artilleryOurs - artilleryTheirs);
    if (artillery > 0.0f)
        artillery = std::sqrt(artillery);

    if (unit->_pCommander != nullptr)
        combat.SetModifierFlag(BM_LEADER);

    const int32_t controller = unit->GetController();
    float shore = 0.0f;
    for (int i = 0; i < province->_nNeighborTableSize; ++i) {
        const CProvince* sea = CProvince::GetProvince(province->_pNeighbors[i].province);
        if (sea == nullptr || (sea->_nTopology != 5 && sea->_nTopology != 6))
            continue;
        for (const CQZUnit* fleet : sea->_Units) {
            // Fleets that are fighting themselves do not fire on the shore. The guns are those of
            // the unit's enemies, so the sum is later taken off its factor, whether it attacks or
            // defends.
            if (fleet->InCombat() || !IsEnemyCountry(fleet->GetController(), controller))
                continue;
            for (const CDivision* division : fleet->_Divisions) {
                if (const auto* ship = dynamic_cast<const CNavalDivision*>(division))
                    shore += ship->GetShoreBombardment();
            }
        }
    }

    const CQZLeader* commander = unit->GetCommander();
    const float terrain = commander != nullptr ? commander->GetTerrainModifier() : 0.0f;
    // A leader's skill shrinks the attacker's penalty and enlarges the defender's bonus. With a
    // modifier of 20, mountains cost an attacker 0.4 * 0.8 = 0.32 and give a defender 0.1 * 1.2 =
    // 0.12.
    const float leaderFactor = attacker ? 1.0f - 0.01f * terrain : 1.0f + 0.01f * terrain;
    const float t = TopologyValue(province->_nTopology, attacker) * leaderFactor;
    const float v = VegetationValue(province->_nVegetation, attacker) * leaderFactor;
    const int previous = unit->_nPrevProv;
    const bool fromLand = IsLandProvince(previous);

    for (CDivision* division : unit->_Divisions) {
        // The list is rebuilt on each calculation; without this the entries of the last one would
        // pile up.
        division->EraseModifiers();
        const CQZCountry* country =
            division->GetCountry() != nullptr ? division->GetCountry() : CountryOf(unit->_nOwner);
        float f = 1.0f;
        // Keeps the sum, the division's list and the battle's flags in step.
        auto apply = [&](int modifier, float value) {
            f += value;
            division->AddModifier(modifier, value);
            combat.SetModifierFlag(modifier);
        };
        if (attacker && previous != 0 && IsRiverBetween(*province, previous)) {
            // Assigned, not added, which is right only while the factor is still 1. A term placed
            // before this one would be lost.
            f = 0.8f;
            division->AddModifier(BM_RIVER, -0.2f);
            combat.SetModifierFlag(BM_RIVER);
        }
        if (attacker && controller != kRebels && !fromLand)
            apply(BM_AMPH_PENALTY, -0.2f);
        if (!attacker && province->GetInfrastructure() > 0.5f)
            apply(BM_INFRASTRUCTURE, 0.2f);
        if (province->_nLifeSustainability < 35)
            apply(BM_CLIMATE, -0.1f);
        if (artillery > 0.0f)
            apply(BM_ARTILLERY, artillery * 0.01f);
        if (shore > 0.0f)
            apply(BM_SHORE_BOMBARD, -shore);
        if (t != 0.0f)
            apply(BM_TOPOLOGY, t);
        if (v < 0.0f)
            apply(BM_VEGETATION, v);
        if (country != nullptr && country->_bGasAttack) {
            const float g = theirGasProtection ? 0.1f : 0.5f;
            f += g;
            division->AddModifier(BM_GAS, g);
        }
        // The first direction is free: enemies from three provinces cost 0.2.
        if (!attacker && enveloping > 1)
            apply(BM_ENVELOPED, -static_cast<float>(enveloping - 1) * 0.1f);
        if (!attacker && country != nullptr && IsEncircled(*province, country->GetNumber()))
            apply(BM_ENCIRCLED, -0.2f);
        if (division->_vExperience > 10.0f) {
            const float over = division->_vExperience - 10.0f;
            // Reckoned in double: 20 steps give 0.2, where the float product falls short of it.
            apply(BM_EXP, over > 20.0f ? 0.19999999f : static_cast<float>(over * 0.01));
        }
        if (attacker) {
            // Tanks and storm troops divide the trench penalty. An average of 30 gives 0.3; a tank
            // value of 1.5 brings it to 0.2 and a storm value of 2 to 0.1. The entries recorded
            // for those two are the divisors, not terms of the sum.
            float c = dugInAverage * 0.01f;
            if (tank > 1.0f) {
                c /= tank;
                division->AddModifier(BM_TANKS, tank);
                combat.SetModifierFlag(BM_TANKS);
            }
            if (storm > 1.0f) {
                c /= storm;
                division->AddModifier(BM_STORM_TROOPERS, storm);
                combat.SetModifierFlag(BM_STORM_TROOPERS);
            }
            f -= c;
            if (c != 0.0f) {
                division->AddModifier(BM_DUGIN_MODIFIER, -c);
                combat.SetModifierFlag(BM_DUGIN_MODIFIER);
            }
            // Troops coming from a land province meet the land forts, others the coastal ones.
            // Each level costs 0.1.
            const int level = previous != 0 && fromLand ? province->GetLandFortressLevel()
                                                        : province->GetCoastalFortressLevel();
            if (level > 0)
                combat.SetModifierFlag(BM_FORTIFICATION);
            const float fort = static_cast<float>(level) * 0.1f;
            if (fort != 0.0f) {
                f -= fort;
                division->AddModifier(BM_FORTIFICATION, -fort);
            }
        }
        f -= 0.1f * static_cast<float>(country != nullptr ? country->GetDifficultyModifier() : 0);
        // Organisation limits the bonus for numbers, not the factor itself. With a factor of 0.8,
        // 12 divisions against 9 add 0.12 / 3 = 0.04, held to the cap. A factor already at or
        // above the cap is left as it is.
        const float cap = division->_vOrganisation * 0.25f;
        if (cap > f) {
            f = std::max(0.01f, f) + 0.01f * static_cast<float>(ourDivisions) / std::sqrt(n);
            f = std::min(f, cap);
        }
        // Needed again here, since a very low organisation can pull the cap, and with it the
        // factor, below 0.01.
        f = std::max(0.01f, f);
        division->_vAttackFactor = f;
        division->_vDefenceFactor = f;
    }
}

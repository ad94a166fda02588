// Battles of fleets: a penalty for crowded fleets, and fire that finishes damaged warships first
// and spares transports.
#include "country/country.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The division types steamer_transport and clipper_transport.
constexpr int kSteamerTransport = 23;
constexpr int kClipperTransport = 24;

bool IsTransport(const CDivision* division)
{
    return division->_nType == kSteamerTransport || division->_nType == kClipperTransport;
}

// Up to seven draws for one that can still be hit; the seventh is taken as it is.
CDivision* RandomPick(const std::vector<CDivision*>& pool)
{
    if (pool.empty())
        return nullptr;
    CDivision* chosen = nullptr;
    for (int draw = 0; draw < 7; ++draw) {
        chosen = pool[static_cast<size_t>(std::rand() % static_cast<int>(pool.size()))];
        if (chosen->CanHit())
            break;
    }
    return chosen;
}

} // namespace

CQZNavalCombat::CQZNavalCombat(CProvince* province, const DynamicID& id)
    : CQZCombat(province, id, new CQZNavalCombatant(true), new CQZNavalCombatant(false),
                kNavalCombat)
{
    RebuildName();
}

// Gives each division of the unit one factor for both attack and defence. The crowd is counted
// over all units of this side, and transports add nothing to it.
void CQZNavalCombatant::CalculateModifiers(CQZUnit* unit, CQZCombatant&)
{
    if (unit == nullptr)
        return;
    int warships = 0;
    for (const CQZUnit* own : *GetUnits()) {
        for (const CDivision* division : own->_Divisions)
            warships += IsTransport(division) ? 0 : 1;
    }
    float g = 1.0f;
    // Two warships are free and each further one costs 0.02: 12 warships give 1 - 0.2 = 0.8. From
    // 40 on, b passes 0.74 and the factor stays at 0.26.
    if (warships > 2) {
        const float b = static_cast<float>(warships - 2) * 0.02f;
        g = b > 0.74f ? 0.26f : 1.0f - b;
    }
    for (CDivision* division : unit->_Divisions) {
        const CQZCountry* country =
            division->GetCountry() != nullptr ? division->GetCountry() : CountryOf(unit->_nOwner);
        float f = g - 0.1f * static_cast<float>(
                                 country != nullptr ? country->GetDifficultyModifier() : 0);
        // The floor keeps the factor positive: 0.26 less a difficulty modifier of 3 would be -0.04
        // and becomes 0.01.
        f = std::max(0.01f, f);
        division->_vAttackFactor = f;
        division->_vDefenceFactor = f;
    }
}

void CQZNavalCombatant::FireAt(CQZCombatant& target)
{
    // Static, so the storage is reused between calls; both must be cleared first, or targets of an
    // earlier call would remain.
    static std::vector<CDivision*> warships;
    static std::vector<CDivision*> transports;
    warships.clear();
    transports.clear();
    for (CQZUnit* unit : *target.GetUnits()) {
        for (CDivision* division : unit->_Divisions) {
            if (!division->CanHit())
                continue;
            std::vector<CDivision*>& pool = IsTransport(division) ? transports : warships;
            // Targets are taken in unit order up to kMaxTargets for each pool; divisions beyond
            // that cannot be chosen in this call.
            if (pool.size() < static_cast<size_t>(kMaxTargets))
                pool.push_back(division);
        }
    }
    if (warships.empty() && transports.empty())
        return;
    for (CQZUnit* unit : *GetUnits()) {
        for (CDivision* division : unit->_Divisions) {
            if (IsTransport(division))
                continue;
            CDivision* chosen = nullptr;
            // Half of the shots go to the warship with the least strength left after pending
            // losses, if that is below 200. Of the other half, 7 in 10 take a random warship,
            // which leaves about 15 shots in 100 for transports.
            if (std::rand() % 100 <= 49) {
                float least = 200.0f;
                for (CDivision* ship : warships) {
                    const float left = ship->_vStrength - ship->_vPendingStrengthLoss;
                    if (left < least && ship->CanHit()) {
                        least = left;
                        chosen = ship;
                    }
                }
            } else if (std::rand() % 10 <= 6 || transports.empty()) {
                chosen = RandomPick(warships);
            }
            // A shot that found no warship also falls to the transports; if that pool is empty
            // too, the division does not fire.
            if (chosen == nullptr)
                chosen = RandomPick(transports);
            if (chosen == nullptr)
                continue;
            division->FireAt(division->_vAttackFactor, chosen->_vDefenceFactor, chosen);
        }
    }
}

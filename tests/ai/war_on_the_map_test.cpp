#include "ai/ai.h"
#include "country/country.h"
#include "country/country_db.h"
#include "game/unattended_start.h"
#include "military/combat.h"
#include "military/unit.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// The full-size world played as the game plays it, every country the computer's, with one war
// declared through the diplomacy server as a computer country declares it.
class GeneratedWorldWar : public game_test::OneMachineTest {
protected:
    // A game year: the armies are ordered, built, sent to the map and to the front within it.
    static constexpr int kDays = 360;

    static bool Fights(int country)
    {
        const CQZCountry* it = CQZCountry::_pCountry[country];
        return it != nullptr && country != kRebelCountry && dynamic_cast<const CQZAI*>(it) &&
               it->_OwnedProvinces.GetSize() >= 5;
    }

    // The two computer countries of five provinces or more that share the longest land border,
    // the lower number first; the first pair found on ties.
    static std::pair<int, int> LongestBorder()
    {
        std::map<std::pair<int, int>, int> border;
        for (int n = 1; n < kProvinceCount; ++n) {
            const CProvince& province = CProvince::_pRecords[n];
            const int owner = province.GetOwner();
            if (!province.IsLand() || !Fights(owner))
                continue;
            for (int i = 0; i < province._nNeighborCount; ++i) {
                const CProvince& other = CProvince::_pRecords[province._pNeighbors[i].province];
                if (other.IsLand() && other.GetOwner() > owner && Fights(other.GetOwner()))
                    ++border[{owner, other.GetOwner()}];
            }
        }
        std::pair<int, int> longest{0, 0};
        int edges = 0;
        for (const auto& [pair, count] : border)
            if (count > edges) {
                longest = pair;
                edges = count;
            }
        return longest;
    }
};

// Neither side starts with an army on the map: the war is fought only once the divisions the
// armament minister orders are finished, pooled, redeployed and handed to a front.
TEST_F(GeneratedWorldWar, TwoNeighboursFightABattleOrASiegeWithinAYear)
{
    game_test::StartUnattendedGame("scenarios\\full.qzg", 11);
    ASSERT_FALSE(HasFatalFailure());
    const auto [first, second] = LongestBorder();
    ASSERT_NE(first, 0);
    SCOPED_TRACE(std::string(CCountryDB::IDToTag(first)) + " against " +
                 CCountryDB::IDToTag(second));
    CQZCountry& attacker = *CQZCountry::_pCountry[first];
    CQZCountry& defender = *CQZCountry::_pCountry[second];
    attacker.DeclareWar(second, false);
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    ASSERT_TRUE(attacker.IsEnemy(second));

    int battle = 0;
    int siege = 0;
    for (int day = 1; day <= kDays && battle == 0 && siege == 0; ++day) {
        game_test::PlayDay();
        for (int n = 1; n < kProvinceCount; ++n) {
            const CProvince& province = CProvince::_pRecords[n];
            const int owner = province.GetOwner();
            if (owner != first && owner != second)
                continue;
            for (const CQZCombat* combat : province._Combats)
                if (combat->IsParticipating(&attacker) && combat->IsParticipating(&defender))
                    battle = day;
            const int enemy = owner == first ? second : first;
            if (province._vOccupation > 0)
                for (const CQZUnit* unit : province._Units)
                    if (unit->_nOwner == enemy)
                        siege = day;
        }
    }
    EXPECT_TRUE(battle > 0 || siege > 0) << "no battle and no siege in " << kDays << " days";
}

} // namespace

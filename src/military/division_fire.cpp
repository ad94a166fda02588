// A division in battle and on the march: fire, hits, losses and attrition.
#include "country/country.h"
#include "engine/game.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/text_fill.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/new_text.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Halves round away from zero, so 0.5 shots become 1 and 2.5 become 3.
int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

// A shot of one kind: n shots, given one more at a low chance when n rounds to nothing.
int LandShots(float attack, float attackFactor)
{
    // An expected count below one half still fires a single shot at a chance of 100 * s + 4
    // percent. With s = 0.25 the count rounds to 0 and about 29 draws in 100 give one shot; even s
    // = 0 leaves 4.
    const float s = attack * attackFactor;
    int n = Round(s);
    if (n < 1) {
        const int r = std::rand() % 100;
        if (r < static_cast<int>(100.0f * s + 4.0f))
            n = 1;
    }
    return n;
}

int NavalShots(float attack, float attackFactor)
{
    // Unlike the land rule, the chance of a lone shot follows the attack factor alone, not its
    // product with the attack, and is at least 5 percent. Attack 1 at factor 0.25 rounds to 0 and
    // then fires on 25 draws in 100. A ship with zero attack gets no shot, yet the random number
    // is still drawn.
    int n = Round(attack * attackFactor);
    if (n < 1) {
        const int r = std::rand() % 100;
        if (r < std::max(5, static_cast<int>(100.0f * attackFactor)) && attack > 0.0f)
            n = 1;
    }
    return n;
}

// The defence left to the target in this phase.
int DefenceLeft(const CDivision* target, float defenceFactor)
{
    // Both steps truncate: defence 7.8 at factor 0.5 becomes 7, then 3.5, then 3. The shots
    // already counted in _nHits come off that, so the result reaches zero or below once the
    // defence is used up.
    return static_cast<int>(static_cast<float>(static_cast<int>(target->GetDefense())) *
                            defenceFactor) -
           target->_nHits;
}

bool IsEnemy(const CQZCountry* country, CQZCountryID other)
{
    // Country 0 counts as an enemy of everyone, without a look at the relations. The range test
    // below must come before GetRelation, so an unknown owner is simply no enemy.
    if (other == 0)
        return true;
    return other >= 0 && other < kCountryCount &&
           const_cast<CQZCountry*>(country)->GetRelation(other)._bAtWar;
}

} // namespace

bool CDivision::CanHit() const
{
    // Pending losses are counted here because the strength itself does not change until the losses
    // event is applied; that lets a volley stop midway. A positive organisation is enough by
    // itself to keep the target hittable.
    return _vStrength - _vPendingStrengthLoss > 0.0f || _vOrganisation > 0.0f;
}

void CLandDivision::FireAt(float attackFactor, float defenceFactor, CDivision* target)
{
    if (target == nullptr)
        return;
    // Shock goes first, and its shots raise the target's _nHits, so the fire volley that follows
    // meets only the defence that shock left over.
    PerformShockOrFireHit(LandShots(GetShockAttack(), attackFactor), defenceFactor, target, true);
    PerformShockOrFireHit(LandShots(GetFireAttack(), attackFactor), defenceFactor, target, false);
}

void CLandDivision::PerformShockOrFireHit(int count, float defenceFactor, CDivision* target,
                                          bool shock)
{
    // While defence is left, each shot uses up one point of it and is stopped 80 times in 100.
    // With 3 points left and 5 shots, the first three face that roll and the last two hit without
    // one.
    for (; count > 0 && target->CanHit(); --count) {
        if (DefenceLeft(target, defenceFactor) > 0) {
            const int r = std::rand() % 100;
            ++target->_nHits;
            if (r <= 79)
                continue;
        }
        // One hit costs 0.1, 0.2 or 0.3, taken from elan by shock and from strength by fire. It is
        // only added to the pending totals, which TakeLosses later posts.
        const float loss = static_cast<float>(std::rand() % 3 + 1) * 0.1f;
        if (shock)
            target->_vPendingElanLoss += loss;
        else
            target->_vPendingStrengthLoss += loss;
    }
}

void CNavalDivision::FireAt(float attackFactor, float defenceFactor, CDivision* target)
{
    if (target == nullptr)
        return;
    // Guns fire before torpedoes and share the target's _nHits with them, so the torpedoes face
    // whatever defence the guns did not use.
    PerformTorpedoOrGun(NavalShots(GetGunAttack(), attackFactor), defenceFactor, target, false);
    PerformTorpedoOrGun(NavalShots(GetTorpedoAttack(), attackFactor), defenceFactor, target, true);
}

void CNavalDivision::PerformTorpedoOrGun(int count, float defenceFactor, CDivision* target,
                                         bool torpedo)
{
    // The country's own to-hit value for the weapon applies; a division without a country uses
    // 0.66.
    const float h = _pCountry == nullptr ? 0.66f
                    : torpedo            ? _pCountry->_vTAToHit
                                         : _pCountry->_vGAToHit;
    for (; count > 0 && target->CanHit(); --count) {
        if (DefenceLeft(target, defenceFactor) > 0) {
            // A higher to-hit value lowers the share of stopped shots: 0.66 gives 100 - 21.78, cut
            // to 78, so 78 draws in 100 are stopped while defence lasts.
            const int c = static_cast<int>(100.0f - 33.0f * h);
            const int r = std::rand() % 100;
            ++target->_nHits;
            if (r < c)
                continue;
        }
        // The base damage is 3 to 9 for elan and 1 to 3 for strength. Against a naval target one
        // hit in ten multiplies both by ten; a land target skips that roll, so no random number is
        // drawn for it.
        int e = std::rand() % 7 + 3;
        int f = std::rand() % 3 + 1;
        if (target->IsNaval() && std::rand() % 100 <= 9) {
            e *= 10;
            f *= 10;
        }
        // The gap in naval level scales the damage. One level up, e = 4 and f = 2 give 6 and 6, or
        // 1.5 each after the quarter below. One level down, integer division by 5 turns any
        // ordinary f into 0, so strength is lost only to a tenfold hit: 30 / 5 = 6, again 1.5.
        const int level = GetNavalLevel() - target->GetNavalLevel();
        int strengthPart;
        int elanPart;
        if (level >= 0) {
            strengthPart = static_cast<int>(static_cast<float>(f) * static_cast<float>(level + 2));
            elanPart = static_cast<int>(static_cast<float>(e) * (1.0f + level * 0.5f));
        } else {
            strengthPart = f / (5 * -level);
            elanPart = e / (5 * -level);
        }
        target->_vPendingStrengthLoss += static_cast<float>(strengthPart) * 0.25f;
        target->_vPendingElanLoss += static_cast<float>(elanPart) * 0.25f;
    }
}

void CDivision::TakeLosses(bool, int32_t enemy)
{
    // Only the host posts the losses; the other machines get them through the event, which
    // ApplyLosses handles. The pending totals are cleared after posting so that the next call does
    // not charge them again.
    if (!CQZGame::IsHost())
        return;
    // The pop is looked up once, on the host, and travels by identity, so that each machine
    // shrinks the same one.
    const CPop* pop = FindMatchingPop();
    PostGlobalEvent(new CQZDivisionLossesEvent(GetID(), _vPendingStrengthLoss, _vPendingElanLoss,
                                               pop != nullptr ? pop->GetID() : NOID, enemy));
    _vPendingStrengthLoss = 0.0f;
    _vPendingElanLoss = 0.0f;
}

CQZReturnType CDivision::ApplyLosses(CQZEvent* event)
{
    auto* losses = dynamic_cast<CQZDivisionLossesEvent*>(event);
    if (losses == nullptr)
        return kNotHandled;
    const CQZDivisionLossesEventData* r = losses->GetRecord();
    const float s = r->float72;
    const float e = r->float76;
    // Elan and strength may drop below zero here and are raised to zero at the end. The bookings
    // in between use the full loss: a division of strength 5 that loses 8 ends at 0 but books 8.
    _vElan -= e;
    SetStrength(_vStrength - s);
    // The bookings go to the owner of the unit, which need not be the division's own country. A
    // non-null owner also implies a unit, which is why _pUnit is read unchecked below.
    CQZCountry* owner = _pUnit != nullptr ? CountryOf(_pUnit->_nOwner) : nullptr;
    if (owner != nullptr) {
        // A battle against the rebels has no war to book to.
        if (CQZWar* war = owner->_pDiplomacy->GetWarWith(r->country88))
            war->AddLosses(owner->GetNumber(), s);
        const float population = owner->_vTotalPopulation;
        const CQZCountry* enemy = CountryOf(r->country88);
        if (enemy != nullptr && owner->AmIAtWar() && population != 0.0f) {
            // A loss of 10 with a population of 100 adds 0.003 war exhaustion. It is cut to a
            // tenth for a non-primitive country fighting a primitive one, or else for a naval
            // division; the two cuts do not add up.
            float x = 0.03f * s / std::max(2.0f, population);
            if (_pCountry != nullptr && !_pCountry->_bPrimitive && enemy->_bPrimitive)
                x /= 10.0f;
            else if (IsNaval())
                x /= 10.0f;
            owner->AddWarExhaustion(x);
        }
        if (IsLand()) {
            const CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel);
            // Strength counts as a percentage of the template's manpower cost: losing 10 at a cost
            // of 10 is 1 manpower. A unit in supply returns half of it to the owner, and the pop
            // below is then charged for the remaining half only.
            float m = model != nullptr ? 0.01f * s * model->_Cost._vManpower : 0.0f;
            if (_pUnit->IsInSupply()) {
                m *= 0.5f;
                owner->AddManPower(m);
            }
            auto* group = dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(r->id80));
            if (group != nullptr && m > 0.0f) {
                float g = 0.01f * m;
                // By the control table, which every machine shares: the computer's countries
                // are computer opponents on the host only.
                if (!owner->IsComputerControlled()) {
                    const int difficulty = CQZGame::GetDifficulty();
                    if (difficulty == 3)
                        g *= 2.0f;
                    else if (difficulty > 3)
                        g *= 4.0f;
                } else {
                    g /= 20.0f;
                }
                // The size of a pop stays between 0 and 1, so a loss larger than the pop empties
                // it.
                group->SetSize(std::clamp(group->_vSize - g, 0.0f, 1.0f));
            }
        }
    }
    _vElan = std::max(0.0f, _vElan);
    SetStrength(std::max(0.0f, _vStrength));
    return kHandled;
}

// --- attrition ---

namespace {

// The parts of attrition, worked out once for both the rate and its explanation. Terms that do not
// apply stay zero, and valid stays false without a country, unit or province. lifeShown and pay
// are read by the explanation alone.
struct AttritionTerms {
    bool valid = false;
    bool foreign = false;
    int life = 0;        // the rate's life term
    int lifeShown = 0;   // the explanation's life term
    int reliability = 0; // 10 - reliability, when foreign
    int stack = 0;
    int fort = 0;
    int pay = 0; // naval: unpaid share
    float leader = 0.0f;
};

AttritionTerms Terms(const CDivision& division, int fortValue, int stackSize)
{
    AttritionTerms terms;
    const CQZCountry* country = division._pCountry;
    const CQZUnit* unit = division._pUnit;
    if (country == nullptr || unit == nullptr)
        return terms;
    const CProvince* p = unit->GetProvince();
    if (p == nullptr)
        return terms;
    terms.valid = true;
    const CQZCountryID number = country->GetNumber();
    // Land that the country owns or claims is not foreign, whoever controls it.
    terms.foreign = p->GetOwner() != number && p->GetClaimant() != number;
    const CQZLeader* commander = unit->_pCommander;
    terms.leader = commander != nullptr ? commander->GetAttritionModifier()
                                        : CQZLeader::NoTraitsMod(MOD_ATTRITION);
    if (division.IsLand()) {
        // A life sustainability of 10 gives 2 in the rate and 4 in the explanation.
        terms.life = std::max(0, static_cast<int>((30 - p->_nLifeSustainability) * 0.1f));
        terms.lifeShown = static_cast<int>((30 - p->_nLifeSustainability) * 0.2f);
        if (terms.foreign)
            terms.reliability = std::max(0, static_cast<int>(10.0f - division.GetReliability()));
        // By the control table, as every machine has it (see the losses above).
        if (!country->IsComputerControlled() && IsEnemy(country, p->GetController())) {
            // The railroad sets how large a stack goes free: level 2 carries 9, so a stack of 20
            // is 11 over. The excess is capped at 30 before the division by three that applies
            // when the controller is not the owner, here leaving 3.
            int s = std::min(30, stackSize - (p->_nRailroadLevel * 3 + 3));
            if (p->GetController() != p->GetOwner())
                s /= 3;
            terms.stack = std::max(0, s);
        }
        terms.fort = fortValue * 2;
    } else {
        terms.pay = static_cast<int>((1.0f - country->_vNavalMaintenance) * 10.0f);
    }
    return terms;
}

} // namespace

int CDivision::GetAttrition(int fortValue, int stackSize) const
{
    const AttritionTerms terms = Terms(*this, fortValue, stackSize);
    if (!terms.valid)
        return 0;
    int a = 0;
    if (IsLand())
        a = terms.life + terms.reliability + terms.stack + terms.fort;
    // The commander's modifier counts on foreign ground only, for ships too, whose sum is
    // otherwise 0. The result is truncated: 10 with -1.5 gives 8.
    if (terms.foreign)
        a = static_cast<int>(static_cast<float>(a) + terms.leader);
    return std::clamp(a, 0, 99);
}

const char* CDivision::GetAttritionDesc(int fortValue, int stackSize) const
{
    // The buffer is shared by all divisions, so the returned text lasts only until the next call.
    static char text[1024];
    text[0] = '\0';
    const AttritionTerms terms = Terms(*this, fortValue, stackSize);
    if (!terms.valid)
        return text;
    auto add = [](const char* key, int value) {
        AppendFilled(text, sizeof text, TextStrings.GetString(key), nullptr, value);
    };
    if (IsLand()) {
        if (terms.lifeShown > 0)
            add("ATTRITION_LIFE", terms.lifeShown);
        if (terms.reliability > 0)
            add("ATTRITION_REL", terms.reliability);
        if (terms.stack > 0)
            add("ATTRITION_STACK", terms.stack);
        if (terms.fort != 0)
            add("ATTRITION_FORT", terms.fort);
    } else if (terms.pay != 0) {
        add("ATTRITION_PAY", terms.pay);
    }
    if (terms.foreign && terms.leader != 0.0f)
        add("ATTRITION_LEADER", static_cast<int>(terms.leader));
    return text;
}

// The expansion's test whether a pop may take up another work: the ruling party's policies,
// the culture's acceptance and the cost unless the conversion is free.

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

namespace {
// The first four are compared with a pop's work and the rest with the ruling party's policies, so
// 6 means soldiers in one test and moralism in the other.
constexpr int kOfficers = 1;
constexpr int kClergymen = 2;
constexpr int kCapitalists = 3;
constexpr int kSoldiers = 6;
constexpr int kMoralism = 6;
constexpr int kSecularized = 8;
constexpr int kAtheism = 9;
constexpr int kFullCitizenship = 13;
constexpr int kJingoism = 14;
constexpr int kAntiMilitary = 16;
constexpr int kPacifism = 17;

// Tests answer false for no country, the rebels and a number without a live country.
bool MayAct(const CQZCountry* country)
{
    const CQZCountryID number = country->GetNumber();
    // The range is tested first because the number then indexes the table.
    return number > 0 && number < kRebelCountry && CQZCountry::_pCountry[number] == country;
}

bool IsArmyType(int type)
{
    return type == kSoldiers || type == kOfficers;
}

bool InColony(const CProvince& province)
{
    return province._pState != nullptr && province._pState->_bColony;
}
} // namespace

bool CQZCountry::CanConvertPop(const CPop* pop, int target, const CProvince& province,
                               bool free) const
{
    if (!MayAct(this) || pop == nullptr || province.GetOwner() != province.GetController())
        return false;
    if (CQZDynamicObject::GetObjectFromID(pop->_Rebel) != nullptr)
        return false;
    // This must come before the cost, which indexes the price table with the target.
    if (target < 0 || target >= kWorkforceTypes)
        return false;
    if (!free && !(CQZWorkforce::_Price[target] * pop->GetLevelEfficiency()).CanAfford(this, false))
        return false;
    const int type = pop->_nWorkforce;
    const bool accepted = AcceptsCulture(pop->_nCulture);
    // Without a ruling party the cast gives null and the whole block of policy tests is passed
    // over.
    if (const auto* party = dynamic_cast<const CParty*>(_pRulingParty)) {
        const int war = party->_nPolicies[4];
        const int religion = party->_nPolicies[2];
        const int economy = party->_nPolicies[0];
        if (IsArmyType(type) && war == kJingoism)
            return false;
        // An anti-military party bars new soldiers and officers in peace only; a pacifist one bars
        // them in war as well.
        if (IsArmyType(target) && (war == kPacifism || (war == kAntiMilitary && !AmIAtWar())))
            return false;
        if (target == kClergymen && (religion == kSecularized || religion == kAtheism))
            return false;
        if (type == kClergymen && religion == kMoralism)
            return false;
        if (target == kCapitalists && (economy == 2 || economy == 3))
            return false;
        // A pop of a culture that is not accepted needs full citizenship to change its work,
        // unless it leaves the soldiers.
        if (type != kSoldiers && !accepted && party->_nPolicies[3] != kFullCitizenship)
            return false;
        if (party->_nCountry != GetNumber())
            return false;
    }
    // Soldiers may leave only while the country's manpower covers their size; an exactly equal
    // amount is enough.
    if (type == kSoldiers && _vManpower < GetSizeForManPower(pop->_vSize))
        return false;
    // This holds under every party, full citizenship included, and also for a free conversion.
    if (!accepted && IsArmyType(target) && InColony(province))
        return false;
    return IsLegalConversion(type, target);
}

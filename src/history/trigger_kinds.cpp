// The concrete tests of the condition tree, one class a keyword, and the keyword table.

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/object_id.h"
#include "engine/text_copy.h"
#include "history/flags.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "history/trigger.h"
#include "history/trigger_reading.h"
#include "military/diplomacy.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "script/lexer.h"
#include "world/area.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <cmath>
#include <cstdlib>

using namespace trigger_reading;

namespace {

// Compared with a province's controller: the number 296 there means that rebels hold it.
constexpr int32_t kRebels = 296;
// A garrison test that names number 195 counts the land units of every owner.
constexpr int32_t kMinorsTag = 195;
// The continent number the capital must have in the colonial test.
constexpr int kEurope = 2;

// The province of a number 0 to 2863; none for any other number.
CProvince* Province(int32_t number)
{
    // Script numbers arrive here unchecked, so the range is tested before the lookup. Callers must
    // still allow for null from a number inside the range.
    return number >= 0 && number <= kLastProvinceNumber ? CProvince::GetProvince(number) : nullptr;
}

// Null both when no party is set and when the object is not a CParty, so callers need a single
// check.
CParty* RulingParty(const CQZCountry& country)
{
    return dynamic_cast<CParty*>(country._pRulingParty);
}

// Answers 0 while there is no current date, so a test for a positive year fails then.
int Year()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? today->year : 0;
}

// Gives the keyword table a plain function for each class. The caller owns the new object;
// ParseFields appends it to its parent, whose destructor deletes it.
template <class T>
CTrigger* Make()
{
    return new T;
}

} // namespace

// --- tests of one value ---

// Yes or no against a property of the evaluated country, or a tag whose country must have it.
class CYesNoOrTagTrigger : public CTrigger {
public:
    // Yes and no are tested first; otherwise they would be looked up as country tags.
    void Assign(const CToken& value) override
    {
        if (IsKey(value, "yes") || IsKey(value, "no"))
            _bValue = YesNo(value);
        else
            _nCountry = Tag(value);
    }
    // A named country must have the property, and _bValue is not read. Without a name, the
    // evaluated country's property must equal the yes or no: with no in the script, a country
    // lacking the property compares false with false and the test holds. A null country fails
    // either way.
    bool Evaluate(CQZCountry* country) override
    {
        if (_nCountry != 0) {
            const CQZCountry* named = Existing(_nCountry);
            return named != nullptr && Holds(*named);
        }
        return country != nullptr && Holds(*country) == (_bValue != 0);
    }

    uint8_t _bValue = 0;
    // 0 means that the evaluated country is tested.
    int32_t _nCountry = 0;

protected:
    // Evaluate applies the yes or no and passes only existing countries, so an override answers
    // for the plain property.
    virtual bool Holds(const CQZCountry& country) const = 0;
};

// The derived class decides what the number means, and whether reaching it is enough or it must be
// exceeded.
class CIntTrigger : public CTrigger {
public:
    void Assign(const CToken& value) override { _nValue = Integer(value); }
    int32_t _nValue = 0;
};

class CFloatTrigger : public CTrigger {
public:
    void Assign(const CToken& value) override { _vValue = Number(value); }
    float _vValue = 0.0f;
};

// Text other than yes reads as no, since YesNo answers 0 for it.
class CBoolTrigger : public CTrigger {
public:
    void Assign(const CToken& value) override { _bValue = YesNo(value); }
    uint8_t _bValue = 0;
};

// The tag names the country to test; the derived tests do not read the evaluated one.
class CTagTrigger : public CTrigger {
public:
    void Assign(const CToken& value) override { _nCountry = Tag(value); }
    int32_t _nCountry = 0;
};

// Both sides are in the same unit and scaled alike: a plurality of 0.4 against 0.35 compares 40
// with 35 and holds. An equal value is enough.
class CPluralityTrigger final : public CFloatTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && 100.0f * country->_vPlurality >= 100.0f * _vValue;
    }
};

// Compared as plurality is: the script's value is in the unit of the country's field, and reaching
// it is enough.
class CLiteracyTrigger final : public CFloatTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && 100.0f * country->_vLiteracy >= 100.0f * _vValue;
    }
};

// Holds from the script's value upwards, judged by what GetAppliedBadBoy returns and not by a
// stored field.
class CBadBoyTrigger final : public CFloatTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->GetAppliedBadBoy() >= _vValue;
    }
};

// Searches the owned provinces for a pop whose culture the country's own culture does not accept.
// A country without such a pop, or without provinces, satisfies no.
class CMinoritiesTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        if (country == nullptr)
            return false;
        bool minorities = false;
        for (int number : country->_OwnedProvinces) {
            const CProvince* province = Province(number);
            if (province == nullptr)
                continue;
            for (const CPop* pop : province->_Pops) {
                // Without a national culture each pop counts as a minority; the null test also has
                // to come before the call to IsAccepted.
                if (country->_pCulture == nullptr ||
                    !country->_pCulture->IsAccepted(pop->_nCulture))
                    minorities = true;
            }
            // One such pop settles the answer, so the remaining provinces are not scanned.
            if (minorities)
                break;
        }
        return minorities == (_bValue != 0);
    }
};

class CPendingRevolutionTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        if (country == nullptr)
            return false;
        const CProvince* capital = Province(country->_nCapital);
        const bool pending = capital != nullptr && capital->GetController() == kRebels &&
                             country->_vTotalMilitancy > 5.0f;
        return pending == (_bValue != 0);
    }
};

// Equal taxes count as not higher: a rich tax of 30 against a poor tax of 30 satisfies no, 31
// against 30 satisfies yes.
class CHiTaxLoTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && (country->_vRichTax > country->_vPoorTax) == (_bValue != 0);
    }
};

class CSlaveryTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_bSlaves == (_bValue != 0);
    }
};

class CMajorTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry*) override { return false; }
};

// One great war anywhere is enough, whoever fights it; the evaluated country is not read and may
// be null. With an empty war list, no holds.
class CGreatWarTrigger final : public CBoolTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        bool greatWar = false;
        for (CQZObj* object : gGlobal._Wars) {
            // The cast is unchecked, so only CQZWar objects may be put in _Wars.
            if (static_cast<const CQZWar*>(object)->IsGreatWar())
                greatWar = true;
        }
        return greatWar == (_bValue != 0);
    }
};

class CIsGPTrigger final : public CYesNoOrTagTrigger {
protected:
    bool Holds(const CQZCountry& country) const override { return country.IsGreatPower(); }
};

class CCampaignTrigger final : public CYesNoOrTagTrigger {
protected:
    bool Holds(const CQZCountry& country) const override { return country.HasElectionCampaign(); }
};

// Civilized is the opposite of the primitive flag, so no asks for a primitive country.
class CCivilizedTrigger final : public CYesNoOrTagTrigger {
protected:
    bool Holds(const CQZCountry& country) const override { return !country._bPrimitive; }
};

// The script's name becomes a number once, while the value is read, so evaluation only compares
// two integers.
class CExecutiveDesignationTrigger final : public CTrigger {
public:
    void Assign(const CToken& value) override { _nValue = CQZCountry::FindEDType(value); }
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_nExecutiveDesignation == _nValue;
    }
    int32_t _nValue = 0;
};

// Only an exact match counts; no order among the party systems is used.
class CPartySystemTrigger final : public CTrigger {
public:
    void Assign(const CToken& value) override { _nValue = CQZCountry::FindPartySystemType(value); }
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_nPartySystem == _nValue;
    }
    int32_t _nValue = 0;
};

// The name is likewise resolved on reading, and the country must have exactly this value.
class CNationalValueTrigger final : public CTrigger {
public:
    void Assign(const CToken& value) override
    {
        _nValue = CQZCountry::FindNationalValueType(value);
    }
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_nNationalValue == _nValue;
    }
    int32_t _nValue = 0;
};

class CPoliceBudgetTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override { return false; }
};

class CLeaderLoyaltyTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override { return false; }
};

// Both sides are compared in 64 bits, so a negative script value cannot wrap round and equal a
// large party number. Only the number of the id is compared, not its kind.
class CRulingPartyTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_pRulingParty != nullptr &&
               static_cast<int64_t>(country->_pRulingParty->GetID().number) == _nValue;
    }
};

// Holds in the given year and in later ones: 1861 is met by a date in 1861 and by one in 1870.
class CYearTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override { return Year() >= _nValue; }
};

// Compares province numbers only; the province itself is not looked up.
class CCapitalTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_nCapital == _nValue;
    }
};

// A negative number is refused before the cast, which would turn -1 into 4294967295.
class CLeaderExistTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return _nValue >= 0 &&
               CQZLeader::GetLeader(CQZID(kRegisteredKind6, static_cast<uint32_t>(_nValue))) !=
                   nullptr;
    }
};

// The number must be exceeded: with 50 in the script, a prestige of 50 fails and 50.5 holds.
class CPrestigeTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_vPrestige > static_cast<float>(_nValue);
    }
};

// Manpower equal to the script's number fails, unlike war exhaustion, where equal is enough.
class CManpowerTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_vManpower > static_cast<float>(_nValue);
    }
};

// The score is rounded to the nearest whole number before the strict comparison. With 10 in the
// script, 10.4 becomes 10 and fails, while 10.5 becomes 11 and holds.
class CMilitaryTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && std::lround(country->_vMilitaryScore) > _nValue;
    }
};

// Rounded and compared as the military score is: with 25 in the script, 25.4 fails and 25.5 holds.
class CIndustryTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && std::lround(country->_vIndustrialScore) > _nValue;
    }
};

// Without an event server the event counts as not having occurred. The question is put for the
// whole game, so the evaluated country plays no part.
class CEventOccurredTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        if (gGlobal._pGameEventServer != nullptr &&
            gGlobal._pGameEventServer->HasEventHappened(_nValue))
            return true;
        Feedback("Event %d has not occurred.", {_nValue});
        return false;
    }
};

// Reading this trigger has a side effect: an invention that names a technology is entered on that
// technology's list. _nEventID must be set before Assign runs, as CTrigger::ParseFields does;
// otherwise the lookup would use the initial 0.
class CTechKnownTrigger final : public CIntTrigger {
public:
    void Assign(const CToken& value) override
    {
        CIntTrigger::Assign(value);
        // An invention's technology lists the inventions that wait for it.
        const CQZGameEvent* event = CQZGameEvent::GetEvent(_nEventID);
        // Also keeps a negative number from reaching the cast in Id. The event must already be
        // findable by its number while its triggers are read, or nothing is entered.
        if (event == nullptr || !event->IsInvention() || _nValue < 0)
            return;
        CTechnologyApp* technology = CTechnologyApp::Find(Id());
        const CQZID eventId(kGameEventKind, static_cast<uint32_t>(_nEventID));
        // Keeps the entry single when one event names the same technology in two places of its
        // tree.
        if (technology != nullptr && !technology->_Triggers.Contains(eventId))
            technology->_Triggers.Append(eventId);
    }
    // The sign is tested before Id is called, because the cast there would make a negative number
    // a large unsigned one.
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && _nValue >= 0 && country->_TechApps.Contains(Id());
    }

private:
    CQZID Id() const { return CQZID(kTechnologyKind, static_cast<uint32_t>(_nValue)); }
};

// A country's inventions are listed under the ids of their events, so the script's number is an
// event number.
class CInventionKnownTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && _nValue >= 0 &&
               country->_Inventions.Contains(CQZID(kGameEventKind, static_cast<uint32_t>(_nValue)));
    }
};

// A draw against a per cent chance, which the country may have raised or lowered for this event.
// The result can differ at each evaluation, so evaluating a tree twice may give two answers.
class CRandomChanceTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        // Drawn before anything else, so an evaluation uses up one number of the rand sequence
        // whatever the country or chance. An "and" or "or" that stops early does not reach a later
        // random child, and no number is drawn for it; the order of children therefore matters.
        const int r = rand();
        float chance = static_cast<float>(_nValue);
        if (country != nullptr) {
            for (const CIDFloat* modifier : country->_EventChances) {
                // Matched by event number alone, and the first match ends the search, so a second
                // modifier for the same event has no effect.
                if (static_cast<int64_t>(modifier->_ID.number) == _nEventID) {
                    // The modifier is in per cent of the script's chance: 20 with a modifier of 50
                    // gives 20 * 1.5 = 30, and a modifier of -100 gives 0.
                    chance = static_cast<float>(_nValue) * (1.0f + modifier->_vValue / 100.0f);
                    break;
                }
            }
        }
        // The remainder runs from 0 to 99, so a chance of 30 accepts 0 to 29. A chance of 0 or
        // less never holds, and 100 or more always does.
        return r % 100 < std::lround(chance);
    }
};

// Owner 0 means that nobody owns the province. An unknown province fails instead of counting as
// unowned.
class CUncolonizedTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        const CProvince* province = Province(_nValue);
        return province != nullptr && province->GetOwner() == 0;
    }
};

// Widens the question from the named province to its area: one province with the same _nArea and a
// _nClaimBuilding of exactly 1 is enough, the named one included.
class CClaimBuildingsTrigger final : public CIntTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        const CProvince* province = Province(_nValue);
        if (province == nullptr)
            return false;
        // Walks the whole number range, last number included, at each evaluation and steps over
        // numbers that have no province.
        for (int n = 0; n <= kLastProvinceNumber; ++n) {
            const CProvince* other = CProvince::GetProvince(n);
            if (other != nullptr && other->_nArea == province->_nArea &&
                other->_nClaimBuilding == 1)
                return true;
        }
        return false;
    }
};

// Asks about the tagged country alone; a tag whose country does not exist fails.
class CIsSatelliteTrigger final : public CTagTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        const CQZCountry* named = Existing(_nCountry);
        return named != nullptr && named->IsSatellite();
    }
};

// As for a satellite, a country that does not exist fails the test.
class CIsDominionTrigger final : public CTagTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        const CQZCountry* named = Existing(_nCountry);
        return named != nullptr && named->IsDominion();
    }
};

// Existing means having a non-null entry in the country table. For a number outside the table the
// message shows an empty tag.
class CCountryExistTrigger final : public CTagTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        if (Existing(_nCountry) != nullptr)
            return true;
        Feedback("Country %s does not exist.", {TagOf(_nCountry)});
        return false;
    }
};

// A country is placed by its capital alone; its other provinces are not looked at. A missing
// capital fails with the same message as a capital on another continent.
class CContinentTrigger final : public CTrigger {
public:
    void Assign(const CToken& value) override
    {
        _nContinent = CQZAreaDB::WhichContinent(value.text);
    }
    bool Evaluate(CQZCountry* country) override
    {
        // Returns without a message, since the message below needs the country's number.
        if (country == nullptr)
            return false;
        const CProvince* capital = Province(country->_nCapital);
        if (capital != nullptr && capital->_nContinent == _nContinent)
            return true;
        Feedback("The capital of %s is not in desired continent.",
                 {CCountryDB::IDToName(country->GetNumber())});
        return false;
    }
    int32_t _nContinent = 0;
};

// The name is of the first kind that knows it: ideology, religion, workforce, culture.
class CPopMajorityTrigger final : public CTrigger {
public:
    enum Kind : int32_t {
        kNone,
        kIdeology,
        kReligion,
        kWorkforce,
        kCulture
    };

    void Assign(const CToken& value) override
    {
        // A kind is tried only when those before it did not know the name, so a name shared by two
        // kinds goes to the earlier one. Each lookup has its own value for "not found". A name
        // unknown to all four leaves kNone, and Evaluate then fails.
        if (const int ideology = CQZIdeology::FindType(value); ideology != kNoIdeology) {
            _nKind = kIdeology;
            _nGroup = ideology;
        } else if (const int religion = CQZReligion::FindType(value); religion != kNoReligion) {
            _nKind = kReligion;
            _nGroup = religion;
        } else if (const int workforce = CQZWorkforce::FindType(value); workforce != WF_NONE) {
            _nKind = kWorkforce;
            _nGroup = workforce;
        } else if (const int culture = CQZCulture::Which(value.text); culture != 0) {
            _nKind = kCulture;
            _nGroup = culture;
        }
    }
    // Adds up the pop sizes of each group over the owned provinces and compares the largest group
    // with the named one. The largest need not be more than half: sizes of 40, 35 and 25 make the
    // first group win.
    bool Evaluate(CQZCountry* country) override
    {
        if (country == nullptr || _nKind == kNone)
            return false;
        // One array serves the four kinds, so kCultureCount must not be smaller than any of the
        // other three counts.
        float sums[kCultureCount] = {};
        const int groups = _nKind == kIdeology    ? kIdeologyCount
                           : _nKind == kReligion  ? kReligionCount
                           : _nKind == kWorkforce ? kWorkforceTypes
                                                  : kCultureCount;
        bool any = false;
        for (int number : country->_OwnedProvinces) {
            const CProvince* province = Province(number);
            if (province == nullptr)
                continue;
            for (const CPop* pop : province->_Pops) {
                const int group = _nKind == kIdeology    ? pop->_nIdeology
                                  : _nKind == kReligion  ? pop->_nReligion
                                  : _nKind == kWorkforce ? pop->_nWorkforce
                                                         : pop->_nCulture;
                // A pop whose group lies outside the kind's range is left out; it would index past
                // the groups compared below.
                if (group < 0 || group >= groups)
                    continue;
                sums[group] += pop->_vSize;
                any = true;
            }
        }
        // Without this check a country with no counted pop would leave best at 0 and satisfy a
        // test for group 0.
        if (!any)
            return false;
        int best = 0;
        for (int group = 1; group < groups; ++group) {
            // Strictly greater, so a tie goes to the lower number: 50 in group 2 and 50 in group 5
            // gives group 2.
            if (sums[group] > sums[best])
                best = group;
        }
        return best == _nGroup;
    }

    int32_t _nKind = kNone;
    int32_t _nGroup = 0;
};

// --- tests of a block ---

class CWarExhaustionTrigger final : public CCountryIntTrigger {
public:
    // A block that names no country leaves 0, and Target then gives the evaluated one. Reaching
    // the value is enough: an exhaustion of 10 meets a value of 10.
    bool Evaluate(CQZCountry* country) override
    {
        const CQZCountry* target = Target(_nCountry, country);
        return target != nullptr && target->_vWarExhaustion >= static_cast<float>(_nValue);
    }
};

// DoesBothExist has to stand first: it stops the expression when a country is missing, and both
// results of Existing are dereferenced without another check. Equal scores fail.
class CStrongerArmyTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->_vLandScore > Existing(_nSecond)->_vLandScore;
    }
};

// The same order of checks on the naval scores; the first country must be strictly stronger.
class CStrongerNavyTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() &&
               Existing(_nFirst)->_vNavalScore > Existing(_nSecond)->_vNavalScore;
    }
};

// Only the first country's list is read, so the first key names the winner and the second the
// defeated.
class CWonWarTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->_Defeated.Contains(_nSecond);
    }
};

// The truce is asked of the first country only, with the second given by number.
class CPeaceTreatyTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->DoWeHaveTruce(_nSecond);
    }
};

// The order of the keys matters: the first country's _nDominion must equal the second's number,
// and the link is not looked up the other way round.
class CDominionTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->_pDiplomacy->_nDominion == _nSecond;
    }
};

// Directed as the dominion test is. Both rely on an existing country having its _pDiplomacy set.
class CSatelliteTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->_pDiplomacy->_nSatellite == _nSecond;
    }
};

// Strict, so two countries of equal prestige fail whichever is named first.
class CGreaterPrestigeTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return DoesBothExist() && Existing(_nFirst)->_vPrestige > Existing(_nSecond)->_vPrestige;
    }
};

// The relation is read from the first country's side. A missing country is reported by
// DoesBothExist, so the message here means that both exist and are at peace with each other.
class CWarTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        if (!DoesBothExist())
            return false;
        if (Existing(_nFirst)->GetRelation(_nSecond)._bAtWar)
            return true;
        Feedback("%s and %s are not at war..", {TagOf(_nFirst), TagOf(_nSecond)});
        return false;
    }
};

// Takes the same path as the war test, but reads the _bAllied mark of the relation.
class CAlliedTrigger final : public CTwoCountryTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        if (!DoesBothExist())
            return false;
        if (Existing(_nFirst)->GetRelation(_nSecond)._bAllied)
            return true;
        Feedback("%s and %s are not allied..", {TagOf(_nFirst), TagOf(_nSecond)});
        return false;
    }
};

// The eleven reform kinds, by keyword.
enum : int32_t {
    // These must equal the numbers CLexer::GetTokenType gives for the reform names; a number that
    // differs would fall to the default of the two switches below.
    kVotingRights = 178,
    kPressRights = 179,
    kPoliticalParties = 180,
    kTradeUnions = 181,
    kPublicMeetings = 182,
    kMaximumWorkhours = 183,
    kMinimumWages = 184,
    kSafetyRegulations = 185,
    kHealthCare = 186,
    kUnemploymentSubsidies = 187,
    kPensionFunds = 188,
};

// The type must come before the level in the block. The level's text is read according to _nType,
// which is still 0 for a level that comes first, and _nLevel then stays 0.
int CTypeLevelTrigger::ParseFields(CQZParser& parser)
{
    return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
        if (IsKey(name, "type")) {
            _nType = CLexer::GetTokenType(value.text);
            return;
        }
        if (!IsKey(name, "level"))
            return;
        switch (_nType) {
        case kVotingRights:
            _nLevel = CQZCountry::FindVotingRightsType(value);
            break;
        case kPressRights:
            _nLevel = CQZCountry::FindPressRightsType(value);
            break;
        case kPoliticalParties:
            _nLevel = CQZCountry::FindPoliticalPartiesType(value);
            break;
        case kTradeUnions:
            _nLevel = CQZCountry::FindTradeUnionsType(value);
            break;
        case kPublicMeetings:
            // A yes or no reform: level 1 or 0.
            _nLevel = YesNo(value);
            break;
        case kMaximumWorkhours: {
            const int32_t hours = Integer(value);
            // Shorter days are higher levels, one for every two hours below 16: 14 gives (16 - 14)
            // / 2 = 1, 12 gives 2 and 8 gives 4. The division drops the remainder, so 13 gives 1.
            // Zero or less is kept as it is.
            _nLevel = hours > 0 ? (16 - hours) / 2 : hours;
            break;
        }
        case kMinimumWages:
        // These five kinds share one set of level names, so one lookup serves them.
        case kSafetyRegulations:
        case kHealthCare:
        case kUnemploymentSubsidies:
        case kPensionFunds:
            _nLevel = CQZCountry::FindSocialReformType(value);
            break;
        default:
            break;
        }
    });
}

class CReformTrigger final : public CTypeLevelTrigger {
public:
    // Asks for the level or a higher one. A limit of 12 hours was read as level 2, so countries at
    // level 2 and above hold. A type that is none of the eleven fails.
    bool Evaluate(CQZCountry* country) override
    {
        if (country == nullptr)
            return false;
        switch (_nType) {
        case kVotingRights:
            return country->_nVotingRights >= _nLevel;
        case kPressRights:
            return country->_nPressRights >= _nLevel;
        case kPoliticalParties:
            return country->_nPoliticalParties >= _nLevel;
        case kTradeUnions:
            return country->_nTradeUnions >= _nLevel;
        case kPublicMeetings:
            // Compared for equality, unlike the graded reforms: with >=, a test for no (0) would
            // also hold where meetings are allowed.
            return country->_bPublicMeetings == _nLevel;
        case kMaximumWorkhours:
            return country->_nMaximumWorkhours >= _nLevel;
        case kMinimumWages:
            return country->_nMinimumWages >= _nLevel;
        case kSafetyRegulations:
            return country->_nSafetyRegulations >= _nLevel;
        case kHealthCare:
            return country->_nHealthCare >= _nLevel;
        case kUnemploymentSubsidies:
            return country->_nUnemploymentSubsidies >= _nLevel;
        case kPensionFunds:
            return country->_nPensionFunds >= _nLevel;
        default:
            return false;
        }
    }
};

// One pop at or above the data is enough, and no average is formed: with data 7, militancies of 3
// and 7.2 hold. A province without pops fails.
class CPOPMilitancyTrigger final : public CProvinceTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        const CProvince* province = Province(_nProvince);
        if (province == nullptr)
            return false;
        for (const CPop* pop : province->_Pops) {
            if (pop->_vMilitancy >= static_cast<float>(_nData))
                return true;
        }
        return false;
    }
};

// The owner, controller or core tests: the data's country when data is above 0.
class CProvinceHolderTrigger : public CProvinceTrigger {
public:
    // Finds the province and the country, reports bad arguments with InvalidText, then asks Holds
    // and reports a plain failure with FailedText. The derived classes supply only the test and
    // the two texts.
    bool Evaluate(CQZCountry* country) override
    {
        const CProvince* province = Province(_nProvince);
        // A data country that does not exist gives null and is reported as invalid; it does not
        // fall back to the evaluated country.
        const CQZCountry* target = _nData > 0 ? Existing(_nData) : country;
        if (province == nullptr || target == nullptr ||
            (NeedsOwner() && province->GetOwner() == 0)) {
            Feedback(InvalidText(), {});
            return false;
        }
        if (Holds(*province, *target))
            return true;
        Feedback(FailedText(), {province->GetName(), TagOf(target->GetNumber())});
        return false;
    }

protected:
    // An override that answers true has an unowned province reported as invalid before Holds is
    // asked.
    virtual bool NeedsOwner() const { return false; }
    virtual bool Holds(const CProvince& province, const CQZCountry& country) const = 0;
    // Formatted with no arguments, so the text must contain no placeholder.
    virtual const char* InvalidText() const = 0;
    // Needs two string placeholders: the province's name comes first, the country's tag second.
    virtual const char* FailedText() const = 0;
};

// The country's list of national provinces decides, whoever owns the province. Somebody must own
// it, though: a core province without an owner fails as invalid.
class CCoreTrigger final : public CProvinceHolderTrigger {
protected:
    bool NeedsOwner() const override { return true; }
    bool Holds(const CProvince& province, const CQZCountry& country) const override
    {
        return country._NationalProvinces.Contains(province.GetNumber());
    }
    const char* InvalidText() const override { return "Invalid arguments in core."; }
    const char* FailedText() const override { return "Province %s is not a core province of%s"; }
};

// Control is separate from ownership: a province owned by one country and controlled by another
// holds for the second.
class CControlTrigger final : public CProvinceHolderTrigger {
protected:
    bool Holds(const CProvince& province, const CQZCountry& country) const override
    {
        return province.GetController() == country.GetNumber();
    }
    const char* InvalidText() const override { return "Invalid arguments in control."; }
    const char* FailedText() const override { return "Province %s is not controlled by %s"; }
};

// Only the owner counts, so a province under another's control still holds for its owner.
class COwnedTrigger final : public CProvinceHolderTrigger {
protected:
    bool Holds(const CProvince& province, const CQZCountry& country) const override
    {
        return province.GetOwner() == country.GetNumber();
    }
    const char* InvalidText() const override { return "Invalid arguments in owned."; }
    const char* FailedText() const override { return "Province %s is not owned by %s"; }
};

// Works out what share of a country's provinces match and compares it with _vData in per cent.
// Derived tests change only the list, which provinces count and which match; the arithmetic stays
// here.
bool CRevanchismTrigger::Evaluate(CQZCountry* country)
{
    // The unnamed country is marked by -1 here, not by 0 as in the other block tests, so Target
    // cannot be used.
    const CQZCountry* target = _nCountry != -1 ? Existing(_nCountry) : country;
    if (target == nullptr)
        return false;
    int counted = 0;
    int matching = 0;
    for (int province : Provinces(*target)) {
        // Counted and Matches dereference the province without a check, so a number without a
        // province must be dropped here first.
        if (Province(province) == nullptr || !Counted(*target, province))
            continue;
        ++counted;
        if (Matches(*target, province))
            ++matching;
    }
    // Testing counted first prevents a division by zero and makes a country with no counted
    // province fail even at 0 per cent. With 3 matching of 12 the share is 25, which meets a
    // _vData of 25.
    return counted > 0 &&
           100.0f * static_cast<float>(matching) / static_cast<float>(counted) >= _vData;
}

const CList<int>& CRevanchismTrigger::Provinces(const CQZCountry& country) const
{
    return country._NationalProvinces;
}

// An unowned province does not match but stays in the count: of 10 national provinces with 2 owned
// by others and 1 by nobody, the share is 20 per cent.
bool CRevanchismTrigger::Matches(const CQZCountry& country, int province) const
{
    const int32_t owner = Province(province)->GetOwner();
    return owner != 0 && owner != country.GetNumber();
}

namespace {

// Controller 0 does not count as a holder. Rebels do, since their number 296 is neither 0 nor the
// country's own.
bool HeldByAnother(const CQZCountry& country, int province)
{
    const int32_t controller = Province(province)->GetController();
    return controller != 0 && controller != country.GetNumber();
}

} // namespace

// Of the provinces it owns, those another country controls.
class COccupiedTrigger final : public CRevanchismTrigger {
protected:
    const CList<int>& Provinces(const CQZCountry& country) const override
    {
        return country._OwnedProvinces;
    }
    // An entry of the owned list counts only if the province itself also names this country as its
    // owner.
    bool Counted(const CQZCountry& country, int province) const override
    {
        return Province(province)->GetOwner() == country.GetNumber();
    }
    bool Matches(const CQZCountry& country, int province) const override
    {
        return HeldByAnother(country, province);
    }
};

// Of its own national provinces, those another country controls.
class CDesperationTrigger final : public CRevanchismTrigger {
protected:
    const CList<int>& Provinces(const CQZCountry& country) const override
    {
        return country._OwnedProvinces;
    }
    // A narrower base than the occupied test has. With 10 provinces owned, 6 of them national, and
    // 3 of those 6 the only ones held by others, this share is 50 per cent where the occupied
    // share is 30.
    bool Counted(const CQZCountry& country, int province) const override
    {
        return Province(province)->GetOwner() == country.GetNumber() &&
               country._NationalProvinces.Contains(province);
    }
    bool Matches(const CQZCountry& country, int province) const override
    {
        return HeldByAnother(country, province);
    }
};

// Keeps the reading and the yes, no or tag logic of the at-war test and replaces only the
// property. The word player leaves _bValue at 0 and so works as no: it holds for an evaluated
// country that the computer does not control.
class CAITrigger final : public CAtWarTrigger {
protected:
    bool Holds(const CQZCountry& country) const override { return country.IsComputerControlled(); }
};

class CColonialTrigger final : public CAtWarTrigger {
public:
    // First rules out a primitive country and one whose capital is missing or not in Europe, then
    // searches the land provinces for one colony or claim. The first hit ends the search.
    bool Evaluate(CQZCountry* country) override
    {
        const CQZCountry* target = Target(_nCountry, country);
        if (target == nullptr || target->_bPrimitive)
            return false;
        const CProvince* capital = Province(target->_nCapital);
        if (capital == nullptr || capital->_nContinent != kEurope)
            return false;
        for (int number = 0; number <= kLastProvinceNumber; ++number) {
            const CProvince* province = Province(number);
            if (province == nullptr || !province->IsLand())
                continue;
            const int32_t owner = province->GetOwner();
            // With player the search is for unowned land claimed by any country the computer does
            // not control; the target's own colonies and claims are not considered.
            if (_bPlayer != 0) {
                const CQZCountry* claimant = Existing(province->GetClaimant());
                if (owner == 0 && province->GetClaimant() != 0 && claimant != nullptr &&
                    !claimant->IsComputerControlled())
                    return true;
            } else if (owner != 0) {
                // An owned province counts only through its state, so one without a state is
                // passed over.
                if (owner == target->GetNumber() && province->_pState != nullptr &&
                    province->_pState->_bColony)
                    return true;
            } else if (province->GetClaimant() == target->GetNumber()) {
                // Only unowned land gets here, and the target's claim to it is enough.
                return true;
            }
        }
        return false;
    }
};

// A country (named or the evaluated one) and a type read by name.
class CCountryTypeTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override
    {
        return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
            if (IsKey(name, "country")) {
                _nCountry = Tag(value);
                // Kept apart from the number, so a tag that reads as 0 still counts as a named
                // country and is not taken for the evaluated one.
                _bNamed = 1;
            } else if (IsKey(name, "type")) {
                _nType = FindType(value);
            }
        });
    }
    bool Evaluate(CQZCountry* country) override
    {
        const CQZCountry* target = _bNamed != 0 ? Existing(_nCountry) : country;
        // A null target has two meanings: a named country that does not exist gets the answer of
        // MissingIsTrue, while a null evaluated country fails.
        if (target == nullptr)
            return _bNamed != 0 && MissingIsTrue();
        return Holds(*target);
    }

    int32_t _nCountry = 0;
    uint8_t _bNamed = 0;
    int32_t _nType = 0;

protected:
    // Called while the block is read, so Evaluate already has a number to compare.
    virtual int32_t FindType(const CToken& value) const = 0;
    virtual bool Holds(const CQZCountry& country) const = 0;
    // By default a test that names a country not in the game passes, so it does not make an "and"
    // around it fail.
    virtual bool MissingIsTrue() const { return true; }
};

class CStateCultureTrigger final : public CCountryTypeTrigger {
protected:
    int32_t FindType(const CToken& value) const override { return CQZCulture::Which(value.text); }
    bool Holds(const CQZCountry& country) const override
    {
        return country.GetPrimaryCulture() == _nType;
    }
    // Differs from the default: naming a country that does not exist fails the culture test.
    bool MissingIsTrue() const override { return false; }
};

class CStateReligionTrigger final : public CCountryTypeTrigger {
protected:
    int32_t FindType(const CToken& value) const override { return CQZReligion::FindType(value); }
    bool Holds(const CQZCountry& country) const override { return country._nReligion == _nType; }
};

class CConstitutionTrigger final : public CCountryTypeTrigger {
protected:
    int32_t FindType(const CToken& value) const override
    {
        return CQZCountry::FindGovernmentType(value);
    }
    bool Holds(const CQZCountry& country) const override { return country._nGovernment == _nType; }
};

// Judged by the ruling party; an existing country without one fails, whereas a named country that
// does not exist passes by the default.
class CPolicyTrigger final : public CCountryTypeTrigger {
protected:
    int32_t FindType(const CToken& value) const override { return CParty::FindPolicyType(value); }
    bool Holds(const CQZCountry& country) const override
    {
        const CParty* party = RulingParty(country);
        return party != nullptr && party->HasPolicy(static_cast<QZPolicy>(_nType));
    }
};

// The type is an ideology and is matched against the ruling party's; the form of government is
// what the constitution test compares.
class CGovernmentTrigger final : public CCountryTypeTrigger {
protected:
    int32_t FindType(const CToken& value) const override { return CQZIdeology::FindType(value); }
    bool Holds(const CQZCountry& country) const override
    {
        const CParty* party = RulingParty(country);
        return party != nullptr && party->_nIdeology == _nType;
    }
};

class CRelationTrigger final : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override
    {
        return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
            if (IsKey(name, "country"))
                _nCountry = Tag(value);
            else if (IsKey(name, "data"))
                _vData = Number(value);
        });
    }
    // A named country that does not exist makes the test hold, before the evaluated country is
    // looked at. The value is read from the evaluated country's side of the relation.
    bool Evaluate(CQZCountry* country) override
    {
        if (Existing(_nCountry) == nullptr)
            return true;
        // A value equal to the data is enough. A null evaluated country falls through to the
        // message and fails.
        if (country != nullptr && country->GetRelation(_nCountry)._vValue >= _vData)
            return true;
        Feedback("relation trigger failed", {});
        return false;
    }

    int32_t _nCountry = 0;
    float _vData = 0.0f;
};

class CGarrisonTrigger final : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override
    {
        return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
            if (IsKey(name, "province"))
                _nProvince = Integer(value);
            else if (IsKey(name, "country"))
                _nCountry = Tag(value);
            else if (IsKey(name, "size"))
                _nSize = Integer(value);
        });
    }
    // Adds up the sizes of the land units in the province and compares the sum, not the number of
    // units: two units of sizes 3 and 2 meet a size of 5. A size of 0 holds even in an empty
    // province.
    bool Evaluate(CQZCountry*) override
    {
        const CProvince* province = Province(_nProvince);
        if (province == nullptr)
            return false;
        // The owner is ignored when the number belongs to no existing country or is that of
        // kMinorsTag; otherwise only that country's own units count.
        const bool everyone = Existing(_nCountry) == nullptr || _nCountry == kMinorsTag;
        int divisions = 0;
        for (const CQZUnit* unit : province->_Units) {
            if (unit->isLandUnit() && (everyone || unit->_nOwner == _nCountry))
                divisions += unit->GetUnitSize();
        }
        return divisions >= _nSize;
    }

    int32_t _nProvince = 0;
    int32_t _nCountry = 0;
    int32_t _nSize = 0;
};

// Reads "name", "which" or "type" as the flag's name and "value" as its number.
class CFlagTestTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override
    {
        return ReadBlock(parser, [&](const CToken& name, const CToken& value) {
            if (IsKey(name, "name") || IsKey(name, "which") || IsKey(name, "type")) {
                CopyText(_szName, value.text);
            } else if (IsKey(name, "value")) {
                // Yes and no are recognised before the text is read as a number. The result is
                // stored in 16 bits, so script values have to lie between -32768 and 32767.
                _nValue = IsKey(value, "yes")  ? int16_t{1}
                          : IsKey(value, "no") ? int16_t{0}
                                               : static_cast<int16_t>(Integer(value));
            }
        });
    }

    // Has the size CFlag sets for names, so the room for a name here follows that constant.
    char _szName[CFlag::kNameSize] = {};
    int16_t _nValue = 0;
};

// Reads the flags kept with the evaluated country's _pAI; a country without one fails whatever the
// value.
class CLocalFlagTrigger final : public CFlagTestTrigger {
public:
    bool Evaluate(CQZCountry* country) override
    {
        return country != nullptr && country->_pAI != nullptr &&
               country->_pAI->_Flags.IsGreaterThan(_szName, _nValue);
    }
};

// Reads the flags of the whole game, so the evaluated country is not needed; without a flag store
// the test fails.
class CFlagTrigger final : public CFlagTestTrigger {
public:
    bool Evaluate(CQZCountry*) override
    {
        return gGlobal._pFlags != nullptr && gGlobal._pFlags->IsGreaterThan(_szName, _nValue);
    }
};

// Connects a script keyword to its class. A row with true has its class read a block through
// ParseFields, one with false hands a single token to Assign, so the mark must fit what the class
// overrides. Keywords must stay unique, because Create takes the first matching row and
// ParseFields the last. A new row also needs kTriggerKeywordCount raised: too many rows do not
// compile, and too few leave an empty row with a null make.
const CTriggerKeyword kTriggerKeywords[kTriggerKeywordCount] = {
    {23, "war_exhaustion", true, Make<CWarExhaustionTrigger>},
    {35, "plurality", false, Make<CPluralityTrigger>},
    {56, "pop_militancy", true, Make<CPOPMilitancyTrigger>},
    {59, "pop_majority", false, Make<CPopMajorityTrigger>},
    {62, "stronger_army", true, Make<CStrongerArmyTrigger>},
    {63, "stronger_navy", true, Make<CStrongerNavyTrigger>},
    {77, "minorities", false, Make<CMinoritiesTrigger>},
    {80, "won_war", true, Make<CWonWarTrigger>},
    {81, "constitution", true, Make<CConstitutionTrigger>},
    {82, "claim_buildings", false, Make<CClaimBuildingsTrigger>},
    {83, "is_GP", false, Make<CIsGPTrigger>},
    {84, "pending_revolution", false, Make<CPendingRevolutionTrigger>},
    {86, "reform", true, Make<CReformTrigger>},
    {95, "revanchism", true, Make<CRevanchismTrigger>},
    {110, "hi_tax_lo", false, Make<CHiTaxLoTrigger>},
    {111, "peace_treaty", true, Make<CPeaceTreatyTrigger>},
    {125, "occupied", true, Make<COccupiedTrigger>},
    {126, "desperation", true, Make<CDesperationTrigger>},
    {150, "slavery", false, Make<CSlaveryTrigger>},
    {163, "executive_designation", false, Make<CExecutiveDesignationTrigger>},
    {164, "party_system", false, Make<CPartySystemTrigger>},
    {165, "national_value", false, Make<CNationalValueTrigger>},
    {176, "campaign", false, Make<CCampaignTrigger>},
    {177, "police_budget", false, Make<CPoliceBudgetTrigger>},
    {210, "ruling_party", false, Make<CRulingPartyTrigger>},
    {354, "dominion", true, Make<CDominionTrigger>},
    {355, "satellite", true, Make<CSatelliteTrigger>},
    {356, "is_satellite", false, Make<CIsSatelliteTrigger>},
    {357, "is_dominion", false, Make<CIsDominionTrigger>},
    {364, "religion", true, Make<CStateReligionTrigger>},
    {373, "core", true, Make<CCoreTrigger>},
    {386, "year", false, Make<CYearTrigger>},
    {405, "control", true, Make<CControlTrigger>},
    {415, "major", false, Make<CMajorTrigger>},
    {436, "capital", false, Make<CCapitalTrigger>},
    {437, "leader", false, Make<CLeaderExistTrigger>},
    {446, "prestige", false, Make<CPrestigeTrigger>},
    {447, "greater_prestige", true, Make<CGreaterPrestigeTrigger>},
    {449, "relation", true, Make<CRelationTrigger>},
    {450, "war", true, Make<CWarTrigger>},
    {451, "atwar", false, Make<CAtWarTrigger>},
    {454, "alliance", true, Make<CAlliedTrigger>},
    {493, "colonialnation", false, Make<CColonialTrigger>},
    {620, "owned", true, Make<COwnedTrigger>},
    {621, "continent", false, Make<CContinentTrigger>},
    {622, "exists", false, Make<CCountryExistTrigger>},
    {627, "manpower", false, Make<CManpowerTrigger>},
    {682, "military", false, Make<CMilitaryTrigger>},
    {731, "event", false, Make<CEventOccurredTrigger>},
    {733, "ai", false, Make<CAITrigger>},
    {868, "civilized", false, Make<CCivilizedTrigger>},
    {869, "uncolonized", false, Make<CUncolonizedTrigger>},
    {956, "culture", true, Make<CStateCultureTrigger>},
    {957, "policy", true, Make<CPolicyTrigger>},
    {1042, "badboy", false, Make<CBadBoyTrigger>},
    {1051, "technology", false, Make<CTechKnownTrigger>},
    {1052, "industry", false, Make<CIndustryTrigger>},
    {1290, "local_flag", true, Make<CLocalFlagTrigger>},
    {1294, "flag", true, Make<CFlagTrigger>},
    {1299, "and", true, Make<CAndTrigger>},
    {1300, "or", true, Make<COrTrigger>},
    {1301, "not", true, Make<CNotTrigger>},
    {1305, "great_war", false, Make<CGreatWarTrigger>},
    {1307, "literacy", false, Make<CLiteracyTrigger>},
    {1314, "random", false, Make<CRandomChanceTrigger>},
    {1315, "invention", false, Make<CInventionKnownTrigger>},
    {1318, "government", true, Make<CGovernmentTrigger>},
    {1319, "leader_loyalty", false, Make<CLeaderLoyaltyTrigger>},
    {1408, "garrison", true, Make<CGarrisonTrigger>},
};

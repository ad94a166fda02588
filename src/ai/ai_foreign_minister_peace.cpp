/*
 * Answers the diplomatic proposals put to our country and makes its peace offers. Most answers add
 * up a score from relation, strength, ideology and bad boy, and draw rand()%100 against it, so the
 * same proposal can be answered differently twice. EvaluatePeaceOffer weighs one war and goes on
 * to OfferPeace, which demands, or SueForPeace, which concedes; both spend a budget on provinces
 * ranked by GetPrioSortedEligibleProvs. The last offer received and the last one made are
 * remembered in members, and each side of the bargaining reads them to set its next price. Country
 * and province numbers pass through range checks first, because they come from events, lists and
 * saved fields.
 */
#include "ai/ai_foreign_minister.h"

#include "ai/ai.h"
#include "ai/ai_cast.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_diplomacy.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/province.h"
#include "world/technology.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Null stands both for a number outside the table and for an empty slot, so callers need one check
// only.
CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Province numbers start at 1, so 0 gives null just as a number past the last does.
CProvince* ProvinceAt(int number)
{
    return number >= 1 && number <= kLastProvinceNumber ? CProvince::GetProvince(number) : nullptr;
}

// Gives 0 to n - 1. The divisor must be at least 1, since a remainder by 0 is undefined.
int Draw(int n)
{
    return std::rand() % n;
}

// A ratio whose divisor is 0 counts as 10 for a numerator above 0 and as 0 otherwise.
float Ratio(float numerator, float divisor)
{
    if (divisor == 0.0f)
        return numerator > 0.0f ? 10.0f : 0.0f;
    return numerator / divisor;
}

// Rounds a score for a chance; a score that is not finite never reaches one.
bool Rounded(double value, long& out)
{
    if (!std::isfinite(value))
        return false;
    // The clamp comes before the rounding because lround of a value too big for a long has no
    // defined result; 1.0e9 fits even a 32-bit long.
    out = std::lround(std::clamp(value, -1.0e9, 1.0e9));
    return true;
}

// For sums where a value that is not finite may simply count as 0; Chance uses Rounded itself so
// that it can refuse instead.
long SafeRound(double value)
{
    long out = 0;
    return Rounded(value, out) ? out : 0;
}

// Yes with the chance rand()%100 < lround(score).
bool Chance(double score)
{
    long rounded = 0;
    if (!Rounded(score, rounded))
        return false;
    // The draw runs from 0 to 99, so a score rounding to 100 or more is a sure yes and one
    // rounding to 0 or less a sure no; 49.5 rounds to 50 and wins half the time.
    return Draw(100) < rounded;
}

bool IsHuman(const CQZCountry& country)
{
    return !country.IsAI();
}

// The session flag helps only a proposer that the AI does not run; AI countries are judged as
// usual while it is set.
bool Cheat(const CQZCountry& proposer)
{
    return gSessionCheats._bAcceptDiplo && IsHuman(proposer);
}

// How the first country regards the second; a number out of range counts as a neutral 0.
float Relation(CQZCountry& of, CQZCountryID toward)
{
    return toward >= 0 && toward < kCountryCount ? of.GetRelation(toward).GetValue() : 0.0f;
}

bool AtWar(CQZCountry& of, CQZCountryID with)
{
    return with >= 0 && with < kCountryCount && of.GetRelation(with)._bAtWar;
}

// Reads the neighbour table of the first country only, so the order of the arguments decides whose
// table is asked.
bool Borders(const CQZCountry& country, CQZCountryID other)
{
    return other >= 0 && other < kCountryCount && country._bNeighbour[other] != 0;
}

CQZCountryID SatelliteMaster(const CQZCountry& country)
{
    return country._pDiplomacy->_nSatellite;
}

CQZCountryID DominionMaster(const CQZCountry& country)
{
    return country._pDiplomacy->_nDominion;
}

// The test for 0 comes first because a master field may hold 0, which must not match a caller's 0
// for no country.
bool IsMasterOf(CQZCountryID master, const CQZCountry& country)
{
    return master != 0 && (SatelliteMaster(country) == master || DominionMaster(country) == master);
}

// Both ruling parties must exist for the distance to count.
int IdeologyDistance(const CQZCountry& a, const CQZCountry& b)
{
    const auto* pa = ai_cast::Cast<const CParty>(a._pRulingParty);
    const auto* pb = ai_cast::Cast<const CParty>(b._pRulingParty);
    if (pa == nullptr || pb == nullptr)
        return 0;
    return std::abs(pa->_nIdeology - pb->_nIdeology);
}

// Adds the sizes of land units only; other units do not count, however many there are.
int TotalLandSize(const CQZCountry& country)
{
    int size = 0;
    for (CQZUnit* unit : country._UnitList)
        if (unit->isLandUnit())
            size += unit->GetUnitSize();
    return size;
}

// Military strength of the country with its allies, leaving out the excluded country. With
// skipDefensive set, alliances that are only defensive are left out too, which suits the side that
// attacks.
float Allied(const CQZCountry& country, CQZCountryID excluded, bool skipDefensive)
{
    return country.GetAlliedMilitaryScore(nullptr, excluded, skipDefensive, false, false);
}

// Days are ignored: the last day of one month and the first of the next are a full month apart.
int MonthNumber(const CDate& date)
{
    return date.year * 12 + date.month;
}

// Without a current date the answer is 0, which callers read as just now, so waiting periods count
// as not yet over.
int MonthsSince(const CDate& date)
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? MonthNumber(*today) - MonthNumber(date) : 0;
}

bool IsTag(const CQZCountry& country, const char* tag)
{
    return std::strcmp(country.GetTag(), tag) == 0;
}

// The first country's capital is looked up among the national provinces of the second. All five
// terms below are refused for an enemy whose capital is such a province of ours.
bool CapitalIsCoreOf(const CQZCountry& of, const CQZCountry& holder)
{
    return holder._NationalProvinces.Contains(of._nCapital);
}

// A province has a different peace cost for each country; costs of 20 and 30 count as 25 here.
float MeanPeaceCost(const CProvince& province, const CQZCountry* a, const CQZCountry* b)
{
    return (province.GetPeaceCost(a) + province.GetPeaceCost(b)) / 2;
}

// The special pairs of countries whose wars end only one way.
enum class Pair {
    kNone,
    // The offer must be neither made nor accepted.
    kNoPeace,
    // The doubled war score came to 100.
    kRaisedToLimit
};

// Changes ws in place, and the callers go on with the changed score. A primitive CHI feels defeat
// twice: at -30 it reckons with -60, at -60 with the limit of -100. Its enemy gains likewise, so
// 50 becomes 100. Between USA and CSA only a score beyond 98 either way permits peace.
Pair SpecialPairs(const CQZCountry& we, const CQZCountry& they, int& ws)
{
    if ((IsTag(we, "USA") && IsTag(they, "CSA")) || (IsTag(we, "CSA") && IsTag(they, "USA"))) {
        if (ws >= -98 && ws <= 98)
            return Pair::kNoPeace;
    }
    if (IsTag(we, "CHI") && we._bPrimitive && ws < 0)
        ws = std::max(-100, 2 * ws);
    if (IsTag(they, "CHI") && they._bPrimitive && ws > 0) {
        ws = std::min(100, 2 * ws);
        if (ws == 100)
            return Pair::kRaisedToLimit;
    }
    return Pair::kNone;
}

// Whether the war has lasted long enough for a peace at a war score close to 0.
bool TooEarlyForQuietPeace(const CQZWar& war)
{
    // The wait is drawn anew at each call, from 10 to 13 months, so a war 11 months old may pass
    // one time and fail the next.
    return MonthsSince(war._StartDate) < Draw(4) + 10;
}

} // namespace

// ---- answers -------------------------------------------------------------------------------

bool CAIForeignMinister::ShouldWeAcceptAlliance(CQZCountryID proposer)
{
    CQZCountry* p = Live(proposer);
    if (p == nullptr)
        return false;
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    // Refreshed before anything is decided, as it is read twice below; IsHumiliateGoodIdea later
    // reads the value left here.
    _nWorstEnemy = CalcWorstEnemy();
    // These refusals stand before the cheat, so even a favoured human cannot ally with a country
    // we are fighting or are allied with already.
    if (proposer == self || proposer == 296 || w.IsAllied(proposer) || AtWar(w, proposer))
        return false;
    if (Cheat(*p))
        return true;
    if (proposer == _nWorstEnemy)
        return false;
    // A satellite or dominion may ally with its own master only.
    if (w.IsSatellite() && SatelliteMaster(w) != proposer)
        return false;
    if (w.IsDominion() && DominionMaster(w) != proposer)
        return false;
    double a = 0.5 * Relation(w, proposer);
    if (Borders(*p, _nWorstEnemy))
        a += 50;
    if (Borders(w, proposer)) {
        const float g = Ratio(Allied(*p, self, true), Allied(w, proposer, false));
        // The proposer's strength without us against ours without it. Equal strength gives 5 - 20
        // = -15, a ratio of 4 breaks even, and above 5 the gain stays at 25 - 20 = 5.
        a += (g > 5 ? 25 : 5 * g) - 20;
    } else {
        // Without a common border, distance between the capitals tells against the pact: 80 apart
        // costs 20 points.
        a -= 0.25 * CQZCountry::GetDistance(w._nCapital, p->_nCapital);
    }
    a -= 10 * IdeologyDistance(w, *p);
    double b = 0;
    // An alliance may draw us into the proposer's wars, so its opponents in each war that is not
    // colonial are looked at.
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->_bColonial || !war->HasMember(proposer))
            continue;
        const CQZAlliance* opposite = war->GetOtherSide(proposer);
        if (opposite == nullptr)
            continue;
        double sum = 0;
        int summed = 0;
        for (CQZCountryID member : opposite->_Participants) {
            if (w.IsAllied(member))
                return false;
            // An opponent with whom our recorded war date is less than 60 months old rules the
            // alliance out altogether.
            if (member >= 0 && member < kCountryCount && MonthsSince(w._WarDates[member]) < 60)
                return false;
            // We fight this one already, so the alliance adds no new war with it and it stays out
            // of the average.
            if (w._pDiplomacy->AmIAtFullWarWith(member))
                continue;
            sum += EvaluateWar(member);
            ++summed;
        }
        // A quarter of the mean war score: opponents scored 40 and 80 average 60 and give 15.
        if (summed > 0)
            b = 0.25 * (sum / summed);
    }
    // Wars to be joined count for nothing without an army, so a country with no land units
    // refuses.
    if (b != 0 && TotalLandSize(w) < 1)
        return false;
    // The wars can add at most 20 points but take away up to 50. Each point of the proposer's bad
    // boy costs 2.
    double c = a + std::clamp(b, -50.0, 20.0) - 2 * p->GetAppliedBadBoy();
    if (p->IsAI()) {
        const int allies = w.GetAllies()->GetSize();
        // An AI proposer is the less welcome the more allies we have, 10 points for each; a human
        // proposer is spared this.
        c -= 10.0 * allies;
    }
    const bool masterOfUs = SatelliteMaster(w) == proposer || DominionMaster(w) == proposer;
    if (masterOfUs)
        c += 50;
    // A neutral temper lowers the score: neutrality 40 takes off 30.
    double e = c - 0.75 * (w._pAI != nullptr ? w._pAI->_vNeutrality : 0.0f);
    if (SatelliteMaster(w) == proposer)
        e += 20;
    // Our own satellite or dominion gets 90, enough to outweigh most objections; our master gets
    // 70 in all, with the 50 above.
    if (SatelliteMaster(*p) == self)
        e += 90;
    if (DominionMaster(w) == proposer)
        e += 20;
    if (DominionMaster(*p) == self)
        e += 90;
    return Chance(e);
}

// The cheat and our master are accepted outright. A satellite or dominion then refuses all others,
// so the scoring is reached only by a country free to choose.
bool CAIForeignMinister::ShouldWeAcceptMilitaryAccess(CQZCountryID proposer)
{
    CQZCountry* p = Live(proposer);
    CQZAI& w = GetCountry();
    if (p != nullptr && Cheat(*p))
        return true;
    if (IsMasterOf(proposer, w))
        return true;
    if (w.IsSatellite() || w.IsDominion() || p == nullptr)
        return false;
    // The condition covers the whole sum: an AI proposer starts from a flat 50 whatever the
    // relation, a human one from 20 if allied plus a quarter of the relation, so an ally at
    // relation 100 starts from 45.
    double b =
        p->IsAI() ? 50.0 : (w.IsAllied(proposer) ? 20.0 : 0.0) + 0.25 * Relation(w, proposer);
    const float r = Ratio(p->_vMilitaryScore, w._vMilitaryScore);
    // Stronger proposers are harder to turn away: 5 points for each multiple of our military
    // score, levelling off at 25.
    b += r > 5 ? 25 : 5 * r;
    b -= 5 * IdeologyDistance(w, *p);
    const float neutrality = w._pAI != nullptr ? w._pAI->_vNeutrality : 0.0f;
    return Chance(b - 0.75 * neutrality - 2 * p->GetAppliedBadBoy());
}

bool CAIForeignMinister::ShouldWeAcceptNavalAccess(CQZCountryID proposer)
{
    return ShouldWeAcceptMilitaryAccess(proposer);
}

// Works out the chance of refusing, unlike the other answers. An alliance or war that no longer
// exists, or an ID of another kind of object, is refused at once.
bool CAIForeignMinister::ShouldWeHonorAlliance(const DynamicID& allianceID, const DynamicID& warID,
                                               CQZCountryID enemy)
{
    auto* alliance = dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(allianceID));
    auto* war = dynamic_cast<CQZWar*>(CQZDynamicObject::GetObjectFromID(warID));
    if (alliance == nullptr || war == nullptr)
        return false;
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    CQZCountryID ally = 0;
    // Takes the last participant other than us as the ally; with nobody else in the alliance it
    // stays 0, which IsMasterOf turns down.
    for (CQZCountryID member : alliance->_Participants)
        if (member != self)
            ally = member;
    CQZCountry* b = Live(ally);
    if (b != nullptr && Cheat(*b))
        return true;
    if (IsMasterOf(ally, w))
        return true;
    CQZCountry* e = Live(enemy);
    if (!w.CanWeHonorAlliance(ally, enemy) || e == nullptr || b == nullptr)
        return false;
    // Whoever attacks goes without defensive alliances: when the ally attacks, our strength is
    // counted without them and the enemy's with them, and the other way round when the ally
    // defends.
    const bool attacks = war->_pAttackers != nullptr && war->_pAttackers->IsParticipant(ally);
    const float ratio = Ratio(Allied(*e, ally, !attacks), Allied(w, enemy, attacks));
    // Twice our strength gives 40 - 20 = 20, and a relation of 100 with the ally takes off 20,
    // leaving 0. Bad boy of the ally raises the chance of refusing, that of the enemy lowers it.
    const double f = 20.0 * ratio - 20 - Relation(w, ally) / 5 + 2 * b->GetAppliedBadBoy() -
                     2 * e->GetAppliedBadBoy();
    if (!std::isfinite(f))
        return false;
    // The clamp leaves room for surprise: we honour the alliance at least 10 and at most 95 times
    // in 100.
    return Draw(100) >= std::clamp(f, 5.0, 90.0);
}

// Here CanWeHonorAlliance is asked first, so neither the cheat nor a master can call us into a war
// we may not join.
bool CAIForeignMinister::ShouldWeHonorGuarantee(CQZCountryID guaranteed, CQZCountryID enemy)
{
    CQZCountry* g = Live(guaranteed);
    CQZCountry* e = Live(enemy);
    CQZAI& w = GetCountry();
    if (g == nullptr || e == nullptr || !w.CanWeHonorAlliance(guaranteed, enemy))
        return false;
    if (Cheat(*g))
        return true;
    if (IsMasterOf(guaranteed, w))
        return true;
    double b = Allied(w, enemy, false);
    // The guaranteed country's strength is added to ours only when it is not our ally already.
    if (!w.IsAllied(guaranteed))
        b += Allied(*g, enemy, false);
    // The floor of 1 keeps the division sound when our side has no strength at all.
    double c = Allied(*e, guaranteed, true) / std::max(1.0, b);
    // Up to equal strength the base is 50; beyond it the base falls, so an enemy of 300 against
    // our 200 gives 1.5 and a base of 20.
    c = c > 1 ? 50 - 20 * c : 50;
    c += 0.5 * Relation(w, guaranteed) - 0.25 * Relation(w, enemy);
    if (w.IsAllied(enemy))
        c -= 100;
    const double score = 2 * e->GetAppliedBadBoy() + c - 2 * g->GetAppliedBadBoy();
    if (!std::isfinite(score))
        return false;
    return score > Draw(100);
}

bool CAIForeignMinister::ShouldWeAcceptColonyStop(CQZCountryID proposer, QZContinent)
{
    CQZCountry* p = Live(proposer);
    CQZAI& w = GetCountry();
    if (p != nullptr && Cheat(*p))
        return true;
    if (IsMasterOf(proposer, w))
        return true;
    if (w.IsSatellite() || w.IsDominion() || p == nullptr || !p->IsGreatPower())
        return false;
    const float r = Ratio(p->_vMilitaryScore, w._vMilitaryScore);
    // Only a great power stronger than we are is heeded. Written as a negation, the test also
    // turns away a ratio that is not a number.
    if (!(r > 1))
        return false;
    // Four times our strength gives 30 points and six times or more the full 50, less twice the
    // proposer's bad boy.
    return Chance(std::min(50.0f, 10 * (r - 1)) - 2 * p->GetAppliedBadBoy());
}

bool CAIForeignMinister::ShouldWeAcceptExclusionAct(CQZCountryID, QZContinent)
{
    return true;
}

bool CAIForeignMinister::ShouldWeAcceptTrade(CQZDiplomaticEvent& deal)
{
    const CQZDiplomaticEventData& record = *deal.GetRecord();
    CQZCountry* p = Live(record.country28);
    if (p == nullptr)
        return false;
    CQZAI& w = GetCountry();
    if (Cheat(*p))
        return true;
    if (w.IsSatellite() && SatelliteMaster(w) != record.country28)
        return false;
    if (w.IsDominion() && DominionMaster(w) != record.country28)
        return false;
    // The lists come from the proposer: four of provinces, two of technologies, each read in
    // the record's five entries only; 0 is an empty entry.
    for (int list = 0; list < 6; ++list) {
        for (int i = 0; i < 5; ++i) {
            const int entry = record.arrays44[list][i];
            if (entry == 0)
                continue;
            if (list < 4) {
                // A number that names no province refuses the whole deal, so the valuation below
                // sees real provinces only.
                if (ProvinceAt(entry) == nullptr)
                    return false;
            } else if (entry < 0 ||
                       CTechnologyApp::Find(
                           CQZID(kTechnologyKind, static_cast<unsigned long>(entry))) == nullptr) {
                // A negative entry is caught before the cast to unsigned, which would turn it into
                // a huge number.
                return false;
            }
        }
    }
    const auto& lists = record.arrays44;
    const int sweetness =
        p->CalcDiploDealSweetness(&w, record.float164, record.float168, lists[0], lists[1],
                                  lists[2], lists[3], lists[4], lists[5]);
    return Draw(100) < sweetness;
}

// Sorts offers into three kinds, each with its own score: demands on us, concessions to us, and a
// plain peace without terms. War exhaustion is added at the end to all three.
bool CAIForeignMinister::ShallWeAcceptPeaceOffer(CQZCountryID proposer, CQZPeaceOffer& offer)
{
    CQZCountry* p = Live(proposer);
    if (p == nullptr)
        return false;
    if (Cheat(*p))
        return true;
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    if (p->_nCivilWar == self)
        return false;
    CQZWar* war = offer.GetWar();
    if (war == nullptr)
        return false;
    // A separate peace is judged by the one country's share of the war instead of its side's. In a
    // received offer the sender is From and we are To.
    int ws = war->GetWarScore(self, offer._bSeparateTo ? self : 0,
                              offer._bSeparateFrom ? proposer : 0, false);
    const int cap = w.CalcCapacityForWar();
    const int owned = p->_OwnedProvinces.GetSize();
    // Well ahead against a weaker neighbour, we refuse once it is nearly finished: a primitive one
    // with over 75 percent occupied or at most 9 provinces, another with at most 3.
    if ((!war->_bColonial || p->_bPrimitive || w._bPrimitive) && ws > 0 && Borders(*p, self) &&
        w._vLandScore > 2 * p->_vLandScore) {
        if (p->_bPrimitive && (PercOccupied(proposer, true, false) > 75 || owned <= 9))
            return false;
        if (!p->_bPrimitive && owned <= 3)
            return false;
    }
    Pair pair = Pair::kNone;
    if (!w._ControlledProvinces.IsEmpty()) {
        pair = SpecialPairs(w, *p, ws);
        if (pair == Pair::kNoPeace)
            return false;
    }
    const int score = offer._nScore;
    // Stored before the remaining refusals, so an offer we turn down still moves the price in
    // OfferPeace and SueForPeace.
    _vLastReceivedPeaceOfferScore = static_cast<float>(score);
    _nLastReceivedPeaceOfferSender = proposer;
    _bLastReceivedPeaceOfferDemanding = offer._bDemanding;
    if (ws >= -9 && ws <= 9 && pair != Pair::kRaisedToLimit && TooEarlyForQuietPeace(*war))
        return false;
    const bool lastToThem = _nLastOwnPeaceOfferTarget == proposer;
    const float quietFactor = w._pAI != nullptr ? w._pAI->_Peace._vQuietFactor : 1.0f;
    double v = 0;
    if (score != 0 || offer._bAnnexation) {
        if (offer._bDemanding) {
            // Demands weigh on us less the worse the war goes. At war score -60, a demand of 50
            // and a capacity of 20, (-60 + 50 + 100) / 3 is 30, and 100 - 30 - 20 leaves 50.
            v = 100 - (ws + score + 100) / 3 - cap;
            // They ask no more than we last offered to give, so the haggling ends here.
            if (lastToThem && !_bLastOwnPeaceOfferDemanding &&
                _vLastOwnPeaceOfferScore >= static_cast<float>(score))
                v = 100;
        } else {
            const float ferocity = w._pAI != nullptr ? w._pAI->_Peace._vFerocity : 1.0f;
            double x = Ratio(static_cast<float>(score), ferocity);
            double h = 0;
            for (int number : p->_OwnedProvinces)
                if (const CProvince* province = ProvinceAt(number))
                    h += MeanPeaceCost(*province, p, &w);
            // Concessions worth 45 percent or more of the proposer's whole country count four
            // times.
            if (score >= SafeRound(0.45 * h))
                x *= 4;
            const int d = score - ws;
            // A concession above the war score counts double for the excess. With score 40, war
            // score 30, ferocity 1 and capacity 60 this is 40 + 20 + 20 = 80.
            v = x + (d > 0 ? 2 * d : d) + 0.5 * (100 - cap);
            // They now give at least what we last demanded.
            if (lastToThem && _bLastOwnPeaceOfferDemanding &&
                _vLastOwnPeaceOfferScore <= static_cast<float>(score))
                v = 100;
            if (w._pAI != nullptr) {
                double sum = 0;
                int kept = 0;
                for (const TARQProvinceValue* target : w._pAI->_Targets) {
                    const CProvince* province = ProvinceAt(target->province);
                    // Only provinces we want, which the proposer owns and the offer leaves out,
                    // count against it. Their mean value is taken off even from a score just set
                    // to 100.
                    if (province == nullptr || province->GetOwner() != proposer ||
                        offer.IsListed(target->province))
                        continue;
                    sum += target->value;
                    ++kept;
                }
                if (kept > 0)
                    v -= sum / kept;
            }
        }
    } else {
        const bool neighbour = Borders(w, proposer);
        double bonus = 0;
        if (offer._bSeparateFrom && !neighbour)
            bonus = 10;
        else if (offer._bSeparateTo && !neighbour)
            bonus = 5;
        // After the first year a war gone quiet wears us down, faster when the enemy is no
        // neighbour: 4 quiet months at factor 1 add 20, or 10 across a common border.
        if (MonthsSince(war->_StartDate) > 12)
            bonus += (neighbour ? 2.5 : 5.0) * MonthsSince(war->_LastWarAction) * quietFactor;
        v = 100 - cap + bonus;
        // We last offered them a peace worth 0 ourselves, so the same from them is welcome.
        if (lastToThem && _vLastOwnPeaceOfferScore == 0)
            v = 100;
    }
    long rounded = 0;
    if (!Rounded(v, rounded) || !std::isfinite(w._vWarExhaustion))
        return false;
    // War exhaustion of 2.5 adds 25 points, so a score of 50 is accepted 75 times in 100.
    const double threshold = std::trunc(static_cast<double>(rounded) + 10.0 * w._vWarExhaustion);
    return Draw(100) < threshold;
}

// ---- peace making --------------------------------------------------------------------------

bool CAIForeignMinister::EvaluatePeaceOffer(CQZCountryID target)
{
    CQZCountry* t = Live(target);
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    CQZWar* war = t != nullptr ? w._pDiplomacy->GetWarWith(target) : nullptr;
    if (war == nullptr)
        return false;
    const CQZAlliance* enemySide = war->GetOtherSide(self);
    auto leads = [war](CQZCountryID c) {
        return (war->_pAttackers != nullptr && war->_pAttackers->GetLeader() == c) ||
               (war->_pDefenders != nullptr && war->_pDefenders->GetLeader() == c);
    };
    const bool separate = !leads(target);
    const bool weNotLeader = !leads(self);
    int ws = war->GetWarScore(self, weNotLeader ? self : 0, separate ? target : 0, false);
    // A separate peace needs a score for or against this one country; at 0 there is nothing to
    // settle with it.
    if (separate && ws == 0)
        return false;
    const int cap = w.CalcCapacityForWar();
    const float quietFactor = w._pAI != nullptr ? w._pAI->_Peace._vQuietFactor : 1.0f;
    const double quiet = static_cast<double>(MonthsSince(war->_LastWarAction)) * quietFactor;
    // The doubling serves only this decision, since OfferPeace and SueForPeace read the war score
    // again for the offer itself.
    const Pair pair = SpecialPairs(w, *t, ws);
    if (pair == Pair::kNoPeace)
        return false;
    if (ws >= -9 && ws <= 9 && pair != Pair::kRaisedToLimit && TooEarlyForQuietPeace(*war))
        return false;
    const bool colonialJudgement = war->_bColonial && !w._bPrimitive && !t->_bPrimitive;
    // We are losing. At war score -80 and capacity 30, o is 70 + 40 = 110, which without quiet
    // months gives a 55 percent chance of suing.
    if (ws <= -10) {
        long o = 100 - cap;
        if (ws < -50)
            o = static_cast<long>(std::trunc(o - 0.5 * ws));
        long s = o + SafeRound(10 * quiet);
        const int u =
            colonialJudgement ? PercOccupied(self, false, true) : PercOccupiedNational(self);
        // With practically all our land taken, the halved 200 adds 100 points to the chance.
        if (u >= 99)
            s += 200;
        if (s / 2 > Draw(100))
            return SueForPeace(target, weNotLeader, separate, false);
        return false;
    }
    // Little won and little strength left, as with war score 20 and capacity 25: the offer then
    // goes out bare of terms.
    const bool weak = ws + cap <= 50;
    // A middling lead pushes for peace the harder the more tired we are: war score 60 and capacity
    // 40 give 120, halved to a 60 percent chance. Up to 50 only the capacity counts.
    long d = ws == 100 ? 100 : ws <= 50 ? 100 - cap : ws - cap + 100;
    if (MonthsSince(war->_StartDate) > 12)
        d += SafeRound((Borders(w, target) ? 2.5 : 5.0) * quiet);
    const int u =
        colonialJudgement ? PercOccupied(target, false, true) : PercOccupied(target, true, false);
    // Nothing more can be gained by occupying, so the extra 1000 all but forces an offer; this is
    // tested before the case that holds back.
    if (u > 98) {
        d += 1000;
    } else if (!colonialJudgement && ws > 0 && Borders(*t, self) &&
               w._vLandScore > 2 * t->_vLandScore) {
        const int owned = t->_OwnedProvinces.GetSize();
        // The same nearly finished neighbour whose offers ShallWeAcceptPeaceOffer refuses; 120
        // becomes -380, which no draw lets through.
        if ((t->_bPrimitive && (u > 75 || owned <= 9)) || (!t->_bPrimitive && owned <= 3))
            d -= 500;
    }
    if (weak)
        d += 5;
    if (w._pAI != nullptr && enemySide != nullptr) {
        long held = 0;
        long count = 0;
        for (const TARQProvinceValue* entry : w._pAI->_Targets) {
            const CProvince* province = ProvinceAt(entry->province);
            if (province == nullptr || !enemySide->IsParticipant(province->GetOwner()))
                continue;
            ++count;
            // Wanted provinces still in their owner's hands argue for fighting on. With two of
            // them worth 30 and 60 and only the first occupied, 60 / 2 takes off 30.
            if (province->GetController() == province->GetOwner())
                held += entry->value;
        }
        if (count > 0)
            d -= held / count;
    }
    if (d / 2 > Draw(100))
        return OfferPeace(target, weNotLeader, separate, weak);
    return false;
}

namespace {

// A new offer from us to them in the war, without provinces or terms.
std::unique_ptr<CQZPeaceOffer> NewOffer(CQZWar& war, CQZCountryID from, CQZCountryID to, int ws,
                                        bool demanding, bool weNotLeader, bool separate)
{
    auto offer = std::make_unique<CQZPeaceOffer>();
    offer->_War = war.GetID();
    offer->_nFrom = from;
    offer->_nTo = to;
    offer->_nWarScore = ws;
    offer->_bDemanding = demanding;
    offer->_bSeparateFrom = weNotLeader;
    offer->_bSeparateTo = separate;
    return offer;
}

// The two arrays run side by side: the same index holds the province and its new owner. Beyond
// kMaxProvinces a further province is dropped without notice.
void AddProvince(CQZPeaceOffer& offer, int province, CQZCountryID owner)
{
    if (offer._nProvinceCount >= CQZPeaceOffer::kMaxProvinces)
        return;
    offer._nProvinces[offer._nProvinceCount] = province;
    offer._nNewOwners[offer._nProvinceCount] = owner;
    ++offer._nProvinceCount;
}

} // namespace

bool CAIForeignMinister::OfferPeace(CQZCountryID target, bool weNotLeader, bool separate, bool weak)
{
    CQZCountry* t = Live(target);
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    CQZWar* war = t != nullptr ? w._pDiplomacy->GetWarWith(target) : nullptr;
    if (war == nullptr)
        return false;
    const int ws = war->GetWarScore(self, weNotLeader ? self : 0, separate ? target : 0, false);
    auto offer = NewOffer(*war, self, target, ws, true, weNotLeader, separate);
    if (weak) {
        w.OfferPeace(offer.get());
        return true;
    }
    // Near a draw a bare peace is tried first: relation 60, not leading our side and no common
    // border make 30 + 20 = 50 percent. Failing that, terms are worked out as usual.
    if (ws >= -10 && ws <= 10) {
        double c = 0.5 * Relation(w, target);
        if (weNotLeader)
            c += 20;
        if (Borders(w, target))
            c -= 20;
        if (Chance(c)) {
            w.OfferPeace(offer.get());
            return true;
        }
    }
    // Annexation takes everything, so it goes out alone, without provinces or other terms.
    if (w.CanWeAnnexFromWar(target)) {
        offer->_bAnnexation = true;
        w.OfferPeace(offer.get());
        return true;
    }
    long n = std::abs(ws);
    // If they last offered to concede, we ask for at least as much as they offered.
    if (_nLastReceivedPeaceOfferSender == target && !_bLastReceivedPeaceOfferDemanding)
        n = std::max(n, SafeRound(_vLastReceivedPeaceOfferScore));
    // Varies the price: 80 becomes 72 plus a draw of 0 to 19. The condition also keeps the divisor
    // at 2 or more.
    if (n > 10)
        n = Draw(static_cast<int>(n / 4)) + n * 90 / 100;
    // While behind in the war we ask for next to nothing, 1 to 3 points.
    if (ws < 0)
        n = Draw(3) + 1;
    // At most one term is taken, the first that appeals and can be paid for. Each test asks for
    // more than the cost, so at least 1 point is left for provinces.
    if (IsAccessGoodIdea(t) && n > 20) {
        offer->_bAccess = true;
        n -= 20;
    } else if (IsVassalGoodIdea(t) && n > 70) {
        offer->_bSatellite = true;
        n -= 70;
    } else if (IsHumiliateGoodIdea(t) && n > 50) {
        offer->_bHumiliate = true;
        n -= 50;
    } else if (IsIndemnitiesGoodIdea(t) && n > 25) {
        offer->_bWarIndemnities = true;
        n -= 25;
    } else if (IsDisarmGoodIdea(t) && n > 50) {
        offer->_bDisarmament = true;
        n -= 50;
    }
    CQZPeaceSide ours(self, weNotLeader);
    CQZPeaceSide theirs(target, separate);
    // The sides must be filled from the war before the eligible provinces are asked for. The order
    // of the two arguments sets who gains: here we do.
    ours.updateSideFromWar(war);
    theirs.updateSideFromWar(war);
    std::unique_ptr<CList<int>> eligible(offer->GetEligibleProvinces(ours, theirs));
    CList<int> taken;
    bool remoteUsed = false;
    // Each round ranks again, because provinces taken in the last one bring their neighbours
    // within reach. The limit of 12 ends the search even when nothing affordable is left.
    for (int round = 0; round < 12 && n > 0; ++round) {
        std::unique_ptr<CList<CAITransferedProvince*>> list(GetPrioSortedEligibleProvs(
            *war, offer.get(), &ours, eligible.get(), &taken, false, false));
        if (list->IsEmpty()) {
            if (remoteUsed)
                break;
            // Provinces reachable only by port are brought in once, when nothing adjoining is
            // left.
            remoteUsed = true;
            list.reset(GetPrioSortedEligibleProvs(*war, offer.get(), &ours, eligible.get(), &taken,
                                                  false, true));
        }
        for (CAITransferedProvince* entry : *list) {
            // The budget is tested inside the loop instead of leaving it, because each entry must
            // still be deleted.
            if (n > 0) {
                const CProvince* province = ProvinceAt(entry->province);
                const long cost =
                    province != nullptr
                        ? SafeRound(province->GetPeaceCost(Live(province->GetOwner())))
                        : 0;
                // Too dear a province is passed over and cheaper ones may still fit: with 30
                // points and costs of 25, 10 and 5, the first and third are taken.
                if (province != nullptr && cost <= n) {
                    AddProvince(*offer, entry->province,
                                CQZPeaceOffer::GetPotentialNewOwner(ours, entry->province));
                    eligible->Remove(entry->province);
                    taken.Append(entry->province);
                    n -= cost;
                }
            }
            delete entry;
        }
    }
    offer->CalculateScore();
    // The score is calculated first and then remembered for the next bargaining. The bare and
    // annexing offers above return earlier and leave the memory as it was.
    _vLastOwnPeaceOfferScore = static_cast<float>(offer->_nScore);
    _nLastOwnPeaceOfferTarget = target;
    _bLastOwnPeaceOfferDemanding = true;
    w.OfferPeace(offer.get());
    return true;
}

bool CAIForeignMinister::SueForPeace(CQZCountryID target, bool weNotLeader, bool separate, bool)
{
    CQZCountry* t = Live(target);
    CQZAI& w = GetCountry();
    const CQZCountryID self = w.GetNumber();
    CQZWar* war = t != nullptr ? w._pDiplomacy->GetWarWith(target) : nullptr;
    if (war == nullptr)
        return false;
    const int ws = war->GetWarScore(self, weNotLeader ? self : 0, separate ? target : 0, false);
    auto offer = NewOffer(*war, self, target, ws, false, weNotLeader, separate);
    long n = std::abs(ws);
    // We never start from more than they last demanded.
    if (_nLastReceivedPeaceOfferSender == target && _bLastReceivedPeaceOfferDemanding)
        n = std::min(n, SafeRound(_vLastReceivedPeaceOfferScore));
    if (n > 10)
        n = Draw(static_cast<int>(n / 4)) + n * 90 / 100;
    const int cap = w.CalcCapacityForWar();
    // A low capacity for war makes us more generous: 60 points at capacity 20 become (60 + 20) *
    // 0.75 = 60, where at capacity 100 they would be 45.
    long budget = static_cast<long>(
        std::trunc(std::trunc(static_cast<double>(n) + 0.25 * (100 - cap)) * 0.75));
    CQZPeaceSide ours(self, weNotLeader);
    CQZPeaceSide theirs(target, separate);
    ours.updateSideFromWar(war);
    theirs.updateSideFromWar(war);
    double h = 0;
    for (int number : w._OwnedProvinces) {
        if (const CProvince* province = ProvinceAt(number))
            h += MeanPeaceCost(*province, Live(CQZPeaceOffer::GetPotentialNewOwner(theirs, number)),
                               &w);
    }
    // Whatever the war score, the budget stays within half the worth of our whole country.
    budget = std::min(budget, SafeRound(0.5 * h));
    // The sides are swapped against OfferPeace: they gain and we give.
    std::unique_ptr<CList<int>> eligible(offer->GetEligibleProvinces(theirs, ours));
    CList<int> taken;
    bool remoteUsed = false;
    for (int round = 0; round < 12 && budget > 0; ++round) {
        std::unique_ptr<CList<CAITransferedProvince*>> list(GetPrioSortedEligibleProvs(
            *war, offer.get(), &theirs, eligible.get(), &taken, true, false));
        if (list->IsEmpty()) {
            if (remoteUsed)
                break;
            remoteUsed = true;
            list.reset(GetPrioSortedEligibleProvs(*war, offer.get(), &theirs, eligible.get(),
                                                  &taken, true, true));
        }
        for (CAITransferedProvince* entry : *list) {
            if (budget > 0) {
                const CProvince* province = ProvinceAt(entry->province);
                const CQZCountryID newOwner =
                    CQZPeaceOffer::GetPotentialNewOwner(theirs, entry->province);
                if (province != nullptr) {
                    const double theirCost =
                        static_cast<double>(SafeRound(province->GetPeaceCost(Live(newOwner))));
                    const long v = SafeRound((theirCost + province->GetPeaceCost(&w)) / 2);
                    // A province may overrun the budget by up to a third of its price. With 20
                    // left, one priced at 30 still goes, since 30 - 10 = 20, and the budget of -10
                    // ends the giving.
                    if (budget >= v - v / 3) {
                        AddProvince(*offer, entry->province, newOwner);
                        eligible->Remove(entry->province);
                        taken.Append(entry->province);
                        budget -= v;
                    }
                }
            }
            delete entry;
        }
    }
    offer->CalculateScore();
    _vLastOwnPeaceOfferScore = static_cast<float>(offer->_nScore);
    _nLastOwnPeaceOfferTarget = target;
    _bLastOwnPeaceOfferDemanding = false;
    w.OfferPeace(offer.get());
    return true;
}

CList<CAITransferedProvince*>*
CAIForeignMinister::GetPrioSortedEligibleProvs(CQZWar&, CQZPeaceOffer*, CQZPeaceSide* side,
                                               CList<int>* eligible, CList<int>* taken,
                                               bool valueDifference, bool includeRemote)
{
    // A list is returned even when nothing qualifies, so callers can test it for emptiness without
    // a null check.
    auto* sorted = new CList<CAITransferedProvince*>;
    if (side == nullptr || eligible == nullptr)
        return sorted;
    const CQZCountryID self = GetCountry().GetNumber();
    for (int number : *eligible) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr)
            continue;
        const CQZCountryID newOwnerID = CQZPeaceOffer::GetPotentialNewOwner(*side, number);
        const CQZCountry* newOwner = newOwnerID != 0 ? Live(newOwnerID) : nullptr;
        if (newOwner == nullptr)
            continue;
        // A province must touch the new owner's land or one already taken, so that gains hang
        // together; in the remote pass a port is enough.
        if (!(includeRemote && province->HasPort())) {
            bool reached = province->IsAdjacentToOwned(newOwnerID);
            if (!reached && taken != nullptr)
                for (int held : *taken)
                    if (province->IsAdjacent(held)) {
                        reached = true;
                        break;
                    }
            if (!reached)
                continue;
        }
        const CQZCountry* owner = Live(province->GetOwner());
        double p = province->GetWarValue(newOwner);
        // When we give, what counts is how much more the province is worth to them than to its
        // owner, so we part first with what we miss least.
        if (valueDifference)
            p -= province->GetWarValue(owner);
        const CQZOwnerArea* home = owner != nullptr ? owner->GetHomeArea() : nullptr;
        const CQZOwnerArea* area = province->_pOwnerArea;
        // Land outside the owner's home area and the areas next to it changes hands more readily,
        // and so does land whose area is unknown.
        if (area == nullptr || home == nullptr || (area != home && !area->IsAdjacent(home)))
            p += 10;
        if (valueDifference && IsInColonyState(*province))
            p += 20;
        if (newOwner->IsAI() && newOwner->_pAI != nullptr)
            for (const TARQProvinceValue* target : newOwner->_pAI->_Targets)
                if (target->province == number) {
                    // An AI country's own wish list pulls the provinces it names to the front.
                    p += target->value;
                    break;
                }
        if (includeRemote) {
            // In the remote pass distance from the new owner's capital tells against a province,
            // 80 costing 8 points.
            p -= CQZCountry::GetDistance(number, newOwner->_nCapital) / 10;
            if (province->IsIsland())
                p += 10;
            if (province->IsNational(self))
                p -= 10;
        }
        auto* entry = new CAITransferedProvince{number, static_cast<float>(p)};
        auto at = sorted->begin();
        // Highest priority first; equal ones keep the order of the eligible list, as the search
        // goes past them.
        while (at != sorted->end() && !((*at)->priority < entry->priority))
            ++at;
        sorted->InsertBefore(entry, at);
    }
    return sorted;
}

// ---- terms ---------------------------------------------------------------------------------

bool CAIForeignMinister::IsAccessGoodIdea(CQZCountry* enemy)
{
    CQZAI& w = GetCountry();
    if (enemy == nullptr || CapitalIsCoreOf(*enemy, w))
        return false;
    // Between ticks the world may have changed since the list was drawn up.
    if (!_bChoosing) {
        _pAccessNeeded->RemoveAll();
        CheckAccessNeeded(_pAccessNeeded);
    }
    return NeedsAccessThrough(enemy->GetNumber());
}

bool CAIForeignMinister::IsVassalGoodIdea(CQZCountry* enemy)
{
    CQZAI& w = GetCountry();
    if (enemy == nullptr || enemy->IsSatellite() || enemy->IsDominion() ||
        CapitalIsCoreOf(*enemy, w))
        return false;
    // A neighbour is not made a vassal; any other suitable enemy is at even odds, drawn anew at
    // each call.
    if (Borders(*enemy, w.GetNumber()))
        return false;
    return 50 > Draw(100);
}

bool CAIForeignMinister::IsIndemnitiesGoodIdea(CQZCountry* enemy)
{
    CQZAI& w = GetCountry();
    if (enemy == nullptr || CapitalIsCoreOf(*enemy, w))
        return false;
    const double chance = w._vCash < 1000 ? std::trunc((1000 - w._vPrestige) / 10) : 0;
    return std::isfinite(chance) && chance > Draw(100);
}

bool CAIForeignMinister::IsHumiliateGoodIdea(CQZCountry* enemy)
{
    CQZAI& w = GetCountry();
    if (enemy == nullptr || CapitalIsCoreOf(*enemy, w) || enemy->_bPrimitive)
        return false;
    // Prestige 400 and a relation of -100 or worse give 60 percent, or 70 against our worst enemy.
    // With prestige at 1000 or a better relation, only the worst enemy's 10 remain.
    double chance = w._vPrestige < 1000 && Relation(w, enemy->GetNumber()) <= -100
                        ? std::trunc((1000 - w._vPrestige) / 10)
                        : 0;
    if (enemy->GetNumber() == _nWorstEnemy)
        chance += 10;
    return std::isfinite(chance) && chance > Draw(100);
}

bool CAIForeignMinister::IsDisarmGoodIdea(CQZCountry* enemy)
{
    CQZAI& w = GetCountry();
    if (enemy == nullptr || CapitalIsCoreOf(*enemy, w))
        return false;
    // Compares army size plus number of provinces: 40 + 30 for them against 35 + 15 for us gives
    // 20 percent. A smaller enemy comes out at 0 or below and is never asked to disarm.
    const int chance = std::min(50, TotalLandSize(*enemy) + enemy->_OwnedProvinces.GetSize() -
                                        TotalLandSize(w) - w._OwnedProvinces.GetSize());
    return chance > Draw(100);
}

// ---- occupation ----------------------------------------------------------------------------

namespace {

// A country with no counted province has nothing occupied.
int Share(int occupied, int counted)
{
    // Rounds to the nearest percent, so 66 of 67 provinces are 99 and already pass the callers'
    // tests for a fully occupied country.
    return counted > 0 ? static_cast<int>(std::lround(100.0 * occupied / counted)) : 0;
}

} // namespace

// Counts as occupied what the country owns but another controls, whoever that is. The two flags
// shut out opposite halves, so setting both leaves nothing to count and gives 0.
int CAIForeignMinister::PercOccupied(CQZCountryID country, bool excludeColonies,
                                     bool onlyColonies) const
{
    const CQZCountry* c = Live(country);
    if (c == nullptr)
        return 0;
    int counted = 0;
    int occupied = 0;
    for (int number : c->_OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->GetOwner() != country)
            continue;
        const bool colony = IsInColonyState(*province);
        if ((excludeColonies && colony) || (onlyColonies && !colony))
            continue;
        ++counted;
        if (province->GetController() != country)
            ++occupied;
    }
    return Share(occupied, counted);
}

// Looks at national provinces the country still owns; those already lost to another owner are left
// out of both counts.
int CAIForeignMinister::PercOccupiedNational(CQZCountryID country) const
{
    const CQZCountry* c = Live(country);
    if (c == nullptr)
        return 0;
    int counted = 0;
    int occupied = 0;
    for (int number : c->_NationalProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->GetOwner() != country)
            continue;
        ++counted;
        if (province->GetController() != country)
            ++occupied;
    }
    return Share(occupied, counted);
}

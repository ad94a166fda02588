// The province's population: growth, conversions, merging and the moves of pops. Every machine
// runs these from the same state; their choices take terms of the date and identity numbers,
// never the random generator.
#include "country/country.h"
#include "country/province_row.h"
#include "engine/game.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kPaganReligion = 11;
constexpr int kIrishCulture = 10;
constexpr int kMinnesotaArea = 251;
constexpr int kTurkey = 11;
constexpr int kAustria = 15;
constexpr int kRussia = 25;
constexpr int kAustralia = 138;
constexpr int kNewZealand = 139;
constexpr int kUnitedStates = 141;
constexpr int32_t kDevolvedIdeologyReset = 18000;

// Gives null for a number of zero or less, for one past the table and for an empty slot, so each
// caller tests the result before use.
CQZCountry* CountryNumbered(int32_t number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The cast gives null when the stored party is not a CParty, and a null country gives null too, so
// one test of the result covers both.
const CParty* RulingParty(const CQZCountry* country)
{
    return country != nullptr ? dynamic_cast<const CParty*>(country->_pRulingParty) : nullptr;
}

bool PersonPlayed(const CQZCountry& country)
{
    return !country.IsComputerControlled();
}

// Null counts as not in Europe: a country whose capital cannot be found is handled like one that
// lies overseas.
bool InEurope(const CProvince* province)
{
    return province != nullptr && province->_nContinent == CON_EUROPE;
}

const CProvince* CapitalOf(const CQZCountry* country)
{
    return country != nullptr ? CProvince::GetProvince(country->_nCapital) : nullptr;
}

// The pop's ideology against the ruling party's.
bool Opposes(int pop, int party)
{
    // The pairs hold both ways: a communist pop opposes a conservative party and a conservative
    // pop a communist one. A pair added to one case needs its mirror in the other. Ideologies that
    // fall to the default oppose nobody.
    switch (pop) {
    case ID_REACTIONARY:
        return party == ID_ANARCHO_LIBERAL || party == ID_COMMUNIST;
    case ID_CONSERVATIVE:
        return party == ID_COMMUNIST;
    case ID_ANARCHO_LIBERAL:
        return party == ID_REACTIONARY;
    case ID_COMMUNIST:
        return party == ID_REACTIONARY || party == ID_CONSERVATIVE;
    default:
        return false;
    }
}

// A place for one more worker.
bool HasRoom(const CBuilding& building)
{
    // Five workers for each level, compared strictly: a building of level 2 has room with 9
    // workers and none with 10. A fractional level counts in proportion.
    return building._fLevel * 5 > static_cast<float>(building.GetNumberOfWorkers());
}

bool HasRoomFor(const CBuilding* building, const CPop* pop)
{
    return building != nullptr && HasRoom(*building) && building->CanHaveWorker(pop);
}

// Some factory of the state has a place the pop can take.
bool FactoryOpen(const CState* state, const CPop* pop)
{
    if (state == nullptr)
        return false;
    for (const CBuilding* factory : state->_Factories) {
        if (HasRoomFor(factory, pop))
            return true;
    }
    return false;
}

// The size is kept within 0 and 1.
void Resize(CPop& pop, float size)
{
    // A size of 1 is the most one pop may hold; GetImmigrationIRO prints it as 100000 people.
    pop.SetSize(std::clamp(size, 0.0f, 1.0f));
}

// A new pop of the type with the culture, religion, ideology and issues of the one it comes
// from.
CPop* NewPopFrom(const CPop& from, int type, float size)
{
    // The new pop is in no list and has no province yet, so the caller must place it. Militancy
    // and consciousness are not taken over here, because the callers differ: some copy them,
    // others cap them.
    auto* pop = new CPop(type);
    pop->Create();
    pop->SetCulture(from._nCulture);
    pop->_nReligion = from._nReligion;
    pop->_nIdeology = from._nIdeology;
    pop->_nDominantIssue = from._nDominantIssue;
    pop->_nSecondaryIssue = from._nSecondaryIssue;
    pop->SetSize(std::clamp(size, 0.0f, 1.0f));
    return pop;
}

// The pop leaves its employer, the list and the game.
void DeletePop(CList<CPop*>& pops, CPop* pop)
{
    // The pop goes out of the list before it is deleted, so the list never holds a dead pointer. A
    // caller walking the same list must have stepped past the pop already, or leave its loop at
    // once.
    pops.Remove(pop);
    delete pop;
}

void LeaveEmployer(CPop& pop)
{
    if (pop._pEmployer != nullptr)
        pop._pEmployer->RemoveWorker(&pop,
                                     pop._pProvince != nullptr ? pop._pProvince->_pState : nullptr);
}

// The score a pop must exceed to emigrate falls as the years pass: 10.25 in 1857, 9.25 in 1862.
// The tests rely on their rising order, each catching what the earlier ones let through.
float EmigrationThreshold(int year)
{
    if (year <= 1849)
        return 12.25f;
    if (year <= 1854)
        return 11.25f;
    if (year <= 1859)
        return 10.25f;
    if (year <= 1864)
        return 9.25f;
    if (year <= 1879)
        return 8.75f;
    return 7.25f;
}

// A float term added to an integer score, the sum truncated as an integer keeps it.
void AddTo(int& score, float term)
{
    // Each call truncates by itself, so terms must not be gathered into one call: adding 2.6 twice
    // to 0 gives 2 and then 4, while adding 5.2 once gives 5.
    score = static_cast<int>(static_cast<float>(score) + term);
}

// A search over a country's provinces asks for the record's lines it reads some candidates
// ahead, then, nearer, for the lines of the resource building and the state they point to.
constexpr size_t kCandidatesAhead = 8;
// Smaller than kCandidatesAhead on purpose: the record must have been asked for before its
// pointers are read.
constexpr size_t kBuildingsAhead = 4;

// Only hints to the processor; dropping them changes the speed but not the choice.
void AskForCandidate(int number)
{
    if (const CProvince* province = CProvince::GetProvince(number)) {
        __builtin_prefetch(&province->_nContinent);
        __builtin_prefetch(&province->_nOwner);
        __builtin_prefetch(&province->_nLifeSustainability);
        __builtin_prefetch(&province->_Pops);
        __builtin_prefetch(&province->_pRGO);
    }
}

// Unlike AskForCandidate this reads the pointers in the record itself, hence the shorter distance
// and the null tests.
void AskForCandidateBuildings(int number)
{
    const CProvince* province = CProvince::GetProvince(number);
    if (province == nullptr)
        return;
    if (province->_pRGO != nullptr)
        __builtin_prefetch(province->_pRGO);
    if (province->_pState != nullptr) {
        __builtin_prefetch(&province->_pState->_Factories);
        __builtin_prefetch(&province->_pState->_bColony);
    }
}

// Scores every candidate and returns a province number, or 0 when none scores above 0. DoMigration
// calls it with both rule flags off, DoEmigration with both on. richRules rescores rich pops by
// who lives there; workerRules lets any worker type count a resource building with room and waives
// the penalty for a missing factory. The order of the candidates matters, through offerSeen and
// through ties.
int BestProvinceForPop(const std::vector<int>& candidates, const CPop* pop, bool* noFactory,
                       bool richRules, bool workerRules)
{
    const CProvince* home = pop != nullptr ? pop->_pProvince : nullptr;
    if (home == nullptr) {
        if (noFactory != nullptr)
            *noFactory = false;
        return 0;
    }
    const CQZCountry* popOwner = CountryNumbered(home->_nOwner);
    const bool homeInEurope = InEurope(home);
    const bool mayEmigrate = CQZCulture::MayEmigrate(pop->_nCulture);
    // Starting from 0 with a strict comparison means a score of 0 or less never wins, and of equal
    // scores the earlier candidate stays.
    int best = 0;
    float bestScore = 0;
    // Once any candidate has shown an offer, the rest need not.
    bool offerSeen = false;
    bool factorySeen = false;
    // The main loop asks only for the record eight places on, so the first eight are asked for
    // here.
    for (size_t at = 0; at < kCandidatesAhead && at < candidates.size(); ++at)
        AskForCandidate(candidates[at]);
    for (size_t at = 0; at < candidates.size(); ++at) {
        if (at + kCandidatesAhead < candidates.size())
            AskForCandidate(candidates[at + kCandidatesAhead]);
        if (at + kBuildingsAhead < candidates.size())
            AskForCandidateBuildings(candidates[at + kBuildingsAhead]);
        const int number = candidates[at];
        const CProvince* candidate = CProvince::GetProvince(number);
        if (candidate == nullptr || number <= 0 || number >= kProvinceCount)
            continue;
        // A pop living outside Europe never moves into it.
        if (!homeInEurope && InEurope(candidate))
            continue;
        const CQZCountry* owner = CountryNumbered(candidate->_nOwner);
        const CProvince* capital = CapitalOf(owner);
        // A country with its capital outside Europe takes pops only on the capital's own
        // continent. One with a European capital, or with none found, is not limited here.
        if (capital != nullptr && !InEurope(capital) &&
            candidate->_nContinent != capital->_nContinent)
            continue;
        if (candidate == home)
            continue;
        float x = 0;
        const CBuilding* rgo = candidate->_pRGO;
        // A dearer product draws more: at a price of 1.5 the building is worth 20 + 30 = 50. Under
        // workerRules a worker type counts the place even if the building would not take the pop
        // itself.
        if (rgo != nullptr && HasRoom(*rgo) &&
            (rgo->CanHaveWorker(pop) || (pop->IsWorkerType() && workerRules))) {
            x = 20 + 20 * CWorldMarket::GetPrice(rgo->GetOutput());
            offerSeen = true;
        }
        const CState* state = candidate->_pState;
        if (state != nullptr) {
            // Each factory with room that cannot take the pop adds 5, and the first that can adds
            // 100 and ends the count. Two unsuitable ones followed by a suitable one give 110;
            // with the suitable one first it is 100.
            for (const CBuilding* factory : state->_Factories) {
                if (!HasRoom(*factory))
                    continue;
                offerSeen = true;
                factorySeen = true;
                if (factory->CanHaveWorker(pop)) {
                    x += 100;
                    break;
                }
                x += 5;
            }
            if (state->_bColony) {
                x += 10;
                offerSeen = true;
            }
        }
        if (richRules && pop->IsRich()) {
            // What buildings and colony gave is thrown away for a rich pop, though offerSeen and
            // factorySeen keep what they learned. Capitalists look for clerks and craftsmen, other
            // rich pops for farmers, labourers and slaves, and both avoid their own kind. For a
            // capitalist, three craftsmen, a clerk and one capitalist give 30 + 15 - 50 = -5.
            x = 0;
            for (const CPop* other : candidate->_Pops) {
                const int type = other->_nWorkforce;
                if (pop->_nWorkforce == WF_CAPITALISTS) {
                    if (type == WF_CLERKS || type == WF_CRAFTSMEN) {
                        x += type == WF_CLERKS ? 15 : 10;
                        offerSeen = true;
                    } else if (type == WF_CAPITALISTS) {
                        x -= 50;
                    }
                } else if (type == WF_ARISTOCRATS) {
                    x -= 50;
                } else if (type == WF_FARMERS || type == WF_LABOURERS || type == WF_SLAVES) {
                    x += 10;
                    offerSeen = true;
                }
            }
        }
        if (!offerSeen)
            continue;
        // Coast and area count only for a move to another owner; within the same owner distance
        // counts instead.
        if (owner != popOwner) {
            if (candidate->_bCoastal)
                x += 5;
            if (candidate->_nArea == kMinnesotaArea) {
                // Swedes, Norwegians, Danes and Finns.
                switch (pop->_nCulture) {
                case 15:
                case 16:
                    x += 100;
                    break;
                case 18:
                    x += 75;
                    break;
                case 17:
                    x += 35;
                    break;
                default:
                    break;
                }
            }
        } else {
            const float distance = CQZCountry::GetDistance(number, home->_nNumber);
            // A culture that may not emigrate can still move inside its country, but no further
            // than a distance of 10.
            if (!mayEmigrate && distance > 10) {
                offerSeen = true;
                continue;
            }
            x -= distance / 10;
        }
        // Crowding counts pops and not their sizes: ten pops cost 2 points.
        float y = x - static_cast<float>(candidate->_Pops.GetSize()) / 5;
        if (candidate->_nClimate == home->_nClimate)
            y += 5;
        if (candidate->_nVegetation == home->_nVegetation)
            y += 5;
        if (owner != nullptr && owner->_nCapital == number)
            y += 5;
        // 35 is the neutral point. A life sustainability of 30 costs 50 points and one of 40 adds
        // 50, which outweighs most of the small bonuses above.
        y -= static_cast<float>(35 - candidate->_nLifeSustainability) * 10;
        const bool hasFactory = state != nullptr && !state->_Factories.IsEmpty();
        if (pop->WorkInFactory() && !hasFactory && !workerRules)
            y -= 100;
        // The colonial bonus is for the pop's own country only, and grows with its
        // _vColonialMigration.
        if (state != nullptr && state->_bColony && popOwner != nullptr &&
            state->_pOwner == popOwner)
            y += 10 * popOwner->_vColonialMigration;
        if (y > bestScore) {
            best = number;
            bestScore = y;
        }
        offerSeen = true;
    }
    // Tells the caller that no candidate that got as far as the factory count had a factory with
    // room. It speaks of the whole search, not of the chosen province, and is true only under
    // workerRules for a pop that works in factories.
    if (noFactory != nullptr)
        *noFactory = workerRules && pop->WorkInFactory() && !factorySeen;
    const CProvince* chosen = CProvince::GetProvince(best);
    if (best == 0 || chosen == nullptr || chosen->_pState == nullptr || chosen->_pState->IsEmpty())
        return best;
    const CDate* today = CQZGame::GetCurrentDate();
    const int64_t date = today != nullptr ? int64_t{today->year} + today->month : 0;
    // The best province only settles the state; the pop goes to one of that state's provinces by
    // turns. With 1850 + 3 and pop number 7 the sum is 1860, and in a state of four the remainder
    // 0 picks the first. So the result may be a province that was never scored, even the pop's
    // home. The IsEmpty test above keeps the divisor from being zero.
    const int64_t place = (date + int64_t{pop->GetID().number}) % chosen->_pState->GetSize();
    int64_t index = 0;
    for (const CProvince* province : *chosen->_pState) {
        if (index++ == place)
            return province != nullptr ? province->_nNumber : best;
    }
    return best;
}

} // namespace

// The yearly rate, of which DoPopulationIncrease applies a twelfth. With a resource building,
// health care 2 and a life sustainability of 35 it is 0.0055 + 0.001 + 0.004 = 0.0105, before any
// food bonus.
float CProvince::GetBasePopulationGrowth() const
{
    const CQZCountry* owner = CountryNumbered(_nOwner);
    if (owner == nullptr)
        return 0.0005f;
    float growth = _pRGO != nullptr ? 0.0055f : 0.0005f;
    switch (owner->_nHealthCare) {
    case 1:
        growth += 0.0005f;
        break;
    case 2:
        growth += 0.001f;
        break;
    case 3:
        growth += 0.002f;
        break;
    case 4:
        growth += 0.004f;
        break;
    default:
        break;
    }
    // Life sustainability can only help: 30 or less adds nothing and never lowers the rate.
    growth += std::max(0.0f, static_cast<float>(_nLifeSustainability - 30) * 0.0008f);
    // Cattle, fish, fruit and grain.
    if (_nResource >= 9 && _nResource <= 12)
        growth += static_cast<float>(_nResourceAmount) * 0.05f / 1000;
    return growth;
}

void CProvince::DoPopulationIncrease()
{
    _vLastGrowth = 0;
    const float base = GetBasePopulationGrowth();
    const CQZCountry* owner = CountryNumbered(_nOwner);
    // The iterator steps on before the pop is handled, because the body may delete the pop.
    for (auto it = _Pops.Head(); it;) {
        CPop* pop = *it++;
        float rate = base;
        if (owner != nullptr) {
            // Hunger slows growth only in a country played by a person: life needs met at 0.3 take
            // 0.008 off the rate, at 0 they take 0.02.
            if (pop->_vLifeNeed < 0.5f && PersonPlayed(*owner))
                rate += (pop->_vLifeNeed - 0.5f) / 25;
            // The modifier is neutral at 1.
            rate += owner->_vPopGrowthMod - 1;
        }
        const float size = pop->_vSize;
        float grown = (1 + rate / 12) * size;
        // Counted before the floor, the removal and the split below, so it is the plain change
        // from the rate.
        _vLastGrowth += grown - size;
        // The last pop is held at a tiny size instead of being removed, so growth alone never
        // empties a province.
        if (_Pops.GetSize() == 1 && grown <= 0.0001f) {
            grown = 0.0001f;
        } else if (grown <= 0) {
            DeletePop(_Pops, pop);
            continue;
        } else if (grown > 1) {
            // A pop that outgrows the limit of 1 gives a quarter to a new pop of the same type:
            // 1.002 becomes 0.2505 and 0.7515. Nobody is lost, and the flag set below asks for a
            // merge.
            CPop* part = NewPopFrom(*pop, pop->_nWorkforce, std::min(0.25f * grown, 1.0f));
            part->_vMilitancy = pop->_vMilitancy;
            part->_vConsciousness = pop->_vConsciousness;
            _Pops.Insert(part);
            part->_pProvince = this;
            grown *= 0.75f;
            _bPopsNeedMerging = true;
        }
        Resize(*pop, std::min(grown, 1.0f));
    }
}

// Turns labourers into farmers where the resource building is a farm, and farmers into labourers
// where it is not. It also sets _bHasSlaves on the way.
void CProvince::AutoConvertPops()
{
    _bHasSlaves = false;
    if (_pRGO == nullptr)
        return;
    const bool farm = _pRGO->IsFarm();
    const int from = farm ? WF_LABOURERS : WF_FARMERS;
    // Must stay ahead of the counts read below. When they show no pop to convert, the slave count
    // answers the rest and the walk is saved.
    RefreshPopArray();
    if ((farm ? _nLabourerValues : _nFarmerValues) == 0) {
        _bHasSlaves = _nSlaveValues > 0;
        return;
    }
    // The kept values answer without a visit to every pop; the few that change are visited.
    CPop* change[16];
    // The pops are gathered first and converted after the walk, so no type changes while the kept
    // values are being read. The array holds 16; any beyond that only set the flag more.
    size_t count = 0;
    bool more = false;
    for (const CPopValues& v : GetPopValues()) {
        if (v.workforce == WF_SLAVES)
            _bHasSlaves = true;
        else if (v.workforce == from && count < std::size(change))
            change[count++] = v.pop;
        else if (v.workforce == from)
            more = true;
    }
    for (size_t i = 0; i < count; ++i)
        change[i]->SetWorkforce(farm ? WF_FARMERS : WF_LABOURERS);
    // The second walk takes the pops that did not fit. Those already converted no longer have the
    // old type and are passed over.
    if (more) {
        for (CPop* pop : _Pops)
            if (pop->_nWorkforce == from)
                pop->SetWorkforce(farm ? WF_FARMERS : WF_LABOURERS);
    }
}

void CProvince::CalcPopBonuses()
{
    _vAristocratSize = 0;
    _vCapitalistSize = 0;
    // The kept values hold the pops' types and sizes in list order: the same sums, without a
    // visit to every pop.
    for (const CPopValues& v : GetPopValues()) {
        if (v.workforce == WF_ARISTOCRATS)
            _vAristocratSize += v.size;
        else if (v.workforce == WF_CAPITALISTS)
            _vCapitalistSize += v.size;
    }
}

void CProvince::SplitPop(CPop* pop)
{
    if (pop == nullptr || pop->_pProvince != this)
        return;
    // The quarter must be taken before the pop itself is shrunk at the end: a size of 0.8 gives
    // 0.2 and 0.6. In the other order the part would be a quarter of what is left.
    CPop* part = NewPopFrom(*pop, pop->_nWorkforce, std::min(0.25f * pop->_vSize, 1.0f));
    part->_vMilitancy = pop->_vMilitancy;
    part->_vConsciousness = pop->_vConsciousness;
    _Pops.Insert(part);
    part->_pProvince = this;
    _bPopsNeedMerging = false;
    Resize(*pop, 0.75f * pop->_vSize);
}

// Folds a pop smaller than 0.1 into a like one later in the list, if the two together stay within
// 0.2: 0.06 and 0.09 become one of 0.15, while 0.09 and 0.12 stay apart. The pop that grew is
// visited later in the same walk and may be folded on in its turn.
void CProvince::MergePops()
{
    _bPopsNeedMerging = false;
    for (auto it = _Pops.Head(); it;) {
        // Keeps the pop's own place for the removal, as the walking iterator has already moved to
        // the next one and so outlives it.
        const auto at = it;
        CPop* pop = *it++;
        if (!(pop->_vSize < 0.1f))
            continue;
        for (auto next = it; next; ++next) {
            CPop* other = *next;
            if (other->IsSame(*pop) && other->_vSize + pop->_vSize <= 0.2f) {
                Resize(*other, other->_vSize + pop->_vSize);
                _Pops.Remove(at);
                delete pop;
                break;
            }
        }
    }
}

// Gives pops the owner's culture and religion once their score reaches 11. Two quick bounds over
// the kept values come first, and only if both pass are the pops walked and scored.
void CProvince::AssimilatePops()
{
    const CDate* today = CQZGame::GetCurrentDate();
    const CQZCountry* owner = CountryNumbered(_nOwner);
    // Spreads the work over the month: province 31 has its turn on days with remainder 1, such as
    // the 1st and the 16th.
    if (today == nullptr || today->day % 15 != _nNumber % 15 || owner == nullptr)
        return;
    // Moves between 0 and 3 with the date, so a pop just short of the mark may pass in another
    // month: 1860 + 5 leaves 1.
    const int dateTerm = (today->year + today->month) % 4;
    int continentTerm = 0;
    if (_nContinent == CON_AMERICA)
        continentTerm = 2;
    else if (_nContinent != CON_EUROPE)
        continentTerm = 1;
    const int32_t number = owner->GetNumber();
    const int ownerTerm =
        (number == kUnitedStates) + (number == kAustralia) + (number == kNewZealand);
    // The citizenship adds at most 2 and the owner's culture only takes away: most days no pop
    // comes near the mark even so, and the state, the party and the culture go unread.
    {
        const int most = continentTerm + ownerTerm + 2 + dateTerm;
        bool near = false;
        for (const CPopValues& v : GetPopValues()) {
            if (v.workforce == WF_SLAVES)
                continue;
            const int size = v.size < 0.003f ? 4 : v.size < 0.02f ? 2 : v.size < 0.1f ? 1 : 0;
            // The bound may be too high but never too low, or pops due to change would be missed.
            // A term added to the score below must therefore be added here and in the second bound
            // as well. The 2 stands for a foreign culture and the owner's religion, one point
            // each.
            if (size + 2 + most + CPop::IsPoor(v.workforce) + v.employed >= 11) {
                near = true;
                break;
            }
        }
        if (!near)
            return;
    }
    if (_pState != nullptr && _pState->_bColony)
        return;
    const int primary = GetPrimaryCulture();
    const CParty* party = RulingParty(owner);
    // Without a ruling party the policy is -1, which matches neither law and adds nothing.
    const int citizenship = party != nullptr ? party->_nPolicies[3] : -1;
    int citizenshipTerm = 0;
    if (citizenship == MP_LIMITED_CITIZENSHIP)
        citizenshipTerm = 1;
    else if (citizenship == MP_FULL_CITIZENSHIP)
        citizenshipTerm = 2;
    // Most days no pop comes near the mark: the kept values tell, counting a foreign culture
    // and the owner's religion for every pop, without a walk over the pops themselves.
    const int shared = continentTerm + ownerTerm + citizenshipTerm + dateTerm;
    bool within = false;
    for (const CPopValues& v : GetPopValues()) {
        if (v.workforce == WF_SLAVES)
            continue;
        const int size = v.size < 0.003f ? 4 : v.size < 0.02f ? 2 : v.size < 0.1f ? 1 : 0;
        const int most = size + 2 + shared + CPop::IsPoor(v.workforce) + v.employed -
                         (v.culture == primary ? 5 : 0);
        if (most >= 11) {
            within = true;
            break;
        }
    }
    if (!within)
        return;
    bool seen = false;
    int lastCulture = 0;
    bool lastAccepted = false;
    // Stepped on before the pop is used, since a converted pop may be merged away and deleted.
    for (auto it = _Pops.Head(); it;) {
        CPop* pop = *it++;
        if (pop->_nWorkforce == WF_SLAVES)
            continue;
        int score = 0;
        if (pop->_vSize < 0.003f)
            score = 4;
        else if (pop->_vSize < 0.02f)
            score = 2;
        else if (pop->_vSize < 0.1f)
            score = 1;
        // Neighbouring pops mostly share a culture: the owner's list is searched once for it.
        if (!seen || pop->_nCulture != lastCulture) {
            seen = true;
            lastCulture = pop->_nCulture;
            lastAccepted = owner->AcceptsCulture(lastCulture);
        }
        score += !lastAccepted;
        score += pop->_nReligion == owner->_nReligion;
        score += continentTerm + ownerTerm;
        score += pop->IsPoor();
        score += pop->_pEmployer != nullptr;
        score += citizenshipTerm;
        score += dateTerm;
        if (pop->_nCulture == primary)
            score -= 5;
        // An example that just passes: size 0.015 gives 2, a culture not accepted 1, the owner's
        // religion 1, America 2, the United States 1, poor 1, employed 1 and full citizenship 2,
        // together 11 with a date term of 0. Under limited citizenship it would be 10 and stay.
        if (score < 11)
            continue;
        // The new culture is the owner's primary one, while the 5 points above are taken by the
        // province's GetPrimaryCulture.
        pop->SetCulture(owner->GetPrimaryCulture());
        pop->_nReligion = owner->_nReligion;
        // A converted pop may now match another, and joins the first with space for all of it. The
        // loop must end there, as the pop is deleted and the list being walked has changed.
        for (CPop* other : _Pops) {
            if (other != pop && other->IsSimilar(*pop) && other->_vSize + pop->_vSize <= 1) {
                Resize(*other, other->_vSize + pop->_vSize);
                DeletePop(_Pops, pop);
                break;
            }
        }
    }
}

// In countries played by a person, tax above 0.55 pushes rich and middle pops with little cash
// down among the poor. Their lost size is gathered and handed to one poor pop at the end.
void CProvince::DevolvePops()
{
    const CDate* today = CQZGame::GetCurrentDate();
    const CQZCountry* owner = CountryNumbered(_nOwner);
    if (today == nullptr || today->day % 10 != _nNumber % 10 || owner == nullptr ||
        !PersonPlayed(*owner))
        return;
    float total = 0;
    int culture = 0;
    int religion = 0;
    for (CPop* pop : _Pops) {
        if (!(pop->_vCash < 5))
            continue;
        // Middle pops lose five times as fast as rich ones: a tax of 0.75 costs a middle pop 0.01
        // of size and a rich one 0.002. It is a fixed amount, not a share of the pop.
        float loss = 0;
        if (pop->IsRich() && owner->_vRichTax > 0.55f)
            loss = (owner->_vRichTax - 0.55f) * 0.01f;
        else if (pop->IsMiddle() && owner->_vMiddleTax > 0.55f)
            loss = (owner->_vMiddleTax - 0.55f) * 0.05f;
        if (!(loss > 0))
            continue;
        // A loss larger than the pop turns the whole pop into labourers where it stands. It keeps
        // its people, so nothing goes into the total.
        if (loss > pop->_vSize) {
            // Before the type changes: a factory counts its workers by type.
            LeaveEmployer(*pop);
            pop->SetWorkforce(WF_LABOURERS);
            pop->_nIdeology = ID_REACTIONARY;
            pop->_nDominantIssue = EP_LAISSEZ_FAIRE;
            pop->_nSecondaryIssue = TP_PROTECTIONISM;
            pop->_nIdeologyReset = kDevolvedIdeologyReset;
        } else {
            Resize(*pop, pop->_vSize - loss);
            total += loss;
            // Overwritten by each shrinking pop, so the last one in list order gives its culture
            // and religion to the whole total.
            culture = pop->_nCulture;
            religion = pop->_nReligion;
        }
    }
    if (!(total > 0))
        return;
    CPop* poor = nullptr;
    for (CPop* pop : _Pops) {
        // Only the culture must match, not the religion, and the pop must have space for the whole
        // total, which is never divided.
        if (pop->IsPoor() && pop->_nCulture == culture && pop->_vSize + total <= 1) {
            poor = pop;
            break;
        }
    }
    if (poor != nullptr) {
        Resize(*poor, poor->_vSize + total);
    } else {
        auto* pop = new CPop(WF_LABOURERS);
        pop->Create();
        pop->SetCulture(culture);
        pop->_nReligion = religion;
        pop->_nIdeology = ID_REACTIONARY;
        pop->_nDominantIssue = EP_LAISSEZ_FAIRE;
        pop->_nSecondaryIssue = TP_PROTECTIONISM;
        pop->_nIdeologyReset = kDevolvedIdeologyReset;
        pop->_vMilitancy = 6;
        pop->_vConsciousness = 6;
        pop->SetSize(std::min(total, 1.0f));
        AddPop(pop);
    }
    _bPopsNeedMerging = true;
}

// Moves part of at most one pop to another province of the same country. The pop under the
// greatest pressure is found first, then BestProvinceForPop picks the place, and the people fill
// like pops there before a new pop is made.
void CProvince::DoMigration()
{
    // Cleared before any return, so a run without a move leaves no old record for GetImmigration
    // to count.
    _nEmigrantType = WF_NONE;
    _vEmigrantSize = 0;
    _nEmigrantDestination = 0;
    CQZCountry* owner = CountryNumbered(_nOwner);
    if (_Pops.GetSize() < 2 || owner == nullptr)
        return;
    CPop* migrant = nullptr;
    // A pop must score above 6 to move at all; after that the highest wins, and of equals the
    // first in the list.
    float pressure = 6;
    // The kept values hold the pops in list order with their types and employers: only the
    // needs (and for the unemployed workers, more) are read of the pops, a few ahead.
    const std::vector<CPopValues>& values = GetPopValues();
    constexpr size_t kAhead = 4;
    for (size_t at = 0; at < kAhead && at < values.size(); ++at)
        __builtin_prefetch(&values[at].pop->_vLifeNeed);
    for (size_t at = 0; at < values.size(); ++at) {
        if (at + kAhead < values.size())
            __builtin_prefetch(&values[at + kAhead].pop->_vLifeNeed);
        const CPopValues& v = values[at];
        if (v.workforce == WF_SLAVES)
            continue;
        CPop* pop = v.pop;
        // Unmet needs give at most 6 when they are not negative, and the division below brings
        // that to 4 for the employed and for non-workers. So in effect only unemployed workers can
        // pass the mark.
        float g = (1 - pop->_vLifeNeed) * 4 + (1 - pop->_vEverydayNeed) * 2;
        if (CPop::IsWorkerType(v.workforce) && !v.employed) {
            if (CPop::IsRGONonSlaveType(v.workforce))
                g += 0.5f;
            // Having no open place is the weightiest term: with both needs half met, 3 becomes 9,
            // enough to leave, while with a place open the pop stays.
            if (!HasRoomFor(_pRGO, pop) && !FactoryOpen(_pState, pop))
                g += 6;
            if (pop->_vCash <= 0)
                g += 0.5f;
        } else {
            g /= 1.5f;
        }
        if (g > pressure) {
            migrant = pop;
            pressure = g;
        }
    }
    if (migrant == nullptr)
        return;
    const int number =
        BestProvinceForPop(OwnedRow(*owner), migrant, nullptr, false, false);
    CProvince* destination = GetProvince(number);
    if (number == 0 || destination == nullptr)
        return;
    // The pressure also sets how many go: 9.5 moves 0.0095, or the whole pop if it is smaller.
    const float moved = std::min(migrant->_vSize, pressure / 1000);
    float rest = moved;
    // The migrant may be among the destination's pops: its own size then stands in for it.
    float left = migrant->_vSize;
    // The kept values find the destination's pops of the kind, in list order, without a visit
    // to every pop there (a resize rewrites its own value in place).
    for (const CPopValues& v : destination->GetPopValues()) {
        if (v.workforce != migrant->_nWorkforce || v.culture != migrant->_nCulture)
            continue;
        CPop* pop = v.pop;
        // The migrant's real size stays untouched until the end, so left is what it has now. When
        // the migrant itself is met here, only rest goes down: those people simply stay where they
        // are.
        const float size = pop == migrant ? left : pop->_vSize;
        const float taken = std::min(rest, 0.5f - size);
        if (pop != migrant) {
            Resize(*pop, size + taken);
            left -= taken;
        }
        rest -= taken;
    }
    // Read now because the migrant may be deleted before the record is written.
    const int type = migrant->_nWorkforce;
    if (rest > 0) {
        CPop* pop = NewPopFrom(*migrant, type, rest);
        // Those who arrive in a new pop bring a militancy of at most 5; their consciousness comes
        // along unchanged.
        pop->_vMilitancy = std::min(migrant->_vMilitancy, 5.0f);
        pop->_vConsciousness = migrant->_vConsciousness;
        destination->AddPop(pop);
        left -= rest;
        destination->_bPopsNeedMerging = true;
    }
    if (left <= 0)
        DeletePop(_Pops, migrant);
    else
        Resize(*migrant, left);
    _nEmigrantType = type;
    _vEmigrantSize = moved;
    _nEmigrantDestination = number;
}

// Sends part of at most one pop to another country. It scores the pops, ranks the countries for
// the chosen one, and takes the first country in which BestProvinceForPop finds a place. It writes
// the same three record fields as DoMigration, so the later of the two calls replaces the earlier
// one's record, even when nobody leaves.
void CProvince::DoEmigration()
{
    _nEmigrantType = WF_NONE;
    _vEmigrantSize = 0;
    _nEmigrantDestination = 0;
    const CDate* today = CQZGame::GetCurrentDate();
    CQZCountry* owner = CountryNumbered(_nOwner);
    const CParty* party = RulingParty(owner);
    // The party is null when the owner is null, so this one test covers the owner as well.
    if (today == nullptr || _Pops.GetSize() < 2 || party == nullptr)
        return;
    // A primitive country lets people out only through a port somewhere in the state; a province
    // without a state has none.
    if (owner->_bPrimitive) {
        bool port = false;
        if (_pState != nullptr) {
            for (const CProvince* province : *_pState)
                port = port || province->HasPort();
        }
        if (!port)
            return;
    }
    const CProvince* capital = CapitalOf(owner);
    const int citizenship = party->_nPolicies[3];
    const float threshold = EmigrationThreshold(today->year);
    // Whether some factory of the owner's states can take a pop of the type; -1 not yet known.
    int8_t factoryOpen[kWorkforceTypes];
    std::fill(std::begin(factoryOpen), std::end(factoryOpen), int8_t{-1});
    auto anyFactoryOpen = [&](const CPop* pop) {
        // The answer found for the first pop of a type serves all later ones of that type in this
        // call, sparing a search of every state per pop. The type is the index, so it must lie
        // within kWorkforceTypes.
        int8_t& known = factoryOpen[pop->_nWorkforce];
        if (known < 0) {
            known = 0;
            for (const auto& state : owner->_States) {
                if (FactoryOpen(state.get(), pop)) {
                    known = 1;
                    break;
                }
            }
        }
        return known == 1;
    };
    CPop* emigrant = nullptr;
    float best = threshold;
    // Left out are slaves, pops of kPaganReligion, cultures that may not emigrate and pops smaller
    // than 0.01.
    for (CPop* pop : _Pops) {
        if (pop->_nWorkforce == WF_SLAVES || pop->_nReligion == kPaganReligion ||
            !CQZCulture::MayEmigrate(pop->_nCulture) || pop->_vSize < 0.01f)
            continue;
        const float militancy = pop->_vMilitancy;
        // Militancy weighs more by steps: 5 gives 1.0, 6 gives 2.1, 8 gives 2.8 and 9 gives 4.5.
        float e = militancy * 0.2f;
        if (militancy > 8)
            e = militancy * 0.5f;
        else if (militancy > 5)
            e = militancy * 0.35f;
        if (!owner->AcceptsCulture(pop->_nCulture)) {
            // Pops of a culture not accepted do not leave from a colony or from a continent other
            // than the capital's.
            if ((_pState != nullptr && _pState->_bColony) || capital == nullptr ||
                capital->_nContinent != _nContinent)
                continue;
            if (citizenship == MP_SLAVERY || citizenship == MP_RESIDENCE)
                e *= 2;
            // With a _vMinorityEmigration of 0.5 the score grows by half, and kIrishCulture then
            // gets 2.5 more, added after the multiplying.
            e *= owner->_vMinorityEmigration + 1;
            if (pop->_nCulture == kIrishCulture)
                e += owner->_vMinorityEmigration * 5;
        }
        // Consciousness sets the strength of the opposition: at 5 the score grows by half, at 0
        // not at all.
        if (Opposes(pop->_nIdeology, party->_nIdeology))
            e *= 1 + pop->_vConsciousness / 10;
        if (pop->_nReligion != owner->_nReligion && pop->_nReligion != party->_nReligion &&
            party->_nPolicies[2] == RP_MORALISM)
            e *= 2;
        if (pop->IsWorkerType()) {
            if (pop->_pEmployer == nullptr)
                e *= 1.1f;
            if (!anyFactoryOpen(pop))
                e *= 2;
        }
        // With e at 6, life needs half met and cash under 1 this gives 1.5 * 6 + 1 = 10: enough in
        // 1862, when the mark is 9.25, but not in 1857, when it is 10.25. The halving below would
        // hold the same pop in America under the United States.
        float c = (2 - pop->_vLifeNeed) * e + (pop->_vCash < 1 ? 1.0f : 0.0f);
        if (owner->GetNumber() == kUnitedStates && _nContinent == CON_AMERICA)
            c /= 2;
        if (c > best) {
            emigrant = pop;
            best = c;
        }
    }
    if (emigrant == nullptr)
        return;

    // The countries by score, highest first; of equal ones the lower number first.
    struct Choice {
        int country;
        int score;
    };
    std::vector<Choice> choices;
    // The capital decides here and not the province, while BestProvinceForPop later asks where the
    // pop itself lives. Both rules must let the pop through.
    const bool fromEurope = InEurope(capital);
    const bool poorOrMiddle = emigrant->IsPoor() || emigrant->IsMiddle();
    for (int k = 0; k < kCountryCount; ++k) {
        const CQZCountry* country = CQZCountry::_pCountry[k];
        const CParty* ruling = RulingParty(country);
        // The cast result is null for a missing country too, and ruling is used freely below, so
        // these must be skipped here.
        if (country == nullptr || country == owner || ruling == nullptr)
            continue;
        const CProvince* theirCapital = CapitalOf(country);
        if (!fromEurope && InEurope(theirCapital))
            continue;
        int s = 0;
        if (ruling->_nIdeology == emigrant->_nIdeology)
            AddTo(s, 5 * emigrant->_vConsciousness);
        if (poorOrMiddle) {
            const bool proletarian = country->_nGovernment == GOVERNMENT_PROLETARIAN_DICTATORSHIP;
            // Plurality scales this and the reforms: with no loan, reforms summing to 5 and a
            // plurality of 0.5, a poor pop adds 20 and then 10.
            AddTo(s, (proletarian ? 10 : 40) * country->_vPlurality);
            // Reforms draw people only to a country without a loan, and count double for the poor
            // against the middle.
            if (country->_vLoan <= 0) {
                const int reforms = country->_nMaximumWorkhours + country->_nMinimumWages +
                                    country->_nSafetyRegulations + country->_nHealthCare +
                                    country->_nUnemploymentSubsidies + country->_nPensionFunds;
                AddTo(s, static_cast<float>(reforms * (emigrant->IsMiddle() ? 2 : 4)) *
                             country->_vPlurality);
            }
        }
        if (emigrant->_nReligion == ruling->_nReligion ||
            emigrant->_nReligion == country->_nReligion)
            s += 20;
        else if (ruling->_nPolicies[2] == RP_PLURALISM)
            s += 30;
        // The policy's own number makes the amount: 10 adds nothing, each step above adds 10 and
        // each below takes 10. Renumbering the policies would change the score.
        if (country->AcceptsCulture(emigrant->_nCulture))
            s += 30;
        else
            s += (ruling->_nPolicies[3] - 10) * 10;
        if (ruling->_nCulture == emigrant->_nCulture)
            s += 10;
        // The division is of whole numbers: a country with its capital in America and 48 national
        // provinces adds 25 + 9 = 34.
        if (fromEurope) {
            if (theirCapital != nullptr && theirCapital->_nContinent == CON_AMERICA)
                s += 25 + country->_NationalProvinces.GetSize() / 5;
            if (k == kAustralia || k == kNewZealand)
                s += 25;
        } else if (k == kUnitedStates) {
            s += 100;
        }
        // Wipes out all the gains above but does not bar the country: the term added below can
        // still put it low on the list.
        if (Opposes(emigrant->_nIdeology, ruling->_nIdeology))
            s = 0;
        // Spreads pops over countries of similar score without the random generator: 1860 + 4 +
        // 141 + 12 = 2017 leaves 2. The remainder stays under 31, so a clearly better country
        // still comes first.
        const int64_t term =
            (int64_t{today->year} + today->month + k + int64_t{emigrant->GetID().number}) % 31;
        int v = s + static_cast<int>(term);
        if (country->_bPrimitive && !owner->_bPrimitive)
            v = 0;
        if (v <= 0)
            continue;
        // The comparison must stay strict: a new score of 30 goes behind a 30 already there, which
        // keeps the lower country number ahead.
        auto place = std::find_if(choices.begin(), choices.end(),
                                  [v](const Choice& choice) { return choice.score < v; });
        choices.insert(place, Choice{k, v});
    }

    int number = 0;
    bool noFactory = false;
    // A high score is no use without a fitting province, so the next country is tried. noFactory
    // is written by each search, and after the break it belongs to the one that succeeded.
    for (const Choice& choice : choices) {
        number = BestProvinceForPop(OwnedRow(*CQZCountry::_pCountry[choice.country]), emigrant,
                                    &noFactory, true, true);
        if (number != 0)
            break;
    }
    CProvince* destination = GetProvince(number);
    if (number == 0 || destination == nullptr)
        return;
    // The winning score sets the amount: 12.5 sends 0.00125.
    float amount = best / 10000;
    const int32_t ownerNumber = owner->GetNumber();
    if (ownerNumber == kTurkey || ownerNumber == kAustria || ownerNumber == kRussia)
        amount *= 0.33f;
    // The floor comes after the cut for the three countries, so there a 12.5 falls to 0.0004 and
    // is lifted back to 0.001; the cut shows only for scores above about 30. The pop's own size is
    // the last limit.
    amount = std::min(std::max(amount, 0.001f), emigrant->_vSize);
    Resize(*emigrant, emigrant->_vSize - amount);
    // Without a factory to go to, the emigrants arrive as farmers. Both the search for like pops
    // and the new pop use this type.
    const int type = noFactory ? WF_FARMERS : emigrant->_nWorkforce;
    float rest = amount;
    for (CPop* pop : destination->_Pops) {
        if (pop->_nWorkforce != type || pop->_nCulture != emigrant->_nCulture)
            continue;
        // Pops here are filled up to 1, while DoMigration fills them only to 0.5. With 0.003 to
        // place and a pop of 0.998, 0.002 goes in and 0.001 goes on to the next.
        const float taken = std::min(rest, 1 - pop->_vSize);
        Resize(*pop, pop->_vSize + taken);
        rest -= taken;
    }
    if (rest > 0) {
        CPop* pop = NewPopFrom(*emigrant, type, rest);
        pop->_vMilitancy = std::min(emigrant->_vMilitancy, 5.0f);
        pop->_vConsciousness = std::min(emigrant->_vConsciousness, 5.0f);
        destination->AddPop(pop);
        destination->_bPopsNeedMerging = true;
    }
    // Kept before the pop may be deleted. The record shows the type that left, even when they
    // arrived as farmers.
    const int emigrantType = emigrant->_nWorkforce;
    if (emigrant->_vSize <= 0)
        DeletePop(_Pops, emigrant);
    _nEmigrantType = emigrantType;
    _vEmigrantSize = amount;
    _nEmigrantDestination = number;
}

int CProvince::FindBestProvinceForPop(const CList<int>& candidates, const CPop* pop,
                                      bool* noFactory, bool richRules, bool workerRules)
{
    // The search looks ahead by index, which a list does not offer, so the numbers are copied in
    // their order.
    std::vector<int> numbers;
    for (const int number : candidates)
        numbers.push_back(number);
    return BestProvinceForPop(numbers, pop, noFactory, richRules, workerRules);
}

// The net figure of the last recorded moves: what all provinces sent here, less what this one sent
// out. It goes through every province on each call, since arrivals are kept only with the sender.
float CProvince::GetImmigration() const
{
    float total = 0;
    for (int number = 0; number < kProvinceCount; ++number) {
        const CProvince* province = GetProvince(number);
        if (province != nullptr && province->_nEmigrantDestination == _nNumber)
            total += province->_vEmigrantSize;
    }
    return total - _vEmigrantSize;
}

const char* CProvince::GetImmigrationIRO() const
{
    // One buffer serves all calls: the next call overwrites the text, so a caller that needs it
    // longer must copy it, and two threads must not call this at once.
    static char text[8192];
    size_t length = 0;
    text[0] = '\0';
    auto add = [&](const char* lead, const CProvince& province, float size, int type) {
        const char* name = CQZWorkforce::GetName(type);
        const int written = std::snprintf(
            text + length, sizeof text - length, "%s%s : %.f %s\n", lead, province.GetName(),
            static_cast<double>(size) * 100000, name != nullptr ? name : "");
        // snprintf returns the length the whole line would have had, even when it was cut. The
        // limit of 8191 keeps length inside the buffer, so the next write never starts past the
        // end.
        if (written > 0)
            length = std::min(length + static_cast<size_t>(written), sizeof text - 1);
    };
    // Stopping at 7900 keeps space at the end for the province's own outgoing line, which is added
    // last.
    for (int number = 0; number < kProvinceCount && length < 7900; ++number) {
        const CProvince* province = GetProvince(number);
        if (province != nullptr && province->_nEmigrantDestination == _nNumber)
            add("", *province, province->_vEmigrantSize, province->_nEmigrantType);
    }
    if (const CProvince* destination = GetProvince(_nEmigrantDestination);
        _nEmigrantDestination != 0 && destination != nullptr)
        add("> ", *destination, _vEmigrantSize, _nEmigrantType);
    return text;
}

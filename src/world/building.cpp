/*
 * Runs a building's day and keeps its staff. The factory files fill static tables indexed by
 * building type, and the daily work reads them, so loading must come first. Each day the workers'
 * efficiencies are summed, the type's input is scaled by that sum and checked against the
 * country's stock, and output is added only if the whole input is there. The results stay in the
 * object, where the profit figure picks them up. The worker list, each pop's employer pointer and
 * the state's count of factory workers must agree, so hiring and firing by event or save file go
 * through the same two methods.
 */
#include "world/building.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/name_table.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "events/event_classes_province.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/production_efficiency.h"
#include "world/province.h"
#include "world/state.h"
#include "world/world_market.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <vector>

// All these tables are indexed by type 0 to 58, so an index must pass Valid first. _InputQuick
// repeats the non-zero goods of _Input and has to be refilled whenever _Input changes.
CPrice CBuilding::_Input[kBuildingKinds];
std::vector<CQZResourceInfo> CBuilding::_InputQuick[kBuildingKinds];
int32_t CBuilding::_Output[kBuildingKinds];
CPrice CBuilding::_ConstructionCost[kBuildingKinds];
CDate CBuilding::_ConstructionTime[kBuildingKinds];
float CBuilding::_vDefaultEff[kBuildingKinds] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// The position in this list is the type number, and the ranges in the header depend on it:
// steel_factory is 20, synthetic_oil_factory 49, spoil_system 50. Inserting or moving a name
// shifts every range test after it.
const char* const kBuildingTokens[kBuildingKinds] = {"cotton_plantation",
                                                     "dye_plantation",
                                                     "tobacco_plantation",
                                                     "tea_plantation",
                                                     "coffee_plantation",
                                                     "opium_plantation",
                                                     "sheep_ranch",
                                                     "silkworm_ranch",
                                                     "cattle_ranch",
                                                     "fishing_wharf",
                                                     "orchard",
                                                     "grain_farm",
                                                     "coal_mine",
                                                     "sulphur_mine",
                                                     "iron_mine",
                                                     "precious_metal_mine",
                                                     "timber_lodge",
                                                     "tropical_wood_lodge",
                                                     "rubber_lodge",
                                                     "oil_rig",
                                                     "steel_factory",
                                                     "cement_factory",
                                                     "glass_factory",
                                                     "fuel_refinery",
                                                     "ammunition_factory",
                                                     "small_arms_factory",
                                                     "artillery_factory",
                                                     "barrel_factory",
                                                     "fertilizer_factory",
                                                     "explosives_factory",
                                                     "dye_factory",
                                                     "clipper_shipyard",
                                                     "steamer_shipyard",
                                                     "machine_parts_factory",
                                                     "automobile_factory",
                                                     "aeroplane_factory",
                                                     "electric_gear_factory",
                                                     "telephone_factory",
                                                     "winery",
                                                     "liquor_distillery",
                                                     "canned_food_factory",
                                                     "fabric_factory",
                                                     "regular_clothes_factory",
                                                     "luxury_clothes_factory",
                                                     "lumber_mill",
                                                     "paper_mill",
                                                     "furniture_factory",
                                                     "luxury_furniture_factory",
                                                     "radio_factory",
                                                     "synthetic_oil_factory",
                                                     "spoil_system",
                                                     "machine_politics",
                                                     "rottenboroughs",
                                                     "mafia",
                                                     "immoral_business",
                                                     "trusts",
                                                     "anarchic_bombthrowers",
                                                     "terrorist_cells",
                                                     "citizen_guards"};

const CResetRegistration kResetBuildings(ResetStage::kValues, "building tables",
                                         [] { CBuilding::ResetTables(); });

// The only event numbers that Update acts on.
constexpr uint16_t kEventAddWorker = 286;
constexpr uint16_t kEventRemoveWorker = 287;
constexpr uint16_t kEventExpand = 292;

bool Is(const CToken& token, const char* word)
{
    // Case is ignored, so "Frozen" and "frozen" name the same key.
    return stricmp(token.text, word) == 0;
}

bool Valid(int type)
{
    // Type 59, used for no building, fails here as negative numbers do; this check guards the
    // table lookups.
    return type >= 0 && type < kBuildingKinds;
}

CState* StateOf(const CPop* pop)
{
    // Null when the pop has no province; adding or removing a worker then leaves the factory
    // worker counts alone.
    return pop != nullptr && pop->_pProvince != nullptr ? pop->_pProvince->_pState : nullptr;
}

#ifndef NDEBUG
// The walk that the tally's kept sums replace; the checked build compares the two.
bool SameAsWalk(const CProvince& province, int workforce, float kept)
{
    // Adds the sizes one by one in list order, because the result is compared exactly and float
    // sums depend on their order.
    float size = 0;
    for (const CPopValues& pop : province.GetPopValues()) {
        if (pop.workforce == workforce)
            size += pop.size;
    }
    // NaN never equals itself, so two NaN sums are matched by a test of their own.
    return size == kept || (size != size && kept != kept);
}
#endif

// Reads a factory file statement by statement; statements whose left side is no building in
// range are skipped, a block they open with them.
template <typename Reader>
void ReadFactoryFile(const char* name, int last, Reader&& read)
{
    CQZParser parser(name, "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        // A result of 0 means no statement was formed here; one token is taken so that the loop
        // moves on instead of meeting it again.
        if (result == 0) {
            parser.lexer->getTok();
            continue;
        }
        const int type = CBuilding::FindType(parser.GetNameToken());
        // FindType answers 59 for an unknown name, which is above both limits in use (49 and 58),
        // so this one comparison turns away unknown names and types out of range.
        if (type <= last) {
            read(parser, type);
        } else if (parser.GetValueToken().type == TOK_LBRACE) {
            // Without this the statements inside the skipped block would be read as entries of the
            // file itself.
            parser.SkipBlock();
        }
    }
}

// A block is expected where the reader wants one, a plain value elsewhere.
void Expect(CQZParser& parser, bool block)
{
    // Both mistakes are caught by one comparison: a plain value where a block is wanted, and a
    // block where a plain value is wanted.
    if ((parser.GetValueToken().type == TOK_LBRACE) != block)
        parser.ParseError("Error in factory file");
}

} // namespace

// ---- vocabulary and tables ---------------------------------------------------------------

int CBuilding::FindType(const char* token)
{
    // Built on the first call and kept for the rest of the run; later calls only look up.
    static const CNameTable names = [] {
        std::vector<CNameTable::Entry> entries;
        entries.reserve(kBuildingKinds);
        for (int type = 0; type < kBuildingKinds; ++type)
            entries.push_back({kBuildingTokens[type], type});
        return CNameTable(entries);
    }();
    return names.Find(token, kNoBuilding);
}

int CBuilding::FindType(const CToken& token)
{
    return FindType(token.text);
}

const char* CBuilding::GetToken(int type)
{
    return Valid(type) ? kBuildingTokens[type] : "none";
}

const char* CBuilding::GetName(int type)
{
    if (!Valid(type))
        return nullptr;
    // Types 48 and 49 do not follow the rule below of using the upper-case token as the text key.
    // The key of 49 is spelled without the first "h" of its token, so it could not be derived from
    // it.
    if (type == 48)
        return TextStrings.GetString("radio_factory");
    if (type == 49)
        return TextStrings.GetString("syntetic_oil_factory");
    // The longest token, luxury_furniture_factory, has 24 characters, so 64 leaves ample room. A
    // longer name added to the table must still fit.
    char key[64];
    toupperstring(kBuildingTokens[type], key);
    return TextStrings.GetString(key);
}

const char* CBuilding::GetDesc(int type)
{
    if (!Valid(type))
        return nullptr;
    if (type == 48)
        return TextStrings.GetString("DESC_RADIO_FACTORY");
    if (type == 49)
        return TextStrings.GetString("DESC_SYNTETIC_OIL_FACTORY");
    char key[72] = "DESC_";
    // The 5 is the length of "DESC_": the upper-case token starts on its terminator, so iron_mine
    // gives DESC_IRON_MINE. The size passed is what remains of the array.
    toupperstring(kBuildingTokens[type], key + 5, sizeof key - 5);
    return TextStrings.GetString(key);
}

CPrice CBuilding::GetConstructionCost(int type, const CQZCountry* country)
{
    if (!Valid(type))
        return CPrice();
    if (country == nullptr)
        return _ConstructionCost[type];
    // The floor keeps a zero or negative modifier from making construction free: a cost of 1000
    // with a modifier of -0.2 still comes to 50.
    return _ConstructionCost[type] * std::max(0.05f, country->_vFactoryCostMod);
}

CPrice CBuilding::GetExpansionCost(int type, const CQZCountry* country)
{
    if (!Valid(type))
        return CPrice();
    if (country == nullptr)
        return _ConstructionCost[type];
    // Expansion starts from the same table cost as construction but answers to a different country
    // modifier.
    return _ConstructionCost[type] * std::max(0.05f, country->_vCapacityCostMod);
}

void CBuilding::ResetTables()
{
    // Puts every table back to the values it has before any file is read, the short goods lists
    // included.
    for (int type = 0; type < kBuildingKinds; ++type) {
        _Input[type].Clear();
        _InputQuick[type].clear();
        _Output[type] = 0;
        _ConstructionCost[type].Clear();
        _ConstructionTime[type] = CDate();
        _vDefaultEff[type] = 1.0f;
    }
}

void CBuilding::InitPriceDB()
{
    // Types that the files leave out keep efficiency 1 and output good 0.
    for (int type = 0; type < kBuildingKinds; ++type) {
        _vDefaultEff[type] = 1.0f;
        _Output[type] = 0;
    }
    // The limit of 49 makes the reader pass over corruption buildings, whose input entry stays as
    // it was.
    ReadFactoryFile("db\\economy\\factory-input.txt", kLastFactoryType,
                    [](CQZParser& parser, int type) {
                        Expect(parser, true);
                        _Input[type].ParseFields(parser);
                        // Emptied first, so a type listed twice in the file does not get its goods
                        // twice in the short list.
                        _InputQuick[type].clear();
                        for (int good = 0; good < kPriceGoods; ++good) {
                            // Only non-zero goods are kept, in rising order of good. An input of 3
                            // of good 7 and 1 of good 12 becomes two entries, which Process walks
                            // instead of the whole array.
                            if (_Input[type]._vGoods[good] != 0)
                                _InputQuick[type].push_back({good, _Input[type]._vGoods[good]});
                        }
                    });
    // Here the limit is the last type of all, so entries of corruption buildings still have their
    // form checked, but the test inside stores nothing for them.
    ReadFactoryFile("db\\economy\\factory-output.txt", kBuildingKinds - 1,
                    [](CQZParser& parser, int type) {
                        Expect(parser, false);
                        const int good = CGoods::FindType(parser.GetValueToken());
                        // A value that resolves to good 0 is not stored, which leaves the 0 set at
                        // the start of the load.
                        if (good != 0 && type <= kLastFactoryType)
                            _Output[type] = good;
                    });
    ReadFactoryFile("db\\economy\\factory-construction.txt", kLastFactoryType,
                    [](CQZParser& parser, int type) {
                        Expect(parser, true);
                        _ConstructionCost[type].ParseFields(parser);
                    });
    ReadFactoryFile("db\\economy\\factory-time.txt", kLastFactoryType,
                    [](CQZParser& parser, int type) {
                        Expect(parser, true);
                        _ConstructionTime[type].ParseFields(parser);
                    });
    ReadFactoryFile("db\\economy\\factory-efficiency.txt", kBuildingKinds - 1,
                    [](CQZParser& parser, int type) {
                        Expect(parser, false);
                        if (type <= kLastFactoryType)
                            _vDefaultEff[type] = qsk_atof(parser.GetValueToken().text);
                    });
}

// ---- the building ------------------------------------------------------------------------

CBuilding::~CBuilding()
{
    for (CPop* pop : *this) {
        // A pop that already points to another employer keeps it; only pointers to this dying
        // object are cleared.
        if (pop->_pEmployer == this)
            pop->SetEmployer(nullptr);
    }
}

const CPrice* CBuilding::GetInput() const
{
    // Null for a building without a valid type; callers take that as needing no input.
    return Valid(_nType) ? &_Input[_nType] : nullptr;
}

int CBuilding::GetOutput(int type)
{
    return Valid(type) ? _Output[type] : 0;
}

int CBuilding::GetOutput() const
{
    return Valid(_nType) ? _Output[_nType] : 0;
}

bool CBuilding::IsExpanding() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    // The comparison is strict, so on the finishing date itself the building no longer counts as
    // expanding. With no current date nothing is expanding.
    return today != nullptr && _Date > *today;
}

bool CBuilding::IsActive() const
{
    if (_bFrozen)
        return false;
    // Update raises the level as soon as an expansion is ordered, so a finished building goes from
    // 1 to 2 and keeps working. Level 1 with a date still ahead therefore means a first
    // construction, which does not work yet.
    return !(IsExpanding() && _fLevel < 2);
}

bool CBuilding::CanHaveWorker(const CPop* pop) const
{
    if (pop == nullptr)
        return false;
    const int type = pop->_nWorkforce;
    if (!MayHire(type))
        return false;
    if (IsFactory()) {
        // Craftsmen are accepted without any limit at this point; only clerks are rationed.
        if (type == WF_CRAFTSMEN)
            return true;
        int clerks = 0;
        int craftsmen = 0;
        for (const CPop* worker : *this) {
            clerks += worker->_nWorkforce == WF_CLERKS;
            craftsmen += worker->_nWorkforce == WF_CRAFTSMEN;
        }
        // Clerks must stay below twice the level and below the number of craftsmen before the new
        // one joins. At level 1 with 2 craftsmen and 1 clerk a second clerk fits (1 < 2 in both
        // tests), a third does not.
        return static_cast<float>(clerks) < 2 * _fLevel && clerks < craftsmen;
    }
    return true;
}

void CBuilding::AddWorker(CPop* pop, CState* state)
{
    // A pop already in the list is ignored, so it can neither appear twice nor be counted twice in
    // the state.
    if (pop == nullptr || Contains(pop))
        return;
    // A pop sits in one worker list only, or deleting it would leave the other dangling.
    if (pop->_pEmployer != nullptr && pop->_pEmployer != this)
        pop->_pEmployer->RemoveWorker(pop, StateOf(pop));
    Append(pop);
    pop->SetEmployer(this);
    // A null state skips the count, which is how ParseFields adds workers while a building is
    // being read.
    if (IsFactory() && state != nullptr && pop->WorkInFactory())
        ++state->_nFactoryWorkers;
}

void CBuilding::RemoveWorker(CPop* pop, CState* state)
{
    // Remove fails for a pop that is not in the list, and then nothing changes; the state's count
    // falls only for a real departure.
    if (pop == nullptr || !Remove(pop))
        return;
    // The pointer is cleared only while it still names this building, so an employer set elsewhere
    // survives.
    if (pop->_pEmployer == this)
        pop->SetEmployer(nullptr);
    if (IsFactory() && state != nullptr && pop->WorkInFactory())
        --state->_nFactoryWorkers;
}

void CBuilding::GetWorkerInformation(int& type1, int& count1, int& type2, int& count2) const
{
    type1 = type2 = WF_NONE;
    count1 = count2 = 0;
    for (const CPop* pop : *this) {
        // The first type met in list order becomes type1 and the next different one type2; pops of
        // a third type are not counted. Craftsman, clerk, craftsman gives 2 craftsmen and 1 clerk.
        if (type1 == WF_NONE || pop->_nWorkforce == type1) {
            type1 = pop->_nWorkforce;
            ++count1;
        } else if (type2 == WF_NONE || pop->_nWorkforce == type2) {
            type2 = pop->_nWorkforce;
            ++count2;
        }
    }
}

void CBuilding::PrefetchRecord() const
{
    // Prefetches are hints to the processor and change no result. Several addresses are named
    // because the fields lie far enough apart to fall on different cache lines.
    __builtin_prefetch(this);
    __builtin_prefetch(&_nType);
    __builtin_prefetch(&_Shapes);
    __builtin_prefetch(&_nShapesWorkers);
    // Its own line when the record starts mid-line.
    __builtin_prefetch(&_bShapesKnown);
}

void CBuilding::PrefetchWorkers() const
{
    // A stale copy is never read: only a kept one is asked for.
    if (!_bShapesKnown || _nShapesWorkers != GetStamp() || _Shapes.empty())
        return;
    // Asks for the first and last byte of the array, which covers both ends when it crosses a
    // cache line. The first worker's province follows, because SumWorkers reads its controller.
    // The test for an empty list above is what makes front() valid.
    const char* at = reinterpret_cast<const char*>(_Shapes.data());
    __builtin_prefetch(at);
    __builtin_prefetch(at + _Shapes.size() * sizeof(CWorkerShape) - 1);
    __builtin_prefetch(_Shapes.front().province);
}

const std::vector<CBuilding::CWorkerShape>& CBuilding::Shapes(const CQZCountry& country) const
{
    const CQZCulture* cultures = country._pCulture.get();
    const uint64_t culturesStamp = cultures != nullptr ? cultures->_Cultures.GetStamp() : 0;
    // The copy holds only while four things stand: no WorkerChanged call, the same worker list
    // stamp, the same country and the same stamp of its cultures. Anything new that enters base or
    // kind must be covered by one of these, or the sums go stale.
    if (_bShapesKnown && _nShapesWorkers == GetStamp() && _pShapesCountry == &country &&
        _nShapesCultures == culturesStamp)
        return _Shapes;
    _Shapes.clear();
    // Some room to grow: a hire then mostly needs no new block.
    const auto size = static_cast<size_t>(GetSize());
    // Growth leaves a quarter and four more: 8 workers reserve 8 + 2 + 4 = 14 places, so the next
    // six hires rebuild the copy in the same block.
    if (_Shapes.capacity() < size)
        _Shapes.reserve(size + size / 4 + 4);
    for (const CPop* pop : *this) {
        // The same factors, in the same order, as CPop::GetWorkEfficiency.
        float base = pop->GetLevelEfficiency();
        // A culture the country does not accept works at half efficiency. This is why the
        // cultures' stamp belongs to the test above.
        if (!country.AcceptsCulture(pop->_nCulture))
            base *= 0.5f;
        _Shapes.push_back({pop->_pProvince, base, pop->_nWorkforce == WF_CLERKS ? 1.0f : 0.5f});
    }
    _pShapesCountry = &country;
    _nShapesWorkers = GetStamp();
    _nShapesCultures = culturesStamp;
    _bShapesKnown = true;
    return _Shapes;
}

// Gives two sums over the workers: plain scales the input used, weighted scales the output made.
// With no country both are zero.
void CBuilding::SumWorkers(const CQZCountry* country, float& plain, float& weighted) const
{
    plain = 0;
    weighted = 0;
    if (country == nullptr)
        return;
    // Literacy, the kept share of work and the country's number are read afresh on every call. The
    // stored copy leaves them out, so they may change without making it stale.
    const float literacy = country->_vLiteracy;
    const float kept = CPop::GetWorkKept(country);
    const auto number = country->GetNumber();
    // The sums run in list order as before; only the pops' part of each term is kept.
    for (const CWorkerShape& worker : Shapes(*country)) {
        // A worker whose province is missing or controlled by another country adds nothing to
        // either sum, although it stays employed.
        const float efficiency =
            worker.province == nullptr || worker.province->GetController() != number
                ? 0.0f
                : worker.base * kept;
        // With literacy 0.6 a clerk weighs 0.3 + 1 = 1.3 and any other worker 0.3 + 0.5 = 0.8, so
        // clerks raise output more than they raise the use of inputs.
        const float weight = 0.5f * literacy + worker.kind;
        plain += efficiency;
        weighted += weight * efficiency;
    }
}

float CBuilding::GetEfficiency(const CQZCountry* country, const CProvince& province,
                               bool leaveOutWorkers) const
{
    // Leaving the workers out means a factor of 1, the same as a weighted sum of 5.
    float workers = 1;
    if (!leaveOutWorkers) {
        float plain, weighted;
        SumWorkers(country, plain, weighted);
        workers = weighted / 5;
    }
    return Efficiency(country, province, workers);
}

// Multiplies the factors of a day's output; any one of them at zero stops production. The workers'
// factor comes from the caller, so Process can sum the workers once for both input and output.
float CBuilding::Efficiency(const CQZCountry* country, const CProvince& province, float workers,
                            CProductionWalk* walk) const
{
    if (country == nullptr)
        return 0;
    const CQZCountry& e = *country;
    // Factories do not depend on the province's resource. For the other buildings an amount of 20
    // gives exactly 1, and 30 gives 1.5.
    const float base = IsFactory() ? 1.0f : static_cast<float>(province._nResourceAmount) * 0.05f;
    // Corruption buildings have no efficiency of their own.
    const float building =
        _nType >= 0 && _nType < kEfficiencyBuildingTypes ? e._vBuildingEff[_nType] : 0.0f;
    float hours = e._vWorkHourEff;
    static const float kHours[5] = {1.0f, 0.9f, 0.85f, 0.8f, 0.75f};
    // Only settings 1 to 4 shorten the result, so 2 multiplies by 0.85. Any other value leaves it
    // alone and never reaches the array, whose first entry is only a filler.
    if (e._nMaximumWorkhours >= 1 && e._nMaximumWorkhours <= 4)
        hours *= kHours[e._nMaximumWorkhours];
    const float production =
        walk != nullptr ? walk->Of(province) : province.GetProductionEfficiency();
    float result = workers * base * building * production * hours;
    // Without a bonus the factor is exactly 1: the walk over the pops is skipped.
    if (IsFarm() && e._vAristocratBonus != 0) {
        const float aristocrats = province.GetPopTally().aristocrats;
        assert(SameAsWalk(province, WF_ARISTOCRATS, aristocrats));
        // Capped at 1.5 but not from below: a sum of 4 with a bonus of 0.5 gives 1 + 4 * 0.1 * 0.5
        // = 1.2, while a sum of 20 would give 2 and is cut to 1.5.
        result *= std::min(1.5f, 1 + aristocrats * 0.1f * e._vAristocratBonus);
    } else if (IsFactory() && e._vCapitalistBonus != 0) {
        float capitalists = 0;
        // Capitalists are counted over the whole state, not only this province. Without a state
        // the sum stays 0 and the factor below is 1.
        if (CState* state = province._pState) {
            const CDate* today = CQZGame::GetCurrentDate();
            const int day = today != nullptr ? today->GetDayNumber() : -1;
            // The first factory of a state to ask on a given day adds up the provinces; the others
            // reuse that sum until the day changes. Without a current date day is -1 and the sum
            // is made on every call.
            if (day < 0 || state->_nCapitalistSizeDay != day) {
                for (const CProvince* member : *state) {
                    const float size = member->GetPopTally().capitalists;
                    assert(SameAsWalk(*member, WF_CAPITALISTS, size));
                    capitalists += size;
                }
                state->_vCapitalistSize = capitalists;
                state->_nCapitalistSizeDay = day;
            }
            capitalists = state->_vCapitalistSize;
        }
        result *= std::min(1.5f, 1 + capitalists * e._vCapitalistBonus * 0.1f);
    }
    // Countries run by the computer get a higher output at difficulty 2 and above; below that the
    // result is unchanged.
    if (country->IsComputerControlled()) {
        const int difficulty = CQZGame::GetDifficulty();
        if (difficulty >= 4)
            result *= 2;
        else if (difficulty == 3)
            result *= 1.5f;
        else if (difficulty == 2)
            result *= 1.1f;
    }
    return result;
}

CPrice CBuilding::GetNeed(const CQZCountry* country) const
{
    float plain, weighted;
    SumWorkers(country, plain, weighted);
    const CPrice* input = GetInput();
    // Five workers of efficiency 1 need the table input once, ten need it twice. Process scales by
    // the same factor.
    return input != nullptr ? *input * (plain / 5) : CPrice();
}

// The order matters: demand is recorded first, then the whole input is checked, and only then is
// stock taken and output added. An unaffordable day therefore uses up nothing but still shows its
// demand.
void CBuilding::Process(CQZCountry* country, CProvince& province, CProductionWalk* walk)
{
    if (country == nullptr)
        return;
    CQZCountry& e = *country;
    const int type = Valid(_nType) ? _nType : -1;
    if (!IsActive()) {
        // Only a building waiting for its first construction counts as idle; a frozen one does
        // not.
        if (!_bFrozen && type >= 0)
            ++e._nIdleBuildings[type];
        return;
    }
    // The province's line the efficiency reads last, asked for while the workers are summed.
    __builtin_prefetch(&province._pOwnerArea);
    float plain, weighted;
    SumWorkers(country, plain, weighted);
    const float factor = plain / 5;
    const CPrice* input = GetInput();
    bool afford = true;
    // A non-null input means the type is valid, so _InputQuick[type] below is in range. Inputs
    // that also ask for cash, manpower or leadership take the general path further down.
    if (input != nullptr && input->_vCash == 0 && input->_vManpower == 0 &&
        input->_vLeadership == 0) {
        // Goods only, the common case: the type's short list of goods instead of all 52 numbers.
        const std::vector<CQZResourceInfo>& goods = _InputQuick[type];
        for (const CQZResourceInfo& info : goods) {
            const float amount = info.amount * factor;
            e._vBuildingDemand[info.good] += amount;
            // The test for a positive amount lets a building without effective workers pass even
            // when the stock is empty or negative.
            if (amount > 0 && amount > e._vResources[info.good])
                afford = false;
        }
        if (afford) {
            // The clearing drops goods left from an earlier day, since the loop writes only the
            // goods in the short list.
            _LastInput.Clear();
            for (const CQZResourceInfo& info : goods) {
                const float amount = info.amount * factor;
                _LastInput._vGoods[info.good] = amount;
                if (amount > 0)
                    e.AddResource(info.good, -amount);
                // Good 0 is kept out of the consumption figures here, as in the general path,
                // which starts at 1.
                if (info.good >= 1)
                    e._vBuildingConsumption[info.good] += amount;
            }
        } else {
            // The full price is put together only when something is short, because the shortfall
            // is worked out from all of it.
            CPrice need;
            for (const CQZResourceInfo& info : goods)
                need._vGoods[info.good] = info.amount * factor;
            _Shortfall = need.GetAffordError(country);
        }
    } else {
        // A building without a valid type arrives here with an empty price.
        const CPrice need = input != nullptr ? *input * factor : CPrice();
        for (int good = 0; good < kPriceGoods; ++good)
            e._vBuildingDemand[good] += need._vGoods[good];
        afford = need.CanAfford(country, false);
        if (afford) {
            need.Use(country, 1.0f, EXPENSE_DEVELOPMENT);
            for (int good = 1; good < kPriceGoods; ++good)
                e._vBuildingConsumption[good] += need._vGoods[good];
            _LastInput = need;
        } else {
            _Shortfall = need.GetAffordError(country);
        }
    }
    if (afford) {
        _bLackingInput = false;
        // Input followed the plain sum, output follows the weighted one, so a literate country
        // makes more from the same goods.
        const float output = Efficiency(country, province, weighted / 5, walk);
        _vLastOutput = output;
        const int good = GetOutput();
        e.AddResource(good, output);
        e._vProducedToday[good] += output;
    } else {
        // _LastInput keeps its older figures on such a day; this flag makes GetProfit return 0
        // before it reads them.
        _bLackingInput = true;
        _vLastOutput = 0;
    }
    // A building short of input still adds its whole levels here; frozen and unfinished ones
    // returned earlier.
    if (type >= 0)
        e._nBuildingSize[type] += static_cast<int>(_fLevel);
}

float CBuilding::GetProfit() const
{
    if (_bLackingInput)
        return 0;
    float profit = CWorldMarket::GetPrice(GetOutput()) * _vLastOutput;
    const float fraction = _pOwner != nullptr ? _pOwner->GetImportCostFraction() : 1.0f;
    // Inputs are charged at market price times the owner's import fraction, good 0 left out.
    // Output 2 at price 3 and input 1 at price 4 with fraction 0.5 give 6 - 2 = 4.
    for (int good = 1; good < kPriceGoods; ++good)
        profit -= _LastInput._vGoods[good] * CWorldMarket::GetPrice(good) * fraction;
    return profit;
}

float CBuilding::GetPotentialProfit(const CQZCountry* country, const CProvince& province) const
{
    float profit = GetEfficiency(country, province, true) * CWorldMarket::GetPrice(GetOutput());
    const CPrice* input = GetInput();
    if (input == nullptr)
        return profit;
    // The import fraction comes from the building's owner, while the efficiency above is that of
    // the country passed in; the two can differ.
    const float fraction = _pOwner != nullptr ? _pOwner->GetImportCostFraction() : 1.0f;
    for (int good = 1; good < kPriceGoods; ++good)
        profit -= input->_vGoods[good] * 0.2f * CWorldMarket::GetPrice(good) * fraction;
    return profit;
}

CQZReturnType CBuilding::Update(CQZEvent* event)
{
    const auto type = static_cast<uint16_t>(event->GetType());
    if (type != kEventAddWorker && type != kEventRemoveWorker && type != kEventExpand)
        return kNotHandled;
    // The number alone is not enough: an event of another class carrying one of these numbers is
    // turned down before its record is read.
    auto* popEvent = dynamic_cast<CQZPopEvent*>(event);
    if (popEvent == nullptr)
        return kNotHandled;
    if (type == kEventExpand) {
        // The cost is charged before the level rises, and the new date is counted from today,
        // replacing any earlier one rather than adding to it.
        GetExpansionCost(_nType, _pOwner).Use(_pOwner, 1.0f, EXPENSE_DEVELOPMENT);
        if (const CDate* today = CQZGame::GetCurrentDate())
            _Date = *today + (Valid(_nType) ? _ConstructionTime[_nType] : CDate());
        SetLevel(_fLevel + 1);
        return kNotHandled;
    }
    // The event carries only the pop's identity. If the object is gone or is no pop, the event
    // still counts as handled and nothing changes.
    auto* pop = dynamic_cast<CPop*>(GetObjectFromID(DynamicID(popEvent->GetRecord()->id28)));
    if (pop == nullptr)
        return kHandled;
    if (type == kEventAddWorker) {
        if (pop->_pEmployer != nullptr && pop->_pEmployer != this)
            pop->_pEmployer->RemoveWorker(pop, StateOf(pop));
        AddWorker(pop, StateOf(pop));
    } else {
        RemoveWorker(pop, StateOf(pop));
    }
    return kHandled;
}

// ---- the block ---------------------------------------------------------------------------

CLScript* CBuilding::GetScript() const
{
    // Writes the keys that ParseFields reads, so a key added to one needs its counterpart in the
    // other.
    auto* list = new CLSList;
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    add("type", new CLIdentifier(GetToken(_nType)));
    add("level", new CLInteger(static_cast<int>(_fLevel)));
    add("id", GetID().GetScript());
    add("date", _Date.GetScript());
    // Frozen and location are written only when they differ from the defaults, which a reader
    // keeps when the key is absent.
    if (_bFrozen)
        add("frozen", new CLBool(true));
    // Workers are stored by identity alone, so the pops must already exist when this block is read
    // back.
    for (const CPop* pop : *this)
        add("pop", pop->GetID().GetScript());
    if (_nLocation != 0)
        add("location", new CLInteger(_nLocation));
    return list;
}

int CBuilding::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        // These three keys open a block and all others take a plain value. The form is checked
        // before the key is used, so the nested readers start only on a real block.
        const bool wantsBlock = Is(name, "date") || Is(name, "id") || Is(name, "pop");
        if (block != wantsBlock)
            parser.ParseError("unknown lhs in building");
        if (Is(name, "frozen")) {
            if (Is(value, "yes"))
                _bFrozen = true;
        } else if (Is(name, "level")) {
            SetLevel(static_cast<float>(ScriptAtoi(value.text)));
        } else if (Is(name, "location")) {
            _nLocation = ScriptAtoi(value.text);
        } else if (Is(name, "date")) {
            _Date.ParseFields(parser);
        } else if (Is(name, "type")) {
            const int type = FindType(value);
            if (type == kNoBuilding) {
                char message[640];
                std::snprintf(message, sizeof message, "Unknown building type '%s'", value.text);
                parser.ParseError(message);
            }
            _nType = type;
        } else if (Is(name, "id")) {
            CQZID id;
            id.ParseFields(parser);
            // Without its kind, or as a country's (written as a tag), the identity could be
            // written but never read again.
            if (id.type == kNoKind || id.type == kCountryKind)
                parser.ParseError("unknown lhs in building");
            Create(DynamicID(id));
        } else if (Is(name, "pop")) {
            CQZID id;
            id.ParseFields(parser);
            // An identity that leads to no pop is passed over silently, and the null state leaves
            // the count of factory workers untouched here.
            if (auto* pop = dynamic_cast<CPop*>(GetObjectFromID(DynamicID(id))))
                AddWorker(pop, nullptr);
        } else {
            parser.ParseError("unknown lhs in building");
        }
    });
    // Tested only after the whole block, because the id key may stand anywhere in it.
    if (GetID() == NOID)
        CQZDynamicObject::Create();
    return result;
}

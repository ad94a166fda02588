/*
 * Makes, changes, saves and loads population groups, and works out what each one yields its
 * country in a day. A pop's memory and its array of unmet shares come from two pools unless the
 * address sanitizer is on. Size, cash, culture, type and employer change through setters because
 * the province, and in part the employer, keep copies that must follow. GetScript writes the block
 * that ParseFields reads back. The need and militancy tables are class-wide: InitPriceDB fills
 * them and the reset stage clears them.
 */
#include "world/pop.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/excel_parse.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop_pool.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/world_market.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

// Holds the number last taken, not the next free one: Create adds one before it uses the value.
int32_t CPop::_PopID = 1;
CPrice CPop::_Life[kWorkforceTypes];
CPrice CPop::_Everyday[kWorkforceTypes];
CPrice CPop::_Luxury[kWorkforceTypes];
// Fractions, not percent: InitPriceDB divides the file's figures by 100.
float CPop::_MilChange[kMilChangeRows][kWorkforceTypes];

namespace {

// Registers the counter's return to its starting value, so numbering begins again after a reset
// just as at program start.
const CResetRegistration kResetPopNumber(ResetStage::kValues, "pop number",
                                         [] { CPop::_PopID = 1; });
const CResetRegistration kResetPopTables(ResetStage::kValues, "pop tables",
                                         [] { CPop::ResetTables(); });

// Before a current date exists the start date stands in for it, and with neither the year is 0, so
// callers need no null check of their own.
int CurrentYear()
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        today = CQZGame::GetStartDate();
    return today != nullptr ? today->year : 0;
}

// Number 0 and anything out of range mean no country. The result can also be null for a number in
// range, as the slot itself may be empty.
CQZCountry* CountryOf(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// A province that is missing or has no state counts as no colony, so the colony reductions are
// then not applied.
bool IsColony(const CProvince* province)
{
    return province != nullptr && province->_pState != nullptr && province->_pState->_bColony;
}

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// Reads one file of blocks named by workforce type into the table. Types the file doesn't mention
// keep what they had, which is why ResetTables has to clear the rows separately.
void ReadNeeds(const char* name, CPrice (&table)[kWorkforceTypes])
{
    CQZParser parser(name, "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        if (result == 0) {
            // No statement could be read here, so one token is dropped; without that the loop
            // would meet the same token again and never move on.
            parser.lexer->getTok();
            continue;
        }
        const bool block = parser.GetValueToken().type == TOK_LBRACE;
        const int type = CQZWorkforce::FindType(parser.GetNameToken());
        // A block has to be consumed whether or not its type is known. Left unread, the goods
        // inside it would be taken for type names on the next turns.
        if (type < kWorkforceTypes && block)
            table[type].ParseFields(parser);
        else if (block)
            parser.SkipBlock();
    }
}

} // namespace

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_POPS_OWN_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QZ_POPS_OWN_ALLOCATIONS)
#define QZ_POPS_OWN_ALLOCATIONS 1
#endif

// Wraps the array so that it can be made and freed as one object. GiveUnmet casts the array's
// address back to this struct, so share must stay the first member.
struct CPopUnmet {
    float share[kPriceGoods];
};

#ifndef QZ_POPS_OWN_ALLOCATIONS
constexpr size_t kPoolBlock = 1024;

// Never destroyed: a pop may outlive every other static.
CPopPool& Pool()
{
    static auto* pool = new CPopPool(sizeof(CPop), kPoolBlock);
    return *pool;
}

// Kept for the whole run like the pop pool, because each pop's destructor gives its array back
// here.
CPopPool& UnmetPool()
{
    static auto* pool = new CPopPool(sizeof(CPopUnmet), kPoolBlock);
    return *pool;
}
#endif

// The braces zero the array, so a new pop starts with no unmet need. The reference must later go
// to GiveUnmet, exactly once.
float (&TakeUnmet())[kPriceGoods]
{
#ifndef QZ_POPS_OWN_ALLOCATIONS
    return (new (UnmetPool().Take()) CPopUnmet{})->share;
#else
    return (new CPopUnmet{})->share;
#endif
}

void GiveUnmet(float (&unmet)[kPriceGoods])
{
    auto* shares = reinterpret_cast<CPopUnmet*>(&unmet);
#ifndef QZ_POPS_OWN_ALLOCATIONS
    shares->~CPopUnmet();
    UnmetPool().Give(shares);
#else
    delete shares;
#endif
}

} // namespace

// Only an object of exactly CPop's size fits a pool slot; a larger derived class goes to the
// general heap.
void* CPop::operator new(size_t size)
{
#ifndef QZ_POPS_OWN_ALLOCATIONS
    if (size == sizeof(CPop))
        return Pool().Take();
#endif
    // The sanitizer checks each pop as an allocation of its own.
    return ::operator new(size);
}

void CPop::operator delete(void* at, size_t size)
{
#ifndef QZ_POPS_OWN_ALLOCATIONS
    // The size picks the same route that operator new took. The virtual destructor makes it the
    // size of the real object, even when deletion goes through a base pointer.
    if (size == sizeof(CPop)) {
        Pool().Give(at);
        return;
    }
#endif
    (void)size;
    ::operator delete(at);
}

// The type is set first because UpdateIdeology chooses the ideology and both issues from it. The
// array is bound in the initializer list, as a reference member can't be set later.
CPop::CPop(int workforce) : _nWorkforce(workforce), _vUnmet(TakeUnmet())
{
    UpdateIdeology(1, true);
}

CPop::~CPop()
{
    // The employer's list would otherwise keep a pointer to a dead pop. The state is passed as
    // null when the pop stands in no province.
    if (_pEmployer != nullptr)
        _pEmployer->RemoveWorker(this, _pProvince != nullptr ? _pProvince->_pState : nullptr);
    GiveUnmet(_vUnmet);
}

bool CPop::Create()
{
    // The sum is made unsigned because signed overflow is undefined; past the largest number it
    // wraps to the negative ones.
    _PopID = static_cast<int32_t>(static_cast<uint32_t>(_PopID) + 1);
    _nIdeologyReset = 0;
    _nIssueReset = 0;
    return CQZDynamicObject::Create(DynamicID(kPopKind, static_cast<uint32_t>(_PopID)));
}

void CPop::AddCash(float amount)
{
    AddCashLater(amount);
    SyncCash();
}

// Brings the province's copy of this pop up to date. A pop not yet placed has no copy, so setters
// may be called before it has a province.
void CPop::Sync()
{
    if (_pProvince != nullptr)
        _pProvince->SyncPop(*this);
}

void CPop::TellEmployer()
{
    if (_pEmployer != nullptr)
        _pEmployer->WorkerChanged();
}

// The new size is stored before anyone is told, so that the employer and the province read the new
// value and not the old one.
void CPop::SetSize(float size)
{
    _vSize = size;
    TellEmployer();
    Sync();
}

// The employer isn't told, since its sums depend on size, culture and type but not on cash.
void CPop::SetCash(float cash)
{
    _vCash = cash;
    Sync();
}

void CPop::SetCulture(int culture)
{
    _nCulture = culture;
    TellEmployer();
    Sync();
}

void CPop::SetWorkforce(int workforce)
{
    _nWorkforce = workforce;
    TellEmployer();
    Sync();
}

// Changes the pop's pointer and the province's copy only; neither the old nor the new employer's
// worker list is touched here.
void CPop::SetEmployer(CBuilding* employer)
{
    _pEmployer = employer;
    Sync();
}

// The bounds are strict, so a size of exactly 0.2 already gives 0.75, and 0.5 or more gives the
// full 1.
float CPop::GetLevelEfficiency() const
{
    if (_vSize < 0.005f)
        return 0.33f;
    if (_vSize < 0.2f)
        return 0.5f;
    if (_vSize < 0.5f)
        return 0.75f;
    return 1.0f;
}

float CPop::GetWorkKept(const CQZCountry* country)
{
    if (country == nullptr)
        return 1;
    // Each point of exhaustion costs 5 percent, or a tenth of that for a computer player: at 4
    // points a human's country keeps 0.8 and a computer's 0.98.
    float loss = 0.05f * country->_vWarExhaustion;
    if (country->IsComputerControlled())
        loss /= 10;
    return 1 - loss;
}

float CPop::GetWorkEfficiency(const CQZCountry* country, float kept) const
{
    if (country == nullptr || _pProvince == nullptr ||
        _pProvince->GetController() != country->GetNumber())
        return 0;
    // The factors multiply. A pop of size 0.3 in a culture the country doesn't accept, with 0.8
    // kept, works at 0.75 * 0.5 * 0.8 = 0.3.
    float efficiency = GetLevelEfficiency();
    if (!country->AcceptsCulture(_nCulture))
        efficiency *= 0.5f;
    return efficiency * kept;
}

float CPop::GetWorkEfficiency(const CQZCountry* country) const
{
    return GetWorkEfficiency(country, GetWorkKept(country));
}

float CPop::GetRPGain(const CQZCountry* country) const
{
    if (country == nullptr || !country->AcceptsCulture(_nCulture))
        return 0;
    return ResearchGain(*country);
}

float CPop::GetWeightedSize(const CQZCountry* country) const
{
    // Both reductions can apply together: the colony halves the size first and the citizenship
    // share then scales what is left. Without a country only the colony counts.
    float size = _vSize;
    if (IsColony(_pProvince))
        size *= 0.5f;
    // The citizenship policy is the fourth of a party's five.
    if (country != nullptr && !country->AcceptsCulture(_nCulture))
        size *= CitizenshipShare(country->GetRulingPolicy(3));
    return size;
}

float CPop::GetEducationBaseCost(const CProvince* province) const
{
    return EducationBaseCost(IsColony(province));
}

float CPop::GetMilitaryBaseCost(const CProvince* province) const
{
    return MilitaryBaseCost(IsColony(province));
}

bool CPop::IsSimilar(const CPop& other) const
{
    return _nCulture == other._nCulture && _nWorkforce == other._nWorkforce;
}

bool CPop::IsSame(const CPop& other) const
{
    return IsSimilar(other) && _nReligion == other._nReligion;
}

void CPop::UpdateIdeology(int nationalValue, bool resetIssues)
{
    ChooseIdeology(nationalValue, resetIssues, CurrentYear());
}

// ---- the day ---------------------------------------------------------------------------

void CPop::DailyProcess(const CPopPolitics& view, CProvince* province, float& education,
                        float& military, float& manpower, float& leadership, float& research)
{
    // The politics step comes first, so the costs and gains below are worked out from the pop as
    // that step leaves it.
    UpdateStats(view, province);
    education += GetEducationBaseCost(province);
    military += GetMilitaryBaseCost(province);
    research += GetRPGain(view.country);
    // Leadership needs an accepted culture. Research has the same condition inside GetRPGain,
    // while manpower is added for every culture.
    if (view.country != nullptr && view.country->AcceptsCulture(_nCulture))
        leadership += GetLeadershipGain();
    manpower += GetManpowerGain();
}

void CPop::DailyProcess(CQZCountry* country, CProvince* province, float& education, float& military,
                        float& manpower, float& leadership, float& research)
{
    // Builds the country's view for this one pop. A caller with many pops of one country should
    // build it once and use the other overload.
    DailyProcess(CPopPolitics(country), province, education, military, manpower, leadership,
                 research);
}

// ---- the decided building ----------------------------------------------------------------

namespace {

constexpr int kClipperShipyard = 31;
constexpr int kSteamerShipyard = 32;

// Types that need a shortage of their output once the country owns one.
bool OnlyWhenShort(int type)
{
    switch (type) {
    case 20: // steel
    case 21: // cement
    case 23: // fuel
    case 24: // ammunition
    case 25: // small arms
    case 26: // artillery
    case 27: // barrels
    case 28: // fertilizer
    case 29: // explosives
    case 30: // dye
    case kClipperShipyard:
    case kSteamerShipyard:
    case 33: // machine parts
    case 36: // electric gear
    case 40: // canned food
    case 41: // fabric
    case 44: // lumber
    case 49: // synthetic oil
        return true;
    default:
        return false;
    }
}

// Each good the type consumes must be in surplus in one of two places: on the world market with
// stock in the pool, or at home, where the owner made more today than its buildings asked for. One
// good that fails both tests rules the type out.
bool InputsAvailable(int type, const CQZCountry* owner)
{
    const CWorldMarket* market = CWorldMarket::Get();
    bool any = false;
    for (int good = 1; good < kPriceGoods; ++good) {
        if (CBuilding::_Input[type]._vGoods[good] == 0)
            continue;
        any = true;
        const bool onMarket = market != nullptr &&
                              market->_vSupply[good] > market->_vDemand[good] &&
                              market->_vPool[good] > 0;
        const bool athome =
            owner != nullptr && owner->_vProducedToday[good] > owner->_vBuildingDemand[good];
        if (!onMarket && !athome)
            return false;
    }
    // A type with no inputs at all answers false and so never passes the search.
    return any;
}

} // namespace

int CPop::CalculateDeciderdBuilding(const CQZCountry* country)
{
    // Without a country, province or state nothing can be tested, so the earlier decision stands.
    if (country == nullptr || _pProvince == nullptr || _pProvince->_pState == nullptr)
        return _nDecidedBuilding;
    const CDate* today = CQZGame::GetCurrentDate();
    const CDate date = today != nullptr ? *today : CDate();
    // A size from a file could be any float: its hundredths are taken within int range.
    const double hundredths = std::clamp(std::trunc(100.0 * _vSize), -1e9, 1e9);
    // The seed mixes the pop's number, the date and the size, so the same pop on the same day with
    // the same size starts at the same type, while other pops spread out. The sum is 64-bit so
    // that it can't overflow.
    const int64_t base = static_cast<int64_t>(GetID().number) + date.year +
                         static_cast<int64_t>(hundredths) + date.day + date.GetDayNumber();
    // The province's owner may be another country than the one asking: inputs are judged by the
    // owner's production, permissions and shortages by the asking country.
    const CQZCountry* owner = CountryOf(_pProvince->GetOwner());
    const int capital = _pProvince->_pState->GetCapital();
    // Each step adds the base's remainder by 29 to the slot. With remainder 5 the slots run 5, 10,
    // 15, 20, 25, 1 and on; as 29 is prime, a positive base with a remainder other than 0 reaches
    // all 29 before any repeats.
    auto next = [&](int previous) {
        const int64_t seed = base + previous;
        if (seed == 0)
            return 1;
        // A negative seed (a date from a bad file) still names one of the 29 types.
        const int k = static_cast<int>(seed % 29);
        return k < 0 ? k + 29 : k;
    };
    // Each test reads only what this call leaves alone, so a type's answer is kept; the cheap
    // tests go first.
    int8_t known[29] = {};
    auto test = [&](int type) {
        if (country->_bAllowedBuilding[type] == 0 || !InputsAvailable(type, owner) ||
            !country->CanBuildFactory(type, capital))
            return false;
        // The first building of such a type needs no shortage. Once the country has one, working
        // or idle, its output must be a factory good that the country's buildings demand more of
        // than it produced today.
        if (OnlyWhenShort(type) &&
            (country->_nBuildingSize[type] != 0 || country->_nIdleBuildings[type] != 0)) {
            const int output = CBuilding::GetOutput(type);
            if (output <= 0 || output >= CGoods::kGoods || !CGoods::_isForFactories[output] ||
                !(country->_vBuildingDemand[output] > country->_vProducedToday[output]))
                return false;
        }
        return true;
    };
    auto passes = [&](int slot) {
        // 0 means not tested yet, 1 passed and -1 failed, so a slot met again costs no second
        // test.
        if (known[slot] == 0)
            known[slot] = test(slot + kFirstFactoryType) ? 1 : -1;
        return known[slot] > 0;
    };
    int k = next(0);
    // The search gives up after 100 steps and the slot it stands on is used all the same, so the
    // answer alone doesn't prove that the country can build the type.
    for (int tested = 0; tested < 100 && !passes(k); ++tested)
        k = next(k);
    int type = k + kFirstFactoryType;
    // The swap comes after the search and asks only whether the steamer yard is allowed, not for
    // its inputs or a shortage.
    if (type == kClipperShipyard && country->_bAllowedBuilding[kSteamerShipyard] != 0)
        type = kSteamerShipyard;
    _nDecidedBuilding = type;
    return type;
}

// ---- the block ---------------------------------------------------------------------------

CLScript* CPop::GetScript() const
{
    auto* list = new CLSList;
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    // A value without a token is written as the word none, so that the key still has a value to
    // parse.
    auto name = [](const char* token) {
        return new CLIdentifier(token != nullptr ? token : "none");
    };
    // Only the number is written; ParseFields supplies the pop kind again when it reads it.
    add("id", new CLInteger(static_cast<int>(GetID().number)));
    const char* tag = CQZCulture::GetTag(_nCulture);
    add("culture", new CLString(tag != nullptr ? tag : ""));
    add("workforce", name(CQZWorkforce::GetToken(_nWorkforce)));
    add("religion", name(CQZReligion::GetToken(_nReligion)));
    add("ideology", name(CQZIdeology::GetToken(_nIdeology)));
    add("dominant_issue", name(CParty::GetPolicyToken(_nDominantIssue)));
    add("secondary_issue", name(CParty::GetPolicyToken(_nSecondaryIssue)));
    add("militancy", new CLFloat(_vMilitancy));
    add("consciousness", new CLFloat(_vConsciousness));
    add("size", new CLFloat(_vSize));
    add("cash", new CLFloat(_vCash));
    // Both counters are left out at 0, which is what a newly made pop holds anyway.
    if (_nIdeologyReset > 0)
        add("ideology_reset", new CLInteger(_nIdeologyReset));
    if (_nIssueReset > 0)
        add("issue_reset", new CLInteger(_nIssueReset));
    if (!(_Rebel == NOID))
        add("rebel", _Rebel.GetScript());
    return list;
}

int CPop::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        // The input ended without a closing brace. This path gives no identity to a pop whose id
        // was not read, unlike the brace below.
        if (result == -1)
            return -1;
        if (result == 0) {
            // Takes the closing brace, so that the caller goes on after the block.
            parser.lexer->getTok();
            if (GetID() == NOID)
                Create();
            return 0;
        }
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        const bool block = value.type == TOK_LBRACE;
        // The rebel's identity is the one value written as a block. The test catches both
        // mistakes: a block under another key, and a plain value under rebel.
        if (block != Is(name, "rebel"))
            parser.ParseError("Unknown type in Pop");
        if (Is(name, "id")) {
            const int number = ScriptAtoi(value.text);
            Create(DynamicID(kPopKind, static_cast<uint32_t>(number)));
            // A pop made after the load must never take a number the block registered.
            _PopID = std::max(_PopID, number);
        } else if (Is(name, "culture")) {
            // Culture, type, size and cash go through the setters, so a pop already placed or
            // employed keeps its copies right while it is being read.
            SetCulture(CQZCulture::Which(value.text));
        } else if (Is(name, "workforce")) {
            const int type = CQZWorkforce::FindType(value);
            if (type >= kWorkforceTypes)
                parser.ParseError("Unknown type in Pop");
            SetWorkforce(type);
        } else if (Is(name, "religion")) {
            // A religion or ideology that has no token is dropped and the pop keeps the one it
            // had.
            const int religion = CQZReligion::FindType(value);
            if (CQZReligion::GetToken(religion) != nullptr)
                _nReligion = religion;
        } else if (Is(name, "ideology")) {
            const int ideology = CQZIdeology::FindType(value);
            if (CQZIdeology::GetToken(ideology) != nullptr)
                _nIdeology = ideology;
        } else if (Is(name, "dominant_issue")) {
            _nDominantIssue = CParty::FindPolicyType(value);
        } else if (Is(name, "secondary_issue")) {
            _nSecondaryIssue = CParty::FindPolicyType(value);
        } else if (Is(name, "militancy")) {
            _vMilitancy = qsk_atof(value.text);
        } else if (Is(name, "consciousness")) {
            _vConsciousness = qsk_atof(value.text);
        } else if (Is(name, "size")) {
            SetSize(qsk_atof(value.text));
        } else if (Is(name, "cash")) {
            SetCash(qsk_atof(value.text));
        } else if (Is(name, "ideology_reset")) {
            // A negative count is read as 0, in line with GetScript, which writes only counts
            // above 0.
            _nIdeologyReset = std::max(0, ScriptAtoi(value.text));
        } else if (Is(name, "issue_reset")) {
            _nIssueReset = std::max(0, ScriptAtoi(value.text));
        } else if (Is(name, "rebel")) {
            // Parsed into a local first, because its fields must be consumed and checked before
            // the pop takes the identity.
            CQZID rebel;
            rebel.ParseFields(parser);
            // Without its kind, or as a country's (written as a tag), the identity could be
            // written but never read again.
            if ((rebel.type == kNoKind && !(rebel == NOID)) || rebel.type == kCountryKind)
                parser.ParseError("Unknown type in Pop");
            _Rebel = rebel;
        } else {
            parser.ParseError("Unknown type in Pop");
        }
    }
}

// ---- the class tables --------------------------------------------------------------------

void CPop::ResetTables()
{
    for (int type = 0; type < kWorkforceTypes; ++type) {
        _Life[type].Clear();
        _Everyday[type].Clear();
        _Luxury[type].Clear();
    }
    for (auto& row : _MilChange)
        std::fill(std::begin(row), std::end(row), 0.0f);
}

// Fills the tables in place without clearing them, so values left from an earlier load remain
// wherever the files say nothing.
void CPop::InitPriceDB()
{
    ReadNeeds("db\\economy\\life-need.txt", _Life);
    ReadNeeds("db\\economy\\everyday-need.txt", _Everyday);
    ReadNeeds("db\\economy\\luxury-need.txt", _Luxury);
    CExcelParse table("db\\reform_effects.csv");
    table.skip_rows(1);
    char label[256];
    for (auto& row : _MilChange) {
        // The label is read only to step over the row's first column. If the file has fewer rows
        // than the table, reading stops and the remaining rows keep their values.
        if (!table.parse_string(label))
            break;
        for (float& value : row) {
            // Starts at 0 so that a cell which yields nothing counts as no effect. A cell of 5 is
            // stored as 0.05.
            float percent = 0;
            table.parse_float(&percent);
            value = percent * 0.01f;
        }
    }
}

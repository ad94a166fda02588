/*
 * Moves each pop's consciousness and militancy day by day, re-chooses its issues and ideology, and
 * sums a province's pops into population, research, manpower, cost and revolt figures. A
 * CPopPolitics holds what the pops of one country share and a CPopPlace what those of one province
 * share, so that the steps for a pop read few other records. DailyPass picks the view that rates
 * revolts and hands over to PassPops, which takes pops in chunks: drifts, then the issues of those
 * due, then the sums. Drifts and issues are written twice, for one pop and for four side by side,
 * and a rule changed in one must change in the other.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/text_format.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/pop_pass.h"
#include "world/province.h"
#include "world/social_reform_row.h"
#include "world/state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>

// The steps of the pops' daily pass, inlined into it.
#define QZ_HOT inline __attribute__((always_inline))

namespace {

// Six words of 64 bits have room for cultures 0 to 383; a culture sits at bit culture % 64 of word
// culture / 64. More cultures than that need a longer array wherever a 6 is written for these
// words.
static_assert(kCultureCount <= 6 * 64, "the accepted-culture table holds every culture");

// The first rows of the reform-effect table.
constexpr int kVotingRow = 0;
// Voting rights fill rows 0 to 3, one a level. Meetings are a flag and not a level, so they take
// two rows of which one applies; press then has rows 6 to 8, parties 9 to 11 and unions 12 to 15.
constexpr int kMeetingsAllowedRow = 4;
constexpr int kMeetingsBannedRow = 5;
constexpr int kPressRow = 6;
constexpr int kPartiesRow = 9;
constexpr int kUnionsRow = 12;
// From here on the groups start five rows apart and are reached through SocialReformRow, which
// takes the country's offset along with the level. A negative row from it stands for an attitude
// of 0.
constexpr int kMinimumWagesRow = 16;
constexpr int kWorkhoursRow = 21;
constexpr int kSafetyRow = 26;
constexpr int kHealthRow = 31;
constexpr int kUnemploymentRow = 36;
constexpr int kPensionRow = 41;

// How many pops ahead the daily pass asks for.
constexpr size_t kPassAhead = 12;
// How many pops the daily pass steps before it re-chooses their issues.
constexpr size_t kPassChunk = 16;

// Asks for the two cache lines a pool's pop lies on: it starts a line and fills two.
static_assert(sizeof(CPop) > 64 && sizeof(CPop) <= 128, "a pop fills two cache lines");
QZ_HOT void PrefetchPop(const CPop* pop)
{
    const char* at = reinterpret_cast<const char*>(pop);
    __builtin_prefetch(at);
    // The last byte lies 64 to 127 bytes in, by the assert above, so for a pop that starts a line
    // it falls on the second one. A prefetch is a hint and does not fault, whatever the pointer.
    __builtin_prefetch(at + sizeof(CPop) - 1);
}

// Number 0, the owner of unowned land, gives null just as numbers outside the table do, so callers
// have to test the result before reading it.
CQZCountry* CountryOf(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Both breakdowns write here; each call empties it first.
char mil_rollo[4096];

// The cast gives null for an object that is not a party and passes a null on as null, so a single
// test at the caller covers both.
const CParty* PartyOf(const CQZID& id)
{
    return dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(id));
}

// Guards the tables indexed by type. Where a pop's type fails this test, the drifts and the issues
// read the slaves' entries of the view instead.
bool ValidType(int type)
{
    return type >= 0 && type < kWorkforceTypes;
}

// The table's value times 2 times the plurality: 0.02 at plurality 0.25 gives 0.01, and plurality
// 0 silences all reforms. ReformRows::Sum multiplies in the same order, so that the lines of a
// breakdown agree with the drift.
float Attitude(const CQZCountry* country, int row, int type)
{
    if (country == nullptr || !ValidType(type) || row < 0 || row >= kMilChangeRows)
        return 0;
    return CPop::_MilChange[row][type] * 2 * country->_vPlurality;
}

// Without the range test a level too high would read the next reform's rows: voting level 4 would
// land on row 4, which belongs to meetings. Such a level counts as no attitude.
float Political(const CQZCountry* country, int type, int base, int level, int levels)
{
    if (level < 0 || level >= levels)
        return 0;
    return Attitude(country, base + level, type);
}

// Only the lower end is tested here, for the negative row that means no attitude; Attitude tests
// the upper end against the table's size.
float Social(const CQZCountry* country, int type, int base, int level, int offset)
{
    const int row = SocialReformRow(base, level, offset);
    return row >= 0 ? Attitude(country, row, type) : 0.0f;
}

// The pop's stratum's tax, a fraction; 0 for slaves.
float OwnTax(const CQZCountry* country, int type)
{
    if (CPop::IsPoor(type))
        return country->_vPoorTax;
    if (CPop::IsMiddle(type))
        return country->_vMiddleTax;
    if (CPop::IsRich(type))
        return country->_vRichTax;
    return 0;
}

// The plain average of the other two strata's taxes: a poor pop under a middle tax of 0.3 and a
// rich tax of 0.5 compares its own with 0.4. A type in no stratum gets 0 here and from OwnTax, so
// the comparison in the economy issue finds no difference.
float OtherTax(const CQZCountry* country, int type)
{
    if (CPop::IsPoor(type))
        return (country->_vMiddleTax + country->_vRichTax) / 2;
    if (CPop::IsMiddle(type))
        return (country->_vPoorTax + country->_vRichTax) / 2;
    if (CPop::IsRich(type))
        return (country->_vMiddleTax + country->_vPoorTax) / 2;
    return 0;
}

// Adds the raw levels, with meetings as 1 or 0 since the flag is only tested against 0. The view's
// constructor divides the total by 25 for the spending term.
int ReformTotal(const CQZCountry& country)
{
    return (country._bPublicMeetings != 0 ? 1 : 0) + country._nPressRights +
           country._nVotingRights + country._nPoliticalParties + country._nTradeUnions +
           country._nMaximumWorkhours + country._nMinimumWages + country._nSafetyRegulations +
           country._nUnemploymentSubsidies + country._nHealthCare + country._nPensionFunds;
}

// The count belongs to the whole state, so every province of it gives the same number. It is cut
// towards zero, 3.9 to 3, and a province without a state counts 0.
int StateClergy(const CProvince* province)
{
    return province != nullptr && province->_pState != nullptr
               ? static_cast<int>(province->_pState->_vClergyCount)
               : 0;
}

// A province without a state is no colony, so its pops feel the reforms whatever their culture.
bool IsColonyState(const CProvince* province)
{
    return province != nullptr && province->_pState != nullptr && province->_pState->_bColony;
}

// True at the first unit that is not the rebels'. The owner's own units count as much as another
// country's, since only the rebel country is left out. The answer takes 0.2 from the militancy
// drift of the province's pops.
bool HasForeignTroops(const CProvince* province)
{
    if (province == nullptr)
        return false;
    for (const CQZUnit* unit : province->_Units)
        if (unit != nullptr && unit->_nOwner != kRebelCountry)
            return true;
    return false;
}

// std::lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. TakeIssues counts down
// the issues' freeze by this, so a consciousness below 0.5 thaws nothing.
int RoundHalfAway(float value)
{
    return static_cast<int>(std::lround(value));
}

// A negative number prints its own minus, so only a positive one needs a sign put before it; 0
// gets none.
const char* Sign(double value)
{
    return value > 0 ? "+" : "";
}

// Appends the key's text filled with the arguments.
void Line(char* desc, const char* key, std::initializer_list<FormatArg> args)
{
    if (desc == nullptr)
        return;
    // The end is found by walking the text, so desc must already be terminated. The room left is
    // counted from mil_rollo's size: after 100 characters 3996 remain. Only mil_rollo, or a buffer
    // at least as large, may be passed.
    const size_t used = std::strlen(desc);
    FormatText(desc + used, sizeof(mil_rollo) - used, TextStrings.GetString(key), args);
}

// Like Line, but the format is given directly instead of being looked up by key, for lines whose
// title is itself a looked-up text among the arguments.
void RawLine(char* desc, const char* format, std::initializer_list<FormatArg> args)
{
    if (desc == nullptr)
        return;
    const size_t used = std::strlen(desc);
    FormatText(desc + used, sizeof(mil_rollo) - used, format, args);
}

// The government's consciousness and militancy terms for a pop of that ideology.
void GovernmentTerms(const CQZCountry& country, const CParty* ruling, int ideology,
                     float& consciousness, float& militancy)
{
    const float plurality = country._vPlurality;
    consciousness = 0;
    militancy = 0;
    switch (country._nGovernment) {
    case GOVERNMENT_DEMOCRACY:
        // Democracy only calms, and calms every ideology alike: plurality 0.5 gives a militancy
        // term of -0.1 and leaves consciousness at 0.
        militancy = -plurality / 5;
        break;
    case GOVERNMENT_MONARCHY:
        // Pops close to the conservatives keep both terms at 0. For the others plurality 0.4 gives
        // consciousness 0.1 and militancy 0.4 / 2.5 = 0.16.
        if (!CQZIdeology::IsCloseMatch(ideology, ID_CONSERVATIVE)) {
            consciousness = 0.25f * plurality;
            militancy = plurality / 2.5f;
        }
        break;
    case GOVERNMENT_PRESIDENTIAL_DICTATORSHIP:
        // With no ruling party every pop counts as opposed; the null test has to come first, as
        // the match reads the party's ideology. At plurality 0.4 an opposed pop gets 0.1 and 0.2.
        if (ruling == nullptr || !CQZIdeology::IsCloseMatch(ruling->_nIdeology, ideology)) {
            consciousness = 0.25f * plurality;
            militancy = 0.5f * plurality;
        }
        break;
    case GOVERNMENT_PROLETARIAN_DICTATORSHIP:
        if (!CQZIdeology::IsCloseMatch(ideology, ID_SOCIALIST)) {
            consciousness = 0.25f * plurality;
            militancy = 0.5f * plurality;
        }
        break;
    // Any other government leaves both terms at the 0 set before the switch, so callers may pass
    // variables that hold old values.
    default:
        break;
    }
}

// The consciousness drift's tax term for a tax of that fraction.
float ConsciousnessTax(float tax)
{
    // The tax is read in percent and the term turns at 33: a tax of 0.20 gives -13 / 200 = -0.065
    // and one of 0.53 gives 20 / 200 = 0.1. Both branches reach 0 at 33, so there is no jump.
    const float t = tax * 100;
    return t < 33 ? -(33 - t) / 200 : (t - 33) / 200;
}

// An exhaustion of 4 adds 0.1 to the drift. The view's head and the breakdown's line both take the
// term from here, so text and sum agree.
float Exhaustion(const CQZCountry& country)
{
    return 0.025f * country._vWarExhaustion;
}

// The rows of the eleven attitudes of a type's reform terms at the country's levels, the same
// for every type; -1 where the attitude is 0.
struct ReformRows {
    ReformRows(const CQZCountry& country, int offset)
    {
        // The same range test as Political makes, but a level out of range gives -1 rather than 0,
        // since Sum still has to look the row up for each type.
        auto political = [](int base, int level, int levels) {
            return level >= 0 && level < levels ? base + level : -1;
        };
        row[0] = political(kVotingRow, country._nVotingRights, 4);
        row[1] = political(kPressRow, country._nPressRights, 3);
        row[2] = political(kPartiesRow, country._nPoliticalParties, 3);
        row[3] = political(kUnionsRow, country._nTradeUnions, 4);
        // One of the two rows applies whatever the flag holds, so this entry is the one political
        // row that does not come out as -1 for an odd level.
        row[4] = country._bPublicMeetings != 0 ? kMeetingsAllowedRow : kMeetingsBannedRow;
        row[5] = SocialReformRow(kWorkhoursRow, country._nMaximumWorkhours, offset);
        row[6] = SocialReformRow(kMinimumWagesRow, country._nMinimumWages, offset);
        row[7] = SocialReformRow(kSafetyRow, country._nSafetyRegulations, offset);
        row[8] = SocialReformRow(kHealthRow, country._nHealthCare, offset);
        row[9] = SocialReformRow(kUnemploymentRow, country._nUnemploymentSubsidies, offset);
        row[10] = SocialReformRow(kPensionRow, country._nPensionFunds, offset);
        // Rows past the table's end become -1 as well. Sum then needs one test a row and cannot
        // read beyond _MilChange, and it gives 0 where Attitude would.
        for (int& r : row)
            if (r >= kMilChangeRows)
                r = -1;
    }
    // The five political and six social attitudes of the type, added in the order the
    // attitude functions' sum takes them.
    float Sum(const CQZCountry& country, int type) const
    {
        // The type is not tested here, unlike in Attitude, so Sum may only be asked for 0 to
        // kWorkforceTypes - 1, as the view's constructor does. The factors stand in Attitude's
        // order so that the floats come out alike.
        auto term = [&](int r) {
            return r >= 0 ? CPop::_MilChange[r][type] * 2 * country._vPlurality : 0.0f;
        };
        float sum = term(row[0]);
        for (size_t i = 1; i < std::size(row); ++i)
            sum += term(row[i]);
        return sum;
    }
    int row[11];
};

// CParty::GetCategory of the first 32 policies, a fixed table.
struct CategoryTable {
    CategoryTable()
    {
        for (int policy = 0; policy < 32; ++policy)
            of[policy] = static_cast<int8_t>(CParty::GetCategory(policy));
    }
    // One byte a policy, so the categories have to stay within -128 to 127.
    int8_t of[32];
};

const CategoryTable& PolicyCategories()
{
    // Built at the first call and once only, so it does not depend on the order in which the
    // program's globals are set up.
    static const CategoryTable table;
    return table;
}

// Each country's accepted cultures as bits, made again when its list's stamp moves: a view
// then copies six words instead of walking the list.
struct AcceptedCopy {
    // A copy holds only while both the culture record's address and its list's stamp match: the
    // first changes when the country is given another record, the second when the list itself
    // changes. Null means not filled yet, and since AcceptedBits is asked only for a country that
    // has a record, the first ask fills the copy.
    const CQZCulture* cultures = nullptr;
    uint64_t stamp = 0;
    uint64_t bits[6] = {};
};
AcceptedCopy gAccepted[kCountryCount];
// A reset empties the copies. Otherwise a culture record made afterwards could stand at an old
// address with an equal stamp, and AcceptedBits would hand out the earlier game's cultures.
const CResetRegistration kResetAccepted(ResetStage::kValues, "accepted cultures", [] {
    std::fill(std::begin(gAccepted), std::end(gAccepted), AcceptedCopy{});
});

// The country must have a culture record, for its stamp is read without a null test. The
// constructor of the view checks that before it calls.
void AcceptedBits(const CQZCountry& country, uint64_t (&bits)[6])
{
    const CQZCulture* cultures = country._pCulture.get();
    const int number = country.GetNumber();
    // A country whose number lies outside the table has no slot to keep a copy in, so its bits are
    // made in this local one at each call.
    AcceptedCopy scratch;
    AcceptedCopy& copy = number >= 0 && number < kCountryCount ? gAccepted[number] : scratch;
    if (&copy == &scratch || copy.cultures != cultures ||
        copy.stamp != cultures->_Cultures.GetStamp()) {
        // Cleared first, because the loop only sets bits and a culture taken off the list has to
        // lose its own.
        std::fill(std::begin(copy.bits), std::end(copy.bits), 0);
        // Culture 70 sets bit 6 of word 1. Numbers outside the table are skipped here; Accepts
        // asks the country itself about those.
        for (int culture : cultures->_Cultures)
            if (culture >= 0 && culture < kCultureCount)
                copy.bits[culture / 64] |= uint64_t{1} << (culture % 64);
        copy.cultures = cultures;
        copy.stamp = cultures->_Cultures.GetStamp();
    }
    std::copy(std::begin(copy.bits), std::end(copy.bits), std::begin(bits));
}

} // namespace

namespace {

// The two default issues of each type.
const int32_t kIssues[kWorkforceTypes][2] = {
    {TP_PROTECTIONISM, WP_JINGOISM},   {WP_JINGOISM, TP_PROTECTIONISM},
    {RP_MORALISM, TP_PROTECTIONISM},   {EP_LAISSEZ_FAIRE, TP_FREE_TRADE},
    {TP_FREE_TRADE, WP_PRO_MILITARY},  {EP_INTERVENTIONISM, RP_PLURALISM},
    {WP_PRO_MILITARY, RP_SECULARIZED}, {WP_ANTI_MILITARY, RP_SECULARIZED},
    {EP_STATE_CAPITALISM, RP_ATHEISM}, {MP_FULL_CITIZENSHIP, EP_PLANNED_ECONOMY}};

// The radical ideology a pop of that number turns to in that year, and whether its province's
// owner is revanchist (only asked from 1905 on).
QZ_HOT int RadicalOf(const CPop& pop, int number, int year, bool& revanchist)
{
    // The pop's number and its whole points of consciousness spread the turns over the years. With
    // c = 47, c % 40 is 7 and c % 15 is 2: the pop's radical is liberal before 1855, socialist
    // from then on, and fascism comes into question from 1907.
    const int c = static_cast<int>(pop._vConsciousness) + number;
    revanchist = false;
    // Below 1905 + c % 15, which a c not below 0 keeps from 1905 on, no owner is asked; below
    // 1848 + c % 40 no pop turns radical.
    if (c >= 0 && year < 1905) {
        // c % 40 adds 0 to 39 years and so cannot pull the turn below 1848; for these years the
        // remainder need not be worked out.
        if (year < 1848)
            return ID_LIBERAL;
        return year < 1848 + c % 40 ? ID_LIBERAL : ID_SOCIALIST;
    }
    // The full rule, for 1905 and later and for a negative c. C++ gives a negative c a negative
    // remainder, so c = -3 moves the years to 1845 and 1902, which is why the shortcut above is
    // closed to it.
    int radical = year < 1848 + c % 40 ? ID_LIBERAL : ID_SOCIALIST;
    if (year >= 1905 + c % 15) {
        // It is the owner of the pop's province that is asked, not the country of the view. A pop
        // without a province, or in unowned land, counts as having no revanchist owner.
        const CQZCountry* owner =
            pop._pProvince != nullptr ? CountryOf(pop._pProvince->GetOwner()) : nullptr;
        revanchist = owner != nullptr && owner->_bRevanchism != 0;
        // Under a revanchist owner every second number turns fascist, otherwise every eighth:
        // number 9 passes both tests, number 3 only the first. A negative number has no remainder
        // of 1 and keeps the radical found above.
        if (number % (revanchist ? 2 : 8) == 1)
            radical = ID_FASCIST;
    }
    return radical;
}

// CPop::ChooseIdeology, inlined where the issues' step asks it without resetting the issues.
QZ_HOT void ChooseIdeologyOf(CPop& pop, int nationalValue, bool resetIssues, int year)
{
    // While the counter runs the ideology is frozen. Each call takes the rounded consciousness off
    // it: 10 left at consciousness 4.4 goes to 6, then 2, then 0, and that third call goes on to
    // choose. Below a consciousness of 0.5 the counter stands still.
    if (pop._nIdeologyReset > 0) {
        const int step = static_cast<int>(std::lround(pop._vConsciousness));
        pop._nIdeologyReset = std::max(0, pop._nIdeologyReset - step);
        if (pop._nIdeologyReset > 0)
            return;
    }
    const int number = static_cast<int>(pop.GetID().number);
    bool revanchist = false;
    const int radical = RadicalOf(pop, number, year, revanchist);
    // Seven years in fourteen count as a shuffle, shifted by the pop's number: in 1850 pop 4 has
    // 1854 % 14 = 6 and shuffles, pop 5 has 7 and does not. It needs resetIssues, which TakeIssues
    // passes as false, so the lanes leave it out.
    const bool shuffle = resetIssues && (year + number) % 14 <= 6;
    bool discontent = pop._vLifeNeed < 0.5f;
    // A life need under one half makes any pop discontent. Beyond that a worker is discontent
    // without an employer, while for the rest only some numbers react to poverty: those ending in
    // 1 to an empty purse, those with remainder 4 by 7 to unmet everyday needs. Number 11 reacts
    // to both.
    if (pop.IsWorkerType())
        discontent = discontent || pop._pEmployer == nullptr;
    else
        discontent = discontent || (pop._vCash < 0.01f && number % 10 == 1) ||
                     (pop._vEverydayNeed < 0.5f && number % 7 == 4);
    // Every type's choice, then the pop's: a switch's jump, pop after pop of mixed types, is
    // mostly guessed wrong.
    const bool unrest = discontent || shuffle;
    // Officers and clerks turn fascist only when both hold; soldiers need no more than the
    // revanchist owner.
    const bool fascist = revanchist && discontent;
    // The entries stand in the order of the workforce numbers, the order in which kResearchWeight
    // names the types. TakeLanes repeats this table as one select a type, so a changed entry has
    // to change there too.
    const int32_t byType[kWorkforceTypes] = {
        ID_CONSERVATIVE,
        fascist ? ID_FASCIST : ID_CONSERVATIVE,
        nationalValue == NATIONAL_VALUE_EQUALITY  ? radical
        : nationalValue == NATIONAL_VALUE_LIBERTY ? ID_LIBERAL
                                                  : ID_CONSERVATIVE,
        ID_LIBERAL,
        fascist ? ID_FASCIST : ID_LIBERAL,
        unrest ? radical : ID_LIBERAL,
        revanchist ? ID_FASCIST : (discontent ? radical : ID_CONSERVATIVE),
        unrest ? radical : ID_CONSERVATIVE,
        unrest ? radical : ID_CONSERVATIVE,
        radical == ID_SOCIALIST ? ID_COMMUNIST : ID_LIBERAL};
    // A type outside the table keeps the ideology it has, and below its issues as well.
    if (pop._nWorkforce >= 0 && pop._nWorkforce < kWorkforceTypes)
        pop._nIdeology = byType[pop._nWorkforce];
    if (resetIssues && pop._nWorkforce >= 0 && pop._nWorkforce < kWorkforceTypes) {
        pop._nDominantIssue = kIssues[pop._nWorkforce][0];
        pop._nSecondaryIssue = kIssues[pop._nWorkforce][1];
    }
}

} // namespace

void CPop::ChooseIdeology(int nationalValue, bool resetIssues, int year)
{
    ChooseIdeologyOf(*this, nationalValue, resetIssues, year);
}

namespace {

// Each view made from a country takes the next number, starting with 1. gOccupier remembers the
// number instead of the view's address, because a new view may come to lie where an earlier one
// stood.
uint64_t gViewSerials = 0;

// An occupied province's pass asks its controller's view: made at the first such province of
// an owner's pass and kept through the owner's view, which reads the countries as they stood.
struct COccupierView {
    // 0 matches no view, since the serials start at 1, so nothing is taken from here before the
    // first occupied province has filled it. Serial and controller together are the key: if either
    // differs, DailyPass builds the view again.
    uint64_t owner = 0;
    int controller = -1;
    std::optional<CPopPolitics> view;
};
COccupierView gOccupier;

} // namespace

// Most values are read once, so a view shows its country as it stood when it was made. What is
// read through the country pointer later, such as the tariff and the flags for slaves and
// separatism, is the present value. Without a country only the serial, the dates and the
// categories are set.
CPopPolitics::CPopPolitics(const CQZCountry* c) : country(c), serial_(++gViewSerials)
{
    // Before there is a current date the start date stands in. With neither, the date fields keep
    // their initial values.
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        today = CQZGame::GetStartDate();
    if (today != nullptr) {
        year = today->year;
        month = today->month;
        dayNumber = today->GetDayNumber();
        dayPhase = dayNumber % 120;
    }
    std::copy(std::begin(PolicyCategories().of), std::end(PolicyCategories().of),
              std::begin(categories_));
    if (country == nullptr)
        return;
    ruling = dynamic_cast<const CParty*>(country->_pRulingParty);
    if (ruling != nullptr) {
        // The mask is exact until a policy outside 0 to 31 turns up, which 32 bits cannot hold;
        // RulingHas then asks the party itself. Policies 3 and 9 give the mask 0x208. Without a
        // ruling party the flag is not set.
        rulingMaskExact_ = true;
        for (QZPolicy policy : ruling->_nPolicies) {
            if (policy >= 0 && policy < 32)
                rulingMask_ |= uint32_t{1} << policy;
            else
                rulingMaskExact_ = false;
        }
    }
    // The income process's active-party list: the pops choose among these.
    for (const CQZID& id : country->_Parties) {
        // Parties that are missing or not active are skipped before either list grows, so that
        // policyMasks[i] stays the mask of parties[i]. One exactness flag serves the whole list: a
        // single policy outside the mask sends HasPolicy to the parties' own lists for all of
        // them.
        const CParty* party = PartyOf(id);
        if (party == nullptr || !party->IsActive())
            continue;
        parties.push_back(party);
        uint32_t mask = 0;
        for (QZPolicy policy : party->_nPolicies) {
            if (policy >= 0 && policy < 32)
                mask |= uint32_t{1} << policy;
            else
                policyMasksExact = false;
        }
        policyMasks.push_back(mask);
    }
    computer = country->IsComputerControlled();
    offset = CPop::GetSocialOffset(country);
    // True from three accepted cultures on. It adds 5 to the restrictive side of every pop's
    // citizenship issue.
    manyCultures = country->_pCulture != nullptr && country->_pCulture->_Cultures.GetSize() > 2;
    if (country->_pCulture != nullptr)
        AcceptedBits(*country, accepted_);
    // Kept for the pass, which hands it to CitizenshipShare to weigh the pops whose culture is not
    // accepted.
    citizenship = country->GetRulingPolicy(3);
    const float total = static_cast<float>(ReformTotal(*country));
    const float social = country->_vSocial;
    // Sets the reforms against the social spending. A total of 10 with spending at 0.25 gives 0.4
    // x 0.25 = 0.1. Above one half the term turns negative and is ten times weaker: at 0.75 it is
    // -0.025 x 0.4 = -0.01.
    spending = social < 0.5f ? total / 25 * (0.5f - social) : (0.5f - social) / 10 * (total / 25);
    // The rows depend on the country and not on the type, so they are found once and summed for
    // each type below. The offset has to be set before this line.
    const ReformRows rows(*country, offset);
    for (int type = 0; type < kWorkforceTypes; ++type) {
        tax[type] = OwnTax(country, type);
        otherTax[type] = OtherTax(country, type);
        reforms[type] = rows.Sum(*country, type);
        // The part of the consciousness drift that depends on nothing but the type. The clergy,
        // tariff and government terms are added pop by pop.
        consciousnessHead[type] = spending + ConsciousnessTax(tax[type]) + Exhaustion(*country);
        const float t = tax[type] * 100;
        // Only a low tax counts here: 0.20 gives -0.065, and from 0.33 on the term is 0. Unlike
        // ConsciousnessTax it has no rising side, so a heavy tax brings no militancy through this
        // term.
        militancyTax[type] = t < 33 ? -(33 - t) / 200 : 0.0f;
    }
    atWar = country->_pDiplomacy != nullptr && country->AmIAtWar();
    // Worked out ahead for the known ideologies. For a pop whose ideology lies outside the table
    // the drifts call GovernmentTerms themselves.
    for (int ideology = 0; ideology < kPopIdeologies; ++ideology)
        GovernmentTerms(*country, ruling, ideology, governmentConsciousness[ideology],
                        governmentMilitancy[ideology]);
    // Each banned party adds 0.1 to the militancy drift of all the country's pops, so three of
    // them add 0.3.
    banned = 0.1f * static_cast<float>(country->_BannedParties.GetSize());
}

// ---- reform attitudes --------------------------------------------------------------------

float CPop::GetVotingRightsChange(const CQZCountry* country, int type)
{
    // The eleven functions from here on answer for one reform each; together they are the terms
    // that ReformRows::Sum adds up for the view. The counts of levels, 4 or 3, have to agree with
    // those given there.
    return country != nullptr ? Political(country, type, kVotingRow, country->_nVotingRights, 4)
                              : 0.0f;
}

float CPop::GetPressRightsChange(const CQZCountry* country, int type)
{
    return country != nullptr ? Political(country, type, kPressRow, country->_nPressRights, 3)
                              : 0.0f;
}

float CPop::GetPoliticalPartiesChange(const CQZCountry* country, int type)
{
    return country != nullptr
               ? Political(country, type, kPartiesRow, country->_nPoliticalParties, 3)
               : 0.0f;
}

float CPop::GetTradeUnionsChange(const CQZCountry* country, int type)
{
    return country != nullptr ? Political(country, type, kUnionsRow, country->_nTradeUnions, 4)
                              : 0.0f;
}

float CPop::AllowsPublicMeetingsChange(const CQZCountry* country, int type)
{
    if (country == nullptr)
        return 0;
    return Attitude(
        country, country->_bPublicMeetings != 0 ? kMeetingsAllowedRow : kMeetingsBannedRow, type);
}

float CPop::GetMaximumWorkhoursChange(const CQZCountry* country, int type, int offset)
{
    // The six social reforms need the offset as well. It has to be the one for the same country,
    // from GetSocialOffset or the view, or the line shown will differ from what the drift took.
    return country != nullptr
               ? Social(country, type, kWorkhoursRow, country->_nMaximumWorkhours, offset)
               : 0.0f;
}

float CPop::GetMinimumWagesChange(const CQZCountry* country, int type, int offset)
{
    return country != nullptr
               ? Social(country, type, kMinimumWagesRow, country->_nMinimumWages, offset)
               : 0.0f;
}

float CPop::GetSafetyRegulationsChange(const CQZCountry* country, int type, int offset)
{
    return country != nullptr
               ? Social(country, type, kSafetyRow, country->_nSafetyRegulations, offset)
               : 0.0f;
}

float CPop::GetHealthCareChange(const CQZCountry* country, int type, int offset)
{
    return country != nullptr ? Social(country, type, kHealthRow, country->_nHealthCare, offset)
                              : 0.0f;
}

float CPop::GetUnemploymentSubsidiesChange(const CQZCountry* country, int type, int offset)
{
    return country != nullptr
               ? Social(country, type, kUnemploymentRow, country->_nUnemploymentSubsidies, offset)
               : 0.0f;
}

float CPop::GetPensionFundsChange(const CQZCountry* country, int type, int offset)
{
    return country != nullptr ? Social(country, type, kPensionRow, country->_nPensionFunds, offset)
                              : 0.0f;
}

int CPop::GetSocialOffset(const CQZCountry* country)
{
    // The control table reads alike on every machine, so every machine drifts alike.
    if (country == nullptr || country->IsComputerControlled())
        return 0;
    const float s = country->_vSocial;
    // s x base below half the base: with a base above 0, s below one half.
    if (!(s > 0) || !(s < 0.5f))
        return 0;
    // The lower the spending, the larger the offset: up to 0.1 gives 4, up to 0.2 gives 3, up to
    // 0.35 gives 2 and below 0.49 gives 1, so 0.3 gives 2. Spending of 0 or less, or a value that
    // is no number, has already been sent to 0 by the negated tests above.
    if (s <= 0.1f)
        return 4;
    if (s <= 0.2f)
        return 3;
    if (s <= 0.35f)
        return 2;
    if (s < 0.49f)
        return 1;
    return 0;
}

// ---- the drifts --------------------------------------------------------------------------

QZ_HOT float CPop::ConsciousnessChange(const CPopPolitics& view, const CPopPlace& place,
                                       char* desc) const
{
    const CQZCountry* country = view.country;
    if (country == nullptr)
        return 0;
    // A type out of range reads the slaves' entries of the view. The tests below use the raw type,
    // which then matches none of them.
    const int type = ValidType(_nWorkforce) ? _nWorkforce : WF_SLAVES;
    // Two clergy in the state make 0.5. Aristocrats, officers and capitalists gain it, soldiers,
    // farmers and labourers lose it, and the remaining types are not touched.
    const float c = 0.25f * static_cast<float>(place.clergy);
    float clergy = 0;
    if (_nWorkforce == WF_ARISTOCRATS || _nWorkforce == WF_OFFICERS ||
        _nWorkforce == WF_CAPITALISTS)
        clergy = c;
    else if (_nWorkforce == WF_SOLDIERS || _nWorkforce == WF_FARMERS || _nWorkforce == WF_LABOURERS)
        clergy = -c;
    // A tariff above 0 stirs the pops that want free trade, one below 0 those that want
    // protection, doubly when it is their dominant issue. With -0.1 a pop whose dominant issue is
    // protection gets -2 x -0.1 = 0.2. A tariff of 0 moves no one.
    const float tau = country->_vTariff;
    float tariff = 0;
    if (tau > 0) {
        if (_nDominantIssue == TP_FREE_TRADE)
            tariff = 2 * tau;
        else if (_nSecondaryIssue == TP_FREE_TRADE)
            tariff = tau;
    } else if (tau < 0) {
        if (_nDominantIssue == TP_PROTECTIONISM)
            tariff = -2 * tau;
        else if (_nSecondaryIssue == TP_PROTECTIONISM)
            tariff = -tau;
    }
    float government = 0;
    float unused = 0;
    if (_nIdeology >= 0 && _nIdeology < kPopIdeologies)
        government = view.governmentConsciousness[_nIdeology];
    else
        GovernmentTerms(*country, view.ruling, _nIdeology, government, unused);
    // The lines work the parts of the head out again, but the result returned is the same with
    // text or without, since it is taken from the view either way.
    if (desc != nullptr) {
        const float spending = view.spending;
        const float taxes = ConsciousnessTax(view.tax[type]);
        const float exhaustion = Exhaustion(*country);
        Line(desc, "POPC_BUDGET", {Sign(spending), static_cast<double>(spending)});
        Line(desc, "POPC_TAX", {Sign(taxes), static_cast<double>(taxes)});
        if (exhaustion > 0)
            RawLine(desc, "%s: %s%.2f\n",
                    {TextStrings.GetString("WAREXHAUSTION"), Sign(exhaustion),
                     static_cast<double>(exhaustion)});
        if (clergy != 0)
            Line(desc, "POPC_CLERIC", {Sign(clergy), static_cast<double>(clergy)});
        if (tariff != 0)
            RawLine(desc, "%s %s%.2f\n",
                    {TextStrings.GetString("BUDGET_TARIFF"), Sign(tariff),
                     static_cast<double>(tariff)});
        if (government != 0)
            Line(desc, "POPM_PLURALITY", {Sign(government), static_cast<double>(government)});
    }
    // The sum before its division by 360: a result of 3.6 moves the pop by 0.01 a day. DriftsLanes
    // adds the four parts in the same order, on which the last bits of a float depend.
    return view.consciousnessHead[type] + clergy + tariff + government;
}

float CPop::MilitancyChange(const CPopPolitics& view, const CPopPlace& place, char* desc) const
{
    // MilitancyRest starts from the base's sum and carries on, rather than adding two separate
    // sums. PassPops can therefore keep the base and run the rest alone, and get the same float as
    // here.
    if (view.country == nullptr)
        return 0;
    return MilitancyRest(view, place, MilitancyBase(view, place, desc), desc);
}

// The part of the drift that reads neither ideology nor issues, so it stays good when those are
// re-chosen. The view must have a country, for the separatism flag is read without a null test.
QZ_HOT float CPop::MilitancyBase(const CPopPolitics& view, const CPopPlace& place, char* desc) const
{
    const CQZCountry* country = view.country;
    const int type = ValidType(_nWorkforce) ? _nWorkforce : WF_SLAVES;
    float drift = 0;

    const float taxes = view.militancyTax[type];
    if (desc != nullptr)
        Line(desc, "POPC_TAX", {Sign(taxes), static_cast<double>(taxes)});
    // Luxuries calm from the first bit on: fully met they take 1 / 30 from the drift.
    if (_vLuxuryNeed > 0) {
        const float luxury = -_vLuxuryNeed / 30;
        drift += luxury;
        if (desc != nullptr)
            Line(desc, "POPM_LUXURY", {static_cast<double>(luxury)});
    }
    // Below one half an unmet everyday need adds up to 0.5 / 24: at 0.26 it is 0.24 / 24 = 0.01.
    // From 1 on, the term is a flat -0.05, and between the two there is none.
    if (_vEverydayNeed < 0.5f || _vEverydayNeed >= 1) {
        const float everyday = _vEverydayNeed < 0.5f ? (0.5f - _vEverydayNeed) / 24 : -0.05f;
        drift += everyday;
        if (desc != nullptr)
            Line(desc, "POPM_EVERYDAY", {static_cast<double>(everyday)});
    }
    // Missing life needs count only where the country is not run by the computer: a need met by
    // half adds 0.5 / 25 = 0.02.
    if (!view.computer && _vLifeNeed < 1) {
        const float life = (1 - _vLifeNeed) / 25;
        drift += life;
        if (desc != nullptr)
            Line(desc, "POPM_LIFEFUL", {static_cast<double>(life)});
    }
    if (view.banned > 0) {
        drift += view.banned;
        if (desc != nullptr)
            Line(desc, "BANNEDPARTIES", {static_cast<double>(view.banned)});
    }
    // The tax line is written first, but the term is added only here, after the needs and the
    // bans. The lanes add it at the same point so that both ways round alike.
    drift += taxes;

    const bool accepted = view.Accepts(_nCulture);
    float separatism = 0;
    float nationalism = 0;
    // A pop of a culture not accepted carries 0.001 if the country's separatism flag is set and
    // 0.02 times the place's nationalism if that is above 0: nationalism 5 adds 0.1. The lines for
    // both are written at the end of MilitancyRest.
    if (!accepted) {
        if (country->_bSeparatism != 0)
            separatism = 0.001f;
        const float product = 0.02f * place.nationalism;
        if (product > 0)
            nationalism = product;
        drift += separatism + nationalism;
    }

    // Reforms pass by just one group, the pops in a colony whose culture is not accepted. All
    // others take the sum the view made for their type.
    if (!(place.colony && !accepted)) {
        drift += view.reforms[type];
        if (desc != nullptr) {
            const int offset = view.offset;
            // For the text each reform is asked again by itself; the drift has already taken the
            // sum. Values and keys are matched by position, so a reform added to one list has to
            // go to the same place in the other.
            const float values[] = {GetVotingRightsChange(country, type),
                                    GetPressRightsChange(country, type),
                                    GetPoliticalPartiesChange(country, type),
                                    GetTradeUnionsChange(country, type),
                                    AllowsPublicMeetingsChange(country, type),
                                    GetMaximumWorkhoursChange(country, type, offset),
                                    GetMinimumWagesChange(country, type, offset),
                                    GetSafetyRegulationsChange(country, type, offset),
                                    GetHealthCareChange(country, type, offset),
                                    GetUnemploymentSubsidiesChange(country, type, offset),
                                    GetPensionFundsChange(country, type, offset)};
            const char* const keys[] = {"POPM_VOTE",   "POPM_PRESS",   "POPM_PARTIES",
                                        "POPM_TRADE",  "POPM_PUBLICM", "POPM_MAXWRK",
                                        "POPM_MINWAG", "POPM_SAFREG",  "POPM_HEALTH",
                                        "POPM_UNEMP",  "POPM_PENSION"};
            for (size_t i = 0; i < std::size(keys); ++i)
                Line(desc, keys[i], {Sign(values[i]), static_cast<double>(values[i])});
        }
    }
    return drift;
}

// The part that reads ideology and issues, added onto the drift it is given. The view needs a
// country, for an ideology outside the table and the text's last lines both read it.
QZ_HOT float CPop::MilitancyRest(const CPopPolitics& view, const CPopPlace& place, float drift,
                                 char* desc) const
{
    const CQZCountry* country = view.country;
    // Agreement with the ruling party calms: 0.25 for the ideology, 0.1 for the culture, 0.2 for
    // the dominant and 0.1 for the secondary issue, 0.65 at most. The term is summed from 0 before
    // it joins the drift, just as PartyTerms sums it.
    if (const CParty* ruling = view.ruling) {
        float party = 0;
        if (ruling->_nIdeology == _nIdeology)
            party -= 0.25f;
        if (ruling->_nCulture == _nCulture)
            party -= 0.1f;
        if (view.RulingHas(_nDominantIssue))
            party -= 0.2f;
        if (view.RulingHas(_nSecondaryIssue))
            party -= 0.1f;
        drift += party;
        // The line shows the term the drift adds.
        if (desc != nullptr && party != 0)
            Line(desc, "POPM_RULE", {Sign(party), static_cast<double>(party)});
    }

    float government = 0;
    float unused = 0;
    if (_nIdeology >= 0 && _nIdeology < kPopIdeologies)
        government = view.governmentMilitancy[_nIdeology];
    else
        GovernmentTerms(*country, view.ruling, _nIdeology, unused, government);
    drift += government;
    if (desc != nullptr && government != 0)
        Line(desc, "POPM_PLURALITY", {Sign(government), static_cast<double>(government)});

    // The line prints a -0.2 of its own rather than the term, so the two numbers have to be
    // changed together.
    if (place.troops) {
        drift -= 0.2f;
        if (desc != nullptr)
            Line(desc, "POPM_MILPRES", {"", -0.2});
    }
    // Text only: MilitancyBase has already added both terms. Their factors are written out once
    // more here and have to follow the ones there.
    if (desc != nullptr && !view.Accepts(_nCulture)) {
        if (country->_bSeparatism != 0)
            Line(desc, "POPM_SEPARATISM", {"+", 0.001});
        if (const float nationalism = 0.02f * place.nationalism; nationalism > 0)
            Line(desc, "POPM_NATIONALISM", {"+", static_cast<double>(nationalism)});
    }
    return drift;
}

float CPop::GetConsciousnessChange(const CPopPolitics& view, const CProvince* province) const
{
    return ConsciousnessChange(view, CPopPlace(province), nullptr);
}

float CPop::GetMilitancyChange(const CPopPolitics& view, const CProvince* province) const
{
    return MilitancyChange(view, CPopPlace(province), nullptr);
}

float CPop::GetConsciousnessChange(const CQZCountry* country, const CProvince* province) const
{
    // Builds a whole view for a single pop, which walks the country's parties. For many pops of
    // one country it is cheaper to make the view once and use the overload that takes it.
    return ConsciousnessChange(CPopPolitics(country), CPopPlace(province), nullptr);
}

float CPop::GetMilitancyChange(const CQZCountry* country, const CProvince* province) const
{
    return MilitancyChange(CPopPolitics(country), CPopPlace(province), nullptr);
}

const char* CPop::GetConsciousnessChangeDesc(const CQZCountry* country,
                                             const CProvince* province) const
{
    // The first byte is enough to empty the buffer, as each line is appended where the text ends.
    // The pointer returned is to that shared buffer, so the next call of either breakdown
    // overwrites it and a caller has to copy what it keeps. Without a country the text stays
    // empty.
    mil_rollo[0] = '\0';
    ConsciousnessChange(CPopPolitics(country), CPopPlace(province), mil_rollo);
    return mil_rollo;
}

const char* CPop::GetMilitancyChangeDesc(const CQZCountry* country, const CProvince* province) const
{
    mil_rollo[0] = '\0';
    MilitancyChange(CPopPolitics(country), CPopPlace(province), mil_rollo);
    return mil_rollo;
}

// ---- the daily step ----------------------------------------------------------------------

QZ_HOT float CPop::Step(const CPopPolitics& view, const CPopPlace& place, float& base,
                        bool& sameType, bool& sameChoices)
{
    bool issues = false;
    const float drift = Drifts(view, place, base, sameType, issues);
    sameChoices = true;
    if (issues) {
        // Kept from before the re-choice, since Issues may well settle on the same three values
        // again. sameChoices then tells whether anything that MilitancyRest reads of the pop's
        // choices has changed.
        const int32_t ideology = _nIdeology;
        const int32_t dominant = _nDominantIssue;
        const int32_t secondary = _nSecondaryIssue;
        Issues(view, place);
        sameChoices =
            ideology == _nIdeology && dominant == _nDominantIssue && secondary == _nSecondaryIssue;
    }
    return drift;
}

QZ_HOT float CPop::Drifts(const CPopPolitics& view, const CPopPlace& place, float& base,
                          bool& sameType, bool& issues)
{
    const CQZCountry* country = view.country;
    // One day moves the pop by a 360th of the drift, held within 0 to 10: from 9.999 a drift of
    // 3.6 would lead to 10.009 and stops at 10.
    _vConsciousness =
        std::clamp(_vConsciousness + ConsciousnessChange(view, place, nullptr) / 360, 0.0f, 10.0f);
    // Without a country both values are 0 and the militancy stays put. The base is handed out on
    // its own so that a later change of issues costs only the second part.
    base = country != nullptr ? MilitancyBase(view, place, nullptr) : 0.0f;
    const float drift = country != nullptr ? MilitancyRest(view, place, base, nullptr) : 0.0f;
    _vMilitancy = std::clamp(_vMilitancy + drift / 360, 0.0f, 10.0f);
    sameType = true;
    // In a country without slavery a slave becomes a labourer at once, with militancy cut to 5 at
    // most. The drift was worked out for the slave's type, and sameType tells the caller so.
    if (_nWorkforce == WF_SLAVES && country != nullptr && !country->_bSlaves) {
        SetWorkforce(WF_LABOURERS);
        _vMilitancy = std::min(_vMilitancy, 5.0f);
        sameType = false;
    }
    // A bitwise and of two numbers from 0 to 119 spreads the re-choices over the days. Remainder 5
    // is due in phase 4, as they share a bit, and not in phase 2. A pop whose number divides by
    // 120 shares no bit with any phase.
    const int number = static_cast<int>(GetID().number % 120);
    issues = (view.dayPhase & number) != 0;
    return drift;
}

void CPop::UpdateStats(const CPopPolitics& view, CProvince* province)
{
    float base = 0;
    bool sameType = false;
    bool sameChoices = false;
    // The day's step for one pop outside the province pass, with the same drifts and re-choice of
    // issues. The values for the revolt score and the sums have no taker here and are dropped.
    Step(view, CPopPlace(province), base, sameType, sameChoices);
}

void CPop::UpdateStats(const CQZCountry* country, CProvince* province)
{
    UpdateStats(CPopPolitics(country), province);
}

float CPop::GetLeadershipGain() const
{
    // Officers of size 15 give 2. PassPops adds this only for pops whose culture is accepted.
    return _nWorkforce == WF_OFFICERS ? _vSize / 7.5f : 0.0f;
}

float CPop::GetManpowerGain() const
{
    // Reckoned like leadership, but for soldiers, and PassPops adds it whatever the pop's culture.
    return _nWorkforce == WF_SOLDIERS ? _vSize / 7.5f : 0.0f;
}

float CPop::CitizenshipShare(int policy)
{
    // The share of its size with which a pop that is not accepted counts in the weighted sums:
    // size 200 under residence counts 132. Any policy not listed counts in full.
    switch (policy) {
    case MP_SLAVERY:
        return 0.5f;
    case MP_RESIDENCE:
        return 0.66f;
    case MP_LIMITED_CITIZENSHIP:
        return 0.75f;
    default:
        return 1.0f;
    }
}

namespace {

// These two are inlined into the pops' pass, which asks them for every pop.
// By type, from a table: a switch's jump, pop after pop of mixed types, is mostly guessed wrong.
constexpr float kResearchWeight[kWorkforceTypes] = {1.0f,  // aristocrats
                                                    1.5f,  // officers
                                                    2.0f,  // clergymen
                                                    1.5f,  // capitalists
                                                    2.0f,  // clerks
                                                    0.5f,  // craftsmen
                                                    0.5f,  // soldiers
                                                    0.5f,  // farmers
                                                    0.5f,  // labourers
                                                    0.0f}; // slaves

// The country's values that each pop's research gain reads, read once for a province's pops.
struct CResearchTerms {
    explicit CResearchTerms(const CQZCountry* country)
    {
        // Without a country all terms stay 0; PassPops does not ask for research gains then.
        if (country == nullptr)
            return;
        std::copy(std::begin(country->_vPopResearchMod), std::end(country->_vPopResearchMod),
                  std::begin(mod));
        education = country->_vEducationModifier;
        // The gain's first product, by type; a type outside the table weighs 0.5 and gains
        // nothing.
        for (int type = 0; type < kWorkforceTypes; ++type)
            weighted[type] = kResearchWeight[type] * education;
        weighted[kWorkforceTypes] = 0.5f * education;
        // Literacy 0 gives a factor of 0.75 and literacy 1 gives 1.5, so an unlettered country
        // still gains half of what a fully literate one does.
        literacy = 0.75f * country->_vLiteracy + 0.75f;
        primitive = country->_bPrimitive;
    }
    static_assert(kPopResearchTypes == kWorkforceTypes, "a research modifier by type");
    // The arrays have one slot more than there are types. The last modifier is left at 0, which
    // brings the gain of a type outside the table to nothing.
    float mod[kWorkforceTypes + 1] = {};
    float weighted[kWorkforceTypes + 1] = {};
    float education = 0;
    float literacy = 0;
    bool primitive = false;
};

// ResearchGainOf below with the country's values read before.
QZ_HOT float ResearchGainOf(int workforce, float size, const CResearchTerms& e)
{
    // The factors are taken in the same order as in the version that reads the country, the
    // product of weight and education first, so both give the same float.
    const int type = workforce >= 0 && workforce < kWorkforceTypes ? workforce : kWorkforceTypes;
    float gain = e.weighted[type] * size * e.mod[type] * e.literacy;
    if (e.primitive)
        gain *= 0.1f;
    return gain;
}

QZ_HOT float ResearchGainOf(int workforce, float size, const CQZCountry& country)
{
    const float weight =
        workforce >= 0 && workforce < kWorkforceTypes ? kResearchWeight[workforce] : 0.5f;
    const CQZCountry& e = country;
    const float research =
        workforce >= 0 && workforce < kWorkforceTypes ? e._vPopResearchMod[workforce] : 0.0f;
    // A clerk pop of size 10, with weight 2, education and modifier 1 and literacy 1, gains 2 x 10
    // x 1.5 = 30; in a primitive country it is a tenth of that, 3.
    float gain = weight * e._vEducationModifier * size * research * (0.75f * e._vLiteracy + 0.75f);
    if (country._bPrimitive)
        gain *= 0.1f;
    return gain;
}

QZ_HOT float EducationCost(int workforce, float size, bool colony)
{
    return CPop::EducationBaseCost(workforce, size, colony);
}

} // namespace

float CPop::ResearchGain(const CQZCountry& country) const
{
    return ResearchGainOf(_nWorkforce, _vSize, country);
}

float CPop::EducationBaseCost(bool colony) const
{
    return EducationCost(_nWorkforce, _vSize, colony);
}

float CPop::MilitaryBaseCost(bool colony) const
{
    return MilitaryBaseCost(_nWorkforce, _vSize, colony);
}

namespace {

// A pop of militancy 7 or less scores 0 before the drift's factor, so the drift's sign is not
// read; its score is the same whatever drift it is given.
QZ_HOT bool RevoltReadsDrift(const CPop& pop)
{
    // The 7 is the lowest step at which RevoltScore gives anything for militancy. If that step
    // moves, this has to move along, or the calm scores of PassPops no longer fit.
    return pop._vMilitancy > 7;
}

// The revolt score from its militancy's part on: what the culture, the place and the war add.
QZ_HOT float RevoltRest(const CPopPolitics& view, const CPopPlace& place, bool accepted,
                        int culture, float score)
{
    // For a culture not accepted the occupation is added before the doubling and so counts 0.2.
    // Starting from 0.1 in an occupied place with nationalism 1 and no war exhaustion, the score
    // is 2 x 0.2 + 0.25 = 0.65. An accepted pop, or any pop of a view without a country, gets 0.02
    // for the occupation.
    if (view.country != nullptr && !accepted) {
        if (place.occupied)
            score += 0.1f;
        score = 2 * score + 0.25f * place.nationalism + 0.025f * view.country->_vWarExhaustion;
    } else if (place.occupied) {
        score += 0.02f;
    }
    // The one place where the culture's number is read. PassPops can therefore make its calm
    // scores with culture 0 as long as the province has an owner.
    if (place.unowned && !CQZCulture::MayEmigrate(culture))
        score += 0.02f;
    // However high the terms pile up, one pop adds at most 4 to the province's sum.
    return std::min(score, 4.0f);
}

} // namespace

// The first view is the owner's and moves the pops; the second rates their revolt and is the same
// object when the owner holds the province. Figures are added onto what out already holds, and the
// revolt scores' sum is returned.
QZ_HOT float CPop::PassPops(const CPopPolitics& view, const CPopPolitics& controller, bool owned,
                            const CPopPlace& place, CProvince& province, CPopDaySums& out)
{
    const CQZCountry* country = view.country;
    // Summed apart from the pops, so that no pop's store makes the compiler load a sum again.
    CPopDaySums sums = out;
    float revolt = 0;
    const std::vector<CPop*>& pops = province.GetPopArray();
    // Some pops at a time: their drifts, then the records of those that re-choose their issues
    // side by side, then the rest of each pop's day in list order.
    struct Stepped {
        float drift;
        float base;
        bool sameType;
        bool issues;
        int32_t ideology;
        int32_t dominant;
        int32_t secondary;
    };
    Stepped stepped[kPassChunk];
    CPop* issuing[kPassChunk];
    const CResearchTerms research(country);
    // The scores of the pops too calm to score by militancy, by whether the controller accepts
    // their culture; unowned, the culture itself counts.
    const float calm[2] = {RevoltRest(controller, place, false, 0, 0.0f),
                           RevoltRest(controller, place, true, 0, 0.0f)};
    float drifts[kPassChunk];
    float bases[kPassChunk];
    // Whether the owner accepts each pop's culture, as its drifts found.
    int32_t acceptance[kPassChunk];
    // Filled by rank among the chunk's militant pops and not by place in the chunk: if the third
    // and the tenth pop are militant, theirs are the entries 0 and 1.
    float controlled[kPassChunk];
    float unused[kPassChunk];
    // While pops 16 to 31 are worked on, 28 to 43 are asked for. The first twelve of a province
    // are not asked for here; PrefetchPopPassPops can do that beforehand.
    for (size_t first = 0; first < pops.size(); first += kPassChunk) {
        const size_t end = std::min(pops.size(), first + kPassChunk);
        size_t count = 0;
        // Asking ahead lets the pops' loads overlap.
        for (size_t at = first + kPassAhead; at < std::min(end + kPassAhead, pops.size()); ++at)
            PrefetchPop(pops[at]);
        // The lanes read the country without a null test, so the pops of a view without one take
        // the one-pop way below. The true lets this call store the new consciousness and militancy
        // in the pops.
        if (country != nullptr)
            Drifts(view, place, pops.data() + first, end - first, drifts, bases, true, acceptance);
        for (size_t at = first; at < end; ++at) {
            CPop* pop = pops[at];
            Stepped& step = stepped[at - first];
            if (country != nullptr) {
                step.drift = drifts[at - first];
                step.base = bases[at - first];
                step.sameType = true;
                // The lanes do not free slaves, so it is done here as in the one-pop Drifts. It
                // has to come after them, since the drifts are those of the slave's type.
                if (pop->_nWorkforce == WF_SLAVES && !country->_bSlaves) {
                    pop->SetWorkforce(WF_LABOURERS);
                    pop->_vMilitancy = std::min(pop->_vMilitancy, 5.0f);
                    step.sameType = false;
                }
                step.issues = (view.dayPhase & static_cast<int>(pop->GetID().number % 120)) != 0;
            } else {
                step.drift = pop->Drifts(view, place, step.base, step.sameType, step.issues);
            }
            if (step.issues && country != nullptr) {
                // The records read the employer's type after the last pop's drifts.
                if (const CBuilding* employer = pop->_pEmployer)
                    __builtin_prefetch(&employer->_nType);
                // Kept from before the chunk's re-choice, so that the last loop can tell whether
                // the second part of each drift still holds.
                step.ideology = pop->_nIdeology;
                step.dominant = pop->_nDominantIssue;
                step.secondary = pop->_nSecondaryIssue;
                issuing[count++] = pop;
            }
        }
        if (count > 0)
            Issues(view, place, issuing, count);
        // An occupied province's revolt scores read the controller's drifts, but only of the
        // pops militant enough to score.
        size_t scoring = 0;
        // Militancy has already moved and is not touched again in this chunk, so the last loop
        // finds the same militant pops in the same order and can read their drifts one after
        // another. The false keeps this call from moving the pops a second time.
        if (!owned && controller.country != nullptr) {
            CPop* militant[kPassChunk];
            for (size_t at = first; at < end; ++at)
                if (RevoltReadsDrift(*pops[at]))
                    militant[scoring++] = pops[at];
            if (scoring > 0)
                Drifts(controller, place, militant, scoring, controlled, unused, false);
        }
        scoring = 0;
        for (size_t at = first; at < end; ++at) {
            CPop* pop = pops[at];
            const Stepped& step = stepped[at - first];
            bool sameChoices = true;
            if (step.issues && country != nullptr) {
                sameChoices = step.ideology == pop->_nIdeology &&
                              step.dominant == pop->_nDominantIssue &&
                              step.secondary == pop->_nSecondaryIssue;
            }
            const float drift = step.drift;
            const float base = step.base;
            const bool sameType = step.sameType;
            // The lanes give -1 for accepted and 0 for not, hence the test against 0. The array is
            // filled only when there is a country.
            const bool accepted =
                country != nullptr ? acceptance[at - first] != 0 : view.Accepts(pop->_nCulture);
            assert(accepted == view.Accepts(pop->_nCulture));
            sums.education += pop->EducationBaseCost(place.colony);
            sums.military += pop->MilitaryBaseCost(place.colony);
            // Research and leadership come from accepted pops only, while manpower and the two
            // costs are taken from every pop.
            sums.research += accepted && country != nullptr
                                 ? ResearchGainOf(pop->_nWorkforce, pop->_vSize, research)
                                 : 0.0f;
            if (accepted)
                sums.leadership += pop->GetLeadershipGain();
            sums.manpower += pop->GetManpowerGain();

            const int type = pop->_nWorkforce;
            const float size = pop->_vSize;
            ++sums.count;
            sums.population += size;
            if (accepted)
                sums.acceptedPopulation += size;
            sums.consciousness += pop->_vConsciousness;
            sums.militancy += pop->_vMilitancy;
            // A pop of a type outside the table is in the totals above but in none of the sums by
            // type.
            if (type >= 0 && type < kWorkforceTypes) {
                ++sums.countByType[type];
                sums.consciousnessByType[type] += pop->_vConsciousness;
                sums.militancyByType[type] += pop->_vMilitancy;
                sums.sizeByType[type] += size;
                // The factors multiply: a pop of size 100 that is not accepted, in a colony under
                // the slavery policy, weighs 100 x 0.5 x 0.5 = 25.
                float weighted = size;
                if (place.colony)
                    weighted *= 0.5f;
                if (country != nullptr && !accepted)
                    weighted *= CitizenshipShare(view.citizenship);
                sums.weightedSizeByType[type] += weighted;
            }
            // The step's drift serves the revolt score while nothing it reads has changed; a
            // new ideology or issue changes only the part after the base.
            if (RevoltReadsDrift(*pop)) {
                // In an occupied province the controller's drift is used, worked out in the lanes
                // if there is a controlling country. Without one, or after a change of type, it is
                // worked out whole. If only ideology or issues changed, the kept base is carried
                // on with the rest, and otherwise the step's own drift stands.
                float revoltDrift = drift;
                if (!owned && controller.country != nullptr)
                    revoltDrift = controlled[scoring++];
                else if (!owned || !sameType)
                    revoltDrift = pop->MilitancyChange(controller, place, nullptr);
                else if (!sameChoices)
                    revoltDrift = pop->MilitancyRest(view, place, base, nullptr);
                revolt += pop->RevoltScore(controller, place, revoltDrift);
            } else if (place.unowned) {
                // In unowned land the score depends on the pop's culture, so the ready-made calm
                // scores do not serve. The drift handed over makes no difference, as a calm pop's
                // militancy part is 0.
                revolt += pop->RevoltScore(controller, place, drift);
            } else {
                // Acceptance is judged by the country that rates the revolt. If the controller is
                // no country, both calm scores are equal and the answer does not matter.
                const bool welcome = owned ? accepted : controller.Accepts(pop->_nCulture);
                assert(calm[welcome ? 1 : 0] == pop->RevoltScore(controller, place, 1.0f) &&
                       calm[welcome ? 1 : 0] == pop->RevoltScore(controller, place, -1.0f));
                revolt += calm[welcome ? 1 : 0];
            }
        }
    }
    // The sums began as a copy of out, so writing them back adds this province to those passed
    // before.
    out = sums;
    return revolt;
}

float CPop::DailyPass(const CPopPolitics& view, CProvince& province, CPopDaySums& sums)
{
    const CPopPlace place(&province);
    // The revolt score asks the controller; only an occupied province needs a view of it.
    const bool owned = province.GetController() == province.GetOwner();
    // Provinces of one owner held by the same controller share one view of the controller. A new
    // view of the owner has a new serial, which forces a rebuild, so an earlier day's values are
    // not carried on.
    if (!owned) {
        const int controller = province.GetController();
        if (gOccupier.owner != view.serial_ || gOccupier.controller != controller ||
            !gOccupier.view) {
            // A controller that is no country gives a view without one, and PassPops tests for
            // that before it asks the lanes for the controller's drifts.
            gOccupier.view.emplace(CountryOf(controller));
            gOccupier.owner = view.serial_;
            gOccupier.controller = controller;
        }
        return PassPops(view, *gOccupier.view, false, place, province, sums);
    }
    return PassPops(view, view, true, place, province, sums);
}

void PrefetchPopPassPlace(const CProvince& province)
{
    province.PrefetchPopRecord();
    __builtin_prefetch(&province._pState);
    __builtin_prefetch(&province._Units);
    // Here the state's pointer is truly read and not just asked for, since the place of the clergy
    // count is known only from it.
    if (const CState* state = province._pState)
        __builtin_prefetch(&state->_vClergyCount);
}

void PrefetchPopPassArray(const CProvince& province)
{
    const std::vector<CPop*>& pops = province.GetPopArray();
    const char* at = reinterpret_cast<const char*>(pops.data());
    // Covers the pointers of the first twelve pops: with 8-byte pointers 96 bytes, asked for at
    // offsets 0 and 64 and once more at the last byte, because the array need not start on a cache
    // line. An empty province asks for nothing.
    const size_t size = std::min(pops.size(), kPassAhead) * sizeof(CPop*);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(at + offset);
    if (size > 0)
        __builtin_prefetch(at + size - 1);
}

void PrefetchPopPassPops(const CProvince& province)
{
    const std::vector<CPop*>& pops = province.GetPopArray();
    const size_t first = std::min(pops.size(), kPassAhead);
    // Reading pops[at] goes to the array itself, which is why that should have been asked for some
    // provinces earlier. These are just the pops that PassPops skips when it starts asking twelve
    // ahead.
    for (size_t at = 0; at < first; ++at) {
        PrefetchPop(pops[at]);
    }
}

// ---- issues ------------------------------------------------------------------------------

namespace {

// By ideology, reactionary to fascist: the citizenship issue's two leanings, then the
// economy's.
constexpr float kCitizenshipRestrictive[kPopIdeologies] = {20, 10, 0, 0, 0, 0, 5};
// Starting scores to which the pop's circumstances are added. A liberal, number 2, begins with 10
// for open citizenship and 15 for a free economy; a fascist, number 6, with 5 for restriction and
// 10 for the state.
constexpr float kCitizenshipOpen[kPopIdeologies] = {0, 0, 10, 20, 15, 30, 0};
constexpr float kEconomyFree[kPopIdeologies] = {0, 0, 15, 30, 0, 0, 0};
constexpr float kEconomyState[kPopIdeologies] = {0, 0, 0, 0, 15, 30, 10};
static_assert(ID_REACTIONARY == 0 && ID_CONSERVATIVE == 1 && ID_LIBERAL == 2 &&
                  ID_ANARCHO_LIBERAL == 3 && ID_SOCIALIST == 4 && ID_COMMUNIST == 5 &&
                  ID_FASCIST == 6 && kPopIdeologies == 7,
              "the leaning tables follow the ideologies' numbers");

} // namespace

bool CPop::MaybeIssue(SModifyIssue& record, int policy, float score) const
{
    // Looks up the date itself, so it works without a view; with no date the month counts as 0.
    // The score is passed in without the pop's bonus, which is added here.
    const CDate* today = CQZGame::GetCurrentDate();
    const int month = today != nullptr ? today->month : 0;
    return Offer(record, policy, score + IssueBonus(month));
}

float CPop::IssueBonus(int month) const
{
    // The number gives 0 to 6 and the month 0 to 3: pop 10 in month 6 gets 3 + 2 = 5. All offers
    // of one pop get the same bonus, so it does not change their order but helps them against the
    // issues the pop already has.
    return static_cast<float>(static_cast<int>(GetID().number % 7) + month % 4);
}

bool CPop::Offer(SModifyIssue& record, int policy, float score)
{
    // Only a strictly higher score wins, so on a tie the earlier issue stays. The old dominant
    // issue moves to second place if its category differs from the new one's, and is dropped if it
    // is the same. It has to be moved before it is overwritten.
    if (score > record.dominantScore) {
        if (CParty::GetCategory(policy) != CParty::GetCategory(record.dominant)) {
            record.secondary = record.dominant;
            record.secondaryScore = record.dominantScore;
        }
        record.dominant = policy;
        record.dominantScore = score;
        return true;
    }
    if (score > record.secondaryScore) {
        if (CParty::GetCategory(policy) != CParty::GetCategory(record.dominant)) {
            record.secondary = policy;
            record.secondaryScore = score;
        }
        // True even when the issue was not stored because it shares the dominant one's category. A
        // caller that follows a refusal with a milder issue then makes no second offer.
        return true;
    }
    return false;
}

// The rule of the other Offer with categories from the view's table. IssueRecord uses this one and
// MaybeIssue the other, so the two have to stay alike.
QZ_HOT bool CPop::Offer(const CPopPolitics& view, SModifyIssue& record, int policy, float score)
{
    if (score > record.dominantScore) {
        if (view.Category(policy) != view.Category(record.dominant)) {
            record.secondary = record.dominant;
            record.secondaryScore = record.dominantScore;
        }
        record.dominant = policy;
        record.dominantScore = score;
        return true;
    }
    if (score > record.secondaryScore) {
        if (view.Category(policy) != view.Category(record.dominant)) {
            record.secondary = policy;
            record.secondaryScore = score;
        }
        return true;
    }
    return false;
}

void CPop::ModifyIssues(const CPopPolitics& view, const CProvince* province)
{
    Issues(view, CPopPlace(province));
}

void CPop::Issues(const CPopPolitics& view, const CPopPlace& place)
{
    if (view.country == nullptr)
        return;
    // IssueRecord only reads the pop and TakeIssues writes it. Because of this split the lanes can
    // make four records at once and still hand single pops to TakeIssues.
    TakeIssues(view, IssueRecord(view, place));
}

SModifyIssue CPop::IssueRecord(const CPopPolitics& view, const CPopPlace& place) const
{
    const CQZCountry* country = view.country;
    const int type = ValidType(_nWorkforce) ? _nWorkforce : WF_SLAVES;
    const bool employed = _pEmployer != nullptr;
    const bool socialist = _nIdeology == ID_SOCIALIST || _nIdeology == ID_COMMUNIST;
    // The present issues enter with 75 each, so a new one has to score above 75 to be noticed at
    // all. This is what keeps a pop from changing its mind over small differences.
    SModifyIssue record{_nDominantIssue, _nSecondaryIssue, 75, 75};
    const float bonus = IssueBonus(view.month);

    // The ideology's leanings from tables: a switch's jump, pop after pop, is mostly guessed
    // wrong.
    const int leaning = _nIdeology >= 0 && _nIdeology < kPopIdeologies ? _nIdeology : 0;
    // An ideology outside the table leans nowhere. The index 0 taken for it above only keeps the
    // lookup in range.
    const bool leans = _nIdeology >= 0 && _nIdeology < kPopIdeologies;

    // Citizenship.
    float r = leans ? kCitizenshipRestrictive[leaning] : 0.0f;
    float c = leans ? kCitizenshipOpen[leaning] : 0.0f;
    // Where slavery is in force it pulls towards restriction, except for the slaves, whose
    // restrictive side is wiped. In a country without it, a province that has slaves pulls the
    // same way, most of all for the rich.
    if (country->_bSlaves) {
        r += 10;
        if (_nWorkforce == WF_SLAVES) {
            c += 30;
            r = 0;
        }
    } else if (place.slaves) {
        r += IsRich() ? 30 : 10;
        if (employed)
            r += 5;
    } else {
        c += 15;
    }
    if (view.manyCultures)
        r += 5;
    if (IsWorkerType() && !employed)
        r += 5;
    else
        c += 5;
    // With bonus 0, c = 20 and r = 5, full citizenship scores 3.2 x 15 + 20 = 68, which is refused
    // at 75; limited citizenship then scores 20 + 60 = 80 and is taken. The sterner issue scores
    // lower but is offered first. A tie goes to the restrictive side.
    if (c > r) {
        if (!Offer(view, record, MP_FULL_CITIZENSHIP, bonus + 0.8f * 4 * (c - r) + c))
            Offer(view, record, MP_LIMITED_CITIZENSHIP, bonus + c + 4 * (c - r));
    } else {
        Offer(view, record, country->_bSlaves ? MP_SLAVERY : MP_RESIDENCE, bonus + r + 4 * (r - c));
    }

    // Economy.
    float f = leans ? kEconomyFree[leaning] : 0.0f;
    float s = leans ? kEconomyState[leaning] : 0.0f;
    const float own = view.tax[type];
    const float others = view.otherTax[type];
    // A tax counts as unfair only from a twentieth above the others' average: 0.5 against 0.4 adds
    // 10 to the free side. The life need works for the state's side, 10 points at 0.6.
    if (own > 1.05f * others)
        f += (own - others) * 100;
    if (_vLifeNeed < 1)
        s += (1 - _vLifeNeed) * 25;
    // Both sides get the same factor, so it does not decide which one wins, only how far ahead it
    // is and thus whether the offer passes 75.
    const float factor = employed ? 0.8f : 1.1f;
    f *= factor;
    s *= factor;
    if (f > s) {
        if (!Offer(view, record, EP_LAISSEZ_FAIRE, bonus + 0.8f * 4 * (f - s) + f))
            Offer(view, record, EP_INTERVENTIONISM, bonus + f + 4 * (f - s));
    } else {
        if (!Offer(view, record, EP_PLANNED_ECONOMY, bonus + 0.8f * 4 * (s - f) + s))
            Offer(view, record, EP_STATE_CAPITALISM, bonus + s + 4 * (s - f));
    }

    // Trade.
    float d = _vLifeNeed < 0.3f ? 15.0f : (_vLifeNeed < 0.6f ? 5.0f : 0.0f);
    // Unmet needs add up in d: at most 15 for life, 10 for everyday goods and 10 for luxuries, and
    // 5 more for a job that makes no consumer goods.
    if (_vEverydayNeed < 0.5f)
        d += 10;
    else if (_vEverydayNeed < 0.95f)
        d += 5;
    if (_vLuxuryNeed < 0.5f)
        d += 10;
    else if (_vLuxuryNeed < 0.95f)
        d += 5;
    // The goods tables are read only for an output from 1 to kGoods - 1. An employer without such
    // an output counts as making neither consumer nor military goods.
    const int output = employed ? _pEmployer->GetOutput() : 0;
    const bool validOutput = output > 0 && output < CGoods::kGoods;
    // The mark that d has to pass before the pop wants free trade. A need of 25 in a consumer
    // goods works stays under 50 and gives protection 25 + 4 x 25 = 125; in other works it becomes
    // 30 against 20 and gives free trade 30 + 40 = 70.
    float g = 30;
    if (employed) {
        if (validOutput && CGoods::_isForConsumer[output]) {
            g = 50;
        } else {
            g = 20;
            d += 5;
        }
    }
    if (d > g)
        Offer(view, record, TP_FREE_TRADE, bonus + d + 4 * (d - g));
    else
        Offer(view, record, TP_PROTECTIONISM, bonus + d + 4 * (g - d));

    // Religion.
    float m = std::min(5.0f * static_cast<float>(place.clergy), 25.0f);
    if (_nWorkforce == WF_CLERGYMEN)
        m += 10;
    // Literacy 0.8, consciousness 5 and the year 1880 give 20 + 5 - 10 = 15. The years are divided
    // as whole numbers, so the last term moves every four years; from 1924 on it is negative and
    // adds to k.
    float k =
        25 * country->_vLiteracy + _vConsciousness - static_cast<float>((1920 - view.year) / 4);
    switch (country->_nNationalValue) {
    case NATIONAL_VALUE_ORDER:
        m += 10;
        break;
    case NATIONAL_VALUE_LIBERTY:
        k += 10;
        break;
    case NATIONAL_VALUE_EQUALITY:
        k += 5;
        break;
    default:
        break;
    }
    k += socialist ? 5.0f : -5.0f;
    // Cutting towards zero widens the band: any difference of less than 10 either way, 9.9 as
    // well, counts as near and leads to pluralism.
    const int gap = static_cast<int>(k - m);
    if (gap >= -9 && gap <= 9) {
        Offer(view, record, RP_PLURALISM, bonus + 1.4f * (k + m));
    } else if (k > m) {
        // k = 25 and m = 5 give l = 105. A socialist or communist is offered atheism at the full
        // 105; any other pop is offered it at 26.25, which is refused, and then secularism at 105.
        const float l = 4 * (k - m) + k;
        if (socialist) {
            if (!Offer(view, record, RP_ATHEISM, bonus + l))
                Offer(view, record, RP_SECULARIZED, bonus + 0.5f * l);
        } else {
            if (!Offer(view, record, RP_ATHEISM, bonus + 0.25f * l))
                Offer(view, record, RP_SECULARIZED, bonus + l);
        }
    } else {
        Offer(view, record, RP_MORALISM, bonus + 0.8f * 4 * (m - k) + m);
    }

    // War.
    float p = 0;
    // A purse above 1000 passes both tests and adds 20 to the peaceful side.
    if (_vCash > 100)
        p += 5;
    if (_vCash > 1000)
        p += 15;
    if (_nWorkforce == WF_OFFICERS || _nWorkforce == WF_SOLDIERS)
        p -= 10;
    if (country->_bNationalTrauma != 0)
        p += 10;
    if (_vLifeNeed > 0.99f && _vEverydayNeed > 0.99f && _vLuxuryNeed > 0.99f)
        p += 10;
    // Needs a valid output, so work that makes nothing known counts as civilian and speaks for
    // peace. A pop without an employer gets neither of the two terms for its work.
    const bool military = validOutput && CGoods::_isForMilitary[output];
    if (employed && !military)
        p += 10;
    float w = _nIdeology == ID_FASCIST ? 20.0f : 0.0f;
    if (country->_bRevanchism != 0)
        w += 20;
    if (view.atWar)
        w += 10;
    if (_vLuxuryNeed < 0.5f)
        w += 10;
    if (employed && military)
        w += 10;
    // The war issue is offered last, against scores that the earlier blocks may have raised. The
    // order of the blocks is therefore part of the rule, and RecordLanes has to keep it. A tie
    // falls to the peaceful side.
    if (w > p) {
        if (!Offer(view, record, WP_JINGOISM, bonus + 0.8f * 4 * (w - p) + w))
            Offer(view, record, WP_PRO_MILITARY, bonus + w + 4 * (w - p));
    } else {
        if (!Offer(view, record, WP_PACIFISM, bonus + 0.8f * 4 * (p - w) + p))
            Offer(view, record, WP_ANTI_MILITARY, bonus + p + 4 * (p - w));
    }
    return record;
}

namespace {

// Four pops side by side: each lane does what the one-pop record does, in the same order,
// with both sides of a branch worked out and one picked.
constexpr size_t kLanes = 4;
// Compiler vectors of four: arithmetic goes lane by lane, and a comparison gives a LaneI that is
// -1, all bits set, where true and 0 where false. These results are the masks used all through the
// lane code.
typedef float LaneF __attribute__((vector_size(16)));
typedef int32_t LaneI __attribute__((vector_size(16)));

// Four pops' values side by side. Lanes past the end repeat the first pop; their results are
// dropped.
struct PopLanes {
    const CPop* pop[kLanes];
    PopLanes(CPop* const* pops, size_t first, size_t count)
    {
        // A full group, the usual one, has nothing to repeat.
        if (first + kLanes <= count) {
            for (size_t i = 0; i < kLanes; ++i)
                pop[i] = pops[first + i];
        } else {
            // With six pops the second group holds the pops 4, 5, 4 and 4. A repeated pop keeps
            // every lane readable without further tests, and the loops that store results stop at
            // the true count.
            for (size_t i = 0; i < kLanes; ++i)
                pop[i] = pops[first + i < count ? first + i : first];
        }
    }
    const CPop& operator[](size_t i) const { return *pop[i]; }
    template <class F>
    LaneI Ints(F value) const
    {
        return LaneI{value(*pop[0]), value(*pop[1]), value(*pop[2]), value(*pop[3])};
    }
    template <class F>
    LaneF Floats(F value) const
    {
        return LaneF{value(*pop[0]), value(*pop[1]), value(*pop[2]), value(*pop[3])};
    }
};

QZ_HOT LaneF Splat(float value)
{
    return LaneF{value, value, value, value};
}

QZ_HOT LaneI Splat(int32_t value)
{
    return LaneI{value, value, value, value};
}

// Works bit by bit, so each lane of the mask has to be all ones or all zeros, as comparisons give
// it. Any other value would mix the bits of both sides.
QZ_HOT LaneI Pick(LaneI mask, LaneI yes, LaneI no)
{
    return (mask & yes) | (~mask & no);
}

QZ_HOT LaneF Pick(LaneI mask, LaneF yes, LaneF no)
{
    // Moves the bits of the floats unchanged through the integer version, so picking a value does
    // not round it.
    return __builtin_bit_cast(
        LaneF, Pick(mask, __builtin_bit_cast(LaneI, yes), __builtin_bit_cast(LaneI, no)));
}

struct LaneRecord {
    LaneI dominant;
    LaneI secondary;
    // The category of each lane's dominant issue.
    LaneI category;
    LaneF dominantScore;
    LaneF secondaryScore;
};

// CPop::Offer in every lane.
QZ_HOT void OfferLanes(LaneRecord& record, LaneI policy, LaneI category, LaneF score)
{
    // overSecondary leaves out the lanes where the score also beats the dominant one, so shift and
    // fill do not both hold in a lane. A lane of the dominant's own category may be over either
    // score and still leave the second issue alone.
    const LaneI overDominant = score > record.dominantScore;
    const LaneI overSecondary = ~overDominant & (score > record.secondaryScore);
    const LaneI otherCategory = category != record.category;
    const LaneI shift = overDominant & otherCategory;
    const LaneI fill = overSecondary & otherCategory;
    // The second place is written before the first because it takes over the old dominant issue
    // and its score. The other way round it would get a copy of the new one.
    record.secondary = Pick(shift, record.dominant, Pick(fill, policy, record.secondary));
    record.secondaryScore =
        Pick(shift, record.dominantScore, Pick(fill, score, record.secondaryScore));
    record.dominant = Pick(overDominant, policy, record.dominant);
    record.dominantScore = Pick(overDominant, score, record.dominantScore);
    record.category = Pick(overDominant, category, record.category);
}

// One offer of a lane's block: a record takes any offer above its secondary score, which is
// never above its dominant one, so of an offer and the one made when it is not taken, the
// record sees the first that it takes, or the second.
struct LaneOffer {
    LaneI policy;
    LaneF score;
};

QZ_HOT LaneOffer Offered(int32_t policy, LaneF score)
{
    return LaneOffer{Splat(policy), score};
}

QZ_HOT LaneOffer Pick(LaneI mask, const LaneOffer& yes, const LaneOffer& no)
{
    return LaneOffer{Pick(mask, yes.policy, no.policy), Pick(mask, yes.score, no.score)};
}

QZ_HOT LaneOffer Else(const LaneRecord& record, const LaneOffer& first, const LaneOffer& second)
{
    // The one-pop Offer returns true just when the score is above the secondary one, so this picks
    // as its refusal would: at 75, an offer of 68 gives way to the second one of 80. The record
    // must not change between this choice and the offer.
    return Pick(first.score > record.secondaryScore, first, second);
}

QZ_HOT void OfferLanes(LaneRecord& record, const LaneOffer& offer, int32_t category)
{
    OfferLanes(record, offer.policy, Splat(category), offer.score);
}

// Each ideology's four leanings in a row, as the tables give them, and a row of zeros for a
// pop outside the ideologies.
struct alignas(16) LeaningRow {
    float value[4];
};
struct LeaningTable {
    LeaningRow row[kPopIdeologies + 1];
};
constexpr LeaningTable kLeanings = [] {
    // The order of the four values matters, as IssuesLanes regroups them by position into
    // restrictive, open, free and state.
    LeaningTable table{};
    for (int i = 0; i < kPopIdeologies; ++i)
        table.row[i] = LeaningRow{
            {kCitizenshipRestrictive[i], kCitizenshipOpen[i], kEconomyFree[i], kEconomyState[i]}};
    return table;
}();

// What the lanes read of their pops, side by side.
struct LaneInputs {
    LaneI workforce;
    LaneI ideology;
    // This and the next two are masks, -1 or 0 in each lane; the other members hold plain values.
    LaneI employed;
    LaneI consumer;
    LaneI military;
    LaneF bonus;
    LaneF restrictive;
    LaneF open;
    LaneF free;
    LaneF state;
    LaneF own;
    LaneF others;
    LaneF life;
    LaneF everyday;
    LaneF luxury;
    LaneF cash;
    LaneF consciousness;
};

// CBuilding::GetOutput of the pop's employer; 0 without one.
QZ_HOT int EmployerOutput(const CPop& pop)
{
    const CBuilding* employer = pop._pEmployer;
    if (employer == nullptr)
        return 0;
    // A building type outside the table gives 0, which the caller treats like having no known
    // product.
    const int type = employer->_nType;
    return type >= 0 && type < kBuildingKinds ? CBuilding::_Output[type] : 0;
}

// The category of each block's offers, as category(policy) tells them; the lanes take every
// offer of a block to have its block's category.
struct BlockCategories {
    template <class F>
    explicit BlockCategories(F category)
        : citizenship(category(MP_FULL_CITIZENSHIP)), economy(category(EP_LAISSEZ_FAIRE)),
          trade(category(TP_FREE_TRADE)), religion(category(RP_PLURALISM)),
          war(category(WP_JINGOISM))
    {
        auto all = [&](int32_t of, std::initializer_list<int> policies) {
            for (int policy : policies)
                if (category(policy) != of)
                    return false;
            return true;
        };
        // If a single policy fell outside its block's category, the one comparison a block that
        // OfferLanes makes would no longer fit all its offers. IssuesLanes then sends every pop
        // the one-pop way.
        uniform = all(citizenship, {MP_LIMITED_CITIZENSHIP, MP_SLAVERY, MP_RESIDENCE}) &&
                  all(economy, {EP_INTERVENTIONISM, EP_PLANNED_ECONOMY, EP_STATE_CAPITALISM}) &&
                  all(trade, {TP_PROTECTIONISM}) &&
                  all(religion, {RP_ATHEISM, RP_SECULARIZED, RP_MORALISM}) &&
                  all(war, {WP_PRO_MILITARY, WP_PACIFISM, WP_ANTI_MILITARY});
    }
    bool operator==(const BlockCategories&) const = default;
    int32_t citizenship, economy, trade, religion, war;
    bool uniform = false;
};

// Every view's categories of the policies are the fixed table's, so the blocks' are too: worked
// out once rather than at each pop chunk's re-choices.
const BlockCategories& FixedBlockCategories()
{
    static_assert(MP_FULL_CITIZENSHIP < 32 && EP_LAISSEZ_FAIRE < 32 && TP_FREE_TRADE < 32 &&
                      RP_PLURALISM < 32 && WP_JINGOISM < 32 && kPolicyCount <= 32,
                  "the blocks' policies are in the fixed table");
    static const BlockCategories blocks([](int policy) { return PolicyCategories().of[policy]; });
    return blocks;
}

// The twin of IssueRecord, block by block, with the same constants and order of additions, so a
// change there has to be made here. What hangs on the country or the place stays an ordinary
// branch; what differs from pop to pop becomes a Pick.
QZ_HOT void RecordLanes(const CPopPolitics& view, const CPopPlace& place,
                        const BlockCategories& categories, const LaneInputs& in, LaneRecord& record)
{
    const CQZCountry* country = view.country;
    const LaneI workforce = in.workforce;
    const LaneI ideology = in.ideology;
    const LaneI employed = in.employed;
    const LaneF bonus = in.bonus;
    const LaneF life = in.life;
    const LaneF everyday = in.everyday;
    const LaneF luxury = in.luxury;
    const LaneI consumer = in.consumer;
    const LaneI military = in.military;
    const LaneI socialist = (ideology == Splat(ID_SOCIALIST)) | (ideology == Splat(ID_COMMUNIST));
    const LaneF five = Splat(5.0f);
    const LaneF ten = Splat(10.0f);
    const LaneF four = Splat(4.0f);
    // The one-pop code multiplies 0.8f by 4 before it takes the gap, so the product can be made
    // beforehand without changing the result.
    const LaneF paired = Splat(0.8f * 4);

    // Citizenship.
    LaneF r = in.restrictive;
    LaneF c = in.open;
    if (country->_bSlaves) {
        r = r + ten;
        const LaneI slave = workforce == Splat(WF_SLAVES);
        c = Pick(slave, c + Splat(30.0f), c);
        r = Pick(slave, Splat(0.0f), r);
    } else if (place.slaves) {
        // Spelled out by type, as a lane cannot call IsRich; the two have to name the same types.
        const LaneI rich =
            (workforce == Splat(WF_ARISTOCRATS)) | (workforce == Splat(WF_CAPITALISTS));
        r = r + Pick(rich, Splat(30.0f), ten);
        r = Pick(employed, r + five, r);
    } else {
        c = c + Splat(15.0f);
    }
    if (view.manyCultures)
        r = r + five;
    // Clerks, craftsmen and the run of numbers from farmers to slaves; soldiers, just before that
    // run, are left out. This has to agree with IsWorkerType, which the one-pop code asks.
    const LaneI worker = (workforce == Splat(WF_CLERKS)) | (workforce == Splat(WF_CRAFTSMEN)) |
                         ((workforce >= Splat(WF_FARMERS)) & (workforce <= Splat(WF_SLAVES)));
    const LaneI idle = worker & ~employed;
    r = Pick(idle, r + five, r);
    c = Pick(idle, c, c + five);
    {
        // Both sides are worked out against the same record, and each lane then makes a single
        // offer. Only that offer changes the record, so the next block starts where the one-pop
        // code would.
        const LaneOffer open =
            Else(record, Offered(MP_FULL_CITIZENSHIP, bonus + paired * (c - r) + c),
                 Offered(MP_LIMITED_CITIZENSHIP, bonus + c + four * (c - r)));
        const LaneOffer closed = country->_bSlaves
                                     ? Offered(MP_SLAVERY, bonus + r + four * (r - c))
                                     : Offered(MP_RESIDENCE, bonus + r + four * (r - c));
        OfferLanes(record, Pick(c > r, open, closed), categories.citizenship);
    }

    // Economy.
    LaneF f = in.free;
    LaneF s = in.state;
    const LaneF own = in.own;
    const LaneF others = in.others;
    f = Pick(own > Splat(1.05f) * others, f + (own - others) * Splat(100.0f), f);
    const LaneF one = Splat(1.0f);
    s = Pick(life < one, s + (one - life) * Splat(25.0f), s);
    const LaneF factor = Pick(employed, Splat(0.8f), Splat(1.1f));
    f = f * factor;
    s = s * factor;
    {
        const LaneOffer freer =
            Else(record, Offered(EP_LAISSEZ_FAIRE, bonus + paired * (f - s) + f),
                 Offered(EP_INTERVENTIONISM, bonus + f + four * (f - s)));
        const LaneOffer planned =
            Else(record, Offered(EP_PLANNED_ECONOMY, bonus + paired * (s - f) + s),
                 Offered(EP_STATE_CAPITALISM, bonus + s + four * (s - f)));
        OfferLanes(record, Pick(f > s, freer, planned), categories.economy);
    }

    // Trade.
    const LaneF zero = Splat(0.0f);
    LaneF d = Pick(life < Splat(0.3f), Splat(15.0f), Pick(life < Splat(0.6f), five, zero));
    const LaneF half = Splat(0.5f);
    const LaneF most = Splat(0.95f);
    d = Pick(everyday < half, d + ten, Pick(everyday < most, d + five, d));
    d = Pick(luxury < half, d + ten, Pick(luxury < most, d + five, d));
    const LaneF g = Pick(employed, Pick(consumer, Splat(50.0f), Splat(20.0f)), Splat(30.0f));
    // consumer is 0 both for other goods and for a product not known, so this mask is the else
    // branch of the one-pop code.
    d = Pick(employed & ~consumer, d + five, d);
    OfferLanes(record,
               Pick(d > g, Offered(TP_FREE_TRADE, bonus + d + four * (d - g)),
                    Offered(TP_PROTECTIONISM, bonus + d + four * (g - d))),
               categories.trade);

    // Religion.
    LaneF m = Splat(std::min(5.0f * static_cast<float>(place.clergy), 25.0f));
    m = Pick(workforce == Splat(WF_CLERGYMEN), m + ten, m);
    LaneF k = Splat(25 * country->_vLiteracy) + in.consciousness -
              Splat(static_cast<float>((1920 - view.year) / 4));
    switch (country->_nNationalValue) {
    case NATIONAL_VALUE_ORDER:
        m = m + ten;
        break;
    case NATIONAL_VALUE_LIBERTY:
        k = k + ten;
        break;
    case NATIONAL_VALUE_EQUALITY:
        k = k + five;
        break;
    default:
        break;
    }
    k = k + Pick(socialist, five, Splat(-5.0f));
    {
        // This conversion cuts towards zero just as the cast in IssueRecord does, so a gap of 9.9
        // becomes 9 in both and lies in the near band.
        const LaneI gap = __builtin_convertvector(k - m, LaneI);
        const LaneI plural = (gap >= Splat(-9)) & (gap <= Splat(9));
        const LaneF l = four * (k - m) + k;
        const LaneOffer secular =
            Else(record, Offered(RP_ATHEISM, Pick(socialist, bonus + l, bonus + Splat(0.25f) * l)),
                 Offered(RP_SECULARIZED, Pick(socialist, bonus + half * l, bonus + l)));
        const LaneOffer moral = Offered(RP_MORALISM, bonus + paired * (m - k) + m);
        OfferLanes(record,
                   Pick(plural, Offered(RP_PLURALISM, bonus + Splat(1.4f) * (k + m)),
                        Pick(k > m, secular, moral)),
                   categories.religion);
    }

    // War.
    const LaneF cash = in.cash;
    LaneF p = zero;
    p = Pick(cash > Splat(100.0f), p + five, p);
    p = Pick(cash > Splat(1000.0f), p + Splat(15.0f), p);
    p = Pick((workforce == Splat(WF_OFFICERS)) | (workforce == Splat(WF_SOLDIERS)), p - ten, p);
    if (country->_bNationalTrauma != 0)
        p = p + ten;
    const LaneF sated = Splat(0.99f);
    p = Pick((life > sated) & (everyday > sated) & (luxury > sated), p + ten, p);
    p = Pick(employed & ~military, p + ten, p);
    LaneF w = Pick(ideology == Splat(ID_FASCIST), Splat(20.0f), zero);
    if (country->_bRevanchism != 0)
        w = w + Splat(20.0f);
    if (view.atWar)
        w = w + ten;
    w = Pick(luxury < half, w + ten, w);
    w = Pick(employed & military, w + ten, w);
    {
        const LaneOffer warlike = Else(record, Offered(WP_JINGOISM, bonus + paired * (w - p) + w),
                                       Offered(WP_PRO_MILITARY, bonus + w + four * (w - p)));
        const LaneOffer peaceful = Else(record, Offered(WP_PACIFISM, bonus + paired * (p - w) + p),
                                        Offered(WP_ANTI_MILITARY, bonus + p + four * (p - w)));
        OfferLanes(record, Pick(w > p, warlike, peaceful), categories.war);
    }
}

// CPop::TakeIssues in every lane, for the usual step: no lane's issues or ideology frozen, and
// each lane's ideology chosen afresh rather than after a party. Otherwise false, and no pop
// changed.
QZ_HOT bool TakeLanes(const CPopPolitics& view, const PopLanes& lane, const LaneInputs& in,
                      const uint32_t (&seventh)[kLanes], const LaneRecord& record,
                      CPop* const* pops, size_t live)
{
    const bool parties = view.parties.size() != 0;
    for (size_t i = 0; i < kLanes; ++i) {
        const CPop& pop = lane[i];
        // One unusual lane sends the whole group back. The issues' counter is tested against 0,
        // since TakeIssues stores issues only at exactly 0. With parties to follow, a
        // consciousness under 4 goes by party; without any, TakeIssues chooses afresh at every
        // consciousness. Nothing has been written when this returns false.
        if (pop._nIssueReset != 0 || pop._nIdeologyReset > 0 ||
            (parties && !(pop._vConsciousness >= 4)))
            return false;
    }
    // Each lane's radical ideology and the rules of its number, packed into one value so that
    // the lanes are built from registers.
    constexpr int32_t kRevanchist = 1 << 8, kPoor = 1 << 9, kWanting = 1 << 10;
    auto rules = [&](size_t i) {
        const CPop& pop = lane[i];
        const int number = static_cast<int>(pop.GetID().number);
        bool owner = false;
        // The radical takes the low 8 bits and the three flags the bits above: a socialist, number
        // 4, under a revanchist owner packs to 4 + 256 = 260, and the mask 0xff gives the 4 back.
        int32_t packed = RadicalOf(pop, number, view.year, owner);
        if (owner)
            packed |= kRevanchist;
        if (pop._vCash < 0.01f && number % 10 == 1)
            packed |= kPoor;
        // The number's rest by 7, kept from the bonus, is the signed one while the number fits.
        const int rest = number >= 0 ? static_cast<int>(seventh[i]) : number % 7;
        if (rest == 4)
            packed |= kWanting;
        return packed;
    };
    const LaneI packed = LaneI{rules(0), rules(1), rules(2), rules(3)};
    const LaneI zeroes = Splat(0);
    const LaneI workforce = in.workforce;
    static_assert(ID_LIBERAL < 0x100 && ID_SOCIALIST < 0x100 && ID_FASCIST < 0x100,
                  "a radical fits in 8 bits");
    const LaneI rad = packed & Splat(0xff);
    const LaneI rev = (packed & Splat(kRevanchist)) != zeroes;
    const LaneI worker = (workforce == Splat(WF_CLERKS)) | (workforce == Splat(WF_CRAFTSMEN)) |
                         ((workforce >= Splat(WF_FARMERS)) & (workforce <= Splat(WF_SLAVES)));
    const LaneI poor = (packed & Splat(kPoor)) != zeroes;
    const LaneI wanting = (in.everyday < Splat(0.5f)) & ((packed & Splat(kWanting)) != zeroes);
    // ChooseIdeologyOf's discontent in lanes. Its shuffle is missing because TakeIssues passes
    // false for resetIssues, which leaves unrest equal to discontent.
    const LaneI discontent = (in.life < Splat(0.5f)) | Pick(worker, ~in.employed, poor | wanting);
    const LaneI fascist = rev & discontent;
    const LaneI conservative = Splat(ID_CONSERVATIVE);
    const LaneI liberal = Splat(ID_LIBERAL);
    const LaneI rightist = Splat(ID_FASCIST);
    const int nationalValue = view.country->_nNationalValue;
    // ChooseIdeologyOf's choice by type, the same table as selects.
    LaneI chosen = in.ideology;
    auto type = [&](int32_t t) { return workforce == Splat(t); };
    // Each select overwrites only the lanes of its own type, so a workforce outside 0 to 9 keeps
    // the ideology it had, as in the one-pop code.
    chosen = Pick(type(0), conservative, chosen);
    chosen = Pick(type(1), Pick(fascist, rightist, conservative), chosen);
    chosen = Pick(type(2),
                  nationalValue == NATIONAL_VALUE_EQUALITY  ? rad
                  : nationalValue == NATIONAL_VALUE_LIBERTY ? liberal
                                                            : conservative,
                  chosen);
    chosen = Pick(type(3), liberal, chosen);
    chosen = Pick(type(4), Pick(fascist, rightist, liberal), chosen);
    chosen = Pick(type(5), Pick(discontent, rad, liberal), chosen);
    chosen = Pick(type(6), Pick(rev, rightist, Pick(discontent, rad, conservative)), chosen);
    chosen = Pick(type(7) | type(8), Pick(discontent, rad, conservative), chosen);
    chosen = Pick(type(9), Pick(rad == Splat(ID_SOCIALIST), Splat(ID_COMMUNIST), liberal), chosen);
    static_assert(kWorkforceTypes == 10, "one select a type");

    const LaneF militancy = lane.Floats([](const CPop& pop) { return pop._vMilitancy; });
    const LaneI socialist = Splat(ID_SOCIALIST);
    const LaneI communist = Splat(ID_COMMUNIST);
    const LaneI reactionary = Splat(ID_REACTIONARY);
    const LaneI anarchist = Splat(ID_ANARCHO_LIBERAL);
    // All the tests look at chosen and not at one another's results, so a lane moves one step at
    // most: a liberal becomes an anarcho-liberal and stops there.
    const LaneI radicalised = Pick(
        chosen == liberal, anarchist,
        Pick(chosen == socialist, communist, Pick(chosen == conservative, reactionary, chosen)));
    LaneI settled = chosen;
    if (view.ruling != nullptr) {
        const LaneI tamed = Pick(chosen == anarchist, liberal,
                                 Pick(chosen == communist, socialist,
                                      Pick(chosen == reactionary, conservative, chosen)));
        settled = Pick(chosen != Splat(view.ruling->_nIdeology), tamed, chosen);
    }
    // Above a militancy of 8 the radical step wins whatever party rules. At 8 or less a radical is
    // drawn back to its milder neighbour, but only under a ruling party of another ideology.
    chosen = Pick(militancy > Splat(8.0f), radicalised, settled);
    // All lanes are worked out before the first store, and only the true pops are written; the
    // repeats at the end of a short group are dropped.
    for (size_t i = 0; i < live; ++i) {
        CPop& pop = *pops[i];
        pop._nDominantIssue = record.dominant[i];
        pop._nSecondaryIssue = record.secondary[i];
        pop._nIdeology = chosen[i];
    }
    return true;
}

} // namespace

QZ_HOT void CPop::IssuesLanes(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                              size_t count)
{
    const BlockCategories& categories = FixedBlockCategories();
    assert(categories == BlockCategories([&](int policy) { return view.Category(policy); }));
    if (!categories.uniform) {
        for (size_t i = 0; i < count; ++i)
            pops[i]->Issues(view, place);
        return;
    }
    const int season = view.month % 4;
    for (size_t first = 0; first < count; first += kLanes) {
        const PopLanes lane(pops, first, count);
        auto ints = [&](auto value) { return lane.Ints(value); };
        auto floats = [&](auto value) { return lane.Floats(value); };
        auto type = [](const CPop& pop) {
            return ValidType(pop._nWorkforce) ? pop._nWorkforce : WF_SLAVES;
        };
        // Whether each lane has an employer and whether it makes consumer or military goods,
        // as bits of one value, so that the three lanes are built from one.
        constexpr int32_t kEmployed = 1, kConsumer = 2, kMilitary = 4;
        auto employs = [](const CPop& pop) {
            const int output = EmployerOutput(pop);
            const bool valid = output > 0 && output < CGoods::kGoods;
            // An output that is not valid reads entry 0 so that both lookups stay in range, and
            // the test for validity then discards what was found.
            const int at = valid ? output : 0;
            return (pop._pEmployer != nullptr ? kEmployed : 0) |
                   (valid && CGoods::_isForConsumer[at] ? kConsumer : 0) |
                   (valid && CGoods::_isForMilitary[at] ? kMilitary : 0);
        };
        const LaneI employment = ints(employs);
        const LaneI none = Splat(0);
        LaneInputs in;
        in.workforce = ints([](const CPop& pop) { return pop._nWorkforce; });
        in.ideology = ints([](const CPop& pop) { return pop._nIdeology; });
        in.employed = (employment & Splat(kEmployed)) != none;
        in.consumer = (employment & Splat(kConsumer)) != none;
        in.military = (employment & Splat(kMilitary)) != none;
        // The remainder by 7 serves twice, for the bonus here and for the discontent rule in
        // TakeLanes, so it is worked out once a pop.
        uint32_t seventh[kLanes];
        for (size_t i = 0; i < kLanes; ++i)
            seventh[i] = lane[i].GetID().number % 7;
        in.bonus = LaneF{static_cast<float>(static_cast<int>(seventh[0]) + season),
                         static_cast<float>(static_cast<int>(seventh[1]) + season),
                         static_cast<float>(static_cast<int>(seventh[2]) + season),
                         static_cast<float>(static_cast<int>(seventh[3]) + season)};
        {
            // Each lane's row of leanings, turned into one lane a leaning.
            LaneF row[kLanes];
            for (size_t i = 0; i < kLanes; ++i) {
                const int ideology = lane[i]._nIdeology;
                const int at =
                    ideology >= 0 && ideology < kPopIdeologies ? ideology : kPopIdeologies;
                std::memcpy(&row[i], kLeanings.row[at].value, sizeof(row[i]));
            }
            // Turns four rows of four on their side. Indexes 0 to 3 name the first operand and 4
            // to 7 the second, so low01 holds the restrictive values of pops 0 and 1, then their
            // open ones. Joined with low23 it gives one lane of each; the high halves do the same
            // for free and state.
            const LaneF low01 = __builtin_shufflevector(row[0], row[1], 0, 4, 1, 5);
            const LaneF low23 = __builtin_shufflevector(row[2], row[3], 0, 4, 1, 5);
            const LaneF high01 = __builtin_shufflevector(row[0], row[1], 2, 6, 3, 7);
            const LaneF high23 = __builtin_shufflevector(row[2], row[3], 2, 6, 3, 7);
            in.restrictive = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
            in.open = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
            in.free = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
            in.state = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
        }
        in.own = floats([&](const CPop& pop) { return view.tax[type(pop)]; });
        in.others = floats([&](const CPop& pop) { return view.otherTax[type(pop)]; });
        in.life = floats([](const CPop& pop) { return pop._vLifeNeed; });
        in.everyday = floats([](const CPop& pop) { return pop._vEverydayNeed; });
        in.luxury = floats([](const CPop& pop) { return pop._vLuxuryNeed; });
        in.cash = floats([](const CPop& pop) { return pop._vCash; });
        in.consciousness = floats([](const CPop& pop) { return pop._vConsciousness; });
        // The same start as in IssueRecord: the present issues at 75 each, here with the category
        // of the dominant one beside them.
        LaneRecord record{ints([](const CPop& pop) { return pop._nDominantIssue; }),
                          ints([](const CPop& pop) { return pop._nSecondaryIssue; }),
                          ints([&](const CPop& pop) { return view.Category(pop._nDominantIssue); }),
                          Splat(75.0f), Splat(75.0f)};
        RecordLanes(view, place, categories, in, record);
        const size_t live = std::min(kLanes, count - first);
        if (TakeLanes(view, lane, in, seventh, record, pops + first, live))
            continue;
        // The issues in the record hold for these pops too. Only the freezes, the choice by party
        // and the ideology are left to the one-pop code, which tests each pop for itself.
        for (size_t i = 0; i < live; ++i) {
            SModifyIssue taken;
            taken.dominant = record.dominant[i];
            taken.secondary = record.secondary[i];
            pops[first + i]->TakeIssues(view, taken);
        }
    }
}

namespace {

// The terms of the drifts that are the same for every pop of the view and the place.
struct DriftTerms {
    DriftTerms(const CPopPolitics& view, const CPopPlace& place)
    {
        const CQZCountry& country = *view.country;
        clergy = 0.25f * static_cast<float>(place.clergy);
        const float tau = country._vTariff;
        // Brings both signs of the tariff to one issue and two amounts, so that the lanes compare
        // with a single issue. A tariff of -0.1 gives protection, with 0.2 as the dominant and 0.1
        // as the secondary issue.
        if (tau > 0) {
            tariffed = true;
            tariffIssue = TP_FREE_TRADE;
            tariffDominant = 2 * tau;
            tariffSecondary = tau;
        } else if (tau < 0) {
            tariffed = true;
            tariffIssue = TP_PROTECTIONISM;
            tariffDominant = -2 * tau;
            tariffSecondary = -tau;
        }
        float separatism = 0;
        float nationalism = 0;
        if (country._bSeparatism != 0)
            separatism = 0.001f;
        const float product = 0.02f * place.nationalism;
        if (product > 0)
            nationalism = product;
        // The two parts are added to each other before they join the drift, as in MilitancyBase;
        // added one by one they could round differently.
        foreign = separatism + nationalism;
    }
    float clergy = 0;
    bool tariffed = false;
    int32_t tariffIssue = 0;
    float tariffDominant = 0;
    float tariffSecondary = 0;
    float foreign = 0;
};

// The ruling party's militancy term by the pop's matches with it, taken in this order: its
// ideology (bit 0), culture (1), dominant issue (2) and secondary issue (3). One lookup a pop
// instead of four picks a lane: the same subtractions from 0.
struct PartyTerms {
    PartyTerms()
    {
        // A pop that shares the ideology and the dominant issue has match 1 + 4 = 5 and finds
        // -0.25 - 0.2 = -0.45.
        for (int match = 0; match < 16; ++match) {
            float party = 0;
            if ((match & 1) != 0)
                party -= 0.25f;
            if ((match & 2) != 0)
                party -= 0.1f;
            if ((match & 4) != 0)
                party -= 0.2f;
            if ((match & 8) != 0)
                party -= 0.1f;
            of[match] = party;
        }
    }
    float of[16];
};
const PartyTerms kPartyTerms;

} // namespace

// Writes one drift and one base a pop in list order, and acceptance if an array for it is given.
// The view must have a country. With move false the pops are only read, which lets a controller's
// view rate pops that the owner's view has already moved.
QZ_HOT void CPop::DriftsLanes(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                              size_t count, float* drifts, float* bases, bool move,
                              int32_t* accepted)
{
    const CParty* ruling = view.ruling;
    const DriftTerms terms(view, place);
    for (size_t first = 0; first < count; first += kLanes) {
        const PopLanes lane(pops, first, count);
        auto ints = [&](auto value) { return lane.Ints(value); };
        auto floats = [&](auto value) { return lane.Floats(value); };
        auto type = [](const CPop& pop) {
            return ValidType(pop._nWorkforce) ? pop._nWorkforce : WF_SLAVES;
        };
        const LaneI workforce = ints([](const CPop& pop) { return pop._nWorkforce; });
        const LaneI dominant = ints([](const CPop& pop) { return pop._nDominantIssue; });
        const LaneI secondary = ints([](const CPop& pop) { return pop._nSecondaryIssue; });
        // Made as a mask, -1 for accepted, so that it can go straight into Pick. The same values
        // are handed out through accepted.
        const LaneI welcome =
            ints([&](const CPop& pop) { return view.Accepts(pop._nCulture) ? -1 : 0; });
        const LaneF zero = Splat(0.0f);
        const LaneF days = Splat(360.0f);
        const LaneF top = Splat(10.0f);

        // Consciousness.
        LaneF consciousness = zero;
        if (move) {
            const LaneF clergy = Splat(terms.clergy);
            const LaneI above = (workforce == Splat(WF_ARISTOCRATS)) |
                                (workforce == Splat(WF_OFFICERS)) |
                                (workforce == Splat(WF_CAPITALISTS));
            const LaneI below = (workforce == Splat(WF_SOLDIERS)) |
                                (workforce == Splat(WF_FARMERS)) |
                                (workforce == Splat(WF_LABOURERS));
            const LaneF cleric = Pick(above, clergy, Pick(below, -clergy, zero));
            const LaneF tariff = terms.tariffed ? Pick(dominant == Splat(terms.tariffIssue),
                                                       Splat(terms.tariffDominant),
                                                       Pick(secondary == Splat(terms.tariffIssue),
                                                            Splat(terms.tariffSecondary), zero))
                                                : zero;
            const LaneF government = floats([&](const CPop& pop) {
                float consciousness = 0;
                float unused = 0;
                if (pop._nIdeology >= 0 && pop._nIdeology < kPopIdeologies)
                    consciousness = view.governmentConsciousness[pop._nIdeology];
                else
                    GovernmentTerms(*view.country, view.ruling, pop._nIdeology, consciousness,
                                    unused);
                return consciousness;
            });
            const LaneF head =
                floats([&](const CPop& pop) { return view.consciousnessHead[type(pop)]; });
            consciousness = floats([](const CPop& pop) { return pop._vConsciousness; }) +
                            (head + cleric + tariff + government) / days;
            // Tested in the order of std::clamp, first against 0 and then against 10.
            consciousness =
                Pick(consciousness < zero, zero, Pick(top < consciousness, top, consciousness));
        }

        // Militancy, first what the ideology and issues leave alone.
        const LaneF life = floats([](const CPop& pop) { return pop._vLifeNeed; });
        const LaneF everyday = floats([](const CPop& pop) { return pop._vEverydayNeed; });
        const LaneF luxury = floats([](const CPop& pop) { return pop._vLuxuryNeed; });
        LaneF drift = zero;
        drift = Pick(luxury > zero, drift + -luxury / Splat(30.0f), drift);
        const LaneF half = Splat(0.5f);
        const LaneF one = Splat(1.0f);
        drift = Pick((everyday < half) | (everyday >= one),
                     drift + Pick(everyday < half, (half - everyday) / Splat(24.0f), Splat(-0.05f)),
                     drift);
        if (!view.computer)
            drift = Pick(life < one, drift + (one - life) / Splat(25.0f), drift);
        if (view.banned > 0)
            drift = drift + Splat(view.banned);
        drift = drift + floats([&](const CPop& pop) { return view.militancyTax[type(pop)]; });
        drift = Pick(welcome, drift, drift + Splat(terms.foreign));
        const LaneF reforms = floats([&](const CPop& pop) { return view.reforms[type(pop)]; });
        // In a colony only accepted pops feel the reforms; elsewhere all do, so no select is
        // needed there.
        drift = place.colony ? Pick(welcome, drift + reforms, drift) : drift + reforms;
        // Taken before the party and government terms, this is the value that MilitancyBase
        // returns, and MilitancyRest can be run on it alone after a re-choice.
        const LaneF base = drift;

        // Then the rest.
        if (ruling != nullptr) {
            const int32_t rulingIdeology = ruling->_nIdeology;
            const int32_t rulingCulture = ruling->_nCulture;
            drift = drift + floats([&](const CPop& pop) {
                const int match = (rulingIdeology == pop._nIdeology ? 1 : 0) |
                                  (rulingCulture == pop._nCulture ? 2 : 0) |
                                  (view.RulingHas(pop._nDominantIssue) ? 4 : 0) |
                                  (view.RulingHas(pop._nSecondaryIssue) ? 8 : 0);
                return kPartyTerms.of[match];
            });
        }
        drift =
            drift + floats([&](const CPop& pop) {
                float unused = 0;
                float militancy = 0;
                if (pop._nIdeology >= 0 && pop._nIdeology < kPopIdeologies)
                    militancy = view.governmentMilitancy[pop._nIdeology];
                else
                    GovernmentTerms(*view.country, view.ruling, pop._nIdeology, unused, militancy);
                return militancy;
            });
        if (place.troops)
            drift = drift - Splat(0.2f);
        // Worked out even when move is false, but then not stored. The value handed out through
        // drifts is the sum before the division by 360.
        LaneF militancy = floats([](const CPop& pop) { return pop._vMilitancy; }) + drift / days;
        militancy = Pick(militancy < zero, zero, Pick(top < militancy, top, militancy));

        // The second test drops the repeated lanes of a short group. Pops are written only after
        // everything the group needs has been read from them.
        for (size_t i = 0; i < kLanes && first + i < count; ++i) {
            if (move) {
                CPop& pop = *pops[first + i];
                pop._vConsciousness = consciousness[i];
                pop._vMilitancy = militancy[i];
            }
            drifts[first + i] = drift[i];
            bases[first + i] = base[i];
            if (accepted != nullptr)
                accepted[first + i] = welcome[i];
        }
    }
}

namespace {

// The lanes' code built twice: for the baseline processor and for one with AVX2, whose
// three-operand forms and blends do the same float operations in fewer instructions. Both
// give the same bits; neither asks for fused multiply-adds.
bool WideLanes()
{
    // The processor is asked at the first call and the answer kept, so each later batch pays only
    // for a test.
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

} // namespace

// IssuesLanes is inlined here, so its body is built with AVX2 instructions. A processor without
// them would stop at the first one, which is why only the dispatching Issues, after asking
// WideLanes, may call this.
__attribute__((target("avx2"))) void CPop::IssuesWide(const CPopPolitics& view,
                                                      const CPopPlace& place, CPop* const* pops,
                                                      size_t count)
{
    IssuesLanes(view, place, pops, count);
}

void CPop::IssuesNarrow(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                        size_t count)
{
    IssuesLanes(view, place, pops, count);
}

void CPop::Issues(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops, size_t count)
{
    if (WideLanes())
        IssuesWide(view, place, pops, count);
    else
        IssuesNarrow(view, place, pops, count);
}

__attribute__((target("avx2"))) void CPop::DriftsWide(const CPopPolitics& view,
                                                      const CPopPlace& place, CPop* const* pops,
                                                      size_t count, float* drifts, float* bases,
                                                      bool move, int32_t* accepted)
{
    DriftsLanes(view, place, pops, count, drifts, bases, move, accepted);
}

void CPop::DriftsNarrow(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                        size_t count, float* drifts, float* bases, bool move, int32_t* accepted)
{
    DriftsLanes(view, place, pops, count, drifts, bases, move, accepted);
}

void CPop::Drifts(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops, size_t count,
                  float* drifts, float* bases, bool move, int32_t* accepted)
{
    if (WideLanes())
        DriftsWide(view, place, pops, count, drifts, bases, move, accepted);
    else
        DriftsNarrow(view, place, pops, count, drifts, bases, move, accepted);
}

QZ_HOT void CPop::TakeIssues(const CPopPolitics& view, const SModifyIssue& record)
{
    const CQZCountry* country = view.country;
    // The issues, unless frozen.
    if (_nIssueReset > 0)
        _nIssueReset = std::max(0, _nIssueReset - RoundHalfAway(_vConsciousness));
    // A freeze that runs out in this call lets the new issues in at once: 5 left at consciousness
    // 2.5, rounded to 3, becomes 2 and then 0, and the second call stores them.
    if (_nIssueReset == 0) {
        _nDominantIssue = record.dominant;
        _nSecondaryIssue = record.secondary;
    }

    // The ideology.
    if (_vConsciousness >= 4) {
        ChooseIdeologyOf(*this, country->_nNationalValue, false, view.year);
    } else {
        // Below a consciousness of 4 a pop follows the active party that fits its issues best: 20
        // points for the dominant and 10 for the secondary one. Only a higher score replaces the
        // best, so on a tie the first in the country's list wins. If no party scores, the pop
        // chooses for itself.
        const CParty* best = nullptr;
        int bestScore = 0;
        for (size_t i = 0; i < view.parties.size(); ++i) {
            const CParty* party = view.parties[i];
            int score = 0;
            if (view.HasPolicy(i, _nDominantIssue))
                score += 20;
            if (view.HasPolicy(i, _nSecondaryIssue))
                score += 10;
            if (score > bestScore) {
                bestScore = score;
                best = party;
            }
        }
        if (best != nullptr)
            _nIdeology = best->_nIdeology;
        else
            ChooseIdeologyOf(*this, country->_nNationalValue, false, view.year);
    }
    // Tested after the choice, because ChooseIdeologyOf counts the freeze down. While it still
    // runs, the pop is neither radicalised nor drawn back.
    if (_nIdeologyReset > 0)
        return;
    // Above a militancy of 8 each moderate ideology turns into its radical neighbour. Otherwise a
    // radical pop returns to the milder one if the ruling party's ideology is not its own.
    // TakeLanes makes the same moves.
    if (_vMilitancy > 8) {
        if (_nIdeology == ID_LIBERAL)
            _nIdeology = ID_ANARCHO_LIBERAL;
        else if (_nIdeology == ID_SOCIALIST)
            _nIdeology = ID_COMMUNIST;
        else if (_nIdeology == ID_CONSERVATIVE)
            _nIdeology = ID_REACTIONARY;
    } else if (view.ruling != nullptr && view.ruling->_nIdeology != _nIdeology) {
        if (_nIdeology == ID_ANARCHO_LIBERAL)
            _nIdeology = ID_LIBERAL;
        else if (_nIdeology == ID_COMMUNIST)
            _nIdeology = ID_SOCIALIST;
        else if (_nIdeology == ID_REACTIONARY)
            _nIdeology = ID_CONSERVATIVE;
    }
}

void CPop::ModifyIssues(const CQZCountry* country, const CProvince* province)
{
    ModifyIssues(CPopPolitics(country), province);
}

// ---- revolt ------------------------------------------------------------------------------

QZ_HOT float CPop::RevoltScore(const CPopPolitics& view, const CPopPlace& place, float drift) const
{
    const CQZCountry* country = view.country;
    float score = 0;
    if (_vMilitancy > 9)
        score = 1;
    else if (_vMilitancy > 8)
        score = 0.25f;
    else if (_vMilitancy > 7)
        score = 0.1f;
    // A steady drift counts as rising. A militancy of 9.5 scores 1.25 with a rising drift and 0.2
    // with a falling one; at 7 or below the score is 0 either way.
    if (drift >= 0)
        score *= 1.25f;
    else
        score /= 5;
    return RevoltRest(view, place, country != nullptr && view.Accepts(_nCulture), _nCulture,
                      score);
}

float CPop::GetRevoltScore(const CPopPolitics& view, const CProvince* province) const
{
    const CPopPlace place(province);
    // The drift is worked out anew from the pop as it now stands, with the same view that judges
    // acceptance, so this can be asked at any time outside the pass.
    return RevoltScore(view, place, MilitancyChange(view, place, nullptr));
}

float CPop::GetRevoltScore(const CQZCountry* country, const CProvince* province) const
{
    return GetRevoltScore(CPopPolitics(country), province);
}

CPopPlace::CPopPlace(const CProvince* where) : province(where)
{
    // Without a province all fields keep their initial values.
    if (province == nullptr)
        return;
    clergy = StateClergy(province);
    colony = IsColonyState(province);
    slaves = province->_bHasSlaves;
    // Walks the province's units, so it is done once a province and not once a pop. Like the rest
    // of the place, it shows the moment it was made.
    troops = HasForeignTroops(province);
    occupied = province->GetOwner() != province->GetController();
    unowned = province->GetOwner() == 0;
    nationalism = province->GetNationalismModifier();
}

bool CPopPolitics::HasPolicy(size_t party, int policy) const
{
    // party is a position in the view's list. With exact masks no party holds a policy outside 0
    // to 31, so those are answered with no. Otherwise the party's own list is asked.
    if (!policyMasksExact)
        return parties[party]->HasPolicy(policy);
    return policy >= 0 && policy < 32 && (policyMasks[party] >> policy & 1) != 0;
}

bool CPopPolitics::RulingHas(int policy) const
{
    // The mask counts as exact only if there is a ruling party. Without one this line would read
    // through a null pointer, so callers have to test view.ruling first.
    if (!rulingMaskExact_)
        return ruling->HasPolicy(policy);
    return policy >= 0 && policy < 32 && (rulingMask_ >> policy & 1) != 0;
}

int CPopPolitics::Category(int policy) const
{
    // Policies outside the copied table go to the party class itself, so the answer is the same
    // either way and only the cost differs.
    return policy >= 0 && policy < 32 ? categories_[policy] : CParty::GetCategory(policy);
}

QZ_HOT bool CPopPolitics::Accepts(int culture) const
{
    // Culture 70 is found as bit 6 of word 1. The bits are those copied when the view was made,
    // while a culture number outside the table is asked of the country as it now stands, and is
    // not accepted if there is no country.
    if (culture >= 0 && culture < kCultureCount)
        return (accepted_[culture / 64] >> (culture % 64) & 1) != 0;
    return country != nullptr && country->AcceptsCulture(culture);
}

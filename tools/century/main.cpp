// The unattended century: every country a computer's, from a scenario or a saved game to the
// scenario's end or a given year. One line of world statistics a game year goes to a table
// (TSV); a save every N years through the game's own save path; progress on the terminal.
#include "century/unattended.h"
#include "country/bankruptcies.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/world_market.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prices are held between these two.
constexpr float kPriceFloor = 0.5f;
// The two limits are used here to count goods for the at_floor and at_cap columns; nothing in this
// program holds a price to them.
constexpr float kPriceCap = 999.0f;

// The defaults play the full scenario to its end and make no saves. A savePrefix without saveEvery
// still gives one save, at the end of the run.
struct Options {
    std::string from = unattended::kFullScenario;
    unsigned seed = 11;
    int toYear = 0; // 0: the scenario's end
    std::string table = "century.tsv";
    int saveEvery = 0;
    std::string savePrefix;
    bool quiet = false;
};

void Usage()
{
    std::fprintf(stderr,
                 "usage: century [--from GAME] [--seed N] [--to YEAR] [--table FILE]\n"
                 "               [--save-every YEARS --save-prefix PATH] [--quiet]\n"
                 "  GAME is a scenario or saved game (default %s);\n"
                 "  the run stops on 1 January of YEAR or at the scenario's end;\n"
                 "  saves are PATH_YEAR.qzg, on 1 January, and at the run's end.\n",
                 unattended::kFullScenario);
}

// The game reads and writes from inside its data folder: names given here are the caller's.
std::string Absolute(const std::string& name)
{
    // An empty name must stay empty: an empty savePrefix means no saves, and putting the folder
    // before it would turn them on. From /tmp, "out.tsv" becomes "/tmp/out.tsv".
    if (name.empty() || name[0] == '/')
        return name;
    char here[4096];
    // If the current folder can't be had, or its path doesn't fit the buffer, the name goes back
    // as it was given.
    if (getcwd(here, sizeof here) == nullptr)
        return name;
    return std::string(here) + "/" + name;
}

// The whole text must be a number within the bounds: "12x" fails because reading stops at the x,
// and an empty text because nothing was read. On failure *value is left alone.
bool ReadNumber(const char* text, long low, long high, long* value)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < low || n > high)
        return false;
    *value = n;
    return true;
}

// Apart from --quiet, an option takes the next argument as its value. A number that ReadNumber
// refuses matches no branch and ends up in the last one, reported as a bad option.
bool ReadOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (arg == "--quiet") {
            options->quiet = true;
            continue;
        }
        // This comes before the name is looked at, so an unknown option in last place is also told
        // that it wants a value.
        if (value == nullptr) {
            std::fprintf(stderr, "century: %s wants a value\n", arg.c_str());
            return false;
        }
        // Steps over the value, so that the loop goes on with the next option.
        ++i;
        if (arg == "--from") {
            // A file of the caller's, else one of the data folder's.
            options->from = access(value, R_OK) == 0 ? Absolute(value) : value;
        } else if (arg == "--seed" && ReadNumber(value, 0, 0xffffffffL, &n)) {
            options->seed = static_cast<unsigned>(n);
        } else if (arg == "--to" && ReadNumber(value, 1, 9999, &n)) {
            options->toYear = static_cast<int>(n);
        } else if (arg == "--table") {
            options->table = value;
        } else if (arg == "--save-every" && ReadNumber(value, 0, 1000, &n)) {
            options->saveEvery = static_cast<int>(n);
        } else if (arg == "--save-prefix") {
            options->savePrefix = Absolute(value);
        } else {
            std::fprintf(stderr, "century: bad option %s %s\n", arg.c_str(), value);
            return false;
        }
    }
    // Checked after the loop, since the two options may come in either order.
    if (options->saveEvery > 0 && options->savePrefix.empty()) {
        std::fprintf(stderr, "century: --save-every wants --save-prefix\n");
        return false;
    }
    return true;
}

// The numbers are sorted because NotIn searches them by halves. Objects in the list that are not a
// CQZWar are passed over.
std::vector<uint32_t> WarNumbers()
{
    std::vector<uint32_t> numbers;
    for (CQZObj* object : gGlobal._Wars)
        if (auto* war = dynamic_cast<CQZWar*>(object))
            numbers.push_back(static_cast<CQZDynamicObject*>(war)->GetID().number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Counts the numbers of the first list that are missing from the second, which must be sorted.
// With {1, 2, 4} and {2, 4, 5} the answer is 1.
long NotIn(const std::vector<uint32_t>& these, const std::vector<uint32_t>& those)
{
    long n = 0;
    for (uint32_t number : these)
        n += std::binary_search(those.begin(), those.end(), number) ? 0 : 1;
    return n;
}

// Indexed by province number. Provinces start at 1, so entry 0 stays 0 and is not compared.
std::vector<int32_t> Owners()
{
    std::vector<int32_t> owners(kProvinceCount);
    for (int n = 1; n < kProvinceCount; ++n)
        owners[static_cast<size_t>(n)] = CProvince::_pRecords[n].GetOwner();
    return owners;
}

// What the year did, counted day by day.
struct YearCounts {
    // Thread time spent in PlayDay alone; gathering the statistics and saving are not in it.
    double ms = 0;
    int days = 0;
    long warsStarted = 0;
    long warsEnded = 0;
    // gBankruptciesSeen is a running total, so its value at the start of the year is kept and
    // subtracted in YearLine.
    long bankruptciesBefore = 0;
    std::vector<int32_t> ownersBefore;
};

// There are 27 fixed columns, then a supply and a price for each good from 1 up. YearLine must
// keep the same order, or the values slide under the wrong names.
void WriteHeader(FILE* table)
{
    std::fprintf(table, "year\tday_ms\tpopulation\tpop_records\tnegative_pops\tcountries\twars\t"
                        "wars_started\twars_ended\towner_changes\trebel_provinces\tland_map\t"
                        "naval_map\tland_pool\tnaval_pool\tbankruptcies\tin_debt\tmean_treasury\t"
                        "max_treasury\tmin_treasury\ttechnologies\tfactories_staffed\t"
                        "factories_empty\tat_floor\tat_cap\tarmyless\toldest_war_days");
    for (int good = 1; good < CWorldMarket::kGoods; ++good)
        std::fprintf(table, "\tsupply_%s\tprice_%s", CGoods::GetToken(good),
                     CGoods::GetToken(good));
    std::fprintf(table, "\n");
}

// The world as the year leaves it; the line's fields in the header's order.
std::string YearLine(int year, const YearCounts& counts)
{
    double population = 0;
    long records = 0;
    long negative = 0;
    long changed = 0;
    long rebels = 0;
    for (int n = 1; n < kProvinceCount; ++n) {
        const CProvince& province = CProvince::_pRecords[n];
        for (const CPop* pop : province._Pops) {
            population += pop->_vSize;
            ++records;
            // NaN is tested for by itself because it compares false with 0. Such a pop counts as
            // negative here, and it also turns the population sum into NaN.
            negative += pop->_vSize < 0 || std::isnan(pop->_vSize) ? 1 : 0;
        }
        // Compares the owner now with the one at the start of the year: a province lost and won
        // back within the year counts as unchanged, and one that changed hands twice counts once
        // at most.
        changed += province.GetOwner() != counts.ownersBefore[static_cast<size_t>(n)] ? 1 : 0;
        rebels += province.GetController() == kRebelCountry ? 1 : 0;
    }
    long countries = 0;
    const unattended::DivisionCounts divisions = unattended::CountDivisions();
    double cash = 0, most = 0, least = 0;
    long technologies = 0, staffed = 0, empty = 0, inDebt = 0;
    for (int c = 1; c < kCountryCount; ++c) {
        const CQZCountry* country = CQZCountry::_pCountry[c];
        // The rebels and countries without provinces stay out of the country columns, the mean
        // treasury included.
        if (country == nullptr || c == kRebelCountry || country->_OwnedProvinces.IsEmpty())
            continue;
        const double money = country->_vCash;
        // The first country counted sets both extremes. Starting from 0 would be wrong when
        // treasuries are negative: with -5 and -3 the largest would come out as 0, not -3. The
        // count must therefore go up after these lines.
        most = countries == 0 ? money : std::max(most, money);
        least = countries == 0 ? money : std::min(least, money);
        cash += money;
        ++countries;
        inDebt += country->_vLoan > 0 ? 1 : 0;
        technologies += country->_TechApps.GetSize();
        for (const auto& state : country->_States)
            for (const CBuilding* factory : state->_Factories)
                (factory->GetNumberOfWorkers() > 0 ? staffed : empty)++;
    }
    long atFloor = 0, atCap = 0;
    for (int good = 1; good < CWorldMarket::kGoods; ++good) {
        const float price = CWorldMarket::GetPrice(good);
        atFloor += price <= kPriceFloor ? 1 : 0;
        atCap += price >= kPriceCap ? 1 : 0;
    }
    const std::vector<uint32_t> wars = WarNumbers();
    long oldestWar = 0;
    for (CQZObj* object : gGlobal._Wars)
        if (const auto* war = dynamic_cast<const CQZWar*>(object))
            oldestWar = std::max<long>(oldestWar, gpTimer->_Date.GetDayNumber() -
                                                      war->_StartDate.GetDayNumber());
    char buffer[1024];
    // Days and countries are checked for zero before they divide, so a world with no country left
    // gives a mean of 0.
    std::snprintf(buffer, sizeof buffer,
                  "%d\t%.3f\t%.3f\t%ld\t%ld\t%ld\t%zu\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld"
                  "\t%ld\t%.3f\t%.3f\t%.3f\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld",
                  year, counts.days > 0 ? counts.ms / counts.days : 0.0, population, records,
                  negative, countries, wars.size(), counts.warsStarted, counts.warsEnded, changed,
                  rebels, divisions.landMap, divisions.navalMap, divisions.landPool,
                  divisions.navalPool, gBankruptciesSeen - counts.bankruptciesBefore, inDebt,
                  countries > 0 ? cash / static_cast<double>(countries) : 0.0, most, least,
                  technologies, staffed, empty, atFloor, atCap, divisions.armyless, oldestWar);
    // The fixed part is copied out before the buffer is used again for each good, so the length of
    // the line doesn't hang on the buffer's size.
    std::string line = buffer;
    for (int good = 1; good < CWorldMarket::kGoods; ++good) {
        std::snprintf(buffer, sizeof buffer, "\t%.3f\t%.3f", CWorldMarket::GetSupply(good),
                      CWorldMarket::GetPrice(good));
        line += buffer;
    }
    return line + "\n";
}

// With the prefix /tmp/run and the year 1850 the file is /tmp/run_1850.qzg. A failure is reported
// even when the run is quiet.
bool Save(const Options& options, int year)
{
    const std::string file = options.savePrefix + "_" + std::to_string(year) + ".qzg";
    if (gpGame->SaveAs(file.c_str())) {
        if (!options.quiet)
            std::fprintf(stderr, "century: saved %s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "century: could not save %s\n", file.c_str());
    return false;
}

} // namespace

// Exits with 2 for bad options, with 1 when the table can't be opened, the game doesn't start or a
// save fails, and with 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, &options)) {
        Usage();
        return 2;
    }
    // The name is made absolute and the file opened before the game starts, while the current
    // folder is still the caller's.
    const std::string tableName = Absolute(options.table);
    FILE* table = std::fopen(tableName.c_str(), "w");
    if (table == nullptr) {
        std::fprintf(stderr, "century: cannot write %s\n", tableName.c_str());
        return 1;
    }
    if (!unattended::Start(options.from.c_str(), options.seed)) {
        std::fprintf(stderr, "century: %s did not start\n", options.from.c_str());
        std::fclose(table);
        return 1;
    }
    WriteHeader(table);
    const CDate end = *CQZGame::GetEndDate();
    const int firstYear = gpTimer->_Date.year;
    YearCounts counts;
    counts.ownersBefore = Owners();
    counts.bankruptciesBefore = gBankruptciesSeen;
    // Wars already under way at the start are taken in here, so the first day doesn't count them
    // as started.
    std::vector<uint32_t> wars = WarNumbers();
    int year = firstYear;
    bool saved = true;
    const double started = unattended::ThreadMilliseconds();
    for (;;) {
        const CDate& today = gpTimer->_Date;
        // Tested before a day is played: the end date itself is not played, and a game that
        // already stands in the --to year plays no day at all.
        if (gpGame->_isEnded || !(end > today) ||
            (options.toYear > 0 && today.year >= options.toYear))
            break;
        const double at = unattended::ThreadMilliseconds();
        unattended::PlayDay();
        counts.ms += unattended::ThreadMilliseconds() - at;
        ++counts.days;
        const std::vector<uint32_t> now = WarNumbers();
        // Compared day by day, so a war that starts and ends within one year counts in both
        // columns. One that comes and goes inside a single day is not seen.
        counts.warsStarted += NotIn(now, wars);
        counts.warsEnded += NotIn(wars, now);
        wars = now;
        // A line is written once the date has moved into a new year, and describes the year just
        // left. A run that stops in mid-year writes no line for that part.
        if (gpTimer->_Date.year == year)
            continue;
        const std::string line = YearLine(year, counts);
        std::fputs(line.c_str(), table);
        // Flushed each year, so that the years already played are in the file if the run breaks
        // off later.
        std::fflush(table);
        if (!options.quiet)
            std::fprintf(stderr, "century: %d played, %.1f ms a day, %.0f s in all\n", year,
                         counts.ms / counts.days,
                         (unattended::ThreadMilliseconds() - started) / 1e3);
        year = gpTimer->_Date.year;
        // Starts the new year's counts from zero with fresh snapshots. The list of wars is not
        // reset, as it must carry over from one day to the next.
        counts = YearCounts{};
        counts.ownersBefore = Owners();
        counts.bankruptciesBefore = gBankruptciesSeen;
        // Years are counted from the first one: a start in 1836 with a save every 10 years saves
        // in 1846 and 1856. Save stands on the left of && so that it still runs after an earlier
        // save has failed.
        if (options.saveEvery > 0 && (year - firstYear) % options.saveEvery == 0)
            saved = Save(options, year) && saved;
    }
    // The save at the end needs just the prefix. If the run stops in a year that was already saved
    // at its start, the same file name is used again.
    if (!options.savePrefix.empty())
        saved = Save(options, gpTimer->_Date.year) && saved;
    std::fclose(table);
    if (!options.quiet)
        std::fprintf(stderr, "century: ended on %d.%d.%d after %.0f s\n", gpTimer->_Date.day + 1,
                     gpTimer->_Date.month + 1, gpTimer->_Date.year,
                     (unattended::ThreadMilliseconds() - started) / 1e3);
    unattended::End();
    return saved ? 0 : 1;
}

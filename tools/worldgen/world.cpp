#include "world.h"

#include "country/country_db.h"

#include "bmp_writer.h"
#include "countries.h"
#include "country_blocks.h"
#include "country_runs.h"
#include "culture_names.h"
#include "events.h"
#include "export_tables.h"
#include "factory_sample.h"
#include "front_end.h"
#include "map.h"
#include "map_lights.h"
#include "market.h"
#include "province_art.h"
#include "revolts.h"
#include "technology.h"
#include "tokens.h"
#include "ui_files.h"
#include "unit_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tables and text files end their lines with CR LF; script files end with white space.
constexpr const char* kEol = "\r\n";

// The countries of the sample world: tag, capital province and the provinces owned.
struct Nation {
    const char* tag;
    int capital;
    std::vector<int> provinces;
    int sea = 0;        // a sea province beside its land, 0 when none
    int harbour = 0;    // its first province with a harbour, 0 when none
    int claim = 0;      // a land province beside its own that nobody owns, 0 when none
    int island = 0;     // a province on an island, also in `provinces`; 0 when none
    int rivalClaim = 0; // a province it claims in the area of another nation's claim, 0 when none
    int mission = 0;    // a province with its mission built in the area of its claim, 0 when none
    int inland = 0;     // unowned land off the coast beside its own, in its claim's area
    std::string claimArea = {}; // the area of its claim, empty when none
};

// The countries that the migration rules name by number get land where the rules look for it:
// Europe for the three whose emigrants leave in smaller numbers, Oceania for the two that draw
// European emigrants, America (with the areas that favour Scandinavians) for the one that draws
// the rest. Their pops are of the cultures the rules name, restless enough to move.
struct Power {
    const char* tag;
    const char* culture;
    const char* religion;
    const char* citizenship;                                // the ruling party's
    int europe, america, migrationArea, minnesota, oceania; // provinces of each kind, in order
    double minorityEmigration;
    double plurality;   // drawn when below 0
    bool island;        // its first province is a harbour on a sea that also holds one of its own
                        // on an island
    const char* facing; // whose harbour's sea its European land faces from a harbour of its own
};

const Power kPowers[] = {
    {"TUR", "turkish", "sunni", "residence", 3, 0, 0, 0, 0, 0.5, -1, true, ""},
    {"AUS", "south_german", "catholic", "residence", 3, 0, 0, 0, 0, 1, -1, false, ""},
    // Turkey and Russia, at war, face each other across a sea: each has a port and a fleet on it.
    {"RUS", "russian", "orthodox", "residence", 2, 1, 0, 0, 0, 0, -1, false, "TUR"},
    {"AST", "british", "protestant", "limited_citizenship", 0, 0, 0, 0, 2, 0, -1, false, ""},
    {"NWZ", "british", "protestant", "residence", 0, 0, 0, 0, 2, 0, -1, false, ""},
    {"USA", "yankee", "protestant", "full_citizenship", 0, 0, 1, 1, 1, 0, 0.5, false, ""},
};

// The cultures the emigration rules treat apart: Irish, Swedish, Norwegian, Finnish, Danish.
const char* const kMigrantCultures[5] = {"irish", "swedish", "norwegian", "finnish", "danish"};

const char* const kCultures[6] = {"british", "french", "north_german",
                                  "swedish", "irish",  "culture_extra_3"};
const char* const kReligions[4] = {"protestant", "catholic", "orthodox", "religion_extra_0"};

class Writer {
public:
    Writer(uint32_t seed, std::string root) : random_(seed), root_(std::move(root)) {}

    bool ok() const { return ok_; }

    // A number from low to high; the engine's raw output keeps it the same everywhere.
    int Roll(int low, int high)
    {
        return low + static_cast<int>(random_() % static_cast<uint32_t>(high - low + 1));
    }

    void Folder(const std::string& relative)
    {
        std::error_code error;
        fs::create_directories(fs::path(root_) / relative, error);
        if (error) {
            std::fprintf(stderr, "worldgen: cannot make %s: %s\n", relative.c_str(),
                         error.message().c_str());
            ok_ = false;
        }
    }

    void File(const std::string& relative, const std::string& contents)
    {
        const fs::path path = fs::path(root_) / relative;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
        out.close();
        if (!out) {
            std::fprintf(stderr, "worldgen: cannot write %s\n", relative.c_str());
            ok_ = false;
        }
    }

private:
    std::mt19937 random_;
    std::string root_;
    bool ok_ = true;
};

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + kEol;
    return text;
}

void WriteFolders(Writer& out)
{
    for (const char* folder : {"db",
                               "db/economy",
                               "db/leaders",
                               "db/tech",
                               "db/units",
                               "db/parties",
                               "db/pops",
                               "db/events",
                               "ai",
                               "config",
                               "gfx",
                               "gfx/palette",
                               "gfx/fonts",
                               "gfx/fonts/additional",
                               "gfx/interface",
                               "gfx/map",
                               "gfx/map/units/bmp",
                               "map",
                               "sfx/wave",
                               "music",
                               "Tutorial",
                               "scenarios",
                               "scenarios/save games",
                               "scenarios/exported games",
                               "scenarios/data"})
        out.Folder(folder);
}

void WriteSettings(Writer& out)
{
    out.File(
        "settings.cfg",
        Lines({"0", "0", "0", "\"SCREEN_SIZE_X 1024\"", "\"SCREEN_SIZE_Y 768\"", "\"MUSIC_ON\"",
               "\"127.0.0.1\"", "NO_SETTINGS_DIALOG", "0", "NO_STRETCHED_VIDEO", "WINDOWED_MODE"}));
    out.File("music.ini", Lines({"[MUSIC]", "music=music"}));
}

void WriteReforms(Writer& out)
{
    struct Section {
        const char* title;
        const char* prefix;
        int levels;
        const char* kind;
    };
    const Section sections[] = {
        {"VOTING_RIGHTS", "VR", 4, "per_pop"},
        {"PUBLIC_MEETINGS", "PM", 2, "per_pop"},
        {"PRESS_RIGHTS", "PR", 3, "per_pop"},
        {"POLITICAL_PARTIES", "PP", 3, "per_pop"},
        {"TRADE_UNIONS", "TU", 4, "per_employed_pop"},
        {"MINIMUM_WAGES", "MW", 5, "per_employed_pop"},
        {"MAXIMUM_WORKHOURS", "WH", 5, "per_employed_pop"},
        {"SAFETY_REGULATIONS", "SR", 5, "aristo_cap_eff"},
        {"HEALTH_CARE", "HC", 5, "per_pop"},
        {"UNEMPLOYMENT_SUBSIDIES", "US", 5, "per_unemployed_pop"},
        {"PENSION_FUNDS", "PF", 5, "per_pop"},
    };
    std::vector<std::string> rows = {"REFORMS", sections[0].title};
    for (size_t s = 0; s < std::size(sections); ++s) {
        for (int level = 0; level < sections[s].levels; ++level) {
            const int oneTime = level * out.Roll(1, 50);
            const int monthly = level * out.Roll(0, 5);
            rows.push_back(std::string(sections[s].prefix) + std::to_string(level) + ";" +
                           std::to_string(oneTime) + ";" + std::to_string(monthly) + ";0;" +
                           sections[s].kind);
        }
        rows.push_back(s + 1 < std::size(sections) ? sections[s + 1].title : "END");
    }
    out.File("db/reforms.csv", Lines(rows));
}

const char* const kEconomicPolicies[4] = {"laissez_faire", "interventionism", "state_capitalism",
                                          "planned_economy"};
const char* const kTradePolicies[2] = {"free_trade", "protectionism"};
const char* const kWarPolicies[4] = {"jingoism", "pro_military", "anti_military", "pacifism"};

// A party's name as the politics screens show it: the file's name cell is shown as it stands.
std::string PartyName(const char* ideology, int number)
{
    static const std::pair<const char*, const char*> kAdjectives[] = {
        {"reactionary", "Reactionary"}, {"conservative", "Conservative"},
        {"liberal", "Liberal"},         {"anarcho_liberal", "Radical"},
        {"socialist", "Socialist"},     {"communist", "Communist"},
        {"fascist", "National"}};
    static const char* const kWords[] = {"Party", "Union",    "League", "Movement",
                                         "Front", "Alliance", "Club"};
    std::string name = ideology;
    for (const auto& [token, adjective] : kAdjectives)
        if (name == token)
            name = adjective;
    return name + " " + kWords[number % 7];
}

void WriteParties(Writer& out, const std::vector<Nation>& nations)
{
    // Two files, so that readers meet more than one; numbers are unique across both.
    int number = 1;
    for (const char* file : {"db/parties/second.csv", "db/parties/first.csv"}) {
        std::vector<std::string> rows = {
            "tag;number;name;first year;end year;ideology;economic;trade;religious;citizenship;"
            "war policy;culture;religion;ignored"};
        for (const Nation& nation : nations) {
            const std::string tag = nation.tag;
            const char* ideology = worldgen::kIdeologyTokens[out.Roll(0, 6)];
            // The ruling parties (the first file's) hold every economic and war policy once,
            // so that the sample's sliders meet every limit. A nation's parties are of its
            // religion and seek the votes of all its cultures, as no minority's party does.
            const size_t n = static_cast<size_t>(&nation - nations.data());
            const size_t shift = number <= static_cast<int>(nations.size()) ? 0 : 1;
            rows.push_back(tag + ";" + std::to_string(number) + ";" + PartyName(ideology, number) +
                           ";1800;2000;" + ideology + ";" + kEconomicPolicies[(n + 2 * shift) % 4] +
                           ";" + kTradePolicies[(n + shift) % 2] + ";moralism;residence;" +
                           kWarPolicies[(n + shift) % 4] + ";none;" + kReligions[n % 4] + ";x");
            ++number;
        }
        out.File(file, Lines(rows));
    }
}

// The powers' parties, numbered on from `number`: two each, the first ruling.
void WritePowerParties(Writer& out, int number)
{
    std::vector<std::string> rows = {
        "tag;number;name;first year;end year;ideology;economic;trade;religious;citizenship;"
        "war policy;culture;religion;ignored"};
    for (const Power& power : kPowers) {
        const std::string tag = power.tag;
        for (int party = 0; party < 2; ++party, ++number) {
            const char* ideology = worldgen::kIdeologyTokens[out.Roll(0, 6)];
            const char* economic = kEconomicPolicies[out.Roll(0, 3)];
            const char* war = kWarPolicies[out.Roll(0, 3)];
            rows.push_back(tag + ";" + std::to_string(number) + ";" + PartyName(ideology, number) +
                           ";1800;2000;" + ideology + ";" + economic + ";" + kTradePolicies[party] +
                           ";" + (party == 0 ? "moralism" : "pluralism") + ";" +
                           (party == 0 ? power.citizenship : "residence") + ";" + war + ";" +
                           power.culture + ";" + power.religion + ";x");
        }
    }
    out.File("db/parties/third.csv", Lines(rows));
}

void WritePops(Writer& out, const std::vector<Nation>& nations)
{
    std::vector<std::string> rows = {
        "province;culture;religion;workforce;ideology;consciousness;militancy;size"};
    for (const Nation& nation : nations) {
        for (int province : nation.provinces) {
            for (int w : {0, 7, 8}) {
                const int culture = out.Roll(0, 9);
                const char* religion = kReligions[out.Roll(0, 3)];
                const char* ideology = worldgen::kIdeologyTokens[out.Roll(0, 6)];
                const int consciousness = out.Roll(0, 10);
                const int militancy = out.Roll(0, 10);
                const int size = out.Roll(50, 450);
                rows.push_back(std::to_string(province) + ";culture_extra_" +
                               std::to_string(culture) + ";" + religion + ";" +
                               worldgen::kWorkforceTokens[w] + ";" + ideology + ";" +
                               std::to_string(consciousness) + ";" + std::to_string(militancy) +
                               ";" + std::to_string(size));
            }
        }
    }
    out.File("db/pops/sample.csv", Lines(rows));
}

const char* const kProjects[6] = {"coaling_station", "mission",  "fort",
                                  "trade_post",      "railroad", "naval_base"};

// The good a building makes, as its name says.
int OutputOf(int type)
{
    if (type < 20)
        return type + 1;
    if (type < 30)
        return type + 1;
    if (type == 30)
        return 2; // dye
    if (type == 49)
        return 20; // oil
    return type;
}

// What each factory works up, as a real industry does: raw goods or the goods of factories
// lower in the chain, never its own output nor a good that only a later factory makes, so
// every chain starts at a resource producer.
const char* FactoryInputs(const std::string& type)
{
    static const std::pair<const char*, const char*> kInputs[] = {
        {"steel_factory", "{ iron = 0.20 coal = 0.20 }\n"},
        {"cement_factory", "{ coal = 0.15 }\n"},
        {"glass_factory", "{ coal = 0.10 }\n"},
        {"fuel_refinery", "{ oil = 0.20 }\n"},
        {"ammunition_factory", "{ steel = 0.10 explosives = 0.10 }\n"},
        {"small_arms_factory", "{ steel = 0.20 timber = 0.10 }\n"},
        {"artillery_factory", "{ steel = 0.30 }\n"},
        {"barrel_factory", "{ timber = 0.20 }\n"},
        {"fertilizer_factory", "{ sulphur = 0.20 }\n"},
        {"explosives_factory", "{ sulphur = 0.20 coal = 0.10 }\n"},
        {"dye_factory", "{ coal = 0.20 }\n"},
        {"clipper_shipyard", "{ timber = 0.30 fabric = 0.10 }\n"},
        {"steamer_shipyard", "{ steel = 0.30 timber = 0.10 }\n"},
        {"machine_parts_factory", "{ steel = 0.20 coal = 0.10 }\n"},
        {"automobile_factory", "{ steel = 0.20 machine_parts = 0.10 rubber = 0.10 }\n"},
        {"aeroplane_factory", "{ lumber = 0.10 fabric = 0.10 machine_parts = 0.10 }\n"},
        {"electric_gear_factory", "{ steel = 0.10 rubber = 0.10 }\n"},
        {"telephone_factory", "{ electric_gear = 0.10 rubber = 0.10 }\n"},
        {"winery", "{ fruit = 0.30 }\n"},
        {"liquor_distillery", "{ grain = 0.30 }\n"},
        {"canned_food_factory", "{ cattle = 0.10 fish = 0.10 steel = 0.10 }\n"},
        {"fabric_factory", "{ cotton = 0.30 dye = 0.10 }\n"},
        {"regular_clothes_factory", "{ fabric = 0.10 wool = 0.20 }\n"},
        {"luxury_clothes_factory", "{ silk = 0.20 dye = 0.10 }\n"},
        {"lumber_mill", "{ timber = 0.30 }\n"},
        {"paper_mill", "{ timber = 0.20 }\n"},
        {"furniture_factory", "{ lumber = 0.20 }\n"},
        {"luxury_furniture_factory", "{ tropical_wood = 0.20 lumber = 0.10 }\n"},
        {"radio_factory", "{ electric_gear = 0.20 glass = 0.10 }\n"},
        {"synthetic_oil_factory", "{ coal = 0.30 }\n"},
    };
    for (const auto& [name, inputs] : kInputs)
        if (type == name)
            return inputs;
    return "{ }\n";
}

// The goods of the tokens `block` names.
std::vector<int> GoodsNamed(const std::string& block)
{
    std::vector<int> goods;
    for (int good = 1; good <= worldgen::kGoodCount; ++good)
        if (block.find(std::string(" ") + worldgen::kGoodTokens[good] + " = ") != std::string::npos)
            goods.push_back(good);
    return goods;
}

// A price block of 1 to `most` goods (never radio, which the base edition does not know) and
// sometimes cash; the goods differ from `except`. The goods drawn are added to `goods`.
std::string PriceBlock(Writer& out, int least, int most, int except, bool cash,
                       std::vector<int>* goods = nullptr)
{
    std::string text = "{";
    if (cash)
        text += " cash = " + std::to_string(out.Roll(10, 900));
    std::vector<int> taken;
    for (int n = out.Roll(least, most); n > 0; --n) {
        int good = out.Roll(1, 47);
        while (good == except || std::find(taken.begin(), taken.end(), good) != taken.end())
            good = good % 47 + 1;
        taken.push_back(good);
        const int whole = out.Roll(1, 20);
        const int tenths = out.Roll(0, 9);
        text += std::string(" ") + worldgen::kGoodTokens[good] + " = " + std::to_string(whole) +
                "." + std::to_string(tenths);
    }
    if (goods != nullptr)
        goods->insert(goods->end(), taken.begin(), taken.end());
    return text + " }\n";
}

// `block` with a tenth of each of `goods` that it does not name yet.
std::string WithGoods(std::string block, const std::vector<int>& goods)
{
    std::string more;
    for (int good : goods) {
        const std::string key = std::string(" ") + worldgen::kGoodTokens[good] + " = ";
        if (block.find(key) == std::string::npos && more.find(key) == std::string::npos)
            more += key + "0.1";
    }
    return block.substr(0, block.size() - 3) + more + " }\n";
}

// Each workforce type's weight in education cost, as "db\\economy\\pops.txt" gives it.
using EducationWeights = std::array<int, 10>;

EducationWeights WriteEconomy(Writer& out)
{
    EducationWeights weights{};
    // Social spending books twice the monthly reform cost each day: at the reform table's
    // factors the sample's treasuries would not last a year, so reforms cost a twenty-fifth.
    out.File("db/economy/misc.txt",
             "mobilization = 5\nfactory_crime = 1\nreform = 0.04\ntax_eff = 0.15\n"
             "tariff_eff = 0.27\nstate_bonds = 1000\npolice = 1\nexperience = 1\n"
             "primitive = 0.33\nleader = 20\nincome = 1\nmilitary = 1\nliteracy = 0.25\n"
             "land_fort = 0.2\nincome_modifier = 0\nfactory_min_price_laissez_faire = 200\n"
             "factory_min_price_interventionism = 400\n"
             "factory_min_price_state_capitalism = 2000\n"
             "factory_min_price_planned_economy = 9999999\nfactory_extra_cost = 0\n"
             "number_of_state_bonds = 5\n");
    std::string prices;
    for (int good = 1; good <= worldgen::kGoodCount; ++good)
        prices += std::string(worldgen::kGoodTokens[good]) + " = " +
                  std::to_string(out.Roll(5, 200)) + "\n";
    out.File("db/economy/resource-prices.txt", prices);
    std::string input, output, construction, time, efficiency;
    std::vector<int> startInputs;
    for (int type = 0; type < worldgen::kBuildingCount; ++type) {
        const std::string name = worldgen::kBuildingTokens[type];
        const bool factory = type >= 20;
        const bool start =
            std::find(std::begin(worldgen::kSampleFactories), std::end(worldgen::kSampleFactories),
                      name) != std::end(worldgen::kSampleFactories);
        // The draw stays so that the tables drawn after it keep their numbers.
        if (factory)
            PriceBlock(out, 1, 2, OutputOf(type), false);
        const std::string inputs = factory ? FactoryInputs(name) : "{ }\n";
        if (start) {
            const std::vector<int> goods = GoodsNamed(inputs);
            startInputs.insert(startInputs.end(), goods.begin(), goods.end());
        }
        input += name + " = " + inputs;
        output += name + " = " + worldgen::kGoodTokens[OutputOf(type)] + "\n";
        const std::string built = PriceBlock(out, 0, 2, 0, true);
        construction += name + " = " + built;
        worldgen::NoteFactoryTables(type, inputs, built);
        const int years = out.Roll(0, 1);
        const int months = out.Roll(1, 11);
        time += name + " = { year = " + std::to_string(years) +
                " month = " + std::to_string(months) + " day = 0 }\n";
        if (out.Roll(0, 4) == 0)
            efficiency += name + " = 0." + std::to_string(out.Roll(5, 9)) + "\n";
    }
    out.File("db/economy/factory-input.txt", input);
    out.File("db/economy/factory-output.txt", output);
    out.File("db/economy/factory-construction.txt", construction);
    out.File("db/economy/factory-time.txt", time);
    out.File("db/economy/factory-efficiency.txt", efficiency);
    std::string life, everyday, luxury, pops, conversion;
    for (int w = 0; w < 10; ++w) {
        const std::string name = worldgen::kWorkforceTokens[w];
        // Slaves buy nothing.
        if (w != 9) {
            life += name + " = " + PriceBlock(out, 1, 3, 0, false);
            // The farmers, in every province, buy a little of what the nations' first
            // factories work each day: a good nobody bought for a day would cost the floor
            // price, and the computer's trade would order a week's stock at it.
            const std::string block = PriceBlock(out, 2, 4, 0, false);
            everyday += name + " = " + (w == 7 ? WithGoods(block, startInputs) : block);
            luxury += name + " = " + PriceBlock(out, 2, 4, 0, false);
        }
        const int reform = out.Roll(0, 3);
        const int literacy = out.Roll(1, 3);
        weights[static_cast<size_t>(w)] = literacy;
        pops += name + " = { reform = " + std::to_string(reform) +
                " literacy = " + std::to_string(literacy) + " }\n";
        conversion += name + " = " + PriceBlock(out, 0, 2, 0, true);
    }
    out.File("db/economy/life-need.txt", life);
    out.File("db/economy/everyday-need.txt", everyday);
    out.File("db/economy/luxury-need.txt", luxury);
    out.File("db/economy/pops.txt", pops);
    out.File("db/economy/conversion-costs.txt", conversion);
    std::string cost, days;
    for (const char* project : kProjects) {
        cost += std::string(project) + " = " + PriceBlock(out, 1, 2, 0, true);
        days += std::string(project) + " = " + std::to_string(out.Roll(30, 365)) + "\n";
    }
    out.File("db/economy/projects-cost.txt", cost);
    out.File("db/economy/projects-time.txt", days);
    std::vector<std::string> rows = {"reform;aristocrats;officers;clergymen;capitalists;clerks;"
                                     "craftsmen;soldiers;farmers;labourers;slaves"};
    for (int row = 0; row < 46; ++row) {
        std::string line = "LEVEL_" + std::to_string(row);
        for (int w = 0; w < 10; ++w)
            line += ";" + std::to_string(out.Roll(-20, 20));
        rows.push_back(line);
    }
    out.File("db/reform_effects.csv", Lines(rows));
    return weights;
}

std::string Unit(Writer& out, bool land)
{
    const int cash = out.Roll(50, 500);
    const int manpower = out.Roll(1, 5);
    std::string text = "model = {\n    cost = { cash = " + std::to_string(cash) +
                       " manpower = " + std::to_string(manpower) + " }\n";
    text += "    buildtime = " + std::to_string(out.Roll(30, 360)) + "\n";
    text += "    maxspeed = " + std::to_string(out.Roll(1, 9)) + "\n";
    text += "    supplyconsumption = 1\n    defaultorganisation = 30\n    max_elan = 10\n";
    text += "    reliability = 50\n    defense = " + std::to_string(out.Roll(1, 9)) + "\n";
    if (land) {
        const int shock = out.Roll(1, 9);
        const int fire = out.Roll(1, 9);
        text += "    shock_attack = " + std::to_string(shock) +
                "\n    fire_attack = " + std::to_string(fire) + "\n    transportweight = 1\n";
    } else {
        const int gun = out.Roll(1, 9);
        const int transport = out.Roll(0, 20);
        text += "    detection = 1\n    visibility = 1\n    gun_attack = " + std::to_string(gun) +
                "\n    torpedo_attack = 0\n    shorebombardment = 1\n    transportcapability = " +
                std::to_string(transport) + "\n    range = 10\n";
    }
    return text + "}\n";
}

// Each type holds as many models as the events grant, the ones beyond the roll drawn from
// `extra`: the rest of the world stays as the seed made it.
bool WriteUnits(Writer& out, Writer& extra)
{
    std::map<std::string, int> granted = worldgen::GrantedModels();
    for (int type = 0; type < 25; ++type) {
        const auto grant = granted.find(worldgen::kDivisionTokens[type]);
        const int needed = grant != granted.end() ? grant->second + 1 : 1;
        if (grant != granted.end())
            granted.erase(grant);
        std::string text;
        const int rolled = out.Roll(1, 3);
        for (int model = 0; model < std::max(rolled, needed); ++model)
            text += Unit(model < rolled ? out : extra, type <= 3);
        out.File(std::string("db/units/") + worldgen::kDivisionTokens[type] + ".txt", text);
    }
    for (const auto& [token, model] : granted) {
        std::fprintf(stderr, "worldgen: an event grants model %d of %s, no division type\n", model,
                     token.c_str());
        return false;
    }
    for (int type = 0; type < 16; ++type) {
        std::string model = Unit(out, type <= 10);
        // A division without a brigade has nothing more to pay, build, supply or fight with;
        // its model is drawn all the same, so the rest of the world stays as the seed made it.
        if (type == 0)
            model = "model = {\n    cost = { cash = 0 manpower = 0 }\n    buildtime = 0\n"
                    "    maxspeed = 0\n    supplyconsumption = 0\n    defaultorganisation = 0\n"
                    "    max_elan = 0\n    reliability = 0\n    defense = 0\n"
                    "    shock_attack = 0\n    fire_attack = 0\n    transportweight = 0\n}\n";
        out.File(std::string("db/units/") + worldgen::kBrigadeTokens[type] + ".txt", model);
    }
    return true;
}

std::string DateBlock(int year, const char* month, int day);

// The two trait tables: a heading, then one row per trait value (row 0 is no trait and adds
// nothing); the random names of every sample nation; and one historical leader file.
void WriteLeaders(Writer& out, const std::vector<Nation>& nations, worldgen::CultureNames& names)
{
    const char* const heading = "NAME;SHOCK;DEFENCE;ELAN;ORG;SPEED;TERRAIN;ATTRITION;FIRE;EXP;REL";
    for (const auto& [file, rows] : {std::pair<const char*, int>{"personality_effects.csv", 106},
                                     std::pair<const char*, int>{"background_effects.csv", 58}}) {
        std::vector<std::string> lines = {heading};
        for (int row = 0; row < rows; ++row) {
            std::string line = "trait" + std::to_string(row);
            for (int value = 0; value < 10; ++value)
                line += ";" + std::to_string(row == 0 ? 0 : out.Roll(-2, 3));
            lines.push_back(line);
        }
        out.File(std::string("db/leaders/") + file, Lines(lines));
    }
    // The sample nations, then the others the country table takes leader names from.
    std::vector<std::string> tags;
    for (const Nation& nation : nations)
        tags.push_back(nation.tag);
    for (const char* tag : {"TUR", "AUS", "RUS", "DAN", "NIP", "USA"})
        tags.push_back(tag);
    std::vector<std::string> rows;
    for (const std::string& tag : tags)
        for (int i = 0; i < 5; ++i)
            rows.push_back(tag + ";" + names.Person(tag));
    out.File("db/randomleaders.csv", Lines(rows));
    const std::string general = names.Person("ENG");
    const std::string admiral = names.Person("ENG");
    out.File("db/leaders/leaders.ENG",
             "historicalleader = {\n    name = \"" + general +
                 "\"\n    category = general\n"
                 "    personality = aggressive\n    background = war_college\n"
                 "    date = " +
                 DateBlock(1836, "january", 0) +
                 "\n    deathdate = " + DateBlock(1870, "january", 0) +
                 "\n}\n"
                 "historicalleader = {\n    name = \"" +
                 admiral +
                 "\"\n    category = admiral\n"
                 "    personality = shringing_violet\n    background = none\n"
                 "    date = " +
                 DateBlock(1836, "january", 0) +
                 "\n    deathdate = " + DateBlock(1860, "march", 4) + "\n}\n");
}

void WriteRevolts(Writer& out, const std::vector<Nation>& nations)
{
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(out.Roll(1, 2863));
    std::vector<worldgen::RevoltNation> breakaways;
    for (const Nation& nation : nations)
        breakaways.push_back({nation.tag, nation.provinces});
    out.File("db/revolt.txt", worldgen::RevoltFileText(drawn, breakaways));
}

// Answers the war value it chose.
int WriteAI(Writer& out)
{
    const int war = out.Roll(30, 70);
    out.File("ai/default.ai",
             "war = " + std::to_string(war) +
                 "\nstrat_redeploy_threshold = 30\nmax_front_ratio = 4.0\n"
                 "military = {\n    infantry = 60\n    cavalry = 30\n    dragoon = 10\n"
                 "    irregular = 0\n    artillery = 20\n}\n"
                 "front = {\n    recklessness = 1\n    distrib_vs_ai = defensive\n}\n"
                 "peace = {\n    quiet_factor = 1.0\n    ferocity = 1.0\n}\n");
    return war;
}

std::string DateBlock(int year, const char* month, int day)
{
    return "{ year = " + std::to_string(year) + " month = " + month +
           " day = " + std::to_string(day) + " }";
}

// The header's counter of the host's numbers: the highest one the scenario's objects take
// below the game-wide range, so that numbers handed out in the game never meet them.
std::string WithCounter(const std::string& scenario)
{
    static const std::string kMark = "type = 4712 id = ";
    unsigned long highest = 0;
    for (size_t at = scenario.find(kMark); at != std::string::npos;
         at = scenario.find(kMark, at + 1)) {
        const unsigned long number =
            std::strtoul(scenario.c_str() + at + kMark.size(), nullptr, 10);
        if (number < 0x40000000UL)
            highest = std::max(highest, number);
    }
    static const std::string kHeader = "header = {\n";
    const size_t header = scenario.find(kHeader);
    if (highest == 0 || header == std::string::npos)
        return scenario;
    std::string out = scenario;
    out.insert(header + kHeader.size(),
               "    id = { type = 4712 id = " + std::to_string(highest) + " }\n");
    return out;
}

// The personalities of the countries with their own AI file, in the order of the scenario's
// country blocks: the sample's nations, then the first landless powers.
constexpr int kOwnAIFiles = 12;

// Whom each of those countries fights, courts and shields, the province it most wants from a
// rival's land (that rival's n-th province) and how it makes peace. The weights stay small
// enough that the world does not fall into war in its first months.
struct Leaning {
    const char* combat;
    int combatValue;
    const char* befriend;
    int befriendValue;
    const char* protect;
    int protectValue;
    const char* target; // whose land holds the province
    int targetIndex, targetValue;
    double ferocity, quietFactor;
};

// clang-format off
const Leaning kLeanings[kOwnAIFiles] = {
    {"GER", 20, "FRA", 60, "SWE", 30, "GER", 1, 40, 1.0, 1.0}, // ENG
    {"GER", 25, "ENG", 50, "", 0, "GER", 2, 60, 1.5, 0.8},     // FRA
    {"FRA", 25, "AUS", 40, "SWE", 20, "FRA", 1, 50, 1.2, 1.0}, // GER
    {"RUS", 15, "DAN", 60, "", 0, "RUS", 0, 30, 0.8, 1.5},     // SWE
    {"RUS", 30, "ENG", 30, "", 0, "RUS", 1, 40, 1.5, 0.6},     // TUR
    {"TUR", 10, "GER", 40, "", 0, "TUR", 2, 30, 1.0, 1.2},     // AUS
    {"TUR", 30, "FRA", 20, "SWE", 10, "TUR", 1, 50, 2.0, 0.5}, // RUS
    {"AUS", 15, "GER", 50, "", 0, "", 0, 0, 1.2, 1.0},         // PRU
    {"", 0, "SWE", 60, "", 0, "", 0, 0, 0.5, 2.0},             // DAN
    {"", 0, "ENG", 20, "", 0, "", 0, 0, 1.0, 1.0},             // NIP
    {"", 0, "NWZ", 70, "NWZ", 40, "", 0, 0, 0.8, 1.5},         // AST
    {"", 0, "AST", 70, "", 0, "", 0, 0, 0.8, 1.5},             // NWZ
};
// clang-format on

worldgen::SampleAI OwnAI(int index, const Nation* nation,
                         const std::function<const Nation*(const std::string&)>& landOf)
{
    struct Mix {
        int land[4], naval[4], artillery, army;
        double fortress, railroad, colonize, factory;
        int railroadMax;
        double colonySize;
        int groups[5], tech, techWeight;
        double voting[5], unions[5], health[5];
        const char* factoryType;
    };
    // clang-format off
    static const Mix kMixes[kOwnAIFiles] = {
        {{50, 20, 20, 10}, {40, 30, 0, 30}, 20, -1, 1, 14, 3, 9, 5, 2, {1, 3, 2, 1, 1}, 2001, 2,
         {0.5, 1, 1.5, 2, 2.5}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, "steel_factory"},
        {{70, 20, 10, 0}, {20, 30, 10, 40}, 30, -1, 3, 8, 4, 6, 4, 3, {3, 1, 1, 2, 1}, 1001, 1,
         {1, 1, 1, 1, 1}, {2, 1, 0.5, 0.5, 0.5}, {1, 1, 1, 1, 1}, "winery"},
        {{60, 10, 30, 0}, {10, 20, 10, 60}, 40, 30, 2, 20, 1, 10, 8, 0, {2, 1, 1, 1, 3}, 5001, 3,
         {2, 1.5, 1, 0.5, 0.5}, {1, 1, 1, 1, 1}, {0.5, 1, 2, 1, 1}, "machine_parts_factory"},
        {{80, 10, 10, 0}, {10, 20, 20, 50}, 10, -1, 5, 4, 1, 5, 3, 1, {1, 1, 2, 3, 1}, 4001, 2,
         {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0.5, 0.5, 1, 2, 3}, "lumber_mill"},
        {{40, 40, 0, 20}, {10, 40, 0, 50}, 10, -1, 4, 6, 2, 4, 5, 0, {2, 1, 1, 1, 1}, 0, 1,
         {3, 2, 1, 0.5, 0.5}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, ""},
        {{70, 25, 5, 0}, {10, 30, 0, 60}, 30, 40, 3, 10, 1, 7, 6, 0, {3, 1, 1, 1, 2}, 1002, 2,
         {2, 2, 1, 1, 1}, {1, 0.5, 0.5, 0.5, 0.5}, {1, 1, 1, 1, 1}, "artillery_factory"},
        {{50, 50, 0, 0}, {10, 30, 0, 60}, 20, 60, 2, 5, 1, 3, 2, 0, {4, 1, 1, 1, 1}, 0, 1,
         {4, 1, 0.5, 0.5, 0.5}, {3, 1, 0.5, 0.5, 0.5}, {1, 1, 1, 1, 1}, ""},
        {{60, 15, 25, 0}, {20, 20, 20, 40}, 35, -1, 2, 16, 1, 12, 7, 0, {3, 1, 1, 1, 3}, 5002, 2,
         {1, 1.5, 1, 1, 0.5}, {1, 1, 1, 1, 1}, {0.5, 1, 1, 2, 1}, "small_arms_factory"},
        {{90, 10, 0, 0}, {30, 30, 10, 30}, 20, -1, 1, 10, 2, 8, 5, 1, {1, 3, 3, 1, 1}, 2002, 2,
         {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, "fishing_wharf"},
        {{60, 30, 10, 0}, {30, 40, 10, 20}, 25, -1, 2, 12, 3, 8, 6, 2, {2, 3, 1, 1, 2}, 4002, 3,
         {2, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 1, 0.5, 0.5, 0.5}, "clipper_shipyard"},
        {{65, 5, 10, 20}, {10, 20, 0, 70}, 15, -1, 1, 6, 5, 4, 4, 3, {1, 2, 2, 2, 1}, 3001, 1,
         {0.5, 0.5, 1, 2, 2}, {0.5, 1, 1, 1.5, 2}, {1, 1, 1, 1, 1}, "sheep_ranch"},
        {{75, 10, 15, 0}, {10, 30, 0, 60}, 20, -1, 3, 9, 2, 9, 5, 1, {1, 1, 3, 2, 2}, 3002, 2,
         {0.5, 1, 1.5, 2, 2.5}, {1, 1, 1, 1, 1}, {0.5, 1, 1.5, 2, 2.5}, "regular_clothes_factory"},
    };
    // clang-format on
    const Mix& mix = kMixes[index];
    worldgen::SampleAI ai;
    std::copy(std::begin(mix.land), std::end(mix.land), ai.land);
    std::copy(std::begin(mix.naval), std::end(mix.naval), ai.naval);
    ai.artillery = mix.artillery;
    ai.desiredArmy = mix.army;
    ai.fortress = mix.fortress;
    ai.railroad = mix.railroad;
    ai.colonize = mix.colonize;
    ai.factory = mix.factory;
    ai.railroadMax = mix.railroadMax;
    ai.colonySize = mix.colonySize;
    std::copy(std::begin(mix.groups), std::end(mix.groups), ai.techGroups);
    ai.techPreference = mix.tech;
    ai.techWeight = mix.techWeight;
    std::copy(std::begin(mix.voting), std::end(mix.voting), ai.votingRights);
    std::copy(std::begin(mix.unions), std::end(mix.unions), ai.tradeUnions);
    std::copy(std::begin(mix.health), std::end(mix.health), ai.healthCare);
    ai.favouredFactory = mix.factoryType;
    // A nation's railroads head for its third province first, its colonies for its claim's area.
    if (nation != nullptr && nation->provinces.size() > 2) {
        ai.railroadTarget = nation->provinces[2];
        ai.railroadWeight = 3;
    }
    if (nation != nullptr && nation->claim != 0 && ai.colonySize >= 1)
        ai.colonyArea = nation->claimArea;
    // France's court remembers favours in a flag of its own.
    if (nation != nullptr && std::string(nation->tag) == "FRA")
        ai.localFlags = "royal_favour = 2";
    const Leaning& leaning = kLeanings[index];
    auto add = [](std::vector<std::pair<std::string, int>>& list, const char* tag, int value) {
        if (*tag != 0)
            list.emplace_back(tag, value);
    };
    add(ai.combat, leaning.combat, leaning.combatValue);
    add(ai.befriend, leaning.befriend, leaning.befriendValue);
    add(ai.protect, leaning.protect, leaning.protectValue);
    const Nation* rival = *leaning.target != 0 ? landOf(leaning.target) : nullptr;
    if (rival != nullptr && static_cast<int>(rival->provinces.size()) > leaning.targetIndex)
        ai.targets.emplace_back(rival->provinces[static_cast<size_t>(leaning.targetIndex)],
                                leaning.targetValue);
    // Its fleets patrol the rival's waters and its invasions go for the rival's harbour.
    if (rival != nullptr && rival->sea != 0)
        ai.admiralTargets.emplace_back(rival->sea, 100);
    if (rival != nullptr && rival->harbour != 0)
        ai.invasionTargets.emplace_back(rival->harbour, 50);
    ai.ferocity = leaning.ferocity;
    ai.quietFactor = leaning.quietFactor;
    // England's fronts answer the pressure on them, Russia's spread evenly before a player;
    // Germany gives France a month before it attacks, and France guards its capital's state.
    const std::string tag = nation != nullptr ? nation->tag : "";
    if (tag == "ENG")
        ai.distribVsAI = "reactive";
    if (tag == "RUS")
        ai.distribVsHuman = "even";
    if (tag == "GER")
        ai.enemyHandicaps.emplace_back("FRA", 30);
    if (tag == "FRA" && nation->capital != 0)
        ai.stateMultipliers.emplace_back(nation->capital, 5.0);
    // Its garrison fears the rival it would fight, guards its second province and keeps the
    // area of its island (or of its last province) lightly held.
    if (*leaning.combat != 0)
        ai.garrisonCountries.emplace_back(leaning.combat, leaning.combatValue + 20);
    if (nation != nullptr && nation->provinces.size() > 1) {
        ai.garrisonProvinces.emplace_back(nation->provinces[1], 25);
        ai.areaMultipliers.emplace_back(
            nation->island != 0 ? nation->island : nation->provinces.back(), 0.25);
    }
    return ai;
}

// Writes "ai\<tag>.ai" for the country of that block, the preferences it embeds.
void OwnAIFile(Writer& out, worldgen::CountryBlockInput& input, int index, const Nation* nation,
               const std::function<const Nation*(const std::string&)>& landOf)
{
    if (index >= kOwnAIFiles)
        return;
    input.ai = OwnAI(index, nation, landOf);
    out.File("ai/" + input.tag + ".ai", worldgen::AIBlockBody(input.ai, input.aiWar));
}

std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string PopBlock(const std::string& culture, int workforce, const char* religion, int ideology,
                     double militancy, double consciousness, double size, double cash)
{
    return "    pop = { culture = \"" + culture +
           "\" workforce = " + worldgen::kWorkforceTokens[workforce] + " religion = " + religion +
           " ideology = " + worldgen::kIdeologyTokens[ideology] +
           " militancy = " + Decimal(militancy) + " consciousness = " + Decimal(consciousness) +
           " size = " + Decimal(size) + " cash = " + Decimal(cash) + " }\n";
}

// The parish clergy of a province's farmers, some one in twenty-five of them, drawing nothing.
std::string ClergyPop(const std::string& culture, const char* religion, const char* ideology,
                      double militancy, double consciousness, double farmers)
{
    return "    pop = { culture = \"" + culture +
           "\" workforce = " + worldgen::kWorkforceTokens[2] + " religion = " + religion +
           " ideology = " + ideology + " militancy = " + Decimal(militancy) +
           " consciousness = " + Decimal(consciousness) +
           " size = " + Decimal(std::max(0.004, farmers * 0.04)) + " cash = 20.000 }\n";
}

// The capital's soldiers: enough men for the country's starting divisions and the one on order
// (some 10 of manpower) even at the lowest defence spending (12.5); drawing nothing, they leave
// the rest of the world as the seed made it.
std::string SoldierPop(const std::string& culture, const char* religion)
{
    return PopBlock(culture, 6, religion, 1, 0, 1, 0.5, 20);
}

// Hands for a sample nation's province, with no draw of their own: labourers for its resource
// producer (a farm turns them into farmers), which hires by the pop, and in the capital, which
// holds the nation's factory, craftsmen for each of its places (five a level, two levels) and a
// clerk. Without them the factories never hired and made nothing.
std::string WorkingPops(const std::string& culture, const char* religion, bool capital)
{
    std::string text;
    for (int k = 0; k < 2; ++k)
        text += PopBlock(culture, 8, religion, 1, 1, 1, 0.05, 10);
    if (!capital)
        return text;
    for (int k = 0; k < 10; ++k)
        text += PopBlock(culture, 5, religion, 1, 1, 1, 0.03, 10);
    return text + PopBlock(culture, 4, religion, 1, 1, 1, 0.02, 20);
}

// A power's province: its own farmers and craftsmen, restless labourers of a culture the
// emigration rules name (in a European capital a rich pop of it instead), and outside Europe a
// tiny minority.
std::string PowerProvinceBlock(Writer& more, const Power& power, const MapLayout& map, int province,
                               bool capital, int& migrant)
{
    std::string text = "province = {\n    id = " + std::to_string(province) + "\n";
    {
        const int ideology = more.Roll(0, 6);
        const int militancy = more.Roll(1, 3);
        const int consciousness = more.Roll(1, 3);
        const double size = more.Roll(30, 60) / 100.0;
        text += PopBlock(power.culture, 7, power.religion, ideology, militancy, consciousness, size,
                         20);
        text += ClergyPop(power.culture, power.religion, worldgen::kIdeologyTokens[ideology],
                          militancy, consciousness, size);
    }
    {
        const int ideology = more.Roll(0, 6);
        const int consciousness = more.Roll(0, 4);
        const double size = more.Roll(5, 15) / 100.0;
        text += PopBlock(power.culture, 5, power.religion, ideology, 2, consciousness, size, 10);
    }
    const bool europe =
        map.continent[static_cast<size_t>(province)] == MapLayout::Continent::kEurope;
    const char* culture = kMigrantCultures[migrant % 5];
    // A European capital's emigrant is rich; elsewhere the labourers go.
    if (capital && europe) {
        const char* religion = kReligions[more.Roll(0, 3)];
        const int ideology = more.Roll(0, 6);
        text += PopBlock(culture, 3, religion, ideology, 10, 9, 0.02, 0);
        // A capital whose producer is a farm (types 6 to 11) hires no labourers: those it has
        // look for work in the country's other provinces. Drawn from nothing, so that the rest
        // stays as the seed made it.
        const int producer = map.LandGoods(province) - 1;
        if (producer >= 6 && producer <= 11)
            text += PopBlock(power.culture, 8, power.religion, 0, 5, 5, 0.05, 0);
    } else {
        const char* religion = kReligions[more.Roll(0, 3)];
        const int ideology = more.Roll(0, 6);
        const int consciousness = more.Roll(5, 9);
        const double size = more.Roll(10, 30) / 100.0;
        text += PopBlock(culture, 8, religion, ideology, 9, consciousness, size, 0);
        ++migrant;
    }
    if (!europe)
        text += PopBlock("irish", 7, power.religion, more.Roll(0, 6), 1, 1, 0.001, 5);
    if (capital)
        text += SoldierPop(power.culture, power.religion);
    return text + "}\n";
}

// The first American land province that no nation or power holds, claims or keeps as its
// island; 0 when none.
int OverseasProvince(const MapLayout& map, const std::vector<Nation>& nations,
                     const std::vector<Nation>& powers)
{
    for (int p = 1; p < MapLayout::kProvinces; ++p) {
        if (!map.IsLand(p) || MapLayout::IsNamedLand(p) ||
            map.continent[static_cast<size_t>(p)] != MapLayout::Continent::kAmerica)
            continue;
        bool taken = false;
        for (const std::vector<Nation>* list : {&nations, &powers})
            for (const Nation& nation : *list) {
                taken = taken || nation.island == p || nation.claim == p || nation.rivalClaim == p;
                for (int own : nation.provinces)
                    taken = taken || own == p;
            }
        if (!taken)
            return p;
    }
    return 0;
}

// Each state and the nation's general get names of its culture.
void NameOfCulture(worldgen::CountryBlockInput& input, worldgen::CultureNames& names)
{
    for (worldgen::SampleState& state : input.states)
        state.name = names.Place(input.tag);
    input.general = names.Person(input.tag);
}

void WriteScenario(Writer& out, Writer& more, worldgen::CultureNames& names, const MapLayout& map,
                   const std::vector<Nation>& nations, const std::vector<Nation>& powers, int aiWar)
{
    auto moreRoll = [&more](int low, int high) { return more.Roll(low, high); };
    auto roll = [&out](int low, int high) { return out.Roll(low, high); };
    auto landOf = [&nations, &powers](const std::string& tag) -> const Nation* {
        for (const std::vector<Nation>* list : {&nations, &powers}) {
            for (const Nation& nation : *list) {
                if (tag == nation.tag)
                    return &nation;
            }
        }
        return nullptr;
    };
    std::string text = "name = \"SAMPLE\"\nheader = {\n    tag = \"S1836\"\n";
    text += "    startdate = " + DateBlock(1836, "january", 0) + "\n";
    text += "    enddate = " + DateBlock(1936, "december", 29) + "\n";
    text += "    selectable = {";
    for (const Nation& nation : nations)
        text += std::string(" ") + nation.tag;
    text += " }\n";
    for (const Nation& nation : nations)
        text += std::string("    ") + nation.tag + " = { desc = \"SAMPLE_" + nation.tag +
                "_DESC\" vpcondition = " + std::to_string(out.Roll(1, 9)) + " }\n";
    std::vector<worldgen::FrontEndNation> listed;
    for (const Nation& nation : nations)
        listed.push_back(
            {worldgen::SampleNationNumber(nation.tag), nation.capital, nation.provinces});
    text += worldgen::FrontEndHeaderLists(listed);
    text += "}\nglobaldata = {\n    startdate = " + DateBlock(1836, "january", 0) +
            "\n    enddate = " + DateBlock(1936, "december", 29);
    // A peace treaty and an alliance between the first nations, and a war of two powers that
    // ended before the start.
    if (nations.size() >= 3) {
        const std::string first = nations[0].tag, second = nations[1].tag, third = nations[2].tag;
        text += "\n    treaty = { id = { type = 4712 id = 7001 } type = peace country = \"" +
                first + "\" country = \"" + third +
                "\" continent = 0 startdate = " + DateBlock(1835, "june", 0) +
                " expirydate = " + DateBlock(1840, "june", 0) + " }";
        // The third nation keeps the first's trade out of its continent, and the second
        // stops the third's colonies there.
        const struct {
            const char* type;
            const std::string& a;
            const std::string& b;
            int id;
        } continentTreaties[] = {{"exclusion_act", third, first, 7006},
                                 {"colony_stop", second, third, 7007}};
        for (const auto& treaty : continentTreaties)
            text += "\n    treaty = { id = { type = 4712 id = " + std::to_string(treaty.id) +
                    " } type = " + treaty.type + " country = \"" + treaty.a + "\" country = \"" +
                    treaty.b + "\" continent = 0 startdate = " + DateBlock(1835, "june", 0) +
                    " expirydate = " + DateBlock(1855, "june", 0) + " }";
        text +=
            "\n    alliance = { id = { type = 4712 id = 7002 } defensive = no participant = { " +
            first + " " + second + " } startdate = " + DateBlock(1835, "march", 0) +
            " expirydate = " + DateBlock(1840, "march", 0) + " }";
    }
    text += "\n    war = { id = { type = 4712 id = 7003 } date = " + DateBlock(1835, "october", 0) +
            " enddate = " + DateBlock(1835, "november", 4) +
            " colonial = no great_war = no attackers = { id = { type = 4712 id = 7004 } "
            "participant = { TUR } } defenders = { id = { type = 4712 id = 7005 } "
            "participant = { RUS } } }";
    text +=
        "\n    " + worldgen::WorldMarketBlock(roll) + "\n    flags = { sample_started = yes }\n}\n";
    // Owners and controllers are the countries' to save; a province block carries its pops,
    // and each capital a construction under way.
    int constructions = 0;
    for (size_t nationIndex = 0; nationIndex < nations.size(); ++nationIndex) {
        const Nation& nation = nations[nationIndex];
        for (int province : nation.provinces) {
            text += "province = {\n    id = " + std::to_string(province) + "\n";
            if (province == nation.capital)
                text += "    " +
                        worldgen::ConstructionBlock(20001 + constructions++, province, nation.tag,
                                                    roll) +
                        "\n";
            // A railroad under way in the second province.
            if (province == nation.provinces[1])
                text +=
                    "    project = { type = 4 date = " + DateBlock(1837, "september", 0) + " }\n";
            // The second nation's colony: its first province has a corruption building, the
            // rebels have held its second since December.
            if (nationIndex == 1 && province == nation.provinces[2])
                text += "    corruption = machine_politics\n";
            if (nationIndex == 1 && province == nation.provinces[3])
                text += "    control = " + DateBlock(1835, "december", 0) + "\n";
            for (int w : {0, 7}) {
                const char* culture = kCultures[out.Roll(0, 5)];
                const char* religion = kReligions[out.Roll(0, 3)];
                const char* ideology = worldgen::kIdeologyTokens[out.Roll(0, 6)];
                const int militancy = out.Roll(0, 5);
                const int consciousness = out.Roll(0, 5);
                int size = out.Roll(100, 900);
                // The first capital's farmers are of its own culture and large enough to split.
                if (nationIndex == 0 && province == nation.capital && w == 7) {
                    culture = kCultures[0];
                    size = std::max(size, 600);
                }
                text += std::string("    pop = { culture = \"") + culture +
                        "\" workforce = " + worldgen::kWorkforceTokens[w] +
                        " religion = " + religion + " ideology = " + ideology +
                        " militancy = " + std::to_string(militancy) +
                        ".000 consciousness = " + std::to_string(consciousness) +
                        ".000 size = " + Decimal(size / 1000.0) + " cash = 20.000 }\n";
                if (w == 7)
                    text += ClergyPop(culture, religion, ideology, militancy, consciousness,
                                      size / 1000.0);
            }
            if (province == nation.capital)
                text += SoldierPop(kCultures[nationIndex % 6], kReligions[nationIndex % 4]);
            // The factory nation's showcase brings its capital's craftsmen.
            text += WorkingPops(kCultures[nationIndex % 6], kReligions[nationIndex % 4],
                                province == nation.capital &&
                                    nationIndex != static_cast<size_t>(worldgen::kFactoryNation));
            // The first capital's small craftsmen of seven cultures, with no draw of their own.
            if (nationIndex == 0 && province == nation.capital)
                for (const char* culture : {"british", "french", "north_german", "swedish", "irish",
                                            "culture_extra_3", "norwegian"})
                    text += PopBlock(culture, 5, kReligions[0], 1, 1, 1, 0.02, 5);
            if (nationIndex == worldgen::kFactoryNation && province == nation.capital)
                text += worldgen::FactoryShowcasePops(kCultures[nationIndex % 6],
                                                      kReligions[nationIndex % 4]);
            if (province == nation.harbour)
                text += "    naval_base = 2\n";
            text += "}\n";
        }
    }
    int migrant = 0;
    for (size_t j = 0; j < powers.size(); ++j) {
        for (int province : powers[j].provinces)
            text += PowerProvinceBlock(more, kPowers[j], map, province,
                                       province == powers[j].capital, migrant);
    }
    // Each nation claims a province beside its land; the first two build there.
    for (size_t i = 0; i < nations.size(); ++i) {
        const Nation& nation = nations[i];
        if (nation.claim == 0)
            continue;
        static const char* const kProjects[] = {"    project = { type = 1 date = ",
                                                "    project = { type = 2 date = "};
        static const char* const kClaims[] = {"trade_post", "coaling_station", "mission", "fort"};
        text += "province = {\n    id = " + std::to_string(nation.claim) + "\n";
        if (i < 2)
            text += kProjects[i] + DateBlock(1837, "october", static_cast<int>(i)) + " }\n";
        // A claim in an area of its own is the fort still being built, its first building.
        if (nation.inland == 0)
            text += std::string("    claim = ") + kClaims[i % 4] + "\n";
        text += std::string("    claimant = \"") + nation.tag + "\"\n}\n";
        if (nation.rivalClaim != 0)
            text += "province = {\n    id = " + std::to_string(nation.rivalClaim) +
                    "\n    claim = trade_post\n    claimant = \"" + nation.tag + "\"\n}\n";
        if (nation.mission != 0)
            text += "province = {\n    id = " + std::to_string(nation.mission) +
                    "\n    claim = mission\n    claimant = \"" + nation.tag + "\"\n}\n";
    }
    // Full country blocks in the writer's layout; the countries that later rules name by
    // number exist without land.
    for (size_t i = 0; i < nations.size(); ++i) {
        const Nation& nation = nations[i];
        worldgen::CountryBlockInput input;
        input.tag = nation.tag;
        input.capital = nation.capital;
        input.provinces = nation.provinces;
        const int count = static_cast<int>(nations.size());
        input.parties = {static_cast<int>(i) + 1, static_cast<int>(i) + 1 + count};
        input.culture = kCultures[i % 6];
        input.religion = kReligions[i % 4];
        // A newcomer's nation opens its civil spending a quarter: at the full level its schooling,
        // policing and social spending cost ten times what its taxes bring, and France's
        // treasury, left alone, ran out in its ninth year. It may build the factories of the
        // age: with none, its new-factory window stayed empty.
        input.spending = 0.25;
        input.factoriesOf1836 = true;
        input.aiWar = aiWar;
        input.states =
            worldgen::SampleStates(nation.tag, nation.provinces, static_cast<int>(i), roll, map);
        if (i == worldgen::kFactoryNation)
            worldgen::AddFactoryShowcase(input.states);
        // The second nation's land beyond its capital's pair is a colony of its own, which it
        // may raise to a state.
        if (i == 1 && input.states.size() == 1 && input.states[0].provinces.size() >= 4) {
            worldgen::SampleState& home = input.states[0];
            worldgen::SampleState colony;
            colony.colony = true;
            const size_t keep = 2;
            colony.provinces.assign(home.provinces.begin() + keep, home.provinces.end());
            home.provinces.resize(keep);
            for (auto rgo = home.rgos.begin(); rgo != home.rgos.end();)
                if (rgo->location != home.provinces[0] && rgo->location != home.provinces[1]) {
                    colony.rgos.push_back(*rgo);
                    rgo = home.rgos.erase(rgo);
                } else {
                    ++rgo;
                }
            input.states.push_back(colony);
        }
        // The first nation holds a state overseas, which its convoys serve: land in America
        // that no one else holds, found without a roll so that the rest of the world stays.
        if (i == 0)
            if (const int overseas = OverseasProvince(map, nations, powers); overseas != 0) {
                worldgen::SampleState state;
                state.colony = true;
                state.provinces.push_back(overseas);
                state.rgos.push_back(
                    {worldgen::ProducerOf(map, overseas), 1, 10000 + overseas, overseas});
                input.states.push_back(state);
                input.provinces.push_back(overseas);
            }
        worldgen::SampleDeal(input, roll);
        if (i == 1)
            input.controlled =
                std::vector<int>(nation.provinces.begin(), nation.provinces.begin() + 3);
        input.neighbour = nations[(i + 1) % nations.size()].tag;
        // The second nation's fleets may use its neighbour's ports, and it guarantees it.
        if (i == 1) {
            input.neighbourNavalAccess = true;
            input.guaranteedYear = 1835;
        }
        // A democracy of every man's vote and a monarchy of the wealthy hold elections.
        if (i == 0) {
            input.government = "democracy";
            input.votingRights = "suffrage";
        } else if (i == 1) {
            input.government = "monarchy";
            input.votingRights = "wealth";
            // Its campaign began in November and runs to August; its second party is banned.
            input.campaignMonth = "november";
            input.bannedParties = {input.parties[1]};
        }
        // The first nation researches nothing yet and leads its neighbour by one invention.
        input.techapps = i == 0 ? worldgen::LeadingTechnologies() : worldgen::StartTechnologies();
        if (i != 0)
            input.projects = {worldgen::StartProject(static_cast<int>(i))};
        input.sea = nation.sea;
        OwnAIFile(out, input, static_cast<int>(i), &nation, landOf);
        NameOfCulture(input, names);
        std::string block = worldgen::CountryBlock(input, roll);
        // The first nation has convoy goods in stock: two clippers' and one steamer's worth.
        if (i == 0)
            for (const auto& [good, amount] :
                 {std::pair<const char*, const char*>{"clipper_convoy", "2.000"},
                  {"steamer_convoy", "1.000"}}) {
                const std::string key = std::string("        ") + good + " = ";
                if (const size_t at = block.find(key); at != std::string::npos) {
                    const size_t value = at + key.size();
                    block.replace(value, block.find(' ', value) - value, amount);
                }
            }
        // The second nation can lay railroads from the start.
        if (i == 1)
            if (const size_t at = block.find("railroad_level = 0 "); at != std::string::npos)
                block.replace(at, 19, "railroad_level = 1 ");
        // A factory in the capital, in the writer's own layout, before the closing brace.
        const char* factory = worldgen::kBuildingTokens[out.Roll(20, 47)];
        const int level = out.Roll(1, 3);
        block.insert(block.rfind("    } "),
                     std::string("    factory = { \n        type = ") + factory +
                         " \n        level = " + std::to_string(level) +
                         " \n        id = { type = 4712 id = " + std::to_string(9001 + i) +
                         " } \n        date = { year = 1835 month = june day = 0 } \n"
                         "        location = " +
                         std::to_string(nation.capital) + " \n        } \n");
        if (i == worldgen::kFactoryNation)
            worldgen::StockFactoryShowcase(block);
        text += "\n" + block + "\n";
    }
    int blocks = static_cast<int>(nations.size());
    for (const char* tag :
         {"TUR", "AUS", "RUS", "PRU", "DAN", "NIP", "AST", "NWZ", "USA", "MIN", "REB"}) {
        worldgen::CountryBlockInput input;
        input.tag = tag;
        input.aiWar = aiWar;
        size_t j = 0;
        while (j < powers.size() && std::string(kPowers[j].tag) != tag)
            ++j;
        if (j == powers.size()) {
            input.landless = true;
            if (std::string(tag) == "REB" && nations.size() > 1)
                input.controlled = std::vector<int>{nations[1].provinces[3]};
            input.culture = kCultures[0];
            input.religion = kReligions[1];
            OwnAIFile(out, input, blocks++, nullptr, landOf);
            text += "\n" + worldgen::CountryBlock(input, roll) + "\n";
            continue;
        }
        const Power& power = kPowers[j];
        const Nation& land = powers[j];
        const int index = static_cast<int>(nations.size() + j);
        const int first = static_cast<int>(2 * nations.size() + 2 * j) + 1;
        input.capital = land.capital;
        input.provinces = land.provinces;
        input.parties = {first, first + 1};
        input.culture = power.culture;
        input.religion = power.religion;
        input.minorityEmigration = power.minorityEmigration;
        input.plurality = power.plurality;
        // Two of the island powers answer to the first nations.
        if (std::string(tag) == "AST" && !nations.empty())
            input.dominion = nations[0].tag;
        if (std::string(tag) == "NWZ" && nations.size() >= 2)
            input.satellite = nations[1].tag;
        input.states = worldgen::SampleStates(tag, land.provinces, index, moreRoll, map);
        // Land off the capital's continent is a colony.
        const auto home = map.continent[static_cast<size_t>(land.capital)];
        for (worldgen::SampleState& state : input.states)
            state.colony = map.continent[static_cast<size_t>(state.provinces.front())] != home;
        worldgen::SampleDeal(input, moreRoll);
        input.techapps = worldgen::StartTechnologies();
        input.projects = {worldgen::StartProject(index)};
        input.sea = land.sea;
        OwnAIFile(out, input, blocks++, &land, landOf);
        NameOfCulture(input, names);
        text += "\n" + worldgen::CountryBlock(input, moreRoll) + "\n";
    }
    for (int chapter = 1; chapter <= 6; ++chapter)
        out.File("Tutorial/Chapter" + std::to_string(chapter) + ".qzg",
                 WithCounter(worldgen::TutorialChapter(text, chapter)));
    const Nation* lesson = landOf("GER");
    out.File("db/tutorial.csv", worldgen::TutorialScript());
    out.File(worldgen::kChapterOneScript,
             worldgen::ChapterOneScript(lesson != nullptr ? lesson->capital : 0));
    // The lessons run without the scripted events.
    out.File("scenarios/sample.qzg", WithCounter(text + worldgen::EventStatements()));
}

// A full-world country's starting spending, from its own pops: education, police and defence at
// one level that costs nine tenths of what the taxes bring at their rate of a third before any
// sales (at most half, the level a country has by default), so that a country nobody steers keeps
// its treasury. At the default level the pops' schooling alone costs three times the taxes.
std::string OpeningBudget(const std::vector<int>& run, const std::vector<int>& land,
                          const std::vector<std::vector<std::pair<int, double>>>& popsOf,
                          const EducationWeights& education)
{
    constexpr double kTax = 0.33;           // a country's tax rates by default
    constexpr double kTaxEfficiency = 0.15; // misc.txt's tax_eff
    constexpr double kLiteracyPrice = 0.25; // misc.txt's literacy
    double bases = 0, costs = 0;
    for (int province : run) {
        const size_t at = static_cast<size_t>(std::lower_bound(land.begin(), land.end(), province) -
                                              land.begin());
        const auto& pops = popsOf[at];
        costs += static_cast<double>(pops.size()) / 10; // police
        for (const auto& [w, size] : pops) {
            // The day's wage of one: the poor earn it once, the middle twice, the rich four times.
            bases += size * (w == 0 || w == 3 ? 4 : w == 1 || w == 2 || w == 4 ? 2 : w < 9 ? 1 : 0);
            costs += 2 * size * education[static_cast<size_t>(w)] * kLiteracyPrice;
            costs += size * (w == 1 ? 2 : w == 6 ? 1 : 0); // officers and soldiers
        }
    }
    const double income = bases * kTax * kTaxEfficiency;
    const double level = costs > 0 ? std::min(0.5, std::floor(90 * income / costs) / 100) : 0.5;
    char text[96];
    std::snprintf(text, sizeof text,
                  "    education = %.3f\n    police = %.3f\n    defense = %.3f\n", level, level,
                  level);
    return text;
}

// A full-world country's opening goods: 100 of each (radio, which the base edition lacks, aside).
// With no goods anywhere there is nothing for sale, and a price follows the demand alone: every
// country ordered what its factories, projects and reserves call for on the first day, at prices
// nobody's orders had raised yet (machine parts at the floor), and paid the next day's, which all
// those orders had raised up to a thousandfold, with loans (the powers some 25,000 each).
std::string OpeningStock()
{
    std::string text = "    resources = {";
    for (int good = 1; good <= worldgen::kGoodCount; ++good)
        if (good != worldgen::kRadio)
            text += std::string(" ") + worldgen::kGoodTokens[good] + " = 100.000";
    return text + " }\n";
}

// The great powers of the full-size scenario, the nations a player may choose there.
constexpr int kFullCountries = 200;

// The full-size world of the benchmarks: 1,700 land provinces holding 35,000 pops, every
// workforce type in each, in "scenarios\data\full_world.qzg"; the benchmarks share them among
// 200 countries (CountryRuns). The playable scenario "scenarios\full.qzg" reads that world and
// shares it the same way, so that the game and the benchmarks play one map.
// The temperaments of the full-size scenario's countries, each an AI file of its own: how
// readily it goes to war, how it makes peace, and the army it starts with.
struct Temper {
    const char* name;
    int war;
    double neutrality, ferocity, quietFactor;
    int divisions; // quarters of its province count
    bool navy;
};
const Temper kTempers[] = {
    {"warlike", 90, 0, 1.5, 0.6, 5, false},  {"ambitious", 70, 10, 1.2, 0.8, 4, false},
    {"cautious", 40, 30, 0.8, 1.5, 3, false}, {"peaceful", 15, 60, 0.5, 2.0, 2, false},
    {"seafaring", 55, 20, 1.0, 1.0, 2, true},
};

void WriteTempers(Writer& out)
{
    for (const Temper& temper : kTempers) {
        std::string text = "war = " + std::to_string(temper.war) +
                           "\nneutrality = " + Decimal(temper.neutrality) + "\nmilitary = {\n";
        text += temper.navy ? "    desired_navy_size = 12\n    infantry = 70\n    cavalry = 20\n"
                              "    dragoon = 10\n    line = 40\n    fast = 30\n    transport = 30\n"
                            : "    infantry = 60\n    cavalry = 30\n    dragoon = 10\n"
                              "    transport = 60\n";
        text += "    artillery = 20\n}\npeace = {\n    quiet_factor = " + Decimal(temper.quietFactor) +
                "\n    ferocity = " + Decimal(temper.ferocity) + "\n}\n";
        out.File(std::string("ai/") + temper.name + ".ai", text);
    }
}

// A country's grudge and its friendship: the neighbours it fights and courts, the province of
// its rival's it calls its own, the army it starts with at its capital (its divisions counted
// in `divisions`) and, on a coast, its ships.
std::string FullCountryTemper(Writer& temper, const MapLayout& map, int c, bool power,
                              const std::string& tag, const std::vector<int>& run,
                              const std::vector<int>& owners, int& unitId,
                              std::vector<int>& national, int& divisions)
{
    // Great powers are never meek; the two island powers keep fleets.
    const int roll = temper.Roll(1, 100);
    int kind = roll <= 15 ? 0 : roll <= 40 ? 1 : roll <= 70 ? 2 : roll <= 90 ? 3 : 4;
    if (power)
        kind = tag == "ENG" || tag == "NIP" ? 4 : kind >= 2 ? 1 : kind;
    const Temper& t = kTempers[kind];
    // The bordering countries, the one with the longest border first.
    std::map<int, int> borders;
    for (int p : run)
        for (int n : MapLayout::GridNeighbours(p))
            if (n > 0 && static_cast<size_t>(n) < owners.size() && owners[size_t(n)] != 0 &&
                owners[size_t(n)] != c)
                ++borders[owners[size_t(n)]];
    std::vector<std::pair<int, int>> near(borders.begin(), borders.end());
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "    ai = \"" + std::string(t.name) + ".ai\"\n";
    std::string ai, relations;
    if (!near.empty()) {
        const int rival = near[size_t(temper.Roll(0, static_cast<int>(near.size()) - 1))].first;
        const bool grudge = kind <= 1 || temper.Roll(1, 100) <= 20;
        if (grudge) {
            // The rival's province nearest our capital is the one we claim.
            int claimed = 0;
            for (int p : run)
                for (int n : MapLayout::GridNeighbours(p))
                    if (claimed == 0 && n > 0 && static_cast<size_t>(n) < owners.size() &&
                        owners[size_t(n)] == rival)
                        claimed = n;
            ai += " combat = { " + std::string(kCountryTags[rival]) + " = " +
                  std::to_string(temper.Roll(20, 50)) + " }";
            if (claimed != 0) {
                ai += " target = { " + std::to_string(claimed) + " = 40 }";
                national.push_back(claimed);
            }
            relations += " relation = { tag = " + std::string(kCountryTags[rival]) +
                         " value = " + Decimal(-temper.Roll(60, 160)) + " }";
        }
        for (const auto& [other, count] : near)
            if (other != rival && kind >= 2) {
                ai += " befriend = { " + std::string(kCountryTags[other]) + " = " +
                      std::to_string(temper.Roll(20, 60)) + " }";
                relations += " relation = { tag = " + std::string(kCountryTags[other]) +
                             " value = " + Decimal(temper.Roll(20, 100)) + " }";
                break;
            }
    }
    // A coast of its own keeps ships on its sea, the sea powers more, as many as it wants to
    // keep: a computer whose fleet lags further behind what it wants than its army does buys
    // the fleet first, with all its treasury.
    int harbour = 0;
    for (int p : run)
        if (harbour == 0 && map.harbour[size_t(p)] != 0)
            harbour = p;
    const int ships = harbour == 0 ? 0 : t.navy ? 3 : 1;
    if (ships != 0)
        ai += " military = { desired_navy_size = " + std::to_string(ships) + " }";
    if (!ai.empty())
        text += "    ai = {" + ai + " }\n";
    if (!relations.empty())
        text += "    diplomacy = {" + relations + " }\n";
    // Enough divisions to hold a share of its land: the warlike hold all of it and more.
    const int land = static_cast<int>(run.size());
    divisions = std::max(1, land * t.divisions / 4) + (power ? 3 : 0) + temper.Roll(0, 1);
    const int capital = run.front();
    // Its forces are called by its people's name where the sample knows it.
    const std::string adjective = worldgen::CultureNames::Adjective(tag);
    const std::string people = adjective.empty() ? "" : adjective + " ";
    text += "    landunit = {\n        id = { type = 4712 id = " + std::to_string(unitId) +
            " }\n        name = \"1st " + people +
            "Army\"\n        location = " + std::to_string(capital) +
            "\n        task = 0\n        taskprov = 0\n        date = " +
            DateBlock(1836, "january", 0) + "\n        development = no\n        morale = 0.500\n";
    for (int d = 0; d < divisions; ++d) {
        const bool horse = d % 3 == 2;
        text += "        division = { id = { type = 5297 id = " + std::to_string(unitId + 1 + d) +
                " } name = \"" + worldgen::CultureNames::Ordinal(d + 1) + " " + people +
                "Division\" type = " + (horse ? "cavalry" : "infantry") +
                " model = 0 location = " + std::to_string(capital) +
                (horse ? "" : " extra = artillery") +
                " strength = 60.000 elan = 10.000 max_elan = 10.000 defaultorganisation = 30.000"
                " experience = 0.000 culture = " +
                kCultures[c % 6] + " home = " + std::to_string(capital) +
                " quality = regular reliability = 50.000 maxspeed = 4.000"
                " supplyconsumption = 1.000 defense = 3.000 shock_attack = 2.000"
                " fire_attack = 3.000 transportweight = 1.000 }\n";
    }
    text += "        dig_in = 0.000\n        }\n";
    if (ships != 0) {
        const int fleetId = unitId + std::max(24, divisions + 1);
        text += "    navalunit = {\n        id = { type = 4712 id = " + std::to_string(fleetId) +
                " }\n        name = \"1st " + people +
                "Fleet\"\n        location = " + std::to_string(map.harbour[size_t(harbour)]) +
                "\n        task = 0\n        taskprov = 0\n        date = " +
                DateBlock(1836, "january", 0) +
                "\n        development = no\n        morale = 0.500\n";
        for (int d = 0; d < ships; ++d)
            text +=
                "        division = { id = { type = 5297 id = " + std::to_string(fleetId + 1 + d) +
                " } name = \"" + worldgen::CultureNames::Ordinal(d + 1) + " " + people +
                "Squadron\" type = clipper_transport model = 0 extra = none"
                " strength = 100.000 elan = 10.000 max_elan = 10.000"
                " defaultorganisation = 30.000 experience = 0.000 culture = " +
                kCultures[c % 6] + " home = " + std::to_string(harbour) +
                " quality = regular reliability = 50.000 maxspeed = 4.000"
                " supplyconsumption = 1.000 detection = 1.000 visibility = 1.000"
                " defense = 9.000 gun_attack = 7.000 torpedo_attack = 0.000"
                " shorebombardment = 1.000 transportcapability = 19.000 range = 10.000 }\n";
        text += "        port = 0\n        }\n";
    }
    unitId += std::max(32, std::max(24, divisions + 1) + 1);
    return text;
}

// The money a full-world country keeps beside each division it starts with: its army sets its
// rank, and a small country's bid for a higher one's favour costs more the further apart they
// stand, some 1,500 for the smallest.
constexpr int kWarChestPerDivision = 500;

void WriteFullWorld(Writer& out, Writer& temper, const MapLayout& map,
                    const EducationWeights& education)
{
    constexpr int kProvinces = 1700;
    constexpr int kPops = 35000;
    std::vector<int> land;
    for (int p = 1; p < 2864 && static_cast<int>(land.size()) < kProvinces; ++p) {
        if (map.IsLand(p))
            land.push_back(p);
    }
    std::string text = "name = \"FULL\"\n";
    int made = 0;
    // Each province's pops as (workforce, size), for the countries' opening budgets below.
    std::vector<std::vector<std::pair<int, double>>> popsOf(land.size());
    for (size_t i = 0; i < land.size(); ++i) {
        text += "province = {\n    id = " + std::to_string(land[i]) + "\n";
        const int pops = (kPops - made) / static_cast<int>(land.size() - i);
        for (int k = 0; k < pops; ++k, ++made) {
            const int w = k % 10;
            const char* culture = kCultures[out.Roll(0, 5)];
            const char* religion = kReligions[out.Roll(0, 3)];
            const int tenths = out.Roll(1, 9);
            const int cash = out.Roll(0, 500);
            popsOf[i].emplace_back(w, tenths / 10.0);
            text += std::string("    pop = { culture = \"") + culture +
                    "\" workforce = " + worldgen::kWorkforceTokens[w] + " religion = " + religion +
                    " size = 0." + std::to_string(tenths) + " cash = " + std::to_string(cash) +
                    " }\n";
        }
        text += "}\n";
    }
    out.File("scenarios/data/full_world.qzg", text);

    // Countries of one piece each: a country in many pieces has no front to fight on.
    const std::vector<std::vector<int>> runs = CountryRuns(land, kFullCountries);
    auto list = [](const std::vector<int>& numbers) {
        std::string line = "{";
        for (int n : numbers)
            line += " " + std::to_string(n);
        return line + " }";
    };
    std::string scenario = "name = \"FULL\"\nheader = {\n    tag = \"F1836\"\n";
    scenario += "    startdate = " + DateBlock(1836, "january", 0) + "\n";
    scenario += "    enddate = " + DateBlock(1936, "december", 29) + "\n";
    scenario += "    selectable = {";
    for (const char* tag : kFullPowers)
        scenario += std::string(" ") + tag;
    scenario += " }\n";
    int condition = 0;
    for (const char* tag : kFullPowers) {
        scenario += std::string("    ") + tag + " = { desc = \"FULL_" + tag +
                    "_DESC\" vpcondition = " + std::to_string(1 + condition % 3) +
                    " vpcondition = " + std::to_string(4 + condition % 5) + " }\n";
        ++condition;
    }
    // The rank tables put the great powers first, then the other countries by number.
    std::vector<int> order;
    for (const char* tag : kFullPowers)
        order.push_back(FullCountryNumber(tag));
    for (int c = 1; c <= kFullCountries; ++c)
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    for (const auto& [name, top] : std::vector<std::pair<const char*, int>>{
             {"total", 800}, {"military", 600}, {"industry", 400}, {"prestige", 200}}) {
        scenario += std::string("    ") + name + " = {";
        for (size_t i = 0; i < order.size(); ++i) {
            const int score = i < std::size(kFullPowers) ? top - 25 * static_cast<int>(i)
                                                         : static_cast<int>(order.size() - i);
            scenario += " " + std::to_string(order[i]) + " " + std::to_string(score);
        }
        scenario += " }\n";
    }
    std::vector<int> capitals(kFullCountries + 1, 0);
    for (int c = 1; c <= kFullCountries; ++c)
        capitals[size_t(c)] = runs[size_t(c)].front();
    scenario += "    capital = " + list(capitals) + "\n";
    std::vector<int> owners(size_t(land.back()) + 1, 0);
    for (int c = 1; c <= kFullCountries; ++c)
        for (int p : runs[size_t(c)])
            owners[size_t(p)] = c;
    scenario += "    province = " + list(owners) + "\n}\n";
    // The market's prices draw from a generator of their own: the world above stays as it was.
    Writer market(0x2545f491u, ".");
    scenario += "globaldata = {\n    startdate = " + DateBlock(1836, "january", 0) +
                "\n    enddate = " + DateBlock(1936, "december", 29) + "\n    " +
                worldgen::WorldMarketBlock(
                    [&market](int low, int high) { return market.Roll(low, high); }) +
                "\n}\n";
    scenario += "include = \"scenarios\\data\\full_world.qzg\"\n";
    // As the benchmarks make them: some cash, every culture of the pops accepted, what each
    // class of them adds to research and some months of its points in hand; the great powers
    // start with the prestige their rank tells of, a step between two that the armies of
    // countries of many sizes do not undo.
    WriteTempers(out);
    int unitId = 60001;
    for (int c = 1; c <= kFullCountries; ++c) {
        const std::vector<int>& run = runs[size_t(c)];
        const size_t power = static_cast<size_t>(
            std::find(order.begin(), order.begin() + std::size(kFullPowers), c) - order.begin());
        std::vector<int> national = run;
        int divisions = 0;
        const std::string temperament =
            FullCountryTemper(temper, map, c, power < std::size(kFullPowers), kCountryTags[c],
                              run, owners, unitId, national, divisions);
        scenario += std::string("country = {\n    tag = ") + kCountryTags[c] + "\n    cash = " +
                    std::to_string(5000 + kWarChestPerDivision * divisions) + ".000\n" +
                    OpeningBudget(run, land, popsOf, education) + OpeningStock() +
                    worldgen::PopResearchModStatement(1 + c % 3) +
                    "    research_points = 25.000\n    culture = {";
        for (const char* culture : kCultures)
            scenario += std::string(" type = \"") + culture + "\"";
        scenario += " }\n";
        if (power < std::size(kFullPowers))
            scenario +=
                "    prestige = " + std::to_string(800 - 100 * static_cast<int>(power)) + ".000\n";
        // The types of the age: without them its land shares would find no type to build.
        scenario += "    allowed_divisions = {";
        for (int type = 0; type < 25; ++type)
            scenario += std::string(" ") + worldgen::kDivisionTokens[type] +
                        (worldgen::IsDivisionTypeOf1836(type) ? " = yes" : " = no");
        scenario += " }\n";
        scenario += "    capital = " + std::to_string(run.front()) +
                    "\n    ownedprovinces = " + list(run) +
                    "\n    controlledprovinces = " + list(run) +
                    "\n    nationalprovinces = " + list(national) + "\n" + temperament + "}\n";
    }
    out.File("scenarios/full.qzg", WithCounter(scenario + worldgen::EventStatements()));
}

// Each power's provinces; one power also owns an island province that shares a sea with its
// first mainland one, a harbour, and another power's land begins at a harbour on that sea. A
// province taken is never one the game names, nor one whose resource producer's identity a
// fleet has (10000 + p), and a power's capital is never one whose army identity (capital + 5000)
// another unit or record has.
template <class Owned>
bool PlacePowers(const MapLayout& map, Writer& more, const std::vector<Nation>& nations,
                 std::vector<Nation>& powers, const Owned& owned)
{
    auto free = [&](int p) {
        if (!map.IsLand(p) || MapLayout::IsNamedLand(p) || owned(p))
            return false;
        const std::vector<Nation>& placed = powers;
        for (const std::vector<Nation>* list : {&nations, &placed}) {
            for (const Nation& nation : *list) {
                if (nation.sea != 0 && p + 2000 >= nation.capital && p + 1800 <= nation.capital &&
                    (nation.capital - p) % 100 == 0)
                    return false;
            }
        }
        return true;
    };
    // A fleet's three identities (capital + 8000, 8100 and 8200) are no nation's unit, factory
    // or resource producer.
    auto fleetIdsFree = [&](int capital) {
        for (const int fleet : {8000, 8100, 8200}) {
            const int id = capital + fleet;
            if ((id > 9000 && id <= 9100) || (id > 10000 && map.IsLand(id - 10000)))
                return false;
            for (const Nation& nation : nations)
                for (const int unit : {5000, 6000, 7000, 8000, 8100, 8200})
                    if (id == nation.capital + unit)
                        return false;
        }
        return true;
    };
    // A free European mainland harbour on the water, the first province of a power's land.
    auto harbourOn = [&](int p, int water) {
        const int sea = map.harbour[static_cast<size_t>(p)];
        return sea != 0 && map.water[static_cast<size_t>(sea)] == water &&
               map.IsEuropeanMainland(p) && free(p) && fleetIdsFree(p);
    };
    auto armyIdFree = [&](int capital) {
        if (capital >= 2001 && capital <= 2005)
            return false; // the treaty, alliance and war records
        for (const Nation& nation : nations) {
            if (capital == nation.capital + 1000 || capital == nation.capital + 2000)
                return false;
        }
        return true;
    };
    // The open seas a province touches.
    auto waters = [&map](int p) {
        std::set<int> touched;
        for (int n : MapLayout::GridNeighbours(p)) {
            if (map.water[static_cast<size_t>(n)] >= 0)
                touched.insert(map.water[static_cast<size_t>(n)]);
        }
        return touched;
    };
    for (const Power& power : kPowers) {
        powers.push_back({power.tag, 0, {}});
        Nation& land = powers.back();
        auto take = [&](int count, int start, auto fits) {
            for (int k = 0; k < MapLayout::kProvinces - 1 && count > 0; ++k) {
                const int p = 1 + (start - 1 + k) % (MapLayout::kProvinces - 1);
                if (!free(p) || map.island[static_cast<size_t>(p)] || !fits(p) ||
                    (land.provinces.empty() && !armyIdFree(p)))
                    continue;
                land.provinces.push_back(p);
                --count;
            }
            return count == 0;
        };
        auto on = [&map](MapLayout::Continent continent) {
            return [&map, continent](int p) {
                return map.continent[static_cast<size_t>(p)] == continent;
            };
        };
        auto inArea = [&map](const char* tag) {
            return [&map, tag](int p) { return map.AreaTag(p) == tag; };
        };
        int europe = power.europe;
        int start = more.Roll(1, MapLayout::kProvinces - 1);
        if (power.island) {
            // The first island province on a sea that a free mainland province also touches,
            // from which the power's European land spreads without a gap.
            for (int p = 1; p < MapLayout::kProvinces && land.island == 0; ++p) {
                if (!map.island[static_cast<size_t>(p)] || !free(p) ||
                    map.continent[static_cast<size_t>(p)] != MapLayout::Continent::kEurope)
                    continue;
                const std::set<int> seas = waters(p);
                for (int q = 1; q < MapLayout::kProvinces; ++q) {
                    // Its first province is a harbour on the island's sea.
                    const int sea = map.harbour[static_cast<size_t>(q)];
                    if (sea == 0 || !armyIdFree(q) ||
                        !harbourOn(q, map.water[static_cast<size_t>(sea)]) ||
                        seas.count(map.water[static_cast<size_t>(sea)]) == 0)
                        continue;
                    std::vector<int> run = {q};
                    for (size_t k = 0; k < run.size(); ++k) {
                        for (int n : MapLayout::GridNeighbours(run[k])) {
                            if (static_cast<int>(run.size()) < europe &&
                                map.IsEuropeanMainland(n) && free(n) &&
                                std::find(run.begin(), run.end(), n) == run.end())
                                run.push_back(n);
                        }
                    }
                    if (static_cast<int>(run.size()) < europe)
                        continue;
                    land.island = p;
                    land.provinces = run;
                    europe = 0;
                    break;
                }
            }
            if (land.island == 0)
                return false;
        }
        if (*power.facing != 0) {
            // The first harbour on the sea of the other's port whose land does not touch the
            // other's: the two face each other across that sea.
            const Nation* other = nullptr;
            for (const Nation& placed : powers)
                if (std::string(placed.tag) == power.facing)
                    other = &placed;
            if (other == nullptr || other->sea == 0)
                return false;
            const int water = map.water[static_cast<size_t>(other->sea)];
            auto apart = [&](int p) {
                for (int n : MapLayout::GridNeighbours(p))
                    if (std::find(other->provinces.begin(), other->provinces.end(), n) !=
                        other->provinces.end())
                        return false;
                return true;
            };
            int harbour = 0;
            for (int p = 1; p < MapLayout::kProvinces && harbour == 0; ++p)
                if (harbourOn(p, water) && armyIdFree(p) && apart(p) && apart(p + 1))
                    harbour = p;
            if (harbour == 0)
                return false;
            start = harbour;
        }
        const bool placed = take(europe, start, on(MapLayout::Continent::kEurope)) &&
                            take(power.america, more.Roll(1, MapLayout::kProvinces - 1),
                                 on(MapLayout::Continent::kAmerica)) &&
                            take(power.migrationArea, 1, inArea(kMigrationAreaTag)) &&
                            take(power.minnesota, 1, inArea(kMinnesotaTag)) &&
                            take(power.oceania, more.Roll(1, MapLayout::kProvinces - 1),
                                 on(MapLayout::Continent::kOceania));
        if (!placed || land.provinces.empty())
            return false;
        land.capital = land.provinces.front();
        if (land.island != 0)
            land.provinces.push_back(land.island);
        // The powers that face each other keep a fleet in the sea of their port.
        if (power.island || *power.facing != 0) {
            land.harbour = land.capital;
            land.sea = map.harbour[static_cast<size_t>(land.capital)];
        }
    }
    return true;
}

} // namespace

bool WriteWorld(uint32_t seed, const std::string& folder)
{
    Writer out(seed, folder);
    // The powers' land and pops draw from a generator of their own, so that the rest of the
    // world stays as the seed made it before they had any.
    Writer more(seed ^ 0x5bd1e995u, folder);
    std::vector<Nation> nations = {{"ENG", 0, {}}, {"FRA", 0, {}}, {"GER", 0, {}}, {"SWE", 0, {}}};
    MapLayout map(seed);
    // Each nation owns four European mainland provinces from where the seed puts it; runs
    // never meet.
    for (size_t i = 0; i < nations.size(); ++i) {
        int p = 1 + static_cast<int>(i) * 700 + out.Roll(0, 600);
        while (nations[i].provinces.size() < 4) {
            if (map.IsEuropeanMainland(p))
                nations[i].provinces.push_back(p);
            ++p;
        }
        nations[i].capital = nations[i].provinces.front();
        for (int province : nations[i].provinces) {
            for (int next : MapLayout::GridNeighbours(province)) {
                if (nations[i].sea == 0 && next > 0 && next < MapLayout::kProvinces &&
                    map.kind[static_cast<size_t>(next)] == MapLayout::Kind::kSea)
                    nations[i].sea = next;
            }
            if (nations[i].harbour == 0 && map.harbour[static_cast<size_t>(province)] != 0)
                nations[i].harbour = province;
        }
    }
    std::vector<Nation> powers;
    auto owned = [&nations, &powers](int province) {
        for (const std::vector<Nation>* list : {&nations, &powers}) {
            for (const Nation& nation : *list) {
                if (nation.island == province || nation.claim == province ||
                    nation.rivalClaim == province || nation.mission == province ||
                    nation.inland == province)
                    return true;
                for (int p : nation.provinces) {
                    if (p == province)
                        return true;
                }
            }
        }
        return false;
    };
    for (Nation& nation : nations) {
        for (int province : nation.provinces) {
            for (int next : MapLayout::GridNeighbours(province)) {
                if (nation.claim == 0 && map.IsLand(next) && !owned(next))
                    nation.claim = next;
            }
        }
    }
    if (!PlacePowers(map, more, nations, powers, owned)) {
        std::fprintf(stderr, "worldgen: the map leaves no room for the powers or an island\n");
        return false;
    }
    // Germany stakes a claim in the area of England's, so England has a colonial rival and a
    // colony in dispute.
    if (nations[0].claim != 0) {
        const std::string area = map.AreaTag(nations[0].claim);
        for (int p = 1; p < MapLayout::kProvinces && nations[2].rivalClaim == 0; ++p) {
            if (map.IsLand(p) && !MapLayout::IsNamedLand(p) && !owned(p) && map.AreaTag(p) == area)
                nations[2].rivalClaim = p;
        }
    }
    // France's claim, a fort under way, shares its area with a mission France has built.
    if (nations[1].claim != 0) {
        const std::string area = map.AreaTag(nations[1].claim);
        for (int p = 1; p < MapLayout::kProvinces && nations[1].mission == 0; ++p) {
            if (map.IsLand(p) && !MapLayout::IsNamedLand(p) && !owned(p) && map.AreaTag(p) == area)
                nations[1].mission = p;
        }
    }
    // With land off the coast beside France's own that it may colonise, the three make an area
    // of their own: a mission built, a fort under way and one to build in.
    if (nations[1].claim != 0 && nations[1].mission != 0) {
        // The country blocks' minimum colonial life rating, 0.3.
        constexpr int kColonialLife = 30;
        auto coastal = [&map](int p) {
            for (int n : MapLayout::GridNeighbours(p))
                if (map.kind[static_cast<size_t>(n)] == MapLayout::Kind::kSea)
                    return true;
            return false;
        };
        for (int province : nations[1].provinces)
            for (int p : MapLayout::GridNeighbours(province))
                if (nations[1].inland == 0 && map.IsLand(p) && !MapLayout::IsNamedLand(p) &&
                    !owned(p) && !coastal(p) && LandLife(p, seed) >= kColonialLife)
                    nations[1].inland = p;
        if (nations[1].inland != 0)
            map.ownArea = {nations[1].claim, nations[1].mission, nations[1].inland};
    }
    for (Nation& nation : nations)
        if (nation.claim != 0)
            nation.claimArea = map.AreaTag(nation.claim);
    WriteFolders(out);
    WriteSettings(out);
    WriteReforms(out);
    WriteParties(out, nations);
    WritePowerParties(more, 2 * static_cast<int>(nations.size()) + 1);
    WritePops(out, nations);
    Writer models(seed ^ 0x68e31da4u, folder);
    if (!WriteUnits(out, models))
        return false;
    const EducationWeights education = WriteEconomy(out);
    // Names draw from their own generator: they leave every other draw as it was.
    worldgen::CultureNames names(seed ^ 0x2545f491u);
    WriteLeaders(out, nations, names);
    WriteRevolts(out, nations);
    const int aiWar = WriteAI(out);
    WriteScenario(out, more, names, map, nations, powers, aiWar);
    // The benchmarks' world draws from its own generator too: changes to the sample leave it
    // as it is.
    Writer full(seed ^ 0x27d4eb2fu, folder);
    // The countries' temperaments and armies draw from a generator of their own too.
    Writer temper(seed ^ 0x165667b1u, folder);
    WriteFullWorld(full, temper, map, education);
    out.File("db/province.csv", ProvinceTable(map, seed));
    out.File("db/topology.csv", TerrainTable(true));
    out.File("db/vegetation.csv", TerrainTable(false));
    out.File("map/boundbox.tbl", BoundBoxes());
    out.File("map/adjacent.tbl", Adjacency(map));
    // A naval distance table left from an older world no longer fits its sea paths: the game
    // builds a new one on first use.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(folder) / "map" / "navaldist.tbl", ignored);
    if (!worldgen::WriteProvinceArt(folder) || !worldgen::WriteCountries(folder) ||
        !worldgen::WriteUnitNames(folder) || !worldgen::WriteMapLights(map, folder))
        return false;
    if (map.NavalCount() > 2000) {
        std::fprintf(stderr, "worldgen: %d naval provinces, more than 2000\n", map.NavalCount());
        return false;
    }
    for (const auto& [path, text] : worldgen::TechnologyFiles())
        out.File(path, text);
    for (const auto& [path, text] : worldgen::EventFiles())
        out.File(path, text);
    for (const auto& [path, text] : worldgen::ExportTableFiles())
        out.File(path, text);
    // The invention files only the data checksum reads so far.
    for (const char* file : {"db/tech/army_inventions.txt", "db/tech/navy_inventions.txt",
                             "db/tech/commerce_inventions.txt", "db/tech/culture_inventions.txt",
                             "db/tech/industry_inventions.txt"})
        out.File(file, "");
    return out.ok() && more.ok() && full.ok() && worldgen::WriteToolkitPictures(folder) &&
           worldgen::WriteToolkitFiles(folder) && worldgen::WriteFontStrips(folder);
}

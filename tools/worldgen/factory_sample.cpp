// The sample's showcase of factories: open, closed, expanding and lacking its inputs.
#include "worldgen/factory_sample.h"

#include "worldgen/tokens.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace worldgen {

namespace {

// These type names are used as keys into the noted tables, so they must be spelled as in
// kBuildingTokens. A name that doesn't match finds an empty block, and its goods are silently not
// stocked.
constexpr const char* kClosed = "glass_factory";
constexpr const char* kExpanding = "paper_mill";
// Tried in order: the first whose inputs no other showcase factory needs lacks them.
constexpr const char* kLackingCandidates[] = {"winery",         "liquor_distillery",
                                              "cement_factory", "dye_factory",
                                              "lumber_mill",    "furniture_factory"};
// Types the nation may build besides those standing.
constexpr const char* kBuildable[] = {"barrel_factory", "fertilizer_factory", "telephone_factory"};
// AddFactoryShowcase doesn't add this one; it is allowed and stocked here, and its inputs count
// when the lacking factory is picked.
constexpr const char* kOpen = "fabric_factory";

// Input blocks by building token, filled by NoteFactoryTables. Reading an unknown type through []
// adds an empty entry rather than failing.
std::map<std::string, std::string>& Inputs()
{
    static std::map<std::string, std::string> inputs;
    return inputs;
}

std::map<std::string, std::string>& Constructions()
{
    static std::map<std::string, std::string> constructions;
    return constructions;
}

// The goods a price block names.
std::set<std::string> GoodsOf(const std::string& block)
{
    std::set<std::string> goods;
    std::istringstream in(block);
    std::string word, previous;
    while (in >> word) {
        // Words are split at whitespace, so "=" must stand alone. "{ cash = 100 coal = 5 }" yields
        // just coal, since cash is money and not a stockpiled good.
        if (word == "=" && previous != "{" && previous != "cash")
            goods.insert(previous);
        previous = word;
    }
    return goods;
}

// Picks by the noted inputs, so the tables must be noted first and stay unchanged between adding
// and stocking, or the two would choose different factories. A candidate with no noted inputs
// passes the test at once. If all candidates share a good, the first is taken.
std::string Lacking()
{
    std::set<std::string> needed;
    for (const char* type : {kOpen, kClosed, kExpanding})
        for (const std::string& good : GoodsOf(Inputs()[type]))
            needed.insert(good);
    for (const char* type : kLackingCandidates) {
        const std::set<std::string> goods = GoodsOf(Inputs()[type]);
        if (std::none_of(goods.begin(), goods.end(),
                         [&](const std::string& good) { return needed.count(good) != 0; }))
            return type;
    }
    return kLackingCandidates[0];
}

// Sets the amount of one good in the block's stockpile.
void SetStock(std::string& block, const std::string& good, const char* amount)
{
    const size_t resources = block.find("resources = {");
    if (resources == std::string::npos)
        return;
    const size_t end = block.find('}', resources);
    // The indentation is part of the search, so a good whose name merely ends in this one doesn't
    // match.
    const std::string line = "        " + good + " = ";
    const size_t at = block.find(line, resources);
    if (at == std::string::npos || at > end)
        return;
    const size_t value = at + line.size();
    // The old amount runs up to the next space, so one must directly follow it in the block, or
    // the replacement would swallow text beyond the amount.
    block.replace(value, block.find(' ', value) - value, amount);
}

void Allow(std::string& block, const std::string& type)
{
    const size_t list = block.find("allowed_buildings = {");
    if (list == std::string::npos)
        return;
    // The spaces on both sides keep a longer type name from matching. A type that is absent or
    // already "yes" leaves the block as it was.
    const std::string no = " " + type + " = no ";
    const size_t at = block.find(no, list);
    if (at != std::string::npos && at < block.find('}', list))
        block.replace(at, no.size(), " " + type + " = yes ");
}

} // namespace

// Must run before the other showcase functions, which read these tables. An index outside the
// token table is ignored, and a repeated type replaces its earlier blocks.
void NoteFactoryTables(int type, const std::string& input, const std::string& construction)
{
    if (type < 0 || type >= kBuildingCount)
        return;
    Inputs()[kBuildingTokens[type]] = input;
    Constructions()[kBuildingTokens[type]] = construction;
}

void AddFactoryShowcase(std::vector<SampleState>& states)
{
    if (states.empty() || states.front().provinces.empty())
        return;
    SampleState& home = states.front();
    // The factory texts say that a colony can't have factories, so the state that gets them must
    // not be one.
    home.colony = false;
    const int capital = home.provinces.front();
    SampleBuilding closed{kClosed, 1, 9601, capital};
    closed.frozen = true;
    SampleBuilding expanding{kExpanding, 2, 9602, capital};
    expanding.year = 1837;
    expanding.month = "march";
    home.factories.push_back(closed);
    home.factories.push_back(expanding);
    home.factories.push_back({Lacking(), 1, 9603, capital});
}

void StockFactoryShowcase(std::string& block)
{
    const std::string lacking = Lacking();
    for (const char* type : {kOpen, kClosed, kExpanding}) {
        Allow(block, type);
        for (const std::string& good : GoodsOf(Inputs()[type]))
            SetStock(block, good, "900.000");
        for (const std::string& good : GoodsOf(Constructions()[type]))
            SetStock(block, good, "900.000");
    }
    Allow(block, lacking);
    // These types aren't standing, so their construction goods are stocked but not their inputs.
    for (const char* type : kBuildable) {
        Allow(block, type);
        for (const std::string& good : GoodsOf(Constructions()[type]))
            SetStock(block, good, "900.000");
    }
    // Zeroing comes last because a construction list above may have set one of these goods to 900;
    // Lacking compares inputs with inputs and doesn't look at construction goods.
    for (const std::string& good : GoodsOf(Inputs()[lacking]))
        SetStock(block, good, "0.000");
}

// Gives 40 identical craftsmen entries of size 0.020, 0.8 in total. Culture is put in quotes and
// religion is not; neither pointer may be null.
std::string FactoryShowcasePops(const char* culture, const char* religion)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string("    pop = { culture = \"") + culture +
                "\" workforce = craftsmen religion = " + religion +
                " ideology = conservative militancy = 1.000 consciousness = 1.000 size = 0.020 "
                "cash = 5.000 }\n";
    return text;
}

} // namespace worldgen

/*
 * Makes the economy of the sample world out of the caller's random draws: states with their
 * producers and a factory, the trade orders of a country, and text blocks for the world market and
 * for constructions. States and orders are filled into structures, while the blocks come back as
 * text that ends in a closing brace and a space, without a line break. The order of the draws is
 * part of the result, so adding, dropping or moving one changes what later draws are used for.
 */
#include "market.h"

#include "tokens.h"

#include <cstdio>

namespace worldgen {

namespace {

// The area the province table gives a land province.
int AreaOf(int province)
{
    // Runs of 29 consecutive numbers share an area: province 28 is in area 0, 29 in area 1 and
    // 2863 in area 98. The remainder would matter only from 2929 on.
    return (province / 29) % 101;
}

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

// The good must be at least 1, since good 1 reads entry 0.
const char* ProducerOf(const MapLayout& map, int province)
{
    // Producer type t gathers good t + 1.
    return kBuildingTokens[map.LandGoods(province) - 1];
}

// States come in the order their areas are first met, and areas[i] belongs to states[i]. Without
// provinces the result is empty and nothing is drawn.
std::vector<SampleState> SampleStates(const std::string& tag, const std::vector<int>& provinces,
                                      int nation, const Roll& roll, const MapLayout& map)
{
    std::vector<SampleState> states;
    std::vector<int> areas;
    for (int province : provinces) {
        const int area = AreaOf(province);
        size_t at = 0;
        while (at < areas.size() && areas[at] != area)
            ++at;
        if (at == areas.size()) {
            areas.push_back(area);
            SampleState state;
            state.name = tag + " " + std::to_string(area);
            state.colony = roll(0, 3) == 0;
            states.push_back(state);
        }
        // Taken after the push_back above, which may move the states in memory.
        SampleState& state = states[at];
        state.provinces.push_back(province);
        // The draw stays, so that the rest of the world is as the seed made it.
        roll(0, kProducerCount - 1);
        // 10000 + province differs for each province, and 9500 + nation below stays under these
        // numbers while `nation` is at most 500.
        state.rgos.push_back({ProducerOf(map, province), roll(1, 3), 10000 + province, province});
    }
    if (!states.empty()) {
        const int capital = states.front().provinces.front();
        states.front().factories.push_back(
            {kSampleFactories[nation % 4], roll(1, 2), 9500 + nation, capital});
    }
    return states;
}

// Entry 0 is filler, as goods count from 1. The three draws may hit the same good; then fewer
// goods are bought and the last amount stands.
void SampleDeal(CountryBlockInput& input, const Roll& roll)
{
    // Stock above 500 goes to the market, so that most goods have sellers; the three goods
    // bought are kept at a unit or two, which a treasury pays even at the highest price.
    input.dealAmounts.assign(49, 500);
    input.dealSell.assign(49, 1);
    for (int i = 0; i < 3; ++i) {
        const int good = roll(1, 48);
        input.dealSell[good] = 0;
        input.dealAmounts[good] = roll(1, 2);
    }
}

std::string WorldMarketBlock(const Roll& roll)
{
    std::string text = "worldmarket = { \n";
    for (int good = 1; good <= kGoodCount; ++good)
        text +=
            "        " + std::string(kGoodTokens[good]) + " = " + Number(roll(0, 12000)) + " \n";
    return text + "        } ";
}

std::string ConstructionBlock(int id, int province, const std::string& tag, const Roll& roll)
{
    const int length = roll(30, 400);
    // Dates count in years of 360 days and months of 30, with days from 0. A length of 400 ends at
    // 661360, which is year 1837 with 40 days over: february, day 10.
    const int end = 1836 * 360 + length;
    static const char* const kMonths[12] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
    std::string text = "construction = { \n";
    text += "        id = { type = 4712 id = " + std::to_string(id) + " } \n";
    text += "        action = " + std::to_string(roll(0, 3)) + " \n";
    text += "        province = " + std::to_string(province) + " \n";
    text += "        flags = " + std::to_string(roll(1, 255)) + " \n";
    text += "        startdate = { year = 1836 month = january day = 0 } \n";
    text += "        enddate = { year = " + std::to_string(end / 360) +
            " month = " + kMonths[(end % 360) / 30] + " day = " + std::to_string(end % 30) +
            " } \n";
    text += "        x = " + std::to_string(roll(0, 900)) + " \n";
    text += "        y = " + std::to_string(roll(0, 700)) + " \n";
    text += "        tag = " + tag + " \n";
    return text + "        } ";
}

} // namespace worldgen

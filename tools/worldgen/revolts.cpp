/*
 * Builds the text of a revolt file in two passes and returns it as one string. Each drawn province
 * first becomes a country of its own, tagged by its position. Then up to four sample nations each
 * give a breakaway country their last provinces. Both passes depend on the order of their input,
 * since tags and special settings go by index.
 */
#include "worldgen/revolts.h"

#include <cstdio>

namespace worldgen {

namespace {

// The country that may break away from each sample nation, in the nations' order.
const char* const kBreakaways[] = {"SCO", "BRE", "BAY", "NOR"};

std::string Date(int year)
{
    return "{ year = " + std::to_string(year) + " month = january day = 0 }";
}

} // namespace

std::string RevoltFileText(const std::vector<int>& drawn, const std::vector<RevoltNation>& nations)
{
    std::string text;
    for (size_t i = 0; i < drawn.size(); ++i) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "U%02d", static_cast<int>(i));
        text += std::string(tag) + " = {\n    minimum = { " + std::to_string(drawn[i]) +
                " }\n    capital = " + std::to_string(drawn[i]) +
                (i == 0 ? "\n    vassal = yes" : "") + "\n}\n";
    }
    // Stops at the shorter of the two lists. A skipped nation still uses up its index, so the tags
    // stay matched to the nations.
    for (size_t i = 0; i < nations.size() && i < std::size(kBreakaways); ++i) {
        const std::vector<int>& provinces = nations[i].provinces;
        // With three provinces or more, at least one is left out of the breakaway's claims.
        if (provinces.size() < 3)
            continue;
        // For provinces 4, 7 and 9 the minimum and capital are 9 and the extra is 7.
        const int last = provinces.back();
        const int extra = provinces[provinces.size() - 2];
        text += std::string(kBreakaways[i]) + " = {\n    minimum = { " + std::to_string(last) +
                " }\n    extra = { " + std::to_string(extra) +
                " }\n    capital = " + std::to_string(last) +
                "\n    day = 360\n    date = " + Date(1800) + "\n    expirydate = " + Date(1950) +
                (i == 0 ? "\n    revolution = yes\n    vassal = yes" : "") +
                (i == 1 ? "\n    literacy = 0.25\n    primitive = yes" : "") + "\n}\n";
    }
    return text;
}

} // namespace worldgen

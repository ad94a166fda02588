#pragma once

#include <functional>
#include <string>
#include <vector>

namespace worldgen {

// What one sample country's block holds beyond the values drawn for it.
struct CountryBlockInput {
    std::string tag;
    int capital = 0;
    std::vector<int> provinces;
    std::vector<int> parties;
    std::string culture;
    std::string religion;
    int aiWar = 50; // the "war" value of "ai\default.ai"
    bool landless = false;
};

// A whole "country = { ... } " statement in the layout the game's writer gives it, so that a
// country read from the sample writes the same bytes back. `roll(low, high)` draws the values.
std::string CountryBlock(const CountryBlockInput& input, const std::function<int(int, int)>& roll);

} // namespace worldgen

#pragma once

#include "technology.h"

#include <functional>
#include <string>
#include <vector>

namespace worldgen {

// A building of a state block: a factory or a province's resource producer.
struct SampleBuilding {
    std::string type;
    int level = 1;
    int id = 0; // of kind 4712
    int location = 0;
};

// One state of a country: its provinces in order, its factories and resource producers.
struct SampleState {
    std::string name;
    bool colony = false;
    std::vector<int> provinces;
    std::vector<SampleBuilding> factories;
    std::vector<SampleBuilding> rgos;
};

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
    std::vector<SampleState> states;
    // The trade deal's stock levels and sell flags, 49 of each; empty for a new deal's.
    std::vector<double> dealAmounts;
    std::vector<int> dealSell;
    std::string neighbour; // the tag of the one relation the block holds, none when empty
    // The government and voting rights tokens; drawn (the government) or "landed" when empty.
    std::string government;
    std::string votingRights;
    std::vector<int> techapps;
    std::vector<SampleProject> projects;
    int sea = 0; // a sea province beside the country's land: its fleet's; none when 0
};

// A whole "country = { ... } " statement in the layout the game's writer gives it, so that a
// country read from the sample writes the same bytes back. `roll(low, high)` draws the values.
std::string CountryBlock(const CountryBlockInput& input, const std::function<int(int, int)>& roll);

} // namespace worldgen

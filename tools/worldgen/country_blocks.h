#pragma once

#include "technology.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace worldgen {

// A building of a state block: a factory or a province's resource producer.
struct SampleBuilding {
    std::string type;
    int level = 1;
    int id = 0; // of kind 4712
    int location = 0;
    bool frozen = false;
    int year = 1835; // of its date: a later one than the start is an expansion under way
    const char* month = "january";
};

// One state of a country: its provinces in order, its factories and resource producers.
struct SampleState {
    std::string name;
    bool colony = false;
    std::vector<int> provinces;
    std::vector<SampleBuilding> factories;
    std::vector<SampleBuilding> rgos;
};

// A sample country's own AI preferences: its build mix and what it builds, colonises, researches
// and reforms first.
struct SampleAI {
    int land[4] = {60, 30, 10, 0};  // infantry, cavalry, dragoon, irregular; a total of 100
    int naval[4] = {10, 30, 0, 60}; // line, fast, submarine, transport; a total of 100
    int artillery = 20;
    int desiredArmy = -1;
    double fortress = 1, railroad = 10, colonize = 2, factory = 7; // construction preferences
    int railroadMax = 5;
    int railroadTarget = 0; // a province the railroads go to first, none when 0
    double railroadWeight = 1;
    double colonySize = 0;
    std::string colonyArea;              // the primary area's tag, none when empty
    int techGroups[5] = {1, 1, 1, 1, 1}; // army, navy, commerce, culture, industry
    int techPreference = 0;              // an application researched first, none when 0
    int techWeight = 1;
    // The five level weights of the voting rights, trade unions and health care reforms.
    double votingRights[5] = {1, 1, 1, 1, 1};
    double tradeUnions[5] = {1, 1, 1, 1, 1};
    double healthCare[5] = {1, 1, 1, 1, 1};
    std::string favouredFactory; // a building type with twice the weight, none when empty
    std::string localFlags;      // the statements of the country's own flags block
    // Whom the country wants to fight, befriend and protect, by tag, each with its weight.
    std::vector<std::pair<std::string, int>> combat, befriend, protect;
    std::vector<std::pair<int, int>> targets; // provinces it wants from a peace, with values
    // Sea zones its fleets patrol and coasts its invasions go for, with values.
    std::vector<std::pair<int, int>> admiralTargets, invasionTargets;
    double ferocity = 1, quietFactor = 1;
    // How its fronts share divisions against computers and against players ("even",
    // "reactive" or "defensive"), the days into a war with a tag before they attack, and values
    // added to the front provinces of a province's state.
    std::string distribVsAI = "defensive", distribVsHuman = "defensive";
    std::vector<std::pair<std::string, int>> enemyHandicaps;
    std::vector<std::pair<int, double>> stateMultipliers;
    // The garrison's own threats of countries by tag, priorities of provinces, and divisions
    // per garrison point of the areas holding the provinces.
    std::vector<std::pair<std::string, int>> garrisonCountries;
    std::vector<std::pair<int, int>> garrisonProvinces;
    std::vector<std::pair<int, double>> areaMultipliers;
};

// The body of an "ai" block, as the game's writer gives these preferences back: the content of
// an "ai\<name>" file and, in braces, of the country block's "ai" key.
std::string AIBlockBody(const SampleAI& ai, int war);

// What one sample country's block holds beyond the values drawn for it.
struct CountryBlockInput {
    std::string tag;
    std::string general; // the name of its general in the capital
    int capital = 0;
    std::vector<int> provinces;
    std::vector<int> parties;
    std::string culture;
    std::string religion;
    int aiWar = 50; // the "war" value of "ai\default.ai"
    SampleAI ai;
    bool landless = false;
    std::vector<SampleState> states;
    // The trade deal's stock levels and sell flags, 49 of each; empty for a new deal's.
    std::vector<double> dealAmounts;
    std::vector<int> dealSell;
    std::string neighbour; // the tag of the one relation the block holds, none when empty
    // The relation also lets the fleets in, and guarantees the neighbour since its month.
    bool neighbourNavalAccess = false;
    int guaranteedYear = 0;
    // The overlords' tags, none when empty.
    std::string satellite;
    std::string dominion;
    // The government and voting rights tokens; drawn (the government) or "landed" when empty.
    std::string government;
    std::string votingRights;
    std::vector<int> techapps;
    std::vector<SampleProject> projects;
    int sea = 0; // a sea province beside the country's land: its fleet's; none when 0
    double minorityEmigration = 0;
    double plurality = -1; // drawn when below 0
    // The level of the education, police and social spending sliders; drawn when below 0.
    double spending = -1;
    // Whether it may build the factory types of 1836 (else only resource producers).
    bool factoriesOf1836 = false;
    // The month of 1835 the last election campaign began (one within nine months of the start
    // is still running), and the parties banned in it.
    std::string campaignMonth = "february";
    std::vector<int> bannedParties;
    // The provinces it controls when not exactly those it owns.
    std::optional<std::vector<int>> controlled;
};

// A whole "country = { ... } " statement in the layout the game's writer gives it, so that a
// country read from the sample writes the same bytes back. `roll(low, high)` draws the values.
std::string CountryBlock(const CountryBlockInput& input, const std::function<int(int, int)>& roll);

} // namespace worldgen

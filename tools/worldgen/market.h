#pragma once

#include "country_blocks.h"
#include "map.h"

#include <functional>
#include <string>
#include <vector>

namespace worldgen {

using Roll = std::function<int(int, int)>;

// The factory types the sample's nations start with in their capitals, by nation number mod 4.
inline constexpr const char* kSampleFactories[4] = {"steel_factory", "lumber_mill",
                                                    "fabric_factory", "canned_food_factory"};

// A nation's states: one per area its provinces lie in, in the order of the provinces; the
// first holds a factory and every land province the resource producer of its goods. `nation`
// numbers the identities.
std::vector<SampleState> SampleStates(const std::string& tag, const std::vector<int>& provinces,
                                      int nation, const Roll& roll, const MapLayout& map);
// The resource producer that gathers the province's goods.
const char* ProducerOf(const MapLayout& map, int province);
// A deal that buys a few goods up to a level and sells the rest above one.
void SampleDeal(CountryBlockInput& input, const Roll& roll);
// "worldmarket = { ... } " with a pool for each good, as the writer lays it out one level in.
std::string WorldMarketBlock(const Roll& roll);
// "construction = { ... } " in a province block, as the writer lays it out one level in.
std::string ConstructionBlock(int id, int province, const std::string& tag, const Roll& roll);

} // namespace worldgen

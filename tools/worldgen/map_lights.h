#pragma once

#include "map.h"

#include <cstdint>
#include <string>
#include <vector>

// The map's drawing files: the four light maps, the id grid, the colour scales, the mini-map,
// the decoration tiles with their index, and the two province dots.
namespace worldgen {

// One sample of a block: a palette value (province or border code) and a relief light 0-63.
struct LightSample {
    int value = 0;
    int light = 0;
};

// Encodes a block of 32 x 32 samples (row-major) in the light maps' block format: the palette
// holds the distinct values in the order given by `palette`.
std::string EncodeBlock(const std::vector<int>& palette, const LightSample* samples);

// The province a world pixel of the sample world belongs to, rims not counted.
int ProvinceAt(const MapLayout& map, int wx, int wy);

bool WriteMapLights(const MapLayout& map, const std::string& dataFolder);

} // namespace worldgen

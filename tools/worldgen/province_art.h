#pragma once

#include <string>

namespace worldgen {

// The province sprites' strips and palettes below the data folder; false when one cannot be
// written.
bool WriteProvinceArt(const std::string& dataFolder);

} // namespace worldgen

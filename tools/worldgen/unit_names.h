#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts that unit and division names are made of: ordinal suffixes, the last words by kind
// and quality, and the division types' short names.
const std::vector<TextEntry>& UnitNameTexts();

// "db\unitnames.csv": historical division names of the sample nations, by tag and type ("BB",
// "CV" or a decimal type number), no header.
bool WriteUnitNames(const std::string& dataFolder);

} // namespace worldgen

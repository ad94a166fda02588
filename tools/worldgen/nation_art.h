#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the country, budget, politics, reform, parties and rankings windows.
const std::vector<TextEntry>& NationTexts();

// Their pictures under "gfx\interface": the section pictures, the flag frame, the graph, the
// research bar, the budget's and reforms' pictures, the poll's cover and the party icons.
bool WriteNationArt(const std::string& dataFolder);

} // namespace worldgen

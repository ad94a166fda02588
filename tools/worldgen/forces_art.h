#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the unit window, the military overview, the build windows, deployment, the
// reserves and the recruit overview.
const std::vector<TextEntry>& ForcesTexts();

// Their pictures under "gfx\interface" and "gfx\interface\button area".
bool WriteForcesArt(const std::string& dataFolder);

} // namespace worldgen

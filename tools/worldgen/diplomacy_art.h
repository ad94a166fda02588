#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the help boxes, the answer dialogs' base, the diplomacy window, its rows and its
// actions.
const std::vector<TextEntry>& DiplomacyTexts();

// The answer dialogs' icon and strip with the strip's palette "dipstrip_palette.bmp", the
// diplomacy window's confirmation popup and the 24-bit small diplomatic icons under
// "gfx\interface".
bool WriteDiplomacyArt(const std::string& dataFolder);

} // namespace worldgen

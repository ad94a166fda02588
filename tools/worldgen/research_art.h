#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the population charts, the pop list and pop page, the technology window, its
// area and invention pages and the share research window.
const std::vector<TextEntry>& ResearchTexts();

// Their pictures under "gfx\interface" (the charts' cover, the group and area pictures, the
// research bar, the book and the share research icons) and "techtypes_palette.bmp".
bool WriteResearchArt(const std::string& dataFolder);

} // namespace worldgen

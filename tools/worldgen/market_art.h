#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the world market, stockpile and production windows.
const std::vector<TextEntry>& MarketWindowTexts();

// Their pictures under "gfx\interface": the list backgrounds, the buy and sell toggle, the
// half-size check box, the shortage dots, the capital's row and the four investment icons with
// their palette.
bool WriteMarketWindowArt(const std::string& dataFolder);

} // namespace worldgen

#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the battle windows, the send-force window and the convoy window.
const std::vector<TextEntry>& BattleConvoyTexts();

// Their pictures under "gfx\interface" and the smoke's palette.
bool WriteBattleConvoyArt(const std::string& dataFolder);

} // namespace worldgen

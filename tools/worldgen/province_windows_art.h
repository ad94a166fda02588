#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the own, foreign and unowned province windows, the state list and the state
// window.
const std::vector<TextEntry>& ProvinceWindowTexts();

// Their pictures under "gfx\interface": terrain, life, railroad, harbour and fort strips, the
// claim buildings' icons, the sort buttons, the rank frame and the rest.
bool WriteProvinceWindowArt(const std::string& dataFolder);

} // namespace worldgen

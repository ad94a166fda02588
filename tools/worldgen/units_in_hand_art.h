#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the multi-unit, reorganise, division and leader windows.
const std::vector<TextEntry>& UnitsInHandTexts();

// Their pictures: the army's value symbols and the leaders' portraits.
bool WriteUnitsInHandArt(const std::string& dataFolder);

} // namespace worldgen

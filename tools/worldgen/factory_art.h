#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the factory list, new factory and factory windows, and every building type's
// description.
const std::vector<TextEntry>& FactoryTexts();

// Their pictures under "gfx\interface": a picture of each building type in "factory\", the
// production background and the half-size check box.
bool WriteFactoryArt(const std::string& dataFolder);

} // namespace worldgen

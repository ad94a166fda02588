#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the objective boxes, the end of a game, the console, the goto box and the hints.
const std::vector<TextEntry>& GameBoxTexts();

// Their pictures: the event picture with its palette, the standings' second shield, the
// backdrop of the export, the scroll of event messages, the search panel and the check button.
bool WriteGameBoxArt(const std::string& dataFolder);

} // namespace worldgen

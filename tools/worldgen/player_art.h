#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The local player's texts: the save notices, the problem icons' help, the war line of the
// alliance help, the buttons of the event message boxes, the year-end report's texts, the
// off-map order's notice and the occupation lines.
const std::vector<TextEntry>& PlayerTexts();

// The local player's pictures under "gfx\interface" (top bar, header, problem strip, selection
// markers, resource icons, the small pictures of goods, forts and railways, and the icons over
// the side panel's and the map modes' buttons, the side panel windows' paging buttons and
// drawing aids, the move order markers) and the palettes "select_new.bmp" and
// "small_resources_palette.bmp", and the year-end report's pictures under "gfx\interface\eyr".
bool WritePlayerArt(const std::string& dataFolder);

} // namespace worldgen

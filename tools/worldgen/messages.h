#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the 154 message types (header, body and an empty part that ends the box, log
// line, two buttons, settings name; with as many "%s" as their callers pass texts, and "%t"),
// the six titles of address, the button texts, and what the top bar, the side panel, the pause
// and the message texts' pieces show.
const std::vector<TextEntry>& MessageTexts();

// The main-screen button script "db\buttons.txt".
const char* ButtonScript();

// "db\buttons.txt" with its art under "gfx\interface\button area\" and
// "gfx\interface\piw\buildings\", the log's toggle "gfx\interface\Message_Ena_Disa.bmp", the
// file dialog's "gfx\interface\btn_saveload.bmp" and the arrow pointers
// "gfx\map\T-MAP_ARROWS.bmp" (8 frames). Written after the toolkit pictures.
bool WriteMessageFiles(const std::string& dataFolder);

} // namespace worldgen

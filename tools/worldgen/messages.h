#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the 154 message types (header, six parts with the third empty, log line, two
// buttons, settings name; with "%s", "%t" and colour codes), the six titles of address and the
// button texts.
const std::vector<TextEntry>& MessageTexts();

// The main-screen button script "db\buttons.txt".
const char* ButtonScript();

// "db\buttons.txt" with its art under "gfx\interface\button area\" and
// "gfx\interface\piw\buildings\", the log's toggle "gfx\interface\Message_Ena_Disa.bmp", the
// file dialog's "gfx\interface\btn_saveload.bmp" and the arrow pointers
// "gfx\map\T-MAP_ARROWS.bmp" (8 frames). Written after the toolkit pictures.
bool WriteMessageFiles(const std::string& dataFolder);

} // namespace worldgen

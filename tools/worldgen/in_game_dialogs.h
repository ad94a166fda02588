#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the in-game menu and settings, the chat, the lag dialog, the quit questions and
// the end-of-game page.
const std::vector<TextEntry>& DialogTexts();

// "db/credits.txt", the credits' background and bars, the end page's leader pictures and the
// settings' slider pictures.
bool WriteDialogFiles(const std::string& dataFolder);

} // namespace worldgen

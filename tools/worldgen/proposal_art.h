#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the answer dialogs, the main-screen confirmations and the peace, negotiations,
// alliance, colony-stop and vassal windows.
const std::vector<TextEntry>& ProposalTexts();

// The peace window's choice buttons, score bar, marker and backgrounds, and the negotiations
// window's backgrounds, cash picture and money buttons under "gfx\interface".
bool WriteProposalArt(const std::string& dataFolder);

} // namespace worldgen

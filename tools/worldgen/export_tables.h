#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <utility>
#include <vector>

namespace worldgen {

// The scenario exporter's five tables, by path: technologies and flags, the 2864 provinces,
// every country tag, the research team names of every tag and the ids of the dead teams.
std::vector<std::pair<std::string, std::string>> ExportTableFiles();
// The names the exporter gives its research teams.
const std::vector<TextEntry>& ExportTexts();

} // namespace worldgen

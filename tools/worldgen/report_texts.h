#pragma once

#include "worldgen/ui_files.h"

#include <string>
#include <vector>

namespace worldgen {

// The texts of the year-end report's global, economy and military pages: headers, status
// texts, the ledger's category names, the names of governments, reforms, pops, ideologies,
// religions, issues, the sample's cultures and the goods that the pages show, and the
// right-click menu entries of the report's rows.
const std::vector<TextEntry>& ReportTexts();

// The line colours of the incomes and expenses graphs: "income.bmp" and "expense.bmp" under
// "gfx\palette".
bool WriteReportPalettes(const std::string& dataFolder);

} // namespace worldgen

#pragma once

#include "worldgen/ui_files.h"

#include <vector>

namespace worldgen {

// The lines of a pop's consciousness and militancy drifts, which the pop windows and the
// year-end report's population page show in their help boxes: each key formatted with a sign
// and a value, or a value alone, and ended by a line break.
const std::vector<TextEntry>& PopDriftTexts();

} // namespace worldgen

/*
 * Defines the base edition's values and stops the build when QZ_BASE_EDITION is not set.
 */
#include "engine/edition.h"

#ifndef QZ_BASE_EDITION
#error "the base edition's files are built with QZ_BASE_EDITION"
#endif

namespace edition {

// The extern declarations in the header give these constants external linkage; without that
// include they would be private to this file.
const bool kBaseEdition = true;
const char* const kSessionName = "Meridane";
const int kLastGood = 47;
const int kMaxRailroadLevel = 5;
const bool kExport = false;
const bool kCapitalistsBuild = false;
const int kRailroadRequestFlags = 1;
const char* const kHarbourPalette = "buildings_palette.bmp";
const int kHarbourFrames = 2;
const bool kProblemIcons = false;
const bool kPopSplitting = false;
const bool kDefaultTolerance = false;
const bool kCarriers = false;
const int kLastFactory = 47;

} // namespace edition

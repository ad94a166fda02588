/*
 * Defines the expansion's values for the same names as the base edition's file, so a program can
 * link only one of the two.
 */
#include "engine/edition.h"

namespace edition {

const bool kBaseEdition = false;
const char* const kSessionName = "Sunderlines";
const int kLastGood = 48;
const int kMaxRailroadLevel = 6;
const bool kExport = true;
const bool kCapitalistsBuild = true;
const int kRailroadRequestFlags = 2;
const char* const kHarbourPalette = "harbour_palette.bmp";
const int kHarbourFrames = 4;
const bool kProblemIcons = true;
const bool kPopSplitting = true;
const bool kDefaultTolerance = true;
const bool kCarriers = true;
const int kLastFactory = 49;

} // namespace edition

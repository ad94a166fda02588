#pragma once

// What sets the two editions of the game apart. Each program links the definitions of its own
// edition (edition_expansion.cpp or edition_base_edition.cpp), so that every other file is
// built once for both programs and asks these values where the editions differ. Operations with
// a form of each edition are defined in files named "*_expansion.cpp" and "*_base_edition.cpp"
// (the land-area split, the province-project test, the railroad automation and request, the
// industrial score, the social reforms' attitude rows, the pop conversion test, the reforms'
// cost, the factory order, the harbour's level, the file opener's and the sound player's paths
// and the quit path); the time menu, the victory page and the drop-down row exist in the base
// edition only.
namespace edition {

// The base edition, `meridane` (built with QZ_BASE_EDITION).
extern const bool kBaseEdition;
// The name that network discovery sends and compares: each edition finds only its own games.
extern const char* const kSessionName;
// The last good: 48 (radio) in the expansion, 47 (luxury furniture) in the base edition.
extern const int kLastGood;
// The highest railroad level: 6 in the expansion, 5 in the base edition.
extern const int kMaxRailroadLevel;
// The scenario export exists only in the expansion.
extern const bool kExport;
// The flags of the railroad request's payload (event 293): two in the expansion, one in the
// base edition.
extern const int kRailroadRequestFlags;
// Capitalists with money build factories and railroads on their own in the expansion only.
extern const bool kCapitalistsBuild;
// The harbour's picture "gfx\map\harbour.bmp" is drawn with this palette in this many frames:
// "harbour_palette.bmp" in 4 in the expansion (levels and ships), "buildings_palette.bmp" in 2
// in the base edition (ships only: its harbours have no level).
extern const char* const kHarbourPalette;
extern const int kHarbourFrames;
// The player is warned of standing problems by icons in the expansion only.
extern const bool kProblemIcons;
// A player may split a pop in two in the expansion only.
extern const bool kPopSplitting;
// The religions' default tolerances exist in the expansion only; the base edition's are all 0.
extern const bool kDefaultTolerance;
// The carrier division types (13 to 15) exist in the expansion only: the base edition neither
// builds them nor lets research open them; carriers that a file holds are kept as they are.
extern const bool kCarriers;
// The last factory type: 49 (synthetic oil) in the expansion; the base edition's factories end
// at 47, before the radio and synthetic oil factories.
extern const int kLastFactory;

} // namespace edition

#pragma once

#include <string>
#include <vector>

// The interface toolkit's data files of the sample world: the ten text tables and the silent
// sound effects.
namespace worldgen {

// The keys the sample world shows, with the text of language column 0.
struct TextEntry {
    const char* key;
    const char* text;
};
const std::vector<TextEntry>& ShownTexts();

// The ten "config\*.csv" tables: rows "KEY;t0;...;t9;" and "#EOF;", every key of ShownTexts
// in "config\text.csv" with column n's text followed by " [n]" for n > 0; the other nine
// hold only their end row.
bool WriteTextTables(const std::string& dataFolder);

// The 42 effects under "sfx\wave", each a silent 8-bit mono WAV of 1/100 s at 22,050 Hz.
const std::vector<std::string>& EffectFiles();
bool WriteSilentEffects(const std::string& dataFolder);

// A silent 8-bit mono WAV of the given number of samples at 22,050 Hz.
std::vector<unsigned char> SilentWave(int samples);

// The unit sprite script "gfx\map\units\units.txt" and its picture "gfx\map\units\bmp\units.bmp":
// four frames of 8 x 8 side by side, each a square of colour 20 + frame inside a transparent
// border of one pixel. Written after the toolkit pictures (it uses the screen palette).
// Also the folder scan's sprite files "gfx\map\units\*.spr" below, each with its strip in
// "gfx\map\units\bmp\", and two entries the scan skips: a name with "@" third and a folder
// "x.spr".
bool WriteUnitSprites(const std::string& dataFolder);

// One sprite file of the unit folder: frames of 16 x 16, each a square of 12 x 12 in a colour
// index of its own (first colour + frame) inside a transparent border, origin at (8, 8).
struct UnitSpriteFile {
    std::string name;   // the keys: "c-min t-army a-walk d-ne.spr"; the key-less "default.spr"
    std::string bitmap; // under "gfx\map\units\bmp\"
    int frames;
    int speed; // animation ticks per frame
    int firstColour;
};
// The key-less default, then the armies' and the frigates' standing pictures (without a
// direction, then in the eight directions) and walking pictures (the eight directions), all of
// the neutral nationality "MIN" whose pictures every unit falls back to.
const std::vector<UnitSpriteFile>& UnitSpriteFiles();
inline constexpr int kUnitFrameSize = 16;

// The interface pictures: the button tile sets "tb" (caps 6 x 24, centre 8 x 24) and "tbsmall"
// (caps 4 x 18, centre 6 x 18) under "gfx\interface", each look in a colour of its own (plain
// dark blue, over lighter, down darkest, disabled near black, so that the white label reads on
// the three that work and the grey one is dimmed; transparent corners), their palette
// "gfx\palette\tb2.bmp",
// the side panel "top.bmp", "middle.bmp" and "bottom.bmp" (244 wide) and the two 24-bit cursors.
bool WriteInterfacePictures(const std::string& dataFolder);
inline constexpr int kLookColours[4] = {2 + 36 + 6 + 3, 2 + 36 + 2 * 6 + 4, 2 + 2, 218};

// Every toolkit file above.
// The loading pictures "gfx\\load_1024.bmp" and "gfx\\load_1280.bmp" (24-bit) and the palettes
// that start-up looks up: blob.bmp, arrows.act and statusbar.act.
bool WriteStartUpPictures(const std::string& dataFolder);

bool WriteToolkitFiles(const std::string& dataFolder);

} // namespace worldgen

namespace worldgen {

// The five font strips under "gfx\fonts", rendered from DejaVu: cells of the font's height and
// as wide as high for the characters 33 to 255, background 255, ink 15; and the picture
// characters "gfx\fonts\additional\14.bmp", "20.bmp" and "30.bmp". False when FreeType or the
// DejaVu faces are missing.
bool WriteFontStrips(const std::string& dataFolder);

struct FontStrip {
    const char* file; // below "gfx/fonts/"
    const char* face; // DejaVu face file
    int cellHeight;
};
const std::vector<FontStrip>& FontStrips();

} // namespace worldgen

/*
 * Loads 256-colour palettes from .bmp or .act files and turns them into tables of 16-bit screen
 * pixels in normal, dark and bright strength. A palette enters itself under its name in a shared
 * table, which owns it from then on, so repeated lookups give the same object. The pixel tables
 * derive from the entries and the screen format, so a change of either calls for computing them
 * again.
 */
#include "ui/palette.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "engine/text_copy.h"
#include "ui/bitmap.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <string>

CPaletteDB CPalette::_DB;

CPaletteDB::~CPaletteDB()
{
    DeleteAll();
}

namespace {

const CResetRegistration kResetPalettes(ResetStage::kObjects, "palettes",
                                        [] { CPalette::_DB.DeleteAll(); });

// Only the name is folded to lower case, so the ending must be given in lower case.
bool EndsWith(const char* name, const char* ending)
{
    const size_t n = std::strlen(name), m = std::strlen(ending);
    if (n < m)
        return false;
    for (size_t i = 0; i < m; ++i) {
        char c = name[n - m + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

void ForRecalc(CPalette* palette)
{
    palette->Calc16BitPalette();
}

} // namespace

CPalette::CPalette(const char* name)
{
    CopyText(_szName, name);
    Load(_szName);
    // The table deletes its palettes, so they have to be created with new.
    _DB.Add(_szName, this);
}

CPalette* CPalette::FindPalette(const char* name)
{
    // The table holds each name as its palette keeps it, cut to the palette's buffer; a longer
    // name looked up in full would make a second palette under the same key.
    char key[sizeof _szName];
    CopyText(key, name);
    CPalette* palette = _DB.Get(key);
    // The constructor registers the new palette, so it is found on the next call.
    return palette != nullptr ? palette : new CPalette(key);
}

void CPalette::RecalcPalettes()
{
    _DB.ForEach(ForRecalc);
}

int CPalette::Load(const char* name)
{
    const std::string path = std::string("gfx\\palette\\") + name;
    int result = 0;
    if (EndsWith(name, ".bmp"))
        result = LoadBmpPalette(path.c_str());
    else if (EndsWith(name, ".act"))
        result = LoadActPalette(path.c_str());
    // Runs for an unknown ending too, where the entries stay as they were and the result is 0.
    Calc16BitPalette();
    return result;
}

int CPalette::LoadBmpPalette(const char* path)
{
    unsigned char table[1024];
    CBitmap reader;
    if (reader.LoadPalette(path, table) != 256)
        AssertRelease("Palette '%s' not found!", path);
    for (int i = 0; i < 256; ++i) {
        // The table holds four bytes per colour in the order blue, green, red, flags.
        _Entries[i].r = table[i * 4 + 2];
        _Entries[i].g = table[i * 4 + 1];
        _Entries[i].b = table[i * 4];
        _Entries[i].flags = table[i * 4 + 3];
    }
    return true;
}

int CPalette::LoadActPalette(const char* path)
{
    CFile file(path);
    if (file.ErrorFlag())
        return true;
    // A short file changes nothing.
    unsigned char rgb[768];
    if (!file.Read(rgb, 768))
        return true;
    for (int i = 0; i < 256; ++i) {
        // The file has three bytes per colour, 768 in all, so flags keeps its value.
        _Entries[i].r = rgb[i * 3];
        _Entries[i].g = rgb[i * 3 + 1];
        _Entries[i].b = rgb[i * 3 + 2];
    }
    return true;
}

void CPalette::Calc16BitPalette()
{
    for (int i = 0; i < 256; ++i) {
        const int r = _Entries[i].r, g = _Entries[i].g, b = _Entries[i].b;
        // The factor copies the pixel into both halves: 0x1234 becomes 0x12341234.
        _Normal[i] = uint32_t(CVideo::TrueToHigh(r, g, b)) * 0x10001u;
        _Dark[i] = uint32_t(CVideo::TrueToHigh(r >> 1, g >> 1, b >> 1)) * 0x10001u;
        _Bright[i] = uint32_t(CVideo::TrueToHigh(int(float(r) * 1.5f), int(float(g) * 1.5f),
                                                 int(float(b) * 1.5f))) *
                     0x10001u;
    }
}

int CPalette::FindClosestColor(int r, int g, int b) const
{
    int best = 1;
    double bestDistance = 0;
    for (int i = 1; i < 256; ++i) {
        const double dr = r - _Entries[i].r, dg = g - _Entries[i].g, db = b - _Entries[i].b;
        const double d = dr * dr + dg * dg + db * db;
        // The first entry seeds the distance. Squares are enough for comparing, and on a tie the
        // lower index stays.
        if (i == 1 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

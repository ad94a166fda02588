/*
 * Writes the country table of the sample world together with the palettes, flags and shields its
 * rows refer to. WriteCountries goes through the fixed rows first, adding a line to the table and
 * writing that country's pictures, then draws flags and shields for the remaining known tags. The
 * shared palettes follow, and the table itself is saved last. After a failed picture the later
 * ones are skipped, but the table is still written and the result is false.
 */
#include "countries.h"

#include "bmp_writer.h"
#include "country/country_db.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace worldgen {

namespace {

// The sample nations first, then the countries later rules name by number.
struct CountryRow {
    const char* tag;
    const char* colour;
    // The tag whose leader names are used; a nation may borrow another's, as PRU does with GER.
    const char* leaderNames;
    const char* units;
};

// A row's position is its hue in WriteCountries: it picks the unit palette, the flag's indexes and
// the two frame numbers of the table, so reordering the rows changes how the countries look.
constexpr CountryRow kRows[] = {
    {"ENG", "Red", "ENG", "ENG"},        {"FRA", "Blue", "FRA", "FRA"},
    {"GER", "DarkGray", "GER", "GER"},   {"SWE", "LightBlue", "SWE", "SWE"},
    {"TUR", "DarkGreen", "TUR", "TUR"},  {"AUS", "White", "AUS", "AUS"},
    {"RUS", "DarkGreen", "RUS", "RUS"},  {"PRU", "DarkBlue", "GER", "GER"},
    {"DAN", "LightRed", "DAN", "SWE"},   {"NIP", "LightGray", "NIP", "NIP"},
    {"AST", "LightGreen", "ENG", "ENG"}, {"NWZ", "Brown", "ENG", "ENG"},
    {"USA", "DarkBrown", "USA", "USA"},  {"MIN", "Gray", "GER", "ENG"},
    {"REB", "Black", "GER", "ENG"},
};

// A ramp of one hue; the second palette's entries 225 to 239 stand out in white.
Palette UnitPalette(int hue, bool accent)
{
    Palette palette{};
    // Entry 0 stays black. The hue's bits 1, 2 and 4 switch on red, green and blue, with blue at
    // half strength when its bit is clear: hue 1 at entry 200 gives 200, 0, 100.
    for (int i = 1; i < 256; ++i) {
        const auto level = static_cast<uint8_t>(i);
        palette[size_t(i)] = Rgb{uint8_t(hue & 1 ? level : 0), uint8_t(hue & 2 ? level : 0),
                                 uint8_t(hue & 4 ? level : level / 2)};
        if (accent && i >= 225 && i <= 239)
            palette[size_t(i)] = Rgb{255, 255, uint8_t(i)};
    }
    return palette;
}

bool WritePalette(const std::string& dataFolder, const std::string& name, const Palette& colours)
{
    return WriteBinaryFile(dataFolder + "/gfx/palette/" + name,
                           EncodeBmp8(2, 2, {1, 2, 3, 4}, colours));
}

// A flag of 25 frames of 24 x 16 side by side: three stripes, a different index per frame.
std::vector<uint8_t> Flag(int seed, int frames)
{
    constexpr int kWidth = 24, kHeight = 16;
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(kWidth * frames * kHeight));
    // Pixels are added along the whole strip, one row of every frame before the next row, because
    // the frames lie side by side. Each stripe is 8 pixels wide and upright, as the index does not
    // depend on y.
    for (int y = 0; y < kHeight; ++y) {
        for (int frame = 0; frame < frames; ++frame) {
            // Indexes stay between 2 and 201, clear of the transparent one and the shadow. Seed 1
            // gives the stripes 9, 12 and 15 in frame 0 and 10, 13 and 16 in frame 1.
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(uint8_t(2 + (seed * 7 + x / 8 * 3 + frame) % 200));
        }
    }
    return pixels;
}

} // namespace

bool WriteCountries(const std::string& dataFolder)
{
    // The columns must keep the order in which the loop below joins a row's fields.
    std::string table = "tag;colour;leader names;unit nationality;palette;palette2;capital frame;"
                        "portrait frame;\r\n";
    bool ok = true;
    int hue = 0;
    for (const CountryRow& row : kRows) {
        const std::string tag = row.tag;
        // The first row comes out as "ENG;Red;ENG;ENG;pal_ENG;pal_min;0;0;". The capital frame
        // wraps after 4, while the portrait frame is the row number itself.
        table += tag + ";" + row.colour + ";" + row.leaderNames + ";" + row.units + ";pal_" + tag +
                 ";pal_min;" + std::to_string(hue % 4) + ";" + std::to_string(hue) + ";\r\n";
        // Hues run from 1 to 7, so at least one channel has its full ramp; the eighth row starts
        // again at 1.
        ok = ok && WritePalette(dataFolder, "pal_" + tag + ".bmp", UnitPalette(1 + hue % 7, false));
        ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/flags/" + tag + ".bmp",
                                   EncodeBmp8(24 * 25, 16, Flag(hue, 25), ScreenPalette()));
        ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/shields/" + tag + ".bmp",
                                   EncodeBmp8(24 * 4, 16, Flag(hue, 4), ScreenPalette()));
        ++hue;
    }
    // A country a revolt, an event or the full-size world brings in shows its flag and shield
    // too; number 0 is no country.
    for (CQZCountryID number = 1; number < kCountryCount; ++number) {
        const std::string tag = kCountryTags[number];
        // Tags in the fixed rows are passed over; otherwise their pictures would be drawn again
        // with the country number as seed instead of the row number.
        if (std::none_of(std::begin(kRows), std::end(kRows),
                         [&](const CountryRow& row) { return tag == row.tag; })) {
            ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/flags/" + tag + ".bmp",
                                       EncodeBmp8(24 * 25, 16, Flag(number, 25), ScreenPalette()));
            ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/shields/" + tag + ".bmp",
                                       EncodeBmp8(24 * 4, 16, Flag(number, 4), ScreenPalette()));
        }
    }
    // The flag and shield France's republic event names: the tag with the event's extension.
    ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/flags/FRA_republic.bmp",
                               EncodeBmp8(24 * 25, 16, Flag(101, 25), ScreenPalette()));
    ok = ok && WriteBinaryFile(dataFolder + "/gfx/map/shields/FRA_republic.bmp",
                               EncodeBmp8(24 * 4, 16, Flag(101, 4), ScreenPalette()));
    // The closing row, added once the country rows are in.
    table += "END;\r\n";
    // The second palette that each row names: hue 7 gives a plain grey ramp, with the accent
    // entries on top.
    ok = ok && WritePalette(dataFolder, "pal_min.bmp", UnitPalette(7, true));
    for (const char* name :
         {"t-infantry c-min.bmp", "counter.bmp", "flag palette.bmp", "shield palette.bmp"})
        ok = ok && WritePalette(dataFolder, name, ScreenPalette());
    // Opening a stream makes no folders, unlike WriteBinaryFile, so "db" must already exist below
    // the data folder.
    std::ofstream out(dataFolder + "/db/country.csv", std::ios::binary | std::ios::trunc);
    out << table;
    // Closed before the test, so that a failure while flushing the last bytes counts too.
    out.close();
    return ok && bool(out);
}

} // namespace worldgen

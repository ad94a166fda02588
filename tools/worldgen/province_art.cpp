// The pictures every province record and unit loads: its map sprites' strips and their
// palettes.
#include "province_art.h"

#include "bmp_writer.h"

#include <vector>

namespace worldgen {

namespace {

struct Strip {
    const char* file;
    int frames;
    int frameWidth;
    int height;
};

// Frame widths are multiples of 16; the city strip has one frame per 40 pixels.
const Strip kStrips[] = {
    {"gfx/interface/map_corruption.bmp", 9, 16, 16},
    {"gfx/interface/mapforts.bmp", 7, 16, 16},
    {"gfx/interface/under_siege.bmp", 31, 16, 16},
    {"gfx/interface/build.bmp", 20, 16, 16},
    {"gfx/interface/small_infastructure.bmp", 1, 16, 16},
    {"gfx/interface/rail_strip.bmp", 7, 16, 16},
    {"gfx/interface/mission_map.bmp", 1, 16, 16},
    {"gfx/interface/fort_map.bmp", 1, 16, 16},
    {"gfx/interface/coalingstation_map.bmp", 1, 16, 16},
    {"gfx/interface/tradingpost_map.bmp", 1, 16, 16},
    {"gfx/interface/cities.bmp", 4, 40, 32},
    {"gfx/map/overlay_suez.bmp", 1, 32, 32},
    {"gfx/map/overlay_panama.bmp", 1, 32, 32},
    {"gfx/interface/map_circle.bmp", 1, 32, 32},
    {"gfx/map/harbour.bmp", 4, 16, 16},
    // The units' large counters, their counter strips (by division type, direction and size)
    // and the retreat flag.
    {"gfx/army.bmp", 1, 64, 48},
    {"gfx/navy.bmp", 1, 64, 48},
    {"gfx/map/counter_strip.bmp", 25, 16, 16},
    {"gfx/map/direction_counter.bmp", 8, 16, 16},
    {"gfx/map/counter_size.bmp", 3, 16, 16},
    {"gfx/map/flags/flag_retreat.bmp", 25, 24, 16},
};

// The harbour takes "harbour_palette" in the expansion and "buildings_palette" in the base
// edition.
const char* const kPalettes[] = {
    "map_corruption_palette", "mapforts_palette",     "under_siege_palette", "build_palette",
    "rail_strip_palette",     "colonisation_palette", "cities_palette",      "tile",
    "map_circle_palette",     "harbour_palette",      "flag_palette",        "buildings_palette"};

} // namespace

bool WriteProvinceArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Strip& strip : kStrips) {
        const int width = strip.frames * strip.frameWidth;
        // Each frame a filled square of its own colour on a transparent edge; opaque pixels
        // use entries 2 and up.
        std::vector<uint8_t> pixels(size_t(width * strip.height), 0);
        for (int y = 1; y + 1 < strip.height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int inFrame = x % strip.frameWidth;
                if (inFrame > 0 && inFrame + 1 < strip.frameWidth)
                    pixels[size_t(y * width + x)] = uint8_t(2 + (x / strip.frameWidth) * 7 % 214);
            }
        }
        ok = WriteBinaryFile(dataFolder + "/" + strip.file,
                             EncodeBmp8(width, strip.height, pixels, palette)) &&
             ok;
    }
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    for (const char* name : kPalettes)
        ok = WriteBinaryFile(dataFolder + "/gfx/palette/" + name + ".bmp",
                             EncodeBmp8(16, 16, entries, palette)) &&
             ok;
    return ok;
}

} // namespace worldgen

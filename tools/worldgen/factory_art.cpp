// The pictures and texts of the factory windows.
#include "worldgen/factory_art.h"

#include "worldgen/bmp_writer.h"
#include "worldgen/tokens.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

namespace worldgen {

namespace {

// What each building kind does, by its place in the token table: short enough for the three
// lines the windows give it.
std::string DescriptionOf(int type, const std::string& name)
{
    if (type < 20)
        return "The " + name + " gathers the province's resource.";
    if (type < 50)
        return "The " + name + " buys its inputs and sells what it makes.";
    return "The " + name + " takes the state's money for the few.";
}

// The keys the game asks: "DESC_" and the token in capitals, one by its own spelling.
std::vector<std::pair<std::string, std::string>> Descriptions()
{
    std::vector<std::pair<std::string, std::string>> made;
    for (int type = 0; type < 59; ++type) {
        std::string key = kBuildingTokens[type], name = kBuildingTokens[type];
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::replace(name.begin(), name.end(), '_', ' ');
        if (type == 49)
            key = "SYNTETIC_OIL_FACTORY";
        made.emplace_back("DESC_" + key, DescriptionOf(type, name));
    }
    return made;
}

// An index of the screen palette's colour cube, each level 0 to 5.
uint8_t Cube(int r, int g, int b)
{
    return uint8_t(2 + r * 36 + g * 6 + b);
}

struct Strip {
    int frameWidth, height, frames;
    std::vector<uint8_t> pixels;

    Strip(int w, int h, int n) : frameWidth(w), height(h), frames(n), pixels(size_t(w * h * n), 0)
    {
    }
    int Width() const { return frameWidth * frames; }
    void Fill(int frame, int left, int top, int right, int bottom, uint8_t index)
    {
        for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(frameWidth, right); ++x)
                pixels[size_t(y * Width() + frame * frameWidth + x)] = index;
    }
    bool Write(const std::string& path, const Palette& palette) const
    {
        return WriteBinaryFile(path, EncodeBmp8(Width(), height, pixels, palette));
    }
};

// A works under a sky: a hall with a saw-tooth roof, a chimney, a door, windows lit in the
// type's colour. Frame 3 (not working) is dark and without smoke.
void DrawWorks(Strip& strip, int frame, int type)
{
    const bool idle = frame == 3;
    const int w = strip.frameWidth, h = strip.height;
    const uint8_t sky = idle ? Cube(1, 1, 2) : Cube(3, 4, 5);
    const uint8_t ground = idle ? Cube(1, 1, 0) : Cube(2, 3, 1);
    const uint8_t wall = idle ? Cube(1, 1, 1) : Cube(3 + type % 2, 2, 1 + type % 3 / 2);
    const uint8_t roof = idle ? Cube(0, 0, 0) : Cube(1, 1, 1);
    const uint8_t light = idle ? Cube(1, 1, 1) : Cube(5, 4 + (type / 3) % 2, (type * 7) % 6);
    strip.Fill(frame, 0, 0, w, h, Cube(0, 0, 0));
    strip.Fill(frame, 1, 1, w - 1, h - 1, sky);
    strip.Fill(frame, 1, h - 8, w - 1, h - 1, ground);
    // The hall and its saw-tooth roof.
    strip.Fill(frame, 6, 18, w - 10, h - 8, wall);
    for (int tooth = 0; tooth < 4; ++tooth) {
        const int left = 6 + tooth * (w - 16) / 4;
        for (int step = 0; step < 6; ++step)
            strip.Fill(frame, left + step * 2, 18 - step, left + step * 2 + 2, 18, roof);
    }
    // The chimney, its band in the type's colour, and the smoke of a working works.
    strip.Fill(frame, w - 16, 4, w - 10, h - 8, roof);
    strip.Fill(frame, w - 16, 8, w - 10, 10, light);
    if (!idle)
        for (int puff = 0; puff < 3; ++puff)
            strip.Fill(frame, w - 14 + puff * 3, 1 + puff, w - 9 + puff * 3, 4 + puff,
                       Cube(4, 4, 4));
    // Windows and a door.
    for (int i = 0; i < 4; ++i)
        strip.Fill(frame, 10 + i * 8, 22, 15 + i * 8, 27, light);
    strip.Fill(frame, 20, h - 16, 26, h - 8, roof);
    // Frame 1 and 2 differ by a lamp over the door, so the strip's frames tell apart.
    if (frame == 1 || frame == 2)
        strip.Fill(frame, 21, h - 19, 25, h - 17, Cube(5, 5, frame * 2));
}

} // namespace

const std::vector<TextEntry>& FactoryTexts()
{
    static const std::vector<std::pair<std::string, std::string>> descriptions = Descriptions();
    static const std::vector<TextEntry> texts = [] {
        std::vector<TextEntry> made = {
            // The factory list.
            {"FACTORIESIN", "Factories in %s"},
            {"NEWFACTORY", "Build new factory"},
            {"NOFAC_PARTY", "Our ruling party's economic policy leaves new factories to the "
                            "capitalists."},
            {"NOFAC_COL_IRO", "No factories can be built in a colony."},
            {"FINISH_BUILD", "Finished on"},
            {"PRODUCTIVITY", "Workers"},
            {"BLD_CLOSED", "Closed"},
            {"BLD_OPEN", "Open"},
            {"REMWORKER", "Remove worker"},
            {"LACK", "Lacking:\n%s"},
            // The factory window.
            {"FI_WORK", "Workers"},
            {"FI_ADD", "Add"},
            {"FI_REM", "Remove"},
            {"FI_EXP", "Expand"},
            {"DELETE_FACTORY", "Demolish"},
            {"FI_FRE", "Close"},
            {"FI_UNF", "Reopen"},
            {"BLD_STATUS", "%s, level %d"},
            {"FI_IN", "Input"},
            {"FI_OUT", "Output"},
            {"CANTEXPANDLF", "Our laissez-faire government leaves the expansion of factories to "
                             "the capitalists."},
            {"ALREADYBEXP", "The factory is being expanded already."},
            // The new factory window.
            {"NEWFACTORY_HE", "New factory"},
            {"FIW_OUTPUT", "Production"},
            {"FIW_BUILDCOST", "Construction cost"},
        };
        for (const auto& [key, text] : descriptions)
            made.push_back({key.c_str(), text.c_str()});
        return made;
    }();
    return texts;
}

bool WriteFactoryArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    const std::string folder = dataFolder + "/gfx/interface/";
    bool ok = true;
    for (int type = 0; type < 59; ++type) {
        Strip works(60, 44, 4);
        for (int frame = 0; frame < 4; ++frame)
            DrawWorks(works, frame, type);
        ok = works.Write(folder + "factory/" + kBuildingTokens[type] + ".bmp", palette) && ok;
    }
    // What the windows hold before a type is chosen: nothing to see.
    ok = Strip(60, 44, 4).Write(folder + "factory/none.bmp", palette) && ok;
    // The last run's row: a darker band under the amounts, a rule before the output.
    Strip production(184, 62, 1);
    production.Fill(0, 0, 0, 184, 62, Cube(1, 1, 0));
    production.Fill(0, 1, 1, 183, 61, Cube(2, 2, 1));
    production.Fill(0, 1, 30, 183, 61, Cube(1, 1, 1));
    production.Fill(0, 140, 4, 142, 58, Cube(4, 3, 2));
    ok = production.Write(folder + "bground_factoryproduction.bmp", palette) && ok;
    // The half-size check box: up, over, down (a cross) and disabled.
    Strip box(12, 12, 4);
    const uint8_t faces[4] = {Cube(4, 4, 3), Cube(5, 5, 4), Cube(4, 4, 3), Cube(2, 2, 2)};
    for (int frame = 0; frame < 4; ++frame) {
        box.Fill(frame, 0, 0, 12, 12, Cube(1, 1, 0));
        box.Fill(frame, 1, 1, 11, 11, faces[frame]);
    }
    for (int i = 2; i < 10; ++i) {
        box.Fill(2, i, i, i + 1, i + 1, Cube(0, 0, 0));
        box.Fill(2, 11 - i, i, 12 - i, i + 1, Cube(0, 0, 0));
    }
    ok = box.Write(folder + "btn_kryssruta_halfsize.bmp", palette) && ok;
    return ok;
}

} // namespace worldgen

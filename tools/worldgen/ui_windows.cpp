#include "worldgen/ui_windows.h"

#include "worldgen/bmp_writer.h"

#include <cstdint>

namespace worldgen {

namespace {

constexpr uint8_t kCorner = 10, kEdge = 11, kCentre = 12, kArrow = 13, kArrowLight = 14;

// The palette of the window art: black at 0, the tile colours, a grey ramp elsewhere.
std::vector<uint8_t> DialoguePalette()
{
    std::vector<uint8_t> bytes;
    bytes.reserve(768);
    for (int i = 0; i < 256; ++i) {
        Rgb c{uint8_t(i), uint8_t(i), uint8_t(i)};
        if (i == 0)
            c = Rgb{0, 0, 0};
        else if (i == kCorner)
            c = kWindowCorner;
        else if (i == kEdge)
            c = kWindowEdge;
        else if (i == kCentre)
            c = kWindowCentre;
        else if (i == kArrow)
            c = Rgb{205, 151, 73};
        else if (i == kArrowLight)
            c = Rgb{255, 236, 176};
        bytes.push_back(c.r);
        bytes.push_back(c.g);
        bytes.push_back(c.b);
    }
    return bytes;
}

// A picture through the screen palette of `frames` frames of w x h, each frame a filled box of
// its own shade with a transparent corner.
std::vector<uint8_t> Button(int w, int h, int frames)
{
    std::vector<uint8_t> pixels(size_t(w * frames * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * frames; ++x)
            pixels[size_t(y * w * frames + x)] = uint8_t(40 + 20 * (x / w));
    for (int f = 0; f < frames; ++f)
        pixels[size_t(f * w)] = 0;
    return pixels;
}

} // namespace

bool WriteWindowArt(const std::string& dataFolder)
{
    const std::string folder = dataFolder + "/gfx/interface/";
    const Palette screen = ScreenPalette();
    Palette dialogue{};
    const std::vector<uint8_t> act = DialoguePalette();
    for (int i = 0; i < 256; ++i)
        dialogue[size_t(i)] =
            Rgb{act[size_t(3 * i)], act[size_t(3 * i + 1)], act[size_t(3 * i + 2)]};
    if (!WriteBinaryFile(dataFolder + "/gfx/palette/dialogue.act", act))
        return false;
    // Tiles in the order bottom, bottom-left, bottom-right, centre, left, right, top, top-left,
    // top-right.
    static const char* const kWin[9] = {"b", "bl", "br", "c", "cl", "cr", "t", "tl", "tr"};
    static const char* const kTT[9] = {"32", "31", "33", "22", "21", "23", "12", "11", "13"};
    static constexpr uint8_t kIndex[9] = {kEdge, kCorner, kCorner, kCentre, kEdge,
                                          kEdge, kEdge,   kCorner, kCorner};
    for (int i = 0; i < 9; ++i) {
        const std::vector<uint8_t> big(16 * 16, kIndex[i]), small(8 * 8, kIndex[i]);
        if (!WriteBinaryFile(folder + "win_" + kWin[i] + ".bmp",
                             EncodeBmp8(16, 16, big, dialogue)) ||
            !WriteBinaryFile(folder + "win8_" + kWin[i] + ".bmp",
                             EncodeBmp8(8, 8, small, dialogue)) ||
            !WriteBinaryFile(folder + "tt" + kTT[i] + ".bmp", EncodeBmp8(8, 8, small, dialogue)))
            return false;
    }
    for (const char* name :
         {"btn_pil_up", "btn_pil_down", "btn_slider", "btn_pil_up_noshadow",
          "btn_pil_down_noshadow", "btn_slider_noshadow", "btn_dropdown", "btn_dropdown_dark"})
        if (!WriteBinaryFile(folder + name + ".bmp", EncodeBmp8(64, 16, Button(16, 16, 4), screen)))
            return false;
    for (const char* name : {"mincap", "maxcap"})
        if (!WriteBinaryFile(folder + name + ".bmp",
                             EncodeBmp8(4, 12, std::vector<uint8_t>(48, 100), screen)))
            return false;
    return WriteBinaryFile(folder + "menu/scrollbar_bar.bmp",
                           EncodeBmp8(32, 8, Button(8, 8, 4), screen));
}

const std::vector<TextEntry>& WindowTexts()
{
    static const std::vector<TextEntry> texts = {
        {"DROPDOWN_NO_SELECTION", "Nothing chosen"},
        {"DWMLORD", "My Lord"},
        {"DWAREYOUSURE1", "Are you sure"},
        {"DWAREYOUSURE2", "you want this?"},
        {"INVAND", " and "},
        {"QUESTION_LEAVE_HEADER", "Leave"},
        {"QUESTION_LEAVE_1", "Do you want to leave the game?"},
        {"QUESTION_LEAVE_2", ""},
        {"QUESTION_LEAVE_3", "Never shown"},
        {"QUESTION_LEAVE_4", ""},
        {"QUESTION_LEAVE_5", ""},
        {"QUESTION_LEAVE_6", ""},
        {"QUESTION_LEAVE_BTN1", "Yes"},
        {"QUESTION_LEAVE_BTN2", "No"},
    };
    return texts;
}

} // namespace worldgen

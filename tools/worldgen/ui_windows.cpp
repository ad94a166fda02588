/*
 * Draws the window toolkit's placeholder pictures in memory and writes them under the data folder,
 * and supplies the texts the windows show. WriteWindowArt builds the dialogue colours once, as raw
 * bytes, then uses them twice: for the palette file and for the palette inside each frame tile.
 * The buttons, cap marks and scroll bar go through the screen palette instead, so their pixel
 * numbers mean other colours than the tiles' do. The writes run one after another and the first
 * that fails ends the work with false, leaving the files already written in place.
 */
#include "worldgen/ui_windows.h"

#include "worldgen/bmp_writer.h"

#include <cstdint>

namespace worldgen {

namespace {

// Pixel values of the tiles and at the same time positions in the dialogue palette.
// DialoguePalette puts the matching colours at these positions, so the two have to change
// together.
constexpr uint8_t kCorner = 10, kEdge = 11, kCentre = 12, kArrow = 13, kArrowLight = 14;

// The palette of the window art: black at 0, the tile colours, a grey ramp elsewhere.
std::vector<uint8_t> DialoguePalette()
{
    // 256 colours of three bytes each, red, green, blue, make the 768 bytes; colour i starts at
    // byte 3 * i, which is how WriteWindowArt reads them back.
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
    // The rows run across all the frames, so x / w is the frame a pixel lies in: with four frames
    // of 16, x = 35 is in frame 2 and gets shade 80. The shades of four frames are 40, 60, 80 and
    // 100; beyond eleven frames the value would pass 255 and wrap.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * frames; ++x)
            pixels[size_t(y * w * frames + x)] = uint8_t(40 + 20 * (x / w));
    // Only the first pixel of each frame's first row becomes 0, the transparent index: for frames
    // 16 wide these are pixels 0, 16, 32 and 48.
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
    // The encoder takes a Palette, not bytes, so the triples are regrouped here; taking them from
    // the same bytes keeps the tiles' colours equal to those of the palette file.
    for (int i = 0; i < 256; ++i)
        dialogue[size_t(i)] =
            Rgb{act[size_t(3 * i)], act[size_t(3 * i + 1)], act[size_t(3 * i + 2)]};
    if (!WriteBinaryFile(dataFolder + "/gfx/palette/dialogue.act", act))
        return false;
    // Tiles in the order bottom, bottom-left, bottom-right, centre, left, right, top, top-left,
    // top-right.
    static const char* const kWin[9] = {"b", "bl", "br", "c", "cl", "cr", "t", "tl", "tr"};
    // The help box's tiles are named by row and then column, counted from the top left: "31" is
    // the bottom left, the same place as "bl" above. The four tables here share one index, so a
    // change of order has to be made in all of them.
    static const char* const kTT[9] = {"32", "31", "33", "22", "21", "23", "12", "11", "13"};
    static constexpr uint8_t kIndex[9] = {kEdge, kCorner, kCorner, kCentre, kEdge,
                                          kEdge, kEdge,   kCorner, kCorner};
    // The help box's frame is a one-pixel line round the centre colour: the box leaves its
    // text a few pixels from the edge, which a solid tile would cover. The sides each tile
    // lines, as bottom, left, right, top.
    static constexpr bool kLined[9][4] = {
        {true, false, false, false},  {true, true, false, false},  {true, false, true, false},
        {false, false, false, false}, {false, true, false, false}, {false, false, true, false},
        {false, false, false, true},  {false, true, false, true},  {false, false, true, true}};
    // Each pass writes one place of the frame in three styles: a solid 16 x 16 tile, a solid 8 x 8
    // tile and the lined 8 x 8 tile of the help box.
    for (int i = 0; i < 9; ++i) {
        const std::vector<uint8_t> big(16 * 16, kIndex[i]), small(8 * 8, kIndex[i]);
        std::vector<uint8_t> help(8 * 8, kCentre);
        // Starting from the centre colour, a pixel is lined when it lies on a side its tile lines.
        // For i = 1, bottom left, that is row 7 and column 0, 15 pixels in all since they share
        // one; for i = 3, the centre, nothing is lined.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((kLined[i][0] && y == 7) || (kLined[i][1] && x == 0) ||
                    (kLined[i][2] && x == 7) || (kLined[i][3] && y == 0))
                    help[size_t(y * 8 + x)] = kCorner;
        if (!WriteBinaryFile(folder + "win_" + kWin[i] + ".bmp",
                             EncodeBmp8(16, 16, big, dialogue)) ||
            !WriteBinaryFile(folder + "win8_" + kWin[i] + ".bmp",
                             EncodeBmp8(8, 8, small, dialogue)) ||
            !WriteBinaryFile(folder + "tt" + kTT[i] + ".bmp", EncodeBmp8(8, 8, help, dialogue)))
            return false;
    }
    // The width given to the encoder is that of the whole strip, 4 frames x 16 = 64, and has to
    // match the pixels Button returns.
    for (const char* name :
         {"btn_pil_up", "btn_pil_down", "btn_slider", "btn_pil_up_noshadow",
          "btn_pil_down_noshadow", "btn_slider_noshadow", "btn_dropdown", "btn_dropdown_dark"})
        if (!WriteBinaryFile(folder + name + ".bmp", EncodeBmp8(64, 16, Button(16, 16, 4), screen)))
            return false;
    // One flat colour without a transparent corner; the 48 pixels are the 4 x 12 of the picture.
    for (const char* name : {"mincap", "maxcap"})
        if (!WriteBinaryFile(folder + name + ".bmp",
                             EncodeBmp8(4, 12, std::vector<uint8_t>(48, 100), screen)))
            return false;
    return WriteBinaryFile(folder + "menu/scrollbar_bar.bmp",
                           EncodeBmp8(32, 8, Button(8, 8, 4), screen));
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TextEntry>& WindowTexts()
{
    // The text tables separate their cells with semicolons, so a semicolon in a text would shift
    // the columns after it. The %d marks stand for numbers filled in later: an edited text should
    // keep their count and order.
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
        // Diplomacy: the war score's breakdown, the insults of a declaration and the notices.
        {"WS_1", "Enemy land held: %d of %d, %d"},
        {"WS_2", "Our land lost: %d of %d, %d"},
        {"WS_3", "Enemy capitals held: %d, %d"},
        {"WS_4", "Our capitals lost: %d, %d"},
        {"WS_SUM", "War score: %d"},
        {"MESS_BADWORDS1", "Our patience is at an end."},
        {"MESS_BADWORDS2", "You leave us no choice."},
        {"MESS_BADWORDS3", "Let arms decide."},
        {"MESS_BADWORDS4", "Your insolence will be punished."},
        {"DECLWAR", "War has been declared on us."},
        {"DECLCWAR", "A colonial war has been declared on us."},
        {"DECLWAROTHER", "A war has been declared."},
        {"DECLCWAROTHER", "A colonial war has been declared."},
        {"MILALLEXPIRY", "Our alliance has expired."},
        {"GENERICEXPIRY", "A treaty has expired."},
        {"EXCACTEXPIRY", "An exclusion act has expired."},
        {"COLSTOPEXPIRY", "A colonial stop has expired."},
        {"INDEMNEXPIRY", "War indemnities have ended."},
        {"PEACEEXPIRY", "A peace treaty has expired."},
        {"DIP_DECLARE_WAR", "Declare war"},
        {"DIP_BRING_TO_ALLIANCE", "Invite to alliance"},
        {"DIP_JOIN_ALLIANCE", "Join alliance"},
        {"DIP_LEAVE_ALLIANCE", "Leave alliance"},
        {"DIP_INFLUENCE_NATION", "Influence"},
        {"DIP_ASK_FOR_MILITARY_ACCESS", "Ask for military access"},
        {"DIP_CANCEL_MILITARY_ACCESS", "Cancel military access"},
        {"DIP_REVOKE_MILITARY_ACCESS", "Revoke military access"},
        {"DIP_ASK_FOR_NAVAL_ACCESS", "Ask for naval access"},
        {"DIP_CANCEL_NAVAL_ACCESS", "Cancel naval access"},
        {"DIP_REVOKE_NAVAL_ACCESS", "Revoke naval access"},
        {"DIP_ASSUME_MILITARY_CONTROL", "Assume military control"},
        {"DIP_SEND_EXPEDITIONARY_FORCE", "Send expeditionary force"},
        {"DIP_GUARANTEE_INDEPENDENCE", "Guarantee independence"},
        {"DIP_ANNEX_NATION", "Annex"},
        {"DIP_MAKE_SATELLITE", "Make satellite"},
        {"DIP_MAKE_DOMINION", "Make dominion"},
        {"DIP_SUE_FOR_PEACE", "Sue for peace"},
        {"DIP_DECLARE_COLONIAL_WAR", "Declare colonial war"},
        {"DIP_DEMAND_STOP_COLONIALISM", "Demand a stop to colonialism"},
        {"DIP_TRADE", "Trade"},
        {"DIP_EXCLUSION_ACT", "Exclusion act"},
    };
    return texts;
}

} // namespace worldgen

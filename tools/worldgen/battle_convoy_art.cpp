// The pictures and texts of the battle windows, the send-force window and the convoy window.
#include "worldgen/battle_convoy_art.h"

#include "worldgen/bmp_writer.h"

#include <cstdint>

namespace worldgen {

namespace {

// A strip of frames laid side by side: the bitmap is frames * frameWidth wide and height tall. The
// first smoke row, 45 frames of 24, makes a picture of 1080 x 20.
struct Picture {
    const char* file;
    int frames;
    int frameWidth;
    int height;
};

// Each name becomes one frame of 28 x 28. The place in the list sets the shade through the running
// seed, so a name put in the middle changes the shade of the icons after it and of the kPictures
// rows too.
const char* const kModifierIcons[] = {
    "cm_leader.bmp",
    "cm_encircled.bmp",
    "cm_enveloped.bmp",
    "cm_fortification.bmp",
    "cm_terrain.bmp",
    "cm_vegetation.bmp",
    "cm_climate.bmp",
    "cm_infrastructure.bmp",
    "cm_tanks.bmp",
    "cm_artillery.bmp",
    "cm_gas.bmp",
    "cm_river.bmp",
    "cm_amphibious.bmp",
    "cm_division.bmp",
    "cm_shorebombardment.bmp",
    "cm_dugin.bmp",
    "cm_experience.bmp",
    "cm_stormtrooper.bmp",
};

// The frame counts and sizes here are the only source of the bitmap's dimensions: Frames and
// EncodeBmp8 both work from the same row, which keeps the pixel count and the header in step.
const Picture kPictures[] = {
    {"T-NAVY A-SMOKE D-SE.bmp", 45, 24, 20},
    {"T-NAVY A-SMOKE D-NW.bmp", 51, 24, 20},
    {"bground_convoy.bmp", 1, 196, 40},
    {"bground_resourcelist.bmp", 1, 198, 26},
};

// A frame's pixels: an edge of index 0 (transparent) and a fill that differs by frame.
std::vector<uint8_t> Frames(const Picture& picture, int seed)
{
    const int width = picture.frames * picture.frameWidth;
    // Filled with 0 at the start, so whatever the loops below skip stays transparent.
    std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
    // The top and bottom rows are left out; a picture under three rows tall would stay wholly
    // transparent.
    for (int y = 1; y + 1 < picture.height; ++y)
        for (int x = 0; x < width; ++x) {
            // The column within its own frame. The first and last column of a frame keep index 0,
            // which leaves two transparent columns between neighbouring fills. The fill runs from
            // 40 to 209, clear of the special indexes 0 and 1: seed 1 gives 69 in frame 0 and 76
            // in frame 1.
            const int inFrame = x % picture.frameWidth;
            if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                pixels[size_t(y * width + x)] =
                    uint8_t(40 + (seed * 29 + (x / picture.frameWidth) * 7) % 170);
        }
    return pixels;
}

// Grey smoke, light to dark.
Palette SmokePalette()
{
    // Entries 0 and 1 are kept from the screen palette, and the loop starts at 2 for that reason.
    Palette palette = ScreenPalette();
    for (int i = 2; i < 256; ++i) {
        // Equal channels make a grey. The level climbs by 5 and wraps after 30 entries: 100 at
        // entry 2, 235 at entry 29, 90 again at entry 30.
        const uint8_t v = uint8_t(90 + (i * 5) % 150);
        palette[size_t(i)] = Rgb{v, v, v};
    }
    return palette;
}

} // namespace

const std::vector<TextEntry>& BattleConvoyTexts()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. The %s and %.f marks are left in for a later formatting step and have to match its
    // arguments.
    static const std::vector<TextEntry> texts = {
        // The battle windows.
        {"BATTLE_IW", "Battle"},
        {"BATTLE_OF", "Battle of %s"},
        {"BATTLE_DIV", "Div:"},
        {"BATTLE_DIVRATIO", "The divisions each side brought to the battle."},
        {"BATTLE_ATTACKMOD", "Attack modifier: %.f\\%%"},
        {"BATTLE_DEFENDMOD", "Defence modifier: %.f\\%%"},
        {"CRB_MODIFIERS", "Modifiers"},
        {"CRB_LEADER", "A leader's skill weighs on the battle."},
        {"CRB_ENCIRCLE", "The defenders are encircled."},
        {"CRB_ENVELOPED", "The defenders are enveloped."},
        {"CRB_FORT", "The defenders hold a fortress."},
        {"CRB_TOPOLOGY", "The lie of the land favours the defenders."},
        {"CRB_VEGE", "The vegetation hampers the attackers."},
        {"CRB_CLIMATE", "The climate wears on the armies."},
        {"CRB_INFRA", "The roads help the side that knows them."},
        {"CRB_TANKS", "Tanks break the lines."},
        {"CRB_ARTY", "Artillery pounds the enemy."},
        {"CRB_GAS", "Gas is used in the battle."},
        {"CRB_RIVER", "The attackers cross a river."},
        {"CRB_AMPH", "The attackers land from the sea."},
        {"CRB_DIVPEN", "Too many divisions crowd the front."},
        {"CRB_SHORE", "Ships bombard the shore."},
        {"CRB_DUGIN", "The defenders have dug in."},
        {"CRB_EXP", "Experience tells."},
        {"CRB_STORM_TROOPERS", "Storm troopers lead the assault."},
        {"BM_LEADER", "Leader"},
        {"BM_ENCIRCLED", "Encircled"},
        {"BM_ENVELOPED", "Enveloped"},
        {"BM_FORTIFICATION", "Fortification"},
        {"BM_TOPOLOGY", "Terrain"},
        {"BM_VEGETATION", "Vegetation"},
        {"BM_CLIMATE", "Climate"},
        {"BM_INFRASTRUCTURE", "Infrastructure"},
        {"BM_TANKS", "Tanks"},
        {"BM_ARTILLERY", "Artillery"},
        {"BM_GAS", "Gas"},
        {"BM_RIVER", "River crossing"},
        {"BM_AMPH_PENALTY", "Amphibious landing"},
        {"BM_DIVISION_PENALTY", "Crowded front"},
        {"BM_SHORE_BOMBARD", "Shore bombardment"},
        {"BM_DUGIN_MODIFIER", "Dug in"},
        {"BM_EXP", "Experience"},
        {"BM_STORM_TROOPERS", "Storm troopers"},
        // The send-force window.
        {"EXP_SELECT", "Send an expeditionary force"},
        {"EXP_SEND", "Send the %s"},
        // The convoy window.
        {"CONI_HEAD", "Convoys"},
        {"CONI_CLIPPER", "Clippers"},
        {"CONI_STEAMER", "Steamers"},
        {"CONI_RUNNING", "Running"},
        {"CONI_NEEDED", "Needed"},
        {"CONI_AVAIL", "In stock"},
        {"CONI_EFF", "Sea efficiency:"},
        {"CONI_PRIM", "Goods"},
        {"CONI_BLOC", "Blockade"},
        {"AUTOCONVOY", "Assign convoys automatically"},
        {"ADD", "Add"},
        {"REMOVE", "Remove"},
    };
    return texts;
}

// Goes on after a failed write, so one bad file does not keep the others from being made; the
// result is true only if all of them succeeded.
bool WriteBattleConvoyArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    const std::string folder = dataFolder + "/gfx/interface/";
    bool ok = true;
    // One counter serves both loops: the 18 icons take seeds 1 to 18 and the four pictures 19 to
    // 22.
    int seed = 0;
    for (const char* icon : kModifierIcons) {
        const Picture picture{icon, 1, 28, 28};
        // The write stands left of the && so that it still runs when ok is already false.
        ok = WriteBinaryFile(folder + icon, EncodeBmp8(28, 28, Frames(picture, ++seed), palette)) &&
             ok;
    }
    for (const Picture& picture : kPictures)
        ok = WriteBinaryFile(folder + picture.file,
                             EncodeBmp8(picture.frames * picture.frameWidth, picture.height,
                                        Frames(picture, ++seed), palette)) &&
             ok;
    // The 2 x 2 picture merely carries the palette: EncodeBmp8 stores the full table of 256
    // colours whatever the picture's size.
    ok = WriteBinaryFile(dataFolder + "/gfx/palette/navysmoke palette.bmp",
                         EncodeBmp8(2, 2, {1, 2, 3, 4}, SmokePalette())) &&
         ok;
    return ok;
}

} // namespace worldgen

// The pictures and texts of the local player's screen parts.
#include "worldgen/player_art.h"

#include "worldgen/bmp_writer.h"

#include <vector>

namespace worldgen {

namespace {

struct Picture {
    const char* file;
    int frames;
    int frameWidth;
    int height;
};

const Picture kPictures[] = {
    {"gfx/interface/topbar.bmp", 1, 780, 48},
    {"gfx/interface/header.bmp", 4, 232, 16},
    {"gfx/interface/strip.bmp", 6, 36, 36},
    {"gfx/interface/statusbarselect.bmp", 9, 24, 6},
    {"gfx/interface/select_new.bmp", 11, 24, 24},
    {"gfx/interface/select_counter.bmp", 14, 24, 24},
    {"gfx/interface/loaded_inf.bmp", 1, 16, 16},
    {"gfx/interface/small_resources.bmp", 49, 16, 16},
    {"gfx/interface/eyr/eyr_small_resources.bmp", 49, 16, 16},
    {"gfx/interface/eyr/small_forts.bmp", 7, 16, 16},
    {"gfx/interface/eyr/small_trains.bmp", 7, 16, 16},
    {"gfx/interface/big_resources.bmp", 49, 32, 32},
    {"gfx/interface/plus.bmp", 1, 8, 8},
    {"gfx/interface/arrow.bmp", 1, 8, 8},
    {"gfx/interface/cash.bmp", 1, 12, 12},
    {"gfx/interface/leadership.bmp", 1, 12, 12},
    {"gfx/interface/manpower.bmp", 1, 12, 12},
    {"gfx/interface/dip.bmp", 1, 24, 24},
    {"gfx/interface/leadership_icon.bmp", 1, 24, 24},
    {"gfx/interface/manpower_icon.bmp", 1, 24, 24},
    {"gfx/interface/cash_icon.bmp", 1, 24, 24},
    {"gfx/interface/research_icon.bmp", 1, 24, 24},
    {"gfx/interface/prestige_icon.bmp", 1, 24, 24},
    // The icons over the main screen's buttons that have no picture of their own beneath.
    {"gfx/interface/button area/states_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/country_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/military_icon.bmp", 1, 24, 24},
    {"gfx/interface/button area/mode_normal.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_political.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_d.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_e.bmp", 1, 12, 12},
    {"gfx/interface/button area/mode_f.bmp", 1, 12, 12},
};

const char* const kPalettes[] = {"select_new", "small_resources_palette"};

} // namespace

const std::vector<TextEntry>& PlayerTexts()
{
    static const std::vector<TextEntry> texts = {
        {"AUTOSAVE", "Autosaving..."},
        {"NORMALSAVE", "Saving..."},
        {"DEBUFF_BUDGET", "Your treasury is shrinking."},
        {"DEBUFF_WORLDMARKET", "Your factories lack goods."},
        {"DEBUFF_MILITARY_MOBILIZED", "Your army is demobilised."},
        {"DEBUFF_TECH", "No research is under way."},
        {"DEBUFF_REVOLT_CODING", "Some provinces may revolt."},
        {"DEBUFF_FORCEPOOL", "New forces wait to be placed."},
        {"ALR_WAR", "%s is at war with %s."},
        // "History" is the same key: the table ignores letter case.
        {"HISTORY", "History"},
        {"EVENTWINDOW_GOTO", "Go to"},
        {"NEWMON_BTN2", "Details"},
        // The right-click menu's entries: each shows its own key, which no value fills.
        {"RCDM_LOCATEARMIES", "RCDM_LOCATEARMIES"},
        {"RCDM_LOCATENAVIES", "RCDM_LOCATENAVIES"},
        {"RCDM_SELECTALL", "RCDM_SELECTALL"},
        {"RCDM_CREATENEW", "RCDM_CREATENEW"},
        {"RCDM_MERGE", "RCDM_MERGE"},
        {"RCDM_UNLOAD", "RCDM_UNLOAD"},
        {"RCDM_VIEWSTATE", "RCDM_VIEWSTATE"},
        {"RCDM_VIEWFACTORY", "RCDM_VIEWFACTORY"},
        {"RCDM_NEWFACTORY", "RCDM_NEWFACTORY"},
        {"RCDM_ENTERPROVINCE", "RCDM_ENTERPROVINCE"},
        {"RCDM_BUILDTRAIN", "RCDM_BUILDTRAIN"},
        {"RCDM_BUILDFORT", "RCDM_BUILDFORT"},
        {"RCDM_ADD_WORKER", "RCDM_ADD_WORKER"},
        {"RCDM_REM_WORKER", "RCDM_REM_WORKER"},
        {"RCDM_ADD_FWORKER", "RCDM_ADD_FWORKER"},
        {"RCDM_REM_FWORKER", "RCDM_REM_FWORKER"},
        {"RCDM_VIEWPROVINCE", "RCDM_VIEWPROVINCE"},
        {"RCDM_DECLAREWAR", "RCDM_DECLAREWAR"},
        {"RCDM_OFFERPEACE", "RCDM_OFFERPEACE"},
        {"RCDM_SENDDIPLO", "RCDM_SENDDIPLO"},
        {"RCDM_DEMOB_POP", "RCDM_DEMOB_POP"},
        {"RCDM_MOB_POP", "RCDM_MOB_POP"},
        {"RCDM_EDU_POP", "RCDM_EDU_POP"},
        {"RCDM_LABO_POP", "RCDM_LABO_POP"},
        {"RCDM_FARMER_POP", "RCDM_FARMER_POP"},
        {"RCDM_EXPAND_FACTORY", "RCDM_EXPAND_FACTORY"},
        {"RCDM_CLERK_POP", "RCDM_CLERK_POP"},
        {"RCDM_OFFICER_POP", "RCDM_OFFICER_POP"},
        {"RCDM_CAPITALIST_POP", "RCDM_CAPITALIST_POP"},
        {"RCDM_ARMY", "RCDM_ARMY"},
        {"RCDM_NAVY", "RCDM_NAVY"},
        {"RCDM_REINFORCE", "RCDM_REINFORCE"},
        {"RCDM_EXPAND_RGO", "RCDM_EXPAND_RGO"},
        {"RCDM_BUILD_NAVAL_BASE", "RCDM_BUILD_NAVAL_BASE"},
    };
    return texts;
}

bool WritePlayerArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        const int width = picture.frames * picture.frameWidth;
        // Each frame a square of its own (never black) colour inside a transparent edge of one pixel.
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 0; x < width; ++x) {
                const int inFrame = x % picture.frameWidth;
                if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                    pixels[size_t(y * width + x)] =
                        uint8_t(20 + (x / picture.frameWidth) * 11 % 200);
            }
        ok = WriteBinaryFile(dataFolder + "/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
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

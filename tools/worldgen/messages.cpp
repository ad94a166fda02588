#include "worldgen/messages.h"

#include "worldgen/bmp_writer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace worldgen {

namespace {

// The keys of the 154 message types, in type order.
const char* const kMessageKeys[154] = {
    "NEWMON",
    "TUTORIAL",
    "NEWMONOTHER",
    "EVENTOTHER",
    "EVENTOTHERS",
    "EXPANDFIN",
    "FACFIN",
    "CAPBUILDSFAC",
    "BFIN",
    "UFIN",
    "MOBILIZE",
    "TECHFINISHED",
    "CORRUPTION",
    "LCORRUPTION",
    "GAINTECH",
    "BANKRUPT",
    "BANKRUPTOTHER",
    "SATELLITEUS",
    "SATELLITE",
    "DOMINIONUS",
    "DOMINION",
    "WEINFL",
    "THEYINFL",
    "INFLUS",
    "CALLALLIES",
    "DECLWAR",
    "DECLCWAR",
    "PEACEPROP",
    "PEACEACCEPT",
    "PEACEREJECT",
    "MILALLPROP",
    "MILALLACCEPT",
    "MILALLREJECT",
    "MILALLINVPROP",
    "MILALLINVACCEPT",
    "MILALLINVREJECT",
    "MILALLJOINPROP",
    "MILALLHONORWISH",
    "GUARHONORWISH",
    "ANNEXACCEPT",
    "ANNEXREJECT",
    "MILALLEXPIRY",
    "GENERICEXPIRY",
    "PEACEEXPIRY",
    "COLSTOPEXPIRY",
    "EXCACTEXPIRY",
    "INDEMNEXPIRY",
    "ANNEXACCEPTOTHER",
    "MILLALLINVACCEPTOTHER",
    "DECLWAROTHER",
    "DECLCWAROTHER",
    "PEACEACCEPTOTHER",
    "JOINWAROTHER",
    "MILALLDISHONOROTHER",
    "MILALLDISHONOR",
    "WEMILALLDISHONOR",
    "GUARANDISHONOROTHER",
    "GUARANDISHONOR",
    "WEGUARANDISHONOR",
    "MILALLBREAK",
    "WHITEPEACEUS",
    "WHITEPEACEOTHER",
    "NEWNATION",
    "LIBERATION",
    "BROKENUS",
    "BROKENOTHER",
    "CAMPAIGNSTART",
    "OURRPARTY",
    "OURELECTRPARTY",
    "FOREIGNRPARTY",
    "WGEXP",
    "TGEXP",
    "TGEXPUS",
    "WRETEXP",
    "TRETEXP",
    "TRETEXPUS",
    "COLSTOP",
    "WACS",
    "TACS",
    "TACSU",
    "WDCS",
    "TDCS",
    "TDCSU",
    "WAMC",
    "TAMC",
    "TAMCU",
    "WDMC",
    "TDMC",
    "TDMCU",
    "WCMC",
    "TCMC",
    "TCMCU",
    "DEALWE",
    "WADD",
    "TADD",
    "TADDU",
    "WDDD",
    "TDDD",
    "TDDDU",
    "ANNEXTOUS",
    "ACCTOUS",
    "NACCTOUS",
    "GUARATOUS",
    "ACCMILUS",
    "DECMILUS",
    "ACCMILOTHER",
    "CANCMILUS",
    "CANMILOTHE",
    "REVMILUS",
    "REVMILOTHER",
    "ACCNAVUS",
    "DECNAVUS",
    "ACCNAVOTHER",
    "CANCNAVUS",
    "CANAVOTHE",
    "REVNAVUS",
    "REVNAVOTHER",
    "CONVOYLOSS",
    "CONVOYLOSST",
    "LEADERDIES",
    "LEADERNEW",
    "PROVOWNOCC",
    "LBLOSS",
    "LBWIN",
    "NBLOSS",
    "NBWIN",
    "SBWIN",
    "DEFECTTU",
    "DEFECTU",
    "DEFECTO",
    "LIBPROV",
    "REVOLT",
    "PARTISANS",
    "NATIVESKILL",
    "DIVDEF",
    "DIVDEFUS",
    "LIBPROVOTHERALLY",
    "LBWINOTHER",
    "NBWINOTHER",
    "ARMYDESTROY",
    "ARMYWASTE",
    "NAVYDESTROY",
    "NAVYWASTE",
    "FLEETARRIVE",
    "ARMYARRIVE",
    "WESNCOM",
    "THEYSNCOM",
    "WESLCOM",
    "THEYSLCOM",
    "FLEETATT",
    "ARMYLOAD",
    "ARMYUNLOAD",
    "PROMOTED",
    "DEMOTED",
};

// A strip of frames, each a filled square of one colour inside a transparent border.
std::vector<uint8_t> Frames(int frames, int width, int height, int firstColour)
{
    std::vector<uint8_t> pixels(size_t(frames * width * height), 0);
    for (int y = 1; y < height - 1; ++y)
        for (int f = 0; f < frames; ++f)
            for (int x = 1; x < width - 1; ++x)
                pixels[size_t(y * frames * width + f * width + x)] = uint8_t(firstColour + f);
    return pixels;
}

bool Picture(const std::string& path, int frames, int width, int height, int colour)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return WriteBinaryFile(
        path,
        EncodeBmp8(frames * width, height, Frames(frames, width, height, colour), ScreenPalette()));
}

// Blocks of the four kinds, both forms of up list; the file ends with a newline.
const char* const kButtonScript =
    "lighted = { id = BUTTON_STATES background = states.bmp bitmap = states_icon.bmp upper = "
    "\"BTN_STATES\" }\n"
    "lighted = { id = BUTTON_COUNTRY background = country.bmp bitmap = country_icon.bmp upper = "
    "\"BTN_COUNTRY\" }\n"
    "lighted = { id = BUTTON_MILITARY background = military.bmp bitmap = military_icon.bmp upper = "
    "\"BTN_MILITARY\" }\n"
    "hold = { id = BUTTON_ZOOM_IN background = button.bmp bitmap = zoomin.bmp shortcut = \"+\" }\n"
    "hold = { id = BUTTON_ZOOM_OUT background = button.bmp bitmap = zoomout.bmp shortcut = \"-\" "
    "}\n"
    "generic = { id = BUTTON_GAME_SETTING bitmap = \"BTN_SETTINGS\" shortcut = esc }\n"
    "press = { id = BUTTON_VIEW_STATISTICS background = button.bmp bitmap = stats.bmp shortcut = "
    "f1 }\n"
    "press = { id = BUTTON_MAPMODE_POLITICAL background = mode.bmp bitmap = mode_political.bmp\n"
    "          up = { BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_D, BUTTON_MAPMODE_E, BUTTON_MAPMODE_F "
    "} }\n"
    "press = { id = BUTTON_MAPMODE_NORMAL background = mode.bmp bitmap = mode_normal.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL BUTTON_MAPMODE_D BUTTON_MAPMODE_E BUTTON_MAPMODE_F "
    "} }\n"
    "press = { id = BUTTON_MAPMODE_D background = mode.bmp bitmap = mode_d.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL, BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_E, "
    "BUTTON_MAPMODE_F } }\n"
    "press = { id = BUTTON_MAPMODE_E background = mode.bmp bitmap = mode_e.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL BUTTON_MAPMODE_NORMAL BUTTON_MAPMODE_D "
    "BUTTON_MAPMODE_F } }\n"
    "press = { id = BUTTON_MAPMODE_F background = mode.bmp bitmap = mode_f.bmp\n"
    "          up = { BUTTON_MAPMODE_POLITICAL, BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_D, "
    "BUTTON_MAPMODE_E } }\n"
    "press = { id = BUTTON_PAUSE background = button.bmp bitmap = pause.bmp shortcut = p\n"
    "          upper = \"BTN_PAUSE\" lower = \"\" }\n";

} // namespace

const std::vector<TextEntry>& MessageTexts()
{
    static const std::vector<std::string> owned = [] {
        std::vector<std::string> texts;
        for (const char* key : kMessageKeys) {
            const std::string k = key;
            const std::string& name = k;
            for (const std::string& row : std::vector<std::string>{
                     k + "_HEADER", "%t, " + name, k + "_1", "%s reports: " + name + ".", k + "_2",
                     "%077%s%777 is concerned.", k + "_3", std::string(), k + "_LOG",
                     name + ": %s %s", k + "_BTN1", "Close", k + "_BTN2", "Go there", k + "_SETUP",
                     name + " messages"})
                texts.push_back(row);
        }
        const char* const titles[6] = {"Governor",   "Minister", "Chancellor",
                                       "Excellency", "Highness", "Majesty"};
        for (int i = 0; i < 6; ++i) {
            texts.push_back("MESS_MASTERCALL" + std::to_string(i + 1));
            texts.push_back(titles[i]);
        }
        for (const char* row : {"BTN_STATES", "States", "BTN_COUNTRY", "Country", "BTN_MILITARY",
                                "Military", "BTN_SETTINGS", "Settings", "BTN_PAUSE", "Pause",
                                "CANCEL", "Cancel", "EVENTWINDOW_GOTO", "Go to"})
            texts.push_back(row);
        return texts;
    }();
    static const std::vector<TextEntry> entries = [] {
        std::vector<TextEntry> list;
        for (size_t i = 0; i + 1 < owned.size(); i += 2)
            list.push_back({owned[i].c_str(), owned[i + 1].c_str()});
        return list;
    }();
    return entries;
}

const char* ButtonScript()
{
    return kButtonScript;
}

bool WriteMessageFiles(const std::string& dataFolder)
{
    std::filesystem::create_directories(dataFolder + "/db");
    std::ofstream script(dataFolder + "/db/buttons.txt", std::ios::binary);
    script << kButtonScript;
    script.close();
    if (!script)
        return false;
    const std::string area = dataFolder + "/gfx/interface/button area/";
    const std::string buildings = dataFolder + "/gfx/interface/piw/buildings/";
    bool ok = true;
    for (const char* name : {"button.bmp", "mode.bmp"})
        ok = ok && Picture(area + name, 4, 40, 14, 40);
    for (const char* name : {"zoomin.bmp", "zoomout.bmp", "stats.bmp", "pause.bmp", "empty.bmp"})
        ok = ok && Picture(area + name, 1, 40, 14, 70);
    for (const char* name : {"states.bmp", "country.bmp", "military.bmp"})
        ok = ok && Picture(buildings + name, 4, 48, 48, 100);
    return ok && Picture(dataFolder + "/gfx/interface/Message_Ena_Disa.bmp", 4, 16, 16, 130) &&
           Picture(dataFolder + "/gfx/interface/btn_saveload.bmp", 4, 96, 24, 140) &&
           Picture(dataFolder + "/gfx/map/T-MAP_ARROWS.bmp", 8, 12, 12, 150);
}

} // namespace worldgen

// The pictures and texts of the game-screen boxes and the console.
#include "worldgen/game_boxes.h"

#include "worldgen/bmp_writer.h"

#include <string>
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
    {"gfx/interface/events/default.bmp", 1, 240, 120},
    {"gfx/map/shields/shield_flarp_mon.bmp", 1, 60, 60},
    {"gfx/settings/setupscreen_bg.bmp", 1, 480, 420},
    {"gfx/interface/bgbox_event.bmp", 1, 360, 330},
    {"gfx/interface/scroll_open.bmp", 1, 360, 330},
    {"gfx/interface/box_pagenumber.bmp", 1, 28, 20},
    {"gfx/interface/btn_scroll.bmp", 4, 276, 150},
    {"gfx/interface/btn_eventpage_right.bmp", 4, 20, 20},
    {"gfx/interface/btn_eventpage_left.bmp", 4, 20, 20},
    {"gfx/interface/searchpanel.bmp", 1, 600, 64},
    {"gfx/interface/btn_kryssruta_small.bmp", 4, 16, 16},
    {"gfx/settings/bg_settings_listbox.bmp", 1, 280, 270},
    {"gfx/settings/btn_radio.bmp", 4, 14, 14},
    {"gfx/settings/msg_setting_log.bmp", 1, 12, 12},
    {"gfx/settings/msg_setting_box.bmp", 1, 12, 12},
    {"gfx/settings/msg_setting_pause.bmp", 1, 12, 12},
};

std::vector<TextEntry> MakeTexts()
{
    std::vector<TextEntry> texts = {
        {"STANDARDGAME_HEADER", "Objectives"},
        {"STANDARDGAME_1", "Lead your nation"},
        {"STANDARDGAME_2", "Stand among the great powers"},
        {"STANDARDGAME_3", "Keep your people content"},
        {"STANDARDGAME_4", "The game ends on %s."},
        {"STANDARDGAME_INFO_HEADER", "Standings"},
        {"STANDARDGAME_INFO_1", "The great powers"},
        {"STANDARDGAME_INFO_2", "Ranked by their score"},
        {"STANDARDGAME_INFO_3", "Click a shield"},
        {"STANDARDGAME_INFO_4", "to see its capital"},
        {"STANDARDGAME_INFO_5", "The game ends on %s."},
        {"SCENARIO_STANDSUP_INFO1", "Good luck."},
        {"BOX_BUTTON", "Begin"},
        {"RESUME_BUTTON", "Resume"},
        {"END_BUTTON", "Finish"},
        {"OPTBTN_EXPORT", "Export"},
        {"EXPORT", "Export the game"},
        {"END_GOOD_HEADER", "Victory"},
        {"END_GOOD_1", "Your side has won."},
        {"END_GOOD_2", "History will remember you."},
        {"END_BAD_HEADER", "Defeat"},
        {"END_BAD_1", "Another power has won."},
        {"END_BAD_2", "History is written by others."},
        {"GAME_END_QUIT", "The game is over."},
        {"GAME_END_ELIMINATED", "Your nation is no more."},
        {"LANGUAGE", "English"},
        {"HINT_HEADER", "Hint %d"},
        {"HINT_BTN_CLOSE", "Close"},
        {"HINT_BTN_NEXT", "Next"},
        {"HINT_BTN_PREVIOUS", "Previous"},
        {"HINT_SHOWHINTS", "Show hints at start"},
        {"GOTOBOX", "Go to a province or country:"},
        {"GOTOBOX_FAIL", "Nothing of that name. Try again:"},
        {"EVENTBUTTON_INFO", "Point at a choice to see its effects."},
        {"EVENTWINDOW_CLOSE", "Close"},
        {"MESSAGE_HEADER", "Messages"},
        {"MESSAGE_HEADER_PROPERTIES", "Message settings"},
        {"HEADER_MISSIONS_AND_MONARCHS", "Missions and monarchs"},
        {"HEADER_ECONOMICAL", "Economy"},
        {"HEADER_DIPLOMATIC", "Diplomacy"},
        {"HEADER_BATTLES_AND_MILITARY", "Battles and military"},
        {"DO_NOT_DISPLAY", "Do not show"},
        {"DISPLAY_IN_LOG", "Show in the log"},
        {"DISPLAY_IN_TAB", "Show in the tab"},
        {"DISPLAY_TAB", "Show in the tab"},
        {"DISPLAY_IN_BOX", "Show in a box"},
        {"DISPLAY_PAUSE", "Show and pause"},
        {"DEFAULT", "Default"},
    };
    // The box walks through them in order and begins again after the last.
    static const char* const kHints[] = {
        "Press Home to bring your capital into view.",
        "Hold the left button and drag a box on the map to select every one of your armies "
        "inside it.",
        "With units selected, click the right button on a province to send them there.",
        "Hold Shift as you click the right button to add a stop to the route instead of "
        "starting a new one.",
        "Click the right button on one of your fleets at sea, next to your selected armies, to "
        "put the armies aboard.",
        "A right click on the small map at the bottom of the side panel sends the selected "
        "units there too.",
        "Ctrl and a number key keep the selected units as a group. The number alone selects the "
        "group again, and pressed a second time it brings the group into view.",
        "Page Up and Page Down step through your units one at a time.",
        "Press * to bring the selected units, or the selected province, into view.",
        "Press / to stop the clock, and again to let it run.",
        "F1 shows the standings of the game.",
        "F11 saves a picture of the screen.",
        "In a game over the network, Tab opens the chat.",
        "The buttons at the bottom of the side panel switch the map between its modes.",
        "The three buttons at the top of the side panel open your states, your country and "
        "your military.",
        "The message settings decide which news only goes to the log, which opens a box and "
        "which stops the clock.",
        "An event holds the clock until you choose. Point at a choice to see its effects.",
        "With several units in one province selected, Merge makes them one and Reorganise "
        "moves divisions between them.",
        "Settings, at the bottom of the side panel, opens the game menu: save, export, options, "
        "hints and quit.",
        "Clear the tick below to start without this box. Previous and Next leaf through the "
        "hints.",
    };
    static std::vector<std::string> keys;
    if (keys.empty())
        for (size_t i = 1; i <= std::size(kHints); ++i)
            keys.push_back("HINT_" + std::to_string(i));
    for (size_t i = 0; i < std::size(kHints); ++i)
        texts.push_back({keys[i].c_str(), kHints[i]});
    return texts;
}

} // namespace

const std::vector<TextEntry>& GameBoxTexts()
{
    static const std::vector<TextEntry> texts = MakeTexts();
    return texts;
}

bool WriteGameBoxArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        const int width = picture.frames * picture.frameWidth;
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 0; x < width; ++x) {
                const int inFrame = x % picture.frameWidth;
                if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                    pixels[size_t(y * width + x)] =
                        uint8_t(30 + (x / picture.frameWidth) * 13 % 200);
            }
        ok = WriteBinaryFile(dataFolder + "/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
             ok;
    }
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    return WriteBinaryFile(dataFolder + "/gfx/palette/events_picture_palette.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           ok;
}

} // namespace worldgen

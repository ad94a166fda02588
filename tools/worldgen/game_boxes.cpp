// The pictures and texts of the game-screen boxes and the console.
#include "worldgen/game_boxes.h"

#include "worldgen/bmp_writer.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace worldgen {

namespace {

// Paints box pictures point by point as palette indexes and supplies the matching texts.
// WriteGameBoxArt walks the table kPictures, asks Pixel for the index at each point and writes an
// 8-bit bitmap in the screen palette; a last bitmap shows the palette itself. Cube turns
// components from 0 to 5 into the indexes 2 to 217, so Cube(4, 3, 1) is 2 + 144 + 18 + 1 = 165.
// GameBoxTexts does not depend on the pictures and builds its list once, on first use.
uint8_t Cube(int r, int g, int b)
{
    return uint8_t(2 + 36 * r + 6 * g + b);
}

// The windows' ground, dark enough for white and pale text; their frame; a page for black text.
const uint8_t kNight = Cube(0, 1, 2);
const uint8_t kBronze = Cube(4, 3, 1);
const uint8_t kParchment = Cube(5, 5, 4);
// A control's marks in its four frames, up, hover, pressed and disabled: each stands out from
// the night ground, and the disabled one is the dimmest.
const uint8_t kMarks[4] = {Cube(4, 4, 3), Cube(5, 5, 5), Cube(5, 4, 1), uint8_t(218 + 15)};

// Pixel has one case for each look, so a new look needs a case there; without one it comes out
// wholly transparent.
enum class Look {
    kFlat,       // a stand-in picture without text on it
    kPanel,      // a window's ground, framed
    kScroll,     // a heading on the ground over a page
    kButton,     // a button framed in its state's mark
    kRadio,      // a ring, with a dot when chosen
    kTick,       // a box, crossed when ticked
    kLeft,       // an arrow to the left
    kRight,      // an arrow to the right
    kLog,        // a sheet of lines
    kBox,        // a little window
    kPause,      // two bars
};

// One bitmap to write. The path is relative to the data folder, and the frames lie side by side,
// so the bitmap is frames * frameWidth wide. Pixel reads kMarks by frame number for every look, so
// frames must stay between 1 and 4.
struct Picture {
    const char* file;
    int frames;
    int frameWidth;
    int height;
    Look look;
};

// Several looks use fixed distances in Pixel: the radio ring fits 14 x 14, the pause bars 12
// columns and the scroll's heading its top 60 rows. Changing a size here may need a change there
// too.
const Picture kPictures[] = {
    {"gfx/interface/events/default.bmp", 1, 240, 120, Look::kFlat},
    {"gfx/map/shields/shield_flarp_mon.bmp", 1, 60, 60, Look::kFlat},
    {"gfx/settings/setupscreen_bg.bmp", 1, 480, 420, Look::kPanel},
    {"gfx/interface/bgbox_event.bmp", 1, 360, 330, Look::kPanel},
    {"gfx/interface/scroll_open.bmp", 1, 360, 330, Look::kScroll},
    {"gfx/interface/box_pagenumber.bmp", 1, 28, 20, Look::kPanel},
    {"gfx/interface/btn_scroll.bmp", 4, 276, 150, Look::kButton},
    {"gfx/interface/btn_eventpage_right.bmp", 4, 20, 20, Look::kRight},
    {"gfx/interface/btn_eventpage_left.bmp", 4, 20, 20, Look::kLeft},
    {"gfx/interface/searchpanel.bmp", 1, 600, 64, Look::kPanel},
    {"gfx/interface/btn_kryssruta_small.bmp", 4, 16, 16, Look::kTick},
    {"gfx/settings/bg_settings_listbox.bmp", 1, 280, 270, Look::kPanel},
    {"gfx/settings/btn_radio.bmp", 4, 14, 14, Look::kRadio},
    {"gfx/settings/msg_setting_log.bmp", 1, 12, 12, Look::kLog},
    {"gfx/settings/msg_setting_box.bmp", 1, 12, 12, Look::kBox},
    {"gfx/settings/msg_setting_pause.bmp", 1, 12, 12, Look::kPause},
};

// The colour index at (x, y) of frame f; 0 is transparent.
uint8_t Pixel(const Picture& picture, int f, int x, int y)
{
    const int w = picture.frameWidth, h = picture.height;
    // The edge is one pixel wide and the frame two, so every edge pixel is also a frame pixel.
    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    const bool frame = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    const uint8_t mark = kMarks[f];
    switch (picture.look) {
    case Look::kFlat:
        // The product is reduced before 30 is added, so the tone stays between 30 and 229 and
        // never meets the transparent 0. Frame 0 gets 30.
        return edge ? 0 : uint8_t(30 + f * 13 % 200);
    case Look::kPanel:
        return frame ? kBronze : kNight;
    case Look::kScroll:
        // Rows 2 to 59 are the dark heading, rows 60 and 61 a bronze rule, and the page starts at
        // row 62. The frame test comes first, so the border runs unbroken past all three.
        return frame ? kBronze : y < 60 ? kNight : y < 62 ? kBronze : kParchment;
    case Look::kButton:
        return frame ? mark : kNight;
    case Look::kRadio: {
        // Distances are doubled because the centre of an even-sized picture falls between pixels.
        // With w = 14, x = 7 gives dx = 1 and x = 0 gives dx = -13.
        const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h, r2 = dx * dx + dy * dy;
        // In doubled units the ring lies between radius 10 and 13, that is 5 to 6.5 pixels. Pixel
        // (1, 7) gives 121 + 1 = 122 and is ring; (0, 7) gives 169 + 1 = 170 and is transparent.
        if (r2 >= 100 && r2 < 169)
            return mark;
        // Inside the ring only frame 2 has the dot, within r2 < 30, about 2.7 pixels from the
        // centre.
        if (r2 < 100)
            return f == 2 && r2 < 30 ? mark : kNight;
        return 0;
    }
    case Look::kTick:
        if (frame)
            return mark;
        // Each diagonal is two pixels thick, which is why x and x + 1 are both tested. In a
        // 16-pixel box, row 5 has marks at x = 4 and 5 and at x = 9 and 10. The limits on x keep
        // the cross to columns 4 to 11, clear of the frame.
        return f == 2 && (x == y || x + 1 == y || x == w - 1 - y || x + 1 == w - 1 - y) && x > 3 &&
                       x < w - 4
                   ? mark
                   : kNight;
    case Look::kLeft:
    case Look::kRight: {
        const int ax = picture.look == Look::kRight ? x : w - 1 - x;
        const int half = ax / 2 - 2;
        return ax >= 5 && ax < w - 4 && std::abs(2 * y + 1 - h) <= 2 * half ? mark
               : frame                                                      ? mark
                                                                            : kNight;
    }
    case Look::kLog:
        // The lines fall on rows 1, 4, 7 and 10 of the 12, from column 2 to column 9.
        return edge ? kNight : (y % 3 == 1 && x > 1 && x < w - 2) ? kNight : kParchment;
    case Look::kBox:
        // Rows 1 to 3 form the little window's blue title bar.
        return edge ? kNight : y < 4 ? Cube(1, 2, 5) : kParchment;
    case Look::kPause:
        return edge ? kNight : (x >= 3 && x <= 4) || (x >= 7 && x <= 8) ? kParchment : kNight;
    }
    return 0;
}

std::vector<TextEntry> MakeTexts()
{
    // STANDARDGAME_4 and STANDARDGAME_INFO_5 hold a %s and HINT_HEADER a %d; a rewording has to
    // keep these slots.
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
    // The key strings are static so that a pointer taken from c_str() stays valid after the
    // return. They are all made before the first pointer is taken, because a growing vector may
    // move its strings.
    static std::vector<std::string> keys;
    // A second call finds the keys in place and does not append them again.
    if (keys.empty())
        for (size_t i = 1; i <= std::size(kHints); ++i)
            keys.push_back("HINT_" + std::to_string(i));
    // The keys count from 1 and the array from 0: kHints[0] goes under HINT_1 and the twentieth
    // hint under HINT_20.
    for (size_t i = 0; i < std::size(kHints); ++i)
        texts.push_back({keys[i].c_str(), kHints[i]});
    return texts;
}

} // namespace

const std::vector<TextEntry>& GameBoxTexts()
{
    // The list is built by the first call and lives until the program ends, so callers may keep
    // the reference.
    static const std::vector<TextEntry> texts = MakeTexts();
    return texts;
}

bool WriteGameBoxArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        // A strip of all frames: btn_scroll is 4 * 276 = 1104 wide, and x = 300 falls in frame 1,
        // column 24.
        const int width = picture.frames * picture.frameWidth;
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y * width + x)] =
                    Pixel(picture, x / picture.frameWidth, x % picture.frameWidth, y);
        // The write stands before ok in the condition, so the remaining pictures are still written
        // after a failure, and one failure is enough to make the result false.
        ok = WriteBinaryFile(dataFolder + "/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
             ok;
    }
    // Pixel i gets index i, so the 16 x 16 picture shows each of the 256 palette entries exactly
    // once.
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    return WriteBinaryFile(dataFolder + "/gfx/palette/events_picture_palette.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           ok;
}

} // namespace worldgen

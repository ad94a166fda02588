// The in-game menu, settings, chat, lag dialog, end of a game and credits of the sample world.
#include "worldgen/in_game_dialogs.h"

#include "worldgen/bmp_writer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace worldgen {

namespace {

// Holds the dialog texts as a fixed table and writes the credits file and the dialogs' pictures.
// WriteDialogFiles makes the db folder, writes the credits and then draws each bitmap through
// Picture or Leaders, stopping at the first failure. Both helpers lay their frames side by side in
// one strip, give each frame a slightly higher palette index than the one before, and encode the
// strip with the screen palette. DialogTexts only hands out the table and can be called without
// writing any file.
const std::vector<TextEntry> kTexts = {
    {"OPTHEADER", "Game Menu"},
    {"OPTBTN_SAVE", "Save"},
    {"OPTBTN_OPTIONS", "Options"},
    {"OPTBTN_HINTS", "Hints"},
    {"OPTBTN_QUIT", "Quit"},
    {"OPTBTN_BACK", "Back to the Game"},
    {"SAVEGAME", "Save the game"},
    {"OPTIONHEADER", "Options"},
    {"OPTION_SFXVOLUME", "Effects Volume"},
    {"OPTION_MUSICVOLUME", "Music Volume"},
    {"FEOPT_GAMESPEED0", "Speed 0"},
    {"FEOPT_GAMESPEED1", "Speed 1"},
    {"INGAME_MESSAGES", "Message Settings"},
    {"CHAT_ALL", "All"},
    {"CHAT_NONE", "None"},
    {"CHAT_ALLIES", "Allies"},
    {"CHAT_ENEMY", "Enemies"},
    {"CHAT_NEIGHBOR", "Neighbours"},
    {"BTN_SAVEQUIT", "Save and Quit"},
    {"BTN_DROPCONT", "Drop and Continue"},
    {"HOST_DROP_MSG_CLIENT_BTN2", "Wait"},
    {"PLAYERLAG_HEADER", "Waiting for players"},
    {"WORLDEND", "The world in %d"},
    {"WORLDNAME", "%s in %d"},
    {"QUIT_HEADER", "Quit"},
    {"QUIT_1", "Do you want to end the game?"},
    {"QUIT_2", ""},
    {"QUIT_BTN1", "Yes"},
    {"QUIT_BTN2", "No"},
    {"QUITHOST_HEADER", "Quit"},
    {"QUITHOST_1", "You host this game: ending it ends it for everyone."},
    {"QUITHOST_2", ""},
    {"QUITHOST_BTN1", "Yes"},
    {"QUITHOST_BTN2", "No"},
    {"QUITCLIENT_HEADER", "Quit"},
    {"QUITCLIENT_1", "Do you want to leave the game?"},
    {"QUITCLIENT_2", ""},
    {"QUITCLIENT_BTN1", "Yes"},
    {"QUITCLIENT_BTN2", "No"},
    {"CTYPE_GREATER", "Great Power"},
    {"CTYPE_PRIMITIVE", "Uncivilised Nation"},
    {"CTYPE_SATELLITE", "Satellite"},
    {"CTYPE_DOMINION", "Dominion"},
    {"CTYPE_NORMAL", "Civilised Nation"},
    {"COIW_POP", "Population"},
    {"NP_PROVINCES", "Provinces:"},
    {"STATE_FACTORIES", "Factories:"},
    {"EYR_LITERACY", "Literacy"},
    {"EYR_DIVISIONS", "Divisions"},
    {"EYR_SHIPS", "Ships"},
    {"EYR_GOVERNMENT", "Government"},
    {"EYR_EXECUTIVE", "Executive"},
    {"EYR_PARTYSYSTEM", "Party system"},
    {"EYR_NATIONALVALUE", "National value"},
    {"IWPOL_RULING", "Ruling party:"},
    {"PI_IDE", "Ideology:"},
    {"DEMOCRACY", "Democracy"},
    {"CONSTITUTIONAL_MONARCHY", "Constitutional Monarchy"},
    {"MONARCHY", "Absolute Monarchy"},
    {"PRESIDENTIAL_DICTATORSHIP", "Presidential Dictatorship"},
    {"PROLETARIAN_DICTATORSHIP", "Proletarian Dictatorship"},
    {"PARLIAMENTARISM", "Parliamentarism"},
    {"HMS_GOVERNMENT", "The Crown's Government"},
    {"LAWS_BY_DECREE", "Laws by Decree"},
    {"MULTI_PARTY", "Multi-party"},
    {"TWO_PARTY", "Two-party"},
    {"ONE_PARTY", "One-party"},
    {"LIBERTY", "Liberty"},
    {"ORDER", "Order"},
    {"EQUALITY", "Equality"},
    {"ID_REACTIONARY", "Reactionary"},
    {"ID_CONSERVATIVE", "Conservative"},
    {"ID_LIBERAL", "Liberal"},
    {"ID_ANARCHO_LIBERAL", "Anarcho-liberal"},
    {"ID_SOCIALIST", "Socialist"},
    {"ID_COMMUNIST", "Communist"},
    {"ID_FASCIST", "Fascist"},
};

// The pieces join into one string, and each carries its own line end; leaving out a \n would run
// two credit lines together.
const char kCredits[] = "-The credits of the sample world; lines starting with - are not shown\n"
                        "#3The Sample World\n"
                        "A game of nations\n"
                        "!\n"
                        "#2Design\n"
                        "The sample's designers\n"
                        "!\n"
                        "#2Thanks\n"
                        "Everyone who played\n"
                        "-END\n"
                        "Never shown\n";

// A picture of frames, each a flat tone with a border.
bool Picture(const std::string& path, int frames, int width, int height, uint8_t tone)
{
    const int total = frames * width;
    // The whole strip starts as border colour 200 and the loops paint only the insides, so what
    // they skip remains as the border.
    std::vector<uint8_t> pixels(size_t(total) * size_t(height), 200);
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 0; x < total; ++x) {
            // The column within its frame. In a strip of 12-pixel frames, x = 25 is column 1 of
            // frame 2, and with tone 150 it gets 150 + 14 = 164. Neighbouring frames each keep
            // their own border column, so two border columns meet between them.
            const int in = x % width;
            if (in > 0 && in + 1 < width)
                pixels[size_t(y) * size_t(total) + size_t(x)] = uint8_t(tone + 7 * (x / width));
        }
    return WriteBinaryFile(path, EncodeBmp8(total, height, pixels, ScreenPalette()));
}

// Leader portraits: a bust in the lower part of each frame, the rest the transparent entry 0, so
// the shield drawn beneath shows above it.
bool Leaders(const std::string& path, int frames)
{
    constexpr int kWidth = 100, kHeight = 100, kClear = 0;
    const int total = frames * kWidth;
    std::vector<uint8_t> pixels(size_t(total) * kHeight, kClear);
    // The bust fills rows 72 to 99 and columns 20 to 79 of each frame, a block 60 wide and 28
    // high.
    for (int y = 72; y < kHeight; ++y)
        for (int x = 0; x < total; ++x) {
            // For x = 345 this is column 45 of frame 3, painted 90 + 27 = 117. The eight frames
            // used here run from 90 to 153, so none of them meets the transparent 0.
            const int in = x % kWidth;
            if (in >= 20 && in < 80)
                pixels[size_t(y) * size_t(total) + size_t(x)] = uint8_t(90 + 9 * (x / kWidth));
        }
    return WriteBinaryFile(path, EncodeBmp8(total, kHeight, pixels, ScreenPalette()));
}

} // namespace

// The table is built during static initialisation, before main runs, so another file's static
// initialiser should not rely on it. The reference stays valid until the program ends.
const std::vector<TextEntry>& DialogTexts()
{
    return kTexts;
}

bool WriteDialogFiles(const std::string& dataFolder)
{
    // A folder that already exists is no error here, but one that cannot be made throws an
    // exception rather than returning false.
    std::filesystem::create_directories(dataFolder + "/db");
    {
        // Binary mode keeps the bare \n line ends on every platform. The inner block closes the
        // file before the pictures are written.
        std::ofstream credits(dataFolder + "/db/credits.txt", std::ios::binary);
        credits << kCredits;
        // This also catches a file that could not be opened, since the stream is then already in a
        // failed state and the write leaves it so.
        if (!credits)
            return false;
    }
    const std::string frontEnd = dataFolder + "/gfx/interface/frontend/";
    const std::string area = dataFolder + "/gfx/interface/button area/";
    // The chain stops at the first picture that fails, so the ones after it are not written.
    return Picture(frontEnd + "credits/back.bmp", 1, 640, 440, 60) &&
           Picture(frontEnd + "credits/bar.bmp", 1, 640, 20, 20) &&
           Leaders(frontEnd + "leaders.bmp", 8) &&
           Picture(area + "btn_minus.bmp", 4, 16, 16, 120) &&
           Picture(area + "btn_plus.bmp", 4, 16, 16, 120) &&
           Picture(area + "btn_slider.bmp", 4, 12, 16, 150);
}

} // namespace worldgen

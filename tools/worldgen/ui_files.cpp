/*
 * Writes the text tables, silent sounds, sprites, button pictures, loading pictures and palettes
 * that stand in for a game's interface data, under one data folder. WriteToolkitFiles runs the
 * writers here and then those of the other art and text modules, stopping at the first that fails.
 * The text entries are gathered from many modules into one table, where the earlier source of a
 * key wins. Lists such as EffectFiles and UnitSpriteFiles are built once on first use and then
 * drive the writers, so a name added to one of them gets its file without further change. Pictures
 * are made as palette indices or RGB pixels in memory and encoded just before writing.
 */
#include "worldgen/ui_files.h"

#include "worldgen/battle_convoy_art.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/diplomacy_art.h"
#include "worldgen/events.h"
#include "worldgen/export_tables.h"
#include "worldgen/factory_art.h"
#include "worldgen/forces_art.h"
#include "worldgen/front_end.h"
#include "worldgen/game_boxes.h"
#include "worldgen/in_game_dialogs.h"
#include "worldgen/market_art.h"
#include "worldgen/messages.h"
#include "worldgen/nation_art.h"
#include "worldgen/player_art.h"
#include "worldgen/pop_drift_texts.h"
#include "worldgen/proposal_art.h"
#include "worldgen/province_windows_art.h"
#include "worldgen/report_texts.h"
#include "worldgen/research_art.h"
#include "worldgen/tokens.h"
#include "worldgen/ui_windows.h"
#include "worldgen/unit_names.h"
#include "worldgen/units_in_hand_art.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace worldgen {

namespace {

// The buildings' names under the keys the game asks: the token in capitals, two by their own.
const std::vector<TextEntry>& BuildingNameTexts()
{
    // These strings are static, and not changed once made, because the entries below are built
    // from their c_str() pointers. A local vector would leave those pointers dangling if an entry
    // keeps them.
    static const std::vector<std::pair<std::string, std::string>> names = [] {
        std::vector<std::pair<std::string, std::string>> made;
        for (int type = 0; type < kBuildingCount; ++type) {
            // Key and text both start from the token: type 20, "steel_factory", becomes the key
            // "STEEL_FACTORY" with the text "Steel factory".
            const std::string token = kBuildingTokens[type];
            std::string key = token, text = token;
            // toupper is undefined for a negative value other than EOF, which a plain char may
            // hold, hence the cast to unsigned char here and below.
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::replace(text.begin(), text.end(), '_', ' ');
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            // Only the key is replaced, so the capitals made above are dropped while the text
            // stays "Radio factory".
            if (type == 48)
                key = "radio_factory";
            // This key differs from the token in spelling as well as in case, so it can't be
            // derived from kBuildingTokens. The text still comes from the token and reads
            // "Synthetic oil factory".
            if (type == 49)
                key = "syntetic_oil_factory";
            made.emplace_back(key, text);
        }
        return made;
    }();
    // Must stay after the names, since it reads them while it is initialised. The loop binds by
    // reference; a copy of each pair would die at the end of its turn and take the pointed-to
    // characters with it.
    static const std::vector<TextEntry> texts = [] {
        std::vector<TextEntry> made;
        for (const auto& [key, text] : names)
            made.push_back({key.c_str(), text.c_str()});
        return made;
    }();
    return texts;
}

} // namespace

// The month names, start-up messages, button words and country names. They head the text table, so
// a later source that goes through the key check can't replace one of them.
const std::vector<TextEntry>& ShownTexts()
{
    static const std::vector<TextEntry> texts = {
        {"JANUARY", "January"},
        {"FEBRUARY", "February"},
        {"MARCH", "March"},
        {"APRIL", "April"},
        {"MAY", "May"},
        {"JUNE", "June"},
        {"JULY", "July"},
        {"AUGUST", "August"},
        {"SEPTEMBER", "September"},
        {"OCTOBER", "October"},
        {"NOVEMBER", "November"},
        {"DECEMBER", "December"},
        {"INIT_SOUND", "Starting sound"},
        {"INIT_INTERFACE", "Starting the interface"},
        {"INIT_GAMEMAP_SPRITES", "Loading map pictures"},
        {"INIT_GLOBALS", "Preparing the world"},
        {"INIT_PROVINCES", "Reading provinces"},
        {"INIT_SCENARIO", "Reading the scenario"},
        {"INIT_SCRIPT", "Reading the scripts"},
        {"OK", "OK"},
        {"CANCEL", "Cancel"},
        // The names of the sample's countries, by tag.
        {"ENG", "England"},
        {"FRA", "France"},
        {"GER", "Germany"},
        {"SWE", "Sweden"},
        {"TUR", "Turkey"},
        {"AUS", "Austria"},
        {"RUS", "Russia"},
        {"PRU", "Prussia"},
        {"DAN", "Denmark"},
        {"NIP", "Japan"},
        {"AST", "Australia"},
        {"NWZ", "New Zealand"},
        {"USA", "United States"},
        {"MIN", "Minor Nation"},
        {"REB", "Rebels"},
    };
    return texts;
}

// Ten tables are written, but only text.csv gets entries; the other nine hold just the heading and
// the end row. The first failed write ends the work with false, and tables written before it stay
// on disk.
bool WriteTextTables(const std::string& dataFolder)
{
    static const char* const kFiles[] = {
        "modtext.csv",        "newtext.csv",    "text.csv",       "event_text.csv",
        "province_names.csv", "tech_names.csv", "unit_names.csv", "world_names.csv",
        "scenario_text.csv",  "extra_txt.csv",
    };
    for (const char* file : kFiles) {
        std::string rows = "#KEY;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;"
                           "HUNGARIAN;DUTCH;X\r\n";
        if (std::string(file) == "text.csv") {
            // A copy, because the shared list must not grow. The four lists joined here go in
            // without a key check, so their keys have to differ from one another; the set below
            // only guards what is added later.
            std::vector<TextEntry> entries = ShownTexts();
            entries.insert(entries.end(), WindowTexts().begin(), WindowTexts().end());
            entries.insert(entries.end(), UnitNameTexts().begin(), UnitNameTexts().end());
            entries.insert(entries.end(), FrontEndTexts().begin(), FrontEndTexts().end());
            // A key twice in one table would leave the first text unused.
            std::set<std::string> known;
            // Seeds the set with the keys already in the table, so that the lists below can add
            // only new ones.
            for (const TextEntry& entry : entries)
                known.insert(entry.key);
            // The report's menu entries stand before the player's plain ones.
            for (const TextEntry& entry : ReportTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            // insert(...).second is true only when the key was not yet known, so the order of
            // these loops is an order of precedence. A key in both ReportTexts and PlayerTexts
            // keeps the report's text, and a repeat within one list keeps its first. Moving a loop
            // can change which text is shown.
            for (const TextEntry& entry : PlayerTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : BuildingNameTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : DiplomacyTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : ProposalTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : ProvinceWindowTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : MarketWindowTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : NationTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : ForcesTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : UnitsInHandTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : ResearchTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : BattleConvoyTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : GameBoxTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : DialogTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : MessageTexts()) {
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            }
            for (const TextEntry& entry : EventTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : ExportTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : EffectTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : FactoryTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            // Last in the order of precedence: a pop drift text is used only if no list above has
            // its key.
            for (const TextEntry& entry : PopDriftTexts())
                if (known.insert(entry.key).second)
                    entries.push_back(entry);
            for (const TextEntry& entry : entries) {
                // The table writes a line break as backslash and 'n'; a raw one would end the row.
                std::string text;
                // Only the line break is translated. A semicolon in a text would be taken as a
                // column break and shift the rest of the row, so the texts must not contain one.
                for (const char c : std::string(entry.text))
                    text += c == '\n' ? std::string("\\n") : std::string(1, c);
                rows += entry.key;
                // One column for each of the ten languages in the heading. The first is the plain
                // text and the others carry their number, so a reader using the wrong column shows
                // it: the row for OK runs "OK;OK;OK [1];" and on to "OK [9];X".
                for (int column = 0; column < 10; ++column) {
                    rows += ';';
                    rows += text;
                    if (column > 0)
                        rows += " [" + std::to_string(column) + "]";
                }
                rows += ";X\r\n";
            }
        }
        rows += "#EOF;;;;;;;;;;;X\r\n";
        if (!WriteBinaryFile(dataFolder + "/config/" + file,
                             std::vector<uint8_t>(rows.begin(), rows.end())))
            return false;
    }
    return true;
}

// The file names of the sound effects: three numbered clips for each of four combat kinds,
// Combat_Cavalry_1.wav to Combat_MinorShip_3.wav, then thirty single ones, 42 in all. The names go
// to disk exactly as spelled, so their uneven capitals matter on a file system that tells case
// apart.
const std::vector<std::string>& EffectFiles()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const char* kind : {"Cavalry", "Infantry", "MajorShip", "MinorShip"})
            for (int i = 1; i <= 3; ++i)
                names.push_back(std::string("Combat_") + kind + "_" + std::to_string(i) + ".wav");
        for (const char* name :
             {"DeclarationofWar",     "GI_ChatMessage",    "GI_ErrorBlip",
              "GI_FailureBlip",       "GI_InfantryMove",   "GI_InfantrySelected",
              "GI_MessageWindow",     "GI_MinorBlip",      "GI_SuccessBlip",
              "GI_ValidClick",        "Misc_AddWorkers",   "Misc_Attention",
              "Misc_CoalingStation",  "Misc_ElectionHeld", "Misc_Fortification",
              "Misc_Infrastructure",  "Misc_Missionary",   "Misc_NewFactory",
              "Misc_Peace",           "Misc_revolt",       "Misc_TradingPost",
              "UI_CavalryMove",       "UI_CavalrySelect",  "UI_LandUnitFinished",
              "UI_NavalUnitFinished", "UI_SailMove",       "UI_SailSelected",
              "UI_SteamMove",         "UI_SteamSelected",  "UI_TechnologyFinished"})
            names.push_back(std::string(name) + ".wav");
        return names;
    }();
    return files;
}

// Builds a complete WAV file in memory: a 44-byte header and then one byte per sample. The count
// must not be negative, as it is cast to an unsigned size, and should be even, since RIFF chunks
// are padded to an even length and no pad byte is added here.
std::vector<unsigned char> SilentWave(int samples)
{
    std::vector<unsigned char> bytes;
    // WAV numbers are little-endian; shifting the lowest byte out first gives that order whatever
    // the host's own is.
    auto put32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&bytes](uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&bytes](const char* t) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(t[i]));
    };
    const uint32_t rate = 22050;
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. The 36 are "WAVE" (4), the
    // format chunk (8 + 16) and the data chunk's head (8), so 220 samples give 256 in a file of
    // 264 bytes.
    put32(36 + static_cast<uint32_t>(samples));
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Bytes per second. It equals the sample rate only because a sample is one channel of one
    // byte; stereo or 16-bit sound would need this and the block size below changed as well.
    put32(rate);
    put16(1);
    put16(8);
    tag("data");
    put32(static_cast<uint32_t>(samples));
    // 8-bit PCM is unsigned, so the resting level is the middle value 0x80; zeros would be the
    // lowest level, not silence.
    bytes.resize(bytes.size() + static_cast<size_t>(samples), 0x80); // 8-bit silence
    return bytes;
}

bool WriteSilentEffects(const std::string& dataFolder)
{
    // 220 samples at 22050 a second last about ten milliseconds. Each effect gets the same bytes.
    const std::vector<unsigned char> wave = SilentWave(220);
    for (const std::string& file : EffectFiles())
        if (!WriteBinaryFile(dataFolder + "/sfx/wave/" + file,
                             std::vector<uint8_t>(wave.begin(), wave.end())))
            return false;
    return true;
}

// Writes one plain sprite with its script, then a bitmap and a script for each entry of
// UnitSpriteFiles, and last two things that a scan of the folder should ignore.
bool WriteUnitSprites(const std::string& dataFolder)
{
    constexpr int kFrames = 4;
    constexpr int kSize = 8;
    std::vector<uint8_t> pixels(size_t(kFrames * kSize * kSize), 0);
    // The frames lie side by side in a strip of 32 by 8 pixels. Each keeps a one-pixel border of
    // index 0 and is filled with its own colour, 20 to 23: x = 9 falls in frame 1 and gets 21.
    for (int y = 1; y < kSize - 1; ++y)
        for (int x = 0; x < kFrames * kSize; ++x)
            if (x % kSize != 0 && x % kSize != kSize - 1)
                pixels[size_t(y * kFrames * kSize + x)] = uint8_t(20 + x / kSize);
    // The frame count is written out in the script, so it has to follow kFrames by hand.
    const std::string script = "# The units of the sample world\r\n"
                               "sprite = {\r\n"
                               "\tbitmap = \"units.bmp\"\r\n"
                               "\tframes = 4\r\n"
                               "\tspeed = 10\r\n"
                               "}\r\n";
    if (!WriteBinaryFile(dataFolder + "/gfx/map/units/bmp/units.bmp",
                         EncodeBmp8(kFrames * kSize, kSize, pixels, ScreenPalette())) ||
        !WriteBinaryFile(dataFolder + "/gfx/map/units/units.txt",
                         std::vector<uint8_t>(script.begin(), script.end())))
        return false;
    for (const UnitSpriteFile& file : UnitSpriteFiles()) {
        constexpr int kSide = kUnitFrameSize;
        const int width = kSide * file.frames;
        std::vector<uint8_t> strip(size_t(width * kSide), 0);
        // The same layout as above with a border of two pixels, so a frame has to be more than
        // four pixels wide to show anything. The colour goes up by one per frame from the file's
        // firstColour, which makes a wrong frame or file visible by its colour.
        for (int y = 2; y < kSide - 2; ++y)
            for (int x = 0; x < width; ++x)
                if (x % kSide >= 2 && x % kSide < kSide - 2)
                    strip[size_t(y * width + x)] = uint8_t(file.firstColour + x / kSide);
        const std::string text = "sprite = {\r\n"
                                 "\tbitmap = \"" +
                                 file.bitmap + "\"\r\n\torigin = { x = 8 y = 8 }\r\n\tframes = " +
                                 std::to_string(file.frames) +
                                 "\r\n\tspeed = " + std::to_string(file.speed) + "\r\n}\r\n";
        if (!WriteBinaryFile(dataFolder + "/gfx/map/units/bmp/" + file.bitmap,
                             EncodeBmp8(width, kSide, strip, ScreenPalette())) ||
            !WriteBinaryFile(dataFolder + "/gfx/map/units/" + file.name,
                             std::vector<uint8_t>(text.begin(), text.end())))
            return false;
    }
    // What the scan passes over: a name with "@" third, and a folder with the ending.
    const std::string skipped = "sprite = { bitmap = \"units.bmp\" frames = 4 }\r\n";
    // A failure to make the folder is not reported; only the write after it decides the result.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder + "/gfx/map/units/x.spr", ignored);
    return WriteBinaryFile(dataFolder + "/gfx/map/units/t-@army a-stand.spr",
                           std::vector<uint8_t>(skipped.begin(), skipped.end()));
}

// Lists 35 sprites: a default one, then for each of two unit types a standing one without
// direction, eight standing and eight walking ones. The names are made of keys, such as "c-min
// t-army a-walk d-ne.spr" with the bitmap army_walk_ne.bmp.
const std::vector<UnitSpriteFile>& UnitSpriteFiles()
{
    static const std::vector<UnitSpriteFile> files = [] {
        std::vector<UnitSpriteFile> list;
        int colour = 40;
        // Each file takes as many colours as it has frames, so no two frames share one. The
        // default sprite has 40 and 41, the army's first 42 and 43, and its walk to the north
        // starts at 60. The 102 frames end at 141; a longer list must stay within 255, as the
        // pixels are bytes.
        auto add = [&](const std::string& name, const std::string& bitmap, int frames, int speed) {
            list.push_back({name, bitmap, frames, speed, colour});
            colour += frames;
        };
        add("default.spr", "default.bmp", 2, 20);
        static const char* const kDirections[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
        for (const char* type : {"army", "frigate"}) {
            const std::string keys = std::string("c-min t-") + type;
            const std::string stem = std::string(type) + "_";
            add(keys + " a-stand.spr", stem + "stand.bmp", 2, 20);
            for (const char* d : kDirections)
                add(keys + " a-stand d-" + d + ".spr", stem + "stand_" + d + ".bmp", 2, 20);
            for (const char* d : kDirections)
                add(keys + " a-walk d-" + d + ".spr", stem + "walk_" + d + ".bmp", 4, 8);
        }
        return list;
    }();
    return files;
}

bool WriteInterfacePictures(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    const std::string folder = dataFolder + "/gfx/interface/";
    // Fills a picture with one palette index and can set its four corner pixels to index 0. Width
    // and height must be at least 1 for the corner positions to exist.
    auto solid = [&](const std::string& name, int width, int height, uint8_t index, bool corners) {
        std::vector<uint8_t> pixels(size_t(width * height), index);
        if (corners) {
            pixels[0] = 0;
            pixels[size_t(width - 1)] = 0;
            pixels[size_t((height - 1) * width)] = 0;
            pixels[size_t(height * width - 1)] = 0;
        }
        return WriteBinaryFile(folder + name, EncodeBmp8(width, height, pixels, palette));
    };
    struct Set {
        const char* name;
        int cap, centre, height;
    };
    static const char* const kLooks[4] = {"plain", "over", "down", "dis"};
    // Two button sizes in four looks, each as a centre and two end caps, give 24 bitmaps with
    // names like tb_over_l.bmp. Only the caps get the index 0 corners; the centre stays solid.
    for (const Set& set : {Set{"tb", 6, 8, 24}, Set{"tbsmall", 4, 6, 18}})
        for (int look = 0; look < 4; ++look) {
            const std::string stem = std::string(set.name) + "_" + kLooks[look];
            const uint8_t colour = uint8_t(kLookColours[look]);
            if (!solid(stem + "_c.bmp", set.centre, set.height, colour, false) ||
                !solid(stem + "_l.bmp", set.cap, set.height, colour, true) ||
                !solid(stem + "_r.bmp", set.cap, set.height, colour, true))
                return false;
        }
    // Each of the 256 pixels holds its own position as index, so the 16 by 16 picture uses every
    // palette entry once.
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    if (!WriteBinaryFile(dataFolder + "/gfx/palette/tb2.bmp", EncodeBmp8(16, 16, entries, palette)))
        return false;
    // The three pieces share a width of 244, and their heights of 40, 688 and 40 add up to 768.
    // Their colours differ, so the joins can be seen.
    if (!solid("top.bmp", 244, 40, 40, false) || !solid("middle.bmp", 244, 688, 41, false) ||
        !solid("bottom.bmp", 244, 40, 42, false))
        return false;
    for (const char* name : {"cursor_active.bmp", "cursor_inactive.bmp"}) {
        std::vector<Rgb> pixels(16 * 16, Rgb{0, 255, 0}); // the key colour around an arrow
        // Row y is filled from the left edge to column y / 2, from one pixel at the top to eight
        // in row 15. Character 7 is the first after "cursor_", so 'a' picks white for the active
        // cursor and the inactive one is grey.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x <= y / 2; ++x)
                pixels[size_t(y * 16 + x)] =
                    name[7] == 'a' ? Rgb{255, 255, 255} : Rgb{128, 128, 128};
        if (!WriteBinaryFile(folder + name, EncodeBmp24(16, 16, pixels)))
            return false;
    }
    return true;
}

bool WriteStartUpPictures(const std::string& dataFolder)
{
    // The loading pictures: a 24-bit diagonal ramp that covers every pixel, so a tint shows.
    for (const auto& [name, width, height] :
         {std::tuple{"load_1024.bmp", 1024, 768}, std::tuple{"load_1280.bmp", 1280, 1024}}) {
        // Width is widened before the multiplication, so the size is computed as size_t. Red rises
        // from 128 at the left to 254 at the right and green from 64 at the top to 190 at the
        // bottom, so both stay within a byte and no pixel is black.
        std::vector<Rgb> pixels(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] =
                    Rgb{uint8_t(128 + (x * 127) / width), uint8_t(64 + (y * 127) / height), 160};
        if (!WriteBinaryFile(dataFolder + "/gfx/" + name, EncodeBmp24(width, height, pixels)))
            return false;
    }
    // The shared palettes start-up looks up: a BMP one and two 768-byte RGB ones.
    const Palette palette = ScreenPalette();
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    if (!WriteBinaryFile(dataFolder + "/gfx/palette/blob.bmp",
                         EncodeBmp8(16, 16, entries, palette)))
        return false;
    // The .act file is bare colour bytes, red, green and blue for each entry in palette order,
    // without a header.
    std::vector<uint8_t> act;
    for (const Rgb& colour : palette) {
        act.push_back(colour.r);
        act.push_back(colour.g);
        act.push_back(colour.b);
    }
    // The bars' palette: the five bar colours, black and the empty part's grey, and no black
    // at the shadow entry 1, so that the bar's black is drawn as black.
    Palette bars = palette;
    bars[1] = Rgb{1, 1, 1};
    const Rgb kBarEntries[] = {{0, 255, 0}, {128, 255, 0}, {255, 255, 0}, {255, 160, 0},
                               {255, 0, 0}, {0, 0, 0},     {48, 48, 48}};
    // The seven colours fill entries 249 to 255, from green at 249 through red at 253 to black at
    // 254 and grey at 255. An eighth would run past the palette's end unless the start moved down.
    for (size_t i = 0; i < std::size(kBarEntries); ++i)
        bars[249 + i] = kBarEntries[i];
    std::vector<uint8_t> barAct;
    for (const Rgb& colour : bars) {
        barAct.push_back(colour.r);
        barAct.push_back(colour.g);
        barAct.push_back(colour.b);
    }
    return WriteBinaryFile(dataFolder + "/gfx/palette/arrows.act", act) &&
           WriteBinaryFile(dataFolder + "/gfx/palette/statusbar.act", barAct);
}

// The single entry point for all of these files. The && chain runs the writers in order and skips
// the rest after a failure, so false means a partly filled folder, with no word on which writer
// failed.
bool WriteToolkitFiles(const std::string& dataFolder)
{
    return WriteTextTables(dataFolder) && WriteSilentEffects(dataFolder) &&
           WriteUnitSprites(dataFolder) && WriteInterfacePictures(dataFolder) &&
           WriteStartUpPictures(dataFolder) && WriteWindowArt(dataFolder) &&
           WriteMessageFiles(dataFolder) && WritePlayerArt(dataFolder) &&
           WriteReportPalettes(dataFolder) && WriteDiplomacyArt(dataFolder) &&
           WriteProposalArt(dataFolder) && WriteProvinceWindowArt(dataFolder) &&
           WriteFrontEndPictures(dataFolder) && WriteGameBoxArt(dataFolder) &&
           WriteDialogFiles(dataFolder) && WriteNationArt(dataFolder) &&
           WriteForcesArt(dataFolder) && WriteResearchArt(dataFolder) &&
           WriteFactoryArt(dataFolder) && WriteMarketWindowArt(dataFolder) &&
           WriteUnitsInHandArt(dataFolder) && WriteBattleConvoyArt(dataFolder);
}

} // namespace worldgen

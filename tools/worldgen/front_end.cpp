/*
 * Builds what the game's opening pages and tutorial show and read: their texts, their pictures,
 * the nation lists of a scenario's header, and the tutorial's scenarios and scripts. Pictures go
 * from a buffer of palette indices through a BMP encoder to a file, while lists, chapters and
 * scripts are returned as text for the caller to store. Apart from ButtonFrames, which also paints
 * the labelled buttons of WriteFrontEndPictures, the public functions do not call one another and
 * may run in any order. The scripts name messages by the stems of text keys kept here, so both
 * must change together.
 */
#include "worldgen/front_end.h"

#include "worldgen/bmp_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace worldgen {

namespace {

// The keys the front-end pages show.
const std::vector<TextEntry> kPageTexts = {
    // The layout of dates that start-up reads.
    {"DATE", "M D, Y"},
    {"FEMAINBTN_SINGLE", "Single Player"},
    {"FEMAINBTN_MULTIPLAYER", "Multiplayer"},
    {"FEMAINBTN_CREDITS", "Credits"},
    {"FEMAINBTN_EXIT", "Exit"},
    {"FETUTORIAL_1", "Chapter 1"},
    {"FETUTORIAL_2", "Chapter 2"},
    {"FETUTORIAL_3", "Chapter 3"},
    {"FETUTORIAL_4", "Chapter 4"},
    {"FETUTORIAL_5", "Chapter 5"},
    {"FETUTORIAL_6", "Chapter 6"},
    {"FETUTORIAL_7", "Back"},
    {"FEBTN_OPTIONS", "Options"},
    {"FEBTN_START", "Start"},
    {"FEBTN_ACCEPT", "Accept"},
    {"FEBTN_BACK", "Back"},
    {"FEBTN_CANCEL", "Cancel"},
    {"FEBTN_VICTORY", "Victory"},
    {"FEVIC_HEADER", "How the game is won"},
    {"FEVIC_STANDARD", "The game ends in the year"},
    {"FESTR_SCENARIOS", "Scenarios"},
    {"FESTR_SAVEDGAMES", "Saved Games"},
    {"FESTR_NOSCENARIO", "Choose a scenario"},
    {"FESTR_NOCOUNTRY", "Choose a nation"},
    {"FESTR_CHANGECOUNTRY", "Right-click a shield to change it"},
    {"FESTR_STARTDATE", "Starts %s"},
    {"FEOPT_HEADER", "Game Options"},
    {"FEOPT_OK", "OK"},
    {"FEOPT_DIFFICULTY", "Difficulty"},
    {"FEOPT_AIAGGRE", "AI Aggressiveness"},
    {"FEOPT_GAMESPEED", "Game Speed"},
    {"FEOPT_FOGOFWAR", "Fog of War"},
    {"FEOPT_AUTOSAVE", "Autosave"},
    {"FEOPT_COUNTERS", "Counters"},
    {"FEOPT_OFF", "Off"},
    {"FEOPT_ON", "On"},
    {"FEOPT_GAMESPEED2", "Speed 2"},
    {"FEOPT_GAMESPEED3", "Speed 3"},
    {"FEOPT_GAMESPEED4", "Speed 4"},
    {"FEOPT_GAMESPEED5", "Speed 5"},
    {"FEOPT_GAMESPEED6", "Speed 6"},
    {"FEOPT_GAMESPEED7", "Speed 7"},
    {"FEOPT_AI_LEVEL1", "Timid"},
    {"FEOPT_AI_LEVEL2", "Careful"},
    {"FEOPT_AI_LEVEL3", "Normal"},
    {"FEOPT_AI_LEVEL4", "Bold"},
    {"FEOPT_AI_LEVEL5", "Reckless"},
    {"FE_DIFFI1", "Very Hard"},
    {"FE_DIFFI2", "Hard"},
    {"FE_DIFFI3", "Normal"},
    {"FE_DIFFI4", "Easy"},
    {"FE_DIFFI5", "Very Easy"},
    {"FEOPT_AUTOSAVE1", "Never"},
    {"FEOPT_AUTOSAVE2", "Monthly"},
    {"FEOPT_AUTOSAVE3", "Quarterly"},
    {"FEOPT_AUTOSAVE4", "Half-yearly"},
    {"FEOPT_AUTOSAVE5", "Yearly"},
    {"FECLI_HOSTSET1", "%s is now "},
    {"FECLI_HOSTSET2", "%s"},
    {"COTIW_PRESTIGE", "Prestige"},
    {"COTIW_INDP", "Industry"},
    {"COTIW_MILP", "Military"},
    {"JW_NO_NAME_SERVER", "The lobby server cannot be reached."},
    {"JW_NAME", "Online Lobby"},
    {"JW_WRONG_VERSION", "That game runs another version."},
    {"JW_GAME_NAME", "Sunderlines"},
    {"JW_NO_CHANNEL", "No channel"},
    {"JW_GAME_CHANNEL_FOUND", "Channel found."},
    {"JW_SERVER_TIMED_OUT", "The lobby server did not answer in time."},
    {"JW_CONNECTION_BROKE", "The connection to the lobby broke off."},
    {"JW_GAME_NOT_FOUND", "The lobby does not know this game."},
    {"JW_CHANNEL_NOT_FOUND", "The lobby has no such channel."},
    {"JW_NO_CONNECTION", "No connection to the lobby."},
    {"JW_NOT_CREATE_CONNECT_THREAD", "The lobby connection could not be started."},
    {"JW_NOT_CREATE_STATUS_THREAD", "The lobby status could not be shown."},
    {"JW_CHOOSE_CHANNEL", "Choose a channel."},
    {"JW_GETTING_CHANNEL_LIST", "Getting the channel list..."},
    {"JW_CHANGING_CHANNEL", "Changing the channel..."},
    {"JW_ERROR_RPC_THREAD", "The lobby connection could not be run."},
    {"JW_PLAYER_LOGGED_IN_TO_CHANNEL", "has entered the channel."},
    {"JW_USER_LEFT_CHANNEL", "has left the channel."},
    {"JW_GAME_EXISTS", "A game of that name exists."},
    {"JW_GAME_LIMIT_REACHED", "The lobby holds no more games."},
    {"JW_GAME_OK", "Done."},
    {"JW_GAME_FULL", "That game is full."},
    {"JW_GAME_JOINED_FAILED_NOT_EXIST", "That game does not exist."},
    {"JW_GAME_LEAVE_HOST", "The host cannot leave the game."},
    {"JW_USER_EXISTS_CHANNEL", "Your name is already in use in this channel."},
    {"JW_RPC_UPDATE_MESSAGE_GAME_LAUNCH", "A game started at "},
    {"JW_RPC_UPDATE_MESSAGE_GAME_FORCE_LEAVE", "The host has left, and the game is closed."},
    {"JW_HOST_GAME_NAME", "'s game"},
    {"JW_GAME_STARTED_WITH_NAME", "hosts the game "},
    {"JW_GAME_INFO_IP_ADDRESS", "Address: "},
    {"JW_VERSION", "Version: "},
    {"JW_GAME_INFO_HOSTED_BY", "Host: "},
    {"JW_GAME_INFO_PLAYERS", "Players:"},
    {"LANTHOR_CHAT_HEADLINE", "Chat"},
    {"LANTHOR_PLAYER_LIST_HEADLINE", "Players"},
    {"LANTHOR_CURRENT_GAMES_HEADLINE", "Games"},
    {"LANTHOR_GAME_INFO", "Game"},
    {"FECONNBTN_IPX", "Local Network"},
    {"FECONNBTN_LANTHOR", "Online Lobby"},
    {"FECONNBTN_TCPIP", "TCP/IP"},
    {"FECONN_ENTERNAME", "Your name"},
    {"FETCPIPXBTN_HOST", "Host"},
    {"FETCPIPXBTN_JOIN", "Join"},
    {"FETCPIPX_CHOOSEGAME", "Choose a game"},
    {"FETCPIPX_IPADDRESS", "Address"},
    {"FETCP_FAIL", "No connection"},
    {"FETCP_FAILTEXT", "No game answered at %s."},
    {"FEBTN_BAN", "Ban"},
    {"FESTR_PLAYERS", "Players"},
    {"FESTR_NOSELECTION", "no nation"},
    {"FESTR_WAITSCENARIO", "Waiting for the host's choice"},
    {"DOWNLOADPERC", "Receiving the file: %d%%"},
    {"BAN_HEADER", "Removed"},
    {"BAN_TEXT", "The host has removed you from the game."},
    {"JOINMPGAME", "Joined:"},
    {"LEFTMPGAME", "Left:"},
    {"CLIENTLEFT", "Left the game:"},
    {"HOSTLEFT", "The host has left the game."},
    {"BZIP_COMPRESSION_FAILED", "The file could not be packed."},
    {"BZIP_DECOMPRESSION_FAILED", "The received file could not be unpacked."},
};

// The names of the countries of the full-size scenario that the sample does not name.
const TextEntry kFullCountryNames[] = {
    {"ALB", "Albania"},
    {"BOS", "Bosnia"},
    {"BUL", "Bulgaria"},
    {"CRO", "Croatia"},
    {"CYP", "Cyprus"},
    {"GRE", "Greece"},
    {"MOL", "Moldavia"},
    {"MON", "Montenegro"},
    {"ROM", "Romania"},
    {"SER", "Serbia"},
    {"WAL", "Wallachia"},
    {"SWI", "Switzerland"},
    {"SLO", "Slovakia"},
    {"BOH", "Bohemia"},
    {"DZG", "Danzig"},
    {"KRA", "Krakow"},
    {"CRI", "Crimea"},
    {"EST", "Estonia"},
    {"HUN", "Hungary"},
    {"LIT", "Lithuania"},
    {"LIV", "Livonia"},
    {"POL", "Poland"},
    {"SLV", "Slovenia"},
    {"RUT", "Ruthenia"},
    {"SIE", "Silesia"},
    {"UKR", "Ukraine"},
    {"NGF", "North German Federation"},
    {"SGF", "South German Federation"},
    {"BAD", "Baden"},
    {"BAY", "Bavaria"},
    {"BRA", "Brandenburg"},
    {"BRE", "Bremen"},
    {"FRM", "Frankfurt"},
    {"HAM", "Hamburg"},
    {"HAN", "Hanover"},
    {"HED", "Hesse-Darmstadt"},
    {"HEK", "Hesse-Kassel"},
    {"HLS", "Holstein"},
    {"LUB", "Lubeck"},
    {"LUX", "Luxembourg"},
    {"OLD", "Oldenburg"},
    {"SAX", "Saxony"},
    {"SCH", "Schleswig"},
    {"WUR", "Wurttemberg"},
    {"COB", "Coburg"},
    {"LIP", "Lippe"},
    {"MEC", "Mecklenburg"},
    {"ITA", "Italy"},
    {"LOM", "Lombardy"},
    {"PAR", "Parma"},
    {"MOD", "Modena"},
    {"PAP", "Papal States"},
    {"SAR", "Sardinia"},
    {"SIC", "Two Sicilies"},
    {"TUS", "Tuscany"},
    {"VEN", "Venetia"},
    {"FIN", "Finland"},
    {"NOR", "Norway"},
    {"SCA", "Scandinavia"},
    {"BEL", "Belgium"},
    {"CAT", "Catalonia"},
    {"FLA", "Flanders"},
    {"WLL", "Wallonia"},
    {"IRE", "Ireland"},
    {"HOL", "Netherlands"},
    {"POR", "Portugal"},
    {"SCO", "Scotland"},
    {"SPA", "Spain"},
    {"PER", "Persia"},
    {"NEJ", "Nejd"},
    {"AFG", "Afghanistan"},
    {"EGY", "Egypt"},
    {"KHI", "Khiva"},
    {"BUK", "Bukhara"},
    {"KOK", "Kokand"},
    {"OMA", "Oman"},
    {"ADE", "Aden"},
    {"ABU", "Abu Dhabi"},
    {"TRA", "Trucial Coast"},
    {"MYS", "Mysore"},
    {"HYD", "Hyderabad"},
    {"NAG", "Nagpur"},
    {"BAS", "Bastar"},
    {"ORI", "Orissa"},
    {"BUN", "Bundelkhand"},
    {"AWA", "Awadh"},
    {"GWA", "Gwalior"},
    {"BHO", "Bhopal"},
    {"IND", "India"},
    {"JAI", "Jaipur"},
    {"MEW", "Mewar"},
    {"JOD", "Jodhpur"},
    {"BER", "Berar"},
    {"KUT", "Kutch"},
    {"SIN", "Sind"},
    {"MAK", "Makran"},
    {"KAL", "Kalat"},
    {"JAS", "Jaisalmer"},
    {"BIK", "Bikaner"},
    {"PAN", "Punjab"},
    {"SEM", "Semarang"},
    {"LAD", "Ladakh"},
    {"KAS", "Kashmir"},
    {"NEP", "Nepal"},
    {"SIK", "Sikkim"},
    {"BHU", "Bhutan"},
    {"ETH", "Ethiopia"},
    {"LIB", "Liberia"},
    {"ALD", "Algiers"},
    {"MOR", "Morocco"},
    {"TRI", "Tripoli"},
    {"SOK", "Sokoto"},
    {"ZUL", "Zululand"},
    {"SAF", "South Africa"},
    {"HOW", "Hova"},
    {"CHI", "China"},
    {"KOR", "Korea"},
    {"TIB", "Tibet"},
    {"SIA", "Siam"},
    {"ANN", "Annam"},
    {"CAM", "Cambodia"},
    {"BUR", "Burma"},
    {"DAI", "Dai Nam"},
    {"BRU", "Brunei"},
    {"BAL", "Bali"},
    {"MAL", "Malaya"},
    {"JAV", "Java"},
    {"HAW", "Hawaii"},
    {"CSA", "Confederate States"},
    {"CAN", "Canada"},
    {"TEX", "Texas"},
    {"CAL", "California"},
    {"COL", "Columbia"},
    {"NEN", "New England"},
    {"MEX", "Mexico"},
    {"CUB", "Cuba"},
    {"DOM", "Dominican Republic"},
    {"HAI", "Haiti"},
    {"UCA", "Central America"},
    {"PNM", "Panama"},
    {"HON", "Honduras"},
    {"ELS", "El Salvador"},
    {"GUA", "Guatemala"},
    {"NIC", "Nicaragua"},
    {"COS", "Costa Rica"},
    {"DES", "Deseret"},
    {"QUE", "Quebec"},
    {"MTC", "Mato Grosso"},
    {"VNZ", "Venezuela"},
    {"BRZ", "Brazil"},
    {"URU", "Uruguay"},
    {"PRG", "Paraguay"},
    {"ARG", "Argentina"},
    {"CHL", "Chile"},
    {"PEU", "Peru"},
    {"BOL", "Bolivia"},
    {"CLM", "Colombia"},
    {"ATJ", "Aceh"},
    {"HEJ", "Hejaz"},
    {"ECU", "Ecuador"},
    {"TUN", "Tunis"},
    {"NAL", "Natal"},
    {"ORA", "Orange Free State"},
    {"TRN", "Transvaal"},
    {"LUA", "Luang Prabang"},
    {"VIE", "Vientiane"},
    {"NEW", "Newfoundland"},
    {"ZAN", "Zanzibar"},
    {"NAS", "Nassau"},
    {"ANH", "Anhui"},
    {"WEI", "Weihai"},
    {"MEI", "Meiji"},
    {"MAN", "Manchuria"},
    {"CRE", "Crete"},
    {"ION", "Ionian Islands"},
    {"TRE", "Trentino"},
    {"ARM", "Armenia"},
    {"GEO", "Georgia"},
    {"CHE", "Chechnya"},
    {"MUG", "Mughal Empire"},
    {"LUC", "Lucca"},
    {"U00", "Aldmark"},
    {"U01", "Brennland"},
    {"U02", "Corvania"},
    {"U03", "Dunholt"},
    {"U04", "Estmere"},
};

// The descriptions of the nations a player may choose, in both scenarios.
const TextEntry kNationDescriptions[] = {
    {"FULL_ENG_DESC", "An island of traders and shipwrights, with the largest fleet afloat."},
    {"FULL_FRA_DESC", "A restless nation of farmers and craftsmen, proud of its army."},
    {"FULL_RUS_DESC", "Endless land and endless people, slow to move but hard to stop."},
    {"FULL_AUS_DESC", "An old empire of many peoples, held together by its crown."},
    {"FULL_PRU_DESC", "A small kingdom with a great army, looking to unite its neighbours."},
    {"FULL_TUR_DESC", "A vast and weary empire that guards the straits."},
    {"FULL_USA_DESC", "A young republic with a continent to fill."},
    {"FULL_NIP_DESC", "An island empire that has shut its doors to the world."},
    {"SAMPLE_ENG_DESC", "An island nation of traders with a fleet to match."},
    {"SAMPLE_FRA_DESC", "A nation of farmers and craftsmen, proud of its army."},
    {"SAMPLE_GER_DESC", "A land of many small states and growing industry."},
    {"SAMPLE_SWE_DESC", "A northern kingdom of forests, iron and sailors."},
};

// The tutorial scripts' texts.
const TextEntry kTutorialTexts[] = {
    {"TUT_WELCOME_NAME", "A first lesson"},
    {"TUT_WELCOME_DESC", "This lesson shows you the map's colourings."},
    {"TUT_MAPMODES_NAME", "Map modes"},
    {"TUT_MAPMODES_DESC",
     "The buttons at the bottom left colour the map. Press the political button to see who "
     "owns each province."},
    {"TUT_DONE_NAME", "Well done"},
    {"TUT_DONE_DESC", "You know how to read the map. The lesson is over."},
    {"TUT1_WELCOME_NAME", "Welcome, ruler"},
    {"TUT1_WELCOME_DESC",
     "The arrow points at your capital. Scroll the map with the arrow keys three times."},
};

} // namespace

// Joins the page texts, country names, nation descriptions and tutorial texts into one table, in
// that order. Entries are appended as they stand: a key present in two of the lists would appear
// twice, so keep the keys distinct across them.
const std::vector<TextEntry>& FrontEndTexts()
{
    // The lambda runs once, on the first call, and later calls return the same vector. It copies
    // from this file's global tables, so that first call has to come after they are initialised,
    // not from another file's static initialiser.
    static const std::vector<TextEntry> texts = [] {
        std::vector<TextEntry> entries = kPageTexts;
        entries.insert(entries.end(), std::begin(kFullCountryNames), std::end(kFullCountryNames));
        entries.insert(entries.end(), std::begin(kNationDescriptions),
                       std::end(kNationDescriptions));
        entries.insert(entries.end(), std::begin(kTutorialTexts), std::end(kTutorialTexts));
        return entries;
    }();
    return texts;
}

namespace {

// A picture of `frames` frames of w x h through the screen palette: each frame a box of its own
// index with a border of another, and a transparent inside when `hollow`.
std::vector<uint8_t> Framed(int w, int h, int frames, uint8_t fill, uint8_t border, bool hollow)
{
    // The frames lie side by side, so a row is w * frames pixels long. Widening w first makes the
    // whole product a size_t.
    std::vector<uint8_t> pixels(size_t(w) * frames * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * frames; ++x) {
            // With w = 44, x = 50 is column 6 of frame 1.
            const int fx = x % w, f = x / w;
            // The border is two pixels thick on each side. A picture of height 4 is therefore all
            // border, which makes chat_line.bmp a solid bar.
            const bool edge = fx < 2 || fx >= w - 2 || y < 2 || y >= h - 2;
            // Each frame moves its index up by 6: a border of 180 becomes 186 in the second frame.
            // The sum is cut to a byte, so border or fill plus 6 for each further frame has to
            // stay at or below 255. A hollow picture gets index 0 inside, whatever its fill.
            pixels[size_t(y) * w * frames + x] =
                edge ? uint8_t(border + f * 6) : (hollow ? 0 : uint8_t(fill + f * 6));
        }
    return pixels;
}

} // namespace

// A labelled button's four frames, up, hover, pressed and disabled: a bronze rim round a dark
// ground the white, pale and grey labels read on, the ground warmer under the pointer and
// darkest when pressed; disabled, it is dimmer than any button that works.
std::vector<uint8_t> ButtonFrames(int w, int h)
{
    // Indices into the screen palette, in the order up, hover, pressed, disabled; they work out to
    // 80, 116, 38 and 220. The colours hold only as long as ScreenPalette keeps its layout, so a
    // change to the palette has to be followed here.
    constexpr uint8_t kGround[4] = {2 + 2 * 36 + 6, 2 + 3 * 36 + 6, 2 + 36, 218 + 2};
    // The rim in the same order: 165, 208, 215 and 230. It brightens under the pointer and again
    // when pressed, while the ground goes darker on the press.
    constexpr uint8_t kRim[4] = {2 + 4 * 36 + 3 * 6 + 1, 2 + 5 * 36 + 4 * 6 + 2,
                                 2 + 5 * 36 + 5 * 6 + 3, 218 + 12};
    // The sheet has four frames whatever the caller's table says, so a caller must encode it as 4
    // * w pixels wide. That also keeps f within 0 to 3, the range of the two colour tables.
    std::vector<uint8_t> pixels(size_t(w) * 4 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) {
            const int fx = x % w, f = x / w;
            const bool edge = fx < 2 || fx >= w - 2 || y < 2 || y >= h - 2;
            pixels[size_t(y) * w * 4 + x] = edge ? kRim[f] : kGround[f];
        }
    return pixels;
}

namespace {

// A full-screen background: the page's own hue, framed in bronze, with a heading strip above
// and a strip for the page's buttons below, each set off by a line.
std::vector<uint8_t> Background(int shade)
{
    // The encoding call in WriteFrontEndPictures repeats these measures as 1024 and 768; the two
    // have to agree, or the rows would be read at the wrong length.
    constexpr int kWidth = 1024, kHeight = 768;
    // The page's hue is palette index 2 + shade: the shades 1 to 8 in use give indices 3 to 10.
    // The frame comes to 123 and the line to 166.
    const uint8_t body = uint8_t(2 + shade);
    const uint8_t frame = uint8_t(2 + 3 * 36 + 2 * 6 + 1);
    const uint8_t line = uint8_t(2 + 4 * 36 + 3 * 6 + 2);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight, body);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The distance to the nearest side of the screen, 0 on the outermost pixels: at x =
            // 10, y = 5 it is 5.
            const int edge = std::min(std::min(x, kWidth - 1 - x), std::min(y, kHeight - 1 - y));
            uint8_t& pixel = pixels[size_t(y) * kWidth + x];
            // The bronze frame covers distances 0 to 3, then three pixels of the page's hue, then
            // a one-pixel line at distance 7. The lines at rows 68 and 706 are drawn only further
            // in, so they end at that rectangle and do not cross the gap. This leaves rows 8 to 67
            // for the heading and 707 to 759 for the buttons.
            if (edge < 4)
                pixel = frame;
            else if (edge == 7 || ((y == 68 || y == 706) && edge > 7))
                pixel = line;
        }
    return pixels;
}

} // namespace

// Writes the backgrounds first, then the buttons, boxes and frames. Here ok stands in front of
// each write, so after the first failure nothing more is painted or written and the function
// returns false; files written before that stay in place.
bool WriteFrontEndPictures(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    const std::string frontEnd = dataFolder + "/gfx/interface/frontend/";
    bool ok = true;
    // Each page has a shade of its own, so that the pages can be told apart at a glance.
    const struct {
        const char* name;
        int shade;
    } kBackgrounds[] = {{"bg_start.bmp", 1},    {"bg_start1.bmp", 2},   {"bg_start2.bmp", 3},
                        {"bg_tutorial.bmp", 4}, {"bg_frontend.bmp", 7}, {"endgame.bmp", 8}};
    for (const auto& background : kBackgrounds)
        ok = ok && WriteBinaryFile(frontEnd + background.name,
                                   EncodeBmp8(1024, 768, Background(background.shade), palette));
    // The measures are those of one frame, and the path is complete because some pictures belong
    // in the interface folder itself and not in its front-end subfolder. The fields are filled by
    // position, so a new field belongs at the end, with a default, unless every row is changed
    // too.
    const struct {
        std::string path;
        int w, h, frames;
        uint8_t fill, border;
        bool hollow;
        // Rows that leave this out are painted by Framed; the two button sheets set it and are
        // painted by ButtonFrames.
        bool labelled = false;
    } kPictures[] = {
        {frontEnd + "btn_frontend_big.bmp", 200, 32, 4, 86, 200, false, true},
        {frontEnd + "btn_frontend.bmp", 120, 28, 4, 86, 200, false, true},
        {frontEnd + "box_options.bmp", 440, 260, 1, 44, 200, false},
        {frontEnd + "plate.bmp", 400, 520, 1, 44, 200, false},
        {frontEnd + "box_doublesize.bmp", 240, 84, 1, 44, 200, false},
        {frontEnd + "box_triplesize.bmp", 240, 150, 1, 44, 200, false},
        {dataFolder + "/gfx/interface/chat_line.bmp", 744, 4, 1, 200, 200, false},
        {frontEnd + "scenariomap_frame.bmp", 320, 224, 1, 0, 215, true},
        {dataFolder + "/gfx/interface/shield_border.bmp", 28, 20, 1, 0, 215, true},
        {dataFolder + "/gfx/interface/flagframe_mn_black.bmp", 44, 40, 2, 0, 180, true},
    };
    for (const auto& picture : kPictures) {
        // The width of the whole sheet: four frames of 200 make 800. A labelled row must state 4
        // frames, since ButtonFrames paints exactly that many and the encoder is given this width.
        const int width = picture.w * picture.frames;
        const std::vector<uint8_t> pixels =
            picture.labelled ? ButtonFrames(picture.w, picture.h)
                             : Framed(picture.w, picture.h, picture.frames, picture.fill,
                                      picture.border, picture.hollow);
        // Both encoders are handed the same palette indices together with the palette. The
        // labelled buttons are stored with 24 bits a pixel, the others with 8. The same flag
        // chooses painter and encoder, so a row cannot end up with one and not the other.
        ok = ok &&
             WriteBinaryFile(picture.path, picture.labelled
                                               ? EncodeBmp24(width, picture.h, pixels, palette)
                                               : EncodeBmp8(width, picture.h, pixels, palette));
    }
    return ok;
}

// Looks a tag up among the sample's four nations, by exact, case-sensitive comparison: "SWE" gives
// 66.
int SampleNationNumber(const std::string& tag)
{
    static const struct {
        const char* tag;
        int number;
    } kNumbers[] = {{"GER", 30}, {"SWE", 66}, {"ENG", 69}, {"FRA", 72}};
    for (const auto& known : kNumbers)
        if (tag == known.tag)
            return known.number;
    // An unknown tag gives 0, the number that FrontEndHeaderLists writes for a province without an
    // owner, so no nation may be numbered 0.
    return 0;
}

// Writes six lines for a scenario's header: four rankings as pairs of nation number and score,
// then the capitals indexed by nation number and the owners indexed by province number. The
// numbers serve as vector indices, so nations and provinces must not be negative. Without nations
// the rankings are empty and the two indexed lists hold a single 0.
std::string FrontEndHeaderLists(const std::vector<FrontEndNation>& nations)
{
    // The scores are made up from the order of the list: the first nation gets first, each later
    // one step less. Nations 30 and 66 give "total = { 30 400 66 350 }". Reordering the nations
    // therefore changes all four rankings alike.
    auto pairs = [&](const char* name, int first, int step) {
        std::string line = std::string("    ") + name + " = {";
        int score = first;
        for (const FrontEndNation& nation : nations) {
            line += " " + std::to_string(nation.number) + " " + std::to_string(score);
            // Nothing stops the fall at zero: prestige, from 100 by 20, reaches 0 at the sixth
            // nation and turns negative at the seventh.
            score -= step;
        }
        return line + " }\n";
    };
    std::string text = pairs("total", 400, 50) + pairs("military", 300, 40) +
                       pairs("industry", 200, 30) + pairs("prestige", 100, 20);
    // The highest number sets the length of the capital list, so it has to be found before the
    // vector is made.
    int highest = 0;
    for (const FrontEndNation& nation : nations)
        highest = nation.number > highest ? nation.number : highest;
    // One slot for each number from 0 to the highest, hence the + 1. The sample's highest, 72,
    // gives 73 entries, and the numbers no nation bears stay 0. The position alone tells whose
    // capital an entry is, so the gaps have to be written out.
    std::vector<int> capitals(size_t(highest) + 1, 0);
    // If two nations share a number, the later one's capital stands.
    for (const FrontEndNation& nation : nations)
        capitals[size_t(nation.number)] = nation.capital;
    text += "    capital = {";
    for (int capital : capitals)
        text += " " + std::to_string(capital);
    text += " }\n";
    // The same search over all the provinces. A nation with an empty list adds nothing, and its
    // capital is not counted unless it is listed among its provinces.
    int last = 0;
    for (const FrontEndNation& nation : nations)
        for (int province : nation.provinces)
            last = province > last ? province : last;
    // Again one slot for each number from 0 on. If nation 30 holds provinces 1 and 3 and nobody
    // else holds any, the line reads "province = { 0 30 0 30 }".
    std::vector<int> owners(size_t(last) + 1, 0);
    // A province claimed twice goes to the nation later in the list.
    for (const FrontEndNation& nation : nations)
        for (int province : nation.provinces)
            owners[size_t(province)] = nation.number;
    text += "    province = {";
    for (int owner : owners)
        text += " " + std::to_string(owner);
    return text + " }\n";
}

// Turns the text of the sample scenario into that of a tutorial chapter by renaming it and marking
// its header. It works on a copy, and each of the two changes is made only where its pattern is
// found; otherwise that part of the text comes back unchanged, without a report.
std::string TutorialChapter(const std::string& scenario, int chapter)
{
    std::string text = scenario;
    const std::string from = "name = \"SAMPLE\"";
    // The name is replaced only at the very start of the text, so the same words further down are
    // left alone. Chapter 2 becomes name = "TUTORIAL 2". A text shorter than the pattern compares
    // unequal and is kept.
    if (text.compare(0, from.size(), from) == 0)
        text.replace(0, from.size(), "name = \"TUTORIAL " + std::to_string(chapter) + "\"");
    const std::string header = "header = {\n";
    // Searched after the renaming, which may have changed the text's length and would have made an
    // earlier position wrong. The pattern ends in a bare line feed, so a header line ending in a
    // carriage return and line feed is not found.
    const size_t at = text.find(header);
    if (at != std::string::npos) {
        std::string lines = "    tutorial = yes\n";
        // Chapter 1 alone names a script file of its own; the other chapters get just the tutorial
        // mark.
        if (chapter == 1)
            lines += "    tutorialfile = \"db\\tutorial1.csv\"\n";
        // The lines go directly behind the opening brace, ahead of the header's other entries.
        text.insert(at + header.size(), lines);
    }
    return text;
}

namespace {

// One row: the token, flag, value and extra, then the parameters, padded to 23 cells.
std::string ScriptRow(const char* token, int value, const std::vector<std::string>& parameters)
{
    // The flag and the extra are 0 in every row. A value of 3 for WaitForScroll begins the row
    // "WaitForScroll;0;3;0", followed by 19 parameter cells. Nothing is quoted, so neither token
    // nor parameters may contain a semicolon or a line break, which would shift the cells after
    // it.
    std::string row = std::string(token) + ";0;" + std::to_string(value) + ";0";
    // Missing parameters become empty cells, so that each row has 4 + 19 = 23. A twentieth
    // parameter or a later one would be dropped. ScriptHeader counts to the same 19, and the two
    // have to change together.
    for (size_t i = 0; i < 19; ++i)
        row += ";" + (i < parameters.size() ? parameters[i] : std::string());
    return row + "\r\n";
}

// The column titles, with the parameters named P1 to P19 to match the cells of ScriptRow.
std::string ScriptHeader()
{
    std::string row = "Token;Flag;Value;Extra";
    for (int i = 1; i <= 19; ++i)
        row += ";P" + std::to_string(i);
    return row + "\r\n";
}

} // namespace

// The lesson on map colourings: a greeting, then a message and an arrow for the political button,
// a row for the press of that button, the clearing of arrow and message, and the farewell. The
// rows are steps in order, so each arrow or message is added before the row that removes it, and
// EndTutorial comes last.
std::string TutorialScript()
{
    // A message is named by the stem of its keys: TUT_WELCOME stands for TUT_WELCOME_NAME and
    // TUT_WELCOME_DESC in kTutorialTexts. A new message needs both entries there. The arrow and
    // the press must name the same button, or the player would be shown one and asked for another.
    return ScriptHeader() + ScriptRow("ShowMessage", 0, {"TUT_WELCOME"}) +
           ScriptRow("AddMessage", 0, {"TUT_MAPMODES"}) +
           ScriptRow("AddArrows", 0, {"BUTTON_MAPMODE_POLITICAL"}) +
           ScriptRow("IsButtonPress", 0, {"BUTTON_MAPMODE_POLITICAL"}) +
           ScriptRow("RemoveArrows", 0, {}) + ScriptRow("RemoveMessage", 0, {}) +
           ScriptRow("ShowMessage", 0, {"TUT_DONE"}) + ScriptRow("EndTutorial", 0, {});
}

// The script for chapter one, with the capital's province number written into the arrow's row as
// text. It begins with the map, then turns to the buttons: the political one is disabled before an
// arrow points at the normal one and its press is asked for.
std::string ChapterOneScript(int capital)
{
    // The 3 in the WaitForScroll row matches the "three times" in the text of TUT1_WELCOME_DESC,
    // so change them together. The arrow at the capital is removed before the one at the button is
    // added, and that one is removed again before the end.
    return ScriptHeader() + ScriptRow("ShowMessage", 0, {"TUT1_WELCOME"}) +
           ScriptRow("AddArrowsPid", 0, {std::to_string(capital)}) +
           ScriptRow("WaitForScroll", 3, {}) + ScriptRow("RemoveArrows", 0, {}) +
           ScriptRow("DisableButtons", 0, {"BUTTON_MAPMODE_POLITICAL"}) +
           ScriptRow("AddArrows", 0, {"BUTTON_MAPMODE_NORMAL"}) +
           ScriptRow("IsButtonPress", 0, {"BUTTON_MAPMODE_NORMAL"}) +
           ScriptRow("RemoveArrows", 0, {}) + ScriptRow("EndTutorial", 0, {});
}

} // namespace worldgen

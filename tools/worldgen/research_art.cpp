// The pictures and texts of the population and research windows.
#include "worldgen/research_art.h"

#include "worldgen/bmp_writer.h"
#include "worldgen/technology.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace worldgen {

namespace {

// The technology files' groups, areas and applications, as technology.cpp numbers them: the
// even groups have three areas, the odd two, each of its steps.
const std::vector<TextEntry>& TechnologyNames()
{
    // The tokens go into the keys and the names into the visible texts. Both arrays, and the rows
    // of area names, must keep the same group order, because one index reads them all.
    static const char* const kGroupTokens[5] = {"army", "navy", "commerce", "culture", "industry"};
    static const char* const kGroupNames[5] = {"Army", "Navy", "Commerce", "Culture", "Industry"};
    // The odd groups have two areas, so their third name is an empty filler that the loop below
    // does not reach.
    static const char* const kAreaNames[5][3] = {
        {"Infantry", "Artillery", "Cavalry"}, {"Sail", "Steam", ""},
        {"Banking", "Trade", "Markets"},      {"Letters", "Schools", "Sciences"},
        {"Mining", "Engines", "Railways"},
    };
    // Ten numerals and ten ordinals are given. A larger kApplicationsPerArea would leave null
    // pointers at the end of both arrays, which must not be added to a string, so extend them
    // together with the constant.
    static const char* const kSteps[kApplicationsPerArea] = {"I",  "II",  "III",  "IV", "V",
                                                             "VI", "VII", "VIII", "IX", "X"};
    static const char* const kOrdinals[kApplicationsPerArea] = {
        "first", "second",  "third",  "fourth", "fifth",
        "sixth", "seventh", "eighth", "ninth",  "tenth"};
    // This vector owns the characters that the entries are made from by pointer. It is static so
    // that those pointers stay valid after the function returns.
    static std::vector<std::string> strings;
    static std::vector<TextEntry> entries;
    // A second call returns the finished list. Without this check it would append every name again
    // and could move the strings that earlier entries point to.
    if (!entries.empty())
        return entries;
    // All texts are collected here first, so that the final number of strings is known before any
    // pointer is taken.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int group = 0; group < 5; ++group) {
        const std::string token = kGroupTokens[group];
        pairs.emplace_back("TECH_GROUP_" + token, kGroupNames[group]);
        pairs.emplace_back("TECH_GROUP_" + token + "_DESC",
                           std::string("The inventions of ") + kGroupNames[group] + ".");
        // Groups 0, 2 and 4 get three areas and groups 1 and 3 get two, 13 in all. This must agree
        // with the numbering of the technology files.
        const int areas = group % 2 == 0 ? 3 : 2;
        for (int area = 0; area < areas; ++area) {
            // The tens digit is the group counted from 1 and the last digit the area counted from
            // 0: Trade, area 1 of group 2, becomes 31.
            const std::string number = std::to_string(10 * (group + 1) + area);
            const std::string name = kAreaNames[group][area];
            pairs.emplace_back("TECH_AREA_" + number, name);
            pairs.emplace_back("TECH_AREA_" + number + "_DESC", "Advances in " + name + ".");
            for (int index = 0; index < kApplicationsPerArea; ++index) {
                // The thousands hold the group from 1, the hundreds the area and the rest the
                // step, both from 0. Group 2, area 1, index 4 gives 3104, with the name "Trade V"
                // and the text "The fifth step in Trade."
                const std::string id = std::to_string(1000 * (group + 1) + 100 * area + index);
                pairs.emplace_back("TECH_" + id, name + " " + kSteps[index]);
                pairs.emplace_back("TECH_" + id + "_DESC", std::string("The ") + kOrdinals[index] +
                                                               " step in " + name + ".");
            }
        }
    }
    // Each pair yields two strings; reserving the room avoids moving them while the vector fills.
    strings.reserve(2 * pairs.size());
    for (const auto& [key, text] : pairs) {
        strings.push_back(key);
        strings.push_back(text);
    }
    // Even positions hold keys and odd ones their texts. The pointers are taken in a loop of their
    // own, once the vector has stopped growing, because moving a short string can change its
    // c_str().
    for (size_t i = 0; i < strings.size(); i += 2)
        entries.push_back({strings[i].c_str(), strings[i + 1].c_str()});
    return entries;
}

} // namespace

// Joins the fixed texts below with the generated technology names. The result is put together
// once, on the first call, and the reference stays valid until the program ends.
const std::vector<TextEntry>& ResearchTexts()
{
    static const std::vector<TextEntry> texts = {
        // The population charts.
        // The state's header key differs from the nation's only in case, which the table
        // ignores: one text serves both.
        {"POPULATIONOVERVIEW", "Population"},
        {"POPW_WORKFORCE", "Workforce"},
        {"POPW_IDEOLOGY", "Ideology"},
        {"POPW_RELIGION", "Religion"},
        {"POPW_NATIONALITY", "Nationality"},
        {"POPW_DOMINANT", "Dominant issue"},
        {"POPW_SECONDARY", "Secondary issue"},
        // The pop list and the pop page.
        {"POPLISTOVERVIEW", "Pops of %s"},
        {"UNEMPLOYED", "Unemployed"},
        {"PI_MIL", "Militancy"},
        {"PI_CON", "Consciousness"},
        {"POPINFO", "Pop"},
        {"PI_SUPPLIES", "Needs"},
        {"PI_NAT", "Nationality"},
        {"PI_REL", "Religion"},
        {"PI_IDE", "Ideology"},
        {"PI_ISS", "Issues"},
        {"C_WORK", "Works at"},
        {"PI_CASH", "Cash"},
        {"N_REVOLTRISK", "Revolt risk"},
        {"POP_LIFE", "Life needs"},
        {"POP_EVERY", "Everyday needs"},
        {"POP_LUXURY", "Luxury needs"},
        {"PL_DECONVERT_SOLDIER", "Demobilise"},
        {"PL_CONVERT_ARISTOCRATS", "To aristocrats"},
        {"PL_CONVERT_OFFICERS", "To officers"},
        {"PL_CONVERT_CLERGYMEN", "To clergymen"},
        {"PL_CONVERT_CAPITALISTS", "To capitalists"},
        {"PL_CONVERT_CLERKS", "To clerks"},
        {"PL_CONVERT_CRAFTSMEN", "To craftsmen"},
        {"PL_CONVERT_SOLDIERS", "To soldiers"},
        {"PL_CONVERT_FARMERS", "To farmers"},
        {"PL_CONVERT_LABOURERS", "To labourers"},
        {"PL_CONVERT_SLAVES", "To slaves"},
        {"SPLIT_BUTTON", "Split"},
        {"SPLIT_BUTTON_TOOL_TIP_OK", "Split the pop in two."},
        {"SPLIT_BUTTON_TOOL_TIP_FAIL", "The pop is too small to split."},
        {"PL_DEMOB_IRO_1", "The soldiers go home as labourers."},
        {"PL_DEMOB_IRO_0", "The soldiers cannot go home now."},
        {"PL_NOCOST", "This costs nothing."},
        {"PL_CON_IRO_1", "This costs %s."},
        {"PL_CON_IRO_0", "This costs %s. "},
        {"PL_CON_ERR", "We lack: "},
        {"PL_CON_NOCONTROL", "We do not control the province."},
        {"PL_CON_1", "Our pacifist government raises no soldiers (%s)."},
        {"PL_CON_2", "Our jingoist government lets no soldier go (%s)."},
        {"PL_CON_3", "Our government wants no more clergymen (%s)."},
        {"PL_CON_4", "Our moralist government keeps its clergymen (%s)."},
        {"PL_CON_5", "The state owns the economy: no capitalists (%s)."},
        {"PL_CON_7", "They are not citizens of our nation (%s)."},
        {"PL_CON_8", "We arm only our own people in the colonies (%s)."},
        // The technology window.
        {"TECH_RES_SCREEN", "Research"},
        {"TECHWIN_INTE", "Intellectual establishment"},
        {"TECHWIN_FIRE", "Replace"},
        {"TECH_FIRE_IRO", "Replace the establishment for %d prestige."},
        {"TECH_FIRE_DRO", "A new establishment offers other inventions."},
        {"NAVAL_INDUSTRIAL", "Naval industrialists"},
        {"ARMY_INDUSTRIAL", "Army industrialists"},
        {"BANKER_SCIENCE", "Bankers and scientists"},
        {"INDUSTRIALIST_SCIENCE", "Industrialists and scientists"},
        {"TRADITIONAL_ACADEMIC", "Traditional academics"},
        {"RADICAL_ACADEMIC", "Radical academics"},
        {"TECHWIN_POT", "Research we can start"},
        {"TECHWIN_START", "Start"},
        {"TECHWIN_CURRES", "Current research"},
        {"COIW_RESEARCH_D", "Finished on %s"},
        {"TECHCOST", "%.0f of %.0f"},
        {"TECHWIN_EFFF", "Effects"},
        {"TECHWIN_INFOTYPES", "Inventions"},
        {"TECHWIN_AMOUNT", "%d of %d"},
        {"TECH_DESC", "Description"},
        {"TECH_ALL", "Leads to:"},
        // Giving inventions away.
        {"SRWIN_TITLE", "Share research"},
        {"SRWIN_GIVE", "Give"},
    };
    // The lambda is called on the spot, so the joining runs a single time as part of the static's
    // initialisation. It needs no capture because the fixed table is static too.
    static const std::vector<TextEntry> all = [] {
        // Works on a copy, as the fixed table is const.
        std::vector<TextEntry> entries = texts;
        for (const TextEntry& entry : TechnologyNames())
            entries.push_back(entry);
        return entries;
    }();
    return all;
}

namespace {

// One strip of equal frames; firstColour is the palette index of frame 0, from which the other
// frames' colours are counted.
struct Picture {
    const char* file;
    int frames;
    int frameWidth;
    int height;
    int firstColour;
};

// Frames step by 9 from the first colour, so the five frames starting at 170 use 170, 179, 188,
// 197 and 206. Since the step can add up to 79, a first colour above 176 could overflow the byte.
const Picture kPictures[] = {
    {"gfx/interface/techicons1.bmp", 5, 36, 36, 40},
    {"gfx/interface/tech_progress.bmp", 1, 180, 9, 90},
    {"gfx/interface/books_btn.bmp", 1, 24, 24, 110},
    {"gfx/interface/army_tech.bmp", 5, 32, 32, 130},
    {"gfx/interface/navy_tech.bmp", 5, 32, 32, 140},
    {"gfx/interface/comerce_tech.bmp", 5, 32, 32, 150},
    {"gfx/interface/culture_tech.bmp", 5, 32, 32, 160},
    {"gfx/interface/industry_tech.bmp", 5, 32, 32, 170},
    {"gfx/interface/techtypes.bmp", 5, 32, 32, 60},
    {"gfx/interface/techtypes_metal.bmp", 5, 32, 32, 70},
};

} // namespace

// Writes the strips, the charts' cover and the palette picture below the data folder. Each file is
// attempted even if an earlier one failed, and a single failure makes the result false.
bool WriteResearchArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    bool ok = true;
    for (const Picture& picture : kPictures) {
        const int width = picture.frames * picture.frameWidth;
        // Each frame a square of its own colour inside a transparent edge of one pixel.
        std::vector<uint8_t> pixels(size_t(width * picture.height), 0);
        // The top and bottom rows are left out, so they keep index 0, the transparent entry.
        for (int y = 1; y + 1 < picture.height; ++y)
            for (int x = 0; x < width; ++x) {
                // The remainder is the column within the frame and the quotient the frame number:
                // with frames 36 wide, x 75 is column 3 of frame 2, coloured 40 + 18 = 58 in the
                // first picture.
                const int inFrame = x % picture.frameWidth;
                // Skipping the first and last column of each frame leaves two clear columns
                // between neighbours.
                if (inFrame > 0 && inFrame + 1 < picture.frameWidth)
                    pixels[size_t(y * width + x)] =
                        uint8_t(picture.firstColour + (x / picture.frameWidth) * 9 % 80);
            }
        // The write comes before ok in the condition, so it is not skipped after a failure.
        ok = WriteBinaryFile(dataFolder + "/" + picture.file,
                             EncodeBmp8(width, picture.height, pixels, palette)) &&
             ok;
    }
    // The charts' cover: a dark ring, transparent inside and in the corners.
    constexpr int kCover = 70;
    std::vector<uint8_t> cover(size_t(kCover * kCover), 0);
    for (int y = 0; y < kCover; ++y)
        for (int x = 0; x < kCover; ++x) {
            // Coordinates are doubled because the middle of 70 pixels lies between columns 34 and
            // 35. The offsets are then odd whole numbers from -69 to 69, and the ring comes out
            // symmetric.
            const int dx = 2 * x - (kCover - 1);
            const int dy = 2 * y - (kCover - 1);
            const int r2 = dx * dx + dy * dy;
            // In doubled units the ring reaches from 65 to 69, about two pixels thick. On row 34,
            // column 0 gives 4761 + 1 and just misses the limit of 4761, columns 1 and 2 are
            // coloured, and column 3 gives 3970, below 4225, and stays clear.
            if (r2 <= (kCover - 1) * (kCover - 1) && r2 >= (kCover - 5) * (kCover - 5))
                cover[size_t(y * kCover + x)] = 16;
        }
    ok = WriteBinaryFile(dataFolder + "/gfx/interface/cover70.bmp",
                         EncodeBmp8(kCover, kCover, cover, palette)) &&
         ok;
    // Each of the 256 indices appears once, in order, so the 16 by 16 picture shows the whole
    // palette.
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    return WriteBinaryFile(dataFolder + "/gfx/palette/techtypes_palette.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           ok;
}

} // namespace worldgen

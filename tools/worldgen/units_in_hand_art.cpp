// The pictures and texts of the windows that handle units, divisions and leaders.
#include "worldgen/units_in_hand_art.h"

#include "worldgen/bmp_writer.h"

namespace worldgen {

namespace {

// The portraits the sample's leaders name, and the one of a unit's built-in leader.
constexpr int kPortraits = 22;

bool WritePicture(const std::string& path, int width, int height, int shade)
{
    std::vector<uint8_t> pixels(size_t(width * height), 0);
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
            pixels[size_t(y * width + x)] = uint8_t(30 + (shade + (x + y) / 6) % 190);
    return WriteBinaryFile(path, EncodeBmp8(width, height, pixels, ScreenPalette()));
}

} // namespace

const std::vector<TextEntry>& UnitsInHandTexts()
{
    static const std::vector<TextEntry> texts = {
        // The merge button of the main screen.
        {"BTN_MERGE", "Merge"},
        // The reorganise window.
        {"REORG_IW", "Reorganisation"},
        {"REORG_TO", "Move to %s"},
        // The division window.
        {"DIVISION_REINFORCE", "Reinforce"},
        {"DIVISION_DISBAND", "Disband"},
        {"DIV_ATTR", "Attrition"},
        {"BINFO_QUALITY", "Quality"},
        {"BINFO_CULTURE", "Culture"},
        {"BINFO_HOME", "Home"},
        {"BINFO_EXP", "Experience"},
        {"DISBAND_IRO", "Disbanding sends %.0f men home."},
        {"DIV_RE_IRO_RIGHT", "Reinforcing needs %.0f men and %.0f supplies."},
        {"DIV_RE_IRO0", "The division cannot be reinforced now."},
        {"DIV_RE_IRO1", "A division without a unit cannot be reinforced."},
        {"DIV_RE_IRO2", "The unit is out of supply."},
        {"DIV_RE_IRO3", "The division is at full strength."},
        {"DIV_RE_IRO4", "We have no manpower left."},
        {"DIV_RE_DRO", "Reinforcing brings the division back to strength from our manpower."},
        // The leader window.
        {"GENERAL", "General"},
        {"ADMIRAL", "Admiral"},
        {"GENERAL_NEW", "New general"},
        {"ADMIRAL_NEW", "New admiral"},
        {"MILCOMMANDERS", "Commanders"},
        {"LEADER_UNASS", "Leaders"},
        {"LIW_BACKGROUND", "Background"},
        {"LIW_PERSONALITY", "Personality"},
        {"AUTOCREATE", "Create leaders by themselves"},
        {"AUTOASSIGN", "Assign leaders by themselves"},
        {"NEWGENERAL_IRO", "A new general costs %.0f leadership."},
        {"NEWADMIRAL_IRO", "A new admiral costs %.0f leadership."},
        {"DISMISSLEADER", "Dismiss this leader"},
        // The traits the sample's leaders have.
        {"PERS_AGGRESSIVE", "Aggressive"},
        {"BACKGROUND_WAR_COLLEGE", "War college"},
    };
    return texts;
}

bool WriteUnitsInHandArt(const std::string& dataFolder)
{
    const std::string interface = dataFolder + "/gfx/interface/";
    // Thirteen value lines of 15 pixels.
    bool ok = WritePicture(interface + "armysymbols_vertical.bmp", 16, 195, 40);
    for (int i = 0; i < kPortraits; ++i)
        ok = WritePicture(interface + "generals/generic" + std::to_string(i) + ".bmp", 44, 40,
                          13 * i) &&
             ok;
    return WritePicture(interface + "generals/noname.bmp", 44, 40, 150) && ok;
}

} // namespace worldgen

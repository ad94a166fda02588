/*
 * Builds five semicolon-separated tables as strings and returns them paired with their paths;
 * nothing is written to disk here. The technology, province and country rows come from loops over
 * number ranges and the country tag table, so the same build gives the same text. The country and
 * team tables grow in one pass and therefore cover the same tags. The display texts are a separate
 * fixed list.
 */
#include "worldgen/export_tables.h"

#include "country/country_db.h"

namespace worldgen {

namespace {

constexpr const char* kEol = "\r\n";
constexpr int kProvinces = 2864;
// The sibling game's province that the exporter never writes: the source province 0 goes there.
constexpr int kUnwritten = 2609;

// The applications of the sample's technology files and its two inventions.
std::vector<int> TechnologyNumbers()
{
    std::vector<int> numbers = {901, 1201};
    for (int group = 0; group < 5; ++group) {
        // Even groups have three areas and odd ones two, which makes 13 areas of three numbers, 39
        // in all besides the two above. Group 2, area 1, index 2 gives 3000 + 100 + 2 = 3102.
        const int areas = group % 2 == 0 ? 3 : 2;
        for (int area = 0; area < areas; ++area) {
            for (int index = 0; index < 3; ++index)
                numbers.push_back(1000 * (group + 1) + 100 * area + index);
        }
    }
    return numbers;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ExportTableFiles()
{
    // A first-section row ends with an empty cell; the reader skips the rest of every other
    // row after its last cell, so those end with a ";" before the line end.
    std::string tech;
    // Two targets are derived from each number by appending a digit: 3102 gives the row
    // "3102;31021;31022;".
    for (int number : TechnologyNumbers())
        tech += std::to_string(number) + ";" + std::to_string(number * 10 + 1) + ";" +
                std::to_string(number * 10 + 2) + ";" + kEol;
    tech += std::string("10001658;") + kEol;
    int flagTarget = 90001;
    for (const char* flag : {"flg_Firepower", "flg_Grandbattle", "flg_Superiorfire", "flg_mobility",
                             "flg_Humanwave", "flg_Spearhead"})
        tech += std::string(flag) + ";" + std::to_string(flagTarget++) + ";" + kEol;

    std::string provinces;
    for (int p = 0; p < kProvinces; ++p) {
        // Row 0 reads "PROV0;2609;;", while every other province maps to its own number.
        const int target = p == 0 ? kUnwritten : p;
        provinces += "PROV" + std::to_string(p) + ";" + std::to_string(target) + ";;" + kEol;
    }

    std::string countries;
    std::string teams;
    for (int id = 0; id < kCountryCount; ++id) {
        // An unused slot may hold null, which std::string can't be built from, so it becomes an
        // empty tag and the length test drops it.
        const std::string tag = kCountryTags[id] != nullptr ? kCountryTags[id] : "";
        if (tag.size() != 3)
            continue;
        countries += tag + ";" + tag + ";" + kEol;
        teams += tag + ";" + tag + " Arsenal;unknown;" + tag + " Staff College;t11;x" + kEol;
    }

    std::string dead = std::string("retired;16000;16004;") + kEol + "lost;16100;16101;" + kEol;
    return {{"db/zov2tarqTech.csv", tech},
            {"db/zov2tarqProvince.csv", provinces},
            {"db/zov2tarqcountry.csv", countries},
            {"db/techteams.csv", teams},
            {"db/deadTechTeams.csv", dead}};
}

const std::vector<TextEntry>& ExportTexts()
{
    // The spaces belong to the texts: a leading one lets a text follow a name, a trailing one lets
    // a rank precede it.
    static const std::vector<TextEntry> texts = {
        {"zt_national_arsenal", "National Arsenal"},
        {"zt_arsenal", " Arsenal"},
        {"zt_national_small_arms", " Small Arms Works"},
        {"zt_small_arms", " Small Arms"},
        {"zt_motors", " Motor Works"},
        {"zt_tanks", " Tank Works"},
        {"zt_guns", " Gun Works"},
        {"zt_engineering", " Engineering"},
        {"zt_naval_engineering", " Naval Engineering"},
        {"zt_dock_yards", " Dock Yards"},
        {"zt_naval_yards", " Naval Yards"},
        {"zt_aircraft_company", " Aircraft Company"},
        {"zt_aeronautics", " Aeronautics"},
        {"zt_aircraft", " Aircraft"},
        {"zt_heavy_engineering", " Heavy Engineering"},
        {"zt_oil", " Oil"},
        {"zt_general", "General "},
        {"zt_field_marshall", "Field Marshal "},
        {"zt_commodore", "Commodore "},
        {"zt_rear_admiral", "Rear Admiral "},
        {"zt_admiral", "Admiral "},
        {"zt_wing_commander", "Wing Commander "},
        {"zt_squadron_leader", "Squadron Leader "},
    };
    return texts;
}

} // namespace worldgen

/*
 * Supplies the words that unit and division names are put together from, and writes the table of
 * historical names for the four sample nations. The two functions share no data: the word list is
 * handed to the caller, while the names are gathered into one string and written to disk in one
 * go.
 */
#include "worldgen/unit_names.h"

#include <filesystem>
#include <fstream>

namespace worldgen {

const std::vector<TextEntry>& UnitNameTexts()
{
    // The digits 1, 2 and 3 have two keys each, because English needs both endings: 1st, 2nd and
    // 3rd, but 11th, 12th and 13th.
    static const std::vector<TextEntry> texts = {
        {"0TH", "th"},
        {"1ST", "st"},
        {"2ND", "nd"},
        {"3RD", "rd"},
        {"4TH", "th"},
        {"5TH", "th"},
        {"6TH", "th"},
        {"7TH", "th"},
        {"8TH", "th"},
        {"9TH", "th"},
        {"1TH", "th"},
        {"2TH", "th"},
        {"3TH", "th"},
        {"DIVISION", "Division"},
        {"DIV_REGULARS", "Regulars"},
        {"DIV_RESERVES", "Reserves"},
        {"DIV_COLONIALS", "Colonials"},
        {"DIV_NATIVES", "Natives"},
        {"UNITNAMEFLEET", "Fleet"},
        {"UNITNAMESQUADRON", "Squadron"},
        {"UNITNAMEARMY", "Army"},
        {"UNITNAMECORPS", "Corps"},
        {"SNAME_INFANTRY", "Inf"},
        {"SNAME_CAVALRY", "Cav"},
        {"SNAME_DRAGOON", "Drg"},
        {"SNAME_IRREGULAR", "Irr"},
        {"SNAME_BATTLESHIP", "BB"},
        {"SNAME_EARLY_BATTLESHIP", "EBB"},
        {"SNAME_LATE_BATTLESHIP", "LBB"},
        {"SNAME_BATTLECRUISER", "BC"},
        {"SNAME_LATE_BATTLECRUISER", "LBC"},
        {"SNAME_EARLY_CRUISER", "ECR"},
        {"SNAME_LATE_CRUISER", "LCR"},
        {"SNAME_CRUISER", "CR"},
        {"SNAME_MODERN_CRUISER", "MCR"},
        {"SNAME_GREATWAR_CARRIER", "GCV"},
        {"SNAME_EARLY_CARRIER", "ECV"},
        {"SNAME_LATE_CARRIER", "LCV"},
        {"SNAME_DREADNOUGHT", "DN"},
        {"SNAME_MONITOR", "MON"},
        {"SNAME_IRONCLAD", "IC"},
        {"SNAME_MANOWAR", "MOW"},
        {"SNAME_FRIGATE", "FR"},
        {"SNAME_COMMERCE_RAIDER", "CRD"},
        {"SNAME_SUBMARINE", "SUB"},
        {"SNAME_STEAMER_TRANSPORT", "STR"},
        {"SNAME_CLIPPER_TRANSPORT", "CTR"},
    };
    return texts;
}

bool WriteUnitNames(const std::string& dataFolder)
{
    // Each sample nation has two historical infantry names, a battleship and a cruiser name, in
    // its own tongue.
    struct Names {
        const char* tag;
        // Both places have to be filled: one left out would be a null pointer, which must not be
        // appended to a string.
        const char* infantry[2];
        const char* battleship;
        const char* cruiser;
    };
    static const Names kNames[] = {
        {"ENG", {"Royal Guards", "King's Grenadiers"}, "Invincible", "Swiftsure"},
        {"FRA", {"Garde Royale", "Grenadiers a Pied"}, "Redoutable", "Rapide"},
        {"GER", {"Leibgarde", "Grenadiere zu Fuss"}, "Unbeugsam", "Blitz"},
        {"SWE", {"Svea Livgarde", "Gota Grenadjarer"}, "Vasa", "Svalan"},
    };
    std::string rows;
    // Four rows for each nation, infantry first, as in "ENG;0;Royal Guards"; sixteen rows in all.
    for (const Names& names : kNames) {
        // The tag becomes a string first because two plain character pointers cannot be joined
        // with +.
        const std::string nation(names.tag);
        for (const char* infantry : names.infantry)
            rows += nation + ";0;" + infantry + "\r\n";
        rows += nation + ";BB;" + names.battleship + "\r\n";
        rows += nation + ";CV;" + names.cruiser + "\r\n";
    }
    // The stream below does not make folders, so this has to come first. A folder that exists
    // already is no error, but one that cannot be made throws instead of returning false.
    std::filesystem::create_directories(dataFolder + "/db");
    // Binary mode keeps the row ends as the CR LF written above; in text mode Windows would add a
    // second CR.
    std::ofstream out(dataFolder + "/db/unitnames.csv", std::ios::binary);
    out << rows;
    // A stream that could not be opened stays failed through the write, and the answer is then
    // false.
    return static_cast<bool>(out);
}

} // namespace worldgen

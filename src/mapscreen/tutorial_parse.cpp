/*
 * Turns the tutorial script, a table with one header row, into the queue of steps that CheckPart
 * later works through. Each row gives a step name, a flag, two numbers and then kParameterColumns
 * parameter cells, whose meaning depends on the step's group. Whatever the group, a row must
 * consume exactly that many parameter cells, or the following row would start reading in the wrong
 * column.
 */
#include "country/country_db.h"
#include "engine/file.h"
#include "mapscreen/tutorial.h"
#include "platform/support/logging.h"
#include "script/excel_parse.h"
#include "ui/button_db.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A text base, a country tag or a button name: longer cells are cut.
constexpr int kCellChars = 128;

// Tells how a row's parameter cells are read. kSkipped and kNone are both passed over unread;
// kNone also takes in unknown steps.
enum class Group {
    kText,
    kSkipped,
    kProvinces,
    kCountries,
    kButtons,
    kPositions,
    kNone,
};

Group GroupOf(int type)
{
    switch (type) {
    case CQZTutorial::kShowMessage:
    case CQZTutorial::kAddMessage:
        return Group::kText;
    case CQZTutorial::kCheckNumArmies:
    case CQZTutorial::kCheckNumNavies:
    case CQZTutorial::kRemoveArrows:
    case CQZTutorial::kCheckForArmies:
    case CQZTutorial::kCheckIfAnyLoadedUnits:
    case CQZTutorial::kEnableCavalry:
        return Group::kSkipped;
    case CQZTutorial::kAlwaysSuccess:
    case CQZTutorial::kAddArrowsPid:
    case CQZTutorial::kSetProvinceIW:
    case CQZTutorial::kCheckForCities:
    case CQZTutorial::kBuildArmy:
        return Group::kProvinces;
    case CQZTutorial::kCheckMilAlliance:
    case CQZTutorial::kDeclareWar:
    case CQZTutorial::kOfferRoyalMarriage:
    case CQZTutorial::kOfferAlliance:
    case CQZTutorial::kTerritorialClaim:
        return Group::kCountries;
    case CQZTutorial::kAddArrows:
    case CQZTutorial::kDisableButtons:
    case CQZTutorial::kEnableButtons:
    case CQZTutorial::kIsButtonPress:
        return Group::kButtons;
    case CQZTutorial::kAddArrowsPos:
        return Group::kPositions;
    default:
        return Group::kNone;
    }
}

// The result comes from new[], so whoever frees it must use delete[].
char* Copy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Returns no bytes for a missing file, an empty file or a read error, so the caller needs a single
// test.
std::vector<char> ReadFile(const char* path)
{
    std::vector<char> bytes;
    FILE* file = fopen_fixed(path, "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart while the
    // file is still open. Half a script is thrown away rather than parsed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        bytes.clear();
    return bytes;
}

} // namespace

// Returns 0 whether or not the script could be read; only the log shows the difference.
int CQZTutorial::ParseTutorial(const char* file)
{
    const char* path = file != nullptr && *file != '\0' ? file : kDefaultFile;
    const std::vector<char> bytes = ReadFile(path);
    if (bytes.empty()) {
        TutorialLog().warn("tutorial script %s cannot be read: the tutorial has no steps", path);
        return 0;
    }
    return ParseTutorial(bytes.data(), bytes.size());
}

int CQZTutorial::ParseTutorial(const char* bytes, size_t size)
{
    CExcelParse parse(bytes, size);
    // The header is not a step. A table without rows gives -1, and the loop does not run.
    const int steps = parse.CountRows() - 1;
    parse.skip_rows(1);
    for (int row = 0; row < steps; ++row) {
        char token[kCellChars] = {};
        parse.parse_string(token);
        auto* part = new SPart;
        // Rows are counted from 1 with the header as row 1, so the first step reports row 2, as a
        // spreadsheet shows it.
        part->row = row + 2;
        part->type = TokenId(token);
        if (part->type < 0)
            TutorialLog().warn("tutorial row %d: unknown step \"%s\"", part->row, token);
        int flag = 0;
        parse.parse_int(&flag);
        part->flag = flag != 0 ? 1 : 0;
        parse.parse_int(&part->value);
        parse.parse_int(&part->extra);
        switch (GroupOf(part->type)) {
        case Group::kText: {
            char base[kCellChars] = {};
            parse.parse_string(base);
            // A cell WELCOME yields the keys WELCOME_NAME and WELCOME_DESC. The order matters,
            // because the message steps take the title from the head and the body from the tail.
            part->texts.Append(Copy(std::string(base) + "_NAME"));
            part->texts.Append(Copy(std::string(base) + "_DESC"));
            part->value = -1;
            parse.skip_entries(kParameterColumns - 1);
            break;
        }
        case Group::kProvinces:
            AddProvinces(&parse, part);
            break;
        case Group::kCountries:
            AddCountries(&parse, part);
            break;
        case Group::kButtons:
            AddButtons(&parse, part);
            break;
        case Group::kPositions:
            AddArrowsPos(&parse, part);
            break;
        case Group::kSkipped:
        case Group::kNone:
            parse.skip_entries(kParameterColumns);
            break;
        }
        Steps().Append(part);
    }
    return 0;
}

void CQZTutorial::AddProvinces(CExcelParse* parse, SPart* part)
{
    // The zero set on each pass stands for an empty cell and is dropped, so the list has no gaps.
    // Ranges are not checked here but by ProvinceOf when a step uses the number.
    for (int i = 0; i < kParameterColumns; ++i) {
        int province = 0;
        parse->parse_int(&province);
        if (province != 0)
            part->values.Append(province);
    }
}

void CQZTutorial::AddCountries(CExcelParse* parse, SPart* part)
{
    for (int i = 0; i < kParameterColumns; ++i) {
        char tag[kCellChars] = {};
        parse->parse_string(tag);
        if (tag[0] == '\0')
            continue;
        const CQZCountryID country = CCountryDB::TagToID(tag);
        // Unknown tags are left out. DeclareWar and OfferAlliance read the remaining values two by
        // two, so the order of the cells decides who is paired with whom.
        if (country > 0)
            part->values.Append(country);
    }
}

void CQZTutorial::AddButtons(CExcelParse* parse, SPart* part)
{
    for (int i = 0; i < kParameterColumns; ++i) {
        char name[kCellChars] = {};
        parse->parse_string(name);
        if (name[0] == '\0')
            continue;
        const int id = ButtonIdOf(name);
        // Zero is a valid button id, unlike a country number, so only negative results are
        // dropped.
        if (id >= 0)
            part->values.Append(id);
    }
}

void CQZTutorial::AddArrowsPos(CExcelParse* parse, SPart* part)
{
    int read = 0;
    // Starting at 1 only lets the loop begin. It ends after a pair containing a zero, which is
    // consumed but not stored, or after nine pairs.
    int x = 1, y = 1;
    while (x != 0 && y != 0 && read + 2 <= 2 * 9) {
        x = y = 0;
        parse->parse_int(&x);
        parse->parse_int(&y);
        read += 2;
        if (x != 0 && y != 0) {
            part->values.Append(x);
            part->values.Append(y);
        }
    }
    // Passes over what the pairs left: cells 10, 20, 0, 0 store one pair with read at 4, so
    // kParameterColumns - 4 remain.
    parse->skip_entries(kParameterColumns - read);
}

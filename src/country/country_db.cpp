#include "country/country_db.h"

#include "engine/log.h"
#include "engine/text_copy.h"
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "script/new_text.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct ColorName {
    const char* name;
    uint8_t r, g, b;
};

// By colour index.
constexpr ColorName kColors[] = {
    {"Black", 0, 0, 0},           {"Green", 64, 255, 64},       {"Orange", 192, 160, 0},
    {"LightBlue", 96, 192, 255},  {"LightGray", 212, 212, 212}, {"LightBrown", 255, 192, 128},
    {"DarkYellow", 96, 96, 0},    {"Yellow", 255, 255, 0},      {"DarkGray", 160, 160, 160},
    {"LightYellow", 255, 255, 0}, {"Gray", 192, 192, 192},      {"DarkGreen", 0, 140, 0},
    {"Blue", 0, 0, 255},          {"LightRed", 255, 128, 128},  {"White", 255, 255, 255},
    {"DarkBrown", 128, 64, 32},   {"Red", 255, 0, 0},           {"LightGreen", 128, 255, 96},
    {"LightOrange", 255, 192, 0}, {"Brown", 160, 128, 64},      {"DarkBlue", 0, 0, 128},
    {"DarkRed", 128, 0, 0},       {"DarkOrange", 255, 160, 0},
};
constexpr int kColorCount = int(sizeof kColors / sizeof kColors[0]);
constexpr int kUnknownColor = 18;

// The file data by country number; each record carries its number's tag.
CCountryDB* Records()
{
    static CCountryDB* records = [] {
        static CCountryDB table[kCountryCount];
        for (int number = 0; number < kCountryCount; ++number) {
            CopyText(table[number]._szTag, kCountryTags[number]);
            table[number]._nNumber = number;
        }
        return table;
    }();
    return records;
}

// A tag that names a country: not unknown, not "---".
CQZCountryID KnownCountry(const char* tag)
{
    const CQZCountryID number = CCountryDB::TagToID(tag);
    if (number == 0)
        AssertRelease("Error in DB");
    return number;
}

} // namespace

CCountryDB::CCountryDB(const char* tag, CQZCountryID number) : _nNumber(number)
{
    CopyText(_szTag, tag != nullptr ? tag : "");
}

void CCountryDB::Init()
{
    CExcelParse table("db\\country.csv");
    Read(table);
}

void CCountryDB::Read(CExcelParse& table)
{
    table.skip_rows(1);
    char cells[8][256];
    for (;;) {
        bool more = true;
        for (int cell = 0; cell < 8; ++cell) {
            cells[cell][0] = '\0';
            if (more)
                more = table.parse_string(cells[cell]);
            // The first cell alone decides the end; a table may end without "END".
            if (cell == 0 && (stricmp(cells[0], "END") == 0 || (!more && cells[0][0] == '\0')))
                return;
        }
        const CQZCountryID number = KnownCountry(cells[0]);
        CCountryDB& record = Records()[number];
        record._nColor = GetColor(cells[1]);
        record._nLeaderNames = KnownCountry(cells[2]);
        record._nUnitNationality = KnownCountry(cells[3]);
        CopyText(record._szPalette, cells[4]);
        CopyText(record._szPalette2, cells[5]);
        record._bHasPalettes = true;
        record._nCapitalFrame = std::atoi(cells[6]);
        record._nPortraitFrame = std::atoi(cells[7]);
        if (!more)
            return;
        table.skip_rows(1);
    }
}

int CCountryDB::GetColor(const char* name)
{
    if (name == nullptr)
        return kUnknownColor;
    for (int index = 0; index < kColorCount; ++index) {
        if (stricmp(name, kColors[index].name) == 0)
            return index;
    }
    return kUnknownColor;
}

void CCountryDB::GetRGB(int index, int& r, int& g, int& b)
{
    r = g = b = 0;
    if (index < 0 || index >= kColorCount)
        return;
    r = kColors[index].r;
    g = kColors[index].g;
    b = kColors[index].b;
}

namespace {

// The slot of a tag's letter or digit, letter case ignored; -1 for any other byte. Only A to Z
// fold, as in the C locale the program runs in, on every machine alike.
int TagSlot(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return 10 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 10 + (c - 'a');
    return -1;
}

constexpr int kTagSlots = 36;

// Every tag is three letters or digits but "---", which is number 0 as an unknown tag is: the
// number of each such tag, by its three slots. Saves hold thousands of tags.
const int16_t* TagNumbers()
{
    static const int16_t* numbers = [] {
        static int16_t table[kTagSlots * kTagSlots * kTagSlots] = {};
        for (int number = kCountryCount - 1; number > 0; --number) {
            const char* tag = kCountryTags[number];
            const int a = TagSlot(tag[0]), b = TagSlot(tag[1]), c = TagSlot(tag[2]);
            if (a >= 0 && b >= 0 && c >= 0 && tag[3] == '\0')
                table[(a * kTagSlots + b) * kTagSlots + c] = static_cast<int16_t>(number);
        }
        return table;
    }();
    return numbers;
}

} // namespace

CQZCountryID CCountryDB::TagToID(const char* tag)
{
    if (tag == nullptr)
        return 0;
    int slots[3];
    for (int i = 0; i < 3; ++i) {
        slots[i] = TagSlot(tag[i]);
        if (slots[i] < 0)
            return 0;
    }
    if (tag[3] != '\0')
        return 0;
    return TagNumbers()[(slots[0] * kTagSlots + slots[1]) * kTagSlots + slots[2]];
}

const char* CCountryDB::IDToTag(CQZCountryID number)
{
    if (number < 0 || number >= kCountryCount)
        return "MIN";
    return kCountryTags[number];
}

const char* CCountryDB::IDToName(CQZCountryID number)
{
    return TextStrings.GetString(IDToTag(number));
}

const CCountryDB& CCountryDB::Get(CQZCountryID number)
{
    return Records()[number < 0 || number >= kCountryCount ? 0 : number];
}

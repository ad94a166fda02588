/*
 * Maps religion numbers to script tokens, display names, colours and starting tolerances, and
 * finds the number for a token. Numbers 0 to 11 come from a fixed table and 12 to 31 from names
 * generated on first use. FindType searches through GetToken, so both directions share one
 * vocabulary.
 */
#include "world/religion.h"

#include "engine/edition.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"

#include <cstdio>

namespace {

struct Religion {
    const char* token;
    const char* key;
    uint32_t color;
};

// The position in this table is the religion's number, so reordering the rows would change what
// every stored number means.
const Religion kReligions[12] = {
    {"protestant", "PROTESTANT", 0x808080}, {"catholic", "CATHOLIC", 0x000000},
    {"orthodox", "ORTHODOX", 0xC0A064},     {"sunni", "SUNNI", 0x008000},
    {"shiite", "SHIITE", 0x00F000},         {"konfucius", "KONFUCIAN", 0x800000},
    {"theravada", "THERAVADA", 0xFFFF00},   {"mahayana", "MAHAYANA", 0xFF0000},
    {"hindu", "HINDU", 0x000080},           {"shinto", "SHINTO", 0x0000FF},
    {"jewish", "JEWISH", 0x00FFFF},         {"pagan", "PAGAN", 0xFFFFFF}};

// The first five tolerances of the five religions that have any.
const float kTolerances[5][5] = {{6, 0, 0, -6, -6},
                                 {0, 10, 0, 0, -10},
                                 {-3, 0, 10, -4, -4},
                                 {0, -3, -1, 10, -6},
                                 {0, -3, -1, -6, 10}};

// Numbers count from 0 here, so religion 12 uses entry 0 and religion 31 uses entry 19.
struct SpareNames {
    char tokens[20][32];
    char keys[20][32];
    SpareNames()
    {
        for (int i = 0; i < 20; ++i) {
            std::snprintf(tokens[i], sizeof tokens[i], "religion_extra_%d", i);
            std::snprintf(keys[i], sizeof keys[i], "RELIGION_EXTRA_%d", i);
        }
    }
};

// Built once and kept until the program ends, so the pointers GetToken hands out stay valid.
const SpareNames& Spares()
{
    static const SpareNames names;
    return names;
}

} // namespace

const char* CQZReligion::GetToken(QZReligionType religion)
{
    if (religion >= 0 && religion < 12)
        return kReligions[religion].token;
    if (religion >= 12 && religion < kReligionCount)
        return Spares().tokens[religion - 12];
    return "none";
}

// Ignores case and returns the first match. Null and unknown words give kNoReligion, and so does
// "none", which keeps GetToken's fallback word readable.
QZReligionType CQZReligion::FindType(const char* token)
{
    if (token == nullptr)
        return kNoReligion;
    for (QZReligionType r = 0; r < kReligionCount; ++r) {
        if (stricmp(GetToken(r), token) == 0)
            return r;
    }
    return kNoReligion;
}

QZReligionType CQZReligion::FindType(const CToken& token)
{
    return FindType(token.text);
}

const char* CQZReligion::GetName(QZReligionType religion)
{
    // Stops at 10 because religion 11 has the key PAGAN, which the last line looks up for it and
    // for numbers out of range.
    if (religion >= 0 && religion < 11)
        return TextStrings.GetString(kReligions[religion].key);
    if (religion >= 12 && religion < kReligionCount)
        return TextStrings.GetString(Spares().keys[religion - 12]);
    return TextStrings.GetString("PAGAN");
}

uint32_t CQZReligion::GetColor(QZReligionType religion)
{
    // A result of 0 does not prove the number is invalid, as the table also holds 0x000000 for
    // catholic.
    return religion >= 0 && religion < 12 ? kReligions[religion].color : 0;
}

CQZReligion CQZReligion::GetDefaultTolerance(QZReligionType religion)
{
    CQZReligion record;
    record._nReligion = religion;
    // Religions from 5 on, and editions without default tolerances, keep zeros throughout.
    // Religion 1 gets 0, 10, 0, 0, -10 in its first five entries and 0 in the other 27.
    if (edition::kDefaultTolerance && religion >= 0 && religion < 5) {
        for (int i = 0; i < 5; ++i)
            record._vTolerance[i] = kTolerances[religion][i];
    }
    return record;
}

// Writes only the religion's token, not the tolerances; with kNoReligion the list stays empty.
CLScript* CQZReligion::GetScript() const
{
    auto* list = new CLSList;
    if (_nReligion >= 0 && _nReligion < kReligionCount)
        list->Append(new CLSymbol("type", new CLIdentifier(GetToken(_nReligion))));
    return list;
}

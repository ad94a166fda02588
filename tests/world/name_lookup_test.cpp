/*
 * Compares the name lookups for goods, buildings and unit types with a plain scan that runs
 * stricmp over the whole name list. The token getters give the names, Texts bends each into near
 * misses, and the tests then work out the expected index with a first-match loop and ask FindType
 * for the same text. Goods and buildings share one text list, so each lookup is also asked for the
 * other's names. A text that matches nothing must give the lookup's own not-found value.
 */
#include "engine/edition.h"
#include "military/division.h"
#include "platform/win32/stricmp.h"
#include "script/token.h"
#include "world/building.h"
#include "world/goods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Folds a to z only and ignores the locale, so a byte such as \xC3 passes through unchanged.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

// Every name, in three letter cases, and texts that are names but for a byte: cut, lengthened,
// a sign before, a byte that other case rules would fold onto a letter, the other table's names.
std::vector<std::string> Texts(const std::vector<std::string>& names)
{
    std::vector<std::string> texts = {"", "none", "NONE", "x", std::string(40, 'a')};
    for (const std::string& name : names) {
        std::string mixed = name;
        mixed[0] = Upper(name.substr(0, 1))[0];
        // Needs a name of at least one character, since substr(1) throws out_of_range on an empty
        // string. A name "cotton" gives, among others, "COTTON", "Cotton", "cotto" and "cottons".
        texts.insert(texts.end(),
                     {name, Upper(name), mixed, name.substr(0, name.size() - 1), name + "s",
                      " " + name, "\xC3" + name.substr(1), name + std::string(40, '_')});
    }
    return texts;
}

std::vector<std::string> GoodsNames()
{
    std::vector<std::string> names;
    // Goods are numbered from 1, so good n sits at index n - 1 of the list and 0 stays free for
    // not found.
    for (int good = 1; good <= edition::kLastGood; ++good)
        names.push_back(CGoods::GetToken(good));
    return names;
}

std::vector<std::string> BuildingNames()
{
    std::vector<std::string> names;
    for (int type = 0; type < kBuildingKinds; ++type)
        names.push_back(CBuilding::GetToken(type));
    return names;
}

} // namespace

// Both lookups answer as a letter-case-blind compare with every name in turn does.
TEST(NameLookup, GoodsAndBuildingsAreFoundAsByACompareWithEveryName)
{
    const std::vector<std::string> goods = GoodsNames();
    const std::vector<std::string> buildings = BuildingNames();
    std::vector<std::string> texts = Texts(goods);
    const std::vector<std::string> more = Texts(buildings);
    texts.insert(texts.end(), more.begin(), more.end());
    for (const std::string& text : texts) {
        int good = 0;
        for (int i = 0; i < static_cast<int>(goods.size()) && good == 0; ++i)
            good = stricmp(goods[i].c_str(), text.c_str()) == 0 ? i + 1 : 0;
        int building = kNoBuilding;
        // Building 0 is a real type, so this loop tests against kNoBuilding where the goods loop
        // can test against 0.
        for (int i = 0; i < kBuildingKinds && building == kNoBuilding; ++i)
            building = stricmp(text.c_str(), buildings[i].c_str()) == 0 ? i : kNoBuilding;
        EXPECT_EQ(CGoods::FindType(text.c_str()), good) << text;
        EXPECT_EQ(CBuilding::FindType(text.c_str()), building) << text;
    }
    EXPECT_EQ(CGoods::FindType("COTTON"), 1);
    EXPECT_EQ(CBuilding::FindType("Cotton_Plantation"), 0);
    EXPECT_EQ(CGoods::FindType(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(CBuilding::FindType(static_cast<const char*>(nullptr)), kNoBuilding);
}

// Unit types too, "dragoons" being the dragoon's other name; brigade names are no unit type.
TEST(NameLookup, UnitTypesAreFoundAsByACompareWithEveryName)
{
    std::vector<std::string> names;
    for (int type = 0; type < kDivisionTypes; ++type)
        names.push_back(CDivision::GetTypeToken(type));
    std::vector<std::string> texts = Texts(names);
    for (const char* text : {"dragoons", "DRAGOONS", "Dragoons", "dragoonss", "artillery", "hq"})
        texts.push_back(text);
    for (const std::string& text : texts) {
        int expected = DIV_NONE;
        for (int i = 0; i < kDivisionTypes && expected == DIV_NONE; ++i)
            expected = stricmp(text.c_str(), names[i].c_str()) == 0 ? i : DIV_NONE;
        // GetTypeToken gives one name per type, so the scan cannot find the second name and type 2
        // is filled in by hand; "dragoonss" must still miss.
        if (expected == DIV_NONE && stricmp(text.c_str(), "dragoons") == 0)
            expected = 2;
        CToken token;
        token.Init(TOK_STRING, text.c_str());
        EXPECT_EQ(static_cast<int>(CDivision::FindType(token)), expected) << text;
    }
}

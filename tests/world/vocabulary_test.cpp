/*
 * Checks the fixed vocabularies of areas, cultures, religions, ideologies and terrain in both
 * directions: from a number to its tag, key or name, and from a text back to the number. Tests
 * that compare displayed names first register the texts under their own keys, so a name that comes
 * back reads as its key. Where a lookup or a block must fail, a CatchFatal in scope lets the test
 * catch the fatal message as an exception. The culture tests also follow a list through additions
 * and removals and read one from a file.
 */
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "support/text_keys.h"
#include "world/area.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/religion.h"
#include "world/terrain.h"

#include <cstdio>

#include <gtest/gtest.h>

#include <string>

namespace {

using script_test::CatchFatal;
using script_test::Fatal;

TEST(AreaNames, HaveTheirCountsTagsAndKeys)
{
    EXPECT_STREQ(CQZAreaDB::GetAreaTag(1), "Abyssinia");
    EXPECT_STREQ(CQZAreaDB::GetAreaTag(494), "chubut");
    // The extra areas start at 495 with suffix 0, so the suffix is the number less 495: 595 is
    // AREA_EXTRA_100, and area_extra_3 below is 498. Sea and Lake follow them at 596 and 597.
    EXPECT_STREQ(CQZAreaDB::GetAreaTag(495), "AREA_EXTRA_0");
    EXPECT_STREQ(CQZAreaDB::GetAreaKey(595), "AREA_EXTRA_100");
    EXPECT_STREQ(CQZAreaDB::GetAreaTag(596), "Sea");
    EXPECT_STREQ(CQZAreaDB::GetAreaKey(597), "AREA_Lake");
    EXPECT_STREQ(CQZAreaDB::GetAreaKey(0), "AREA_-");
    // 598, one past Lake, answers with the same "-" that the key of area 0 is built from.
    EXPECT_STREQ(CQZAreaDB::GetAreaTag(598), "-");
    EXPECT_STREQ(CQZAreaDB::GetRegionName(87), "Lake");
    EXPECT_STREQ(CQZAreaDB::GetRegionName(1), "American Mid-Atlantic");
    EXPECT_STREQ(CQZAreaDB::GetContinentKey(5), "CON_Africa");
    EXPECT_STREQ(CQZAreaDB::GetClimateName(7), "Tropical");
    EXPECT_EQ(CQZAreaDB::WhichRegion("Lake"), 87);
    EXPECT_EQ(CQZAreaDB::WhichClimate("tropical"), 7);
    EXPECT_EQ(CQZAreaDB::WhichContinent("AFRICA"), 5);
    // An unknown continent gives 0, where an unknown area in WhichArea is a fatal error.
    EXPECT_EQ(CQZAreaDB::WhichContinent("Atlantis"), 0);

    // Most of these keys can't be had by upper-casing the tag and joining its words with
    // underscores: congo becomes KONGO, and the single bytes D6 and F8 become a plain O.
    const struct {
        const char* tag;
        const char* key;
    } keys[] = {{"Aegean Archipelago", "AREA_AEGEAN_ARCHIPELAGO"},
                {"congo", "AREA_KONGO"},
                {"Sao Paulo", "AREA_SAO_PAOLO"},
                {"Sahra ash-Sharqiyah", "AREA_SAHRA_AL_SHARQIYAH"},
                {"bahr el-ghazal", "AREA_BATN_EL_GHAZAL"},
                {"\xD6sterreich", "AREA_OSTERREICH"},
                {"Tr\xF8ndelag", "AREA_TRONDELAG"}};
    for (const auto& c : keys) {
        const int area = CQZAreaDB::FindArea(c.tag);
        // A miss ends the test here with the tag in the message, before its number is used to ask
        // for a key.
        ASSERT_GT(area, 0) << c.tag;
        EXPECT_STREQ(CQZAreaDB::GetAreaKey(area), c.key);
    }
}

TEST(AreaNames, AreLookedUpWithoutRegardToCase)
{
    // An empty name is area 0 and no error; a name that is given but not known is fatal, as the
    // end of the test shows.
    EXPECT_EQ(CQZAreaDB::WhichArea(""), 0);
    EXPECT_EQ(CQZAreaDB::WhichArea("ABYSSINIA"), 1);
    EXPECT_EQ(CQZAreaDB::WhichArea("area_extra_3"), 498);
    EXPECT_EQ(CQZAreaDB::WhichArea("lake"), 597);
    CatchFatal fatal;
    try {
        CQZAreaDB::WhichArea("Atlantis");
        ADD_FAILURE();
    } catch (const Fatal& error) {
        EXPECT_EQ(error.message, "Unknown area 'Atlantis'");
    }
}

TEST(Cultures, ListPrimaryAndNames)
{
    AddTextsNamedByTheirKeys({"CULTURE_NONE", "CULTURE_BRITISH", "CULTURE_IRISH"});
    CQZCulture list;
    // An empty list has 0 as its primary culture and shows the text of CULTURE_NONE, not an empty
    // string. After the additions the first one added, 9, is the primary.
    EXPECT_EQ(list.GetPrimary(), 0);
    EXPECT_STREQ(list.GetCultures(), "CULTURE_NONE");
    list.Add(9);
    list.Add(10);
    EXPECT_EQ(list.GetPrimary(), 9);
    EXPECT_TRUE(list.IsAccepted(10));
    EXPECT_FALSE(list.IsAccepted(1));
    EXPECT_STREQ(list.GetCultures(), "CULTURE_BRITISH, CULTURE_IRISH");
    CQZCulture::SortNames();
    // _SortedList holds culture numbers in the order of their names. Neighbours are compared
    // without regard to case, and equal names may stand side by side.
    for (int i = 0; i + 1 < kCultureCount; ++i)
        EXPECT_LE(stricmp(CQZCulture::GetName(CQZCulture::_SortedList[i]),
                          CQZCulture::GetName(CQZCulture::_SortedList[i + 1])),
                  0);
}

// Acceptance follows every change of the list, asked between the changes or not, and a
// number outside the cultures is looked for in the list itself.
TEST(Cultures, AcceptanceFollowsTheListAsItChanges)
{
    CQZCulture list;
    EXPECT_FALSE(list.IsAccepted(0));
    list.Add(5);
    list.Add(328);
    EXPECT_TRUE(list.IsAccepted(5));
    EXPECT_TRUE(list.IsAccepted(328));
    EXPECT_FALSE(list.IsAccepted(6));
    // Removed straight from _Cultures, with no call on the CQZCulture itself, so acceptance has to
    // notice a change made behind its back.
    list._Cultures.Remove(5);
    EXPECT_FALSE(list.IsAccepted(5));
    EXPECT_TRUE(list.IsAccepted(328));
    // Removing one of two copies leaves the culture accepted.
    list.Add(7);
    list.Add(7);
    list._Cultures.Remove(7);
    EXPECT_TRUE(list.IsAccepted(7));
    list._Cultures.RemoveAll();
    EXPECT_FALSE(list.IsAccepted(7));
    EXPECT_FALSE(list.IsAccepted(328));
    list.Add(64);
    EXPECT_TRUE(list.IsAccepted(64));
    // -1 and kCultureCount lie just outside the cultures on either side. They are accepted once
    // they are in the list, while kCultureCount + 1, never added, stays refused.
    EXPECT_FALSE(list.IsAccepted(-1));
    list.Add(-1);
    list.Add(kCultureCount);
    EXPECT_TRUE(list.IsAccepted(-1));
    EXPECT_TRUE(list.IsAccepted(kCultureCount));
    EXPECT_FALSE(list.IsAccepted(kCultureCount + 1));
}

TEST(Religions, TokensNamesAndTolerances)
{
    AddTextsNamedByTheirKeys({"PAGAN", "KONFUCIAN"});
    // A misspelt token gives 32, whose own token is "none"; it does not fall back to 0.
    EXPECT_EQ(CQZReligion::FindType("torthodox"), 32);
    EXPECT_EQ(CQZReligion::FindType("ORTHODOX"), 2);
    EXPECT_EQ(CQZReligion::FindType("religion_extra_19"), 31);
    EXPECT_STREQ(CQZReligion::GetToken(32), "none");
    EXPECT_STREQ(CQZReligion::GetName(11), "PAGAN");
    EXPECT_STREQ(CQZReligion::GetName(40), "PAGAN");
    EXPECT_STREQ(CQZReligion::GetName(5), "KONFUCIAN");
    EXPECT_EQ(CQZReligion::GetColor(2), 0xC0A064u);
    const CQZReligion orthodox = CQZReligion::GetDefaultTolerance(2);
    EXPECT_EQ(orthodox._nReligion, 2);
    EXPECT_FLOAT_EQ(orthodox._vTolerance[0], -3);
    EXPECT_FLOAT_EQ(orthodox._vTolerance[3], -4);
    EXPECT_FLOAT_EQ(CQZReligion::GetDefaultTolerance(8)._vTolerance[0], 0);
}

TEST(Ideologies, TokensAndCloseMatches)
{
    EXPECT_EQ(CQZIdeology::FindType("anarcho_liberal"), 3);
    EXPECT_EQ(CQZIdeology::FindType("monarchist"), 7);
    EXPECT_EQ(CQZIdeology::GetName(7), nullptr);
    EXPECT_EQ(CQZIdeology::GetColor(5), CQZIdeology::GetColor(0));
    // An ideology is no close match of itself. Being neighbours is not enough either: 5 and 4
    // match, 6 and 5 do not.
    EXPECT_FALSE(CQZIdeology::IsCloseMatch(4, 4));
    EXPECT_TRUE(CQZIdeology::IsCloseMatch(5, 4));
    EXPECT_TRUE(CQZIdeology::IsCloseMatch(2, 3));
    EXPECT_FALSE(CQZIdeology::IsCloseMatch(6, 5));
    EXPECT_FALSE(CQZIdeology::IsCloseMatch(7, 7));
}

TEST(Terrain, CostsInRowOrderAndNames)
{
    AddTextsNamedByTheirKeys({"HILL_NAME", "FROZEN_DESC"});
    // Costs go by the row's place after the header, whatever the name cell holds: z is the third
    // row, so its 1.25 lands at index 2, and the nameless eighth row gives index 7 its 3.
    const std::string topology =
        "name;cost\r\nx;2\r\ny;1.5\r\nz;1.25\r\n;1\r\n;1\r\n;1\r\n;1\r\n;3\r\n";
    CExcelParse table(topology.data(), topology.size());
    CTerrain::ReadTopology(table);
    EXPECT_DOUBLE_EQ(CTerrain::TopologyMoveCost[0], 2);
    EXPECT_DOUBLE_EQ(CTerrain::TopologyMoveCost[2], 1.25);
    EXPECT_DOUBLE_EQ(CTerrain::TopologyMoveCost[7], 3);
    EXPECT_STREQ(CTerrain::GetTopologyName(1), "HILL_NAME");
    EXPECT_STREQ(CTerrain::GetVegetationDesc(5), "FROZEN_DESC");
    // 8 and 6 are the first numbers past the topologies and the vegetations; they have no name,
    // and the answer is a null pointer.
    EXPECT_EQ(CTerrain::GetTopologyName(8), nullptr);
    EXPECT_EQ(CTerrain::GetVegetationName(6), nullptr);
}

} // namespace

namespace {

TEST(Cultures, BlockReadsTheTagsAndRefusesOthers)
{
    script_test::Folder folder;
    // A plain TEST has no fixture to set up the lexer's tokens, so it is done here before the
    // first parser.
    CLexer::InitTokens();
    // Writes the text to a file and reads it as the inside of a block. The opening brace counts as
    // taken, which is why the texts close a brace they never open.
    auto parse = [&](const char* text, CQZCulture& list) {
        const std::string path = folder / "cultures.txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(text, file);
        std::fclose(file);
        CQZParser parser(path.c_str(), "r");
        return list.ParseFields(parser);
    };
    CQZCulture list;
    EXPECT_EQ(parse("type = \"british\" type = \"culture_extra_0\" }\n", list), 0);
    EXPECT_EQ(list.GetPrimary(), 9);
    EXPECT_TRUE(list.IsAccepted(229));
    const struct {
        const char* text;
        const char* error;
    } errors[] = {{"wrong = 1 }\n", "unknown lhs in culture"},
                  {"type = \"klingon\" }\n", "Unknown culture 'klingon'"}};
    CatchFatal fatal;
    // A fresh list for each text. Reaching ADD_FAILURE means the block was accepted, and the
    // message need only contain the expected words.
    for (const auto& e : errors) {
        try {
            CQZCulture other;
            parse(e.text, other);
            ADD_FAILURE() << e.error;
        } catch (const Fatal& caught) {
            EXPECT_NE(caught.message.find(e.error), std::string::npos) << caught.message;
        }
    }
}

} // namespace

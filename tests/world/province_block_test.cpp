/*
 * Checks that a province saves just what differs from the table it was read from, that the block
 * restores those values on reload, and that the index of claimed provinces agrees with a full walk
 * of the records. The fixture reads a table in SetUp, then tests change records through P().
 * Written turns a record into text and Load parses text back, while RoundTrip joins the two around
 * a new set of records. The claim tests work on the shared CProvince::_pRecords, so they also
 * cover a table replaced, swapped or gone.
 */
#include "country/country_db.h"
#include "engine/reset.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/raw_block.h"
#include "support/temp_folder.h"
#include "world_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace world_test {
namespace {

class ProvinceBlock : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        ReadTable();
    }

    // Province 9 from the table: life 40, 30 of grain, a harbour of level 2.
    void ReadTable()
    {
        Read(Table([](int i, Row& row) {
            if (i == 9) {
                row.life = "40";
                row.goods = "grain";
                row.amount = "30";
                row.harbour = "8";
                row.harbourLevel = "2";
            }
        }));
    }

    // The province's block as the saved game writes it.
    std::string Written(const CProvince& province)
    {
        const std::string path = folder_ / "block.txt";
        {
            // The inner scope destroys the parser, and with it the open output, before ReadFile
            // reads the same path.
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol("province", province.GetScript());
            symbol.Write(parser, 0);
        }
        return script_test::ReadFile(path);
    }

    // Reads the text as a saved game's top level.
    std::string Load(const std::string& text)
    {
        const std::string path = folder_ / "load.qzg";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the parser opens it. An empty result from FatalOf means the load raised no fatal error.
        std::ofstream(path, std::ios::binary) << text << "\n";
        return FatalOf([&] {
            CQZParser parser(path.c_str(), "r");
            parser.Parse();
        });
    }

    // Writes the province, reads the table afresh and loads the block again.
    void RoundTrip(int number)
    {
        // The text must be taken first, since reset() destroys the province it comes from.
        // Resetting before make_unique also ends the old records before new ones are constructed;
        // a plain assignment would overlap them. A failed ASSERT_EQ below leaves RoundTrip but not
        // the calling test.
        const std::string block = Written(P(number));
        records_.reset();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        ReadTable();
        ASSERT_EQ(Load(block), "") << block;
    }

    script_test::Folder folder_;
};

TEST_F(ProvinceBlock, AProvinceLikeItsTableWritesNothing)
{
    for (int number : {0, 3, 2863})
        EXPECT_FALSE(P(number).ShouldSave()) << number;
}

TEST_F(ProvinceBlock, WritesOnlyWhatDiffers)
{
    // The id is written although it equals the table's, because a block that does not start with
    // it is refused on load.
    P(3)._nLifeSustainability = 36;
    EXPECT_TRUE(P(3).ShouldSave());
    EXPECT_EQ(Written(P(3)), "province = { id = 3 life_sustainability = 36 } ");
    // An amount of 0 where the table has 0 writes neither key, even with another good.
    P(4)._nResource = 12;
    EXPECT_FALSE(P(4).ShouldSave());
}

TEST_F(ProvinceBlock, ValuesUnlikeTheTableSurviveAReload)
{
    // Nothing restores province 9 between cases: the reload brings life 35 back, so the second
    // block carries both that and the amount of 0. Zeros matter here, as a level of 0 left out of
    // the block would come back as the table's 2.
    const struct {
        const char* what;
        std::function<void(CProvince&)> change;
        std::function<bool(const CProvince&)> kept;
    } cases[] = {
        {"life back at 35 against 40", [](CProvince& p) { p._nLifeSustainability = 35; },
         [](const CProvince& p) { return p._nLifeSustainability == 35; }},
        {"an amount of 0 against 30", [](CProvince& p) { p._nResourceAmount = 0; },
         [](const CProvince& p) { return p._nResourceAmount == 0 && p._nResource == 12; }},
        {"a corruption building alone", [](CProvince& p) { p._nCorruption = 53; },
         [](const CProvince& p) { return p._nCorruption == 53; }},
        {"a harbour level alone", [](CProvince& p) { p._pPort->SetLevel(0); },
         [](const CProvince& p) { return p._pPort->GetLevel() == 0; }},
        {"keypoints, forts and a claim",
         [](CProvince& p) {
             p._nKeypoints = 4;
             p.SetLandFortressLevel(150);
             p._nClaimBuilding = 3;
             p._NationalismDate = CDate(3, 4, 1850);
         },
         [](const CProvince& p) {
             // The 150 set above is held at 99.
             return p._nKeypoints == 4 && p._nLandFortressLevel == 99 && p._nClaimBuilding == 3 &&
                    p._NationalismDate == CDate(3, 4, 1850);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // P(9) is looked up anew at each use because RoundTrip replaces the records, which would
        // leave a kept reference dangling.
        c.change(P(9));
        ASSERT_TRUE(P(9).ShouldSave());
        RoundTrip(9);
        EXPECT_TRUE(c.kept(P(9))) << Written(P(9));
    }
}

TEST_F(ProvinceBlock, ReadsKeysAndRefusesOthers)
{
    // Province 3 has no harbour, so its naval_base is read without creating one, whereas province
    // 9 below takes the level 5. The coastal fort of -3 is raised to 0, and a repeated claim key
    // is no error.
    EXPECT_EQ(Load("province = { id = 3 naval_base = 4 terrain = x canal = yes points = 2 "
                   "occupied = 0.25 coastalfort = -3 claim = mission claim = castle "
                   "pop = { culture = \"british\" size = 100.000 } }"),
              "");
    EXPECT_TRUE(P(3)._bCanal);
    EXPECT_EQ(P(3)._pPort, nullptr);
    EXPECT_EQ(P(3)._nKeypoints, 2);
    EXPECT_FLOAT_EQ(P(3)._vOccupation, 0.25f);
    EXPECT_EQ(P(3)._nCoastalFortressLevel, 0);
    EXPECT_EQ(P(3)._nClaimBuilding, 2);
    EXPECT_EQ(P(3)._Pops.GetSize(), 1);
    EXPECT_EQ(Load("province = { id = 9 naval_base = 5 }"), "");
    EXPECT_EQ(P(9)._pPort->GetLevel(), 5);

    const struct {
        const char* text;
        const char* error;
    } errors[] = {
        {"province = { canal = yes }", "id HAS to be first in province"},
        {"province = { id = 3 owner = ENG }", "Province : Unexpected field"},
        {"province = { id = 3 corruption = coal_mine }", "Province : unknown corruption building"},
        {"province = { id = 3 corruption = nonsense }", "Province : unknown corruption building"},
    };
    for (const auto& e : errors)
        EXPECT_NE(Load(e.text).find(e.error), std::string::npos) << e.text;
}

// The claimed records as the index gives them, and as a walk of the whole table finds them.
std::vector<int> Indexed()
{
    std::vector<int> numbers;
    CProvince::ForEachClaimed([&](int number) { numbers.push_back(number); });
    return numbers;
}

std::vector<int> Scanned()
{
    std::vector<int> numbers;
    // With no table, as after ResetGame, the null check ends the walk at once and gives an empty
    // list.
    for (int number = 0; number < CProvince::kRecords && CProvince::_pRecords != nullptr; ++number)
        if (CProvince::_pRecords[number].GetClaimant() != 0)
            numbers.push_back(number);
    return numbers;
}

TEST_F(ProvinceBlock, TheIndexOfClaimsFollowsEveryClaimLoadAndReset)
{
    const std::string tag = CCountryDB::IDToTag(5);
    // Each step builds on the one before, and the lists are ascending whatever the order of
    // claiming. RoundTrip(0) saves province 0 alone, so the claim on 63 is lost with the old
    // table. The reset comes last because it leaves no records for P() to reach.
    const struct {
        const char* what;
        std::function<void()> step;
        std::vector<int> claimed;
    } steps[] = {
        {"an unclaimed world", [] {}, {}},
        {"claims out of order, at both ends",
         [&] {
             P(2863).SetClaimant(7);
             P(64).SetClaimant(5);
             P(0).SetClaimant(5);
             P(63).SetClaimant(6);
         },
         {0, 63, 64, 2863}},
        {"a claim passed on and one given up",
         [&] {
             P(63).SetClaimant(5);
             P(64).SetClaimant(0);
         },
         {0, 63, 2863}},
        {"a saved game's block claims",
         [&] { ASSERT_EQ(Load("province = { id = 9 claimant = " + tag + " }"), ""); },
         {0, 9, 63, 2863}},
        {"a block naming no country claims nothing",
         [&] { ASSERT_EQ(Load("province = { id = 9 claimant = \"---\" }"), ""); },
         {0, 63, 2863}},
        {"a record set back to its defaults", [&] { P(2863).InitData(); }, {0, 63}},
        {"a table made anew, with one block saved from the old", [&] { RoundTrip(0); }, {0}},
        {"the new table's claims", [&] { P(100).SetClaimant(3); }, {0, 100}},
        {"the game's reset leaves no table", [] { ResetGame(); }, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(Indexed(), s.claimed);
        EXPECT_EQ(Indexed(), Scanned());
    }
}

TEST_F(ProvinceBlock, ATableSwappedInIsReadWholeAndTheOldOneKeepsItsClaims)
{
    P(12).SetClaimant(4);
    EXPECT_EQ(Indexed(), std::vector<int>{12});
    CProvince* const first = CProvince::_pRecords;
    {
        test_support::ProvinceRecords second;
        // Constructing these records puts them in use, so the claim on 12 drops out of the index
        // without being given up.
        second[30].SetClaimant(8);
        EXPECT_EQ(Indexed(), std::vector<int>{30});
        // A claim written to the table not in use shows once that table is back.
        first[13].SetClaimant(2);
        // The bare pointer is assigned with no other call, so the index has to notice the change
        // of table by itself.
        CProvince::_pRecords = first;
        EXPECT_EQ(Indexed(), (std::vector<int>{12, 13}));
        EXPECT_EQ(Indexed(), Scanned());
        CProvince::_pRecords = &second[0];
        second[31].SetClaimant(8);
        EXPECT_EQ(Indexed(), (std::vector<int>{30, 31}));
    }
    // The second table has been destroyed by now, so the pointer must name the first again before
    // the index is read.
    CProvince::_pRecords = first;
    EXPECT_EQ(Indexed(), (std::vector<int>{12, 13}));
}

} // namespace
} // namespace world_test

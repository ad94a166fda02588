#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/raw_block.h"
#include "support/temp_folder.h"
#include "world_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
        std::ofstream(path, std::ios::binary) << text << "\n";
        return FatalOf([&] {
            CQZParser parser(path.c_str(), "r");
            parser.Parse();
        });
    }

    // Writes the province, reads the table afresh and loads the block again.
    void RoundTrip(int number)
    {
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
    P(3)._nLifeSustainability = 36;
    EXPECT_TRUE(P(3).ShouldSave());
    EXPECT_EQ(Written(P(3)), "province = { id = 3 life_sustainability = 36 } ");
    // An amount of 0 where the table has 0 writes neither key, even with another good.
    P(4)._nResource = 12;
    EXPECT_FALSE(P(4).ShouldSave());
}

TEST_F(ProvinceBlock, ValuesUnlikeTheTableSurviveAReload)
{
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
             return p._nKeypoints == 4 && p._nLandFortressLevel == 99 && p._nClaimBuilding == 3 &&
                    p._NationalismDate == CDate(3, 4, 1850);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(P(9));
        ASSERT_TRUE(P(9).ShouldSave());
        RoundTrip(9);
        EXPECT_TRUE(c.kept(P(9))) << Written(P(9));
    }
}

TEST_F(ProvinceBlock, ReadsKeysAndRefusesOthers)
{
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

} // namespace
} // namespace world_test

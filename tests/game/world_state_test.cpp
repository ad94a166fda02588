/*
 * Checks how the global world state is read from script and table files, written back to a script,
 * and recalculated for ranks, wars and market days. The tests drive gGlobal directly and then
 * compare its fields, or the countries, provinces and pops it fills. Readers that may fail hand
 * back the fatal error as a string, so an empty string stands for success. Since gGlobal is shared
 * by all the steps of a test, several loops over cases reset it or take their own object out again
 * before the next case. Tests that break a unit or party file do so in a copy of the data folder.
 */
#include "country/country_db.h"
#include "country/creation_info.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/timer.h"
#include "events/event_classes_province.h"
#include "events/generic_event.h"
#include "game_test_util.h"
#include "history/flags.h"
#include "military/military_world.h"
#include "military/division_template.h"
#include "military/war.h"
#include "script/parser.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/reform.h"
#include "world/world_market.h"

#include <string>
#include <vector>

using namespace game_test;

namespace {

// Two of these helpers write text to a file, parse it and tell how the parse ended; the third
// reads back the pops that a parse made.
class WorldStateTest : public WorldTest {
protected:
    // Reads "globaldata = { <text> }"; the fatal message or "".
    std::string ReadGlobal(const std::string& text)
    {
        WriteDataFile("scenarios/save games/g.qzg", "globaldata = { " + text + " } ");
        // Has to stand before the parser runs, because the catch below counts on a fatal error
        // arriving as a thrown Fatal.
        CatchFatal fatal;
        try {
            CQZParser parser("scenarios\\save games\\g.qzg", "r");
            parser.Parse();
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    // The rows always go to db/pops/t.csv under a fixed header line, whatever path is passed. A
    // case with another path therefore tests only how the path itself is judged, and its rows play
    // no part.
    std::string PopError(const std::string& rows, const char* path = "db\\pops\\t.csv")
    {
        WriteDataFile("db/pops/t.csv",
                      "province;culture;religion;workforce;ideology;c;m;size\r\n" + rows);
        CatchFatal fatal;
        try {
            gGlobal.ParsePopFile(path);
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    // Sizes come in the order of the province's pop list, so callers can compare the order of
    // creation as well as the amounts.
    std::vector<float> PopSizes(int province)
    {
        std::vector<float> sizes;
        for (CPop* pop : CProvince::GetProvince(province)->_Pops)
            sizes.push_back(pop->_vSize);
        return sizes;
    }
};

TEST_F(WorldStateTest, InitReadsTheRevoltRecordsAndTheUnitFilesOfTheSampleWorld)
{
    gGlobal.Init();
    int revolts = 0;
    // Provinces run from 1 to 2863; the pop tests below expect 0 and 2864 to be refused.
    for (int province = 1; province < 2864; ++province)
        revolts += CProvince::GetProvince(province)->_RevoltCountries.GetSize();
    // Three records on drawn provinces and one breakaway of each of the four sample nations.
    EXPECT_EQ(revolts, 7);
    const CQZCountryCreationInfo& breakaway = gGlobal._RevoltData[CCountryDB::TagToID("SCO")];
    EXPECT_EQ(breakaway._Minimum.GetSize(), 1);
    EXPECT_EQ(breakaway._Extra.GetSize(), 1);
    EXPECT_EQ(breakaway._nDays, 360);
    EXPECT_EQ(breakaway._Date.year, 1800);
    EXPECT_EQ(breakaway._ExpiryDate.year, 1950);
    EXPECT_TRUE(breakaway._bRevolution);
    for (int type = 0; type < kDivisionTypes; ++type) {
        // Stops the test on an empty list, since the next check dereferences its head.
        ASSERT_FALSE(gGlobal._DivisionTemplates[type].IsEmpty()) << type;
        // A model past the end answers the first one.
        EXPECT_EQ(gGlobal.FindDivisionTemplate(type, 5), *gGlobal._DivisionTemplates[type].Head());
        // Counts along with the list, so the models must start at 0 and rise by one without gaps
        // or repeats: the third entry has to be model 2.
        int model = 0;
        for (CDivisionTemplate* entry : gGlobal._DivisionTemplates[type]) {
            EXPECT_EQ(entry->_nType, type);
            EXPECT_EQ(entry->_nModel, model++);
        }
    }
    for (int type = 0; type < kBrigadeTypes; ++type)
        EXPECT_NE(gGlobal.FindBrigadeTemplate(type), nullptr);
    EXPECT_TRUE(gGlobal._bGoodsAvailable[23]);
    EXPECT_FALSE(gGlobal._bGoodsAvailable[20]);
    EXPECT_EQ(gGlobal._vProductionRatio[5], 1.0f);
}

TEST_F(WorldStateTest, AUnitFileWithAnotherKeyOrAStrayBraceIsAParseError)
{
    // The sound text is kept so that each bad ending is added to a fresh whole file; the second
    // pass then fails on its stray brace and not on the first pass's key.
    const std::string hq = script_test::ReadFile(DataPath("db/units/hq.txt"));
    // A copy of the folder: the tests that run beside this one read the unit files too.
    military_test::DataCopy copy({"db"});
    CatchFatal fatal;
    for (const char* bad : {"speed = 3\n", "}\n"}) {
        copy.Put("db/units/hq.txt", hq + bad);
        std::string message;
        try {
            gGlobal.Init();
        } catch (const Fatal& error) {
            message = error.message;
        }
        // If Init raises nothing, the message stays empty, the search finds nothing and the check
        // fails, so a silently accepted file is caught too.
        EXPECT_NE(message.find("unit file"), std::string::npos) << bad << message;
        // Init was broken off partway, so what it had already loaded is cleared before the next
        // bad file is tried.
        gGlobal.Reset();
    }
}

TEST_F(WorldStateTest, ReadsTheReformTableIntoItsElevenKinds)
{
    gGlobal.ParseReformFile("db\\reforms.csv");
    int count = 0;
    for (int kind = 0; kind < kReformTables; ++kind) {
        for (int level = 0; level < kMostReformLevels; ++level) {
            // A slot must be filled exactly when its level lies below the kind's own number of
            // levels; the rest of the row must stay null. Adding the bool counts the filled slots,
            // so 46 is the sum over all kinds.
            const bool used = level < kReformLevels[kind];
            EXPECT_EQ(gGlobal._pReforms[kind][level] != nullptr, used) << kind << " " << level;
            count += used;
        }
    }
    EXPECT_EQ(count, 46);
    EXPECT_EQ(gGlobal._pReforms[4][1]->_nNumber, 5);  // public meetings come second
    EXPECT_EQ(gGlobal._pReforms[1][0]->_nNumber, 6);  // then press rights
    EXPECT_EQ(gGlobal._pReforms[9][0]->_nNumber, 31); // health care before unemployment
    EXPECT_EQ(gGlobal._pReforms[8][4]->_nNumber, 40);
    // Only the pension funds' rows are paid for less under equality.
    for (int kind = 0; kind < kReformTables; ++kind) {
        // Stops at the kind's own level count because the slots after it are null, as checked
        // above, and would be dereferenced here.
        for (int level = 0; level < kReformLevels[kind]; ++level)
            EXPECT_EQ(gGlobal._pReforms[kind][level]->_bDiscount, kind == 10) << kind;
    }
}

TEST_F(WorldStateTest, ReadsPartiesOncePerIdentity)
{
    CQZCountry& england = Country(CCountryDB::TagToID("ENG"));
    gGlobal.ParsePartyFile("db/parties/first.csv");
    // The same file read again must add nothing: the world keeps four parties and England its
    // single one.
    gGlobal.ParsePartyFile("db/parties/first.csv");
    EXPECT_EQ(gGlobal._Parties.GetSize(), 4);
    EXPECT_EQ(england._Parties.GetSize(), 1);
    CParty* first = *gGlobal._Parties.Head();
    EXPECT_EQ(first->_nCountry, england.GetNumber());
    EXPECT_EQ(first->_nEndYear, 2000);
    EXPECT_EQ(first->_nPolicies[4], 15); // pro_military

    // In a copy of the folder: the version of every game started beside this test sums the
    // party files.
    military_test::DataCopy copy({"db"});
    copy.Put("db/parties/bad.csv", "h\r\nENG;99;P;1800;2000;monarchist;a;b;c;d;e;f;g;x\r\n");
    CatchFatal fatal;
    try {
        gGlobal.ParsePartyFile("db/parties/bad.csv");
        // Reached only when the bad row was accepted, which would otherwise let the test pass
        // without checking a message.
        ADD_FAILURE();
    } catch (const Fatal& error) {
        EXPECT_EQ(error.message, "Unknown ideology 'monarchist' in file 'db/parties/bad.csv'");
    }
}

TEST_F(WorldStateTest, MakesOnePopForEveryHundredOfARow)
{
    // The first row's 250 people become pops of 100, 100 and 50, held as 1.0, 1.0 and 0.5. Its 15
    // and -3 come out as consciousness 10 and militancy 0, so values outside the range are pulled
    // to its ends rather than refused.
    ASSERT_EQ(PopError("12;culture_extra_0;catholic;farmers;conservative;15;-3;250\r\n"
                       "13;culture_extra_1;religion_extra_2;clerks;;;;100\r\n"
                       "14;culture_extra_1;catholic;nobody;;;;0\r\n"),
              "");
    EXPECT_EQ(PopSizes(12), (std::vector<float>{1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(PopSizes(13), (std::vector<float>{1.0f}));
    EXPECT_TRUE(PopSizes(14).empty()); // size 0: no pop, and its workforce is not checked
    const CPop* farmer = *CProvince::GetProvince(12)->_Pops.Head();
    EXPECT_EQ(farmer->_vConsciousness, 10);
    EXPECT_EQ(farmer->_vMilitancy, 0);
    EXPECT_EQ(farmer->_vCash, 20.0f);
    const CPop* clerk = *CProvince::GetProvince(13)->_Pops.Head();
    EXPECT_EQ(clerk->_nIdeology, 2); // a clerk's own ideology replaces the file's default
    EXPECT_EQ(clerk->_vConsciousness, 5);
    EXPECT_EQ(clerk->_nReligion, 14);
}

TEST_F(WorldStateTest, AFaultyPopFileStopsWithItsFileAndRow)
{
    struct Case {
        std::string rows;
        const char* path;
        std::string message;
    };
    // The numbers on both sides of the valid provinces are tried, and the wording differs:
    // province 0 is reported without a row, while 2864 and -4 name theirs. Rows count from 1 after
    // the header, so the second data line is row 2. The last three cases leave the rows empty, as
    // the path alone must be refused.
    const Case cases[] = {
        {"0;culture_extra_0;catholic;farmers;;;;100\r\n", "db\\pops\\t.csv",
         "Pops assigned to province 0 in 'db\\pops\\t.csv'"},
        {"5;culture_extra_0;catholic;farmers;;;;100\r\n2864;culture_extra_0;catholic;farmers;;;;"
         "1\r\n",
         "db\\pops\\t.csv", "Pops assigned to province 2864 in 'db\\pops\\t.csv' row 2"},
        {"-4;culture_extra_0;catholic;farmers;;;;100\r\n", "db\\pops\\t.csv",
         "Pops assigned to province -4 in 'db\\pops\\t.csv' row 1"},
        {"5;viking;catholic;farmers;;;;100\r\n", "db\\pops\\t.csv",
         "Unknown culture 'viking' in 'db\\pops\\t.csv'"},
        {"5;culture_extra_0;odin;farmers;;;;100\r\n", "db\\pops\\t.csv", "Unknown religion 'odin'"},
        {"5;culture_extra_0;catholic;nobody;;;;100\r\n", "db\\pops\\t.csv",
         "Illegal workforce type in 'db\\pops\\t.csv' line 1."},
        {"", "..\\t.csv", "Pop file '..\\t.csv' lies outside the data folder"},
        {"", "/etc/passwd", "Pop file '/etc/passwd' lies outside the data folder"},
        {"", "db/../../x.csv", "Pop file 'db/../../x.csv' lies outside the data folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopError(c.rows, c.path), c.message) << c.rows;
}

TEST_F(WorldStateTest, ReadsAndWritesTheGlobalDataBlock)
{
    // The start date is stored in the timer, so one must exist before the block is read.
    gpTimer = new CQZTimer(15);
    ASSERT_EQ(ReadGlobal("startdate = { year = 1850 month = march day = 4 } desc = 3 "
                         "war = { attackers = { } defenders = { } } treaty = { type = peace } "
                         "income_modifier = 0.5 "
                         "flags = { f = yes }"),
              "");
    // Months count from 0, so march is 2 in a CDate of day, month and year.
    EXPECT_EQ(gpTimer->_Date, CDate(4, 2, 1850));
    EXPECT_TRUE(gSessionCheats._bFantasy);
    EXPECT_EQ(gGlobal._Wars.GetSize(), 1);
    // The flag is written as a small f and asked for as a capital F, so the lookup must not depend
    // on case.
    EXPECT_EQ(gGlobal._pFlags->GetFlag("F"), 1);
    EXPECT_EQ(CPriceDB::_vBaseIncomeModifier, 0.5f);
    ASSERT_EQ(ReadGlobal("enddate = { year = 1900 }"), "");
    // The flag set by the first block must not survive the reading of a second block that lacks
    // those fields.
    EXPECT_FALSE(gSessionCheats._bFantasy);
    delete gpTimer;
    gpTimer = nullptr;

    // Either message is accepted for each text, but an empty one fails, so none of the three may
    // be read without complaint.
    for (const char* bad : {"war = 3", "startdate = 1", "bogus = 1"}) {
        const std::string message = ReadGlobal(bad);
        EXPECT_TRUE(message.find("No Left Curly") != std::string::npos ||
                    message.find("Globals : Unexpected field") != std::string::npos)
            << bad << message;
    }
}

TEST_F(WorldStateTest, TheGlobalDataBlockLeavesOutAnAllianceThatNoLongerHolds)
{
    struct Case {
        const char* what;
        std::vector<CQZCountryID> members;
        int openOffers;
        bool warSide;
        bool saved;
    };
    // One member alone is kept only while an offer is still open or when the alliance is a side in
    // a war.
    const Case cases[] = {
        {"two members", {3, 4}, 0, false, true},
        {"one member with an offer open", {3}, 1, false, true},
        {"one member, its offer answered", {3}, 0, false, false},
        {"a war side of one", {3}, 0, true, true},
    };
    for (const Case& c : cases) {
        auto* alliance = new CQZAlliance(c.warSide);
        for (CQZCountryID member : c.members)
            alliance->_Participants.Append(member);
        alliance->_nOpenOffers = c.openOffers;
        gGlobal._Alliances.Append(alliance);
        int saved = 0;
        CLScript* script = gGlobal.GetScript();
        // The script holds other global data as well, so only the items named alliance are
        // counted.
        for (CLScript* item : *script->GetSList())
            if (std::string(item->GetName()) == "alliance")
                ++saved;
        delete script;
        EXPECT_EQ(saved, c.saved ? 1 : 0) << c.what;
        // Taken out of the list before it is deleted, so that the list keeps no dangling pointer
        // and the next case counts its own alliance only.
        gGlobal._Alliances.Remove(alliance);
        delete alliance;
    }
}

TEST_F(WorldStateTest, RanksByScoreAndBreaksTiesByNumber)
{
    // Military scores 0.2 + 0.9 x mobilisation; no provinces, so no industry.
    Country(40)._nMobilization = 5;
    // Country 7 is made after 40 but must rank before it, which shows that the tie goes by number
    // and not by order of creation.
    CQZCountry& seven = Country(7);
    seven._nMobilization = 5;
    seven._vPrestige = -1;
    CQZCountry& nine = Country(9);
    // Gives 0.2 + 0.9 x 6 = 5.6, ahead of the 4.7 of the other two.
    nine._nMobilization = 6;
    nine._vPrestige = -1;
    gGlobal.CalcRanks();
    const CRankInfo* overall = gGlobal._Ranks[kRankOverall];
    EXPECT_EQ(overall[0].country, 9);
    EXPECT_EQ(overall[1].country, 7); // 7 and 40 tie at 4.7
    EXPECT_EQ(overall[2].country, 40);
    EXPECT_EQ(overall[3].score, -1.0f);
    EXPECT_EQ(overall[3].country, 0);
    // The places after the first three all tie at -1 and so run by number, skipping 7, 9 and 40.
    // Above 40, three numbers are gone from the run and three places are taken in front of it, so
    // number and place agree again: 296 stands at 296.
    EXPECT_EQ(overall[296].country, 296);
    EXPECT_EQ(gGlobal._Ranks[kRankPrestige][0].country, 40);
}

TEST_F(WorldStateTest, MarksAWarGreatOnlyWithTwoEnemiesAndAPartner)
{
    struct Case {
        std::vector<int> sideA, sideB;
        bool great;
    };
    const Case cases[] = {
        {{10, 11}, {12, 13}, true},
        {{10, 11}, {12}, false},
        {{10}, {12}, false},
    };
    for (const Case& c : cases) {
        // Each case needs a world without the last one's wars and countries. The fixture's own
        // record of countries is cleared along with the array, so that Country sets them up anew.
        gGlobal.Reset();
        CQZCountry::InitCountryArray();
        countries_.clear();
        int score = 100;
        // Mobilisation falls by one in the order listed, so in the first case 10 to 13 get 100,
        // 99, 98 and 97 and no two of them tie.
        for (const std::vector<int>* side : {&c.sideA, &c.sideB})
            for (int number : *side)
                Country(number)._nMobilization = score--;
        // The war is put together by hand below, so the relations are marked here, in both
        // directions for every pair of enemies.
        for (int a : c.sideA)
            for (int b : c.sideB) {
                CQZCountry::_pCountry[a]->GetRelation(b)._bAtWar = true;
                CQZCountry::_pCountry[b]->GetRelation(a)._bAtWar = true;
            }
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                               new CQZAlliance(true), CDate());
        for (int a : c.sideA)
            war->_pAttackers->_Participants.Append(a);
        for (int b : c.sideB)
            war->_pDefenders->_Participants.Append(b);
        gGlobal._Wars.Append(war);
        // Ranks are worked out before the wars are updated, so that the update meets this case's
        // ranks.
        gGlobal.CalcRanks();
        gGlobal.UpdateWars();
        EXPECT_EQ(war->IsGreatWar(), c.great) << c.sideA.size() << " against " << c.sideB.size();
    }
}

TEST_F(WorldStateTest, GameStartMakesRelationsMutualAndTheDayResetsTheMarketTallies)
{
    CQZCountry& five = Country(5);
    CQZCountry& nine = Country(9);
    // The two sides start apart, at -20 and 40, and both must end at 40; a mean would give 10.
    five.GetRelation(9).SetValue(-20);
    nine.GetRelation(5).SetValue(40);
    five._vSoldToday[3] = 7;
    five._vProducedToday[3] = 6;
    five._vWantedGoods[3] = 3;
    // The market and the scenario information are put in place before the events that start the
    // game and pass the day are sent.
    gGlobal._pWorldMarket = new CWorldMarket;
    // Each market day cuts a pool above 10000 once per existing country.
    gGlobal._pWorldMarket->_vPool[3] = 20000;
    gGlobal._pScenarioInfo = new CQZScenarioInformation;

    CQZGenericEvent started(CQZEVT_GAME_STARTED, ALLID);
    gGlobal.Update(&started);
    EXPECT_EQ(five.GetRelation(9).GetValue(), 40.0f);
    EXPECT_EQ(nine.GetRelation(5).GetValue(), 40.0f);
    const float startedPool = gGlobal._pWorldMarket->_vPool[3];
    EXPECT_LT(startedPool, 20000.0f); // a scenario trades one day at the start
    // Country 5 made 6 and wanted 3 of this good, and 6 / 3 = 2.
    EXPECT_EQ(gGlobal._vProductionRatio[3], 2.0f);

    CQZGenericEvent day(CQZEVT_TIMER_DAY, ALLID);
    gGlobal.Update(&day);
    EXPECT_EQ(five._vSoldToday[3], 0.0f);
    // Compared with the pool as it stood after the start, so this shows a second cut made by the
    // day event itself.
    EXPECT_LT(gGlobal._pWorldMarket->_vPool[3], startedPool);

    CQZChangePopIncomeEvent income(CQZEVT_CHANGE_POP_INCOME, 0.25f);
    gGlobal.Update(&income);
    EXPECT_EQ(CPriceDB::_vBaseIncomeModifier, 0.25f);
}

} // namespace

/*
 * Reads country blocks, either short bodies or the whole sample scenario, and checks both the
 * resulting objects and the text they write back. Short bodies go through the fixture's Read,
 * which fills the global country table and answers the fatal error, empty on success; Write turns
 * a country back into its saved statement. Reading also changes provinces, units and the event
 * queue, so countries have to be deleted between cases and provinces cleaned afterwards. The
 * remaining tests follow what a block brings with it: AI preferences, leader files, satellites,
 * and units aboard, moving or retreating.
 */
#include "country/block_reader.h"
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "support/countries.h"
#include "support/temp_folder.h"
#include "world/area.h"
#include "world/map_province.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The text without its research points lines, and the first one's points.
std::pair<std::string, float> TakeResearchPoints(std::string text)
{
    // Without such a line the text comes back unchanged with 0 points. The search starts over
    // after each erase and ends because every pass removes one key.
    const std::string key = "research_points = ";
    float first = 0.0f;
    bool found = false;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
        if (!found)
            first = std::stof(text.substr(at + key.size()));
        found = true;
        // The cut runs from the line break before the key up to, but not including, the one after
        // it. "a\nresearch_points = 5 \nb" becomes "a\nb", so the neighbouring lines still match a
        // text treated the same way.
        const size_t begin = text.rfind('\n', at);
        const size_t end = text.find('\n', at);
        text.erase(begin == std::string::npos ? 0 : begin,
                   end == std::string::npos ? std::string::npos : end - begin);
    }
    return {text, first};
}

std::string ReadFile(const std::string& path)
{
    // Binary, so that line ends are compared as they were written. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generated world's provinces; the countries read are freed at the end.
class CountryBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        gGlobal.Init(); // The sample countries research technologies of the generated files.
        CTechnology::Init();
    }
    void TearDown() override
    {
        // The countries read live in a global table and outlive the test body, so they are freed
        // here, before the provinces are cleaned and the game is reset.
        test_support::DeleteCountries();
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        ResetGame();
    }

    // A value written as a saved game holds it.
    std::string WriteScript(const char* key, CLScript* value)
    {
        const std::string path = folder_ / "value.txt";
        {
            // The inner scope ends the parser before the file is read back; the text has been
            // committed by then. Write returns 0 on success.
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol(key, value);
            EXPECT_EQ(symbol.Write(parser, 0), 0);
            EXPECT_TRUE(parser.lexer->Commit());
        }
        return ReadFile(path);
    }

    // The country's "country = { ... } " statement as a saved game holds it.
    std::string Write(const CQZCountry& country)
    {
        const std::string path = folder_ / "country.txt";
        {
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol("country", country.GetScript());
            EXPECT_EQ(symbol.Write(parser, 0), 0);
            EXPECT_TRUE(parser.lexer->Commit());
        }
        return ReadFile(path);
    }

    // A block body (its tag read) into a new country of that number; answers the fatal error.
    std::string Read(CQZCountryID number, const std::string& body)
    {
        // A country already in the table is read into again and keeps its earlier values. Tests
        // that want a fresh one call DeleteCountries first.
        CQZCountry* country = CQZCountry::_pCountry[number];
        if (country == nullptr)
            country = CQZCountry::ConstructCountry(number);
        return country_test::Read(*country, body);
    }

    TempFolder folder_;
};

TEST_F(CountryBlock, TheSampleBlocksWriteBackByteForByte)
{
    {
        // Parsing the scenario fills the global country table that the rest of the test walks.
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    const std::string sample = ReadFile(GetFixedFileName("scenarios/sample.qzg"));
    int blocks = 0;
    // The leading line break counts only blocks that start a line, not an indented field of the
    // same name.
    for (size_t at = sample.find("\ncountry = {"); at != std::string::npos;
         at = sample.find("\ncountry = {", at + 1))
        ++blocks;
    // A scenario's technologies take effect on reading: each of the sample's adds 5 research
    // points and one more for each step into its area; the rest of a block comes back as it
    // was.
    const std::string others = TakeResearchPoints(sample).first;
    int written = 0;
    for (const CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        ++written;
        // The research points are compared apart because reading changes them; everything else has
        // to be found in the sample as one unbroken run of whole lines.
        const auto [block, points] = TakeResearchPoints(Write(*country));
        EXPECT_NE(others.find("\n" + block + "\n"), std::string::npos) << block.substr(0, 400);
        // The sample is cut at the country's tag, so the first research points after it are taken
        // as the value this country was given.
        const size_t tag = sample.find(std::string("\n    tag = ") + country->GetTag() + " ");
        ASSERT_NE(tag, std::string::npos) << country->GetTag();
        const float read = TakeResearchPoints(sample.substr(tag)).second;
        float gained = 0;
        // The last two digits of an application's number are its step into the area: a number
        // ending in 03 adds 5 + 3 = 8 points.
        for (const CQZID& id : country->_TechApps)
            gained += 5.0f + static_cast<float>(id.number % 100);
        EXPECT_FLOAT_EQ(points, read + gained) << country->GetTag();
    }
    EXPECT_EQ(written, blocks);
    // Zero blocks and zero countries would also be equal, so a lower bound keeps the test from
    // passing on an empty sample.
    EXPECT_GE(written, 15);
    // The land of the sample's nations is theirs.
    const CQZCountry* england = CQZCountry::_pCountry[CCountryDB::TagToID("ENG")];
    ASSERT_NE(england, nullptr);
    ASSERT_FALSE(england->_OwnedProvinces.IsEmpty());
    const int first = *england->_OwnedProvinces.Head();
    EXPECT_EQ(CProvince::GetProvince(first)->GetOwner(), england->GetNumber());
    EXPECT_EQ(CProvince::GetProvince(first)->GetController(), england->GetNumber());
    // Its army stands in its province with its division, of the country; with it a moving
    // army, a retreating one, a fleet with two armies aboard and two armies side by side.
    ASSERT_EQ(england->_UnitList.GetSize(), 8);
    // The eight units are this army, the moving and the retreating one, the fleet, its two
    // passengers and the two side by side: 1 + 1 + 1 + 1 + 2 + 2. The army has to be the first in
    // the list.
    const CQZUnit* army = *england->_UnitList.Head();
    EXPECT_TRUE(army->isLandUnit());
    EXPECT_EQ(army->_nOwner, england->GetNumber());
    ASSERT_NE(army->GetProvince(), nullptr);
    EXPECT_TRUE(army->GetProvince()->_Units.Contains(const_cast<CQZUnit*>(army)));
    ASSERT_EQ(army->_Divisions.GetSize(), 1);
    // The links must hold in both directions: the unit lists the division, and the division points
    // back to its unit and country.
    EXPECT_EQ((*army->_Divisions.Head())->GetCountry(), england);
    EXPECT_EQ((*army->_Divisions.Head())->_pUnit, army);
    // It researches nothing yet; the next nation's project names an application of the
    // generated files.
    EXPECT_TRUE(england->_Projects.empty());
    const CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    ASSERT_EQ(france->_Projects.size(), 1u);
    const CTechnologyApp* researched = france->_Projects[0]->_pApplication;
    ASSERT_NE(researched, nullptr);
    // Checked first because the head of the list is read next. A project only makes sense if the
    // country already has what its application requires.
    ASSERT_FALSE(researched->_Required.IsEmpty());
    EXPECT_TRUE(france->_TechApps.Contains(*researched->_Required.Head()));
}

TEST_F(CountryBlock, TheSampleCountriesHoldThePreferencesOfTheirOwnAIFiles)
{
    {
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    // One vector of weights for each country. Inserting an equal vector a second time fails, which
    // is how two countries alike are found.
    std::set<std::vector<float>> personalities;
    for (const char* tag :
         {"ENG", "FRA", "GER", "SWE", "TUR", "AUS", "RUS", "PRU", "DAN", "NIP", "AST", "NWZ"}) {
        SCOPED_TRACE(tag);
        const CQZCountry* country = CQZCountry::_pCountry[CCountryDB::TagToID(tag)];
        ASSERT_NE(country, nullptr);
        const std::string file = std::string("ai/") + tag + ".ai";
        ASSERT_TRUE(std::filesystem::exists(GetFixedFileName(file.c_str())));
        // The expected preferences come straight from the country's file. Both sides are then
        // written as script and compared as text, so a difference in any written field shows up.
        CQZPreferences read;
        {
            CQZParser parser((std::string("ai\\") + tag + ".ai").c_str(), "r");
            read.ParseFields(parser);
        }
        EXPECT_EQ(WriteScript("ai", read.GetScript()),
                  WriteScript("ai", country->_pAI->GetScript()));

        // What the automation weighs: build mix, construction, railroads, colonies, research
        // and reforms; no two countries alike.
        const CQZPreferences& ai = *country->_pAI;
        // The values must be gathered in the same order for every country, since vectors are
        // compared place by place.
        std::vector<float> seen(std::begin(ai._Military._vLand), std::end(ai._Military._vLand));
        seen.insert(seen.end(), std::begin(ai._Military._vNaval), std::end(ai._Military._vNaval));
        seen.insert(seen.end(), {ai._Construction._vFortressPref, ai._Construction._vRailroadPref,
                                 ai._Construction._vColonizePref, ai._Construction._vFactoryPref,
                                 static_cast<float>(ai._Railroad._nMax), ai._Colony._vSize});
        seen.insert(seen.end(), std::begin(ai._vTechGroups), std::end(ai._vTechGroups));
        for (const auto& weights : ai._Reform._vWeights)
            seen.insert(seen.end(), std::begin(weights), std::end(weights));
        EXPECT_TRUE(personalities.insert(seen).second);
        // The four land shares are parts of a whole, so they must add up to 100.
        EXPECT_FLOAT_EQ(ai._Military._vLand[0] + ai._Military._vLand[1] + ai._Military._vLand[2] +
                            ai._Military._vLand[3],
                        100);

        // A nation's railroads head for its own land first; a colonising one names an area
        // with free land.
        for (const TARQProvinceFloat* target : ai._Railroad._Targets)
            EXPECT_EQ(CProvince::GetProvince(target->province)->GetOwner(), country->GetNumber());
        // One free province is enough for an area: land with owner 0, which stands for nobody.
        // Areas with sea or owned provinces in them still pass.
        for (QZArea area : ai._Colony._Primary) {
            bool free = false;
            for (int province : CQZAreaDB::_Areas[area])
                free = free || (CProvince::GetProvince(province)->IsLand() &&
                                CProvince::GetProvince(province)->GetOwner() == 0);
            EXPECT_TRUE(free);
        }
    }
    // The nations build railroads to their own land and the first colonises.
    const CQZCountry* england = CQZCountry::_pCountry[CCountryDB::TagToID("ENG")];
    EXPECT_FALSE(england->_pAI->_Railroad._Targets.IsEmpty());
    EXPECT_GE(england->_pAI->_Colony._vSize, 1);
    EXPECT_FALSE(england->_pAI->_Colony._Primary.IsEmpty());
    EXPECT_FALSE(england->_pAI->_TechPrefs.IsEmpty());
    // The countries without a file of their own play by "default.ai".
    const CQZCountry* rebels = CQZCountry::_pCountry[CCountryDB::TagToID("REB")];
    ASSERT_NE(rebels, nullptr);
    // With no file of its own present, the two values below can only come from the default
    // preferences.
    EXPECT_FALSE(std::filesystem::exists(GetFixedFileName("ai/REB.ai")));
    EXPECT_FLOAT_EQ(rebels->_pAI->_Construction._vRailroadPref, 10);
    EXPECT_FLOAT_EQ(rebels->_pAI->_Military._vLand[0], 60);
}

TEST_F(CountryBlock, TheSampleUnitsLoadAboardUnderWayAndInRetreat)
{
    {
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    const CQZCountry* england = CQZCountry::_pCountry[CCountryDB::TagToID("ENG")];
    ASSERT_NE(england, nullptr);
    // Finds a unit of this country by its exact name; the first match wins and a missing one gives
    // nullptr, so callers check before they use it.
    auto named = [&](const std::string& name) -> CQZUnit* {
        for (CQZUnit* unit : england->_UnitList) {
            if (name == unit->GetName())
                return unit;
        }
        return nullptr;
    };
    // The cast gives nullptr both for a missing unit and for one that is not naval, so one check
    // covers both.
    auto* fleet = dynamic_cast<CQZNavalUnit*>(named("1st British Fleet"));
    ASSERT_NE(fleet, nullptr);
    ASSERT_NE(fleet->GetProvince(), nullptr);
    EXPECT_FALSE(fleet->GetProvince()->IsLand());
    EXPECT_TRUE(fleet->GetProvince()->_Units.Contains(fleet));
    ASSERT_EQ(fleet->_pArmies->GetSize(), 2);
    // Aboard, the armies stand nowhere; the one being raised keeps its development and, on the
    // host, its finish comes on its completion date.
    for (CQZUnit* army : *fleet->_pArmies) {
        // Location 0 means in no province. The fleet owns the position, the army points back to
        // it, and the country still lists the army as its own.
        EXPECT_EQ(army->_nLocation, 0);
        EXPECT_EQ(static_cast<CQZLandUnit*>(army)->_pFleet, fleet);
        EXPECT_TRUE(england->_UnitList.Contains(army));
    }
    CQZUnit* raised = named("5th British Army");
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->_bUnderDevelopment);
    EXPECT_FALSE(named("4th British Army")->_bUnderDevelopment);
    // Static, so that the lambda can reach it without a capture. It outlives the test body, hence
    // the clear in case the test runs again in the same process.
    static std::vector<CQZEvent*> queued;
    queued.clear();
    gEventScheduler.ForEach([](CQZEvent* event) { queued.push_back(event); });
    int finishes = 0;
    for (CQZEvent* event : queued) {
        // Other events may be queued as well, so both the type and the target have to match.
        // Exactly one finish may exist, or the army would be completed twice.
        if (event->GetType() == CQZEVT_UNIT_FINISH && event->GetTarget() == raised->GetID()) {
            ++finishes;
            EXPECT_EQ(event->GetDueDate(), raised->_CompletionDate);
        }
    }
    EXPECT_EQ(finishes, 1);

    // Under way: the rest of the path stays and the arrival comes on the saved date.
    CQZUnit* moving = named("2nd British Army");
    ASSERT_NE(moving, nullptr);
    // Two provinces are still to go. The pending arrival is held by the unit and aimed at the unit
    // server, not at the unit itself.
    EXPECT_EQ(moving->_Path.GetSize(), 2);
    EXPECT_EQ(moving->_nStackPosition, kStackMoving);
    ASSERT_NE(moving->_pPendingArrival, nullptr);
    EXPECT_EQ(moving->_pPendingArrival->GetDueDate(), CDate(4, 0, 1836));
    EXPECT_EQ(moving->_pPendingArrival->GetTarget(), CQZID(2, 3)); // the unit server
    CQZUnit* retreating = named("3rd British Army");
    ASSERT_NE(retreating, nullptr);
    EXPECT_TRUE(retreating->_bRetreating);
    EXPECT_TRUE(retreating->_bRetreatFlag);
    // The retreat heads for the country's acting capital, which is already the next province on
    // its way.
    EXPECT_EQ(retreating->GetNextProv(), england->GetActingCapital());
}

// A unit read with its country is that country's from the start: it shows the flag of whoever
// controls it, or the retreat flag, from the first frame on.
TEST_F(CountryBlock, EverySampleUnitShowsAFlagFromTheStart)
{
    {
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    // Counted so that the test cannot pass on a sample without units.
    int units = 0;
    for (const CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        for (const CQZUnit* unit : country->_UnitList) {
            ++units;
            // The retreat flag comes before the controller's flag, whoever that controller is.
            const std::string flag = unit->_bRetreatFlag
                                         ? "gfx\\map\\flags\\flag_retreat.bmp"
                                         : CQZCountry::GetFlagName(unit->GetController());
            EXPECT_EQ(unit->_FlagFile, flag) << unit->GetName();
            // A file name alone is not enough: the flag must also have been loaded at least once.
            EXPECT_GT(unit->_nFlagLoads, 0) << unit->GetName();
        }
    }
    EXPECT_GE(units, 6);
}

TEST_F(CountryBlock, DefaultsAreLeftOutAndReadBackAsTheyStart)
{
    // All fields but the cash are set to the value they start with, so writing has to drop them
    // just as if they had never been read.
    ASSERT_EQ(Read(69, "badboy = 0 gas_attack = no gas_protection = no slaves = no "
                       "flagname = \"\" cash = 12.5 }"),
              "");
    const std::string block = Write(*CQZCountry::_pCountry[69]);
    // Each key is looked for at the start of an indented line. "control" needs its equals sign, or
    // it would also match "controlledprovinces".
    for (const char* key : {"badboy", "gas_attack", "gas_protection", "slaves ", "flagname",
                            "satellite", "dominion", "civil_war", "control ="})
        EXPECT_EQ(block.find(std::string("\n    ") + key), std::string::npos) << key;
    EXPECT_NE(block.find("\n    cash = 12.500 \n"), std::string::npos);

    test_support::DeleteCountries();
    // Read expects a body whose tag is already taken. "tag = ENG" has 9 characters and a space
    // follows, so 10 are skipped.
    const size_t body = block.find("tag = ENG");
    ASSERT_EQ(Read(69, block.substr(body + 10)), "");
    const CQZCountry& again = *CQZCountry::_pCountry[69];
    EXPECT_EQ(again._vBadboy, 0.0f);
    EXPECT_FALSE(again._bGasAttack || again._bGasProtection || again._bSlaves);
    EXPECT_STREQ(again._szFlagName, "");
    EXPECT_EQ(again._vCash, 12.5f);
    // Writing what was read from a written block must give the same text again, or a game would
    // change each time it is saved and loaded.
    EXPECT_EQ(Write(again), block);

    // Set values are written, tags of overlords in quotes.
    test_support::DeleteCountries();
    ASSERT_EQ(Read(69, "badboy = 2 slaves = yes gas_attack = yes flagname = \"_x\" "
                       "civil_war = \"FRA\" control = \"GER\" }"),
              "");
    // The same fields as above, now with values that differ from their defaults, must all appear.
    // Numbers are written with three decimals and each line ends in a space.
    const std::string set = Write(*CQZCountry::_pCountry[69]);
    for (const char* line : {"\n    badboy = 2.000 \n", "\n    slaves = yes \n",
                             "\n    gas_attack = yes \n", "\n    flagname = \"_x\" \n",
                             "\n    civil_war = \"FRA\" \n", "\n    control = \"GER\" \n"})
        EXPECT_NE(set.find(line), std::string::npos) << line;
}

TEST_F(CountryBlock, ReadsNumbersAsTheRulesKeepThem)
{
    // A body to read and the line the country must then write, with its trailing space.
    struct Case {
        const char* body;
        const char* line; // as written back
    };
    // Working hours are kept in even steps from 8 to 14: 13 becomes 14, 3 becomes 8, and 15 or 30
    // becomes 0, no limit. Values out of range are moved to the bound, as 0.1 to 0.25, and unknown
    // names fall back to a default. A repeated entry within one event_chance block stays, while a
    // second block replaces the first.
    const Case cases[] = {
        {"maximum_workhours = 8 }", "maximum_workhours = 8 "},
        {"maximum_workhours = 14 }", "maximum_workhours = 14 "},
        {"maximum_workhours = 13 }", "maximum_workhours = 14 "},
        {"maximum_workhours = 15 }", "maximum_workhours = 0 "},
        // Below 8 hours the level would leave the tables of five levels.
        {"maximum_workhours = 3 }", "maximum_workhours = 8 "},
        {"maximum_workhours = 30 }", "maximum_workhours = 0 "},
        {"maximum_workhours = 8 maximum_workhours = none }", "maximum_workhours = 8 "},
        {"richstrata = 0.1 }", "richstrata = 0.250 "},
        {"poorstrata = 3 }", "poorstrata = 3.000 "},
        {"pop_growth_mod = 2 }", "pop_growth_mod = 1.020 "},
        {"vp = 5 vp = 9 capital = 12 }", "capital = 12 "},
        {"capital = 0 }", "capital = 399 "},
        {"government = tyranny }", "government = democracy "},
        {"establishment = nowhere }", "establishment = traditional_academic "},
        {"event_chance = { 12 = 0.5 12 = 0.7 } }", "event_chance = { 12 = 0.500 12 = 0.700 } "},
        {"event_chance = { 1 = 1 } event_chance = { 2 = 2 } }", "event_chance = { 2 = 2.000 } "},
        {"landmaintenance = low }", "landmaintenance = 1.000 "},
        {"defeated = { FRA, GER } }", "defeated = { FRA GER } "},
        {"wardates = { FRA = { year = 1840 } } }",
         "wardates = { FRA = { year = 1840 month = january day = 0 } } "},
        {"replacement = { a = { b = 1 } } cash = 3 }", "cash = 3.000 "},
        {"account_eff = { police = 0.5 } }", "    police = 0.500 "},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Read(69, c.body), "") << c.body;
        const std::string block = Write(*CQZCountry::_pCountry[69]);
        // The text before the line pins it to the start of a line at the block's own depth. The
        // police row brings four more spaces because it sits one level deeper.
        EXPECT_NE(block.find(std::string(" \n    ") + c.line + "\n"), std::string::npos)
            << c.body << "\n"
            << block.substr(0, 200);
        // The row's expected line is only the capital, so the points are checked on the object:
        // the first of the two values stays.
        if (std::string(c.body).find("vp = 5") == 0)
            EXPECT_EQ(CQZCountry::_pCountry[69]->_vVP, 5.0f);
        // Without this the next body would be read into the same country and find the values of
        // this one.
        test_support::DeleteCountries();
    }
}

TEST_F(CountryBlock, StopsOnABadBlockWithItsMessage)
{
    // Bodies and the message each must stop with. An AI file name may hold no folder at all, while
    // a leader table may name one but no absolute path, parent folder or drive. The last rows lack
    // their closing brace, so the text ends inside the block or in a nested one.
    const std::pair<const char*, const char*> cases[] = {
        {"basevp = { 1 2.5 } }", "basevp: Unexpected field"},
        {"basevp = { 1 2 3 4 5 6 7 8 } }", "Too many values for basevp"},
        {"basevp = 3 }", "No Left curly"},
        {"ledger = { expense = { 1 2 3 4 5 6 7 8 9 10 11 12 13 14 } } }",
         "Too many values for ledger-table"},
        {"ownedprovinces = { 12 2864 } }", "Illegal province ID  2864"},
        {"controlledprovinces = { 0 } }", "Illegal province ID  0"},
        {"nationalprovinces = { 2864 } }", "Illegal province ID  2864"},
        {"capital = 2864 }", "Illegal capital"},
        {"capital = -1 }", "Illegal capital"},
        {"ai = \"..\\x\" }", "Illegal AI file name"},
        {"ai = \"sub/default.ai\" }", "Illegal AI file name"},
        {"ai = 5 }", "No filename"},
        {"flagname = \"a\\b\" }", "Illegal flag name"},
        {"flagname = \"..\" }", "Illegal flag name"},
        {"leadertable = \"/etc/hostname\" }", "Illegal leader table file name"},
        {"leadertable = \"db/../../x\" }", "Illegal leader table file name"},
        {"leadertable = \"c:x\" }", "Illegal leader table file name"},
        {"leadertable = 5 }", "No filename "},
        {"leader = 5 }", "No left curly"},
        {"lastpeace = 5 }", "No Left curly"},
        {"diplomacy = 5 }", "No Left curly"},
        {"resources = { nothing = 1 } }", "Error in resource parsing"},
        {"pop_research_mod = { nobody = 1 } }", "Error in pop research modifier parsing."},
        {"account_eff = { army = 1 } }", "Error in account efficiency parsing."},
        {"allowed_divisions = { tank = yes } }", "Error in division types allowed"},
        {"allowed_buildings = { castle = yes } }", "Error in building types allowed"},
        {"building_efficiencies = { spoil_system = 1 } }", "Error in building efficiencies."},
        {"rebel_spawn_rate = { royalist = 1 } }", "Error in rebel spawn rates."},
        {"models = { infantry = { 9 } } }", "Illegal model 9 for infantry"},
        {"models = { tank = 1 } }", "Parse error in country division models!"},
        {"archivedgameevents = { year = 1836 } x } }", "country.archivedgameevents"},
        {"nothing = 1 }", "Country : Unexpected field"},
        // A file that ends inside the block.
        {"cash = 1 ", "Unexpected end of file"},
        {"culture = { type = \"british\" ", "Unexpected end of file"},
        {"replacement = { a = { } ", "Unexpected end of file"},
        {"state = { name = \"x\" ", "Unexpected end of file"},
    };
    for (const auto& [body, message] : cases) {
        const std::string fatal = Read(69, body);
        // The message is looked for with its brackets, so it must match whole: "No filename " with
        // the space is a different message from "No filename".
        EXPECT_NE(fatal.find(std::string("(") + message + ")"), std::string::npos)
            << body << " gave " << fatal;
        test_support::DeleteCountries();
        // Entries read before the error have already taken effect, such as province 12 ahead of
        // the illegal 2864. Owners and controllers are reset so that the next case meets unclaimed
        // land.
        for (int number = 0; number < kProvinceCount; ++number) {
            CProvince::GetProvince(number)->SetOwner(0);
            CProvince::GetProvince(number)->InitController(0);
        }
    }
    // This message is compared in full, since it comes without the text the others are wrapped in.
    EXPECT_EQ(Read(69, "religion = nothing }"), "Unknown religion 'nothing'");
}

TEST_F(CountryBlock, AScenarioSatelliteJoinsItsOverlordOnTheHost)
{
    ASSERT_EQ(Read(69, "satellite = \"FRA\" dominion = \"GER\" }"), "");
    // The tag is resolved to a country number on reading; FRA is 72, though that country has not
    // been read here.
    EXPECT_EQ(CQZCountry::_pCountry[69]->_pDiplomacy->_nSatellite, 72);
    EXPECT_TRUE(CQZCountry::_pCountry[69]->IsSatellite());
    EXPECT_TRUE(CQZCountry::_pCountry[69]->IsDominion());
    // Two events for each overlord: the alliance made, then joined.
    EXPECT_EQ(gEventScheduler.GetSize(), 4u);
    // One satellite and one dominion tie give 2 x 2 = 4 events. They are erased so that the count
    // for the saved game starts from zero.
    gEventScheduler.Erase();
    test_support::DeleteCountries();

    // A saved game already holds its alliances.
    gGlobal._pScenarioInfo->_bSaved = true;
    ASSERT_EQ(Read(69, "satellite = \"FRA\" }"), "");
    EXPECT_EQ(gEventScheduler.GetSize(), 0u);
    // The tie itself is still read and written; only the events that would set up the alliance are
    // left out.
    EXPECT_EQ(Write(*CQZCountry::_pCountry[69]).find("\n    satellite = \"FRA\" \n") !=
                  std::string::npos,
              true);
}

TEST_F(CountryBlock, AProvinceHasOneOwner)
{
    ASSERT_EQ(Read(69, "ownedprovinces = { 12 } }"), "");
    // Province 13 comes before the one already taken, so the read fails only at the second entry.
    const std::string fatal = Read(72, "ownedprovinces = { 13 12 } }");
    EXPECT_NE(fatal.find("(12) is already owned by"), std::string::npos) << fatal;
    // Nothing is rolled back on a fatal error: the province read before it keeps its new owner.
    EXPECT_EQ(CProvince::GetProvince(13)->GetOwner(), 72);
}

TEST_F(CountryBlock, FindsTheHistoricalLeadersFile)
{
    // A copy: the generated folder's own file is read by suites running beside this one.
    military_test::DataCopy data({"db", "gfx"});
    // Resolved after the data copy is in place, and the copy has to last until the end of the
    // test, as every read below looks for files in it.
    const std::string leaders = GetFixedFileName("db/leaders/leaders.ENG");
    // The result is ignored because the file need not exist. Either way the first read finds none,
    // which must give an empty table and no error.
    std::remove(leaders.c_str());
    ASSERT_EQ(Read(69, "cash = 1 }"), "");
    EXPECT_TRUE(CQZCountry::_pCountry[69]->_pLeaderTable->IsEmpty());
    test_support::DeleteCountries();

    std::filesystem::create_directories(std::filesystem::path(leaders).parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the country is read.
    std::ofstream(leaders) << "leader = { name = \"Old\" }\n";
    ASSERT_EQ(Read(69, "cash = 1 }"), "");
    ASSERT_EQ(CQZCountry::_pCountry[69]->_pLeaderTable->GetSize(), 1);
    EXPECT_STREQ((*CQZCountry::_pCountry[69]->_pLeaderTable->Head())->GetName(), "Old");
    test_support::DeleteCountries();
    // A block's own table, even an empty one, wins; a named file is read through a lexer.
    ASSERT_EQ(Read(69, "leadertable = { } }"), "");
    // The file with the leader is still there, so an empty table shows that it was not used.
    EXPECT_TRUE(CQZCountry::_pCountry[69]->_pLeaderTable->IsEmpty());
    test_support::DeleteCountries();
    ASSERT_EQ(Read(69, "leadertable = \"db\\leaders\\leaders.ENG\" cash = 4 }"), "");
    ASSERT_EQ(CQZCountry::_pCountry[69]->_pLeaderTable->GetSize(), 1);
    EXPECT_STREQ((*CQZCountry::_pCountry[69]->_pLeaderTable->Head())->GetName(), "Old");
    // The cash stands after the file name in the block, so its value shows that reading went on in
    // the block once the named file was done.
    EXPECT_EQ(CQZCountry::_pCountry[69]->_vCash, 4.0f);
}

} // namespace

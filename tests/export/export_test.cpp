// The exporter on a small world: the file's blocks, the mapping tables' rules, the teams, units
// and countries, alliances and wars, and what it does with bad input.

#include "export/export_world.h"

#include "engine/file.h"
#include "engine/settings.h"
#include "script/ai_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace export_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Opens the name that GetFixedFileName gives, in binary, so line endings reach the comparison
// unchanged. A file that cannot be opened gives an empty string, which makes a comparison with the
// exporter's text fail instead of throwing.
std::string ReadGameFile(const std::string& name)
{
    std::ifstream in(GetFixedFileName(name.c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers whether the name can be opened for reading, and closes the handle at once so that a
// later remove or export of the same file meets no open handle.
bool GameFileExists(const std::string& name)
{
    FILE* file = fopen_fixed(name.c_str(), "rb");
    if (file != nullptr)
        std::fclose(file);
    return file != nullptr;
}

// The text from the line that starts with `from` up to the next line that starts with `to`.
std::string Block(const std::string& text, const std::string& from, const std::string& to)
{
    // The search takes the first match anywhere in the text, so callers put enough of the line
    // into `from`, such as its leading space or a newline, to hit the right place.
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return "";
    // The end is looked for behind the whole of `from`. Without a further `to` the block runs to
    // the end of the text; `to` itself is not part of the result.
    const size_t end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Cuts out one country's block by its tag. The space behind the tag is part of the search, so the
// tag has to match whole. A country that was not written gives "", and tests compare with that to
// show that it is absent.
std::string CountryBlock(const std::string& text, const std::string& tag)
{
    return Block(text, "country = {\n\tTag = " + tag + " ", "\n } \n");
}

using ExportFile = ExportWorld;

// Compares a whole export, byte for byte, with a stored text and with the file on disk. It depends
// on the counter below, on the counting generator and on each value that SetUp gives the world, so
// a change to the fixture changes the stored text too.
TEST_F(ExportFile, MatchesTheGoldenFileAndIsWrittenWhole)
{
    // The team numbers run on across the exports of a program: the file holds a first export's.
    CTechTeam::_nIDCounter = 17000;
    const std::string text = Export();
    // An ASSERT, because the test must stop here after a reported fault: otherwise the next step
    // could store a broken export as the golden text.
    ASSERT_TRUE(reports_.empty());
    const std::string golden = std::string(QZ_TEST_DATA_DIR) + "/fixture_export.txt";
    // With the variable set, the golden file is rewritten first and then read back, so this
    // comparison holds in such a run. It tests something in a run without the variable.
    if (std::getenv("QZ_EXPORT_GOLDEN_WRITE") != nullptr)
        std::ofstream(golden, std::ios::binary) << text;
    std::ifstream in(golden, std::ios::binary);
    EXPECT_EQ(text, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(ReadGameFile(path_), text);
}

TEST_F(ExportFile, TheBlocksFollowInTheirOrder)
{
    const std::string text = Export();
    EXPECT_THAT(text, StartsWith("name = \"The Road to War (1936) Converted From Meridane\" saved "
                                 "= ENG header = { \n"));
    // Each find gives the first place of its mark. std::string::npos is the largest value, so the
    // three comparisons together with the last check also prove that all four marks were found.
    const size_t global = text.find("globaldata={");
    const size_t map = text.find("map = {\nyes = all");
    const size_t province = text.find(" province = {  \n");
    const size_t country = text.find("country = {\n");
    EXPECT_LT(global, map);
    EXPECT_LT(map, province);
    EXPECT_LT(province, country);
    EXPECT_NE(country, std::string::npos);
    EXPECT_THAT(text, HasSubstr("which = \"1.0\" \n"));
}

TEST_F(ExportFile, TheSettingsLinesAreFollowedByTheFixedSpeedAndShare)
{
    // SetUp creates no settings, so the test makes its own. They are deleted and the pointer is
    // cleared right after the export, before the expectation, so that no later test meets them.
    gpSettings = new CSettings;
    gpSettings->GetRecord().aiAggressiveness = 3;
    gpSettings->GetRecord().difficulty = 4;
    const std::string text = Export();
    delete gpSettings;
    gpSettings = nullptr;
    EXPECT_THAT(text, HasSubstr("optionmode = 0 \nset_ai_aggresive = 3 \nset_difficulty = 4 \n"
                                "set_gamespeed = 3 \nshare_country = 0 \n"));
}

// The header's country blocks: the ten best ranked in rank order, the player's in the last place
// when it is not among them, one block for one target tag.
TEST_F(ExportFile, TheHeaderNamesTheTopTenAndThePlayer)
{
    struct Case {
        const char* what;
        // Ranks count from 0, so 9 is the last place among the ten and 11 lies outside them.
        int playerRank;
        // Gives the source countries ranked 0 and 1 the same target tag T00. Their two blocks
        // become one and the list has nine entries, since the place is not filled from further
        // down.
        bool shareTag;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"player ranked eleventh",
         11,
         false,
         {"T00", "T01", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "FRA"}},
        {"player among the ten",
         9,
         false,
         {"T00", "T01", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "FRA"}},
        {"player fifth",
         4,
         false,
         {"T00", "T01", "T02", "T03", "FRA", "T05", "T06", "T07", "T08", "T09"}},
        {"two sources of one tag",
         11,
         true,
         {"T00", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "FRA"}},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so each case first clears that world and then
        // builds its own. The framework's own TearDown takes care of the last one.
        TearDown();
        SetUp();
        std::string table = Rows({"ENG;ENG;", "GER;GER;", "FRA;FRA;"});
        for (int rank = 0; rank < 10; ++rank) {
            char tag[4];
            std::snprintf(tag, sizeof tag, "Q%02d", rank);
            char target[4];
            std::snprintf(target, sizeof target, "T%02d", c.shareTag && rank == 1 ? 0 : rank);
            // Ten extra countries take ranks 0 to 9 and push out England and Germany, which SetUp
            // had put at 0 and 1.
            Country(100 + rank, tag, rank);
            table += std::string(tag) + ";" + target + ";\r\n";
        }
        Rank(kEngland, 20);
        Rank(kGermany, 21);
        // France, the player, is ranked last because Rank overwrites whoever holds the place. At 4
        // it replaces Q04, so T04 is missing and T09 stays in the list. Ranked before the loop,
        // France would lose that place to Q04.
        Rank(kFrance, c.playerRank);
        tables_[2] = table;
        const std::string text = Export();
        const std::string header = Block(text, "id = { type = 4712 id = 4039 } \n", "event = ");
        std::vector<std::string> blocks;
        std::istringstream lines(header);
        for (std::string line; std::getline(lines, line);) {
            // A country block opens with a three-letter tag and " = { ", eight characters in all.
            // The length is tested first because substr(3) throws on a line shorter than three
            // characters.
            if (line.size() > 6 && line.substr(3) == " = { ")
                blocks.push_back(line.substr(0, 3));
        }
        EXPECT_EQ(blocks, c.expected) << c.what;
    }
}

TEST_F(ExportFile, APathWithBackslashesOpensWithSlashesAndOverwrites)
{
    // A missing folder is made.
    std::remove(GetFixedFileName("export new folder/made.qzg").c_str());
    // The file is removed before its folder, as a folder that still holds a file cannot be removed
    // this way. What an earlier run left behind would otherwise hide a failure to make the folder.
    std::remove(GetFixedFileName("export new folder").c_str());
    path_ = "export new folder\\made.qzg";
    Export();
    EXPECT_TRUE(GameFileExists("export new folder/made.qzg"));
    path_ = "scenarios\\exported games\\slashes.qzg";
    std::remove(GetFixedFileName("scenarios/exported games/slashes.qzg").c_str());
    Export();
    EXPECT_TRUE(GameFileExists("scenarios/exported games/slashes.qzg"));
    {
        // The temporary stream is closed at the end of this statement, so "old" is on disk before
        // the next export. The comparison below then shows that the file is replaced and not
        // appended to.
        std::ofstream(GetFixedFileName("scenarios/exported games/slashes.qzg")) << "old";
    }
    const std::string text = Export();
    EXPECT_EQ(ReadGameFile("scenarios/exported games/slashes.qzg"), text);
}

// The row 10001658 divides the table: rows before it are technologies, rows after it are flags. A
// table without that row has technologies alone.
TEST_F(ExportFile, TheTechnologyTableSectionsAndRepeatedNumbers)
{
    struct Case {
        std::string table;
        size_t technologies;
        size_t flags;
        // The targets expected for technology 1000. In the last case the number comes twice and
        // the later row replaces the earlier one, giving {7} and not {1, 2, 7}. An empty list
        // means that the technology is not looked up.
        std::vector<int> listOf1000;
    };
    const std::vector<Case> cases = {
        {Rows({"10001658;", "flg_a;5;", "flg_b;6;"}), 0, 2, {}},
        {Rows({"1000;1;2;", "1001;3;"}), 2, 0, {1, 2}},
        {Rows({"1000;1;2;", "1000;7;", "10001658;"}), 1, 0, {7}},
    };
    for (const Case& c : cases) {
        const CTechTable table = ReadTechTable(c.table);
        EXPECT_EQ(table.technologies.size(), c.technologies) << c.table;
        EXPECT_EQ(table.flags.size(), c.flags) << c.table;
        // Without this test the first case would throw, since `at` finds no technology 1000 in a
        // table that starts with the flags.
        if (!c.listOf1000.empty())
            EXPECT_EQ(table.technologies.at(1000), c.listOf1000) << c.table;
    }
}

TEST_F(ExportFile, TheOtherTablesReadTheirRows)
{
    // A row cut after its last target at the end of the bytes ends the reading.
    EXPECT_EQ(ReadProvinceTable("a;5\r").targets, (std::vector<std::vector<int>>{{5}}));
    EXPECT_TRUE(ReadTechTable("7;5\r").technologies.at(7) == std::vector<int>{5});
    // Provinces are numbered by the place of their row; the first column is a label that does not
    // enter the result. Empty cells add no target, and `first` holds 0 for a row that has none, so
    // {1, 0, 5} here.
    const CProvinceTable provinces = ReadProvinceTable(Rows({"a;1;2;;", "b;;", "c;5;;"}));
    ASSERT_EQ(provinces.targets.size(), 3u);
    EXPECT_EQ(provinces.targets[0], (std::vector<int>{1, 2}));
    EXPECT_TRUE(provinces.targets[1].empty());
    EXPECT_EQ(provinces.first, (std::vector<int>{1, 0, 5}));
    // A source tag that comes twice keeps the later target, so ENG ends as UK.
    const auto countries = ReadCountryTable(Rows({"ENG;ENG;", "GER;GER;", "ENG;UK;"}));
    EXPECT_EQ(countries.at("ENG"), "UK");
    // The cell "x" ends a team row and is not stored. A row with nothing before it still makes an
    // entry, so `at` finds FRA with an empty list.
    const auto teams = ReadTechTeamTable(Rows({"ENG;a;b;c;x", "FRA;x"}));
    EXPECT_EQ(teams.at("ENG"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(teams.at("FRA").empty());
    // The label is dropped and the two numbers are kept in the order of the row: 9 and 2 are not
    // sorted.
    const auto dead = ReadDeadTechTeams(Rows({"l;1;3;", "m;9;2;"}));
    EXPECT_EQ(dead, (std::vector<std::pair<int, int>>{{1, 3}, {9, 2}}));
}

// Covers both ways in which provinces and targets differ in number: one source spread over several
// targets, and several sources that meet on one target.
TEST_F(ExportFile, ProvinceRecordsShareAndKeepTheLowerSource)
{
    // Province 5 is sent to target 4, which province 4 has already. Its fort and railroad are set
    // to values that province 4 lacks, so that the record shows whose installations were kept.
    tables_[1] = Rows({"P0;2609;;", "P1;1;;", "P2;2;;", "P3;3;103;203;;", "P4;4;;", "P5;4;;",
                       "P6;6;;", "P7;7;;", "P8;8;;"});
    P(5).SetLandFortressLevel(3);
    P(5)._nRailroadLevel = 6;
    Export();
    const auto& records = exporter_->_ProvinceRecords;
    // Province 3's three targets each have a third of its manpower and IC and all its points.
    const CProvinceData& a = records.at(3);
    const CProvinceData& b = records.at(103);
    const CProvinceData& c = records.at(203);
    EXPECT_FLOAT_EQ(a._vManpower, b._vManpower);
    EXPECT_FLOAT_EQ(b._vIC, c._vIC);
    EXPECT_GT(b._vIC, 0.0f);
    EXPECT_EQ(b._nPoints, c._nPoints);
    // The points come from the undivided IC, three times a third, multiplied by 0.3 and cut to a
    // whole number. Each of the three targets therefore has the same full points.
    EXPECT_EQ(b._nPoints, static_cast<int>(b._vIC * 3 * 0.3f));
    // Provinces 4 and 5 on target 4: the lower id's installations, both sums.
    const CProvinceData four(4, 4, P(4), 1900.0f, exporter_->_vTotalPopulation,
                             exporter_->_vWorldIndustrialScore, 1);
    const CProvinceData five(4, 5, P(5), 1900.0f, exporter_->_vTotalPopulation,
                             exporter_->_vWorldIndustrialScore, 1);
    const CProvinceData& shared = records.at(4);
    EXPECT_EQ(shared._nSource, 4);
    EXPECT_EQ(shared._nLandFort, four._nLandFort + 2); // Germany's capital
    EXPECT_FLOAT_EQ(shared._vInfrastructure, four._vInfrastructure);
    EXPECT_FLOAT_EQ(shared._vManpower, four._vManpower + five._vManpower);
    // IC is summed like manpower, with 5 more on this target. Infrastructure is not summed:
    // province 5's railroad 6 would give 1, while province 4's railroad 1 gives 0.
    EXPECT_FLOAT_EQ(shared._vIC, four._vIC + five._vIC + 5.0f);
}

TEST_F(ExportFile, ProvinceBlocksWriteTheirInstallations)
{
    const std::string text = Export();
    // Province 0 has target 2609 in the table, yet no block is written for it.
    EXPECT_THAT(text, Not(HasSubstr("id = 2609 \n")));
    // England's capital is coastal: naval base 5, so an air base of 10.
    const std::string one = Block(text, " province = {  \nid = 1 \n", "}\n province");
    EXPECT_THAT(one, HasSubstr("\t\ttype = naval_base\n\t\tlocation = 1\n\t\tsize = 5 \n"));
    EXPECT_THAT(one, HasSubstr("\t\ttype = air_base\n\t\tlocation = 1\n\t\tsize = 10 \n"));
    // A land fort of level 1 without a port: an air base of 2; rail 6 gives infrastructure 1.
    const std::string two = Block(text, " province = {  \nid = 2 \n", "}\n province");
    EXPECT_THAT(two, HasSubstr("\t\ttype = air_base\n\t\tlocation = 2\n\t\tsize = 2 \n"));
    EXPECT_THAT(two,
                HasSubstr("\t\ttype = infrastructure\n\t\tlocation = 2\n\t\tsize = 1.000000 \n"));
    // Rail 0 gives 0.2.
    const std::string six = Block(text, " province = {  \nid = 6 \n", "}\n province");
    EXPECT_THAT(six, HasSubstr("\t\tsize = 0.200000 \n"));
    // Rail 1 gives 0: no infrastructure block.
    const std::string four = Block(text, " province = {  \nid = 4 \n", "}\n province");
    EXPECT_THAT(four, Not(HasSubstr("infrastructure")));
}

// The target of RUS does not come from the table: government 4 gives SOV, while another government
// or a missing country gives RUS.
TEST_F(ExportFile, RussiaMapsBySovietGovernment)
{
    struct Case {
        bool exists;
        int government;
        const char* expected;
    };
    for (const Case& c : {Case{true, 4, "SOV"}, Case{true, 3, "RUS"}, Case{false, 4, "RUS"}}) {
        TearDown();
        SetUp();
        if (c.exists)
            Country(25, "RUS", 30)._nGovernment = QZGovernment(c.government);
        // The row's target XXX must not come through; that is how the test sees that the table is
        // overruled. SetUp has just filled the table afresh, so the rows do not pile up from case
        // to case.
        tables_[2] += "RUS;XXX;\r\n";
        Export();
        EXPECT_EQ(exporter_->_CountryMap.at("RUS"), c.expected) << c.government;
    }
}

TEST_F(ExportFile, TechTeamIdsRunOnAcrossExports)
{
    EXPECT_EQ(CTechTeam::_nIDCounter >= 17000, true);
    // The counter is static and earlier tests may have moved it, so it is put back before a number
    // is expected literally.
    CTechTeam::_nIDCounter = 17000;
    const std::string first = Export();
    EXPECT_THAT(first, HasSubstr("\t\tid = { type = 10 id = 17000 } \n"));
    // The counter holds the next free id, not the last one used. The second export has to begin
    // with exactly this number.
    const int after = CTechTeam::_nIDCounter;
    EXPECT_GT(after, 17000);
    const std::string second = Export();
    EXPECT_THAT(second, HasSubstr("\t\tid = { type = 10 id = " + std::to_string(after) + " } \n"));
    // The team table names England's first team and the second's picture; "unknown" keeps the
    // first team's own picture.
    EXPECT_THAT(first, HasSubstr("\t\tname = \"Royal Arsenal\"\n"));
    EXPECT_THAT(first, HasSubstr("\t\tpicture =\"t1912\"\n"));
    EXPECT_THAT(first, HasSubstr("\t\tname = \"Staff College\"\n"));
    EXPECT_THAT(first, HasSubstr("\t\tpicture =\"t99\"\n"));
}

// A division's type and extra decide what it is written as, and one division may give two entries
// or none. The numbers come from the armies and fleets that SetUp builds.
TEST_F(ExportFile, UnitsAndDivisionsWriteTheirTypes)
{
    const std::string text = Export();
    const std::string england = CountryBlock(text, "ENG");
    // The one division of this fleet has type 17, and the fleet does not appear. "Home Fleet",
    // with type 14, is written with its carrier.
    EXPECT_THAT(england, Not(HasSubstr("Old Fleet")));
    EXPECT_THAT(england, HasSubstr("\t\tname = \"Ark\"\n\t\tbrigade_model = 3\n\t\ttype = carrier\n"
                                   "\t\textra = cag\n\t\tbrigade_model = 1\n\t\tmodel = 1\n"));
    // "Guards" has type 0 and extra 12 and is written twice under one name, first as infantry and
    // then as a destroyer. The second search starts from the first hit, so the order is tested
    // too.
    const size_t guards =
        england.find("\t\tname = \"Guards\"\n\t\tbrigade_model = 3\n\t\ttype = infantry\n");
    ASSERT_NE(guards, std::string::npos);
    EXPECT_NE(england.find("\t\tname = \"Guards\"\n\t\tbrigade_model = 3\n\t\ttype = destroyer\n",
                           guards),
              std::string::npos);
    // The value equals the 40 that the fixture gives each division as its organisation.
    EXPECT_THAT(england, HasSubstr("\t\tMorale = 40.000000\n"));
    // "Fighters" sits in a land army with type 0, but its extra 9 makes it an air division with
    // the type interceptor.
    EXPECT_THAT(england, HasSubstr("\tairdivision = {\n\t\tmodel = 0\n\t\tbrigade_model = 0\n"
                                   "\t\ttype = interceptor\n"));
    // Germany's army stands in England's province 3 and is placed there.
    const std::string germany = CountryBlock(text, "GER");
    EXPECT_THAT(germany,
                HasSubstr("\t\tname = \"Invaders\"\n\t\tlocation = 3\n\t\tprevprov = 3\n"));
    EXPECT_THAT(germany, HasSubstr("\tairdivision = {"));
}

// The roster's slots by rank and flags: the team indices and pictures.
TEST_F(ExportFile, TheRosterFollowsRankAndFlags)
{
    const auto pictures = [](const std::vector<CTechTeam>& teams) {
        std::vector<std::string> list;
        for (const CTechTeam& team : teams)
            list.push_back(team._Picture);
        return list;
    };
    // Gives a team's slot index by its picture, or -1 when the roster has no such team. The first
    // match counts.
    const auto index = [](const std::vector<CTechTeam>& teams, const std::string& picture) {
        for (const CTechTeam& team : teams)
            if (team._Picture == picture)
                return team._nIndex;
        return -1;
    };
    Counting a;
    Rank(kFrance, 12);
    // The slot counter is static and these calls reach BuildTechRoster directly, so the test sets
    // it to 0 before each roster. The slot numbers expected below count from there.
    CTechTeam::_nCounter = 0;
    const std::vector<CTechTeam> minor = BuildTechRoster(C(kFrance), a);
    for (const char* absent : {"t2906", "t13", "t300", "t114", "t17"})
        EXPECT_EQ(index(minor, absent), -1) << absent;
    EXPECT_EQ(index(minor, "t113"), 14);
    for (const char* doctrine : {"t1423", "t317", "t123", "t8302", "t3707"})
        EXPECT_EQ(index(minor, doctrine), -1) << doctrine;
    // The same picture has index 26 in England's roster below, although that one has a doctrine
    // team in slot 20 that France lacks. A slot that is left out thus still uses up its number,
    // and later indices do not move.
    EXPECT_EQ(index(minor, "t22"), 26);
    EXPECT_EQ(index(minor, "t25"), 30);
    EXPECT_EQ(CTechTeam::_nCounter, 33)
        << "neither rank nor bombers: the roster ends after slot 33";

    Counting b;
    CTechTeam::_nCounter = 0;
    C(kEngland)._pAI = std::make_unique<CQZPreferences>();
    // The doctrine slot depends on this flag: England gets t1423 in slot 20, whereas France, which
    // has no preferences at all, got none of the doctrine pictures.
    C(kEngland)._pAI->_Flags.SetFlag("flg_Firepower", 1);
    const std::vector<CTechTeam> great = BuildTechRoster(C(kEngland), b);
    EXPECT_EQ(index(great, "t113"), -1);
    EXPECT_EQ(index(great, "t1423"), 20);
    EXPECT_EQ(index(great, "t22"), 26);
    // One more than for France: the counter gives the slots passed, not the teams made.
    EXPECT_EQ(CTechTeam::_nCounter, 34);
    EXPECT_GE(pictures(great).size(), 20u);
}

TEST_F(ExportFile, ASkillNeverFallsBelowOne)
{
    // Literacy 0: slot 1's base with A5's remainder 4 (-1.5) is 1, and no slot's is below.
    class Threes : public CExportRandom {
    public:
        // The draws run 4, 2, 4, 4, 4, 6, 4, 8: each odd-numbered draw is 4 and the ones between
        // count up by two. The test relies on which draw comes when, so a further draw in the
        // roster would shift them.
        int Next() override { return n_++ % 2 == 0 ? 4 : n_; }

    private:
        int n_ = 0;
    } random;
    // Literacy is set to 0 to bring the skills down, so that the lower limit of 1 is what the test
    // meets.
    C(kFrance)._vLiteracy = 0;
    const std::vector<CTechTeam> teams = BuildTechRoster(C(kFrance), random);
    ASSERT_FALSE(teams.empty());
    EXPECT_EQ(teams.front()._nSkill, 1);
    for (const CTechTeam& team : teams)
        EXPECT_GE(team._nSkill, 1);
}

TEST_F(ExportFile, CountryRecordsAndBlocks)
{
    // An untranslated tag: no record, its province unowned.
    tables_[2] = Rows({"ENG;ENG;", "GER;GER;"});
    // The occupied province first: the next one is England's again.
    C(kEngland)._ControlledProvinces.RemoveAll();
    // Province 3 holds the German army. Being first, it would pass its occupier on to 1 and 2 if
    // the exporter kept that state from one province to the next.
    for (int p : {3, 1, 2})
        C(kEngland)._ControlledProvinces.Append(p);
    const std::string text = Export();
    EXPECT_EQ(CountryBlock(text, "FRA"), "");
    EXPECT_EQ(exporter_->_ProvinceOwners[6], "");
    // Germany has id 30 and England 69, so Germany comes first although England has the better
    // rank.
    EXPECT_THAT(text, HasSubstr("selectable = { GER  ENG  } \n")) << "in the order of the ids";
    // A presidential dictatorship ranked 8 or better: war 100.
    EXPECT_THAT(CountryBlock(text, "GER"), HasSubstr("\twar = 100\n"));
    // Germany's army in England's province 3 at war: its targets go to Germany's list.
    ASSERT_EQ(exporter_->_CountryRecords.size(), 2u);
    EXPECT_EQ(exporter_->_CountryRecords[0]._Tag, "GER");
    // The lists hold target numbers: occupied province 3 counts as 3, 103 and 203, next to
    // Germany's own 4 and 5. England keeps 1 and 2, even though province 3 is still in its list in
    // the game.
    EXPECT_EQ(exporter_->_CountryRecords[0]._ControlledProvinces,
              (std::set<int>{3, 4, 5, 103, 203}));
    EXPECT_EQ(exporter_->_CountryRecords[1]._ControlledProvinces, (std::set<int>{1, 2}));
    // England's combat target holds its national province 4.
    EXPECT_THAT(CountryBlock(text, "ENG"), HasSubstr("\tcombat = {\n\t\tGER = 100\n\t}\n"));
    // Each country's relation with itself is written; none with the untranslated France.
    const std::string block = CountryBlock(text, "ENG");
    EXPECT_THAT(block, HasSubstr("relation = {\ntag = ENG \n"));
    EXPECT_THAT(block, Not(HasSubstr("tag = FRA")));
    EXPECT_THAT(block, HasSubstr("transports = 1000.0000 \nescorts = 200.0000 \n"));
}

TEST_F(ExportFile, RebelsAreWrittenWithoutProvincesOthersAreNot)
{
    // A rank of -1 leaves the rebels out of the rank tables.
    Country(296, "REB", -1);
    tables_[2] += "REB;REB;\r\n";
    // France loses its one province to England.
    C(kFrance)._OwnedProvinces.RemoveAll();
    // Province 6 is still in France's list of controlled provinces; it is the empty list of owned
    // ones that keeps its block out.
    const std::string text = Export();
    EXPECT_EQ(CountryBlock(text, "FRA"), "");
    const std::string rebels = CountryBlock(text, "REB");
    // The row of dead teams gives the range 16000 to 16001, and both ends are written, one entry
    // for each number.
    EXPECT_THAT(rebels, HasSubstr("\ttech_team = {\n\t id = { type = 10 id = 16000 }\n\t}\n"
                                  "\ttech_team = {\n\t id = { type = 10 id = 16001 }\n\t}\n"));
    EXPECT_THAT(rebels, Not(HasSubstr("startyear")));
    EXPECT_THAT(CountryBlock(text, "ENG"), Not(HasSubstr("tag = REB")));
}

TEST_F(ExportFile, AlliancesAndWars)
{
    // France is a member of both alliances in the world but is written in one: the Allies take it,
    // and the Axis holds Germany alone.
    std::string text = Export();
    const std::string global = Block(text, "globaldata={", "map = {");
    // England (69, democratic, ranked first) leads the Allies with France; Germany the Axis;
    // Germany's own alliance numbered 11 is empty of new members, but England's 10 comes first.
    EXPECT_THAT(global, HasSubstr("allies = { id = { type = 15000 id = 1 } defensive = no "
                                  "participant = { ENG  FRA }\n}\n"));
    EXPECT_THAT(global, HasSubstr("axis = { id = { type = 15000 id = 2 } defensive = no "
                                  "participant = { GER }\n}\n"));
    EXPECT_THAT(global, HasSubstr("war = {date = {"));
    EXPECT_THAT(global, HasSubstr(" attackers = { defensive = no participant = { ENG } }\n"
                                  " defenders = { defensive = no participant = { GER } }\n}\n"));

    // Numbered alliances sort by name, before "allies".
    CAllianceDataManager manager;
    // The manager is used here without an exporter, so it gets its tags by hand.
    manager._TagMap = {{"ENG", "ENG"}, {"GER", "GER"}, {"FRA", "FRA"}};
    manager.SetLeader("Alliance10", C(kEngland), {});
    manager.SetLeader("Alliance100", C(kGermany), {});
    manager.SetLeader("Alliance11", C(kFrance), {});
    std::vector<std::string> names;
    for (const auto& [name, members] : manager._Alliances)
        names.push_back(name);
    // The names are compared as text: "Alliance100" comes before "Alliance11" because 0 sorts
    // before 1 at the tenth letter, and "Alliance" comes before "Allies" because a sorts before e
    // at the fifth. The last three names are there without a SetLeader call.
    EXPECT_EQ(names, (std::vector<std::string>{"Alliance10", "Alliance100", "Alliance11", "Allies",
                                               "Axis", "Comintern"}));

    // Their ids in the file: 4, 5 and 6, all before "allies".
    exporter_->_AllianceManager = manager;
    exporter_->PrintGlobalData();
    // PrintGlobalData appends to the same output, so the first export's length is cut off to leave
    // the new block alone.
    const std::string again = exporter_->Output().substr(text.size());
    const size_t four = again.find("alliance = { id = { type = 15000 id = 4 } defensive = no "
                                   "participant = { ENG }");
    const size_t five = again.find("alliance = { id = { type = 15000 id = 5 } defensive = no "
                                   "participant = { GER }");
    const size_t six = again.find("alliance = { id = { type = 15000 id = 6 } defensive = no "
                                  "participant = { FRA }");
    // The ids are given out in the order of the names. As a missing text gives the largest
    // position, this chain also fails when one of the three alliances is not written.
    EXPECT_LT(four, five);
    EXPECT_LT(five, six);
    EXPECT_LT(six, again.find("allies = {"));

    // No Germany: an empty axis; no war: no war block, and the block still closes.
    TearDown();
    SetUp();
    test_support::DeleteDiplomacy();
    // Germany goes after the diplomacy has been deleted, so no war or alliance still names it when
    // its slot becomes empty.
    Remove(kGermany);
    text = Export();
    EXPECT_THAT(text, HasSubstr("axis = { id = { type = 15000 id = 2 } defensive = no "
                                "participant = {}\n}\n"));
    EXPECT_THAT(text, Not(HasSubstr("war = {")));
    // The second brace closes the alliance and the third closes globaldata, directly before the
    // map.
    EXPECT_THAT(text, HasSubstr("participant = {}\n}\n}\nmap = {"));
}

// Outside input and faults.
TEST_F(ExportFile, AMissingTableStopsTheExportAndMakesNoFile)
{
    path_ = "scenarios/exported games/missing.qzg";
    std::remove(GetFixedFileName(path_.c_str()).c_str());
    CZovy2Tarq::Inputs inputs;
    const char* const files[5] = {"export_t0.csv", "export_t1.csv", "export_t2.csv",
                                  "db\\no_such_techteams.csv", "export_t4.csv"};
    // Four of the five tables are written and number 3 is left out, so the fault lies in the one
    // missing file. This test passes file names, where Export passes the tables as bytes.
    for (int i : {0, 1, 2, 4})
        std::ofstream(GetFixedFileName(files[i]), std::ios::binary) << tables_[i];
    inputs.files = files;
    inputs.report = [this](const std::string& text) { reports_.push_back(text); };
    CZovy2Tarq exporter(path_.c_str(), inputs);
    ASSERT_EQ(reports_.size(), 1u);
    // The name was given with a backslash and is reported with a slash.
    EXPECT_EQ(reports_[0], "excel file 'db/no_such_techteams.csv' not found");
    EXPECT_FALSE(exporter.Succeeded());
    EXPECT_FALSE(GameFileExists(path_));
}

TEST_F(ExportFile, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    // A folder of that name cannot be made where a file stands.
    {
        // A plain file takes the name that the path below needs for its folder.
        std::ofstream(GetFixedFileName("export_not_a_folder")) << "file";
    }
    path_ = "export_not_a_folder\\x.qzg";
    Export();
    // One fault gives one report. The ASSERT also guards the access to reports_[0].
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_THAT(reports_[0], HasSubstr("cannot be written"));
    EXPECT_FALSE(exporter_->Succeeded());
}

TEST_F(ExportFile, TheDrawsComeFromTheExportersGenerator)
{
    std::srand(77);
    // Takes the first number after the seed and then seeds again. If the export drew from
    // std::rand, the next call would give a later number of the series.
    const int expected = std::rand();
    std::srand(77);
    Counting a;
    const std::string first = Export(&a);
    EXPECT_EQ(std::rand(), expected) << "the simulation's generator was not drawn from";
    Counting b;
    // A fresh counter gives the same draws again. The start of the text is compared and not the
    // whole, because the team ids further on continue from the first export.
    EXPECT_EQ(Export(&b).substr(0, 2000), first.substr(0, 2000));
}

TEST_F(ExportFile, BadNumbersAndEmptyDivisorsGiveZeroOrAreSkipped)
{
    // A claimed unowned province: IC 0, infrastructure by its railroad.
    P(7)._nRailroadLevel = 6;
    // Province numbers beyond the table and a row without targets.
    C(kEngland)._OwnedProvinces.Append(2000);
    C(kEngland)._ControlledProvinces.Append(-4);
    tables_[1] = Rows({"P0;2609;;", "P1;1;;", "P2;2;;", "P3;3;103;203;;", "P4;4;;", "P5;5;;",
                       "P6;6;;", "P7;7;;", "P8;;"});
    // A unit in province 8, whose row has no targets: it has no place on the new map and is left
    // out of France's block.
    CQZUnit& lost = Unit<CQZLandUnit>(kFrance, 8, "Lost");
    Division(lost, "Nowhere", 0, 0);
    const std::string text = Export();
    // Numbers outside the range and rows without targets are passed over without a report; the
    // export still completes.
    EXPECT_TRUE(reports_.empty());
    const CProvinceData& claimed = exporter_->_ProvinceRecords.at(7);
    EXPECT_FLOAT_EQ(claimed._vIC, 0.0f);
    EXPECT_FLOAT_EQ(claimed._vInfrastructure, 1.0f);
    EXPECT_EQ(exporter_->_ProvinceTable.first[8], 0);
    EXPECT_EQ(exporter_->_ProvinceRecords.count(8), 0u);
    EXPECT_THAT(CountryBlock(text, "FRA"), Not(HasSubstr("Lost")));
    EXPECT_THAT(CountryBlock(text, "FRA"), HasSubstr(" 7"));

    // Without pops the world has no population and no score: every share is 0, not a NaN.
    TearDown();
    // SetUp reads this flag, so it has to change between the two calls.
    withPops_ = false;
    SetUp();
    const std::string empty = Export();
    EXPECT_THAT(empty, Not(HasSubstr("nan")));
    EXPECT_FLOAT_EQ(exporter_->_ProvinceRecords.at(1)._vManpower, 0.0f);
}

TEST_F(ExportFile, TheExportStoresNothingInTheGame)
{
    // The preferences are needed here for the flag count below: an export that asks for a flag
    // must leave the set empty.
    C(kEngland)._pAI = std::make_unique<CQZPreferences>();
    // Both fields are read before the export, to be compared for exact equality afterwards.
    const float score = C(kEngland)._vIndustrialScore;
    const float population = C(kEngland)._vTotalPopulation;
    Export();
    EXPECT_EQ(C(kEngland)._vIndustrialScore, score);
    EXPECT_EQ(C(kEngland)._vTotalPopulation, population);
    EXPECT_EQ(C(kEngland)._pAI->_Flags.GetCount(), 0) << "asking for a flag made it";
    // The exporter's own sums match what the country computes for itself.
    EXPECT_FLOAT_EQ(ExportIndustrialScore(C(kEngland)), C(kEngland).CalcIndustrialScore(true));
    // The country's own calculation comes after the checks for unchanged fields. It is called for
    // its effect on the country, as its result is not used, and the exporter's total has to agree
    // with the count read after it.
    C(kEngland).CalcPopSize();
    EXPECT_FLOAT_EQ(ExportPopSizes(C(kEngland)).total, C(kEngland).GetNumberOfPops());
}

} // namespace
} // namespace export_test

/*
 * Feeds unit blocks in script text through the parser and checks the units that result, the events
 * they schedule and the text they write back. Read turns text into a unit kept by the fixture,
 * Write turns a unit into text through a temporary file, and Value cuts that text down to what
 * Read accepts, which closes the round trip. Identities, the scheduler and the country table are
 * shared game state, so each test starts from a reset game, and a test that reads the same
 * identity again calls Restart first.
 */
#include "country/country.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "military/leader.h"
#include "military/unit.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using script_test::CatchFatal;
using script_test::Fatal;

// A moving, retreating army with a leader and two divisions, and a fleet carrying an army
// under development.
const char* const kArmy = "{ id = { type = 4712 id = 7 } name = \"First Army\" location = 120 "
                          "prevprov = 119 task = 1 taskprov = 125 "
                          "date = { year = 1836 month = january day = 0 } development = no "
                          "morale = 0.5 control = \"FRA\" leader = { name = \"Someone\" } "
                          "movetime = { year = 1836 month = march day = 4 } "
                          "movement = { 121 122 125 } retreat = yes "
                          "division = { type = infantry } division = { type = cavalry } "
                          "dig_in = 2.5 }";
// Only the army aboard is under development, so its date, not the fleet's, leads to a finish
// event. The army's block gives a location of its own, 240, although it ends up aboard.
const char* const kFleet = "{ id = { type = 4712 id = 8 } name = \"Home Fleet\" location = 240 "
                           "task = 0 taskprov = 0 date = { year = 1836 month = january day = 0 } "
                           "development = no morale = 1.0 division = { type = clipper_transport } "
                           "patrol = yes port = 240 landunit = { name = \"Guards\" "
                           "location = 240 task = 0 taskprov = 0 "
                           "date = { year = 1836 month = june day = 9 } development = yes "
                           "morale = 0.5 dig_in = 0 } }";

class UnitBlocks : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Clear(); }

    // A fresh game with the country that lends the army.
    void Start()
    {
        ResetGame();
        CLexer::InitTokens();
        // The same tag as control in kArmy, so the army read from that block has a lender that
        // exists.
        const CQZCountryID lender = CCountryDB::TagToID("FRA");
        lender_ = std::make_unique<CQZCountry>(lender);
        // The table holds a bare pointer; lender_ owns the country.
        CQZCountry::_pCountry[lender] = lender_.get();
    }
    void Clear()
    {
        // Events go first, while their units still exist: a moving army keeps a bare pointer to
        // its pending arrival. The units then go before the country that lends them.
        gEventScheduler.Erase();
        units_.clear();
        lender_.reset();
        ResetGame();
    }
    void Restart()
    {
        Clear();
        Start();
    }

    // Reads a block, its opening brace included.
    template <class Unit>
    Unit& Read(const std::string& text, int owner = 1)
    {
        // The unit joins units_ only after a complete read. If ParseFields throws, this pointer
        // destroys the half-read unit and the list stays as it was.
        auto unit = std::make_unique<Unit>();
        unit->_nOwner = owner;
        CQZParser parser;
        parser.lexer = new CLexer("unit block", text.data(), text.size());
        // Fetches the first token, the opening brace, before ParseFields takes over.
        parser.lexer->getTok();
        unit->ParseFields(parser);
        // The reference outlives the move and later growth of units_, since only the pointer moves
        // and the unit stays where it is on the heap.
        Unit& result = *unit;
        units_.push_back(std::move(unit));
        return result;
    }

    // The block as the country writes it, its key included.
    std::string Write(const CQZUnit& unit, const char* key)
    {
        const std::string path = folder_ / "unit.txt";
        {
            // The inner scope ends the parser's hold on the file before it is read back.
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol(key, unit.GetScript());
            symbol.Write(parser, 0);
        }
        return script_test::ReadFile(path);
    }

    // The block's text after its key and equals sign.
    static std::string Value(const std::string& written)
    {
        // For example "landunit = { id ... }" becomes "{ id ... }", the form Read expects.
        return written.substr(written.find('{'));
    }

    // Returns the message of the fatal error that reading an army raises, or an empty string if
    // there was none. While the CatchFatal lives, a fatal error arrives as a thrown Fatal instead
    // of ending the run.
    std::string FatalOf(const std::string& text)
    {
        CatchFatal fatal;
        try {
            Read<CQZLandUnit>(text);
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    TempFolder folder_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
    std::unique_ptr<CQZCountry> lender_;
};

TEST_F(UnitBlocks, ArmyAndFleetWriteBackTheirKeysInOrderAndReadBackTheSame)
{
    const std::string army = Write(Read<CQZLandUnit>(kArmy), "landunit");
    std::string previous = army;
    // The first round reads the first output, the second reads what the first round wrote, so a
    // value that drifts a little with each save would show.
    for (int round = 0; round < 2; ++round) {
        // Drops the earlier army, as the text names its identity 4712, 7 again. The strings are
        // copies and survive this.
        Restart();
        const std::string again = Write(Read<CQZLandUnit>(Value(previous)), "landunit");
        EXPECT_EQ(again, army);
        previous = again;
    }
    // Each search starts just past the previous hit, which checks the order and makes the two
    // division keys match two separate blocks. The assertion has to stop the test on a missing
    // key: npos + 1 wraps to 0 and would restart the search at the top.
    size_t at = 0;
    for (const char* key : {"id", "name", "location", "prevprov", "task", "taskprov", "date",
                            "development", "morale", "control", "leader", "movetime", "movement",
                            "retreat", "division", "division", "dig_in"}) {
        const size_t found = army.find(std::string(key) + " =", at);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << army;
        at = found + 1;
    }

    Restart();
    const std::string fleet = Write(Read<CQZNavalUnit>(kFleet), "navalunit");
    Restart();
    EXPECT_EQ(Write(Read<CQZNavalUnit>(Value(fleet)), "navalunit"), fleet);
    EXPECT_LT(fleet.find("patrol ="), fleet.find("port ="));
    EXPECT_LT(fleet.find("port ="), fleet.find("landunit ="));
}

TEST_F(UnitBlocks, AMovingRetreatingArmyResumesItsStepOnTheSavedDate)
{
    CQZLandUnit& army = Read<CQZLandUnit>(kArmy);
    EXPECT_EQ(army.GetID(), (CQZID{4712, 7}));
    EXPECT_EQ(army._Name, "First Army");
    EXPECT_EQ(army._nLocation, 120);
    EXPECT_EQ(army._nPrevProv, 119);
    EXPECT_EQ(army._nTaskProv, 125);
    EXPECT_FLOAT_EQ(army._vDigIn, 2.5f);
    EXPECT_EQ(army._nController, CCountryDB::TagToID("FRA"));
    ASSERT_EQ(army._Divisions.GetSize(), 2);
    EXPECT_EQ((*army._Divisions.Head())->_pUnit, &army);
    EXPECT_TRUE((*army._Divisions.Head())->IsLand());
    EXPECT_TRUE(army._bRetreating);
    std::vector<int> path;
    for (int province : army._Path)
        path.push_back(province);
    EXPECT_EQ(path, (std::vector<int>{121, 122, 125}));
    // 3 goes with a path that still has steps to take.
    EXPECT_EQ(army._nStackPosition, 3);
    // On the host the arrival in the next province waits for the saved date.
    ASSERT_NE(army._pPendingArrival, nullptr);
    CQZEvent* arrival = gEventScheduler.PeekHeap();
    ASSERT_EQ(arrival, army._pPendingArrival);
    EXPECT_EQ(arrival->GetType(), CQZEVT_UNIT_SERVER_MOVE_UPDATE);
    // CDate takes day, month, year and counts months from 0, so 4 March is (4, 2, 1836).
    EXPECT_EQ(arrival->GetDueDate(), CDate(4, 2, 1836));
    // The record names the army by identity, not by pointer.
    EXPECT_EQ(static_cast<CQZUnitServerMoveUpdateEvent*>(arrival)->GetRecord()->unit, army.GetID());
}

TEST_F(UnitBlocks, AnArmyAboardIsWrittenInsideItsFleetAndLoadsAboard)
{
    CQZNavalUnit& fleet = Read<CQZNavalUnit>(kFleet);
    EXPECT_EQ(fleet._nPort, 240);
    EXPECT_TRUE(fleet._bPatrol);
    ASSERT_EQ(fleet._pArmies->GetSize(), 1);
    auto* army = static_cast<CQZLandUnit*>(*fleet._pArmies->Head());
    EXPECT_EQ(army->_pFleet, &fleet);
    // The 240 in the army's own block gives way to 0: an army aboard stands in no province.
    EXPECT_EQ(army->_nLocation, 0);
    EXPECT_EQ(army->_Name, "Guards");
    // Its development goes on: on the host its finish comes on its date, for every machine.
    EXPECT_TRUE(army->_bUnderDevelopment);
    CQZEvent* finish = gEventScheduler.PeekHeap();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->GetType(), CQZEVT_UNIT_FINISH);
    EXPECT_EQ(finish->GetDueDate(), CDate(9, 5, 1836));
    const std::string written = Write(fleet, "navalunit");
    EXPECT_NE(written.find("landunit ="), std::string::npos);
    EXPECT_NE(written.find("\"Guards\""), std::string::npos);
}

TEST_F(UnitBlocks, ALeaderBlockCommandsTheUnitAndANumberNamesALeaderInService)
{
    CQZLandUnit& army = Read<CQZLandUnit>(kArmy);
    ASSERT_NE(army.GetCommander(), nullptr);
    EXPECT_STREQ(army.GetCommander()->GetName(), "Someone");
    EXPECT_EQ(army.GetCommander()->_pUnit, &army);

    // A local leader, gone before the fixture clears its units. The units must therefore be
    // cleared while it still exists, as first points to it.
    CQZLeader serving;
    serving.Create(CQZID{6, 41});
    CQZLandUnit& first = Read<CQZLandUnit>("{ leader = 41 }");
    EXPECT_EQ(first.GetCommander(), &serving);
    EXPECT_EQ(serving._pUnit, &first);
    // It commands a unit already; a number of no leader names none: the built-in leader
    // commands.
    CQZLandUnit& second = Read<CQZLandUnit>("{ leader = 41 }");
    EXPECT_EQ(second.GetCommander(), &second._BuiltInLeader);
    CQZLandUnit& third = Read<CQZLandUnit>("{ leader = 42 }");
    EXPECT_EQ(third.GetCommander(), &third._BuiltInLeader);
    EXPECT_EQ(third._pCommander, nullptr);
    // The unit lets a leader in service go when it goes.
    units_.clear();
    EXPECT_EQ(serving._pUnit, nullptr);
}

TEST_F(UnitBlocks, BlocksWithoutIdentityTakeTheNextOfTheirKind)
{
    const char* const bare = "{ name = \"x\" location = 5 }";
    // Each kind counts separately from 1 after a reset. The reads below give armies 1 and 2 and
    // fleet 1, then fleet 2 with army 3 aboard.
    EXPECT_EQ(Read<CQZLandUnit>(bare).GetID(), (CQZID{kLandUnitKind, 1}));
    EXPECT_EQ(Read<CQZLandUnit>(bare).GetID(), (CQZID{kLandUnitKind, 2}));
    EXPECT_EQ(Read<CQZNavalUnit>(bare).GetID(), (CQZID{kNavalUnitKind, 1}));
    // The army aboard takes an army's identity, the fleet a fleet's.
    CQZNavalUnit& fleet = Read<CQZNavalUnit>("{ landunit = { name = \"y\" } }");
    EXPECT_EQ(fleet.GetID(), (CQZID{kNavalUnitKind, 2}));
    EXPECT_EQ((*fleet._pArmies->Head())->GetID(), (CQZID{kLandUnitKind, 3}));
}

TEST_F(UnitBlocks, OutsideInputIsCheckedBeforeItBecomesAProvince)
{
    struct Case {
        const char* text;
        const char* error; // empty: read without an error
    };
    // 2863 is the highest province accepted and 2864 the first refused. A taskprov of 0 passes,
    // but 0 as a step of a movement does not. An unknown key is skipped when its value is a number
    // and fatal when it is a block.
    const Case cases[] = {
        {"{ location = 2863 prevprov = 1 taskprov = 0 movement = { 1 2863 } }", ""},
        {"{ location = 2864 }", "Illegal province"},
        {"{ location = -1 }", "Illegal province"},
        {"{ prevprov = 3000 }", "Illegal province"},
        {"{ taskprov = 99999 }", "Illegal province"},
        {"{ movement = { 5 2864 } }", "Illegal province"},
        {"{ movement = { 0 } }", "Illegal province"},
        {"{ development = maybe }", "Illegal Argument"},
        {"{ division = 3 }", "No left curly"},
        {"{ something = { } }", "Unexpected field"},
        {"{ inf = 3 cav = 1 artillery = 2 anything = 7 }", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const std::string message = FatalOf(test.text);
        if (*test.error == '\0')
            EXPECT_EQ(message, "");
        else
            EXPECT_NE(message.find(test.error), std::string::npos) << message;
    }
    // FatalOf reads armies only, so the fleet's port needs its own catcher.
    CatchFatal fatal;
    EXPECT_THROW(Read<CQZNavalUnit>("{ port = 2864 }"), Fatal);
    // A block where the port's number belongs is no error and leaves the port at 0.
    EXPECT_EQ(Read<CQZNavalUnit>("{ port = { year = 1836 } }")._nPort, 0);
}

TEST_F(UnitBlocks, ALongNameIsCutToWhatTheRenameRecordHolds)
{
    // 70 has to stay above kUnitNameLength, or nothing would be cut.
    const std::string name(70, 'n');
    CQZLandUnit& army = Read<CQZLandUnit>("{ name = \"" + name + "\" }");
    EXPECT_EQ(army._Name, std::string(kUnitNameLength, 'n'));
    army.SetName("short");
    EXPECT_STREQ(army.GetName(), "short");
}

} // namespace

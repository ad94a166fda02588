// The base edition's time menu: every selected unit leaves on the chosen date less its own travel
// time, with one task; the chosen date follows the buttons and never stays earlier than the
// slowest unit could arrive.
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/generic_event.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "mapscreen/time_menu.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "ui/button.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Keeps a copy of each event sent, in the order of sending, and hands them back by type through
// Of.
class CaptureSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        const unsigned char* record = copy->GetNetData()->Record();
        sent.emplace_back(record, record + copy->GetDataSize());
    }
    // Picks the sent events with the given code, read from their first four bytes, and returns
    // them as records. The order of sending is kept, so index 0 belongs to the first unit that was
    // handled. The caller must name the record type that fits the code; this is not checked.
    template <class Record>
    std::vector<Record> Of(int code) const
    {
        std::vector<Record> found;
        for (const auto& bytes : sent) {
            int32_t sentCode = 0;
            std::memcpy(&sentCode, bytes.data(), sizeof sentCode);
            if (sentCode != code)
                continue;
            Record record{};
            // Copies no more than either side holds. If fewer bytes were sent, the rest of the
            // record stays zero.
            std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
            found.push_back(record);
        }
        return found;
    }
    std::vector<std::vector<unsigned char>> sent;
};

// Gives a land unit a distinct identity, so a sent record can be matched to its unit. The number
// must fit in 16 bits.
class Unit : public CQZLandUnit {
public:
    explicit Unit(int number) { _ID = CQZID(4711, static_cast<uint16_t>(number)); }
};

// Fires once: a test sets fire, the next Update reports 3 and clears it, and later calls return 0
// until it is set again.
class FakeButton : public CQZBtn {
public:
    CQZReturnType Update(CQZEvent*) override
    {
        _bPressed = fire;
        const bool fired = fire;
        fire = false;
        return fired ? 3 : 0;
    }
    bool fire = false;
};

// The selection and the travel times are the test's.
class TestTimeMenu : public CTimeMenu {
public:
    // Selection and travel times are kept by reference, so both must outlive the menu. 500 is the
    // destination expected in the sent records.
    TestTimeMenu(const Controls& controls, CQZSelectedUnitList& selection,
                 std::map<const CQZUnit*, int>& days)
        : CTimeMenu(500, nullptr, CPoint(160, 180), 16, controls), selection_(selection),
          days_(days)
    {
    }

protected:
    CQZSelectedUnitList* Selection() override { return &selection_; }
    // A unit without an entry takes 0 days, as the map creates it on the spot.
    int EstimatedTime(CQZUnit& unit) override { return days_[&unit]; }

private:
    CQZSelectedUnitList& selection_;
    std::map<const CQZUnit*, int>& days_;
};

class TimeMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(10, 3, 1850);
        CNetwork::pDP = &session_;
        session_._bConnected = true;
        session_._bHost = false;
        session_._nPlayers = 2;
        for (int row = 0; row < 3; ++row) {
            // The same button is stored twice: the menu sees it through controls_, the test
            // through a FakeButton pointer that lets it set fire.
            controls_.increase[row] = increase_[row] = new FakeButton;
            controls_.decrease[row] = decrease_[row] = new FakeButton;
        }
        controls_.go = go_ = new FakeButton;
        controls_.cancel = cancel_ = new FakeButton;
        // The chosen date is static and would carry over from one test to the next, so it starts
        // here from a known day, well after today's 10 March.
        CTimeMenu::_LastDate = CDate(1, 6, 1850);
    }
    void TearDown() override
    {
        // The menu refers to the selection, and the selection holds raw pointers to the units, so
        // they are taken down in that order.
        menu_.reset();
        selection_.RemoveAll();
        units_.clear();
        gEventScheduler.Erase();
        CNetwork::pDP = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }
    // Creates a unit, selects it and notes its travel time under its address. The units are held
    // by pointer, so that address stays the same as more are added.
    Unit& Add(int number, int days)
    {
        units_.push_back(std::make_unique<Unit>(number));
        selection_.Append(units_.back().get());
        days_[units_.back().get()] = days;
        return *units_.back();
    }
    // Each test adds its units first and calls this once; a second call would replace the menu and
    // leave earlier references dangling.
    TestTimeMenu& Menu()
    {
        menu_ = std::make_unique<TestTimeMenu>(controls_, selection_, days_);
        return *menu_;
    }
    // AddDays changes the date it is called on, so the date is taken by value and the caller's own
    // stays as it was.
    static CDate Minus(CDate date, int days) { return date.AddDays(-days); }
    static void Flush() { gEventScheduler.EmptyExternalList(); }

    CaptureSession session_;
    CTimeMenu::Controls controls_;
    FakeButton* increase_[3] = {};
    FakeButton* decrease_[3] = {};
    FakeButton* go_ = nullptr;
    FakeButton* cancel_ = nullptr;
    std::vector<std::unique_ptr<Unit>> units_;
    CQZSelectedUnitList selection_;
    std::map<const CQZUnit*, int> days_;
    std::unique_ptr<TestTimeMenu> menu_;
    CQZGenericEvent tick_{CQZEVT_TIMER_TICK_LOOP, NOID};
};

TEST_F(TimeMenu, EachUnitLeavesItsOwnTimeBeforeTheChosenDateWithOneTask)
{
    Add(1, 3);
    Add(2, 7);
    Unit& retreating = Add(3, 20);
    // The third unit gets neither a move nor a task, which is why only two of each are found
    // below.
    retreating._bRetreating = true;
    TestTimeMenu& menu = Menu();
    EXPECT_EQ(menu.GetWorstCost(), 20); // the retreating unit still counts
    go_->fire = true;
    // 1 means the menu is finished; while it stays open, Update returns 0 or a button's 3.
    EXPECT_EQ(menu.Update(&tick_), 1);
    Flush();

    const auto moves = session_.Of<CQZUnitMoveAddDestEventData>(CQZEVT_UNITMOVE_ADD_DEST);
    ASSERT_EQ(moves.size(), 2u);
    const CDate chosen(1, 6, 1850);
    EXPECT_EQ(moves[0].unit, units_[0]->GetID());
    // The slower the unit, the earlier it leaves: 3 and 7 days before the chosen date, so both
    // arrive on it together.
    EXPECT_TRUE(moves[0].date.Get() == Minus(chosen, 3));
    EXPECT_EQ(moves[1].unit, units_[1]->GetID());
    EXPECT_TRUE(moves[1].date.Get() == Minus(chosen, 7));
    for (const auto& move : moves) {
        EXPECT_EQ(move.destination, 500);
        EXPECT_EQ(move.flag30, 1);
    }
    // Nothing chosen in the list: the plain move.
    const auto tasks = session_.Of<CQZTaskEventData>(CQZEVT_UNIT_TASK);
    ASSERT_EQ(tasks.size(), 2u);
    for (const auto& task : tasks) {
        EXPECT_EQ(static_cast<int>(task.task20), 1);
        EXPECT_EQ(task.int24, 500);
    }
}

TEST_F(TimeMenu, AUnitWithASavedTaskHasItBroughtBack)
{
    // Only the first unit has a saved task, so only one restoring event may go out, and it must
    // name that unit.
    Add(1, 2)._bTaskSaved = true;
    Add(2, 2);
    Menu().Go();
    Flush();
    const auto restores = session_.Of<CQZIdentityEventData>(221);
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_EQ(restores[0].id20, units_[0]->GetID());
}

TEST_F(TimeMenu, AnEarlyDateJumpsToTheSlowestArrivalOnTheNextTick)
{
    Add(1, 4);
    Add(2, 9);
    TestTimeMenu& menu = Menu();
    // Set after the menu is made and lying before today, so the jump seen below can only come from
    // the tick.
    CTimeMenu::_LastDate = CDate(1, 3, 1850);
    EXPECT_EQ(menu.Update(&tick_), 0);
    CDate earliest(10, 3, 1850);
    // The slower unit decides: 10 March plus 9 days, not plus 4.
    earliest.AddDays(9);
    EXPECT_TRUE(CTimeMenu::_LastDate == earliest);
    // A later date is kept.
    CDate later = earliest;
    later.AddDays(40);
    CTimeMenu::_LastDate = later;
    menu.Update(&tick_);
    EXPECT_TRUE(CTimeMenu::_LastDate == later);
}

TEST_F(TimeMenu, RowOneMovesADayRowTwoAMonthRowZeroNothing)
{
    Add(1, 1);
    TestTimeMenu& menu = Menu();
    // Not the timer tick, so the correction of early dates stays out of the way and only the
    // buttons move the date.
    CQZGenericEvent other(CQZEVT_TICK_ANIMATIONS, NOID);
    struct Case {
        FakeButton* button;
        int days;
    };
    const Case cases[] = {{increase_[1], 1},   {decrease_[1], -1}, {increase_[2], 30},
                          {decrease_[2], -30}, {increase_[0], 0},  {decrease_[0], 0}};
    for (const Case& t : cases) {
        // Set afresh for each case, so the shifts do not add up.
        CTimeMenu::_LastDate = CDate(15, 7, 1851);
        CDate expected = CTimeMenu::_LastDate;
        expected.AddDays(t.days);
        t.button->fire = true;
        // The press is reported as 3 even for row zero, where the date does not move.
        EXPECT_EQ(menu.Update(&other), 3);
        EXPECT_TRUE(CTimeMenu::_LastDate == expected) << t.days;
    }
}

TEST_F(TimeMenu, AnEmptySelectionClosesItUnsent)
{
    TestTimeMenu& menu = Menu();
    go_->fire = true;
    // Go with no units still closes the menu with 1, as a normal departure does; only the lack of
    // sent events tells them apart.
    EXPECT_EQ(menu.Update(&tick_), 1);
    Flush();
    EXPECT_TRUE(session_.sent.empty());
}

} // namespace

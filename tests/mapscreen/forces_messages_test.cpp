/*
 * Checks which log line a change in the world produces for the local player. The fixture gives
 * nine message types a short text of their own and sends them to the log, so a logged line shows
 * which message fired, with which names and in which province. The tests build armies, delete
 * units or process global events, then read the log back with Lines(). That call also empties the
 * log, so an expectation sees just what was logged since the read before it.
 */
#include "country/country.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_view.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "support/forces.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace forces_test;

// The local player's messages go to the log, each as its key and its texts.
class ForcesMessages : public Forces {
protected:
    void SetUp() override
    {
        Forces::SetUp();
        // The view and the log must both be in place before a test changes anything, and TearDown
        // takes both away again.
        SetGameView(&gPlayerView);
        gpLogHistory = new CMessageHistoryList;
        for (const auto& [type, key] :
             std::initializer_list<std::pair<MessageType, const char*>>{{10, "MOBILIZE"},
                                                                        {131, "REVOLT"},
                                                                        {132, "PARTISANS"},
                                                                        {134, "DIVDEF"},
                                                                        {135, "DIVDEFUS"},
                                                                        {139, "ARMYDESTROY"},
                                                                        {140, "ARMYWASTE"},
                                                                        {141, "NAVYDESTROY"},
                                                                        {142, "NAVYWASTE"}}) {
            CMessageHandler::_MessType[type].log = 1;
            CMessageHandler::_MessType[type].box = 0;
            // The two defection texts take two names, the others one. Type 134 becomes "DIVDEF
            // %s|%s" and is later logged as "DIVDEF Five|" plus the country's name.
            const bool two = type == 134 || type == 135;
            const std::string text = std::string(key) + (two ? " %s|%s" : " %s");
            const std::string name = std::string(key) + "_LOG";
            // The text table works with new[] arrays, so the old text is released with delete[]
            // and the new one is a heap copy that outlives the local string.
            delete[] TextStrings.Get(name.c_str());
            char* copy = new char[text.size() + 1];
            std::memcpy(copy, text.c_str(), text.size() + 1);
            TextStrings.Add(name.c_str(), copy);
        }
        gCountryControl[kUs] = kControlLocal;
        CProvince::GetProvince(5)->_Name = "Five";
        CProvince::GetProvince(6)->_Name = "Six";
        CProvince::GetProvince(7)->_Name = "Seven";
    }
    void TearDown() override
    {
        // The log is deleted and its pointer cleared, and the message table is reset because its
        // entries are static and would carry the changed flags into the next test.
        delete gpLogHistory;
        gpLogHistory = nullptr;
        CMessageHandler::ResetTable();
        SetGameView(nullptr);
        Forces::TearDown();
    }
    // The lines logged since the last call, without their dates.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (CHistoryLog* record : *gpLogHistory) {
            const std::string& text = record->_szText;
            // A record's text has a date, then " : ", then the message. The three characters of
            // the separator are skipped, so a revolt in province 5 reads "REVOLT Five @5".
            lines.push_back(text.substr(text.find(" : ") + 3) + " @" +
                            std::to_string(record->_nProvince));
        }
        DeleteAll(*gpLogHistory);
        return lines;
    }
    using Lines_ = std::vector<std::string>;
};

TEST_F(ForcesMessages, RevoltsPartisansAndDefections)
{
    CQZCountry& rebels = Country(kRebels);
    CQZCountry& other = Country(3);
    const std::string otherName = CCountryDB::IDToName(3);
    CProvince& seven = *CProvince::GetProvince(7);
    seven._nTopology = 3;
    // Country 3 owns province 7 but we control it. That makes an army of country 3 appearing there
    // a partisan rising, while the rebels' army in province 5 counts as a revolt.
    seven.SetOwner(3);
    seven.InitController(kUs);

    rebels.ConstructArmy(5, DynamicID(CIdentity::GetRandomID()), CDate(), NOID, DynamicID(), NOID);
    EXPECT_EQ(Lines(), (Lines_{"REVOLT Five @5"}));
    other.ConstructArmy(7, DynamicID(CIdentity::GetRandomID()), CDate(), NOID, DynamicID(), NOID);
    EXPECT_EQ(Lines(), (Lines_{"PARTISANS Seven @7"}));
    us_->ConstructArmy(7, DynamicID(CIdentity::GetRandomID()), CDate(), NOID, DynamicID(), NOID);
    other.ConstructArmy(5, DynamicID(CIdentity::GetRandomID()), CDate(), NOID, DynamicID(), NOID);
    EXPECT_TRUE(Lines().empty()); // our own army, and a foreign one in our own province

    // A division of ours going over to country 3, and one of 3's coming to us.
    CQZLandUnit& army = Build<CQZLandUnit>();
    CDivision& ours = Create(0);
    Join(army, ours);
    ours.SetName("First");
    // The event names the country that receives the division first and the division second. The
    // text follows the same event from our side: DIVDEF when we lose it, DIVDEFUS when we gain it.
    ProcessGlobalEvent(new CQZIdentityEvent(CQZEVT_DEFECT_DIVISION, other.GetID(), ours.GetID()));
    EXPECT_EQ(Lines(), (Lines_{"DIVDEF Five|" + otherName + " @5"}));
    EXPECT_EQ(ours.GetCountry(), &other);
    // The ids are drawn first because the create calls are given an id, and the new division is
    // then looked up by it.
    const DynamicID theirArmy(CIdentity::GetRandomID());
    other.CreateArmy(theirArmy, 5);
    const DynamicID theirs(CIdentity::GetRandomID());
    other.CreateDivision(theirs, DIV_INFANTRY, EXTRA_NONE, 0, 5, QZCultureType(0), QUALITY_REGULAR,
                         0, 1.0f, DynamicID(), false);
    other.AddDivision(theirArmy,
                      dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(theirs)));
    // Discards anything logged while their army was being set up, so the next comparison sees the
    // defection alone.
    Lines();
    ProcessGlobalEvent(new CQZIdentityEvent(CQZEVT_DEFECT_DIVISION, us_->GetID(), theirs));
    EXPECT_EQ(Lines(), (Lines_{"DIVDEFUS Five|" + std::string(CCountryDB::IDToName(kUs)) + " @5"}));
}

TEST_F(ForcesMessages, LostUnitsAndMobilisation)
{
    // Each row is one way for a unit to end. The wasted flag swaps DESTROY for WASTE, while the
    // removed flag or a division still in the unit silences the message, which a null line stands
    // for.
    const struct {
        const char* name;
        bool fleet;
        bool wasted;
        bool removed;
        int divisions;
        const char* line;
    } cases[] = {
        {"destroyed army", false, false, false, 0, "ARMYDESTROY Five @5"},
        {"wasted army", false, true, false, 0, "ARMYWASTE Five @5"},
        {"destroyed fleet", true, false, false, 0, "NAVYDESTROY Six @6"},
        {"wasted fleet", true, true, false, 0, "NAVYWASTE Six @6"},
        {"silently removed", false, false, true, 0, nullptr},
        {"disbanded with divisions", false, false, false, 1, nullptr},
    };
    for (const auto& c : cases) {
        CQZUnit& unit = c.fleet ? static_cast<CQZUnit&>(Build<CQZNavalUnit>(6))
                                : static_cast<CQZUnit&>(Build<CQZLandUnit>());
        for (int i = 0; i < c.divisions; ++i)
            Join(unit, Create(c.fleet ? 20 : 0));
        unit._bLostToAttrition = c.wasted;
        unit._bRemoved = c.removed;
        us_->DeleteUnit(unit.GetID());
        // The scheduler is drained before the log is read, so a message raised by a queued event
        // is counted too.
        gEventScheduler.ProcessAll();
        EXPECT_EQ(Lines(), c.line != nullptr ? Lines_{c.line} : Lines_{}) << c.name;
    }
    // A unit disbanded empty goes without a word.
    CQZLandUnit& empty = Build<CQZLandUnit>();
    ProcessGlobalEvent(new CQZUnitEvent(CQZEVT_DISBAND_UNIT, us_->GetID(), empty.GetID(), true));
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(Lines().empty());

    // Another country's mobilisation is news; ours is not.
    CQZCountry& other = Country(3);
    ProcessGlobalEvent(new CQZCountryEvent(CQZEVT_MOBILISE, other.GetID(), 3, false));
    // This news names a country and no place, and its record holds -1 as the province.
    EXPECT_EQ(Lines(), (Lines_{"MOBILIZE " + std::string(CCountryDB::IDToName(3)) + " @-1"}));
    ProcessGlobalEvent(new CQZCountryEvent(CQZEVT_MOBILISE, us_->GetID(), kUs, false));
    EXPECT_TRUE(Lines().empty());
}

} // namespace

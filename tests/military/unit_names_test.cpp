/*
 * Checks how units and divisions get their names: historical names from a file first for
 * divisions, then the smallest free number with an ordinal and a closing word. The fixture
 * replaces the texts by their own keys and drops the table of historical names around each test.
 * Names in use are gathered from the country's units, developments and pool, so the tests fill
 * those and ask for the next name. The last tests follow the index of names through changes and
 * read the sample data.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military_world.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using military_test::DataCopy;

// Every text is its own key, so a name shows which keys made it.
class UnitNames : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // With keys as texts, a name starts with the number followed directly by its ordinal key:
        // 1 gives "11ST" and 2 gives "22ND". The keys 1TH, 2TH and 3TH serve numbers such as 11,
        // 12 and 13.
        AddTextsNamedByTheirKeys({"0TH",
                                  "1ST",
                                  "2ND",
                                  "3RD",
                                  "4TH",
                                  "5TH",
                                  "6TH",
                                  "7TH",
                                  "8TH",
                                  "9TH",
                                  "1TH",
                                  "2TH",
                                  "3TH",
                                  "DIVISION",
                                  "DIV_REGULARS",
                                  "DIV_RESERVES",
                                  "UNITNAMEFLEET",
                                  "UNITNAMEARMY",
                                  "UNITNAMESQUADRON",
                                  "UNITNAMECORPS",
                                  "SNAME_INFANTRY",
                                  "SNAME_BATTLESHIP"});
        // The table is static and outlives a test. Without it, a test that does not call
        // ParseUnitNames gets numbered names from the start.
        delete[] CQZUnitServer::_DivisionNameBase;
        CQZUnitServer::_DivisionNameBase = nullptr;
        france_ = CCountryDB::TagToID("FRA");
    }
    void TearDown() override
    {
        delete[] CQZUnitServer::_DivisionNameBase;
        // The next SetUp deletes the table again, so a pointer left here would be freed twice.
        CQZUnitServer::_DivisionNameBase = nullptr;
        MilitaryTest::TearDown();
    }

    // The country owns it.
    template <class Unit>
    Unit& Make(CQZCountry& owner, int divisions, const char* name = "")
    {
        auto* unit = new Unit;
        unit->_nOwner = owner.GetNumber();
        unit->SetName(name);
        for (int i = 0; i < divisions; ++i)
            unit->_Divisions.Append(unit->isNavalUnit()
                                        ? static_cast<CDivision*>(new CNavalDivision)
                                        : new CLandDivision);
        owner._UnitList.Append(unit);
        return *unit;
    }
    // The division belongs to no unit, so its name is in use only through the country's pool.
    void PoolDivision(CQZCountry& owner, const char* name)
    {
        auto division = std::make_unique<CLandDivision>();
        division->SetName(name);
        owner._Divisions.push_back(std::move(division));
    }

    int france_ = 0;
};

TEST_F(UnitNames, OrdinalsAndLastWords)
{
    CQZCountry& country = Country(1);
    // Size picks the closing word: 5 divisions are still a corps and 6 an army, while one ship is
    // a squadron and six are a fleet.
    const CQZLandUnit& corps = Make<CQZLandUnit>(country, 5);
    const CQZLandUnit& army = Make<CQZLandUnit>(country, 6);
    const CQZNavalUnit& squadron = Make<CQZNavalUnit>(country, 1);
    const CQZNavalUnit& fleet = Make<CQZNavalUnit>(country, 6);
    // The last two digits decide the ordinal: 11 to 13 and 111 take TH, while 21 goes back to ST.
    const struct {
        const CQZUnit& unit;
        int n;
        const char* name;
    } cases[] = {
        {corps, 1, "11ST UNITNAMECORPS"},       {corps, 2, "22ND UNITNAMECORPS"},
        {corps, 4, "44TH UNITNAMECORPS"},       {corps, 10, "100TH UNITNAMECORPS"},
        {corps, 11, "111TH UNITNAMECORPS"},     {corps, 12, "122TH UNITNAMECORPS"},
        {corps, 13, "133TH UNITNAMECORPS"},     {corps, 21, "211ST UNITNAMECORPS"},
        {corps, 111, "1111TH UNITNAMECORPS"},   {army, 3, "33RD UNITNAMEARMY"},
        {squadron, 1, "11ST UNITNAMESQUADRON"}, {fleet, 1, "11ST UNITNAMEFLEET"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQZUnitServer::UnitName(c.unit, c.n), c.name);
}

TEST_F(UnitNames, NewUnitsTakeTheSmallestFreeNumberWhateverTheCase)
{
    CQZCountry& country = Country(1);
    Make<CQZLandUnit>(country, 2, "11st unitnamecorps");
    Make<CQZLandUnit>(country, 2, "33RD UNITNAMECORPS");
    CQZLandUnit& unit = Make<CQZLandUnit>(country, 2);
    unit.Create(DynamicID(CQZID{5298, 40}));
    // Empties the queue so that the event found at its head below comes from GenerateName.
    gEventScheduler.Erase();
    CQZUnitServer server;
    server.GenerateName(&unit);
    auto* rename = dynamic_cast<CQZRenameObjectEvent*>(gEventScheduler.Peek());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetTarget(), CQZID(kCountryKind, 1));
    EXPECT_EQ(rename->GetRecord()->object, unit.GetID());
    // Number 1 is taken in small letters and 3 in capitals, so the gap at 2 is filled before 4 is
    // used.
    EXPECT_STREQ(rename->GetRecord()->newName, "22ND UNITNAMECORPS");
}

TEST_F(UnitNames, DivisionsTakeHistoricalNamesThenNumbers)
{
    DataCopy copy({"db"});
    // A row holds a country tag, a division type and a name. The type may be a number or letters:
    // BB ends up at index 4. Types 25 and -1 and the tag ZZZ add nothing to France's list for type
    // 0, which keeps the two guards.
    copy.Put("db/unitnames.csv", "FRA;0;Old Guard\r\n"
                                 "FRA;BB;Redoutable\r\n"
                                 "FRA;25;Out Of Range\r\n"
                                 "FRA;-1;Below Range\r\n"
                                 "ZZZ;0;Nobody's\r\n"
                                 "FRA;0;Young Guard\r\n");
    CQZUnitServer::ParseUnitNames();
    ASSERT_NE(CQZUnitServer::_DivisionNameBase, nullptr);
    EXPECT_EQ(CQZUnitServer::_DivisionNameBase[france_][0].GetCount(), 2);
    EXPECT_STREQ(CQZUnitServer::_DivisionNameBase[france_][4].Get(0), "Redoutable");

    CQZCountry& france = Country(france_);
    EXPECT_STREQ(CQZUnitServer::GetDivisionName(&france, 0, 0), "Old Guard");
    // Names in use anywhere in the country: a unit's division, a development, the pool.
    CQZLandUnit& corps = Make<CQZLandUnit>(france, 0);
    auto* guard = new CLandDivision;
    guard->SetName("OLD GUARD");
    corps._Divisions.Append(guard);
    EXPECT_STREQ(CQZUnitServer::GetDivisionName(&france, 0, 0), "Young Guard");
    auto development = std::make_unique<CDevelopment>();
    development->SetName("young guard");
    france._Developments.push_back(std::move(development));
    // Both historical names are in use by now, whatever their letter case, so numbering starts at
    // 1. The last argument, 1, picks the word for reserves.
    EXPECT_STREQ(CQZUnitServer::GetDivisionName(&france, 0, 1),
                 "11ST SNAME_INFANTRY. DIV_RESERVES");
    PoolDivision(france, "11st sname_infantry. div_regulars");
    EXPECT_STREQ(CQZUnitServer::GetDivisionName(&france, 0, 0),
                 "22ND SNAME_INFANTRY. DIV_REGULARS");
    // Ships end with the one word of every ship.
    PoolDivision(france, "Redoutable");
    // Redoutable was the one name listed for type 4, so the next ship falls back to number 1.
    EXPECT_STREQ(CQZUnitServer::GetDivisionName(&france, 4, 0), "11ST SNAME_BATTLESHIP. DIVISION");
}

// The country's index of names follows creations, deaths, renames and changes it is not told
// of, as a walk over its lists would.
TEST_F(UnitNames, TheIndexOfNamesKeepsInStep)
{
    CQZCountry& country = Country(1);
    // The country chooses the name while creating the division, which is then found again by the
    // identity handed in.
    auto create = [&] {
        const DynamicID id(CIdentity::GetRandomID());
        country.CreateDivision(id, DIV_INFANTRY, EXTRA_NONE, 0, 0, QZCultureType(0),
                               QUALITY_REGULAR, 0, 1.0f, DynamicID(), false);
        auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
        EXPECT_NE(division, nullptr);
        return division;
    };
    // For example, name(11, "1TH") gives "111TH SNAME_INFANTRY. DIV_REGULARS".
    auto name = [](int n, const char* ordinal) {
        return std::to_string(n) + ordinal + " SNAME_INFANTRY. DIV_REGULARS";
    };
    std::vector<CDivision*> made;
    // made[i] carries number i + 1, which the steps below rely on when they free a number.
    for (int i = 0; i < 14; ++i)
        made.push_back(create());
    EXPECT_EQ(made[10]->GetName(), name(11, "1TH"));
    EXPECT_EQ(made[13]->GetName(), name(14, "4TH"));

    country.KillDivision(made[4], false); // the 5th is free again
    EXPECT_EQ(create()->GetName(), name(5, "5TH"));
    EXPECT_EQ(create()->GetName(), name(15, "5TH"));
    ProcessGlobalEvent(new CQZRenameObjectEvent(CQZEVT_RENAME_OBJECT, country.GetID(),
                                                made[1]->GetID(), "Renamed"));
    EXPECT_EQ(create()->GetName(), name(2, "2ND"));
    // A name taken in another letter case, by a rename.
    ProcessGlobalEvent(new CQZRenameObjectEvent(CQZEVT_RENAME_OBJECT, country.GetID(),
                                                made[5]->GetID(),
                                                "166th sname_infantry. div_regulars"));
    // made[5] gave up number 6 and now holds 16, written 166th. The next two divisions therefore
    // get 6 and 17; 16 is passed over although its letters are small.
    EXPECT_EQ(create()->GetName(), name(6, "6TH"));
    EXPECT_EQ(create()->GetName(), name(17, "7TH"));
    // A division gone from the pool by a way the index is not told of.
    for (auto it = country._Divisions.begin(); it != country._Divisions.end(); ++it) {
        // Erasing destroys the division, so made[2] must not be followed afterwards. The loop
        // stops here because the erase makes its iterator invalid.
        if (it->get() == made[2]) {
            country._Divisions.erase(it);
            break;
        }
    }
    // The index has to find out about the loss itself: number 3 is given out again, and the
    // division after it gets 18.
    EXPECT_EQ(create()->GetName(), name(3, "3RD"));
    EXPECT_EQ(create()->GetName(), name(18, "8TH"));
}

TEST_F(UnitNames, TheSampleWorldNamesItsNationsDivisions)
{
    // No names file is written here, so the rows come from the sample data, and the count and
    // first names below have to change with it.
    CQZUnitServer::ParseUnitNames();
    const CQZCountryID england = CCountryDB::TagToID("ENG");
    EXPECT_EQ(CQZUnitServer::_DivisionNameBase[england][0].GetCount(), 2);
    EXPECT_STREQ(CQZUnitServer::_DivisionNameBase[england][4].Get(0), "Invincible");
    EXPECT_STREQ(CQZUnitServer::_DivisionNameBase[england][11].Get(0), "Swiftsure");
}

} // namespace

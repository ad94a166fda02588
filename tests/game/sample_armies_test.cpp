// The generated sample's forces: every country has the soldiers its divisions stand for, so the
// divisions keep the strength the scenario gives them and outlast the first months; a revolt's
// army and division take their names from the sample's text table; and a province the rebels
// take from a computer country is taken back by its armies.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "military/division.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "support/recording_view.h"
#include "unattended_start.h"
#include "world/pop.h"
#include "world/workforce.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace game_test;

namespace {

// The strength tools/worldgen writes for every land division of the sample.
constexpr float kWrittenStrength = 60.0f;
constexpr MessageType kArmyWasted = 140;
constexpr MessageType kNavyWasted = 142;

class SampleArmies : public OneMachineTest {
protected:
    // The sample built as a game, the nation tagged `local` led on this machine, its clock
    // running, the text table read as the program reads it at start-up.
    void Build(const char* local)
    {
        ResetOnTheManualClock();
        GameStart start;
        start.local = local;
        start.view = &view_;
        start.texts = true;
        StartGame("scenarios\\sample.qzg", start);
    }

    // Every land division of the country: in its armies, aboard its fleets and in its pool.
    static std::vector<CDivision*> LandDivisions(const CQZCountry& country)
    {
        std::vector<CDivision*> land;
        for (CDivision* division : UnitDivisions(country.GetNumber()))
            if (division->IsLand())
                land.push_back(division);
        for (const auto& division : country._Divisions)
            if (division->IsLand())
                land.push_back(division.get());
        return land;
    }

    static CQZCountry& Nation(const char* tag)
    {
        CQZCountry* country = CQZCountry::_pCountry[CCountryDB::TagToID(tag)];
        EXPECT_NE(country, nullptr) << tag;
        return *country;
    }

    CRecordingView view_;
};

TEST_F(SampleArmies, EveryCountryStartsWithTheSoldiersOfItsDivisions)
{
    Build("ENG");
    int armed = 0;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        const int number = country->GetNumber();
        // Measured afresh, as the start measured it before it would have cut the divisions.
        country->CalcMaxManPower();
        const std::vector<CDivision*> land = LandDivisions(*country);
        armed += land.empty() ? 0 : 1;
        for (const CDivision* division : land)
            EXPECT_EQ(division->_vStrength, kWrittenStrength)
                << CCountryDB::IDToTag(number) << " " << division->GetName();
    }
    EXPECT_GE(armed, 4);
}

// Played by a player who gives no orders, England and France lose no army and no division in
// the first three months, three monthly rounds of attrition, and are told of none wasting away.
TEST_F(SampleArmies, EnglandsAndFrancesArmiesOutlastTheFirstThreeMonths)
{
    for (const char* tag : {"ENG", "FRA"}) {
        SCOPED_TRACE(tag);
        Build(tag);
        const CQZCountry& nation = Nation(tag);
        std::vector<DynamicID> armies;
        for (const CQZUnit* unit : nation._UnitList)
            if (unit->isLandUnit())
                armies.push_back(unit->GetID());
        std::vector<DynamicID> divisions;
        for (const CDivision* division : LandDivisions(nation))
            divisions.push_back(division->GetID());
        EXPECT_GE(armies.size(), 5u);
        EXPECT_GE(divisions.size(), 6u);
        for (int day = 1; day <= 90 && !HasFailure(); ++day)
            PlayDay();
        for (const DynamicID& id : armies) {
            const auto* army = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
            ASSERT_NE(army, nullptr) << "an army was lost";
            EXPECT_EQ(army->_nOwner, nation.GetNumber()) << army->GetName();
        }
        for (const DynamicID& id : divisions) {
            const auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
            ASSERT_NE(division, nullptr) << "a division was lost";
            EXPECT_GE(division->_vStrength, 1.0f) << division->GetName();
            EXPECT_EQ(division->GetCountry(), &nation) << division->GetName();
        }
        for (const CRecordingView::SMessage& message : view_.messages) {
            EXPECT_NE(message.type, kArmyWasted) << message.country;
            EXPECT_NE(message.type, kNavyWasted) << message.country;
        }
        TearDown();
        view_.messages.clear();
    }
}

// England's soldiers rise: the rebels' new army and its division carry numbered names made of
// the sample's words, as does every word a unit or division name is built of.
TEST_F(SampleArmies, ARevoltsArmyAndDivisionAreNamedFromTheTextTable)
{
    Build("ENG");
    CQZCountry& england = Nation("ENG");
    CQZCountry& rebels = *CQZCountry::_pCountry[kRebelCountry];
    CProvince* capital = england.GetCapitalProvince();
    ASSERT_NE(capital, nullptr);
    CPop* soldiers = nullptr;
    for (CPop* pop : capital->_Pops)
        if (pop->_nWorkforce == WF_SOLDIERS)
            soldiers = pop;
    ASSERT_NE(soldiers, nullptr);
    const int before = rebels._UnitList.GetSize();
    england.RevoltPop(soldiers, &rebels, *capital);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(rebels._UnitList.GetSize(), before + 1);
    const CQZUnit* army = nullptr;
    for (const CQZUnit* unit : rebels._UnitList)
        army = unit;
    ASSERT_NE(army, nullptr);
    EXPECT_STREQ(army->GetName(), "1st Corps");
    ASSERT_EQ(army->_Divisions.GetSize(), 1);
    EXPECT_STREQ((*army->_Divisions.Head())->GetName(), "1st Inf. Regulars");

    const std::string lost = "UNKNOWN STRING WANTED";
    for (const char* key :
         {"0TH",           "1ST",           "2ND",      "3RD",           "4TH",
          "5TH",           "6TH",           "7TH",      "8TH",           "9TH",
          "1TH",           "2TH",           "3TH",      "UNITNAMEFLEET", "UNITNAMESQUADRON",
          "UNITNAMEARMY",  "UNITNAMECORPS", "DIVISION", "DIV_REGULARS",  "DIV_RESERVES",
          "DIV_COLONIALS", "DIV_NATIVES"})
        EXPECT_EQ(std::string(TextStrings.GetString(key)).find(lost), std::string::npos) << key;
    for (int type = 0; type < kDivisionTypes; ++type)
        EXPECT_EQ(std::string(CDivision::GetShortName(TARQDivisionType(type))).find(lost),
                  std::string::npos)
            << type;
}

// France's computer left alone, three risings in one of its provinces: the rebels take it, and
// France's armies take it back within months.
TEST_F(SampleArmies, AProvinceTheRebelsTakeFromAComputerCountryIsTakenBack)
{
    Build(nullptr);
    CQZCountry& france = Nation("FRA");
    CQZCountry& rebels = *CQZCountry::_pCountry[kRebelCountry];
    CProvince* risen = nullptr;
    for (int number : france._OwnedProvinces)
        if (risen == nullptr && number != france._nCapital)
            risen = CProvince::GetProvince(number);
    ASSERT_NE(risen, nullptr);
    for (int rising = 0; rising < 3; ++rising) {
        CPop* largest = nullptr;
        for (CPop* pop : risen->_Pops)
            if (largest == nullptr || pop->_vSize > largest->_vSize)
                largest = pop;
        ASSERT_NE(largest, nullptr);
        france.RevoltPop(largest, &rebels, *risen);
    }
    gEventScheduler.ProcessAll();
    int day = 0;
    while (day < 90 && risen->GetController() != kRebelCountry) {
        PlayDay();
        ++day;
    }
    ASSERT_EQ(risen->GetController(), kRebelCountry) << "by day " << day;
    const int lost = day;
    while (day < lost + 180 && risen->GetController() != france.GetNumber()) {
        PlayDay();
        ++day;
    }
    EXPECT_EQ(risen->GetController(), france.GetNumber())
        << "lost on day " << lost << ", still the rebels' on day " << day;
    EXPECT_EQ(risen->GetOwner(), france.GetNumber());
}

} // namespace

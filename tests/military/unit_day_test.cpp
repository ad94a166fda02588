#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "support/event_world.h"
#include "support/province_records.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kUs = 1;
constexpr int kEnemy = 2;

struct Division {
    int type = 0;
    float organisation = 100;
    float speed = 4;
    int extra = 0;
};

// Our province 5 and the enemy's province 6, side by side.
class UnitDays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        for (int n : {kUs, kEnemy}) {
            countries_.push_back(std::make_unique<CQZCountry>(n));
            CQZCountry::_pCountry[n] = countries_.back().get();
        }
        countries_[0]->GetRelation(kEnemy)._bAtWar = true;
        countries_[1]->GetRelation(kUs)._bAtWar = true;
        for (int p : {5, 6})
            records_->operator[](p)._nTopology = 3;
        P(5).SetOwner(kUs);
        P(5).InitController(kUs);
        P(6).SetOwner(kEnemy);
        P(6).InitController(kEnemy);
        // Armies find supply in the owner areas.
        countries_[0]->_ControlledProvinces.Append(5);
        countries_[1]->_ControlledProvinces.Append(6);
        CQZOwnerArea::InitAllOwnerAreas();
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        units_.clear();
        CQZOwnerArea::CleanupAllOwnerAreas();
        records_.reset();
        countries_.clear();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }

    template <class Unit>
    Unit& Make(int province, const std::vector<Division>& divisions)
    {
        auto unit = std::make_unique<Unit>();
        unit->_nOwner = kUs;
        for (const Division& d : divisions) {
            CDivision* made = nullptr;
            if (unit->isNavalUnit())
                made = new CNavalDivision;
            else
                made = new CLandDivision;
            CDivision& division = *made;
            division._nType = TARQDivisionType(d.type);
            division._vOrganisation = d.organisation;
            division._vMaxSpeed = d.speed;
            division._nExtra = TARQDivisionExtra(d.extra);
            division._vMaxElan = 100;
            division._pUnit = unit.get();
            unit->_Divisions.Append(&division);
        }
        unit->SetInProvince(province);
        Unit& result = *unit;
        units_.push_back(std::move(unit));
        return result;
    }

    // Ten per cent a month: the province's harsh life alone (a reliable division abroad).
    void WearTenPerCent(CDivision& division)
    {
        division.SetCountry(countries_[0].get());
        division._vReliability = 10;
        for (int p : {5, 6})
            P(p)._nLifeSustainability = -70;
    }

    // The unit deletion posted to its owner, if one was.
    static bool DeletionPosted(const CQZUnit& unit)
    {
        const CQZEvent* event = gEventScheduler.Peek();
        if (event == nullptr || event->GetType() != CQZEVT_UNITDELETE)
            return false;
        const auto* record = static_cast<const CQZUnitEvent*>(event)->GetRecord();
        return event->GetTarget() == CQZID(kCountryKind, kUs) && record->id20 == unit.GetID() &&
               record->flag28 == 1;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

TEST_F(UnitDays, ArmiesDigInUpToWhatFortsAndEngineersAllow)
{
    countries_[0]->_nFortLevel = 2;
    struct Case {
        const char* name;
        std::vector<Division> divisions;
        float start;
        float after;
    };
    const std::vector<Division> nine(8, Division{0, 100, 4, 0});
    std::vector<Division> oneEngineerAmongNine = nine;
    oneEngineerAmongNine.push_back({0, 100, 4, 8});
    std::vector<Division> oneEngineerAmongTen = oneEngineerAmongNine;
    oneEngineerAmongTen.push_back({0, 100, 4, 0});
    const std::vector<Case> cases = {
        {"one infantry at organisation 50", {{0, 50}}, 0, 0.5f},
        {"the running rate is scaled", {{0, 100}, {0, 50}}, 0, 0.5f},
        {"cavalry and irregulars", {{1, 100}, {3, 100}}, 0, 0.275f},
        {"cap of fort level 2", {{0, 100}}, 39.5f, 40},
        {"one engineer among nine", oneEngineerAmongNine, 59.5f, 60},
        {"one engineer among ten", oneEngineerAmongTen, 59.5f, 40},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CQZLandUnit& army = Make<CQZLandUnit>(5, test.divisions);
        army._vDigIn = test.start;
        army.DigIn();
        EXPECT_NEAR(army._vDigIn, test.after, 1e-5);
    }
    // Not while moving, nor in a province under siege.
    CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}});
    army._Path.Append(6);
    army.DigIn();
    EXPECT_EQ(army._vDigIn, 0);
    army._Path.RemoveAll();
    P(5)._vOccupation = 0.5f;
    army.DigIn();
    EXPECT_EQ(army._vDigIn, 0);
}

TEST_F(UnitDays, ArmiesMarchAtTheirSlowestDivisionsPace)
{
    struct Case {
        const char* name;
        int province;
        std::vector<Division> divisions;
        bool retreating;
        float speed;
    };
    const std::vector<Case> cases = {
        {"in supply", 5, {{0, 100, 6}, {0, 100, 4}}, false, 2},
        {"out of supply", 6, {{0, 100, 4}}, false, 4.0f / 3 * 0.5f},
        // A division in a unit reads its organisation as at least 1: never disorganised.
        {"organisation below 1 and out of supply", 6, {{0, 0.5f, 4}}, false, 4.0f / 3 * 0.5f},
        {"slow and out of supply", 6, {{0, 100, 2}}, false, 0.5f},
        {"retreating ignores both", 6, {{0, 0.5f, 4}}, true, 2},
        {"an irregular abroad at half pace", 6, {{3, 100, 6}}, true, 1.5f},
        {"an irregular at home at full pace", 5, {{3, 100, 6}}, false, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CQZLandUnit& army = Make<CQZLandUnit>(test.province, test.divisions);
        army._bRetreating = test.retreating;
        EXPECT_NEAR(army.GetMovementSpeed(P(test.province)), test.speed, 1e-5);
    }
}

TEST_F(UnitDays, MoraleComesBackByTheGamesDifficultyNotTheMachines)
{
    // This machine's own setting plays no part: the game's difficulty does.
    auto* settings = new CSettings;
    CSettings* previous = gpSettings;
    gpSettings = settings;
    settings->GetRecord().difficulty = 0;
    CQZGame game;
    game._nDifficulty = 4;
    gpGame = &game;
    auto regain = [&](bool human) {
        gCountryControl[kUs] = human ? kControlLocal : 0;
        CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 50}});
        army.RegainElan();
        return (*army._Divisions.Head())->_vElan;
    };
    const float ai = regain(false);
    EXPECT_FLOAT_EQ(ai, 2.5f);
    EXPECT_FLOAT_EQ(regain(true), ai / 1.25f);
    gpGame = nullptr;
    gpSettings = previous;
    delete settings;

    // Never above the current maximum; strength cut to its maximum; nothing in a retreat.
    CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}});
    CDivision& division = **army._Divisions.Head();
    division._vElan = 99;
    division._vStrength = 150;
    army.RegainElan();
    EXPECT_FLOAT_EQ(division._vElan, 100);
    EXPECT_FLOAT_EQ(division._vStrength, 100);
    division._vElan = 10;
    army._bRetreating = true;
    army.RegainElan();
    EXPECT_FLOAT_EQ(division._vElan, 10);
}

TEST_F(UnitDays, UnitsLostInEnemyLandAreDeletedByTheirOwner)
{
    // Without divisions at home it stays; in enemy land its owner deletes it.
    CQZLandUnit& home = Make<CQZLandUnit>(5, {});
    home.DailyUpdate();
    EXPECT_EQ(gEventScheduler.Peek(), nullptr);
    CQZLandUnit& lost = Make<CQZLandUnit>(6, {});
    lost.DailyUpdate();
    EXPECT_TRUE(DeletionPosted(lost));
    gEventScheduler.Erase();

    // A retreat whose path is used up: in enemy land the unit goes, elsewhere the retreat ends.
    CQZLandUnit& caught = Make<CQZLandUnit>(6, {{0, 100}});
    caught._bRetreating = true;
    caught._Path.Append(5);
    caught.DailyUpdate();
    EXPECT_EQ(gEventScheduler.Peek(), nullptr);
    caught._Path.RemoveAll();
    caught.DailyUpdate();
    EXPECT_TRUE(DeletionPosted(caught));
    gEventScheduler.Erase();
    CQZLandUnit& safe = Make<CQZLandUnit>(5, {{0, 100}});
    safe._bRetreating = true;
    safe.DailyUpdate();
    EXPECT_FALSE(safe._bRetreating);
    EXPECT_EQ(gEventScheduler.Peek(), nullptr);
}

// A war in the world's list between the two sides.
CQZWar& AddWar(std::vector<int> a, std::vector<int> b)
{
    auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                           new CQZAlliance(true), CDate());
    for (int country : a)
        war->_pAttackers->_Participants.Append(country);
    for (int country : b)
        war->_pDefenders->_Participants.Append(country);
    gGlobal._Wars.Append(war);
    return *war;
}

TEST_F(UnitDays, MonthlyAttritionIsBookedToTheOwnersWar)
{
    auto wornArmy = [&](int province, float strength) -> CQZLandUnit& {
        CQZLandUnit& army = Make<CQZLandUnit>(province, {{0, 100}});
        CDivision& division = **army._Divisions.Head();
        division._vStrength = strength;
        WearTenPerCent(division);
        return army;
    };
    // At war with nobody: booked to no war, though others fight one.
    CQZWar& others = AddWar({3}, {4});
    CQZLandUnit& army = wornArmy(5, 2);
    army.CheckAttrition();
    EXPECT_FLOAT_EQ((*army._Divisions.Head())->_vStrength, 1.8f);
    EXPECT_EQ(std::accumulate(std::begin(others._vLosses), std::end(others._vLosses), 0.0f), 0);

    // In the enemy's land: the war with the province's owner, on the owner's side; at home, the
    // first war the owner fights.
    CQZWar& first = AddWar({kUs}, {3});
    CQZWar& withEnemy = AddWar({kEnemy}, {kUs});
    wornArmy(6, 2).CheckAttrition();
    EXPECT_NEAR(withEnemy._vLosses[kUs], 0.2f, 1e-6);
    EXPECT_EQ(first._vLosses[kUs], 0);
    wornArmy(5, 2).CheckAttrition();
    EXPECT_NEAR(first._vLosses[kUs], 0.2f, 1e-6);

    // A full war with people at home wears the country down too.
    countries_[0]->_pDiplomacy->_bAtFullWar = true;
    countries_[0]->_vTotalPopulation = 100;
    wornArmy(5, 2).CheckAttrition();
    EXPECT_NEAR(countries_[0]->_vWarExhaustion, 0.2f * 0.03f / 100, 1e-7);
}

TEST_F(UnitDays, AverageAttritionIsTheMonthsMeanRate)
{
    CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}, {0, 100}, {0, 100}});
    EXPECT_EQ(army.GetAverageAttrition(), 0);
    // Two of three divisions lose ten per cent: a whole-number mean of 6.
    auto it = army._Divisions.Head();
    WearTenPerCent(**it++);
    WearTenPerCent(**it);
    EXPECT_EQ(army.GetAverageAttrition(), 6);
    // The month takes the same rates.
    for (CDivision* division : army._Divisions)
        division->_vStrength = 10;
    army.CheckAttrition();
    float left = 0;
    for (const CDivision* division : army._Divisions)
        left += division->_vStrength;
    EXPECT_NEAR(left, 28.0f, 1e-4);
    CQZLandUnit& empty = Make<CQZLandUnit>(6, {});
    EXPECT_EQ(empty.GetAverageAttrition(), 0);
}

TEST_F(UnitDays, DivisionsWornBelowOneLeaveTheirUnitOutsideBattles)
{
    CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}, {0, 100}});
    for (CDivision* division : army._Divisions) {
        division->_vStrength = 1.1f;
        WearTenPerCent(*division);
    }
    (*army._Divisions.Tail())->_vStrength = 5;
    int battle = 0;
    army._pBattle = &battle;
    army.CheckAttrition();
    EXPECT_EQ(army._Divisions.GetSize(), 2);
    army._pBattle = nullptr;
    army.CheckAttrition();
    ASSERT_EQ(army._Divisions.GetSize(), 1);
    EXPECT_EQ(gEventScheduler.Peek(), nullptr);
    (*army._Divisions.Head())->_vStrength = 1.05f;
    army.CheckAttrition();
    EXPECT_TRUE(army._Divisions.IsEmpty());
    EXPECT_TRUE(army._bLostToAttrition);
    EXPECT_TRUE(DeletionPosted(army));
}

TEST_F(UnitDays, AUnitFinishedFromASaveJoinsAnIdleUnitOfItsKindInsteadOfBeingDisbanded)
{
    gpServer = new CQZServer;
    CQZGame::_inGame = true;
    gCountryControl[kUs] = kControlLocal;
    CQZLandUnit& idle = Make<CQZLandUnit>(5, {{0, 100}});
    idle.Create(DynamicID(CQZID{kLandUnitKind, 1}));
    Make<CQZLandUnit>(5, {{0, 100}})._Path.Append(6); // moving: not a partner
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(5, {{4}});
    fleet.Create(DynamicID(CQZID{kNavalUnitKind, 1}));
    CQZLandUnit& finished = Make<CQZLandUnit>(5, {{0, 100}, {1, 100}});
    finished.Create(DynamicID(CQZID{kLandUnitKind, 2}));
    finished._bUnderDevelopment = true;
    // The merge sends each division over by its identity.
    for (CDivision* division : finished._Divisions)
        division->Create(DynamicID(CIdentity::GetRandomID()));

    CQZUnitFinishedEvent fromSave(CQZEVT_UNIT_FINISH, finished.GetID(), false);
    EXPECT_EQ(finished.Update(&fromSave), kHandled);
    EXPECT_FALSE(finished._bUnderDevelopment);
    // The idle army took both divisions; the finished one is left empty for its disbanding.
    EXPECT_EQ(idle._Divisions.GetSize(), 3);
    EXPECT_TRUE(finished._Divisions.IsEmpty());
    EXPECT_EQ(fleet._Divisions.GetSize(), 1);

    // Made ready at once by its country: nothing to merge.
    CQZLandUnit& fresh = Make<CQZLandUnit>(5, {{0, 100}});
    fresh.Create(DynamicID(CQZID{kLandUnitKind, 3}));
    CQZUnitFinishedEvent atOnce(CQZEVT_UNIT_FINISH, fresh.GetID(), true);
    fresh.Update(&atOnce);
    EXPECT_EQ(fresh._Divisions.GetSize(), 1);

    gEventScheduler.Erase();
    CQZGame::_inGame = false;
    delete gpServer;
    gpServer = nullptr;
}

// An army under way aboard a fleet that fights gives up its march at the next event it hears:
// on every machine, or a client's army keeps the order that the host's has dropped.
TEST_F(UnitDays, AnArmyAboardAFightingFleetStopsOnEveryMachine)
{
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "client");
        event_world::CFakeSession session(true, host);
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(5, {{4}});
        CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}});
        army.SetInProvince(5, &fleet);
        army._Path.Append(6);
        fleet.CombatStarted(DynamicID(CQZID{5100, 1}), false);
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate(1, 2, 1836));
        army.Update(&day);
        EXPECT_TRUE(army._Path.IsEmpty());
        gEventScheduler.Erase();
        // The army leaves the fleet before the fleet goes.
        while (!units_.empty())
            units_.pop_back();
    }
}

TEST_F(UnitDays, TheUnitTakesItsStepsDatesItsTaskAndItsController)
{
    CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}});
    CQZUnitMoveDateEvent dates(CQZEVT_UNIT_MOVE_DATES, army.GetID(), CDate(1, 2, 1836),
                               CDate(9, 2, 1836));
    EXPECT_EQ(army.Update(&dates), kHandled);
    EXPECT_EQ(army._DepartureDate, CDate(1, 2, 1836));
    EXPECT_EQ(army._ArrivalDate, CDate(9, 2, 1836));
    CQZTaskEvent task(army.GetID(), static_cast<TARQTask>(2), 6);
    EXPECT_EQ(army.Update(&task), kHandled);
    EXPECT_EQ(army._nTask, 2);
    EXPECT_EQ(army._nTaskProv, 6);
    // Lent to country 2 and given back: each time the receiver's change of allegiance makes it
    // the owner before the unit hears who gave it. Home again, it has no lender any more.
    army.SetCountry(countries_[1].get());
    CQZUnitControlEvent lent(CQZEVT_UNIT_CONTROL, army.GetID(), army.GetID(), kUs);
    army.Update(&lent);
    EXPECT_EQ(army._nController, kUs);
    army.SetCountry(countries_[0].get());
    CQZUnitControlEvent back(CQZEVT_UNIT_CONTROL, army.GetID(), army.GetID(), kEnemy);
    army.Update(&back);
    EXPECT_EQ(army._nController, kNoController);
}

} // namespace

// Morale and digging in read each division's organisation and morale ceiling through the
// commander of the unit the division names: the unit's own commander for its own divisions,
// the other's for one that still names another unit.
TEST_F(UnitDays, MoraleAndDiggingInReadEachDivisionsCommander)
{
    countries_[0]->_nFortLevel = 2;
    const float organisation = CQZLeader::_PersonalityMod[2][MOD_ORGANISATION];
    const float elan = CQZLeader::_PersonalityMod[2][MOD_ELAN];
    CQZLeader::_PersonalityMod[2][MOD_ORGANISATION] = -30.0f;
    CQZLeader::_PersonalityMod[2][MOD_ELAN] = -40.0f;
    CQZLeader strict;
    strict._nPersonality = 2;
    struct Case {
        const char* name;
        bool commanded;      // the army has the strict commander
        bool otherCommanded; // the division that names the other unit is under it
    };
    const Case cases[] = {
        {"no commander", false, false},
        {"the army's commander", true, false},
        {"the other unit's commander", false, true},
        {"both", true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CQZLandUnit& army = Make<CQZLandUnit>(5, {{0, 100}, {0, 60}, {0, 35}});
        CQZLandUnit& other = Make<CQZLandUnit>(5, {});
        army._pCommander = test.commanded ? &strict : nullptr;
        other._pCommander = test.otherCommanded ? &strict : nullptr;
        CDivision& named = **army._Divisions.Tail();
        named._pUnit = &other;
        float rate = 0;
        std::vector<float> expected;
        for (CDivision* division : army._Divisions) {
            division->_vElan = 20;
            const float gain = division->_vMaxElan / 100.0f * division->GetOrganisation() * 0.05f;
            expected.push_back(std::min(division->GetCurrMaxElan(), division->_vElan + gain));
            rate = (rate + 1.0f) * (division->GetOrganisation() / 100.0f);
        }
        army.RegainElan();
        army.DigIn();
        std::vector<float> elans;
        for (const CDivision* division : army._Divisions)
            elans.push_back(division->_vElan);
        EXPECT_EQ(elans, expected);
        EXPECT_FLOAT_EQ(army._vDigIn, rate / 3.0f);
        named._pUnit = &army;
        army._pCommander = nullptr;
        other._pCommander = nullptr;
    }
    CQZLeader::_PersonalityMod[2][MOD_ORGANISATION] = organisation;
    CQZLeader::_PersonalityMod[2][MOD_ELAN] = elan;
}

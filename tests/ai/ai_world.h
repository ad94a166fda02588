/*
 * Sets up a small playable world for the AI tests and records what its agents are told. A test
 * places units with Make and agents with Agent, gives orders, and moves the clock with RunTo,
 * which processes the queued events day by day. The agents write to one shared log, so the order
 * of calls across several agents can be compared. The fixture owns countries, units and agents,
 * while provinces, unit lists and global tables only point to them; TearDown therefore empties
 * those lists before it destroys the objects.
 */
#pragma once

#include "ai/ai.h"
#include "ai/ai_agent.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ai_test {

// Used both as country numbers and as indexes into the global country table.
inline constexpr int kUs = 1;
inline constexpr int kThem = 2;

// What the agents heard, in order: "name handler".
using Log = std::vector<std::string>;

// An agent that records what reaches it, holds armies and fleets and a money pool, and may
// refuse chosen units.
class TestAgent : public CAIAgent {
public:
    // Log and king are kept as plain pointers and must outlive the agent. Without a king the agent
    // is its own king.
    TestAgent(CQZAI& country, Log& log, std::string name, CAIAgent* king = nullptr)
        : CAIAgent(country), _pLog(&log), _Name(std::move(name)), _pKing(king)
    {
    }
    ~TestAgent() override
    {
        // The lists only refer to units; the fixture owns them.
        _Armies.RemoveAll();
        _Fleets.RemoveAll();
    }

    CAIAgent* GetKing() override { return _pKing != nullptr ? _pKing : this; }
    bool IsKing() const override { return _pKing == nullptr; }
    const char* GetName() const override { return _Name.c_str(); }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignArmy(CQZLandUnit& army) override { return Take(army, "AssignArmy"); }
    bool AssignFleet(CQZNavalUnit& fleet) override { return Take(fleet, "AssignFleet"); }
    void DetachArmy(CQZLandUnit& army) override
    {
        Note("DetachArmy");
        _Armies.Remove(&army);
    }
    void DetachFleet(CQZNavalUnit& fleet) override
    {
        Note("DetachFleet");
        _Fleets.Remove(&fleet);
    }
    // The pool has no floor: removing more than it holds leaves a negative amount.
    float GetMoney() override { return _vMoney; }
    void AddMoney(float amount) override { _vMoney += amount; }
    void RemoveMoney(float amount) override { _vMoney -= amount; }
    bool CheckForRetreat() override { return _bRetreat; }
    void NotifyTick(int value) override { Note("tick " + std::to_string(value)); }
    void NotifyAvailableProvince(CProvince& province) override
    {
        Note("available " + std::to_string(province.GetNumber()));
    }

    void NotifyArmyMoved(CQZLandUnit&) override { Note("ArmyMoved"); }
    void NotifyFleetMoved(CQZNavalUnit&) override { Note("FleetMoved"); }
    void NotifyArmyStopped(CQZLandUnit&) override { Note("ArmyStopped"); }
    void NotifyFleetStopped(CQZNavalUnit&) override { Note("FleetStopped"); }
    void NotifyArmyCreated(CQZLandUnit&) override { Note("ArmyCreated"); }
    void NotifyFleetCreated(CQZNavalUnit&) override { Note("FleetCreated"); }
    void NotifyArmyDeleted(CQZLandUnit&) override { Note("ArmyDeleted"); }
    void NotifyFleetDeleted(CQZNavalUnit&) override { Note("FleetDeleted"); }
    void NotifyArmyInCombat(CQZLandUnit&) override { Note("ArmyInCombat"); }
    void NotifyFleetInCombat(CQZNavalUnit&) override { Note("FleetInCombat"); }
    void NotifyArmyFinishedCombat(CQZLandUnit&) override { Note("ArmyFinishedCombat"); }
    void NotifyFleetFinishedCombat(CQZNavalUnit&) override { Note("FleetFinishedCombat"); }
    void NotifyBattleResult(CQZCountryID country, CQZCombat&, QZBattleResultType result) override
    {
        Note("BattleResult " + std::to_string(country) + " " + std::to_string(int{result}));
    }
    void NotifyPeace(CQZCountry& a, CQZCountry& b) override
    {
        Note("Peace " + std::to_string(a.GetNumber()) + " " + std::to_string(b.GetNumber()));
    }
    void NotifyWar(CQZCountry& a, CQZCountry& b) override
    {
        Note("War " + std::to_string(a.GetNumber()) + " " + std::to_string(b.GetNumber()));
    }
    void NotifyProvinceControllerChanged(CQZCountry& old, CProvince& p) override
    {
        Note("ControllerChanged " + std::to_string(old.GetNumber()) + " " +
             std::to_string(p.GetNumber()));
    }
    void NotifyProvinceOwnerChanged(CQZCountry* old, CProvince& p) override
    {
        // A province without a former owner is logged with -1, as in "OwnerChanged -1 4".
        Note("OwnerChanged " + std::to_string(old != nullptr ? old->GetNumber() : -1) + " " +
             std::to_string(p.GetNumber()));
    }
    void NotifyRevoltOccurred(CProvince& p) override
    {
        Note("Revolt " + std::to_string(p.GetNumber()));
    }
    void NotifyJoinAlliance(CQZCountry& c, CQZAlliance&) override
    {
        Note("JoinAlliance " + std::to_string(c.GetNumber()));
    }
    void NotifyLeftAlliance(CQZCountry& c, CQZAlliance&) override
    {
        Note("LeftAlliance " + std::to_string(c.GetNumber()));
    }
    void NotifyLeaderArrived(CQZCountry& c, CQZLeaderType type) override
    {
        Note("LeaderArrived " + std::to_string(c.GetNumber()) + " " + std::to_string(int{type}));
    }

    // The agent's name comes first, so an agent called "king" writes "king ArmyMoved".
    void Note(const std::string& what) { _pLog->push_back(_Name + " " + what); }

    Log* _pLog;
    std::string _Name;
    CAIAgent* _pKing;
    CQZUnitList _Armies;
    CQZUnitList _Fleets;
    // Compared by address; a unit put here is turned down by AssignArmy and AssignFleet.
    std::vector<const CQZUnit*> _Refused;
    float _vMoney = 0;
    bool _bRetreat = false;

private:
    bool Take(CQZUnit& unit, const char* what)
    {
        // Logged before the decision, so a refused unit leaves the same entry as an accepted one.
        // Tests tell them apart by the return value.
        Note(what);
        for (const CQZUnit* refused : _Refused)
            if (refused == &unit)
                return false;
        AcceptUnit(unit);
        return true;
    }
};

// An army or fleet that moves at the pace it is given: one day a province at speed 1.
template <class Base>
class Paced : public Base {
public:
    // The province is ignored, so terrain cannot change the pace through the speed.
    float GetMovementSpeed(CProvince&) override { return this->_vSpeed; }
};
using Army = Paced<CQZLandUnit>;
using Fleet = Paced<CQZNavalUnit>;

// One row of provinces numbered from 1 ('.' our land, '~' sea, 't' their land), the host's
// unit server, the clock on 1 January 1836; we are a computer country, they a human one.
class AIWorld : public ::testing::Test {
public:
    // The order matters: the province records and the countries must exist before Build, which
    // reads the records and hands out owners.
    void SetUp() override
    {
        ResetGame();
        CIdentity::TotalInit(NOID, 1);
        records_ = std::make_unique<test_support::ProvinceRecords>();
        // All topologies cost the same and vegetation adds nothing, so travel time does not depend
        // on the terrain drawn in the row.
        for (double& cost : CTerrain::TopologyMoveCost)
            cost = 1.0 / 15;
        for (double& cost : CTerrain::VegetationMoveCost)
            cost = 0;
        // Our country comes first, which Us() and Them() rely on when they take positions 0 and 1
        // of the list.
        for (int n : {kUs, kThem, 296}) {
            if (n == kUs)
                countries_.push_back(std::make_unique<CQZAI>(n));
            else
                countries_.push_back(std::make_unique<CQZCountry>(n));
            CQZCountry::_pCountry[n] = countries_.back().get();
        }
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        gpServer = new CQZServer;
        gGlobal._pUnitServer = new CQZUnitServer;
        // Provinces 1 to 6 are ours, 7 and 8 sea, 9 and 10 theirs. A test may call Build again
        // with another row.
        Build("......~~tt");
        gKings.clear();
        // Looks only in gKings, which Agent() does not fill: a test has to enter its king there,
        // otherwise the router gets null.
        CAIRouter::_pKingOf = [](CQZCountry& country) -> CAIAgent* {
            auto found = gKings.find(country.GetNumber());
            return found != gKings.end() ? found->second : nullptr;
        };
    }
    void TearDown() override
    {
        // Waiting events go first, so none is left that refers to the objects destroyed below.
        gEventScheduler.Erase();
        for (int i = 0; i < kProvinceCount; ++i)
            P(i)._Units.RemoveAll();
        agents_.clear();
        // Armies are destroyed before fleets, so an army aboard goes while its fleet still exists.
        // The emptied slots stay in the list until the clear.
        for (auto& unit : units_)
            if (unit != nullptr && unit->isLandUnit())
                unit.reset();
        units_.clear();
        for (auto& country : countries_)
            country->_UnitList.RemoveAll();
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        // The table lets go of the countries before they are destroyed.
        for (int n : {kUs, kThem, 296})
            CQZCountry::_pCountry[n] = nullptr;
        countries_.clear();
        gKings.clear();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    // The cast holds because SetUp creates country kUs as a CQZAI.
    CQZAI& Us() { return static_cast<CQZAI&>(*countries_[0]); }
    CQZCountry& Them() { return *countries_[1]; }

    // One character makes one province, the first being number 1. Anything other than '~' and 't'
    // becomes our land. The loop touches only the provinces of its row, so those beyond a shorter
    // row keep the terrain and owner they had.
    void Build(const std::string& row)
    {
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            CProvince& p = P(i + 1);
            p._nTopology = row[i] == '~' ? 5 : 3;
            p._nVegetation = 4;
            // All land shares area 1, theirs as well as ours.
            p._nArea = row[i] == '~' ? kSeaArea : 1;
            p._UnitPoint = CPoint(i * 256, 0);
            if (row[i] != '~') {
                const int owner = row[i] == 't' ? kThem : kUs;
                p.SetOwner(owner);
                p.InitController(owner);
            }
        }
        records_->LinkInARow(n);
    }

    // Returns a reference to a unit the fixture owns. With 0 divisions the unit is empty, for
    // tests that add their own.
    template <class Unit>
    Unit& Make(int province, int divisions = 1, int owner = kUs)
    {
        auto unit = std::make_unique<Unit>();
        unit->_nOwner = owner;
        // The number follows the size of the list, so the first unit gets 1 and the next 2.
        unit->Create(DynamicID(CQZID{5000, static_cast<unsigned long>(units_.size() + 1)}));
        for (int i = 0; i < divisions; ++i) {
            CDivision* division = nullptr;
            if (unit->isNavalUnit())
                division = new CNavalDivision;
            else
                division = new CLandDivision;
            division->_vElan = 1;
            division->_vStrength = 1;
            // The division is appended straight to the list, so its link back to the unit is set
            // by hand.
            division->_pUnit = unit.get();
            unit->_Divisions.Append(division);
        }
        unit->SetInProvince(province);
        // Taken before the move; it stays valid because the unit lives on the heap and a growing
        // vector moves only the pointers.
        Unit& result = *unit;
        units_.push_back(std::move(unit));
        return result;
    }

    // An agent of ours, registered; the king when no king is given.
    TestAgent& Agent(const std::string& name, CAIAgent* king = nullptr, bool running = true)
    {
        auto agent = std::make_unique<TestAgent>(Us(), log_, name, king);
        agent->Create();
        // With running false the agent exists and has its ID but has not been started.
        if (running)
            agent->Start();
        TestAgent& result = *agent;
        agents_.push_back(std::move(agent));
        return result;
    }
    // The agent leaves the fixture's keeping: its kill event deletes it.
    TestAgent* Release(TestAgent& agent)
    {
        for (auto& owned : agents_)
            if (owned.get() == &agent)
                return owned.release();
        // Null when the fixture does not hold the agent. A released agent leaves an empty slot
        // behind, which the search passes over.
        return nullptr;
    }

    static void Order(CQZUnit& unit, int province)
    {
        CQZUnitList list;
        list.Append(&unit);
        list.AddMovementTo(province, CDate(), true);
    }
    // Day(0) is the date SetUp puts on the clock.
    static CDate Day(int day) { return CDate(day, 0, 1836); }
    void RunTo(int day)
    {
        while (true) {
            // Events run before the date is checked, so those of the target day are processed too:
            // RunTo(3) from day 0 handles days 0, 1, 2 and 3 and leaves the clock on 3. A day
            // already past runs the queue once and does not turn the clock back.
            gEventScheduler.ProcessAll();
            if (!(Day(day) > gpTimer->_Date))
                break;
            gpTimer->_Date.AddDays(1);
        }
    }

    // Static, so the router's function can reach it without a capture. It outlives a single test,
    // which is why SetUp and TearDown both clear it.
    static inline std::map<int, CAIAgent*> gKings;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
    std::vector<std::unique_ptr<TestAgent>> agents_;
    Log log_;
};

} // namespace ai_test

/*
 * Provides the fixture on which the computer opponents' tests stand. SetUp makes the clock, the
 * servers and both countries out of a reset game, Build turns a line of text into linked provinces
 * and land areas, and Make and MakePlan add units and running plans. Waiting lists what the
 * scheduler holds and RunDays lets time pass. Nearly everything lives in globals, so SetUp and
 * TearDown have to undo each other fully. A test calls Build first, then sets its war flags, then
 * calls Init on ai_; King() is of use after that.
 */
#pragma once

// A row of provinces for the computer opponents' tests: the computer plays country 1, a human
// country 2; the host's servers are recorders, the clock starts on 1 January 1836.

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/diplomacy_server.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "support/province_records.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_test {

constexpr CQZCountryID kUs = 1;
constexpr CQZCountryID kThem = 2;

// The codes of what reached the diplomacy server, in order.
inline std::vector<int>& DiplomacyRequests()
{
    // One list shared by whatever includes the header. It outlives a fixture, which is why SetUp
    // empties it.
    static std::vector<int> seen;
    return seen;
}

class CDiplomacyRecorder : public CQZDiplomacyServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Notes the type and reports the event as handled without acting on it, so a request
        // changes no relation in a test.
        DiplomacyRequests().push_back(static_cast<int>(event->GetType()));
        return kHandled;
    }
};

// A plan of the tests: a priority, its own money and the units it is given, taken or refused
// at will.
class TestPlan : public CAIPlan {
public:
    TestPlan(CAIKing& king, float priority) : CAIPlan(king) { SetPriority(priority); }
    ~TestPlan() override = default;

    int GetPlanType() const override { return kind; }
    float GetMoney() override { return money; }
    void AddMoney(float amount) override { money += amount; }
    void RemoveMoney(float amount) override { money -= amount; }
    CQZUnitList* GetArmyList() override { return &armies; }
    // Refusing leaves the army where it was. AcceptUnit does the handing over, and tests call it
    // directly when the accepts flag should not matter.
    bool AssignArmy(CQZLandUnit& army) override
    {
        if (!accepts)
            return false;
        AcceptUnit(army);
        return true;
    }
    // Takes the army off this list and nothing more; the agent stored in the army is not changed
    // here.
    void DetachArmy(CQZLandUnit& army) override { armies.Remove(&army); }
    CQZUnitList* GetFleetList() override { return &fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override
    {
        if (!accepts)
            return false;
        AcceptUnit(fleet);
        return true;
    }
    void DetachFleet(CQZNavalUnit& fleet) override { fleets.Remove(&fleet); }
    CList<CProvince*>* GetBarrackList() override { return &barracks; }
    void AddBarrack(CProvince& province) override { barracks.Append(&province); }
    bool RemoveBarrack(CProvince& province) override { return barracks.Remove(&province); }
    CList<CProvince*>* GetPortList() override { return &ports; }
    void AddPortA(CProvince& province) override { ports.Append(&province); }
    bool RemovePort(CProvince& province) override { return ports.Remove(&province); }

    int kind = 4;
    bool accepts = true;
    float money = 0.0f;
    CQZUnitList armies;
    CQZUnitList fleets;
    CList<CProvince*> barracks;
    CList<CProvince*> ports;
};

// '.' our land, '-' the human neighbour's, '~' sea; neighbours stand side by side. Every run of
// our land is one land area of ours.
class KingWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that nothing of an earlier test is left. The diplomacy of both
        // countries is initialised last, when both stand in the country table.
        ResetGame();
        CIdentity::TotalInit(NOID, 0);
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        gpServer = new CQZServer;
        gGlobal._pDiplomacyServer = new CDiplomacyRecorder;
        gEventScheduler.Erase();
        DiplomacyRequests().clear();
        ai_ = new CQZAI(kUs);
        CQZCountry::_pCountry[kUs] = ai_;
        them_ = new CQZCountry(kThem);
        CQZCountry::_pCountry[kThem] = them_;
        for (CQZCountry* country : {static_cast<CQZCountry*>(ai_), them_})
            country->_pDiplomacy->Init();
    }
    void TearDown() override
    {
        // Waiting events go before the countries and areas they may refer to. The areas follow the
        // countries, since ai_ lists them.
        gEventScheduler.Erase();
        delete ai_;
        delete them_;
        for (CQZLandArea* area : areas_) {
            area->Cleanup();
            delete area;
        }
        areas_.clear();
        delete gGlobal._pDiplomacyServer;
        gGlobal._pDiplomacyServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    // Follows the pointer unchecked, so it needs a king: call it after Init and not after Cleanup.
    CAIKing& King() { return *ai_->GetKing(); }

    // Character i becomes province i + 1. The variable area holds the run being filled: the first
    // '.' opens one and any other character closes it, so "..-..~" gives two areas, {1, 2} and {4,
    // 5}. Call it once per test, because it appends to the countries' lists without clearing them.
    void Build(const std::string& row)
    {
        const int n = static_cast<int>(row.size());
        CQZLandArea* area = nullptr;
        for (int i = 0; i < n; ++i) {
            CProvince& p = P(i + 1);
            p._nTopology = row[i] == '~' ? 5 : 3;
            p._nVegetation = 4;
            p._UnitPoint = CPoint(i * 100, 0);
            if (row[i] == '.' || row[i] == '-') {
                const CQZCountryID owner = row[i] == '.' ? kUs : kThem;
                p.SetOwner(owner);
                p.InitController(owner);
                CQZCountry::_pCountry[owner]->_OwnedProvinces.Append(i + 1);
                CQZCountry::_pCountry[owner]->_ControlledProvinces.Append(i + 1);
            }
            if (row[i] == '.') {
                if (area == nullptr) {
                    area = new CQZLandArea;
                    areas_.push_back(area);
                    ai_->_LandAreas.Append(area);
                }
                // Area and province refer to each other, so both sides are set together.
                area->_Provinces.Append(&p);
                p._pOwnerArea = area;
            } else {
                area = nullptr;
            }
        }
        records_->LinkInARow(n);
    }

    // An army or fleet of ours with that many divisions; the country owns it.
    template <class Unit>
    Unit& Make(int province, int divisions, float capacity = 0)
    {
        // Owner and id come first, then the divisions, then the place, so the unit is complete
        // when it enters the province and the country's list.
        auto* unit = new Unit;
        unit->_nOwner = kUs;
        unit->_nController = kUs;
        // Counted up before use, giving {5000, 1}, {5000, 2} and so on, so two units of one test
        // do not share an id.
        unit->Create(DynamicID(CQZID{5000, static_cast<unsigned long>(++made_)}));
        for (int i = 0; i < divisions; ++i) {
            CDivision* division = nullptr;
            if (unit->isNavalUnit()) {
                auto* ship = new CNavalDivision;
                ship->_nType = TARQDivisionType(23);
                // The capacity is per ship: two divisions with 5.0f make a fleet for 10.
                ship->_vTransportCapability = capacity;
                division = ship;
            } else {
                division = new CLandDivision;
            }
            division->_vElan = 100.0f;
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        unit->SetInProvince(province);
        ai_->_UnitList.Append(unit);
        return *unit;
    }

    // A started plan under the parent (the king when none).
    TestPlan& MakePlan(float priority, CAIAgent* parent = nullptr)
    {
        // The king is passed to the plan even when another agent is its parent. The plan joins the
        // parent's tree before it starts.
        auto* plan = new TestPlan(King(), priority);
        CAIAgent& owner = parent != nullptr ? *parent : static_cast<CAIAgent&>(King());
        plan->Create(owner);
        owner.AddAgent(*plan);
        plan->Start();
        return *plan;
    }

    struct Scheduled {
        int type;
        CQZID target;
        int day; // days after today
    };
    // What waits in the scheduler, immediate events at day 0.
    static std::vector<Scheduled> Waiting()
    {
        // The callback captures nothing and reaches the result through this static pointer. It is
        // set anew on every call and points to a local, so it means nothing once the function has
        // returned.
        static std::vector<Scheduled>* seen = nullptr;
        std::vector<Scheduled> found;
        seen = &found;
        gEventScheduler.ForEach([](CQZEvent* event) {
            // A day number of 0 or less marks an immediate event. Otherwise the distance counts:
            // due on day 104 with today at 100 gives 4, and an overdue event gives a negative
            // number.
            const int due = event->GetDueDate().GetDayNumber();
            const int today = gpTimer->_Date.GetDayNumber();
            seen->push_back({static_cast<int>(event->GetType()), event->GetTarget(),
                             due > 0 ? due - today : 0});
        });
        return found;
    }
    static std::vector<Scheduled> Waiting(int type)
    {
        std::vector<Scheduled> found;
        for (const Scheduled& event : Waiting())
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    // Runs every event due up to the date, a day at a time.
    void RunDays(int days)
    {
        // The date moves before the events run, so work that a handler posts for the next day is
        // served in the following round rather than skipped.
        for (int i = 0; i < days; ++i) {
            gpTimer->_Date.AddDays(1);
            gEventScheduler.ProcessAll();
        }
    }

    CQZAI* ai_ = nullptr;
    CQZCountry* them_ = nullptr;
    // Owned by the fixture and filled from left to right, so areas_[0] is the leftmost run of our
    // land.
    std::vector<CQZLandArea*> areas_;
    int made_ = 0;

private:
    std::unique_ptr<test_support::ProvinceRecords> records_;
};

} // namespace ai_test

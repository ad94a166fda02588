// A war across a sea on two programs on 127.0.0.1 over the real transport, nobody at the helm of
// the two sides: the host in a child process plays England, the client in this one France, and
// the generated sample's Turkey and Russia, computer countries at war, each hold a port and a
// fleet with transports on the northern sea. An admiral starts an invasion, a transport plan
// carries its army over the sea, and the army lands on the enemy's coast: both machines see it
// there on the same day, and their saves of that day are the same. The host plays on until the
// invasion's target is taken and its plan hands its armies and fleets back to the king.
#include "ai/ai.h"
#include "ai/ai_agent.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_military_plan.h"
#include "ai/ai_plan.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "game_test_util.h"
#include "military/division.h"
#include "military/unit.h"
#include "sample_two_machines.h"
#include "support/two_machine_game.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace game_test;

namespace {

using namespace std::chrono_literals;
using two_machines::kSample;
using two_machines::kSampleName;
using two_machines::Tag;

constexpr int kSeed = 63;
// The landing must come within these days; the host then plays on for the target at most to
// the last day.
constexpr int kLandingDays = 120;
constexpr int kLastDay = 300;

struct Machine : two_machines::Machine {
    bool saveDue = false;
    // Each army's first day on the enemy coast, by unit number, as this machine held the world
    // when the next day began; what it held there; and its saves of those days, by day count.
    std::map<int, int> landedOn;
    std::string landings;
    std::map<int, std::string> saves;
    // The host's: what its computer countries' agents did.
    std::string invasionStarted; // "<country> <target>" of the admiral's first invasion plan
    std::set<int> carried;       // the armies seen aboard a fleet of an invasion's transport plan
    // The units each running invasion plan and its sub-plans steered, by plan identity.
    std::map<long, std::set<long>> planUnits;
    std::map<long, int> planTarget;  // the target province of each plan seen
    std::map<long, int> planCountry; // its country
    std::string finished;            // the first plan gone with its target taken
    std::string notBack;             // its units that did not go back to the king
    std::string back;                // how many armies and fleets did
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

long Key(const CQZID& id)
{
    return static_cast<long>(id.type) * 100000000L + id.number;
}

void BuildGame()
{
    two_machines::BuildGame(M(), kSample, kSeed);
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    return two_machines::TakeTheHostsGame(event, M(), BuildGame);
}

// The armies of one side standing in a coastal province the other side owns, each seen for the
// first time: its day, number and province go on the list of landings.
void NoteLandings()
{
    const CQZCountryID sides[2] = {Tag("TUR"), Tag("RUS")};
    for (int i = 0; i < 2; ++i) {
        const CQZCountry* country = CQZCountry::_pCountry[sides[i]];
        if (country == nullptr)
            continue;
        for (const CQZUnit* unit : country->_UnitList) {
            const CProvince* at = unit != nullptr ? unit->GetProvince() : nullptr;
            if (at == nullptr || !unit->isLandUnit() || unit->_bDeleting || !at->IsLand() ||
                !at->_bCoastal || at->GetOwner() != sides[1 - i])
                continue;
            if (M().landedOn.count(unit->GetID().number) != 0)
                continue;
            M().landedOn[unit->GetID().number] = M().days;
            M().saveDue = true;
            const CDate* today = CQZGame::GetCurrentDate();
            std::ostringstream out;
            out << "day " << M().days << " date " << (today != nullptr ? today->GetDayNumber() : -1)
                << " " << CCountryDB::IDToTag(sides[i]) << " army " << unit->GetID().number
                << " in " << at->GetNumber() << " divisions";
            for (const CDivision* division : unit->_Divisions)
                out << " " << division->GetID().number;
            M().landings += out.str() + "\n";
        }
    }
}

CQZReturnType Game(CQZEvent* event)
{
    if (two_machines::TakeGameStart(event, M()))
        return kNotHandled;
    switch (event->GetType()) {
    case CQZEVT_TIMER_DAY:
        // The world as the day before left it: on each machine everything of that day came
        // before the next day's date.
        if (M().built && gpGame != nullptr && gpGame->_isStarted)
            NoteLandings();
        if (M().saveDue) {
            M().saveDue = false;
            M().saves[M().days] = test_support::LockedSave("scenarios\\save games\\invasion.qzg");
        }
        ++M().days;
        break;
    default:
        break;
    }
    return kNotHandled;
}

bool AtWar(CQZCountryID a, CQZCountryID b)
{
    const CQZCountry* country = CQZCountry::_pCountry[a];
    return country != nullptr && country->_pDiplomacy != nullptr &&
           country->_pDiplomacy->_Relations[b]._bAtWar;
}

void Walk(CAIAgent& agent, const std::function<void(CAIAgent&, CAIAgent*)>& visit,
          CAIAgent* invasion)
{
    CAIPlan* plan = agent.GetPlan();
    const CAIAgent* parent = agent.GetParent();
    if (plan != nullptr && plan->GetPlanType() == 16 && parent != nullptr &&
        std::string(parent->GetName()) == "Admiral")
        invasion = &agent;
    visit(agent, invasion);
    for (CAIAgent* sub : agent.GetSubAgents())
        if (sub != nullptr)
            Walk(*sub, visit, invasion);
}

// The host's look at the two kings' agents after each frame: the admiral's invasion plans, the
// units they and their sub-plans steer, and the armies aboard the fleets of their transports.
void WatchAgents()
{
    std::set<long> running;
    for (const char* tag : {"TUR", "RUS"}) {
        auto* ai = dynamic_cast<CQZAI*>(CQZCountry::_pCountry[Tag(tag)]);
        if (ai == nullptr || ai->GetKing() == nullptr)
            continue;
        CAIKing& king = *ai->GetKing();
        Walk(
            king,
            [&](CAIAgent& agent, CAIAgent* invasion) {
                if (invasion == nullptr || !agent.IsRunning())
                    return;
                const long plan = Key(invasion->GetID());
                running.insert(plan);
                auto* military = invasion->GetPlan()->GetMilitaryPlan();
                if (M().planTarget.count(plan) == 0) {
                    M().planTarget[plan] = military->GetProvinceID();
                    M().planCountry[plan] = ai->GetNumber();
                    if (M().invasionStarted.empty())
                        M().invasionStarted =
                            std::string(tag) + " " + std::to_string(military->GetProvinceID());
                }
                for (const CQZUnit* unit : ai->_UnitList)
                    if (unit != nullptr && unit->_AgentID == agent.GetID())
                        M().planUnits[plan].insert(Key(unit->GetID()));
                CAIPlan* own = agent.GetPlan();
                if (own == nullptr || own->GetPlanType() != 6)
                    return;
                CQZUnitList* armies = agent.GetArmyList();
                CQZUnitList* fleets = agent.GetFleetList();
                if (armies == nullptr || fleets == nullptr)
                    return;
                for (const CQZUnit* army : *armies)
                    for (const CQZUnit* fleet : *fleets)
                        if (army != nullptr && fleet != nullptr && army->GetProvince() == nullptr &&
                            static_cast<const CQZNavalUnit*>(fleet)->HasTroopsOn())
                            M().carried.insert(army->GetID().number);
            },
            nullptr);
        // A plan gone since the last frame: finished when its target is held.
        for (auto& [plan, units] : M().planUnits) {
            if (running.count(plan) != 0 || !M().finished.empty() ||
                M().planCountry[plan] != ai->GetNumber())
                continue;
            const CProvince* target = CProvince::GetProvince(M().planTarget[plan]);
            if (target == nullptr || target->GetController() != ai->GetNumber())
                continue;
            M().finished = std::string(tag) + " took " + std::to_string(M().planTarget[plan]);
            // The king keeps what it takes back or files it with one of its ministers, as it
            // files fleets with its admiral and armies with its garrison minister (a plan of
            // its own), or with a front when the army stands on one.
            auto kings = [&king](const CAIAgent* agent) {
                return agent == &king ||
                       (agent != nullptr && agent->GetParent() == &king &&
                        (!agent->IsPlan() || agent->IsFront() ||
                         agent == king.GetGarrisonMinister()));
            };
            int armies = 0, fleets = 0;
            for (const CQZUnit* unit : ai->_UnitList) {
                if (unit == nullptr || unit->_bDeleting || units.count(Key(unit->GetID())) == 0)
                    continue;
                if (!kings(unit->GetAgent()))
                    M().notBack += " " + std::to_string(unit->GetID().number);
                else
                    ++(unit->isLandUnit() ? armies : fleets);
            }
            M().back = std::to_string(armies) + " armies " + std::to_string(fleets) + " fleets";
        }
    }
    // A plan seen running and gone without its target taken is forgotten.
    for (auto it = M().planUnits.begin(); it != M().planUnits.end();)
        it = running.count(it->first) == 0 ? M().planUnits.erase(it) : std::next(it);
}

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    if (M().host && M().built && gpGame != nullptr && gpGame->_isStarted)
        WatchAgents();
    two_machines::SendDayAndEnd(M(), M().days == M().daysSent && M().daysSent < kLastDay &&
                                         M().finished.empty());
}

void Prepare(bool host)
{
    two_machines::ResetMachine();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    static CGameView view;
    two_machines::Listen(host, FrontEnd, Game, &view, 4747);
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kSampleName, kSeed, BuildGame))
        return failed;
    test_support::RunFramesUntil(
        frame, [] { return !M().finished.empty() || M().daysSent >= kLastDay; }, 250s);
    two_machines::LetTheLastDayIn(frame);
    std::ofstream out(root / "host.txt", std::ios::binary);
    out << "at war " << AtWar(Tag("TUR"), Tag("RUS")) << "\ninvasion " << M().invasionStarted
        << "\ncarried";
    for (int army : M().carried)
        out << " " << army;
    out << "\nfinished " << M().finished << "\nnot back" << M().notBack << "\nback " << M().back
        << "\ndays " << M().days << "\n";
    out.close();
    std::ofstream(root / "host_landings.txt", std::ios::binary) << M().landings;
    for (const auto& [day, save] : M().saves)
        std::ofstream(root / ("host_save_" + std::to_string(day) + ".qzg"), std::ios::binary)
            << save;
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

std::string Line(const std::string& text, const std::string& head)
{
    const size_t at = text.find("\n" + head + " ");
    if (at == std::string::npos)
        return "";
    const size_t begin = at + head.size() + 2;
    return text.substr(begin, text.find('\n', begin) - begin);
}

TEST(InvasionTwoMachines, AnArmyCarriedOverTheSeaLandsOnBothMachinesAndItsPlanEndsWithTheTarget)
{
    const std::filesystem::path root =
        two_machines::OpenLoopback("Invasion", "invasion_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 290);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 200000));

    const std::string host = "\n" + script_test::ReadFile((root / "host.txt").string());
    SCOPED_TRACE(host);
    EXPECT_EQ(Line(host, "at war"), "1");
    // An admiral's invasion, with an army aboard the fleet of its transport plan.
    const std::string invasion = Line(host, "invasion");
    EXPECT_TRUE(invasion.rfind("TUR ", 0) == 0 || invasion.rfind("RUS ", 0) == 0) << invasion;
    std::istringstream carried(Line(host, "carried"));
    // Both machines' frames saw the same armies on the enemy coast on the same days.
    EXPECT_EQ(script_test::ReadFile((root / "host_landings.txt").string()), M().landings);
    int landed = -1;
    for (int army = 0; carried >> army;)
        if (M().landedOn.count(army) != 0 && (landed < 0 || M().landedOn[army] < landed))
            landed = M().landedOn[army];
    ASSERT_GE(landed, 0) << "no carried army landed:\n" << M().landings;
    EXPECT_LT(landed, kLandingDays);
    ASSERT_FALSE(M().saves[landed].empty());
    EXPECT_TRUE(
        script_test::ReadFile((root / ("host_save_" + std::to_string(landed) + ".qzg")).string()) ==
        M().saves[landed])
        << "the saves of the landing's day differ";
    // The target taken, the plan ends and every unit it steered is the king's again.
    EXPECT_NE(Line(host, "finished"), "");
    EXPECT_EQ(Line(host, "not back"), "");
    int armies = 0, fleets = 0;
    std::sscanf(Line(host, "back").c_str(), "%d armies %d fleets", &armies, &fleets);
    EXPECT_GT(armies, 0);
    EXPECT_GT(fleets, 0);

    two_machines::EndClient(facade);
    std::filesystem::remove_all(root);
}

} // namespace

// The computer opponents on two programs on 127.0.0.1 over the real transport, on the generated
// sample world: the host in a child process plays England, the client in this one France. At
// the game start every computer country's king on the host runs its agents in order (the list
// the console's dump walks; the dump itself is a single-player command, typed in the sample
// played alone); then an agent of the host orders a computer country's army three provinces
// on, and the days pass until it is there. What each machine processed of the order and where
// the army ends up are compared.
#include "ai/ai.h"
#include "ai/ai_admiral.h"
#include "ai/ai_architect.h"
#include "ai/ai_armament_minister.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_foreign_minister.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"
#include "ai/ai_reinforcements.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_holders.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "history/game_event.h"
#include "mapscreen/console.h"
#include "military/path.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/two_machine_game.h"
#include "support/two_machines.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSampleName[] = "scenarios\\sample";
constexpr int kSeed = 77;
// Days the host runs at most for the march, and after the army is there.
constexpr int kMostDays = 60;
constexpr int kDaysAfter = 3;

// The event windows of the sample: the player takes the first button.
class CChoosingView : public CGameView {
public:
    void OpenEventWindow(CQZGameEvent* event) override { shown = event; }
    CQZGameEvent* shown = nullptr;
};

// What reached the host's unit server and network for the marching army.
struct Counts {
    DynamicID army;
    std::vector<int> ordersProcessed; // the destinations of the 50s processed
    int ordersSent = 0;               // 50s sent to the other machine
    int tasksSent = 0;                // 115s sent: each was processed on the host too
};

struct Machine {
    bool host = false;
    bool built = false;
    bool started = false;
    bool clockRunning = false;
    bool chosen = false;
    bool checked = false;
    bool ordered = false;
    int daysSent = 0;
    int days = 0;
    int arrivedOn = -1; // the host's day count when its army stood in the target
    int target = 0;
    std::vector<int> path;
    std::string findings; // the host's, for the test to compare
    Counts counts;
    // The client's: each unit's 115 with its province, and the 50s, as they came in.
    std::vector<std::pair<DynamicID, int>> receivedTasks;
    int receivedOrders = 0;
    CChoosingView view;
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

CQZCountryID Tag(const char* tag)
{
    return CCountryDB::TagToID(tag);
}

bool IsArmy(const CQZID& target)
{
    return target.type != 0 && DynamicID(target) == M().counts.army;
}

class CCountingPlay : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        if (gMachine != nullptr) {
            const int type = static_cast<int>(copy->GetType());
            if (type == CQZEVT_UNITMOVE_ADD_DEST)
                ++M().counts.ordersSent;
            if (type == CQZEVT_UNIT_TASK && IsArmy(copy->GetTarget()))
                ++M().counts.tasksSent;
        }
        CDirectPlay::SendEvent(copy);
    }
};

class CCountingUnitServer : public CQZUnitServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_UNITMOVE_ADD_DEST) {
            const auto* order = static_cast<CQZUnitMoveAddDestEvent*>(event)->GetRecord();
            if (DynamicID(order->unit) == M().counts.army)
                M().counts.ordersProcessed.push_back(order->destination);
        }
        return CQZUnitServer::Update(event);
    }
};

// The agent of the test: it orders the move and nothing else.
class CMarchPlan : public CAIPlan {
public:
    using CAIPlan::CAIPlan;
    int GetPlanType() const override { return 11; }
    int March(CQZUnit& unit, CProvince& target) { return MoveUnit(unit, target, 0); }
};

CQZLandUnit* FindArmy(const DynamicID& id)
{
    for (CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr)
            for (CQZUnit* unit : country->_UnitList)
                if (unit->GetID() == id)
                    return dynamic_cast<CQZLandUnit*>(unit);
    return nullptr;
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_PLAYER_DATA:
        if (!M().host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!M().host && !M().built) {
            CNetwork::pDP->CountryControl();
            gpGame = new CQZGame(kSample, kSeed);
            gWait = true;
            M().built = true;
        }
        return kHandled;
    default:
        break;
    }
    return kNotHandled;
}

CQZReturnType Game(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_GAME_STARTED:
        M().started = true;
        test_support::EnterPlayer(M().host);
        break;
    case CQZEVT_START_GAME_TIMER:
        M().clockRunning = true;
        break;
    case CQZEVT_TIMER_DAY:
        ++M().days;
        break;
    default:
        break;
    }
    return kNotHandled;
}

// A country's name as the dump's header line holds it.
std::string NameOf(CQZCountryID number)
{
    const std::string name = CCountryDB::IDToName(number);
    return name.substr(0, name.find_first_of("\r\n"));
}

using AgentNames = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The agents every computer country's king must run, in the order it starts them: the admiral,
// reinforcements, architect, foreign and armament ministers, garrison and colonial ministers,
// and a general per land area. By country name, in number order.
AgentNames ExpectedAgents(std::string& problems)
{
    AgentNames expected;
    for (CQZCountryID number = 1; number < kRebelCountry; ++number) {
        auto* ai = dynamic_cast<CQZAI*>(CQZCountry::_pCountry[number]);
        if (ai == nullptr)
            continue;
        CAIKing* king = ai->GetKing();
        if (king == nullptr || !king->IsRunning()) {
            problems += std::string("no running king in ") + CCountryDB::IDToTag(number) + "\n";
            continue;
        }
        std::vector<std::string> names = {"Admiral", "Reinforcements", "Architect",
                                          "Foreign Minister", "Armament Minister"};
        // The fronts the king draws before its garrison: a country at war with those holding
        // its land has one.
        for (const CFront* front : *king->GetFrontList())
            names.emplace_back(front->GetName());
        names.emplace_back(king->GetGarrisonMinister()->GetName());
        names.emplace_back(king->GetColonialWarfareMinister()->GetName());
        for (int area = 0; area < ai->_LandAreas.GetSize(); ++area)
            names.emplace_back("General");
        expected.emplace_back(NameOf(number), names);
    }
    if (expected.empty())
        problems += "no computer country\n";
    return expected;
}

// The running agents under each king, in its list's order: what the dump walks.
AgentNames RunningAgents()
{
    AgentNames running;
    for (CQZCountryID number = 1; number < kRebelCountry; ++number) {
        auto* ai = dynamic_cast<CQZAI*>(CQZCountry::_pCountry[number]);
        if (ai == nullptr || ai->GetKing() == nullptr || !ai->GetKing()->IsRunning())
            continue;
        std::vector<std::string> names;
        for (const CAIAgent* agent : ai->GetKing()->GetSubAgents())
            if (agent != nullptr && agent->IsRunning())
                names.emplace_back(agent->GetName());
        running.emplace_back(NameOf(number), names);
    }
    return running;
}

// The console's "ai" command for every computer country, and the agents' names of
// "ai_info.txt": each country's part is its name, a rule, then one "* (name) ..." line per
// agent.
AgentNames DumpedAgents()
{
    CConsole console;
    CConsole* before = gpConsole;
    gpConsole = &console;
    CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
    console.Update(&toggle);
    std::remove("ai_info.txt");
    for (CQZCountryID number = 1; number < kRebelCountry; ++number) {
        if (dynamic_cast<CQZAI*>(CQZCountry::_pCountry[number]) == nullptr)
            continue;
        for (char c : std::string("ai ") + CCountryDB::IDToTag(number) + "\r") {
            CQZInputEvent key(CQZEVT_KEYUP, static_cast<unsigned char>(c), 0, CPoint());
            console.Update(&key);
        }
    }
    gpConsole = before;
    AgentNames dumped;
    std::string previous;
    for (std::string line : Lines("ai_info.txt")) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "-------------------")
            dumped.emplace_back(previous, std::vector<std::string>());
        else if (line.rfind("* (", 0) == 0 && !dumped.empty())
            dumped.back().second.push_back(line.substr(3, line.find(')') - 3));
        if (!line.empty())
            previous = line;
    }
    std::remove("ai_info.txt");
    return dumped;
}

// Nothing when the lists agree; otherwise both, country by country.
std::string Compare(const AgentNames& seen, const AgentNames& expected)
{
    if (seen == expected)
        return "";
    auto join = [](const AgentNames& names, size_t i) {
        if (i >= names.size())
            return std::string("-");
        std::string text = names[i].first + ":";
        for (const std::string& name : names[i].second)
            text += " " + name;
        return text;
    };
    std::string out = "the agents differ:\n";
    for (size_t i = 0; i < seen.size() || i < expected.size(); ++i)
        out += "  seen     " + join(seen, i) + "\n  expected " + join(expected, i) + "\n";
    return out;
}

// The provinces three steps from a province and no nearer, in the order the steps reach them.
std::vector<int> ThreeStepsFrom(int start)
{
    std::vector<int> distance(kProvinceCount, -1);
    std::vector<int> reached = {start};
    distance[start] = 0;
    for (size_t i = 0; i < reached.size(); ++i) {
        const CProvince* province = CProvince::GetProvince(reached[i]);
        if (province == nullptr || distance[reached[i]] == 3)
            continue;
        for (int e = 0; e < province->_nNeighborCount; ++e) {
            const int next = province->_pNeighbors[e].province;
            if (next > 0 && next < kProvinceCount && distance[next] < 0) {
                distance[next] = distance[reached[i]] + 1;
                reached.push_back(next);
            }
        }
    }
    std::vector<int> far;
    for (int number : reached)
        if (distance[number] == 3)
            far.push_back(number);
    return far;
}

// The first computer country's army, in the countries' and their lists' order, with a path of
// three provinces: one through the country's own land when there is one. Its target and path
// go into the machine.
CQZLandUnit* ChooseArmy()
{
    for (const bool ownLand : {true, false}) {
        for (CQZCountryID number = 1; number < kRebelCountry; ++number) {
            auto* ai = dynamic_cast<CQZAI*>(CQZCountry::_pCountry[number]);
            if (ai == nullptr)
                continue;
            for (CQZUnit* unit : ai->_UnitList) {
                auto* army = dynamic_cast<CQZLandUnit*>(unit);
                CProvince* here = unit->GetProvince();
                if (army == nullptr || here == nullptr || !unit->CanMove())
                    continue;
                for (int target : ThreeStepsFrom(here->GetNumber())) {
                    CProvince* goal = CProvince::GetProvince(target);
                    CQZSafeLandPath path;
                    if (goal == nullptr || !path.Find(unit, *here, *goal) || path.GetSize() != 3)
                        continue;
                    // Land that nobody's troops stand on: the march meets nothing on its way.
                    bool own = true, clear = true;
                    for (CProvince& step : path) {
                        own = own && step.GetOwner() == number;
                        clear = clear && step._nTopology != 5 && step._nTopology != 6 &&
                                step._Units.IsEmpty();
                    }
                    if (!clear || (ownLand && !own))
                        continue;
                    M().target = target;
                    for (CProvince& step : path)
                        M().path.push_back(step.GetNumber());
                    return army;
                }
            }
        }
    }
    return nullptr;
}

// The host, once its kings have started: their agents, then the order of the test's agent.
void HostStep()
{
    if (!M().started || M().checked)
        return;
    M().checked = true;
    std::string problems;
    const AgentNames expected = ExpectedAgents(problems);
    M().findings += problems + Compare(RunningAgents(), expected);
    CQZLandUnit* army = ChooseArmy();
    if (army == nullptr) {
        M().findings += "no army with a path of three provinces\n";
        return;
    }
    M().counts.army = army->GetID();
    auto* ai = static_cast<CQZAI*>(CQZCountry::_pCountry[army->_nOwner]);
    CAIKing& king = *ai->GetKing();
    auto* plan = new CMarchPlan(king);
    plan->Create(king);
    king.AddAgent(*plan);
    plan->Start();
    const int answer = plan->March(*army, *CProvince::GetProvince(M().target));
    if (answer != 0)
        M().findings += "the move was answered " + std::to_string(answer) + "\n";
    M().ordered = true;
}

// The 115s and 50s the scheduler holds, queued or dated: what the transport adds to them is
// what came in.
std::vector<std::pair<DynamicID, int>>& Held()
{
    static std::vector<std::pair<DynamicID, int>> held;
    return held;
}
void NoteHeld()
{
    Held().clear();
    gEventScheduler.ForEach([](CQZEvent* event) {
        if (event->GetType() == CQZEVT_UNIT_TASK)
            Held().emplace_back(DynamicID(event->GetTarget()),
                                static_cast<CQZTaskEvent*>(event)->GetRecord()->int24);
        if (event->GetType() == CQZEVT_UNITMOVE_ADD_DEST)
            Held().emplace_back(DynamicID(), -1);
    });
}

// The client notes the units' 115s and any 50 that came in, before they are processed; it
// learns which army marched from the host's findings.
void Receive()
{
    if (M().host) {
        CNetwork::pDP->Receive();
        return;
    }
    NoteHeld();
    const std::vector<std::pair<DynamicID, int>> before = Held();
    CNetwork::pDP->Receive();
    NoteHeld();
    std::vector<std::pair<DynamicID, int>> after = Held();
    // Every event held before is still held: take each out once, what is left came in.
    for (const auto& old : before)
        if (auto found = std::find(after.begin(), after.end(), old); found != after.end())
            after.erase(found);
    for (const auto& [unit, province] : after) {
        if (province < 0)
            ++M().receivedOrders;
        else
            M().receivedTasks.emplace_back(unit, province);
    }
}

void Frame(CNetwork& facade)
{
    // The presentation puts its own holders back at every reset of the game's globals.
    gEventHolders.frontEnd = FrontEnd;
    gEventHolders.interface = Game;
    Receive();
    gEventScheduler.ProcessAll();
    if (M().built)
        facade.CheckForPlayers(nullptr);
    gEventScheduler.ProcessAll();
    if (M().host) {
        HostStep();
        CQZLandUnit* army = M().ordered ? FindArmy(M().counts.army) : nullptr;
        if (army != nullptr && M().arrivedOn < 0 && army->_nLocation == M().target &&
            army->_Path.IsEmpty())
            M().arrivedOn = M().days;
        const int last = M().arrivedOn < 0 ? kMostDays : M().arrivedOn + kDaysAfter;
        if (M().ordered && M().clockRunning && M().daysSent < last) {
            ++M().daysSent;
            PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
            gEventScheduler.ProcessAll();
        }
    }
    if (!M().host && M().view.shown != nullptr && !M().chosen) {
        M().chosen = true;
        M().view.shown->_nDecidingPlayer = GetLocalPlayerCountry();
        M().view.shown->SetSelection(0);
    }
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

void Prepare(bool host)
{
    ResetGame();
    Windows::initPerformanceCounter();
    CLexer::InitTokens();
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    std::srand(host ? 1234 : 5678);
    gEventHolders.frontEnd = FrontEnd;
    gEventHolders.interface = Game;
    SetGameView(&M().view);
    CQZGame::_Version.checksum = 4545;
    CNetwork::pDP = new CCountingPlay;
}

std::string Join(const std::vector<int>& numbers)
{
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (!test_support::SeatPlayers(frame, Tag("ENG"), Tag("FRA")))
        return 12;
    CNetwork::pDP->SendScenarioFile(kSampleName, kSeed);
    CNetwork::pDP->SendStartGame();
    CNetwork::pDP->CountryControl();
    gpGame = new CQZGame(kSample, kSeed);
    gWait = true;
    M().built = true;
    // The unit server keeps nothing of its own: one that counts takes its place.
    delete gGlobal._pUnitServer;
    gGlobal._pUnitServer = new CCountingUnitServer;
    const bool ran = test_support::RunFramesUntil(
        frame,
        [] {
            return M().checked && (!M().ordered || M().daysSent == kMostDays ||
                                   M().daysSent == M().arrivedOn + kDaysAfter);
        },
        60s);
    test_support::RunFramesUntil(
        frame, [] { return false; }, 2s);
    const Counts& counts = M().counts;
    std::ofstream out(root / "host.txt", std::ios::binary);
    std::string findings = M().findings + (ran ? "" : "the days did not run out\n");
    std::replace(findings.begin(), findings.end(), '\n', '|');
    out << "findings " << findings << "\n";
    out << "army " << counts.army.type << ":" << counts.army.number << "\n"
        << "path " << Join(M().path) << "\n"
        << "target " << M().target << "\n"
        << "arrived " << (M().arrivedOn >= 0 ? "yes" : "no") << "\n"
        << "location " << (FindArmy(counts.army) ? FindArmy(counts.army)->_nLocation : -1) << "\n"
        << "days " << M().daysSent << " " << M().days << " arrived on " << M().arrivedOn << "\n"
        << "orders processed " << Join(counts.ordersProcessed) << "\n"
        << "orders sent " << counts.ordersSent << "\n"
        << "tasks " << counts.tasksSent << "\n";
    out.close();
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

// "key value" lines of the host's file, and the rest as findings.
std::string Value(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& line : lines)
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    return "";
}

TEST(ComputerOpponents, KingsStartTheirAgentsAndAnAgentsMarchReachesBothMachines)
{
    host::clock::useReal();
    test_support::UseLoopback("Opponents");
    const std::filesystem::path root = test_support::FreshFolder("computer_opponents");
    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 300);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    // The host writes its findings and ends once the army has stood in its target some days.
    const int status = test_support::AwaitHost(child, frame, 15000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    test_support::RunFramesUntil(
        frame, [] { return false; }, 500ms);

    const std::vector<std::string> host = Lines(root / "host.txt");
    ASSERT_FALSE(host.empty());
    std::string all;
    for (const std::string& line : host)
        all += line + "\n";
    EXPECT_EQ(Value(host, "findings"), "") << all;
    // Every computer country's king ran its agents in order; the march of three provinces was
    // three 50s on the host, none sent, and three 115s on each machine, the last one's province
    // the target.
    const std::string path = Value(host, "path");
    const std::string target = Value(host, "target");
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(std::count(path.begin(), path.end(), ' '), 2) << path;
    EXPECT_EQ(Value(host, "orders processed"), path);
    EXPECT_EQ(Value(host, "orders sent"), "0");
    EXPECT_EQ(Value(host, "tasks"), "3");
    EXPECT_EQ(Value(host, "arrived"), "yes") << all;

    std::istringstream id(Value(host, "army"));
    unsigned long type = 0, number = 0;
    char colon = 0;
    id >> type >> colon >> number;
    DynamicID army;
    army.type = static_cast<uint16_t>(type);
    army.number = static_cast<uint32_t>(number);
    std::vector<int> received;
    for (const auto& [unit, province] : M().receivedTasks)
        if (unit == army)
            received.push_back(province);
    EXPECT_EQ(Join(received), path);
    EXPECT_EQ(M().receivedOrders, 0);

    // The client's world shows the army in the last province, where its map draws it from.
    CQZLandUnit* marched = FindArmy(army);
    ASSERT_NE(marched, nullptr);
    EXPECT_EQ(std::to_string(marched->_nLocation), target);
    const CProvince* last = CProvince::GetProvince(std::atoi(target.c_str()));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->_Units.Contains(marched));

    // The client has no agents: no computer country of its own, no unit held, nobody listening.
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        EXPECT_FALSE(country->IsAI()) << country->GetNumber();
        EXPECT_EQ(AIKingOf(*country), nullptr);
        for (const CQZUnit* unit : country->_UnitList)
            EXPECT_EQ(unit->GetAgent(), nullptr);
    }
    for (const auto& listeners : CAIRouter::_SubscriberList)
        EXPECT_TRUE(listeners.empty());

    facade.ShutDown();
    test_support::RestoreNetworkSettings();
    test_support::EndMachine();
    std::filesystem::remove_all(root);
}

// The console's "ai" dump is a single-player command: the sample played alone, with England
// the local player's, dumps every computer country's agents as its king started them.
TEST(ComputerOpponentsDump, EveryKingRunsItsAgentsInOrderAtTheGameStart)
{
    ResetGame();
    Windows::initPerformanceCounter();
    CLexer::InitTokens();
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    gMachine = std::make_unique<Machine>();
    M().host = true;
    std::srand(1234);
    gEventHolders.interface = Game;
    SetGameView(&M().view);
    gCountryControl[Tag("ENG")] = kControlLocal;
    gpGame = new CQZGame(kSample, kSeed);
    gWait = true;
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(M().started);

    std::string problems;
    const AgentNames expected = ExpectedAgents(problems);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(Compare(DumpedAgents(), expected), "");
    // A general for each land area: some country has more than one.
    bool several = false;
    for (const auto& [name, agents] : expected)
        several = several || std::count(agents.begin(), agents.end(), "General") > 1;
    EXPECT_TRUE(several);

    test_support::EndMachine();
}

} // namespace

// Two programs on 127.0.0.1 over the real transport, the host in a child process: on its day the
// host fires a scripted event for the client's country. The client's window opens and its
// choice is taken on both machines once; a repeated choice, one naming the host's country and a
// run of the event sent by the client are dropped. Each machine notes what its event received.
#include "country/country.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/server.h"
#include "engine/trace_notes.h"
#include "events/event_classes_general.h"
#include "events/records_general.h"
#include "history/command.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "net/loopback_game.h"
#include "platform/dplay/direct_play_imp4.h"
#include "script/lexer.h"
#include "support/province_records.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Windows;

constexpr int kDays = 6;
constexpr int kHostCountry = 1;
constexpr int kClientCountry = 2;
constexpr int kEventNumber = 9001;

// The scripted event as read, noting each run and choice it receives and what it then holds.
class CNotingEvent : public CQZGameEvent {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const auto* record = static_cast<const CQZGameEventEventData*>(event->GetData());
        const std::string what =
            (event->GetType() == CQZEVT_EVENT_SELECTION ? "choice " : "run with seed ") +
            std::to_string(record->int36) + " for " + std::to_string(record->id28.number);
        const CQZReturnType result = CQZGameEvent::Update(event);
        std::string after = _bPending ? ", pending" : ", not pending";
        // The draw after a run shows both machines go on from the same seed.
        if (event->GetType() == CQZEVT_EXECUTE_EVENT)
            after += ", draws " + std::to_string(std::rand());
        notes.push_back(what + after);
        return result;
    }
    std::vector<std::string> notes;
};

// What the event shows the player on this machine.
class CEventView : public CGameView {
public:
    using CGameView::ShowMessage;
    void OpenEventWindow(CQZGameEvent*) override { shown.push_back("window"); }
    void EventLogged(const char* line) override { shown.push_back(std::string("logged ") + line); }
    void ShowMessage(MessageType type, int32_t country, const char*, const char*, const char* c,
                     const char* d) override
    {
        shown.push_back("message " + std::to_string(type) + " for " + std::to_string(country) +
                        ": " + c + ", " + d);
    }
    std::vector<std::string> shown;
};

struct Machine : loopback::Machine {
    int days = 0;
    int step = 0; // the client's sends once the window is open
    std::unique_ptr<test_support::ProvinceRecords> records;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CNotingEvent* event = nullptr;
    CEventView view;
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

CQZCommand* Command(const char* keyword, float value)
{
    auto* command = new CQZCommand;
    command->_nType = CQZCommand::GetCommandType(keyword);
    command->_vValue = command->_vValueRead = value;
    command->_nValueToken = 1;
    return command;
}

// The same game on both machines: the host's country and the client's, and an event for the
// client's country on the third day with one command in A and two in B.
void BuildGame()
{
    CDirectPlay* session = CNetwork::pDP;
    session->_Players[0].country = kHostCountry;
    session->_Players[1].country = kClientCountry;
    loopback::BeginGame();
    M().records = std::make_unique<test_support::ProvinceRecords>();
    for (int n : {kHostCountry, kClientCountry}) {
        M().countries.push_back(std::make_unique<CQZCountry>(n));
        CQZCountry::_pCountry[n] = M().countries.back().get();
    }
    gpServer = new CQZServer;
    AddTextsNamedByTheirKeys({"EVENT_SELECTION", "EVENT_SIMPLE", "EVENTNAME9001", "EVENTDESC9001",
                              "EVENTACT9001A", "EVENTACT9001B"});
    gGlobal._pGameEventServer = new CQZGameEventServer;
    auto* event = new CNotingEvent;
    event->Init(kEventNumber);
    event->_nCountry = kClientCountry;
    event->_sTitle = "EVENTNAME9001"; // as its file's `name` reads
    event->_Date = CDate(3, 0, 1836);
    event->_DeathDate = CDate(1, 0, 1837);
    event->GetChoice(0).Append(Command("treasury", 100));
    event->GetChoice(1).Append(Command("treasury", 200));
    event->GetChoice(1).Append(Command("prestige", 10));
    gGlobal._pGameEventServer->AddEvent(event);
    M().event = event;
    SetGameView(&M().view);
    loopback::GameBuilt(M());
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    return loopback::StartOnceBothAreIn(event, M(), BuildGame);
}

CQZReturnType Game(CQZEvent* event)
{
    if (!loopback::TakeGameStart(event, M()) && event->GetType() == CQZEVT_TIMER_DAY)
        ++M().days;
    return kNotHandled;
}

int Selections()
{
    int count = 0;
    if (M().event != nullptr)
        for (const std::string& note : M().event->notes)
            count += note.rfind("choice ", 0) == 0;
    return count;
}

// Once its window is open the client sends, a frame apart: a run of the event for the host's
// country and a choice naming the host's country (both forged), then its player's choice B as
// the window's button does, then choice A again.
void ClientSends()
{
    if (M().host || M().view.shown.empty())
        return;
    const CQZID id = M().event->GetID();
    const CQZID hostCountry(kCountryKind, kHostCountry);
    switch (M().step++) {
    case 0:
        PostExternalEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, id, id, hostCountry, 7));
        PostGlobalEvent(new CQZGameEventEvent(CQZEVT_EVENT_SELECTION, id, id, hostCountry, 0));
        break;
    case 1:
        M().event->SetSelection(1);
        break;
    case 2:
        M().event->SetSelection(0);
        break;
    default:
        break;
    }
}

void Frame(CNetwork& facade)
{
    loopback::Frame(facade, M(), kDays, 1, false, [] {
        if (M().started)
            ClientSends();
    });
}

void Prepare(bool host, const std::filesystem::path& folder)
{
    loopback::EnterFolder(folder);
    CLexer::InitTokens();
    loopback::WriteSample();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    // Each machine's own draws differ until the host's seed comes.
    std::srand(host ? 1234 : 5678);
    loopback::Listen(FrontEnd, Game, 4343);
    TraceNotes().clear();
}

bool RunFrames(CNetwork& facade, bool (*done)(), std::chrono::seconds limit)
{
    return test_support::RunFramesUntil([&] { Frame(facade); }, done, limit);
}

// What the chosen actions left in the client's country's treasury on this machine.
std::vector<std::string> Executed()
{
    const CQZCountry* country = CQZCountry::_pCountry[kClientCountry];
    return {"treasury " + std::to_string(static_cast<int>(country->_vCash))};
}

void Cleanup()
{
    SetGameView(nullptr);
    gEventScheduler.Erase();
    delete gGlobal._pGameEventServer;
    gGlobal._pGameEventServer = nullptr;
    M().event = nullptr;
    M().countries.clear();
    delete gpServer;
    gpServer = nullptr;
    M().records.reset();
    ClearTexts();
}

int RunHost(const std::filesystem::path& folder, int readyPipe)
{
    Prepare(true, folder);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    if (!RunFrames(
            facade, [] { return M().days == kDays && Selections() == 3; }, 40s))
        return 12;
    // Anything the client sent late would come in meanwhile.
    RunFrames(
        facade, [] { return false; }, 2s);
    loopback::WriteLines("../host_notes.txt", M().event->notes);
    loopback::WriteLines("../host_shown.txt", M().view.shown);
    loopback::WriteLines("../host_executed.txt", Executed());
    facade.ShutDown();
    Cleanup();
    return 0;
}

TEST(NetScriptedEvent, TheClientsChoiceIsTakenOnceOnBothMachinesAndForgeriesAreDropped)
{
    const std::filesystem::path root = loopback::OpenLoopback("EventChoice", "event_loopback");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root / "host", ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(RunFrames(
        facade, [] { return M().days == kDays && Selections() == 3; }, 40s));

    ASSERT_NO_FATAL_FAILURE(loopback::ExpectHostEndsWell(child, [&] { Frame(facade); }));

    ASSERT_NE(M().event, nullptr);
    const std::vector<std::string> notes = M().event->notes;
    ASSERT_EQ(notes.size(), 4u) << ::testing::PrintToString(notes);
    // One run, from the host's seed, alike on both machines; only choice B of the client's
    // country is taken.
    EXPECT_EQ(notes[0].rfind("run with seed ", 0), 0u) << notes[0];
    EXPECT_NE(notes[0].find(" for 2, pending, draws "), std::string::npos) << notes[0];
    EXPECT_EQ(notes[1], "choice 0 for 1, pending");
    EXPECT_EQ(notes[2], "choice 1 for 2, not pending");
    EXPECT_EQ(notes[3], "choice 0 for 2, not pending");
    EXPECT_EQ(loopback::ReadLines(root / "host_notes.txt"), notes);

    // The client's window and its line; the host announces the choice and runs B once.
    EXPECT_EQ(M().view.shown, (std::vector<std::string>{"window", "logged EVENT_SELECTION"}));
    EXPECT_EQ(loopback::ReadLines(root / "host_shown.txt"),
              (std::vector<std::string>{"message 4 for 2: EVENTACT9001B, EVENTNAME9001"}));
    // Only B ran, once, on the host, and its money reached both machines.
    EXPECT_EQ(loopback::ReadLines(root / "host_executed.txt"),
              (std::vector<std::string>{"treasury 200"}));
    EXPECT_EQ(Executed(), (std::vector<std::string>{"treasury 200"}));

    facade.ShutDown();
    Cleanup();
    loopback::LeaveLoopback(root);
}

} // namespace

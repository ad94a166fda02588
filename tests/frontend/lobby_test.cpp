// The multiplayer pages on the real start-up: the connection, local-network and TCP/IP pages,
// the host and client lobbies over a session whose transport a test scripts, the player list,
// and what the lobbies read out of their messages.

#include "front_end_fixture.h"

#include "app/start_up.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "events/event_classes.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/scheduler.h"
#include "frontend/front_end_client.h"
#include "frontend/front_end_connection.h"
#include "frontend/front_end_host.h"
#include "frontend/front_end_lobby.h"
#include "frontend/front_end_widgets.h"
#include "frontend/frontend_options.h"
#include "frontend/frontend_scenario.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "platform/dplay/direct_play_lobby_imp3.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/shell/settings_file.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "support/free_port.h"
#include "support/lobby_server.h"
#include "ui/drop_down.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using net_test::FakeTransport;

namespace {

// These are the transport's player ids, not rows of the session's _Players table: in the fixtures
// below id 1 sits in row 0 and id 2 in row 1. Country events carry the id, while an event's origin
// and the file and removal requests carry the row.
constexpr Windows::DPID kHostId = 1;
constexpr Windows::DPID kGuestId = 2;

// A session over a transport the test scripts, in place of the one start-up made.
FakeTransport* UseFakeSession()
{
    auto* transport = new FakeTransport;
    // The session start-up made goes before the new one takes its place, so in a front-end test
    // this has to run after Start(). The new session holds the transport; a test that reads the
    // transport after the session has closed must take its own reference first.
    delete CNetwork::pDP;
    CNetwork::pDP = new CDirectPlay(transport, new Korva::IDirectPlayLobbyImp3);
    return transport;
}

// The host's session: the host and, for each further name, a player who joined.
FakeTransport* HostSession(const std::vector<std::string>& others)
{
    FakeTransport* transport = UseFakeSession();
    transport->localId = kHostId;
    transport->players = {{kHostId, "Host"}};
    // Ids count up from the guest's, so two further names would get ids 2 and 3.
    Windows::DPID id = kGuestId;
    for (const std::string& name : others)
        transport->players.push_back({id++, name});
    EXPECT_TRUE(CNetwork::pDP->Host("Host", nullptr));
    // The transport keeps its player list, but the session starts with no rows, so the page's own
    // updates have to find and list the players as they would in a real lobby.
    CNetwork::pDP->ClearPlayers();
    return transport;
}

// A joined machine's session: the host's row 0 and this machine's row 1.
FakeTransport* ClientSession()
{
    FakeTransport* transport = UseFakeSession();
    // The server flag marks id 1 as the host, and nextId is the id this machine receives when it
    // joins. Both must be in place before Join.
    transport->flags[kHostId] = Windows::DPPLAYER_SERVERPLAYER;
    transport->nextId = kGuestId;
    CDirectPlay* session = CNetwork::pDP;
    // One empty found session is enough for Join to take index 0 without any search having run.
    session->_FoundSessions[0] = {};
    session->_nSessions = 1;
    EXPECT_EQ(session->Join("Guest", 0), 0);
    // The rows are written by hand because no player list is given to the transport here. The
    // local row of 1 is what makes this machine a guest, and row 0 the sender whose orders count.
    session->_Players[0].dpid = kHostId;
    session->_Players[0].name = "Host";
    session->_Players[1].dpid = kGuestId;
    session->_Players[1].name = "Guest";
    session->_nPlayers = 2;
    session->_nLocalPlayer = 1;
    return transport;
}

// What the session sent, once the frame's end has sent the outgoing list.
std::vector<int> Sent(FakeTransport* transport)
{
    // Events wait in the scheduler's outgoing list until it is emptied, so reading the transport
    // without this would miss the latest ones. The codes add up from one ClearSent to the next.
    gEventScheduler.EmptyExternalList();
    return transport->SentCodes();
}

void ClearSent(FakeTransport* transport)
{
    // Emptying the queue first matters: an event still waiting would otherwise be sent later and
    // be counted with the next step's messages.
    gEventScheduler.EmptyExternalList();
    transport->sent.clear();
}

int Count(const std::vector<int>& codes, int code)
{
    return int(std::count(codes.begin(), codes.end(), code));
}

// An event as the session posts what it received from that row.
CQZReturnType FromRow(int row, CQZEvent&& event)
{
    // The event goes straight to the front end and bypasses the transport, so the origin row,
    // which the session would fill in, is set by hand. The result tells whether the page handled
    // it.
    event._nOriginPlayer = row;
    return gFrontEnd.Update(&event);
}

// Searches stay on this machine.
void LoopbackSearch()
{
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    gEnumerationTargetPort = FreeUdpPort();
    gServerPort = FreeUdpPort();
    gEnumerationPort = 0;
}

CQZReturnType Tick()
{
    // A mouse move near the corner touches no control but makes the page run its update. Button
    // greying and the player list are refreshed there, so tests call this before looking at
    // either.
    return FrontEndRun::Send(CQZEVT_MOUSEMOVE, 2, 2);
}

std::vector<std::string> Lines(CNewListBox* list)
{
    std::vector<std::string> lines;
    // Entries of other kinds are skipped, so an index into the result matches a list row only
    // while the list holds nothing but text lines.
    for (CNewListBoxEntry* entry : *list)
        if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
            lines.push_back(line->GetFullText());
    return lines;
}

} // namespace

// What the lobbies read out of a message, as outside input.
TEST(LobbyMessages, EachReaderKeepsToItsTablesAndSpeaksForTheSender)
{
    // The fields are the row the message names, the row it came from, this machine's row and the
    // row expected on screen. From another machine the origin wins: row 1 naming row 3 is shown as
    // row 1. From this machine the named row stands, so -1 stays -1.
    struct ChatCase {
        int named, origin, local, shownAs;
    };
    for (const ChatCase& c :
         {ChatCase{1, 1, 0, 1}, ChatCase{3, 1, 0, 1}, ChatCase{-1, 1, 0, 1}, ChatCase{0, 1, 0, 1},
          ChatCase{-1, 0, 0, -1}, ChatCase{0, 0, 0, 0}, ChatCase{31, 5, 0, 5}}) {
        CQZChatEvent line("<a> : hello", c.named, ALLID);
        line._nOriginPlayer = c.origin;
        // A value no case expects, so a reader that returned true without setting the row would
        // fail the comparison.
        int row = 99;
        std::string text;
        ASSERT_TRUE(lobby::ReadChat(&line, c.local, row, text));
        EXPECT_EQ(row, c.shownAs) << c.named << " from " << c.origin;
        EXPECT_EQ(text, "<a> : hello");
        if (c.origin != c.local)
            EXPECT_NE(row, -1) << "another machine's line is never the session layer's green";
    }

    // Each case writes one word of the options record. The pairs mark the edges: word 0 takes 4
    // but not 5, word 2 takes 7 but neither 1 nor 8, word 9 takes 1 but not 2. Word 4 takes a
    // number as large as 900.
    struct OptionCase {
        int word;
        uint32_t value;
        bool taken;
    };
    for (const OptionCase& c :
         {OptionCase{0, 4, true}, OptionCase{0, 5, false}, OptionCase{1, 0, true},
          OptionCase{1, uint32_t(-1), false}, OptionCase{2, 1, false}, OptionCase{2, 7, true},
          OptionCase{2, 8, false}, OptionCase{3, 2, false}, OptionCase{9, 1, true},
          OptionCase{9, 2, false}, OptionCase{4, 900, true}}) {
        CQZSetOptionsEvent options;
        auto* record = options.GetRecord();
        // Word 2 refuses low values such as 1, so it first gets one from its table. A case about
        // another word is then not refused on account of this one.
        record->values20[2] = 2;
        record->values20[c.word] = c.value;
        // The -7 is a marker: if it is still there after a refusal, the reader checked the whole
        // message before it stored anything.
        int32_t values[lobby::kOptionCount] = {-7, -7, -7, -7, -7};
        testing::internal::CaptureStderr();
        EXPECT_EQ(lobby::ReadOptions(&options, values), c.taken) << c.word << " " << c.value;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.empty(), c.taken) << "a dropped message leaves a log line";
        if (!c.taken)
            EXPECT_EQ(values[0], -7) << "nothing of a dropped message is taken";
    }

    // Rows run from 0 to 31, and the values just outside on both sides are refused.
    for (const auto& [value, taken] :
         {std::pair{-1, false}, std::pair{0, true}, std::pair{31, true}, std::pair{32, false}}) {
        CQZIntEvent request(CQZEVT_FILE_TRANSFER_REQUEST, ALLID, value);
        int row = -5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(lobby::ReadRow(&request, row), taken) << value;
        // Google Test allows one capture of stderr at a time, so each turn has to end its own even
        // when the text is of no interest.
        testing::internal::GetCapturedStderr();
    }

    CQZSetScenarioEvent announced(7, "scenarios\\sample", 10, 3);
    lobby::Scenario scenario;
    ASSERT_TRUE(lobby::ReadScenario(&announced, scenario));
    EXPECT_EQ(scenario.name, "scenarios\\sample");
    // Filling the whole field leaves no terminating zero in it. The reader must notice that within
    // the field's own size instead of running on into the bytes behind it.
    std::memset(announced.GetRecord()->fileName, 'a', sizeof announced.GetRecord()->fileName);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lobby::ReadScenario(&announced, scenario)) << "a name without its end";
    CQZSetScenarioEvent negative(7, "scenarios\\sample", -1, 3);
    EXPECT_FALSE(lobby::ReadScenario(&negative, scenario));
    // A row without a country holds -1, but -2 has no such meaning; 0 and 297 are refused as well.
    for (const int country : {0, 297, -2}) {
        CQZSetCountryEvent pick(kGuestId, country, false);
        lobby::Country read;
        EXPECT_FALSE(lobby::ReadCountry(&pick, read)) << country;
    }
    testing::internal::GetCapturedStderr();

    // The scenario options: no more states than the message carries, whatever its count says.
    CList<CParseOption*> three;
    CParseOption a("a", "A", true), b("b", "B", false), c("c", "C", true);
    three.Append(&a);
    three.Append(&b);
    three.Append(&c);
    CQZOptionsEvent states(ALLID, three);
    std::vector<bool> read;
    ASSERT_TRUE(lobby::ReadParseOptions(&states, read));
    EXPECT_EQ(read, (std::vector<bool>{true, false, true}));
    // The count now claims 60000 states while the data still holds three. Reading still succeeds,
    // but the result is bounded by the bytes present: fewer than 8 states come back.
    states.GetRecord()->count20 = 60000;
    ASSERT_TRUE(lobby::ReadParseOptions(&states, read));
    EXPECT_LE(read.size(), size_t(states.GetDataSize()));
    EXPECT_LT(read.size(), 8u);

    // A found game is this build's only with both version words equal.
    const auto checksum = static_cast<unsigned long>(uint32_t(CQZGame::_Version.checksum));
    EXPECT_TRUE(IsSameBuild(checksum, kGameVersionNumber));
    EXPECT_FALSE(IsSameBuild(checksum + 1, kGameVersionNumber));
    EXPECT_FALSE(IsSameBuild(checksum, kGameVersionNumber + 1));

    // No whole shows as done; the checksum wraps.
    EXPECT_EQ(lobby::Percent(0, 0), 100);
    EXPECT_EQ(lobby::Percent(5, 0), 100);
    // 1024 of 2048 gives 50, and 4096 of 2048 is held at 100, so a progress display cannot run
    // past its end.
    EXPECT_EQ(lobby::Percent(1024, 2048), 50);
    EXPECT_EQ(lobby::Percent(4096, 2048), 100);
    TempFolder folder;
    const std::string file = folder.path() + "/bytes.qzg";
    // The temporary stream closes at the end of this statement, so all five bytes are on disk
    // before the checksum reads them.
    std::ofstream(file, std::ios::binary) << std::string(3, char(0xFF)) << std::string(2, 'A');
    int32_t size = 0, sum = 0;
    ASSERT_TRUE(lobby::FileChecksum(file.c_str(), INT32_MIN + 1, size, sum));
    EXPECT_EQ(size, 5);
    // Bytes count as signed: each 0xFF adds -1 and each 'A' adds 65, so the file adds 127 to the
    // seed. From INT32_MIN + 1 the three -1 bytes pass below the smallest value and the letters
    // bring the sum back. Comparing as unsigned keeps the expected value free of signed overflow.
    EXPECT_EQ(uint32_t(sum), uint32_t(INT32_MIN + 1) - 3u + 2u * 65u);
    ASSERT_TRUE(lobby::FileChecksum(file.c_str(), INT32_MAX, size, sum));
    EXPECT_EQ(uint32_t(sum), uint32_t(INT32_MAX) - 3u + 130u) << "wraps past the top";
}

TEST_F(FrontEndRun, ConnectionPagesStoreTheNameAndGreyJoinWithoutAGameOrAddress)
{
    Start();
    LoopbackSearch();
    gFrontEnd.Deactivate();
    // Each of the four ways off the page stores the typed name, cut at 16 characters.
    const struct {
        // The button's index on the connection page and the page its click must open: button 0
        // leads to page 4, the local-network games, and button 2 to page 5, the TCP/IP address.
        int button;
        int nextPage;
    } kWays[] = {{3, 0}, {0, 4}, {2, 5}, {1, 13}};
    // The online lobby asks a port where nothing listens.
    {
        // The listener lives only to the closing brace. Its port number outlasts it, and by the
        // time the page connects nobody is listening there.
        lobby_test::Listener gone;
        FernholtPort = gone.Port();
    }
    CopyText(FernholtName, "127.0.0.1");
    for (const auto& way : kWays) {
        gFrontEnd.Activate(3);
        Settle();
        auto* page = dynamic_cast<CFrontEndConnection*>(gFrontEnd.GetPage());
        ASSERT_NE(page, nullptr);
        page->_pName->StoreString("Wilhelmina of the North");
        EXPECT_STREQ(page->_pName->GetString(), "Wilhelmina of th");
        // A different name for each button, such as P3, so the name found in the file belongs to
        // this turn.
        page->_pName->StoreString(("P" + std::to_string(way.button)).c_str());
        // With the old file gone, whatever is read back below was written by this click.
        fs::remove("config.qz");
        const CPoint at = page->_pButtons[way.button]->GetPosition();
        Click(at.x + 20, at.y + 10);
        std::ifstream config("config.qz", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(config)), {});
        // The name starts at byte 478 and takes up to 16 characters and a zero. The size is
        // checked first so that reading from 478 stays inside the string.
        ASSERT_GT(bytes.size(), 478u + 16u) << way.button;
        EXPECT_STREQ(bytes.c_str() + 478, ("P" + std::to_string(way.button)).c_str());
        EXPECT_EQ(gFrontEnd.GetPageId(), way.nextPage) << way.button;
        gFrontEnd.Deactivate();
    }

    gFrontEnd.Activate(4);
    Settle();
    auto* games = dynamic_cast<CFrontEndIpx*>(gFrontEnd.GetPage());
    ASSERT_NE(games, nullptr);
    Tick();
    EXPECT_TRUE(games->_pJoin->_bDisabled) << "no game, no join";
    // The two spellings differ only in case and must end up as one row. The row is listed, yet
    // Join stays grey.
    games->AddDisabledGame("Elsewhere");
    games->AddDisabledGame("ELSEWHERE");
    Tick();
    EXPECT_TRUE(games->_pJoin->_bDisabled) << "a game of another build cannot be joined";
    EXPECT_EQ(games->_pGames->_pList->GetSize(), 1) << "each game once";
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(4);
    Settle();
    // Deactivate ended the previous page, so the pointer has to be fetched again, and the list
    // starts without the games added before.
    games = dynamic_cast<CFrontEndIpx*>(gFrontEnd.GetPage());
    ASSERT_NE(games, nullptr);
    games->AddGame("Here", 0);
    // Same name in another case but with session index 1: it is dropped, and the selected entry
    // keeps index 0, the session a join would use.
    games->AddGame("here", 1);
    Tick();
    EXPECT_FALSE(games->_pJoin->_bDisabled) << "the first game found is selected";
    EXPECT_EQ(games->_pGames->GetInt(), 0);
    EXPECT_EQ(games->_pGames->_pList->GetSize(), 1) << "each game once";
    gFrontEnd.Deactivate();

    gFrontEnd.Activate(5);
    Settle();
    auto* tcp = dynamic_cast<CFrontEndTcpIp*>(gFrontEnd.GetPage());
    ASSERT_NE(tcp, nullptr);
    tcp->_pAddress->ClearString();
    Tick();
    EXPECT_TRUE(tcp->_pJoin->_bDisabled);
    tcp->_pAddress->StoreString("10.0.0.1");
    Tick();
    EXPECT_FALSE(tcp->_pJoin->_bDisabled);
}

TEST_F(FrontEndRun, ATcpIpJoinWhereNothingAnswersGivesUpAfterItsRoundsNamingTheAddress)
{
    Start();
    LoopbackSearch();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(5);
    Settle();
    auto* page = dynamic_cast<CFrontEndTcpIp*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    page->_pAddress->ClearString();
    page->_pAddress->StoreString("127.0.0.1");
    Tick();
    // Counted before the click, so that one window more afterwards is the box the click opened,
    // found at the tail of the list.
    const int windows = gpInterface->_Windows.GetSize();
    // The whole search runs inside the click. It must last at least 101 rounds of 100 ms, 10100
    // ms, and end before a further round would bring it to 10200.
    const Windows::DWORD before = Windows::GetTickCount();
    const CPoint at = page->_pJoin->GetPosition();
    Click(at.x + 20, at.y + 10);
    const Windows::DWORD spent = Windows::GetTickCount() - before;
    EXPECT_GE(spent, 101u * 100u);
    EXPECT_LT(spent, 102u * 100u);
    EXPECT_EQ(gFrontEnd.GetPageId(), 5) << "the page stays";
    EXPECT_STREQ(gpSettings->GetRecord().lastIp, "127.0.0.1");
    ASSERT_EQ(gpInterface->_Windows.GetSize(), windows + 1);
    auto* box = dynamic_cast<CMessageBox*>(*gpInterface->_Windows.Tail());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(CNetwork::IsConnected());
}

TEST_F(FrontEndRun, AGameOfAnotherBuildAtTheAddressIsNotJoined)
{
    // The ports are chosen before the fork so that both processes hold the same numbers.
    LoopbackSearch();
    std::strcpy(gGameName, "Sunderlines");
    // The child writes one byte once its game is up, and the parent's read waits for it. The
    // search therefore cannot start before there is a game to find.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        // If an assertion ends the test before the kill below, the alarm still ends the child
        // after 30 seconds.
        alarm(30);
        close(ready[0]);
        // After the fork this changes the child's copy alone. The game it announces carries a
        // different checksum from the parent's, with the version number untouched.
        CQZGame::_Version.checksum = 12345;
        CNetwork::pDP = new CDirectPlay;
        CNetwork::pDP->GetServiceProviders();
        CNetwork::pDP->ConnectSP(1, 65537, nullptr);
        // The child leaves by _exit so that it does not run on into the parent's test code or its
        // exit handlers. Its end of the pipe closes with it, and the parent's read returns 0
        // instead of 1.
        if (!CNetwork::pDP->Host("Other", nullptr))
            _exit(2);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1)
            _exit(3);
        for (;;) {
            CNetwork::pDP->ReceiveTick();
            usleep(2000);
        }
    }
    // The parent must give up its own write end: while it stays open, a child that died early
    // would leave the read waiting for ever instead of reporting the end of the pipe.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // The child already serves on these ports, so the numbers are kept across Start() and put back
    // afterwards, together with the target address and the game's name.
    const uint16_t target = gEnumerationTargetPort, server = gServerPort;
    Start();
    gEnumerationTargetPort = target;
    gServerPort = server;
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    std::strcpy(gGameName, "Sunderlines");
    // The reply comes from another process, which runs in real time, so the page's wait has to be
    // measured by the real clock too.
    host::clock::useReal();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(5);
    Settle();
    auto* page = dynamic_cast<CFrontEndTcpIp*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    page->_pAddress->ClearString();
    page->_pAddress->StoreString("127.0.0.1");
    Tick();
    const int windows = gpInterface->_Windows.GetSize();
    const CPoint at = page->_pJoin->GetPosition();
    Click(at.x + 20, at.y + 10);
    // The child is ended and reaped before the last checks, so a failing one cannot leave it
    // running.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(gFrontEnd.GetPageId(), 5);
    EXPECT_FALSE(CNetwork::IsConnected()) << "no join";
    ASSERT_EQ(gpInterface->_Windows.GetSize(), windows + 1);
}

TEST_F(FrontEndRun, TheHostArbitratesPicksAndStartsOnlyWhenEveryPlayerHasACountry)
{
    Start();
    gFrontEnd.Deactivate();
    FakeTransport* transport = HostSession({});
    gFrontEnd.Activate(7);
    Settle();
    auto* page = dynamic_cast<CFrontEndHost*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    CDirectPlay* session = CNetwork::pDP;
    // One update finds the player, the next lists him.
    Tick();
    Tick();
    ASSERT_EQ(session->_nPlayers, 1);
    ASSERT_EQ(page->_pPlayers->GetSize(), 1);

    // The sample, twice: announced twice, the host's country back to none each time.
    ClickRow(Row(page->_pLists[0], "sample"));
    ASSERT_NE(page->_pScenario, nullptr);
    // The host's own pick needs no round trip: his row has the country as soon as the shield is
    // clicked.
    ClickShield(0);
    const CQZCountryID first = page->_pScenario->GetNation(0);
    EXPECT_EQ(session->_Players[0].country, first);
    Tick();
    EXPECT_TRUE(page->_pButtons[CFrontEndHost::kStart]->_bDisabled) << "one player";
    ClickRow(Row(page->_pLists[0], "sample"));
    // Nothing has been cleared since the session began, so this counts both choices. Choosing the
    // open scenario again is a full choice, not a no-op.
    EXPECT_EQ(Count(Sent(transport), APPMSG_SCENARIO), 2);
    EXPECT_EQ(session->_Players[0].country, -1);

    // A second player joins: the list shows him; Ban is for him only.
    transport->players.push_back({kGuestId, "Guest"});
    Tick();
    Tick();
    ASSERT_EQ(session->_nPlayers, 2);
    ASSERT_EQ(page->_pPlayers->GetSize(), 2);
    for (CNewListBoxEntry* entry : *page->_pPlayers) {
        auto* row = static_cast<CPlayerEntry*>(entry);
        Click(row->_nX + 2, row->_nY + 2);
        Tick();
        EXPECT_EQ(page->_pBan->_bDisabled, row->_nIndex == 0) << row->_nIndex;
    }

    ClickShield(0);
    Tick();
    EXPECT_TRUE(page->_pButtons[CFrontEndHost::kStart]->_bDisabled) << "the guest has none";

    // The guest asks for the host's country: his unchanged row comes back confirmed.
    ClearSent(transport);
    // The last argument false marks a request, true a confirmation. The country is taken, so the
    // host answers with one country message that carries the guest's unchanged row, from which the
    // asking machine sees that its pick failed.
    EXPECT_EQ(FromRow(1, CQZSetCountryEvent(kGuestId, first, false)), kHandled);
    EXPECT_EQ(session->_Players[1].country, -1);
    ASSERT_EQ(Sent(transport), std::vector<int>{APPMSG_COUNTRY});
    // A pick sent for another player counts for nobody.
    ClearSent(transport);
    testing::internal::CaptureStderr();
    // The event comes from row 1 but names the host's id. Sender and named player must agree,
    // otherwise it is dropped with a log line and no answer.
    FromRow(1, CQZSetCountryEvent(kHostId, page->_pScenario->GetNation(2), false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ignored"), std::string::npos);
    EXPECT_EQ(session->_Players[0].country, first);
    EXPECT_TRUE(Sent(transport).empty());
    // His own free pick is taken and confirmed.
    const CQZCountryID second = page->_pScenario->GetNation(1);
    FromRow(1, CQZSetCountryEvent(kGuestId, second, false));
    EXPECT_EQ(session->_Players[1].country, second);
    Tick();
    EXPECT_FALSE(page->_pButtons[CFrontEndHost::kStart]->_bDisabled);

    // File requests: one sender per row, only for the sender's own row.
    testing::internal::CaptureStderr();
    FromRow(1, CQZIntEvent(CQZEVT_FILE_TRANSFER_REQUEST, ALLID, 0));
    EXPECT_EQ(page->_pSenders[0], nullptr) << "a request for another row";
    testing::internal::GetCapturedStderr();
    FromRow(1, CQZIntEvent(CQZEVT_FILE_TRANSFER_REQUEST, ALLID, 1));
    CFrontFileHost* sender = page->_pSenders[1];
    ASSERT_NE(sender, nullptr);
    // The pointer must stay the same: a repeated request neither replaces the sender nor starts a
    // second one.
    FromRow(1, CQZIntEvent(CQZEVT_FILE_TRANSFER_REQUEST, ALLID, 1));
    EXPECT_EQ(page->_pSenders[1], sender) << "the running sender stays";

    // Start: every row confirmed, country control, and the game's file.
    ClearSent(transport);
    // The page is gone after this click, so the page pointer must not be used below it. The
    // session and the transport live on.
    Click(828, 738);
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
    EXPECT_STREQ(gFrontEnd._szScenario, "scenarios\\sample");
    const std::vector<int> codes = Sent(transport);
    EXPECT_EQ(Count(codes, APPMSG_COUNTRY), 2);
    EXPECT_EQ(Count(codes, APPMSG_LOADGAME), 1);
    // The control table holds the player's row plus one: the host in row 0 gives 1, the guest in
    // row 1 gives 2.
    EXPECT_EQ(gCountryControl[first], 1);
    EXPECT_EQ(gCountryControl[second], 2);
}

// The rank tables as the first day of a new game finds them: it serves the market in their order.
static std::vector<std::pair<int32_t, float>> RankTables()
{
    // The tables are flattened in their own order, so two results are equal only if the same
    // countries stand in the same places with the same scores. The first kRankEntries pairs are
    // the first table.
    std::vector<std::pair<int32_t, float>> ranks;
    for (const auto& table : gGlobal._Ranks)
        for (const CRankInfo& entry : table)
            ranks.emplace_back(entry.country, entry.score);
    return ranks;
}

TEST_F(FrontEndRun, TheChosenScenarioAloneSetsTheRanksWhateverWasReadBefore)
{
    Start();
    gFrontEnd.Deactivate();
    HostSession({});
    gFrontEnd.Activate(7);
    Settle();
    auto* page = dynamic_cast<CFrontEndHost*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    // The list has read every game's header, the full-size world's too, which ranks more
    // countries than the sample does.
    ASSERT_NE(Row(page->_pLists[0], "full"), nullptr);
    ClickRow(Row(page->_pLists[0], "sample"));
    ASSERT_NE(page->_pScenario, nullptr);
    const auto chosen = RankTables();
    // The last place of the first table. The sample does not reach it, so a country left there
    // would come from another game's header.
    EXPECT_EQ(chosen[kRankEntries - 1], std::make_pair(0, 0.0f)) << "past the sample's ranks";

    // A list read again once the game is chosen leaves its ranks.
    std::string name, message;
    ASSERT_TRUE(CFrontendScenario::ReadsAsGame("scenarios/full.qzg", name, message)) << message;
    EXPECT_EQ(RankTables(), chosen);

    // The ranks of a game played before, then the same choice: the sample's alone again.
    for (auto& table : gGlobal._Ranks)
        for (int at = 0; at < kRankEntries; ++at)
            table[at] = {kRankEntries - 1 - at, 1000.0f - at};
    // The tables now hold countries in falling order with scores 1000, 999 and so on. An entry the
    // choice failed to reset would show up in the comparison.
    ClickRow(Row(page->_pLists[0], "sample"));
    EXPECT_EQ(RankTables(), chosen);
}

TEST_F(FrontEndRun, TheHostsSpeedChangeShowsOneGreenLineAndASaveLocksHimToHisNation)
{
    std::string saved = Sample();
    // The lengths must match the text replaced: 13 characters for the tag with its quotes, 12 for
    // the opening of ENG up to desc. The file is written before Start() so that the page's list
    // can find it.
    saved.replace(saved.find("tag = \"S1836\""), 13, "tag = \"S1836\" saved = yes");
    saved.replace(saved.find("ENG = { desc"), 12, "ENG = { playername = \"England : Host\" desc");
    Write("scenarios/save games/ours.qzg", saved);
    Start();
    // The lock depends on this name: the save's "England : Host" has to end in the name of the
    // player at this machine.
    gpSettings->SetPlayerName("Host");
    gFrontEnd.Deactivate();
    FakeTransport* transport = HostSession({"Guest"});
    gFrontEnd.Activate(7);
    Settle();
    auto* page = dynamic_cast<CFrontEndHost*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    Tick();

    ClickRow(Row(page->_pLists[0], "sample"));
    ASSERT_NE(page->_pScenario, nullptr);
    const size_t before = page->_pChat->GetSize();
    gpSettings->GetRecord().gameSpeed = 5;
    Click(340, 738);
    ASSERT_TRUE(page->_bOptionsOpen);
    CQZInputEvent tick(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint(0, 0));
    page->_pOptions->_pList->Update(&tick);
    // The third row of the panel is the speed, as word 2 is in the options message.
    int i = 0;
    COptionEntry* speed = nullptr;
    for (CNewListBoxEntry* entry : *page->_pOptions->_pList)
        if (i++ == 2)
            speed = static_cast<COptionEntry*>(entry);
    ASSERT_NE(speed, nullptr);
    Click(speed->_nX + 4, speed->_nY + 4);
    Click(634 + 8, 176 + 8);
    // The row counts from 0 while the setting counts from 2, the lowest speed the message reader
    // takes. Value 0 here is therefore stored as 2 once the panel closes.
    EXPECT_EQ(speed->GetValue(), 0);
    Click(394, 419);
    EXPECT_FALSE(page->_bOptionsOpen);
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 2);
    const std::vector<std::string> lines = Lines(page->_pChat);
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find(TextStrings.GetString("FEOPT_GAMESPEED2")), std::string::npos)
        << lines.back();
    auto* line = static_cast<CNewListBoxString*>(*page->_pChat->Tail());
    EXPECT_EQ(line->_nColour, CVideo::TrueToHigh(0, 255, 0));

    // The save records "England : Host": only England can be taken, and the line shows.
    ClickRow(Row(page->_pLists[0], "ours"));
    ASSERT_NE(page->_pScenario, nullptr);
    const CQZCountryID england = CCountryDB::TagToID("ENG");
    int index = -1;
    for (int n = 0; n < page->_pScenario->GetCount(); ++n) {
        const bool his = page->_pScenario->GetNation(n) == england;
        EXPECT_EQ(page->_pScenario->GetShield(n)->_bLocked, !his) << n;
        if (his)
            index = n;
    }
    EXPECT_EQ(page->_pScenario->GetSelected(), index);
    EXPECT_EQ(CNetwork::pDP->_Players[0].country, -1) << "the pick is made in the panel";
    EXPECT_EQ(Lines(page->_pChat).back(), "England : Host");

    // Back tells the other machines at once and closes the session.
    ClearSent(transport);
    transport->AddRef(); // the shutdown lets it go
    Click(584, 738);
    // The transport is read directly and not through Sent(), which would empty the queue itself
    // and so hide a message the click had left waiting.
    EXPECT_EQ(transport->SentCodes(), std::vector<int>{CQZEVT_SESSION_REMOVED})
        << "sent before the page is gone";
    EXPECT_NE(gFrontEnd.GetPageId(), 7);
    EXPECT_FALSE(CNetwork::IsConnected());
    transport->Release();
}

TEST_F(FrontEndRun, TheClientChecksItsCopyFetchesADifferentOneAndObeysOnlyTheHost)
{
    Start();
    gFrontEnd.Deactivate();
    FakeTransport* transport = ClientSession();
    gFrontEnd.Activate(6);
    Settle();
    auto* page = dynamic_cast<CFrontEndClient*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    CDirectPlay* session = CNetwork::pDP;
    Tick();
    EXPECT_EQ(page->_pPlayers->GetSize(), 2);

    int32_t size = 0, sum = 0;
    // The sum starts from the seed, so it matches only an announcement that carries the same 77.
    ASSERT_TRUE(lobby::FileChecksum("scenarios/sample.qzg", 77, size, sum));
    auto announce = [&](const char* name, int32_t seed, int32_t bytes, int32_t checksum) {
        ClearSent(transport);
        return FromRow(0, CQZSetScenarioEvent(seed, name, bytes, checksum));
    };
    // A confirmed pick before any file is open: ignored, but the list is built again.
    page->_nPlayersSeen = 2;
    FromRow(0, CQZSetCountryEvent(kGuestId, 30, true));
    EXPECT_EQ(session->_Players[1].country, -1);
    EXPECT_EQ(page->_nPlayersSeen, -1);
    Tick();
    EXPECT_EQ(page->_nPlayersSeen, 2);

    // Size or byte sum differs: the file is asked for, with this machine's row.
    for (const auto& [bytes, checksum] : {std::pair{size + 1, sum}, std::pair{size, sum + 1}}) {
        announce("scenarios\\sample", 77, bytes, checksum);
        EXPECT_EQ(page->_pScenario, nullptr);
        EXPECT_EQ(Sent(transport), std::vector<int>{CQZEVT_FILE_TRANSFER_REQUEST});
        EXPECT_EQ(page->_FileClient._ChosenFileName, "scenarios\\sample.qzg");
    }
    // A name that is not safe to write is never asked for nor opened.
    for (const char* name : {"..\\..\\evil", "/etc/passwd", "scenarios\\..\\..\\x", "C:stuff"}) {
        testing::internal::CaptureStderr();
        announce(name, 77, 10, 10);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not safe"), std::string::npos);
        EXPECT_TRUE(Sent(transport).empty()) << name;
        EXPECT_EQ(page->_pScenario, nullptr);
    }
    // The same bytes: the scenario opens; announced again only the seed changes.
    announce("scenarios\\sample", 77, size, sum);
    ASSERT_NE(page->_pScenario, nullptr);
    EXPECT_EQ(gFrontEnd._nSeed, 77);
    CFrontendScenario* open = page->_pScenario;
    // Size and sum of 1 fit no copy on disk, so the page must know the open scenario by its name,
    // in whatever case, and take just the seed without checking the file again.
    announce("SCENARIOS\\SAMPLE", 91, 1, 1);
    EXPECT_EQ(page->_pScenario, open);
    EXPECT_EQ(gFrontEnd._nSeed, 91);
    EXPECT_TRUE(Sent(transport).empty());

    // Another file asked for, then the open one announced again: it opens again.
    announce("scenarios\\full", 77, 1, 1);
    EXPECT_EQ(page->_pScenario, nullptr);
    announce("scenarios\\sample", 77, size, sum);
    ASSERT_NE(page->_pScenario, nullptr) << "the page waits for no file it had deleted";

    // Confirmed picks: the host's are taken; the same from another row is not.
    const CQZCountryID nation = page->_pScenario->GetNation(1);
    testing::internal::CaptureStderr();
    FromRow(1, CQZSetCountryEvent(kGuestId, nation, true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ignored"), std::string::npos);
    EXPECT_EQ(session->_Players[1].country, -1);
    FromRow(0, CQZSetCountryEvent(kGuestId, nation, true));
    EXPECT_EQ(session->_Players[1].country, nation);
    // The confirmed player is this machine's own, so the panel's selection follows to the same
    // shield.
    EXPECT_EQ(page->_pScenario->GetSelected(), 1);

    // The host's options: a value outside its table drops the message; a change shows.
    gpSettings->GetRecord().gameSpeed = 5;
    CQZSetOptionsEvent options;
    options.GetRecord()->values20[2] = 9;
    testing::internal::CaptureStderr();
    options._nOriginPlayer = 0;
    gFrontEnd.Update(&options);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 5);
    const size_t lines = page->_pChat->GetSize();
    CQZSetOptionsEvent fine;
    // The whole record is copied, so the two messages differ in word 2 alone: 9 lies outside its
    // table, 2 inside.
    std::memcpy(fine.GetRecord()->values20, options.GetRecord()->values20,
                sizeof fine.GetRecord()->values20);
    fine.GetRecord()->values20[2] = 2;
    fine._nOriginPlayer = 0;
    // The options are applied, and the event is still reported as not handled.
    EXPECT_EQ(gFrontEnd.Update(&fine), kNotHandled);
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 2);
    ASSERT_EQ(page->_pChat->GetSize(), lines + 1);
    EXPECT_NE(Lines(page->_pChat).back().find(TextStrings.GetString("FEOPT_GAMESPEED2")),
              std::string::npos);

    // Start is never the client's.
    for (int k = 0; k < 3; ++k) {
        Tick();
        EXPECT_TRUE(page->_pButtons[CFrontEndClient::kStart]->_bDisabled);
    }
    Click(828, 738);
    EXPECT_EQ(gFrontEnd.GetPageId(), 6);

    // Removal of another row changes nothing; of this row, the box and back.
    EXPECT_EQ(FromRow(0, CQZIntEvent(CQZEVT_LOBBY_REMOVE_PLAYER, ALLID, 0)), kNotHandled);
    EXPECT_EQ(gFrontEnd.GetPageId(), 6);
    const int windows = gpInterface->_Windows.GetSize();
    FromRow(0, CQZIntEvent(CQZEVT_LOBBY_REMOVE_PLAYER, ALLID, 1));
    EXPECT_NE(gFrontEnd.GetPageId(), 6);
    ASSERT_EQ(gpInterface->_Windows.GetSize(), windows + 1);
    EXPECT_NE(dynamic_cast<CBanMsg*>(*gpInterface->_Windows.Tail()), nullptr);
    EXPECT_FALSE(CNetwork::IsConnected());
}

TEST_F(FrontEndRun, APlayerRowCutsItsNameAt215PixelsAndShowsItsCountryLive)
{
    Start();
    gFrontEnd.Deactivate();
    ClientSession();
    CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp");
    ASSERT_NE(font, nullptr);
    // A name of exactly the width, whatever the glyphs' widths: wide letters, then the rest
    // made up from the narrow ones by a search over the pixels left.
    const int width = CPlayerEntry::kNameWidth;
    const std::string narrow = "abcdefghijklnopqrstuvwxyz.,'!:;";
    std::string fill;
    for (std::string wide; fill.empty() && font->Length(wide.c_str()) <= width; wide += "m") {
        // For each count of wide letters, the pixels left are to be filled exactly. A longer run
        // of wide letters is tried only when the narrow ones cannot make up the rest.
        const int left = width - font->Length(wide.c_str());
        // made[n]: a text of n pixels from the narrow letters, when one was found.
        std::vector<std::string> made(static_cast<size_t>(left) + 1);
        std::vector<bool> found(static_cast<size_t>(left) + 1, false);
        found[0] = true;
        // Each width that can be reached is extended by one letter. Were 'a' 3 pixels wide and 'b'
        // 5, a rest of 8 would be reached from 0 by way of 3 and give "ab". Going upwards works
        // because a letter never leads back to a smaller width.
        for (int n = 0; n < left; ++n) {
            if (!found[static_cast<size_t>(n)])
                continue;
            for (char c : narrow) {
                const int next = n + font->Length(std::string(1, c).c_str());
                if (next <= left && !found[static_cast<size_t>(next)]) {
                    found[static_cast<size_t>(next)] = true;
                    made[static_cast<size_t>(next)] = made[static_cast<size_t>(n)] + c;
                }
            }
        }
        if (found[static_cast<size_t>(left)])
            fill = made[static_cast<size_t>(left)] + wide;
    }
    // The search adds up the widths of single letters, so the finished text is measured once more
    // as a whole.
    ASSERT_EQ(font->Length(fill.c_str()), CPlayerEntry::kNameWidth)
        << "a name of exactly 215 pixels";
    CPlayerEntry whole(font, fill.c_str(), 1);
    EXPECT_EQ(std::string(whole.GetShownName()), fill);
    // One letter too many: the name is cut back to what fits, and the dots are added beyond the
    // 215 pixels instead of taking room from the name.
    CPlayerEntry cut(font, (fill + "m").c_str(), 1);
    EXPECT_EQ(std::string(cut.GetShownName()), fill.substr(0, fill.size()) + "...");

    // A click just right of the name still selects.
    CPlayerEntry guest(font, "Guest", 1);
    guest.MoveTo(100, 200);
    // The clickable part reaches 20 pixels past the name's own width, so 20 selects and 21 does
    // not. The event counts as not handled either way.
    for (const auto& [dx, taken] : {std::pair{20, true}, std::pair{21, false}}) {
        guest._bSelected = false;
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, CPoint(100 + guest.GetWidth() + dx, 204));
        EXPECT_EQ(guest.Update(&up), kNotHandled);
        EXPECT_EQ(guest._bSelected, taken) << dx;
    }

    // No country: the no-selection text in its own colour, right-aligned to 216.
    CImage* buffer = CVideo::pBackBuffer;
    ASSERT_NE(buffer, nullptr);
    // Counts the pixels of one colour inside the row's rectangle. The pitch is in bytes, so the
    // line offset is added before the pointer is read as 16-bit pixels. A buffer that cannot be
    // locked counts as 0.
    auto count = [&](unsigned short colour) {
        const unsigned char* pixels = buffer->Lock();
        int found = 0;
        for (int y = 200; pixels != nullptr && y < 200 + font->GetCellHeight(); ++y)
            for (int x = 100; x < 100 + CPlayerEntry::kRowWidth; ++x)
                found += reinterpret_cast<const unsigned short*>(
                             pixels + ptrdiff_t(y) * buffer->_nPitch)[x] == colour;
        buffer->Unlock();
        return found;
    };
    buffer->Fill16Bit(0);
    guest.Draw(0);
    const unsigned short rust = CVideo::TrueToHigh(192, 64, 0);
    EXPECT_GT(count(rust), 0);
    // The entry was made for row 1 and is not told of the change; it has to look the country up in
    // the session each time it draws. The buffer is cleared first so that the earlier text is not
    // counted.
    CNetwork::pDP->_Players[1].country = CCountryDB::TagToID("ENG");
    buffer->Fill16Bit(0);
    guest.Draw(0);
    EXPECT_EQ(count(rust), 0) << "a confirmed pick shows on the next draw";
}

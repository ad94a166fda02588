// The game session over a fake transport: the player table, the start handshake, ping and lag,
// and which received events are posted.
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "events/event_catalogue.h"
#include "events/event_classes.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "net/fake_transport.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace net_test;

// What is left of an event once it has been taken off the queue and deleted. The origin is a row
// of the player table, not a DPID: a message from DPID 2 shows up here as 1.
struct Posted {
    int type;
    int origin;
};

// Takes every event off the scheduler's queue.
std::vector<Posted> TakePosted()
{
    // Pop hands the event over to the caller, so each one is copied and then deleted here. The
    // queue is empty afterwards, and a second call returns just what was posted in between. Tests
    // that need an event's flags, target or text pop it themselves.
    std::vector<Posted> posted;
    while (CQZEvent* event = gEventScheduler.Pop()) {
        posted.push_back({event->GetType(), event->_nOriginPlayer});
        delete event;
    }
    return posted;
}

int CountOf(const std::vector<Posted>& posted, int type)
{
    int count = 0;
    for (const Posted& event : posted)
        count += event.type == type ? 1 : 0;
    return count;
}

// One session over a fake transport, installed as CNetwork::pDP because the static functions of
// CNetwork work on that pointer. SetUp leaves the session unconnected; a test that needs players
// calls Open first.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests change globals such as CQZGame::_inGame and do not put them back, so the game is
        // reset both before and after each test.
        ResetGame();
        transport = new FakeTransport;
        // The fixture deletes the session but never the transport, which goes with its last
        // holder: the session or a group made on it.
        session = new CDirectPlay(transport, nullptr);
        CNetwork::pDP = session;
    }
    void TearDown() override
    {
        // The session is deleted while CNetwork::pDP still points to it; the pointer is cleared
        // before the game is reset, so the reset finds no session.
        delete session;
        CNetwork::pDP = nullptr;
        ResetGame();
    }

    // Connected, with rows 0 to names.size() - 1 of DPIDs 1, 2, ...; row 0 is the host's.
    void Open(bool host, int local, const std::vector<std::string>& names)
    {
        // Writes the connected state straight into the session, without a join. Row r gets DPID r
        // + 1 and country r + 10, so the client of DPID 2 sits in row 1 and plays country 11.
        // Calling it again rewrites the named rows only: rows beyond them, and the booted and lag
        // values, stay as they were.
        session->_bConnected = true;
        session->_bHost = host;
        session->_nPlayers = static_cast<int>(names.size());
        for (int row = 0; row < session->_nPlayers; ++row) {
            session->_Players[row].dpid = static_cast<DPID>(row + 1);
            session->_Players[row].name = names[static_cast<size_t>(row)];
            session->_Players[row].country = row + 10;
            // The flag goes to DPID 1 whichever side the local machine is on, since a client also
            // has to recognise the host's player among its senders.
            transport->flags[static_cast<DPID>(row + 1)] = row == 0 ? DPPLAYER_SERVERPLAYER : 0;
        }
        // The local row and the local DPID must name the same player, one counting from 0 and the
        // other from 1.
        session->_nLocalPlayer = local;
        session->_LocalDPID = static_cast<DPID>(local + 1);
    }

    std::vector<int> SentCodes()
    {
        // Events meant for the network wait in the scheduler's external list. Without this step
        // the transport would not have seen them yet and their codes would be missing.
        gEventScheduler.EmptyExternalList();
        return transport->SentCodes();
    }

    // Constructed with the fixture, before SetUp installs the session, and destroyed after
    // TearDown has cleared the pointer.
    CNetwork facade{1}; // over the test's session
    FakeTransport* transport = nullptr;
    CDirectPlay* session = nullptr;
};

TEST_F(SessionTest, HostOrNot)
{
    // IsHost also answers true when there is no connection or no session at all, so a machine on
    // its own counts as its own host. AmITheHost does not stretch that far and stays false after
    // the shutdown.
    EXPECT_TRUE(CNetwork::IsHost()); // not connected
    Open(false, 1, {"host", "me"});
    EXPECT_FALSE(CNetwork::IsHost());
    session->ShutdownConnection();
    EXPECT_TRUE(CNetwork::IsHost());
    EXPECT_FALSE(CNetwork::AmITheHost());
    CNetwork::pDP = nullptr;
    EXPECT_TRUE(CNetwork::IsHost());
    CNetwork::pDP = session;
}

TEST_F(SessionTest, RemovingARowMovesTheOthersDownAndResendsThem)
{
    Open(true, 0, {"a", "b", "c", "d"});
    // Row 3, "d", moves down to row 2 and the freed last row is blanked to DPID 0 and country -1.
    // With true as the second argument the host sends one code 8 for each of the three rows left,
    // including rows 0 and 1, which did not move.
    session->RemovePlayerData(2, true);
    ASSERT_EQ(session->_nPlayers, 3);
    EXPECT_EQ(session->_Players[0].name, "a");
    EXPECT_EQ(session->_Players[1].name, "b");
    EXPECT_EQ(session->_Players[2].name, "d");
    EXPECT_EQ(session->_Players[3].dpid, 0u);
    EXPECT_EQ(session->_Players[3].country, -1);
    EXPECT_EQ(SentCodes(), (std::vector<int>{8, 8, 8}));
}

TEST_F(SessionTest, AStoredRowMustLieInTheTable)
{
    Open(false, 1, {"host", "me"});
    // One row as it may arrive from the network, and whether it may be stored. Each refused case
    // spoils a single field of the sound row: index 32 and count 33 lie just past what the table
    // accepts.
    struct Case {
        const char* what;
        int index;
        int count;
        int32_t country;
        bool terminated;
        bool stored;
    };
    const Case cases[] = {
        {"a sound row", 2, 3, 5, true, true},
        {"no country", 2, 3, -1, true, true},
        {"index past the table", 32, 3, 5, true, false},
        {"negative index", -1, 3, 5, true, false},
        {"no players", 2, 0, 5, true, false},
        {"too many players", 2, 33, 5, true, false},
        {"unterminated name", 2, 3, 5, false, false},
        {"no such country", 2, 3, 400, true, false},
    };
    for (const Case& c : cases) {
        Open(false, 1, {"host", "me"});
        // Open refills rows 0 and 1 and puts the count back to 2, but leaves row 2 alone. It is
        // blanked here so that a row stored by an earlier case cannot pass for this one's.
        session->_Players[2] = DPPLAYER{};
        DPPLAYERSend row{};
        row.index = c.index;
        row.dpid = 7;
        row.playerCount = c.count;
        row.country = c.country;
        // Filling the whole array leaves no terminator in it; a terminated case then gets one at
        // position 5, which makes the name "xxxxx". Without one, reading the name as a string
        // would run past the field.
        std::memset(row.name, 'x', sizeof row.name);
        if (c.terminated)
            row.name[5] = '\0';
        session->StorePlayerData(&row);
        // A stored row raises the count from 2 to the 3 it carries; a refused one must change
        // neither the count nor the row.
        EXPECT_EQ(session->_nPlayers, c.stored ? 3 : 2) << c.what;
        EXPECT_EQ(session->_Players[2].dpid, c.stored ? 7u : 0u) << c.what;
    }
}

TEST_F(SessionTest, PingsAndLag)
{
    Open(true, 0, {"host", "a", "b"});
    session->_Players[1].booted = true;
    session->_Players[1].lag = 990;
    session->_Players[2].lag = 5000; // not booted: never counted
    session->_Players[0].lag = 5000; // the local row
    // Row 1 is the only row that is both booted and remote, so its 990 and the 10 passed in decide
    // the answer. The 5000 in the other two rows would otherwise be far more than enough.
    EXPECT_TRUE(CNetwork::CheckLag(0, 10));
    EXPECT_EQ(session->_Players[2].lag, 5000);
    session->_Players[1].lag = 50;
    // A ping puts the lag of its row back to 0, and 10 more on top of that is no reason for alarm.
    CNetwork::HandlePing(1);
    EXPECT_EQ(session->_Players[1].lag, 0);
    EXPECT_FALSE(CNetwork::CheckLag(0, 10));
    session->_Players[1].booted = false;
    session->_Players[1].lag = 2000;
    // The same row with 2000 no longer matters once it is not booted.
    EXPECT_FALSE(CNetwork::CheckLag(0, 10));
    // With three rows the valid numbers are 0 to 2. Both calls must simply return.
    CNetwork::HandlePing(3); // no such row
    CNetwork::HandlePing(-1);
}

TEST_F(SessionTest, TheHostStartsTheGameOnceEveryRowIsBooted)
{
    Open(true, 0, {"host", "a", "b"});
    // Starting the game sends code 1 to the others and marks the host's own row booted at once;
    // the host has nobody else to report it.
    session->SendStartGame();
    EXPECT_EQ(SentCodes(), std::vector<int>{1});
    EXPECT_TRUE(session->_Players[0].booted);
    CNetwork::EnableCheckForPlayers();
    // The check runs before each report, when at least one client is still unbooted, so no start
    // may be posted yet.
    for (DPID client : {2u, 3u}) {
        facade.CheckForPlayers(nullptr);
        EXPECT_EQ(CountOf(TakePosted(), CQZEVT_GAME_STARTED), 0);
        // A boot-up report names its player by DPID, here 2 and 3, while the player start further
        // down names a row.
        CQZBootUpEvent ready(CQZEVT_BOOTUP_READY, client);
        EXPECT_EQ(session->Update(&ready), kHandled);
    }
    facade.CheckForPlayers(nullptr);
    // The second call shows that the start is posted once only: the check switches itself off when
    // it succeeds. The loop emptied the queue, so what is counted below was posted after the last
    // check that still found a row missing.
    facade.CheckForPlayers(nullptr);
    const std::vector<Posted> posted = TakePosted();
    EXPECT_EQ(CountOf(posted, CQZEVT_GAME_STARTED), 1);
    EXPECT_EQ(CountOf(posted, CQZEVT_BOOTUP_READY), 1);
    EXPECT_FALSE(session->_bCheckForPlayers);

    // Every row started: the clocks start.
    for (uint32_t row = 0; row < 3; ++row) {
        CQZBootUpEvent start(CQZEVT_PLAYER_START, row);
        EXPECT_EQ(session->Update(&start), kHandled);
        // Taking the events each time ties the count to this row's start. Rows 0 and 1 post no
        // clock start; row 2 completes the table and posts one.
        EXPECT_EQ(CountOf(TakePosted(), CQZEVT_START_GAME_TIMER), row == 2 ? 1 : 0);
    }
}

TEST_F(SessionTest, AClientSendsItsBootUpOnceAndLeavesTheStartToTheHost)
{
    Open(false, 1, {"host", "me"});
    CNetwork::EnableCheckForPlayers();
    facade.CheckForPlayers(nullptr);
    // A client does not wait for the other rows, so its first check already reports it ready. The
    // second must not report it again.
    facade.CheckForPlayers(nullptr);
    EXPECT_EQ(CountOf(TakePosted(), CQZEVT_BOOTUP_READY), 1);
    CQZBootUpEvent start(CQZEVT_PLAYER_START, 1);
    // Counting the started rows is the host's work, so on a client the session leaves the event
    // unhandled.
    EXPECT_EQ(session->Update(&start), kNotHandled);
}

TEST_F(SessionTest, TheDepartingPlayerIsTheOneOfItsId)
{
    // Two players share a name, so only the DPID can tell them apart. DPID 2 is row 1: Bert moves
    // to row 1 and the other Anna, DPID 4, to row 2.
    Open(true, 0, {"host", "Anna", "Bert", "Anna"});
    DPMSG_DESTROYPLAYERORGROUP message{};
    message.dwType = DPSYS_DESTROYPLAYERORGROUP;
    message.dwPlayerType = DPPLAYERTYPE_PLAYER;
    message.dpId = 2; // the first Anna
    // DirectPlay gives its own notices DPID_SYSMSG as the sender, which sets them apart from
    // messages sent by players.
    transport->DeliverRaw(&message, sizeof message, DPID_SYSMSG);
    session->ReceiveMessage();
    ASSERT_EQ(session->_nPlayers, 3);
    EXPECT_EQ(session->_Players[1].name, "Bert");
    EXPECT_EQ(session->_Players[2].name, "Anna");
    EXPECT_EQ(session->_Players[2].dpid, 4u);
    EXPECT_TRUE(session->_bPlayersChanged);

    // An id that is in no row must leave the table as it is.
    message.dpId = 99; // nobody's
    transport->DeliverRaw(&message, sizeof message, DPID_SYSMSG);
    session->ReceiveMessage();
    EXPECT_EQ(session->_nPlayers, 3);
}

TEST_F(SessionTest, CountryControlMarksOnlyCountries)
{
    Open(true, 0, {"host", "a", "b"});
    session->_Players[0].country = 5;
    // A player without a country has to be skipped, as -1 would be an index in front of the array.
    // The marks are not row numbers plus one either: the country of row 2 gets 2, not 3.
    session->_Players[1].country = -1;
    session->_Players[2].country = 7;
    session->CountryControl();
    EXPECT_EQ(gCountryControl[5], 1);
    EXPECT_EQ(gCountryControl[7], 2);
    EXPECT_EQ(gCountryControl[0], 0);
}

// Who may send what, as the host and a client receive it.
TEST_F(SessionTest, WhoMaySendWhat)
{
    const DynamicID none{};
    struct Case {
        const char* what;
        bool host; // the receiving machine is the host
        DPID from; // 1 is the host's player, 2 and 3 clients'
        CQZEvent* event;
        bool posted;
    };
    const CList<int> noProvinces;
    const CList<CQZCountryID> noCountries;
    // A row that is well formed except for country 400, used to show that even the host's word is
    // refused when it names no such country.
    DPPLAYERSend row{};
    row.index = 1;
    row.dpid = 2;
    row.playerCount = 3;
    row.country = 400;
    std::strcpy(row.name, "me");
    // Nothing is wrong with the content of this copy, so the refusal of its case can only come
    // from the sender being a client.
    DPPLAYERSend soundRow = row;
    soundRow.country = 5;
    // Cases are refused for the sender's role or for what the event names. Chat lines, player
    // starts, transfer acks and pings name a row; boot-up reports and country choices name a DPID.
    // For the client of DPID 2 in row 1, a start naming 2 is therefore somebody else's, while a
    // boot-up naming 2 is its own.
    std::vector<Case> cases = {
        {"load game from a client", true, 2, new CQZGenericEvent(APPMSG_LOADGAME, ALLID), false},
        {"scenario from a client", true, 2, new CQZSetScenarioEvent(1, "x", 2, 3), false},
        {"player row from a client", true, 2, new CQZSendPlayerEvent(CQZEVT_PLAYER_DATA, soundRow),
         false},
        {"game start from a client", true, 2, new CQZGenericEvent(CQZEVT_GAME_STARTED, ALLID),
         false},
        {"clock start from a client", true, 2, new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID),
         false},
        {"268 from a client", true, 2, new CQZIntEvent(CQZEVT_LOBBY_REMOVE_PLAYER, ALLID, 1),
         false},
        {"day advance from a client", true, 2, new CQZIntEvent(CQZEVT_TIMER_DATE, ALLID, 1), false},
        {"chunk from a client", true, 2,
         new CQZPacketEvent(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, "ab", 1, 2), false},
        {"peace execution to a country from a client", true, 2,
         new CQZCreatePeaceOfferEvent(CQZEVT_EXEC_CREATE_PEACE_OFFER, CQZID(3, 5), none, none, 5, 6,
                                      noProvinces, noCountries),
         false},
        {"kill from the host", false, 1, new CQZIdentityEvent(CQZEVT_KILL, ALLID, NOID), false},
        {"kill from a client", true, 2, new CQZIdentityEvent(CQZEVT_KILL, ALLID, NOID), false},
        {"chat naming another row", true, 2, new CQZChatEvent("hi", 2, ALLID), false},
        {"chat naming its row", true, 2, new CQZChatEvent("hi", 1, ALLID), true},
        {"start naming another row", true, 2, new CQZBootUpEvent(CQZEVT_PLAYER_START, 2), false},
        {"start naming its row", true, 2, new CQZBootUpEvent(CQZEVT_PLAYER_START, 1), true},
        {"start naming no row", true, 2, new CQZBootUpEvent(CQZEVT_PLAYER_START, 7), false},
        {"boot-up naming another id", true, 2, new CQZBootUpEvent(CQZEVT_BOOTUP_READY, 3), false},
        {"boot-up naming its id", true, 2, new CQZBootUpEvent(CQZEVT_BOOTUP_READY, 2), true},
        {"country 400 from a client", true, 2, new CQZSetCountryEvent(2, 400, false), false},
        {"country 400 from the host", false, 1, new CQZSetCountryEvent(2, 400, true), false},
        {"player row naming country 400", false, 1, new CQZSendPlayerEvent(CQZEVT_PLAYER_DATA, row),
         false},
        {"a client's country for another id", true, 2, new CQZSetCountryEvent(3, 5, false), false},
        {"a client claiming the host's word", true, 2, new CQZSetCountryEvent(3, 5, true), false},
        {"the host's country for another row", false, 1, new CQZSetCountryEvent(2, 5, true), true},
        {"a client's own country", true, 2, new CQZSetCountryEvent(2, -1, false), true},
        {"war request to the diplomacy server", true, 2,
         new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, none, none, none, 5, 6, false),
         true},
        {"send date", true, 2,
         new CQZSetAllowedToSendDateEvent(CQZEVT_SET_SEND_DATE, CQZID(3, 6), 5, CDate()), true},
        {"ally request", true, 2,
         new CQZHonorAllianceEvent(CQZEVT_REQUEST_HONOR_ALLIANCE, CQZID(3, 6), none, none, none, 5,
                                   6),
         true},
        {"scenario from the host", false, 1, new CQZSetScenarioEvent(1, "x", 2, 3), true},
        {"transfer ack naming another row", true, 2,
         new CQZIntEvent(CQZEVT_FILE_TRANSFER_ACK, ALLID, 2), false},
        {"ping naming its row", true, 2, new CQZIntEvent(CQZEVT_PING, BASIC_CLIENT, 1), true},
        {"ping naming another row", true, 2, new CQZIntEvent(CQZEVT_PING, BASIC_CLIENT, 0), false},
        {"a client naming a winner", true, 2, new CQZWinnerEvent(5), false},
        {"a client ending the game without a winner", true, 2, new CQZWinnerEvent(-1), true},
        {"the host naming a winner", false, 1, new CQZWinnerEvent(5), true},
    };
    for (const Case& c : cases) {
        Open(c.host, c.host ? 0 : 1, {"host", "me", "other"});
        // Read before the delivery, after which the test does not touch the case's event again.
        // What is compared below is the event the session built from the message.
        const int type = c.event->GetType();
        ASSERT_TRUE(transport->Deliver(c.event, c.from)) << c.what;
        session->ReceiveMessage();
        const std::vector<Posted> posted = TakePosted();
        // This has to be an ASSERT, since the lines below read the first element.
        ASSERT_EQ(posted.size(), c.posted ? 1u : 0u) << c.what;
        if (c.posted) {
            EXPECT_EQ(posted[0].type, type) << c.what;
            // The origin comes from the transport's sender, not from anything the event says: DPID
            // 2 gives row 1.
            EXPECT_EQ(posted[0].origin, static_cast<int>(c.from) - 1) << c.what;
        }
    }
}

// Every machine runs a client's decision for its country at the same point of the same day: the
// host runs it where it comes among its days and sends it on from there; a client takes it only
// from the host. The host passes on no decision that is not the sender's to take, since the
// others take what it sends as its own. What is no such decision keeps its way.
TEST_F(SessionTest, AClientsDecisionForItsCountryReachesEveryMachineThroughTheHost)
{
    const DynamicID none{};
    // "posted" says whether the event reaches the local queue, "sentOn" whether it is also marked
    // to go out to the network when it runs.
    struct Case {
        const char* what;
        bool host, inGame;
        DPID from; // 1 is the host's player, 2 and 3 clients'
        CQZEvent* event;
        bool posted, sentOn;
    };
    // Country 11 belongs to row 1, so DPID 2 may decide for it and DPID 3, who plays country 12,
    // may not.
    const CQZID country(kCountryKind, 11);
    // The first two cases differ only in the sender: the host posts both, but passes on only the
    // owner's. The lobby case repeats the refused one with the game not running, and there the
    // event is posted.
    std::vector<Case> cases = {
        {"a client's decision at the host", true, true, 2,
         new CQZIntEvent(CQZEVT_ESTABLISHMENT, country, 2), true, true},
        {"a client's decision for another country", true, true, 3,
         new CQZIntEvent(CQZEVT_ESTABLISHMENT, country, 2), true, false},
        {"the host's sending on at a client", false, true, 1,
         new CQZIntEvent(CQZEVT_ESTABLISHMENT, country, 2), true, false},
        {"another client's decision at a client", false, true, 3,
         new CQZIntEvent(CQZEVT_ESTABLISHMENT, country, 2), false, false},
        {"another client's decision in the lobby", false, false, 3,
         new CQZIntEvent(CQZEVT_ESTABLISHMENT, country, 2), true, false},
        {"a client's chat line at the host", true, true, 2, new CQZChatEvent("hi", 1, ALLID), true,
         false},
        {"a client's request to a server", true, true, 2,
         new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, none, none, none, 11, 12, false),
         true, false},
    };
    for (const Case& c : cases) {
        Open(c.host, c.host ? 0 : 1, {"host", "me", "other"});
        // The rule depends on a running game, so each case sets the flag either way rather than
        // inheriting it from the case before.
        CQZGame::_inGame = c.inGame;
        ASSERT_TRUE(transport->Deliver(c.event, c.from)) << c.what;
        session->ReceiveMessage();
        int posted = 0;
        // Popped by hand because TakePosted would drop the two flags checked here.
        while (CQZEvent* event = gEventScheduler.Pop()) {
            ++posted;
            EXPECT_EQ(event->_bSendToNetwork, c.sentOn) << c.what;
            EXPECT_TRUE(event->_bProcessLocally) << c.what;
            delete event;
        }
        EXPECT_EQ(posted, c.posted ? 1 : 0) << c.what;
    }
}

// The host's days and a client's decision leave the host in the order it ran them: the client's
// own machine, which only sent its decision, runs it there too.
TEST_F(SessionTest, TheHostSendsAClientsDecisionOnBetweenTheDaysItRanItBetween)
{
    Open(true, 0, {"host", "me"});
    CQZGame::_inGame = true;
    const auto advance = [] {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
    };
    advance();
    // The first day runs to its end before the decision arrives.
    gEventScheduler.ProcessAll();
    // The decision comes from DPID 2 for country 11, its own, which makes it one the host sends
    // on.
    ASSERT_TRUE(transport->Deliver(new CQZIntEvent(CQZEVT_ESTABLISHMENT, CQZID(3, 11), 2), 2));
    session->ReceiveMessage();
    // The second day is queued behind the decision, which has been received but not yet run. One
    // ProcessAll then runs both in that order, and the codes sent must show the decision between
    // the two days.
    advance();
    gEventScheduler.ProcessAll();
    EXPECT_EQ(SentCodes(), (std::vector<int>{CQZEVT_TIMER_DATE, CQZEVT_ESTABLISHMENT,
                                             CQZEVT_TIMER_DATE}));
}

TEST_F(SessionTest, ShortAndOversizedMessagesAreSkipped)
{
    Open(true, 0, {"host", "a"});
    // One message is too short to be an event, the other a single byte over BIG_ENOUGH. One
    // receive call gets both, and neither may reach the queue.
    const uint8_t tiny[3] = {0x3F, 0, 0};
    transport->DeliverRaw(tiny, sizeof tiny, 2);
    std::vector<uint8_t> huge(BIG_ENOUGH + 1, 0x3F);
    transport->DeliverRaw(huge.data(), huge.size(), 2);
    session->ReceiveMessage();
    EXPECT_TRUE(TakePosted().empty());
}

} // namespace

namespace {

// A client that has just joined: its own row and the host's reach it with the host's table, while
// both machines already ping. No ping names a row its sender does not hold, and one from a
// player the table lacks yet is no fault; both count once the table has arrived.
TEST_F(SessionTest, PingsWaitForThePlayerTable)
{
    Open(true, 0, {"host", "guest"});
    auto* clientLine = new FakeTransport;
    // A second machine in the same process. Only one session can be CNetwork::pDP at a time, so
    // the helpers below switch the pointer to the machine that is acting. The session takes its
    // transport with it when the test ends.
    CDirectPlay client(clientLine, nullptr);
    client._bConnected = true;
    client._nPlayers = 1; // as a join leaves it: one empty row
    client._LocalDPID = 2;
    clientLine->flags[1] = DPPLAYER_SERVERPLAYER;

    // What one machine sent, received by the other; answers the events it posted.
    auto carry = [&](FakeTransport* from, DPID sender, CDirectPlay& to, FakeTransport* line) {
        gEventScheduler.EmptyExternalList();
        for (FakeTransport::Message& message : from->sent) {
            // The receiver judges a message by its sender, so the sending machine's DPID is
            // stamped on before the message changes lines.
            message.from = sender;
            line->inbox.push_back(message);
        }
        // Otherwise the next carry would deliver the same messages again.
        from->sent.clear();
        CNetwork::pDP = &to;
        to.ReceiveMessage();
        std::vector<Posted> posted = TakePosted();
        CNetwork::pDP = session;
        return posted;
    };
    // Flushes the ping while the pinging machine is the current session, so that it leaves on that
    // machine's line. The pointer stays there afterwards; the carry that follows each ping sets it
    // back to the host's session.
    auto ping = [](CDirectPlay& machine) {
        CNetwork::pDP = &machine;
        const bool sent = CNetwork::SendPing();
        gEventScheduler.EmptyExternalList();
        return sent;
    };

    EXPECT_FALSE(ping(client)) << "the client's row has not come";
    EXPECT_TRUE(clientLine->sent.empty());
    EXPECT_TRUE(carry(clientLine, 2, *session, transport).empty());

    // This ping names row 0, held by DPID 1, which the client's table does not have yet. It is
    // passed over without being posted and without counting as dropped.
    ASSERT_TRUE(ping(*session));
    EXPECT_TRUE(carry(transport, 1, client, clientLine).empty());
    EXPECT_EQ(client._nDropped, 0) << "a ping from a player the table lacks yet is no fault";

    for (int row = 0; row < 2; ++row) {
        DPPLAYERSend send{};
        send.index = row;
        send.dpid = static_cast<DPID>(row + 1);
        send.playerCount = 2;
        send.country = -1;
        std::strcpy(send.name, row == 0 ? "host" : "guest");
        client.StorePlayerData(&send);
    }
    // The client learns its own row from the table: the row stored with DPID 2 matches its local
    // DPID. From here on it can send pings.
    ASSERT_EQ(client._nLocalPlayer, 1);

    ASSERT_TRUE(ping(client));
    std::vector<Posted> posted = carry(clientLine, 2, *session, transport);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, CQZEVT_PING);
    // Each side resolves the sender in its own table: the client is row 1 for the host, and the
    // host is row 0 for the client below.
    EXPECT_EQ(posted[0].origin, 1);
    ASSERT_TRUE(ping(*session));
    posted = carry(transport, 1, client, clientLine);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].origin, 0);
    EXPECT_EQ(session->_nDropped, 0);
    EXPECT_EQ(client._nDropped, 0);
}

// The host's lobby and one client's as players come and go: the client's table follows the
// host's rows, and the game starts with the players that stayed.
TEST_F(SessionTest, LobbyChurn)
{
    auto* clientLine = new FakeTransport;
    CDirectPlay client(clientLine, nullptr);
    client._bConnected = true;
    client._nPlayers = 0;
    client._LocalDPID = 3; // B
    clientLine->flags[1] = DPPLAYER_SERVERPLAYER;

    session->_bConnected = true;
    session->_bHost = true;
    // Both tables start empty. The host fills its own from the transport's player list, and the
    // client gets its rows only through carry.
    session->_nPlayers = 0;
    session->_LocalDPID = 1;
    transport->localId = 1;
    transport->flags[1] = DPPLAYER_SERVERPLAYER;

    // What the host sent reaches the client; the client's table takes the rows.
    auto carry = [&] {
        gEventScheduler.EmptyExternalList();
        for (FakeTransport::Message& message : transport->sent) {
            message.from = 1;
            clientLine->inbox.push_back(message);
        }
        transport->sent.clear();
        CNetwork::pDP = &client;
        client.ReceiveMessage();
        while (CQZEvent* event = gEventScheduler.Pop()) {
            // No front end runs here to handle the player rows, so the helper stores them itself.
            // The row is copied out because the event is deleted at the end of the pass.
            if (event->GetType() == CQZEVT_PLAYER_DATA) {
                DPPLAYERSend row{};
                std::memcpy(&row,
                            &static_cast<const CQZSendPlayerEventData*>(event->GetData())->value20,
                            sizeof row);
                client.StorePlayerData(&row);
            }
            delete event;
        }
        CNetwork::pDP = session;
    };
    // The transport tells each machine of a departure separately, so the test calls this once for
    // the host and once for the client. Events posted on the way are thrown away.
    auto leaves = [&](CDirectPlay& machine, FakeTransport* line, DPID id, const char* name) {
        DPMSG_DESTROYPLAYERORGROUP message{};
        message.dwType = DPSYS_DESTROYPLAYERORGROUP;
        message.dwPlayerType = DPPLAYERTYPE_PLAYER;
        message.dpId = id;
        message.dpnName.lpszShortNameA = const_cast<char*>(name);
        line->DeliverRaw(&message, sizeof message, DPID_SYSMSG);
        CNetwork::pDP = &machine;
        machine.ReceiveMessage();
        TakePosted();
        CNetwork::pDP = session;
    };
    auto ids = [](const CDirectPlay& machine) {
        std::vector<DPID> found;
        for (int row = 0; row < machine._nPlayers; ++row)
            found.push_back(machine._Players[row].dpid);
        return found;
    };

    transport->players = {{1, "Host"}, {2, "Anna"}, {3, "Anna"}};
    session->EnumPlayer();
    carry();
    EXPECT_EQ(ids(*session), (std::vector<DPID>{1, 2, 3}));
    EXPECT_EQ(ids(client), ids(*session));
    // The local player is the second Anna, DPID 3, found by id although another row has the same
    // name.
    EXPECT_EQ(client._nLocalPlayer, 2);

    // The first Anna leaves; the other keeps her row on both machines.
    transport->players = {{1, "Host"}, {3, "Anna"}};
    // Both machines drop the row before the host's resent rows arrive. Those must land on the rows
    // the client already has: DPID 3 moves from row 2 to row 1 and the count stays at 2, not 3.
    leaves(*session, transport, 2, "Anna");
    leaves(client, clientLine, 2, "Anna");
    carry();
    EXPECT_EQ(ids(*session), (std::vector<DPID>{1, 3}));
    EXPECT_EQ(client._nPlayers, 2);
    EXPECT_EQ(ids(client), ids(*session));
    EXPECT_EQ(client._nLocalPlayer, 1);

    // C joins.
    transport->players = {{1, "Host"}, {3, "Anna"}, {4, "Carl"}};
    // Listing the players again must add only DPID 4 and leave the rows of 1 and 3 as they are.
    session->EnumPlayer();
    carry();
    EXPECT_EQ(ids(*session), (std::vector<DPID>{1, 3, 4}));
    EXPECT_EQ(ids(client), ids(*session));

    // The game starts once the three remaining rows are booted.
    session->SendStartGame();
    CNetwork::EnableCheckForPlayers();
    // The host's row is booted by its own start, so reports from 3 and 4 complete the table. DPID
    // 2 has left and must not be waited for.
    for (DPID id : {3u, 4u}) {
        CQZBootUpEvent ready(CQZEVT_BOOTUP_READY, id);
        session->Update(&ready);
    }
    facade.CheckForPlayers(nullptr);
    EXPECT_EQ(CountOf(TakePosted(), CQZEVT_GAME_STARTED), 1);
    gEventScheduler.EmptyExternalList();
}

} // namespace

namespace {

// Holds single entries of the event table to their sender by code number, without a session. A
// changed entry shows up here by its code, even where no message case above covers it.
TEST(SenderColumn, WhoMaySendACode)
{
    const struct {
        int code;
        EventSender sender;
    } cases[] = {
        {0, EventSender::Anyone},      {1, EventSender::HostOnly},
        {3, EventSender::Anyone},      {7, EventSender::LocalOnly},
        {8, EventSender::HostOnly},    {9, EventSender::LocalOnly}, // never sent
        {21, EventSender::HostOnly},                                // a shield change of the lobby
        {23, EventSender::LocalOnly},  {27, EventSender::LocalOnly},
        {138, EventSender::LocalOnly}, {153, EventSender::Anyone},
        {158, EventSender::LocalOnly}, {161, EventSender::LocalOnly},
        {178, EventSender::Anyone},    {195, EventSender::Anyone},
        {196, EventSender::Anyone},    {212, EventSender::HostExecution},
        {199, EventSender::Anyone},    {262, EventSender::HostOnly},
        {263, EventSender::Anyone},    {269, EventSender::HostOnly},
        {271, EventSender::Anyone},    {273, EventSender::HostOnly},
        {274, EventSender::Anyone},    {277, EventSender::HostOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEventTypeInfo(c.code)->sender, c.sender) << c.code;
    // What the host decides or its servers execute for a country comes from the host alone:
    // a reinforcement and a tax are requests to the investment server, a joined alliance, a
    // declared war and a civil war's division are the host's, and so are scripted effects.
    for (int code : {105, 291})
        EXPECT_EQ(GetEventTypeInfo(code)->sender, EventSender::HostExecution) << code;
    for (int code : {204, 213, 394, 417, 418})
        EXPECT_EQ(GetEventTypeInfo(code)->sender, EventSender::HostOnly) << code;
    // A saved game's unit under construction is finished by the host; a unit built in play,
    // and the call to the guarantors, each machine makes itself.
    EXPECT_EQ(GetEventTypeInfo(68)->sender, EventSender::HostOnly);
    EXPECT_EQ(GetEventTypeInfo(179)->sender, EventSender::LocalOnly);
    // An army built on a fleet is built by nothing.
    EXPECT_EQ(GetEventTypeInfo(98)->sender, EventSender::LocalOnly);
}

} // namespace

namespace {

TEST_F(SessionTest, APlayerLeavingARunningGameKeepsItsRowUnbooted)
{
    Open(false, 1, {"host", "me", "other"});
    for (int row = 0; row < 3; ++row)
        session->_Players[row].booted = true;
    // In the lobby a departure removes the row and moves the others down. In a running game the
    // row stays, so the numbers of the remaining rows keep their meaning.
    CQZGame::_inGame = true;
    DPMSG_DESTROYPLAYERORGROUP message{};
    message.dwType = DPSYS_DESTROYPLAYERORGROUP;
    message.dwPlayerType = DPPLAYERTYPE_PLAYER;
    for (DPID id : {3u, 1u}) {
        message.dpId = id;
        transport->DeliverRaw(&message, sizeof message, DPID_SYSMSG);
    }
    // One call receives both departures, which post a chat line each. DPID 3 is row 2 and loses
    // its booted mark.
    session->ReceiveMessage();
    EXPECT_EQ(session->_nPlayers, 3);
    EXPECT_FALSE(session->_Players[2].booted);
    EXPECT_TRUE(session->_Players[0].booted); // the host's row: the line, the question
    EXPECT_EQ(CountOf(TakePosted(), APPMSG_CHATSTRING), 2);
}

} // namespace

namespace {

// The console's player groups: numbers 0 to 9, made on an open session only.
TEST_F(SessionTest, GroupsNeedAnOpenSessionAndANumberFrom0To9)
{
    // SetUp has not connected the session, so even a valid number is refused, and the transport is
    // not asked at all.
    EXPECT_FALSE(session->CreateGroup("closed", 3));
    EXPECT_FALSE(session->SendMessageToGroup("hello", 3));
    EXPECT_TRUE(transport->groupCalls.empty());

    Open(true, 0, {"host", "a"});
    // The nearest numbers on either side of the range.
    for (int number : {-1, 10}) {
        EXPECT_FALSE(session->CreateGroup("out", number)) << number;
        EXPECT_FALSE(session->CloseGroup(number)) << number;
        EXPECT_FALSE(session->AddPlayerToGroup(2, number)) << number;
        EXPECT_FALSE(session->RemovePlayerFromGroup(2, number)) << number;
        EXPECT_FALSE(session->SendMessageToGroup("hello", number)) << number;
    }
    // Closing a number that has no group counts as success, while adding a player to one fails.
    // Neither reaches the transport.
    EXPECT_TRUE(session->CloseGroup(4)); // none to close
    EXPECT_FALSE(session->AddPlayerToGroup(2, 4));
    EXPECT_TRUE(transport->groupCalls.empty());

    transport->createGroupAnswer = DPERR_EMULATION_FAILED;
    EXPECT_FALSE(session->CreateGroup("refused", 4));
    // A creation the transport refused must leave no group behind, so there is nothing to send to.
    EXPECT_FALSE(session->SendMessageToGroup("hello", 4));
    EXPECT_EQ(TakePosted().size(), 0u);
}

TEST_F(SessionTest, AGroupTakesPlayersAndChatLines)
{
    Open(false, 1, {"host", "me", "other"});
    ASSERT_TRUE(session->CreateGroup("allies", 2));
    EXPECT_TRUE(session->AddPlayerToGroup(3, 2));
    // DPID 1 was never added, yet the removal is passed to the transport. The calls carry the
    // transport's id, 100, in place of the console's number 2.
    EXPECT_TRUE(session->RemovePlayerFromGroup(1, 2));
    EXPECT_EQ(transport->groupCalls,
              (std::vector<std::string>{"create allies", "add 100 3", "remove 100 1"}));

    // The line goes from this machine's row to the group, here and on the other machines.
    ASSERT_TRUE(session->SendMessageToGroup("hello", 2));
    CQZEvent* line = gEventScheduler.Pop();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), APPMSG_CHATSTRING);
    // The target holds the transport's group id, while the record below holds the sender's row, 1.
    EXPECT_EQ(line->GetTarget(), CQZID(kFrontEndKind, 100));
    const auto* record = static_cast<const CQZChatEventData*>(line->GetData());
    EXPECT_EQ(record->int20, 1);
    EXPECT_STREQ(static_cast<CQZChatEvent*>(line)->GetText(), "hello");
    EXPECT_TRUE(line->_bProcessLocally);
    EXPECT_TRUE(line->_bSendToNetwork);
    delete line;

    // Making a group of a number in use replaces it; closing takes it down.
    transport->groupCalls.clear();
    // The old group is taken down before the new one is made, so number 2 now stands for the
    // transport's id 101. Closing it must destroy 101.
    ASSERT_TRUE(session->CreateGroup("friends", 2));
    EXPECT_TRUE(session->CloseGroup(2));
    EXPECT_FALSE(session->SendMessageToGroup("hello", 2));
    EXPECT_EQ(transport->groupCalls,
              (std::vector<std::string>{"destroy 100", "create friends", "destroy 101"}));
    EXPECT_EQ(TakePosted().size(), 0u);
}

TEST_F(SessionTest, AGroupOutlivingTheConnectionKeepsItsTransport)
{
    Open(true, 0, {"host", "a"});
    bool deleted = false;
    // The fake reports its own end through this pointer to a local variable, so it has to die
    // before the test returns; closing the group below sees to that.
    transport->deleted = &deleted;
    ASSERT_TRUE(session->CreateGroup("late", 7));
    session->ShutdownConnection();
    // The session has let go of the transport, but the group still holds it. The last call is
    // still the creation, so the shutdown did not destroy the group either.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(transport->groupCalls.back(), "create late");
    // Gives up the last hold on the transport. The fixture's transport pointer is dangling from
    // here on, and TearDown does not use it.
    session->CloseGroup(7);
    EXPECT_TRUE(deleted);
}

} // namespace

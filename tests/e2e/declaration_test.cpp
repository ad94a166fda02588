// A declaration of war between two programs on 127.0.0.1 over the real transport: the host in a
// child process plays B, the client in this one plays A. Both write down what they end with.
#include "country/country.h"
#include "country/country_db.h"
#include "e2e/shield_palette.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_holders.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player_view.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "support/countries.h"
#include "support/file_lines.h"
#include "support/text_keys.h"
#include "support/two_machines.h"
#include "ui/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// These numbers appear as literals in the expected texts below ("attackers 5", "defenders 9"), so
// changing one means changing those too.
constexpr CQZCountryID kA = 5;
constexpr CQZCountryID kB = 9;

// Host and client are separate processes, so each has its own count. Shared() prints it, and a
// repeated declaration that took effect would show as 2.
int gSetUps = 0;

// Counts the set-up events it applies.
class CCountingCountry : public CQZCountry {
public:
    using CQZCountry::CQZCountry;
    // Counts before handing on to the real handler, so an event the base class turns down is
    // counted as well.
    CQZReturnType handleSetUpWar(CQZWarEvent* event) override
    {
        ++gSetUps;
        return CQZCountry::handleSetUpWar(event);
    }
};

// Stands in for the sound system: it plays nothing and keeps the numbers asked for in order, which
// Shown() later lists. The using lines keep the base class's other Play and Volume overloads
// visible, since an override hides them.
class CPlayedSounds : public CSound {
public:
    bool AddSound(int, char*, Voices) override { return true; }
    void RemoveSound(int) override {}
    using CSound::Play;
    using CSound::Volume;
    void Play(int number, PlayType, int, int) override { played.push_back(number); }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Pitch(int, int) override {}
    void Pan(int, int) override {}
    void Volume(int, int) override {}
    bool IsPlaying(int) override { return false; }
    std::vector<int> played;
};
CPlayedSounds gSounds;

// Looks up the table without a check, so it is valid only for kA and kB and only after Prepare()
// has filled their slots.
CQZCountry& Country(CQZCountryID number)
{
    return *CQZCountry::_pCountry[number];
}

// Two countries of equal prestige, A a constitutional monarchy, the host's servers, a date.
void Prepare(bool host, const std::filesystem::path& folder)
{
    // Runs once in each process, after the host has been split off, and must come before Frame(),
    // which needs the network object created on the last line here.
    ResetGame();
    CopyShieldPalette(folder);
    std::filesystem::current_path(folder);
    CLexer::InitTokens();
    gpTimer = new CQZTimer(15);
    // The expected dates hang on this one: the war begins on 4.2.1850 and the diplomat's date is a
    // week later, 11.2.1850.
    gpTimer->_Date = CDate(4, 2, 1850);
    gpServer = new CQZServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
    AddTextsNamedByTheirKeys(
        {"INVAND", "MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3", "MESS_BADWORDS4"});
    // The plus signs in "%s+%s+%s" keep the three names apart, so the test can tell which country
    // landed in which place.
    for (auto [key, text] : {std::pair{"DECLWAR_HEADER", "DECLWAR"}, std::pair{"DECLWAR_1", "%s"},
                             std::pair{"DECLWAR_2", ""}, std::pair{"DECLWAROTHER_HEADER", "OTHER"},
                             std::pair{"DECLWAROTHER_1", "%s+%s+%s"}, std::pair{"DECLWAROTHER_2", ""}}) {
        // The old text is freed before its key gets a new one. The new text is a heap copy because
        // a literal could not be released with delete[] in the same way.
        delete[] TextStrings.Get(key);
        char* copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        TextStrings.Add(key, copy);
    }
    CMessageHandler::ResetTable();
    // The news of others' wars as a box too, so that it can be seen here.
    CMessageHandler::_MessType[49].box = 1;
    for (CQZCountryID number : {kA, kB}) {
        auto* country = new CCountingCountry(number);
        CQZCountry::_pCountry[number] = country;
        country->_pDiplomacy->Init();
        // Starting values for the sums checked at the end: A goes from 40 prestige to -10 and from
        // 5 influence to 4.
        country->_vPrestige = 40;
        country->_vInfluence = 5;
    }
    Country(kA)._nGovernment = GOVERNMENT_CONSTITUTIONAL_MONARCHY;
    // The two machines hold mirrored tables: on the host 9 is local and 5 remote, on the client
    // the other way round.
    gCountryControl[host ? kB : kA] = kControlLocal;
    gCountryControl[host ? kA : kB] = kControlRemote;
    gpSound = &gSounds;
    SetGameView(&gPlayerView);
    gEventHolders.frontEnd = test_support::LearnPlayerTable;
    CQZGame::_Version.checksum = 4242;
    CNetwork::CreateDirectPlay();
}

// One turn of the game loop without drawing. Network input is taken in first, so events it queues
// can be processed in the same turn. Nothing advances unless a wait helper keeps calling this.
void Frame()
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// Returns whether the condition was met within the limit. A condition that is always false simply
// runs frames for the whole time. The plain function pointer accepts only lambdas that capture
// nothing.
bool RunFrames(bool (*done)(), std::chrono::milliseconds limit)
{
    return test_support::RunFramesUntil(Frame, done, limit);
}

// Gives null both for no war and for several, so a duplicate war is never mistaken for the
// expected one.
CQZWar* OnlyWar()
{
    return gGlobal._Wars.GetSize() == 1 ? static_cast<CQZWar*>(*gGlobal._Wars.begin()) : nullptr;
}

std::string Id(const CQZID& id)
{
    return std::to_string(id.type) + ":" + std::to_string(id.number);
}

// What both machines must agree on, one line each.
std::string Shared()
{
    // The host's text is compared with the client's as a whole, so put nothing here that may
    // rightly differ between the two, such as boxes or sounds.
    std::ostringstream out;
    CQZWar* war = OnlyWar();
    out << "wars " << gGlobal._Wars.GetSize() << "\n";
    if (war != nullptr) {
        out << "identities " << Id(war->GetID()) << " " << Id(war->_pAttackers->GetID()) << " "
            << Id(war->_pDefenders->GetID()) << "\n";
        out << "attackers";
        for (CQZCountryID c : war->_pAttackers->_Participants)
            out << " " << c;
        out << "\ndefenders";
        for (CQZCountryID c : war->_pDefenders->_Participants)
            out << " " << c;
        out << "\nbegun " << int(war->_StartDate.day) << "." << int(war->_StartDate.month) << "."
            << war->_StartDate.year << "\n";
    }
    CQZCountry& a = Country(kA);
    CQZCountry& b = Country(kB);
    // The two flags are printed without a space: "11" means that each country regards itself as at
    // war with the other.
    out << "at war " << a.GetRelation(kB)._bAtWar << b.GetRelation(kA)._bAtWar << "\n";
    const CDate& pause = a._DiplomaticDates[kB];
    out << "diplomat " << int(pause.day) << "." << int(pause.month) << "." << pause.year << "\n";
    out << "influence " << a._vInfluence << " badboy " << a._vBadboy << " prestige " << a._vPrestige
        << "\n";
    out << "relation " << a.GetRelation(kB).GetValue() << " " << b.GetRelation(kA).GetValue()
        << "\n";
    out << "set-ups " << gSetUps << "\n";
    return out.str();
}

// The boxes shown and the sounds played on this machine.
std::string Shown()
{
    std::ostringstream out;
    for (const CGameMessageBox* box : CGameMessageBox::Live())
        out << "box " << box->_nType << " " << box->_sText << "\n";
    for (int sound : gSounds.played)
        out << "sound " << sound << "\n";
    return out.str();
}

// The return value becomes the child's exit status, so a distinct number tells which step gave up:
// OpenSession's own code, 12 for seating the players, 13 for no refusal within 30 seconds.
int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true, root / "host");
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    // The client joins: the host's row plays B, the other A.
    if (!test_support::SeatPlayers(Frame, kB, kA))
        return 12;
    CQZGame::_inGame = true;
    if (!RunFrames([] { return CQZDiplomacyServer::_nRefused > 0; }, 30s))
        return 13;
    // Keeps running after the first refusal, so that an event still under way can take effect and
    // show in the written state.
    RunFrames([] { return false; }, 1500ms);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // child exits and the parent reads it.
    std::ofstream(root / "host.txt") << Shared() << "--\n" << Shown();
    facade.ShutDown();
    return 0;
}

TEST(DeclarationOfWar, TwoMachinesBuildTheSameWarAndTheHostDropsWhatIsNotTheClients)
{
    host::clock::useReal();
    test_support::UseLoopback("Declaration");
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path root = test_support::FreshFolder("declaration");

    // Started before Prepare(), so the child does not inherit the client's countries, timer or
    // network object.
    const pid_t child = test_support::StartHost([&](int ready) { return RunHost(root, ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    // The host sees the client, gives it its country and sends the table.
    ASSERT_TRUE(test_support::AwaitSeat(Frame, kA));
    CQZGame::_inGame = true;
    RunFrames([] { return false; }, 300ms);

    Country(kA).DeclareWar(kB, false);
    // The war is awaited over several frames, not expected straight after the call. A failure here
    // does not end the test, so the child is still waited for below.
    EXPECT_TRUE(RunFrames([] { return OnlyWar() != nullptr; }, 10s));
    // A second declaration that day, and one made in B's name.
    Country(kA).DeclareWar(kB, false);
    // Posted directly to the host, with B named before A, although this client plays A.
    ProcessToHostEvent(
        new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, NOID, NOID, NOID, kB, kA, false));
    // Frames go on while the host finishes, and only then is the client's state taken, so both
    // texts describe the end.
    const int status = test_support::AwaitHost(child, Frame);
    const std::string ours = Shared();
    const std::string shown = Shown();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string host = ReadAll(root / "host.txt");
    const size_t split = host.find("--\n");
    ASSERT_NE(split, std::string::npos) << host;
    EXPECT_EQ(host.substr(0, split), ours);
    // Skips the three characters of the "--" line, leaving the host's boxes and sounds.
    const std::string hostShown = host.substr(split + 3);

    // Only the client's text is searched from here on; the comparison above extends the results to
    // the host.
    EXPECT_NE(ours.find("wars 1\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("attackers 5\ndefenders 9\nbegun 4.2.1850\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("at war 11\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("diplomat 11.2.1850\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("influence 4 badboy 1 prestige -10\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("relation -100 -100\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("set-ups 1\n"), std::string::npos) << ours;
    // The host, whose country was attacked, is told with one of the four texts and a sound; the
    // client sees the declaration as news.
    EXPECT_TRUE(hostShown.rfind("box 25 DECLWAR;MESS_BADWORDS", 0) == 0) << hostShown;
    EXPECT_NE(hostShown.find("sound 12\n"), std::string::npos) << hostShown;
    // rfind from position 0 tests for a prefix, so the news must be the first box listed.
    EXPECT_TRUE(shown.rfind("box 49 ", 0) == 0) << shown;
    // The declarer, the attackers and the defenders, each in its own place of the text.
    const std::string expected = std::string("box 49 OTHER;") + CCountryDB::IDToName(kA) + "+" +
                                 CCountryDB::IDToName(kA) + "+" + CCountryDB::IDToName(kB) + "\n";
    EXPECT_EQ(shown.substr(0, expected.size()), expected) << shown;

    facade.ShutDown();
    // Prepare() moved the process into the client's folder, so it goes back before that folder is
    // removed.
    std::filesystem::current_path(home);
    test_support::RestoreNetworkSettings();
    SetGameView(nullptr);
    // Only the pointer is cleared, because gSounds is a static object and must not be deleted.
    gpSound = nullptr;
    test_support::DeleteCountries();
    delete gGlobal._pDiplomacyServer;
    gGlobal._pDiplomacyServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    ClearTexts();
    ResetGame();
    std::filesystem::remove_all(root);
}

} // namespace

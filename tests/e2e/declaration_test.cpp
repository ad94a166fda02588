// A declaration of war between two programs on 127.0.0.1 over the real transport: the host in a
// child process plays B, the client in this one plays A. Both write down what they end with.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_classes_diplomacy.h"
#include "events/holders_seam.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "support/countries.h"
#include "support/text_keys.h"
#include "support/two_machines.h"
#include "ui/new_text.h"
#include "ui/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr CQZCountryID kA = 5;
constexpr CQZCountryID kB = 9;

int gSetUps = 0;

// Counts the set-up events it applies.
class CCountingCountry : public CQZCountry {
public:
    using CQZCountry::CQZCountry;
    CQZReturnType handleSetUpWar(CQZWarEvent* event) override
    {
        ++gSetUps;
        return CQZCountry::handleSetUpWar(event);
    }
};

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

CQZCountry& Country(CQZCountryID number)
{
    return *CQZCountry::_pCountry[number];
}

// The client learns the session's player table from the host.
CQZReturnType FrontEnd(CQZEvent* event)
{
    if (event->GetType() != CQZEVT_PLAYER_DATA || CNetwork::IsHost())
        return kNotHandled;
    const auto* record = static_cast<const CQZSendPlayerEventData*>(event->GetData());
    DPPLAYERSend row{};
    std::memcpy(&row, &record->value20, sizeof row);
    CNetwork::pDP->StorePlayerData(&row);
    return kHandled;
}

// Two countries of equal prestige, A a constitutional monarchy, the host's servers, a date.
void Prepare(bool host, const std::filesystem::path& folder)
{
    ResetGame();
    std::filesystem::create_directories(folder / "gfx" / "palette");
    // The boxes show the countries' shields through the sample world's palette.
    const char* const shield = "gfx/palette/shield palette.bmp";
    std::filesystem::copy_file(std::filesystem::path(QZ_WORLDGEN).parent_path().parent_path() /
                                   "Meridane Data Files" / shield,
                               folder / shield, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(folder);
    CLexer::InitTokens();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(4, 2, 1850);
    gpServer = new CQZServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
    AddTextsNamedByTheirKeys(
        {"INVAND", "MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3", "MESS_BADWORDS4"});
    for (auto [key, text] : {std::pair{"DECLWAR_HEADER", "DECLWAR"}, std::pair{"DECLWAR_1", "%s"},
                             std::pair{"DECLWAR_2", ""}, std::pair{"DECLWAROTHER_HEADER", "OTHER"},
                             std::pair{"DECLWAROTHER_1", "%s"}, std::pair{"DECLWAROTHER_2", ""}}) {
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
        country->_vPrestige = 40;
        country->_vInfluence = 5;
    }
    Country(kA)._nGovernment = GOVERNMENT_CONSTITUTIONAL_MONARCHY;
    gCountryControl[host ? kB : kA] = kControlLocal;
    gCountryControl[host ? kA : kB] = kControlRemote;
    gpSound = &gSounds;
    gEventHolders.frontEnd = FrontEnd;
    CQZGame::_Version.checksum = 4242;
    CNetwork::CreateDirectPlay();
}

void Frame()
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

bool RunFrames(bool (*done)(), std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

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

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true, root / "host");
    CNetwork facade(1);
    CDirectPlay* session = CNetwork::pDP;
    if (!session->Host("Host", nullptr))
        return 10;
    session->ClearPlayers();
    session->EnumPlayer();
    if (!test_support::TellHostIsUp(readyPipe))
        return 11;
    // The client joins: the host's row plays B, the other A.
    if (!RunFrames(
            [] {
                CNetwork::pDP->EnumPlayer();
                return CNetwork::pDP->_nPlayers == 2;
            },
            20s))
        return 12;
    for (int row = 0; row < 2; ++row)
        session->_Players[row].country = row == session->_nLocalPlayer ? kB : kA;
    for (int row = 0; row < 2; ++row)
        session->AddPlayer(row);
    CQZGame::_inGame = true;
    if (!RunFrames([] { return CQZDiplomacyServer::_nRefused > 0; }, 30s))
        return 13;
    RunFrames([] { return false; }, 1500ms);
    std::ofstream(root / "host.txt") << Shared() << "--\n" << Shown();
    facade.ShutDown();
    return 0;
}

TEST(DeclarationOfWar, TwoMachinesBuildTheSameWarAndTheHostDropsWhatIsNotTheClients)
{
    host::clock::useReal();
    test_support::UseLoopback("Declaration");
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path root =
        std::filesystem::absolute("declaration_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);

    const pid_t child = test_support::StartHost([&](int ready) { return RunHost(root, ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    // The host sees the client, gives it its country and sends the table.
    ASSERT_TRUE(RunFrames(
        [] {
            return CNetwork::pDP->_nPlayers == 2 &&
                   CNetwork::GetPlayerCountry(CNetwork::GetLocalPlayer()) == kA;
        },
        20s));
    CQZGame::_inGame = true;
    RunFrames([] { return false; }, 300ms);

    Country(kA).DeclareWar(kB, false);
    EXPECT_TRUE(RunFrames([] { return OnlyWar() != nullptr; }, 10s));
    // A second declaration that day, and one made in B's name.
    Country(kA).DeclareWar(kB, false);
    ProcessToHostEvent(
        new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, NOID, NOID, NOID, kB, kA, false));
    const int status = test_support::AwaitHost(child, Frame);
    const std::string ours = Shared();
    const std::string shown = Shown();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(root / "host.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string host = text.str();
    const size_t split = host.find("--\n");
    ASSERT_NE(split, std::string::npos) << host;
    EXPECT_EQ(host.substr(0, split), ours);
    const std::string hostShown = host.substr(split + 3);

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
    EXPECT_TRUE(shown.rfind("box 49 ", 0) == 0) << shown;

    facade.ShutDown();
    std::filesystem::current_path(home);
    test_support::RestoreNetworkSettings();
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

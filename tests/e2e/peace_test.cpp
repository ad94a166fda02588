// A peace between two programs on 127.0.0.1 over the real transport: the host in a child process
// plays B, the client in this one plays A, at war with B. A offers peace for two of B's provinces
// and military access, B accepts, and both machines write down what they end with.
#include "country/country.h"
#include "e2e/shield_palette.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "support/countries.h"
#include "support/file_lines.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "support/two_machines.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

// The two numbers appear as they are in the expected text: "province 100 5 5" means A both owns
// and controls province 100.
constexpr CQZCountryID kA = 5;
constexpr CQZCountryID kB = 9;
constexpr int kFirst = 100;
constexpr int kSecond = 101;
constexpr int kCapitalOfB = 102;

// Each process fills its own in Prepare; the test releases it by hand, before the last ResetGame,
// rather than leaving it to program exit.
std::unique_ptr<test_support::ProvinceRecords> gRecords;

// Valid only once Prepare has filled the slot, since the pointer is dereferenced unchecked.
CQZCountry& Country(CQZCountryID number)
{
    return *CQZCountry::_pCountry[number];
}

// The same world on both machines: A at war with B, which owns three provinces.
void Prepare(bool host, const std::filesystem::path& folder)
{
    ResetGame();
    CopyShieldPalette(folder);
    // Changes the working directory of the whole process, so the caller must pass a folder of its
    // own and go back before that folder is deleted.
    std::filesystem::current_path(folder);
    CLexer::InitTokens();
    gRecords = std::make_unique<test_support::ProvinceRecords>();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(4, 2, 1850);
    gpServer = new CQZServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
    AddTextsNamedByTheirKeys({"INVAND", "PEACETERM_QUO", "PEACETERM_PROV", "PEACETERM_ACCESS"});
    for (CQZCountryID number : {kA, kB}) {
        auto* country = new CQZCountry(number);
        CQZCountry::_pCountry[number] = country;
        country->_pDiplomacy->Init();
        country->_vPrestige = 40;
        country->_vInfluence = 5;
    }
    for (int number : {kFirst, kSecond, kCapitalOfB}) {
        CProvince& province = *CProvince::GetProvince(number);
        province._nNumber = number;
        province.Conquer(kB);
    }
    Country(kB)._nCapital = kCapitalOfB;
    // The war as both machines read it from their game.
    auto* war = new CQZWar(DynamicID(CQZID(kFirstDynamicKind, 7001)),
                           new CQZAlliance(DynamicID(CQZID(kFirstDynamicKind, 7002)), true),
                           new CQZAlliance(DynamicID(CQZID(kFirstDynamicKind, 7003)), true),
                           CDate(1, 1, 1850));
    war->_pAttackers->_Participants.Append(kA);
    war->_pDefenders->_Participants.Append(kB);
    // Both machines build the war and its alliances with the same fixed ids, 7001 to 7003, so the
    // war id that the client puts into its offer names the same war on the host.
    gGlobal._Wars.Append(war);
    CQZDipRelation::SetFlags();
    // The two machines are mirror images: the host has B local and A remote, the client the
    // reverse.
    gCountryControl[host ? kB : kA] = kControlLocal;
    gCountryControl[host ? kA : kB] = kControlRemote;
    gEventHolders.frontEnd = test_support::LearnPlayerTable;
    CQZGame::_Version.checksum = 4343;
    CNetwork::CreateDirectPlay();
}

// One turn of a machine. Receiving comes first, so whatever it posts to the scheduler is processed
// in the same frame.
void Frame()
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// The condition is a plain function pointer, so a lambda passed here can capture nothing and must
// read globals. A condition that is never true turns the call into a fixed stretch of frames.
bool RunFrames(bool (*done)(), std::chrono::milliseconds limit)
{
    return test_support::RunFramesUntil(Frame, done, limit);
}

std::string Id(const CQZID& id)
{
    return std::to_string(id.type) + ":" + std::to_string(id.number);
}

// What both machines must agree on, one line each.
std::string Shared()
{
    std::ostringstream out;
    out << "wars " << gGlobal._Wars.GetSize() << " offers " << gGlobal._PeaceOffers.GetSize()
        << "\n";
    for (int number : {kFirst, kSecond, kCapitalOfB}) {
        const CProvince& province = *CProvince::GetProvince(number);
        out << "province " << number << " " << province.GetOwner() << " "
            << province.GetController() << "\n";
    }
    for (CQZCountryID number : {kA, kB}) {
        const CQZCountry& c = Country(number);
        out << "country " << number << " badboy " << c._vBadboy << " prestige " << c._vPrestige
            << " influence " << c._vInfluence << "\n";
    }
    out << "relation " << Country(kA).GetRelation(kB).GetValue() << " "
        << Country(kB).GetRelation(kA).GetValue() << "\n";
    // The two war flags print without a space between them, so peace on both sides reads "at war
    // 00". Access is read only from A's relation to B.
    out << "at war " << Country(kA).GetRelation(kB)._bAtWar << Country(kB).GetRelation(kA)._bAtWar
        << " access " << Country(kA).GetRelation(kB)._bAccess << "\n";
    // Treaties come out in list order with their ids, so the machines must agree on both for the
    // texts to match.
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        out << "treaty " << treaty->_nType << " " << Id(treaty->GetID()) << " " << treaty->_nFirst
            << " " << treaty->_nSecond << "\n";
    }
    return out.str();
}

bool WarOver()
{
    return gGlobal._Wars.IsEmpty();
}

// Runs in the child, where the result tells the parent how far it got: 12 for seating, 13 for the
// offer's arrival, 14 for the war's end, or OpenSession's own non-zero code.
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
    // B's player answers the offer once it is shown.
    if (!RunFrames(
            [] {
                for (CQZObj* object : gGlobal._PeaceOffers)
                    if (static_cast<CQZPeaceOffer*>(object)->_nSentTo > 0)
                        return true;
                return false;
            },
            30s))
        return 13;
    // The wait above succeeded, so the list is not empty; the client makes a single offer, so the
    // first is the one to answer.
    auto* offer = static_cast<CQZPeaceOffer*>(*gGlobal._PeaceOffers.begin());
    Country(kB).AcceptPeace(kA, offer->GetID());
    if (!RunFrames(WarOver, 10s))
        return 14;
    // The war is over here, but frames go on for 1.5 seconds so that late events and traffic
    // settle before the state is written and the session shut down.
    RunFrames([] { return false; }, 1500ms);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // child exits and the parent reads it.
    std::ofstream(root / "host.txt") << Shared();
    facade.ShutDown();
    return 0;
}

TEST(PeaceOverTheNetwork, BothMachinesEndWithTheSameOwnersScoresAndTreaty)
{
    host::clock::useReal();
    test_support::UseLoopback("Peace");
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path root = test_support::FreshFolder("peace");

    // The child starts before this process prepares its own world, so each side builds its state
    // from scratch.
    const pid_t child = test_support::StartHost([&](int ready) { return RunHost(root, ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    ASSERT_TRUE(test_support::AwaitSeat(Frame, kA));
    CQZGame::_inGame = true;
    RunFrames([] { return false; }, 300ms);

    CQZPeaceOffer offer;
    offer._War = static_cast<CQZWar*>(*gGlobal._Wars.begin())->GetID();
    offer._nFrom = kA;
    offer._nTo = kB;
    offer._bDemanding = true;
    offer._bAccess = true;
    // The count says how many entries of the array are filled: 2 covers indexes 0 and 1. B's
    // capital, 102, is left out and must stay with B.
    offer._nProvinceCount = 2;
    offer._nProvinces[0] = kFirst;
    offer._nProvinces[1] = kSecond;
    Country(kA).OfferPeace(&offer);
    EXPECT_TRUE(RunFrames(WarOver, 20s));
    // The client keeps running frames while it waits, so the host still has a live partner; its
    // own state is taken only afterwards.
    const int status = test_support::AwaitHost(child, Frame);
    const std::string ours = Shared();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(root / "host.txt"), ours);

    // Equal texts alone would also pass if both machines were wrong in the same way, so the checks
    // from here on pin the actual values.
    EXPECT_NE(ours.find("wars 0 offers 0\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("province 100 5 5\nprovince 101 5 5\nprovince 102 9 9\n"),
              std::string::npos)
        << ours;
    // Two provinces that are no cores of the attacker: 2 bad boy each, and B sheds 1 each.
    EXPECT_NE(ours.find("country 5 badboy 4 "), std::string::npos) << ours;
    EXPECT_NE(ours.find("relation -50 -50\n"), std::string::npos) << ours;
    EXPECT_NE(ours.find("at war 00 access 1\n"), std::string::npos) << ours;
    // The search stops after the type because the id that follows is not fixed here; the
    // comparison with the host's text covers it.
    EXPECT_NE(ours.find("treaty 4 "), std::string::npos) << ours;

    facade.ShutDown();
    // Leaves root/client before root is removed at the end.
    std::filesystem::current_path(home);
    test_support::RestoreNetworkSettings();
    test_support::DeleteCountries();
    delete gGlobal._pDiplomacyServer;
    // Cleared so that the later ResetGame finds no dangling pointer.
    gGlobal._pDiplomacyServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    test_support::DeleteDiplomacy();
    ClearTexts();
    gRecords.reset();
    ResetGame();
    std::filesystem::remove_all(root);
}

} // namespace

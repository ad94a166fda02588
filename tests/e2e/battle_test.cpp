// A battle between two programs on 127.0.0.1 over the real transport: the host in a child
// process plays B, the client in this one plays A. A declares war and marches into the province
// where B's army stands; both machines note, before each day, every division's strength and
// elan, where the armies stand and whether they retreat, and the battles; at the end the war's
// scores. An army counts while its country has it: the object of one deleted goes with a queued
// event, which a client, catching up on many days at once, carries out days later.
#include "country/country.h"
#include "e2e/shield_palette.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/message_handler.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "net/client.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "support/countries.h"
#include "support/file_lines.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "support/two_machines.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr CQZCountryID kA = 5; // the client's
constexpr CQZCountryID kB = 9; // the host's
constexpr int kDays = 40;
constexpr int kFront = 3; // B's province where the armies meet

// An army that takes two days a province.
class CSlowArmy : public CQZLandUnit {
public:
    float GetMovementSpeed(CProvince&) override { return 0.5f; }
};

std::vector<std::string> gNotes;
int gDays = 0;
bool gHost = false;
int gDaysSent = 0;
std::unique_ptr<test_support::ProvinceRecords> gRecords;
// A's army and B's, by identity, as long as their countries have them.
const CQZID kArmies[2] = {CQZID{kLandUnitKind, 1}, CQZID{kLandUnitKind, 2}};
bool gBuilt = false;

CQZLandUnit* Army(int side)
{
    const CQZCountry* owner = CQZCountry::_pCountry[side == 0 ? kA : kB];
    if (owner == nullptr)
        return nullptr;
    for (CQZUnit* unit : owner->_UnitList)
        if (unit->GetID() == DynamicID(kArmies[side]))
            return dynamic_cast<CQZLandUnit*>(unit);
    return nullptr;
}

std::string Date(const CDate& date)
{
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
           std::to_string(date.year);
}

// What a machine sees: the armies with their divisions, the battles of the front.
std::string Seen()
{
    std::ostringstream out;
    char number[64];
    for (int side : {0, 1}) {
        CQZLandUnit* army = Army(side);
        if (army == nullptr) {
            out << " [gone]";
            continue;
        }
        out << " [" << army->_nLocation << " steps " << army->_Path.GetSize() << " retreating "
            << army->_bRetreating << " battle " << (CombatOf(army) != nullptr);
        for (CDivision* division : army->_Divisions) {
            std::snprintf(number, sizeof number, " %.6f/%.6f", division->_vStrength,
                          division->_vElan);
            out << number;
        }
        out << "]";
    }
    out << " battles " << CProvince::GetProvince(kFront)->_Combats.GetSize();
    return out.str();
}

std::string Scores()
{
    std::ostringstream out;
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        out << "war A against B " << int(war->GetMyScore(kA).Get(kB)) << ", B against A "
            << int(war->GetMyScore(kB).Get(kA));
    }
    return out.str();
}

// Notes the world before each day advance, after everything of the day before.
class CNotingClient : public CQZClient {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_TIMER_DATE) {
            gNotes.push_back(Date(gpTimer->_Date) + Seen());
            ++gDays;
        }
        return CQZClient::Update(event);
    }
};

void Prepare(bool host, const std::filesystem::path& folder)
{
    ResetGame();
    gHost = host;
    CopyShieldPalette(folder);
    std::filesystem::current_path(folder);
    CLexer::InitTokens();
    AddTextsNamedByTheirKeys({"INVAND", "MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3",
                              "MESS_BADWORDS4", "DECLWAR_HEADER", "DECLWAR_1", "DECLWAR_2",
                              "DECLWAROTHER_HEADER", "DECLWAROTHER_1", "DECLWAROTHER_2"});
    CMessageHandler::ResetTable();
    gEventHolders.frontEnd = test_support::LearnPlayerTable;
    CQZGame::_Version.checksum = 4545;
    CNetwork::CreateDirectPlay();
}

// The same world on both machines once the session stands: provinces 1 to 4 in a row, A owning
// 1 and 2, B 3 and 4; A's army of three divisions in 2, B's of two in 3.
void BuildWorld()
{
    CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    gCountryControl[kA] = CNetwork::IsHost() ? kControlRemote : kControlLocal;
    gCountryControl[kB] = CNetwork::IsHost() ? kControlLocal : kControlRemote;
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(4, 2, 1850);
    gpClient = new CNotingClient;
    gpServer = new CQZServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
    gGlobal._pUnitServer = new CQZUnitServer;
    gGlobal._pCombatServer = new CQZCombatServer;
    gRecords = std::make_unique<test_support::ProvinceRecords>();
    for (CQZCountryID number : {kA, kB}) {
        auto* country = new CQZCountry(number);
        CQZCountry::_pCountry[number] = country;
        country->_pDiplomacy->Init();
        country->_vPrestige = 40;
        country->_vInfluence = 5;
    }
    for (int p = 1; p <= 4; ++p) {
        CProvince& province = (*gRecords)[p];
        province._nTopology = 3;
        province._nVegetation = 4;
        province._nArea = 1;
        province._UnitPoint = CPoint(p * 256, 0);
        province.SetOwner(p <= 2 ? kA : kB);
        province.InitController(p <= 2 ? kA : kB);
        std::vector<Adjacent> entries;
        if (p > 1)
            entries.push_back({p - 1, 0, 0});
        if (p < 4)
            entries.push_back({p + 1, 0, 0});
        const int count = static_cast<int>(entries.size());
        province.SetNeighborTable(std::make_unique<Adjacent[]>(static_cast<size_t>(count)), count,
                                  count);
        for (int e = 0; e < count; ++e)
            province.SetNeighbor(e, entries[static_cast<size_t>(e)]);
    }
    unsigned long division = 90001;
    auto make = [&](CQZCountryID owner, int province, const CQZID& id, int divisions) {
        auto* army = new CSlowArmy;
        army->Create(DynamicID(id));
        army->_nOwner = owner;
        for (int i = 0; i < divisions; ++i) {
            auto* d = new CLandDivision;
            d->Create(DynamicID(CQZID{kScenarioDivisionKind, division++}));
            d->_vStrength = 30.0f;
            d->_vElan = 20.0f;
            d->_vOrganisation = 30.0f;
            d->_vShockAttack = 20.0f;
            d->_vFireAttack = 20.0f;
            d->_vDefense = 0.0f;
            d->_pUnit = army;
            army->_Divisions.Append(d);
        }
        army->SetInProvince(province);
        CQZCountry::_pCountry[owner]->_UnitList.Append(army);
        return army;
    };
    make(kA, 2, kArmies[0], 3);
    make(kB, kFront, kArmies[1], 2);
    CQZGame::_inGame = true;
    gBuilt = true;
}

CQZWar* OnlyWar()
{
    return gGlobal._Wars.GetSize() == 1 ? static_cast<CQZWar*>(*gGlobal._Wars.begin()) : nullptr;
}

void Frame()
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    // The host's clock starts once A's army is on its way, a day a frame.
    if (gHost && gBuilt && gDaysSent < kDays &&
        (gDaysSent > 0 || (Army(0) != nullptr && !Army(0)->_Path.IsEmpty()))) {
        ++gDaysSent;
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
    }
    gEventScheduler.EmptyExternalList();
}

bool RunFrames(bool (*done)(), std::chrono::milliseconds limit)
{
    return test_support::RunFramesUntil(Frame, done, limit);
}

void Cleanup()
{
    gEventScheduler.Erase();
    gBuilt = false;
    test_support::DeleteCountries();
    delete gpServer;
    gpServer = nullptr;
    delete gGlobal._pCombatServer;
    gGlobal._pCombatServer = nullptr;
    delete gGlobal._pUnitServer;
    gGlobal._pUnitServer = nullptr;
    delete gGlobal._pDiplomacyServer;
    gGlobal._pDiplomacyServer = nullptr;
    gRecords.reset();
    ClearTexts();
}

int RunHost(const std::filesystem::path& root, int ready)
{
    Prepare(true, root / "host");
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(ready))
        return failed;
    // The client joins: the host's row plays B, the other A.
    if (!test_support::SeatPlayers(Frame, kB, kA))
        return 12;
    BuildWorld();
    if (!RunFrames([] { return gDays == kDays; }, 40s))
        return 13;
    RunFrames([] { return false; }, 1500ms);
    std::ofstream out(root / "host.txt");
    for (const std::string& note : gNotes)
        out << note << "\n";
    out << Scores() << "\n";
    out.close();
    facade.ShutDown();
    Cleanup();
    return 0;
}

TEST(BattleOfTwoMachines, BothMachinesFightTheSameBattleToTheSameEnd)
{
    host::clock::useReal();
    test_support::UseLoopback("Battle");
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path root = test_support::FreshFolder("battle");

    const pid_t child = test_support::StartHost([&](int ready) { return RunHost(root, ready); });
    ASSERT_GE(child, 0);
    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    ASSERT_TRUE(test_support::AwaitSeat(Frame, kA));
    BuildWorld();
    RunFrames([] { return false; }, 300ms);

    CQZCountry::_pCountry[kA]->DeclareWar(kB, false);
    ASSERT_TRUE(RunFrames([] { return OnlyWar() != nullptr; }, 10s));
    CQZUnitList march;
    march.Append(Army(0));
    march.AddMovementTo(kFront, CDate(), true);
    EXPECT_TRUE(RunFrames([] { return gDays == kDays; }, 40s));
    const int status = test_support::AwaitHost(child, Frame);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> ours = gNotes;
    ours.push_back(Scores());
    const std::vector<std::string> host = Lines(root / "host.txt");
    EXPECT_EQ(host, ours);
    std::string all;
    for (const std::string& line : ours)
        all += line + "\n";
    // The armies met and fought, the loser fell back, the battle ended, and the winner scored
    // three.
    EXPECT_NE(all.find("battles 1"), std::string::npos) << all;
    EXPECT_NE(all.find("retreating 1"), std::string::npos) << all;
    EXPECT_NE(ours[ours.size() - 2].find("battles 0"), std::string::npos) << all;
    EXPECT_TRUE(ours.back() == "war A against B 3, B against A 0" ||
                ours.back() == "war A against B 0, B against A 3")
        << all;

    facade.ShutDown();
    Cleanup();
    std::filesystem::current_path(home);
    test_support::RestoreNetworkSettings();
    ResetGame();
    std::filesystem::remove_all(root);
}

} // namespace

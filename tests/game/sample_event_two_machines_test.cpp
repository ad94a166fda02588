// The generated sample on two programs on 127.0.0.1 over the real transport: the host in a child
// process plays England, the client in this one France. France's historical event of 3 January
// opens on the client, whose player takes its first action; the host carries out its relation,
// war and new division. Both machines then write down what they hold and save the game.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/player_session.h"
#include "game_test_util.h"
#include "history/game_event.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "sample_two_machines.h"
#include "support/two_machine_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace game_test;

namespace {

using namespace std::chrono_literals;
using two_machines::Id;
using two_machines::kSample;
using two_machines::kSampleName;
using two_machines::SaveOf;
using two_machines::Tag;

constexpr int kSeed = 77;
// The event comes on 3 January; a few days more let what it posted arrive.
constexpr int kDays = 8;

// The event window the player sees: the client's player takes the first button.
class CChoosingView : public CGameView {
public:
    void OpenEventWindow(CQZGameEvent* event) override
    {
        ++windows;
        shown = event;
    }
    CQZGameEvent* shown = nullptr;
    int windows = 0;
};

struct Machine : two_machines::Machine {
    std::string beforeChoice; // what the client held when the window opened
    bool chosen = false;
    CChoosingView view;
};
using Sample = two_machines::SampleGame<Machine, kSeed>;
Machine& M()
{
    return Sample::M();
}

std::string Shared();

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    // The first button, as the window's own does; the client sends no days.
    if (!M().host && M().view.shown != nullptr && !M().chosen) {
        M().chosen = true;
        M().beforeChoice = Shared();
        M().view.shown->_nDecidingPlayer = GetLocalPlayerCountry();
        M().view.shown->SetSelection(0);
    }
    two_machines::SendDayAndEnd(M(), M().daysSent < kDays);
}

void Prepare(bool host)
{
    Sample::Prepare(host);
    Sample::Listen(&M().view, 4545);
}

// What both machines must agree on: France's relations with England and Sweden, the wars with
// their sides' identities and members, and France's armies with their divisions.
std::string Shared()
{
    std::ostringstream out;
    const CQZCountryID france = Tag("FRA");
    CQZCountry* country = CQZCountry::_pCountry[france];
    if (country == nullptr)
        return "no France\n";
    for (const char* tag : {"ENG", "SWE"})
        if (CQZCountry* other = CQZCountry::_pCountry[Tag(tag)])
            out << "relation " << tag << " " << country->GetRelation(Tag(tag)).GetValue() << " "
                << other->GetRelation(france).GetValue() << "\n";
    std::ostringstream wars;
    int count = 0;
    for (auto* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (!war->_pAttackers->_Participants.Contains(france) &&
            !war->_pDefenders->_Participants.Contains(france))
            continue;
        ++count;
        auto& out = wars;
        out << "war " << Id(war->GetID()) << " " << Id(war->_pAttackers->GetID()) << " "
            << Id(war->_pDefenders->GetID()) << " attackers";
        for (CQZCountryID c : war->_pAttackers->_Participants)
            out << " " << c;
        out << " defenders";
        for (CQZCountryID c : war->_pDefenders->_Participants)
            out << " " << c;
        out << "\n";
    }
    out << "wars of France " << count << "\n" << wars.str();
    for (const CQZUnit* unit : country->_UnitList) {
        out << "unit " << Id(unit->GetID()) << " in "
            << (unit->GetProvince() != nullptr ? unit->GetProvince()->GetNumber() : -1);
        for (const CDivision* division : unit->_Divisions)
            out << " " << Id(division->GetID()) << "/" << division->_nType;
        out << "\n";
    }
    return out.str();
}

// The relation line of a country with France's side of it raised by `change`.
std::string RelationLine(const std::string& shared, const char* tag, int change)
{
    const std::string start = std::string("relation ") + tag + " ";
    const size_t at = shared.find(start);
    if (at == std::string::npos)
        return "no relation with " + std::string(tag);
    std::istringstream in(shared.substr(at + start.size()));
    float ours = 0, theirs = 0;
    in >> ours >> theirs;
    std::ostringstream line;
    line << start << ours + float(change) << " ";
    return line.str();
}

// The unit lines of `after` whose unit `before` does not hold.
std::vector<std::string> AddedUnits(const std::string& before, const std::string& after)
{
    std::vector<std::string> added;
    std::istringstream in(after);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("unit ", 0) == 0 &&
            before.find(line.substr(0, line.find(" in ") + 4)) == std::string::npos)
            added.push_back(line);
    return added;
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kSampleName, kSeed, Sample::BuildGame))
        return failed;
    if (!test_support::RunFramesUntil(
            frame, [] { return M().days == kDays; }, 120s))
        return 13;
    two_machines::LetTheLastDayIn(frame);
    std::ofstream(root / "host.txt", std::ios::binary) << Shared();
    std::ofstream(root / "host_save.qzg", std::ios::binary) << SaveOf("two_machines.qzg");
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

TEST(SampleEventTwoMachines, RelationWarAndDivisionAreAlikeAndTheSavesAreTheSame)
{
    const std::filesystem::path root =
        two_machines::OpenLoopback("SampleEvent", "sample_event_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 200);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(test_support::RunFramesUntil(
        frame, [] { return M().days == kDays; }, 150s));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 5000));

    EXPECT_EQ(M().view.windows, 1);
    const std::string ours = Shared();
    const std::string save = SaveOf("two_machines.qzg");
    EXPECT_EQ(script_test::ReadFile((root / "host.txt").string()), ours);
    // No war before; then one, France against Sweden; France's relation with England rose by
    // the action's 20; and France holds one army more, of one infantry division.
    const std::string before = M().beforeChoice;
    EXPECT_NE(before.find("wars of France 0\n"), std::string::npos) << before;
    EXPECT_NE(ours.find("wars of France 1\n"), std::string::npos) << ours;
    const std::string france = std::to_string(Tag("FRA"));
    const std::string sweden = std::to_string(Tag("SWE"));
    EXPECT_NE(ours.find(" attackers " + france + " defenders " + sweden + "\n"), std::string::npos)
        << ours;
    EXPECT_NE(ours.find(RelationLine(before, "ENG", 20)), std::string::npos) << before << ours;
    const std::vector<std::string> added = AddedUnits(before, ours);
    ASSERT_EQ(added.size(), 1u) << before << ours;
    EXPECT_EQ(added[0].substr(added[0].rfind('/')), "/0") << added[0];
    EXPECT_EQ(std::count(added[0].begin(), added[0].end(), '/'), 1) << added[0];
    ASSERT_FALSE(save.empty());
    const std::string hostSave = script_test::ReadFile((root / "host_save.qzg").string());
    EXPECT_NE(hostSave.find("\nhistory = { 5001 }"), std::string::npos);
    EXPECT_TRUE(hostSave == save) << "the saves differ";

    two_machines::EndClient(facade);
    std::filesystem::remove_all(root);
}

} // namespace

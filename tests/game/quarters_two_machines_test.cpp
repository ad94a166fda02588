// Two years of the generated sample on two programs on 127.0.0.1 over the real transport, at the
// host's fastest pace (a new day every frame), from one seed: the host in a child process seats
// England, the client in this one France, nobody plays either, and computer countries are at
// war all along (the sample's opening war, then whenever none is left one that a computer
// country declares between two of the host's days). At the start of every quarter's last day
// both machines save the game, the clock held, before anything of that day has run; the saves
// must be the same but for what each machine writes of its own player. When they differ the
// failure names the first differing block (the country or province, and the blocks around it).
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "game_test_util.h"
#include "military/diplomacy.h"
#include "sample_two_machines.h"
#include "support/two_machine_game.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace game_test;

namespace {

using namespace std::chrono_literals;
using two_machines::kSample;
using two_machines::kSampleName;
using two_machines::Tag;

constexpr int kSeed = 29;
// Two years of the game's 360-day calendar, a save each quarter.
constexpr int kQuarter = 90;
constexpr int kDays = 8 * kQuarter;

// What each machine writes of its own player: the option file named after its own save, the
// view of its map and its unit groups, and its year-end report's history page (its own
// message log).
constexpr std::array<const char*, 1> kPerMachineLines = {"optionfile"};
constexpr std::array<const char*, 1> kPerMachineBlocks = {"interface"};
constexpr char kReport[] = "eyr";
constexpr char kReportHistory[] = "history";

struct Machine : two_machines::Machine {
    std::map<int, std::string> saves; // by the day count at whose start it was taken
};
using Sample = two_machines::SampleGame<Machine, kSeed>;
Machine& M()
{
    return Sample::M();
}

bool IsQuarterDay(int day)
{
    return day > 0 && day % kQuarter == 0;
}

// The first to hear each of the day's timer events: a client applies the host's decisions of a
// day after its own whole day, so the machines are alike between days, not inside one.
CQZReturnType DayBegins(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_TIMER_MONTH:
    case CQZEVT_TIMER_YEAR:
    case CQZEVT_TIMER_DAY: {
        const int day = M().days + 1;
        if (IsQuarterDay(day) && M().saves.count(day) == 0)
            M().saves[day] =
                test_support::LockedSave("scenarios\\save games\\quarters_two_machines.qzg");
        break;
    }
    default:
        break;
    }
    return kNotHandled;
}

// The computer countries that go to war, the first of each pair on the second, whenever no war
// is left: as a foreign minister declares one, between two of the host's days.
constexpr std::array<std::pair<const char*, const char*>, 6> kWars = {{
    {"RUS", "TUR"},
    {"PRU", "AUS"},
    {"GER", "DAN"},
    {"SWE", "DAN"},
    {"AUS", "PRU"},
    {"TUR", "RUS"},
}};

void KeepAWar()
{
    if (!M().host || !M().clockRunning || M().days != M().daysSent || !gGlobal._Wars.IsEmpty())
        return;
    for (const auto& [attacker, defender] : kWars) {
        CQZCountry* country = CQZCountry::_pCountry[Tag(attacker)];
        if (country != nullptr && CQZCountry::_pCountry[Tag(defender)] != nullptr &&
            country->CanWeDeclareWar(Tag(defender), false)) {
            country->PerformDiplomaticAction(kDipDeclareWar, kDipProposal, Tag(defender), false, 0,
                                             QZContinent{});
            return;
        }
    }
}

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    KeepAWar();
    two_machines::SendDayAndEnd(M(), M().days == M().daysSent && M().daysSent < kDays);
}

void Prepare(bool host)
{
    Sample::Prepare(host);
    gEventHolders.options = DayBegins;
    static CGameView view;
    Sample::Listen(&view, 4749);
}

std::filesystem::path SaveFile(const std::filesystem::path& root, const char* machine, int day)
{
    return root / (std::string(machine) + "_" + std::to_string(day) + ".qzg");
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
    test_support::RunFramesUntil(
        frame, [] { return M().days >= kDays; }, 250s);
    two_machines::LetTheLastDayIn(frame);
    for (const auto& [day, save] : M().saves)
        std::ofstream(SaveFile(root, "host", day), std::ios::binary) << save;
    facade.ShutDown();
    test_support::EndMachine();
    return M().days >= kDays ? 0 : 13;
}

// The save's lines, those of kPerMachine left out, each with its line number.
struct Line {
    int number;
    std::string text;
};

std::string KeyOf(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    const size_t end = line.find_first_of(" \t=", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool Opens(const std::string& text);
bool Closes(const std::string& text);

bool Listed(const std::string& key, const auto& names)
{
    for (const char* name : names)
        if (key == name)
            return true;
    return false;
}

// A report block written on one line, its history page taken out.
std::string WithoutReportHistory(std::string text)
{
    const size_t at = text.find(std::string(" ") + kReportHistory + " = {");
    if (at == std::string::npos)
        return text;
    int depth = 0;
    for (size_t i = text.find('{', at); i < text.size(); ++i) {
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        if (depth == 0)
            return text.erase(at, i + 1 - at);
    }
    return text;
}

std::vector<Line> Compared(const std::string& save)
{
    std::vector<Line> lines;
    std::vector<std::string> blocks; // the keys of the blocks the line is in, outermost first
    size_t skipping = 0;             // the depth of the per-machine block being left out, or 0
    std::istringstream in(save);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string key = KeyOf(text);
        const bool inReport = !blocks.empty() && blocks.back() == kReport;
        const bool ownBlock = Listed(key, kPerMachineBlocks) || (inReport && key == kReportHistory);
        const bool own = skipping != 0 || Listed(key, kPerMachineLines) || ownBlock;
        if (Closes(text) && !blocks.empty()) {
            if (skipping == blocks.size())
                skipping = 0;
            blocks.pop_back();
        }
        if (Opens(text)) {
            blocks.push_back(key);
            if (skipping == 0 && ownBlock)
                skipping = blocks.size();
        }
        if (!own && skipping == 0)
            lines.push_back(
                {number, key == kReport && !Opens(text) ? WithoutReportHistory(text) : text});
    }
    return lines;
}

bool Opens(const std::string& text)
{
    const size_t at = text.find_last_not_of(" \t\r");
    return at != std::string::npos && text[at] == '{';
}

bool Closes(const std::string& text)
{
    const size_t at = text.find_first_not_of(" \t");
    return at != std::string::npos && text[at] == '}';
}

// The blocks around line `at`, outermost first: each block's opening line and the first line
// inside it (which names the country, province or object).
std::string BlocksAround(const std::vector<Line>& lines, size_t at)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < at && i < lines.size(); ++i) {
        if (Closes(lines[i].text) && !open.empty())
            open.pop_back();
        if (Opens(lines[i].text))
            open.push_back(i);
    }
    std::string blocks;
    for (const size_t i : open) {
        blocks += "  line " + std::to_string(lines[i].number) + ": " + lines[i].text;
        if (i + 1 < lines.size() && i + 1 != at)
            blocks += " / " + lines[i + 1].text;
        blocks += "\n";
    }
    return blocks.empty() ? "  (the top level)\n" : blocks;
}

// Empty when the two saves agree on every compared line, else where they first differ.
std::string FirstDifference(const std::string& host, const std::string& client)
{
    const std::vector<Line> a = Compared(host);
    const std::vector<Line> b = Compared(client);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at].text == b[at].text)
        ++at;
    if (at == a.size() && at == b.size())
        return "";
    const auto shown = [](const std::vector<Line>& lines, size_t i) {
        return i < lines.size() ? "line " + std::to_string(lines[i].number) + ": " + lines[i].text
                                : std::string("(the save has ended)");
    };
    return "the first differing block:\n" + BlocksAround(a, at) + "host   " + shown(a, at) +
           "\nclient " + shown(b, at) + "\n";
}

TEST(QuartersTwoMachines, EveryQuarterOfTheSampleSavesAlikeOnHostAndClient)
{
    const std::filesystem::path root =
        two_machines::OpenLoopback("QuartersTwoMachines", "quarters_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 290);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 260000));
    EXPECT_EQ(M().days, kDays);

    bool alike = true;
    for (int day = kQuarter; day <= kDays; day += kQuarter) {
        SCOPED_TRACE("the save at the start of day " + std::to_string(day));
        const std::string host = script_test::ReadFile(SaveFile(root, "host", day).string());
        const std::string& client = M().saves[day];
        ASSERT_FALSE(host.empty());
        ASSERT_FALSE(client.empty());
        // The computer countries are at war while the year runs.
        EXPECT_NE(host.find("\n    war = {"), std::string::npos);
        const std::string difference = FirstDifference(host, client);
        if (!difference.empty()) {
            alike = false;
            std::ofstream(SaveFile(root, "client", day), std::ios::binary) << client;
            ADD_FAILURE() << difference;
        }
    }

    two_machines::EndClient(facade);
    if (alike)
        std::filesystem::remove_all(root);
    else
        std::printf("the saves are in %s\n", root.c_str());
}

} // namespace

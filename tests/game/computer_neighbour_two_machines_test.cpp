// A computer neighbour on two programs on 127.0.0.1 over the real transport: the host in a child
// process plays England, the client in this one France. Germany, a computer country, is made
// France's neighbour with its army on the border, France's worst enemy at relation -200 and its
// "combat" entry: its foreign minister declares war, which both machines show and save alike.
// France's alliance offer to Sweden gets Sweden's answer through the diplomacy server; Germany,
// its land held by France, sues for peace and its offer waits for France's player.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/player_session.h"
#include "game_test_util.h"
#include "military/war.h"
#include "sample_two_machines.h"
#include "script/ai_prefs.h"
#include "support/two_machine_game.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

using namespace game_test;

namespace {

using namespace std::chrono_literals;

using two_machines::Id;
using two_machines::kSample;
using two_machines::SaveOf;
using two_machines::Tag;
constexpr char kDuel[] = "scenarios\\neighbour_duel.qzg";
constexpr char kDuelName[] = "scenarios\\neighbour_duel";
constexpr int kSeed = 91;
// The foreign minister's first tick comes within 14 days and every 49 at the most; its
// proposals toward a player wait 45 days after the allowed date. Enough days for a declaration
// and, after the land has changed hands, for a few ticks that may sue for peace.
constexpr int kDays = 400;

// The message types of the dialogs a player meets.
constexpr int kDeclaredOnUs = 25;
constexpr int kDeclaredOther = 49;
constexpr int kAllianceAccepted = 31;
constexpr int kAllianceRejected = 32;

// What the player of this machine is shown, in order.
class CRecordingView : public CGameView {
public:
    void ShowMessage(MessageType type, int32_t, const char*) override { shown.push_back(type); }
    void ShowMessage(MessageType type, int32_t, const char*, const char*) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, const char*) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, int) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, const char*,
                     const char*) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, const char*, int) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, const char*, const char*,
                     int) override
    {
        shown.push_back(type);
    }
    void ShowMessage(MessageType type, int32_t, const char*, const char*, CQZPlayerState) override
    {
        shown.push_back(type);
    }
    bool Saw(int type) const { return std::count(shown.begin(), shown.end(), type) > 0; }
    std::string List() const
    {
        std::string list;
        for (int type : shown)
            list += " " + std::to_string(type);
        return list;
    }
    std::vector<int> shown;
};

struct Machine : two_machines::Machine {
    bool offered = false;
    bool alliedWithSweden = false;
    bool peaceOffered = false; // an offer of Germany's waits for France's answer
    std::string atDeclaration; // what the machine held on the day the war came
    std::string saveAtDeclaration;
    std::string fixture; // what the client read of Germany when its game started
    // France toward Sweden at each day's start, which both machines must hold alike.
    std::vector<std::string> daily;
    int answeredOnDay = -1; // the day the client was shown Sweden's answer
    CRecordingView view;
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

CQZCountry* Country(const char* tag)
{
    return CQZCountry::_pCountry[Tag(tag)];
}

// The statement block of the country with the tag in a scenario's text: [begin, end).
std::pair<size_t, size_t> CountryBlock(const std::string& text, const char* tag)
{
    const std::string head = "\ncountry = { \n    tag = " + std::string(tag) + " ";
    const size_t begin = text.find(head);
    if (begin == std::string::npos)
        return {std::string::npos, std::string::npos};
    const size_t next = text.find("\ncountry = {", begin + head.size());
    return {begin, next == std::string::npos ? text.size() : next};
}

// The text without the statements that begin with `head`, braces matched.
std::string RemoveBlocks(std::string text, const std::string& head)
{
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at)) {
        size_t end = at + head.size();
        for (int depth = 1; depth > 0 && end < text.size(); ++end)
            depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
        text.erase(at, end - at);
    }
    return text;
}

// The sample with Germany beside France: it takes the land France claims by its own, its
// first army stands there, the two stand at -200 and France is its "combat" entry; France has
// neither an ally nor an army.
std::string DuelScenario(const std::string& sample)
{
    std::string text = sample;
    std::smatch claim;
    const std::regex claimed(
        "province = \\{\n    id = ([0-9]+)\n(    project = [^\n]*\n)?(    claim = [a-z_]+\n)?"
        "    claimant = \"FRA\"\n\\}\n");
    if (!std::regex_search(text, claim, claimed))
        return "";
    const std::string border = claim[1];
    text.replace(static_cast<size_t>(claim.position(0)), static_cast<size_t>(claim.length(0)), "");
    auto [begin, end] = CountryBlock(text, "GER");
    if (begin == std::string::npos)
        return "";
    std::string block = text.substr(begin, end - begin);
    block = std::regex_replace(block, std::regex("combat = \\{[^}]*\\} "),
                               "combat = { FRA = 100 } ", std::regex_constants::format_first_only);
    // Without the military access the sample's neighbours grant each other.
    const std::regex relation("tag = [A-Z]{3}( \n +value = )[-0-9.]+( \n +frustration = [-0-9.]+ "
                              "\n +access = )yes");
    block = std::regex_replace(block, relation, "tag = FRA$1-200.000$2no",
                               std::regex_constants::format_first_only);
    for (const char* list : {"ownedprovinces = { ", "controlledprovinces = { "}) {
        const size_t at = block.find(list);
        if (at == std::string::npos)
            return "";
        block.insert(at + std::string(list).size(), border + " ");
    }
    const size_t state = block.find("    state = { ");
    const size_t first = block.find("        province = ", state);
    if (state == std::string::npos || first == std::string::npos)
        return "";
    block.insert(first, "        province = " + border + " \n");
    // The first army, which has no marching orders, stands guard on the new border.
    const size_t army = block.find("\n    landunit = { ");
    if (army == std::string::npos)
        return "";
    const size_t location = block.find("        location = ", army);
    const size_t lineEnd = block.find('\n', location + 1);
    block.replace(location, lineEnd - location, "        location = " + border + " ");
    text.replace(begin, end - begin, block);
    // Relations are one record for both sides: France's block names Germany's too.
    std::tie(begin, end) = CountryBlock(text, "FRA");
    if (begin == std::string::npos)
        return "";
    block = text.substr(begin, end - begin);
    const std::string hated = std::regex_replace(
        block,
        std::regex(
            "tag = GER( \n +value = )[-0-9.]+( \n +frustration = [-0-9.]+ \n +access = )yes"),
        "tag = GER$1-200.000$2no", std::regex_constants::format_first_only);
    if (hated == block)
        return "";
    // France stands alone and unarmed: no alliance with England, no army of its own.
    std::string alone = RemoveBlocks(hated, "\n    landunit = { ");
    text.replace(begin, end - begin, alone);
    const size_t alliance = text.find("\n    alliance = { ");
    if (alliance == std::string::npos)
        return "";
    text.erase(alliance, text.find('\n', alliance + 1) - alliance);
    return text;
}

std::string Shared();

// The war statements of a saved game's global data.
// The blocks of the wars that `tag` takes part in. Other wars go on between the two snapshots,
// which a lagging client takes some days later than the host.
std::string WarsOf(const std::string& save, const std::string& tag)
{
    std::string wars;
    const std::string head = "\n    war = { \n";
    for (size_t at = save.find(head); at != std::string::npos; at = save.find(head, at + 1)) {
        size_t end = at + head.size();
        for (int depth = 1; depth > 0 && end < save.size(); ++end)
            depth += save[end] == '{' ? 1 : save[end] == '}' ? -1 : 0;
        const std::string war = save.substr(at, end - at);
        std::istringstream lines(war);
        bool takesPart = false;
        for (std::string line; std::getline(lines, line) && !takesPart;) {
            const size_t list = line.find("participant = {");
            if (list == std::string::npos)
                continue;
            std::istringstream words(line.substr(list + 15));
            for (std::string word; words >> word && word != "}" && !takesPart;)
                takesPart = word == tag;
        }
        if (!takesPart)
            continue;
        // The two machines take this copy at the first frame that sees the war, which may fall
        // before or after the same day's first losses: the war's losses are left out.
        std::istringstream kept(war);
        for (std::string line; std::getline(kept, line);)
            if (line.find("losses = {") == std::string::npos)
                wars += line + "\n";
    }
    return wars;
}

CQZWar* WarOf(CQZCountryID a, CQZCountryID b)
{
    for (auto* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        const bool aIn = war->_pAttackers->_Participants.Contains(a) ||
                         war->_pDefenders->_Participants.Contains(a);
        const bool bIn = war->_pAttackers->_Participants.Contains(b) ||
                         war->_pDefenders->_Participants.Contains(b);
        if (aIn && bIn)
            return war;
    }
    return nullptr;
}

void BuildGame()
{
    two_machines::BuildGame(M(), kDuel, kSeed);
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    return two_machines::TakeTheHostsGame(event, M(), BuildGame);
}

std::string FranceTowardSweden()
{
    CQZCountry* france = Country("FRA");
    CQZCountry* sweden = Country("SWE");
    if (france == nullptr || sweden == nullptr)
        return "none";
    char line[160];
    std::snprintf(line, sizeof line, "influence %.4f allied %d offer %d relation %.3f",
                  static_cast<double>(france->_vInfluence), int(france->IsAllied(Tag("SWE"))),
                  int(france->GetRelation(Tag("SWE"))._bAllianceOffer),
                  static_cast<double>(sweden->GetRelation(Tag("FRA")).GetValue()));
    return line;
}

CQZReturnType Game(CQZEvent* event)
{
    if (!two_machines::TakeGameStart(event, M()) && event->GetType() == CQZEVT_TIMER_DAY) {
        ++M().days;
        M().daily.push_back(FranceTowardSweden());
    }
    return kNotHandled;
}

bool AtWar()
{
    return WarOf(Tag("GER"), Tag("FRA")) != nullptr;
}

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    if (M().built && gpGame != nullptr && gpGame->_isStarted && M().atDeclaration.empty() &&
        AtWar()) {
        M().atDeclaration = Shared();
        M().saveAtDeclaration = WarsOf(
            SaveOf(M().host ? "neighbour_duel_host.qzg" : "neighbour_duel_client.qzg"), "GER");
    }
    if (!M().host && M().built && gpGame != nullptr && gpGame->_isStarted && M().fixture.empty()) {
        // The fixture as read: Germany borders France, hates it and wants to fight it.
        CQZCountry* germany = Country("GER");
        const CQZCountryID france = Tag("FRA");
        M().fixture = "neighbour " + std::to_string(int(germany->_bNeighbour[france] != 0)) +
                      " relation " + std::to_string(int(germany->GetRelation(france).GetValue())) +
                      " combat " + std::to_string(germany->_pAI->GetEradicateVal(france));
    }
    for (auto* object : gGlobal._PeaceOffers) {
        const auto* offer = static_cast<const CQZPeaceOffer*>(object);
        M().peaceOffered =
            M().peaceOffered || (offer->_nFrom == Tag("GER") && offer->_nTo == Tag("FRA"));
    }
    if (!M().host && M().offered)
        M().alliedWithSweden = Country("FRA")->IsAllied(Tag("SWE"));
    if (!M().host && M().answeredOnDay < 0 &&
        (M().view.Saw(kAllianceAccepted) || M().view.Saw(kAllianceRejected)))
        M().answeredOnDay = M().days;
    // The client's player offers Sweden an alliance once the game runs.
    if (!M().host && M().clockRunning && !M().offered && M().days >= 2) {
        M().offered = true;
        Country("FRA")->OfferAlliance(Tag("SWE"), true, 0);
    }
    // France's armies sweep through Germany and hold it: the host's world, where the computer
    // judges it. Germany's armies stand on the map and would take their land back otherwise.
    if (M().host && AtWar()) {
        for (int number = 1; number < kProvinceCount; ++number) {
            CProvince* province = CProvince::GetProvince(number);
            if (province->GetOwner() == Tag("GER") && province->GetController() != Tag("FRA"))
                province->SetController(Tag("FRA"));
        }
    }
    two_machines::SendDayAndEnd(M(), M().daysSent < kDays && M().days == M().daysSent);
}

bool Finished()
{
    return M().days >= kDays ||
           (M().peaceOffered && !M().atDeclaration.empty() &&
            (M().host || M().alliedWithSweden || M().view.Saw(kAllianceAccepted) ||
             M().view.Saw(kAllianceRejected)));
}

void Prepare(bool host)
{
    two_machines::ResetMachine();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    two_machines::Listen(host, FrontEnd, Game, &M().view, 4646);
}

// The war of Germany and France as both machines must hold it.
std::string Shared()
{
    std::ostringstream out;
    CQZWar* war = WarOf(Tag("GER"), Tag("FRA"));
    if (war == nullptr)
        return "no war\n";
    out << "war " << Id(war->GetID()) << " " << Id(war->_pAttackers->GetID()) << " "
        << Id(war->_pDefenders->GetID()) << " colonial " << war->_bColonial << " attackers";
    for (CQZCountryID c : war->_pAttackers->_Participants)
        out << " " << c;
    out << " defenders";
    for (CQZCountryID c : war->_pDefenders->_Participants)
        out << " " << c;
    out << "\nbegun " << int(war->_StartDate.day) << "." << int(war->_StartDate.month) << "."
        << war->_StartDate.year << "\n";
    return out.str();
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kDuelName, kSeed, BuildGame))
        return failed;
    test_support::RunFramesUntil(frame, Finished, 240s);
    two_machines::LetTheLastDayIn(frame);
    std::ofstream(root / "host.txt", std::ios::binary) << M().atDeclaration;
    std::ofstream(root / "host_wars.txt", std::ios::binary) << M().saveAtDeclaration;
    std::ofstream days(root / "host_days.txt", std::ios::binary);
    for (const std::string& line : M().daily)
        days << line << "\n";
    days.close();
    std::ofstream out(root / "host_shown.txt", std::ios::binary);
    for (int type : M().view.shown)
        out << type << "\n";
    out.close();
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

TEST(ComputerNeighbourTwoMachines,
     ItDeclaresWarAnswersAnAllianceOfferAndSuesForPeaceWhenItsLandIsHeld)
{
    {
        const std::string duel = DuelScenario(script_test::ReadFile(DataPath(kSample)));
        ASSERT_FALSE(duel.empty()) << "the sample no longer reads as the fixture expects";
        WriteDataFile(kDuel, duel);
    }
    const std::filesystem::path root =
        two_machines::OpenLoopback("ComputerNeighbour", "computer_neighbour");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 300);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    const bool joined = test_support::JoinHost("Client");
    const bool finished = joined && test_support::RunFramesUntil(frame, Finished, 270s);
    const int status = test_support::AwaitHost(child, frame, 10000);
    const std::string fixture = M().fixture;
    const std::string ours = M().atDeclaration;
    const std::string ourWars = M().saveAtDeclaration;
    const CRecordingView view = M().view;
    const bool allied = M().alliedWithSweden;
    const bool peaceOffered = M().peaceOffered;
    const std::vector<std::string> daily = M().daily;
    const int answeredOnDay = M().answeredOnDay;
    two_machines::EndClient(facade);

    ASSERT_TRUE(joined);
    EXPECT_TRUE(finished);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fixture, "neighbour 1 relation -200 combat 100");

    // The declaration: a war of Germany on France, alike on both machines and in both saves.
    ASSERT_NE(ours, "") << "Germany never declared war";
    EXPECT_EQ(script_test::ReadFile((root / "host.txt").string()), ours);
    EXPECT_NE(ours.find(" attackers " + std::to_string(Tag("GER")) + " defenders " +
                        std::to_string(Tag("FRA"))),
              std::string::npos)
        << ours;
    EXPECT_NE(ourWars, "");
    EXPECT_EQ(ourWars, script_test::ReadFile((root / "host_wars.txt").string()));
    EXPECT_TRUE(view.Saw(kDeclaredOnUs));
    const std::string hostShown = script_test::ReadFile((root / "host_shown.txt").string());
    EXPECT_NE(("\n" + hostShown).find("\n" + std::to_string(kDeclaredOther) + "\n"),
              std::string::npos)
        << hostShown;
    // Sweden answered the offer, one way or the other.
    EXPECT_TRUE(view.Saw(kAllianceAccepted) || view.Saw(kAllianceRejected))
        << view.List() << (allied ? " allied" : " not allied");
    // Both machines held France and Sweden alike on every day that both played, the answer's
    // cost and consequence included.
    std::vector<std::string> hostDaily;
    {
        std::istringstream lines(script_test::ReadFile((root / "host_days.txt").string()));
        for (std::string line; std::getline(lines, line);)
            hostDaily.push_back(line);
    }
    const size_t common = std::min(daily.size(), hostDaily.size());
    EXPECT_GT(static_cast<int>(common), answeredOnDay);
    for (size_t day = 0; day < common; ++day)
        EXPECT_EQ(daily[day], hostDaily[day]) << "day " << day + 1;
    // Germany, its land in French hands, asks for peace: the offer waits for this player's
    // answer.
    EXPECT_TRUE(peaceOffered);
    std::filesystem::remove_all(root);
}

} // namespace

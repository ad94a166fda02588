// Command targets and validity: placeholders resolved for the acting country in the generator's
// order, and the rules that keep a command or drop it.
#include "history/event_fixture.h"
#include "history/invention_events.h"

#include "military/diplomacy.h"
#include "military/leader.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "world/building.h"
#include "world/party.h"
#include "world/state.h"
#include "world/technology.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace history_test;

// The arguments of a command as an event file gives them; an argument left at its default is
// not given.
struct Args {
    int which = 0;
    int where = 0;
    float value = 0.0f;
    int when = 0;
    // True by default because most commands name a target, so a `which` of 0 counts as given. A
    // case that tests a missing `which` has to say so, as the valid `army_revolt` case does.
    bool whichGiven = true;
    // Needed just for a `when` of 0 that the file spelled out: `Make` already treats a nonzero
    // `when` as given.
    bool whenGiven = false;
};

// Fixture for commands run against a small world. Its helpers build states, parties, leaders and
// units, `Make` builds commands, and a test then either resolves placeholders with `Resolve` or
// `Execute`, or asks `IsCommandValid` about numbers that are already fixed. Some objects are owned
// here and others are handed to a country, so the order in `TearDown` matters.
class CommandTargetsTest : public EventWorld {
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        // Picks are kept in globals such as `gLastRandomProv`, which several tests also set by
        // hand. Without this reset a `-3` in one test could read a pick left by the test before
        // it.
        CQZGameEvent::ForgetRandomPicks();
    }
    void TearDown() override
    {
        // `pDP` is a plain pointer to the object `session_` owns, so it is cleared first and never
        // points at a destroyed session.
        CNetwork::pDP = nullptr;
        session_.reset();
        // The states point at provinces that belong to `records_`. Their lists are emptied while
        // the states still exist, because clearing `_States` below destroys the states and leaves
        // the pointers in `states_` dangling.
        for (const auto& state : states_)
            state->RemoveAll();
        for (CQZCountryID number : {kPlayer, kComputer, kOther})
            Country(number)->_States.clear();
        parties_.clear();
        apps_.clear();
        // The base goes last: the loop above still needs the countries to be there.
        EventWorld::TearDown();
    }

    // Returns a new command. Appended to a choice it belongs to that list; a test that only checks
    // it puts it in a `unique_ptr` instead.
    static CQZCommand* Make(const char* keyword, const Args& args)
    {
        CQZCommand* command = Command(keyword, args.which, args.where);
        // The value and the `when` are stored twice, as the working number and as the number read,
        // so the command looks like one loaded from a file. Tests run the same command under many
        // seeds and expect its placeholder to be resolved anew each time.
        command->_vValue = command->_vValueRead = args.value;
        command->_nWhen = command->_nWhenRead = args.when;
        command->_nWhichToken = args.whichGiven ? 1 : 0;
        // The condition groups as `(whenGiven || when != 0) ? 1 : 0`, so `{.when = 900}` sets the
        // token to 1 without `whenGiven`.
        command->_nWhenToken = args.whenGiven || args.when != 0 ? 1 : 0;
        return command;
    }

    // The command resolved for the country with the seed, as the event's run does.
    CQZCommand& Resolve(CQZGameEvent& event, CQZCountryID country, int seed = 1)
    {
        // The country must be set before the draws, since the candidates are taken from it, and
        // the seed goes in right before them so that nothing else uses up a random number. Only
        // the first command is returned; a test with several commands reads the list itself.
        event._pCurrentCountry = Country(country);
        std::srand(static_cast<unsigned>(seed));
        event.RandomizeData(event._Choices[0]);
        return **event._Choices[0].begin();
    }

    // One state of the country holding the provinces, not a colony unless asked.
    CState& State(CQZCountryID country, std::initializer_list<int> provinces, bool colony = false)
    {
        // Links both ways: the state lists its provinces and each province points back at the
        // state. The country owns the state, and the reference taken before the move stays good
        // because moving a `unique_ptr` leaves the object where it is.
        auto state = std::make_unique<CState>();
        state->_bColony = colony;
        for (const int p : provinces) {
            state->Append(&(*records_)[p]);
            (*records_)[p]._pState = state.get();
        }
        CState& made = *state;
        states_.push_back(&made);
        Country(country)->_States.push_back(std::move(state));
        return made;
    }
    // The number becomes the one `remove_building` resolves to in its `which`. The building goes
    // into the state's list as a plain pointer and the fixture keeps no hold on it.
    CBuilding& Building(CState& state, int number, int type, float level = 1.0f)
    {
        auto* building = new CBuilding;
        building->_nType = type;
        building->_fLevel = level;
        building->Create(DynamicID(kFirstDynamicKind, static_cast<unsigned long>(number)));
        state._Factories.Append(building);
        return *building;
    }
    // The party is owned here, while the country's list holds just its ID. The party must
    // therefore live until the test is over, which `parties_` sees to.
    CParty& Party(int number, CQZCountryID country, int ideology = 1)
    {
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        party.Create(CQZID(kPartyKind, static_cast<unsigned long>(number)));
        party._nCountry = country;
        party._nIdeology = ideology;
        Country(country)->_Parties.Append(party.GetID());
        return party;
    }
    // The application is not attached to any country; having its ID registered is enough for
    // commands that look a technology up by number.
    CTechnologyApp& App(int number)
    {
        apps_.push_back(std::make_unique<CTechnologyApp>());
        apps_.back()->Create(kTechnologyKind, static_cast<unsigned long>(number));
        return *apps_.back();
    }
    CQZUnit& Unit(CQZCountryID country, int number, bool naval)
    {
        // Both branches are cast to the base because pointers to two sibling classes have no
        // common type for the conditional operator. The choice decides which placeholder of
        // `delete_unit` finds the unit: `-2` picks land units, `-3` naval ones.
        CQZUnit* unit = naval ? static_cast<CQZUnit*>(new CQZNavalUnit)
                              : static_cast<CQZUnit*>(new CQZLandUnit);
        unit->Create(DynamicID(kFirstDynamicKind, static_cast<unsigned long>(number)));
        unit->_nOwner = country;
        Country(country)->_UnitList.Append(unit);
        return *unit;
    }
    CQZLeader& Leader(CQZCountryID country, int number)
    {
        auto leader = std::make_unique<CQZLeader>();
        leader->Create(CQZID(kRegisteredKind6, static_cast<unsigned long>(number)));
        // Taken before the move, after which `leader` is null; the country owns the object from
        // then on.
        CQZLeader& made = *leader;
        Country(country)->_Leaders.push_back(std::move(leader));
        return made;
    }
    // Makes this machine a client: connected, but not the host. The session runs over a fake
    // transport, and `TearDown` undoes the global pointer.
    void OnClient()
    {
        session_ = std::make_unique<CDirectPlay>(new net_test::FakeTransport, nullptr);
        session_->_bConnected = true;
        session_->_bHost = false;
        CNetwork::pDP = session_.get();
    }

    // Not owning: the countries hold these states, and the pointers serve only to empty them in
    // `TearDown`.
    std::vector<CState*> states_;
    std::vector<std::unique_ptr<CParty>> parties_;
    std::vector<std::unique_ptr<CTechnologyApp>> apps_;
    std::unique_ptr<CDirectPlay> session_;
};

// A country without provinces, leaders, units or technologies finds no candidate: the
// placeholder stays negative, a random event fails and another event runs without it.
TEST_F(CommandTargetsTest, APlaceholderWithoutCandidatesStaysNegative)
{
    const struct {
        const char* keyword;
        Args args;
    } cases[] = {
        {"land_fort", {.which = -1}},
        {"railroad", {.which = -4}},
        {"province_revoltrisk", {.which = -1}},
        {"remove_corruption", {.which = -1}},
        {"addcore", {.which = -1}},
        {"sleepleader", {.which = -1}},
        {"set_leader_skill", {.which = -1}},
        {"delete_unit", {.which = -1}},
        {"delete_unit", {.which = -2}},
        {"gain_tech", {.which = -1}},
        {"add_pop", {.where = -1}},
        {"capital", {.which = -1}},
    };
    // Each case uses two numbers, one for each event, so that no two events share an ID: the first
    // case takes 100 and 101, the twelfth 122 and 123.
    int number = 100;
    for (const auto& c : cases) {
        CQZGameEvent* random = AddEvent(number++, "random");
        random->_Choices[0].Append(Make(c.keyword, c.args));
        Execute(*random, kOther);
        const CQZCommand& resolved = **random->_Choices[0].begin();
        // Either argument may carry the placeholder: `add_pop` has it in `where`, the others in
        // `which`. Only the sign is tested because a failed search need not leave the number it
        // started from; `remove_building` ends at -10, for example.
        EXPECT_TRUE(resolved._nWhich < 0 || resolved._nWhere < 0) << c.keyword;
        EXPECT_FALSE(random->_bPending) << c.keyword;

        CQZGameEvent* plain = AddEvent(number++);
        plain->_Choices[0].Append(Make(c.keyword, c.args));
        // A command that always applies stands beside the unresolved one. A size of 1 after the
        // run then shows that only the unresolved command was dropped and the event went on.
        plain->_Choices[0].Append(Make("prestige", {}));
        Execute(*plain, kOther);
        EXPECT_TRUE(plain->_bPending) << c.keyword;
        EXPECT_EQ(plain->_Choices[0].GetSize(), 1) << c.keyword;
    }
}

TEST_F(CommandTargetsTest, BuildingsAndFactoryTypesWithoutCandidates)
{
    CQZGameEvent event;
    event._Choices[0].Append(Make("remove_building", {.which = -1}));
    CQZCommand& removal = Resolve(event, kPlayer);
    // The player has no state yet, hence no building to remove. The placeholder -1 turns into -10,
    // which is still negative and so still inapplicable.
    EXPECT_EQ(removal._nWhich, -10);
    EXPECT_FALSE(event.IsCommandValid(&removal));

    // The arguments are the first province and how many follow, here 5, 6 and 7. With the province
    // in place, the missing permission is the only thing that can stop the factory type from being
    // found.
    Own(kPlayer, 5, 3);
    std::fill(std::begin(Country(kPlayer)->_bAllowedBuilding),
              std::end(Country(kPlayer)->_bAllowedBuilding), 0);
    CQZGameEvent gain;
    gain._Choices[0].Append(Make("gain_building", {.which = 5, .value = -2.0f}));
    CQZCommand& building = Resolve(gain, kPlayer);
    // A value of -2 asks for a random type. With every type forbidden it stays as it was, and the
    // command is then refused.
    EXPECT_EQ(building._vValue, -2.0f);
    EXPECT_FALSE(gain.IsCommandValid(&building));

    // One type the country may build is always found, wherever the draw starts.
    Country(kPlayer)->_bAllowedBuilding[21] = 1;
    for (int seed = 1; seed <= 10; ++seed)
        EXPECT_EQ(Resolve(gain, kPlayer, seed)._vValue, 21.0f) << seed;
}

// Each removal draws among three buildings, but the second must avoid the one the first just
// picked, which `gLastRandomFactory` remembers. Otherwise both commands would name one building
// and the second would find it gone.
TEST_F(CommandTargetsTest, TwoRemovalsNeverPickOneBuildingTwiceInARow)
{
    Own(kPlayer, 5, 2);
    CState& state = State(kPlayer, {5, 6});
    Building(state, 501, 20);
    Building(state, 502, 21);
    Building(state, 503, 22);
    CQZGameEvent event;
    event._Choices[0].Append(Make("remove_building", {.which = -1}));
    event._Choices[0].Append(Make("remove_building", {.which = -1}));
    event._pCurrentCountry = Country(kPlayer);
    for (int seed = 1; seed <= 30; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        event.RandomizeData(event._Choices[0]);
        const CQZCommand& first = **event._Choices[0].begin();
        const CQZCommand& second = **event._Choices[0].Tail();
        // Building numbers start at 501 and a failed search gives -10, so this bound proves that a
        // building was found.
        EXPECT_GE(first._nWhich, 501) << seed;
        EXPECT_GE(second._nWhich, 501) << seed;
        EXPECT_NE(first._nWhich, second._nWhich) << seed;
        // The resolved command names a building by both halves of its ID: the number in `which`
        // and the kind in the value.
        EXPECT_EQ(second._vValue, static_cast<float>(kFirstDynamicKind)) << seed;
        EXPECT_EQ(gLastRandomFactory, second._nWhich) << seed;
        EXPECT_TRUE(event.IsCommandValid(const_cast<CQZCommand*>(&second))) << seed;
    }
}

// A campaign event's random where is its chosen province; -3 after it reads the same.
TEST_F(CommandTargetsTest, ACampaignTakesItsChosenProvince)
{
    Own(kComputer, 5, 6);
    State(kComputer, {5, 6, 7, 8, 9, 10});
    CQZGameEvent* event = AddEvent(300, "campaign");
    event->_Choices[0].Append(Make("add_pop", {.where = -1}));
    // `-3` repeats the last pick. It must give the chosen province even though that province came
    // from the campaign and not from a draw made for the command before it.
    event->_Choices[0].Append(Make("capital", {.which = -3}));
    for (int seed = 1; seed <= 10; ++seed) {
        Execute(*event, kComputer, seed);
        const CQZCommand& pop = **event->_Choices[0].begin();
        EXPECT_EQ(pop._nWhere, event->_nChosenProvince) << seed;
        EXPECT_EQ((*event->_Choices[0].Tail())->_nWhich, event->_nChosenProvince) << seed;
        event->_bPending = false;
    }
}

// A construct's random where names a province the project fits; in a campaign the chosen
// province takes its place, as it does every random where.
TEST_F(CommandTargetsTest, AConstructsRandomWhereGivesWayToTheCampaignsProvince)
{
    Own(kComputer, 5, 6);
    State(kComputer, {5, 6, 7, 8, 9}); // 10 has no state, so no campaign chooses it
    Country(kComputer)->_nRailroadLevel = 2;
    for (int p = 5; p <= 9; ++p)
        (*records_)[p]._nRailroadLevel = 2; // only 10 lags behind the country's railroads
    // Starts with a space because it is glued directly to `id = 310` and to `campaign = yes`. The
    // two events are thus the same apart from the campaign flag.
    const std::string action =
        " action_a = { command = { type = construct which = 4 where = -1 } } }\n";
    Write("db/events/construct.txt",
          "event = { id = 310" + action + "event = { id = 311 campaign = yes" + action);
    server_->ReadDatabase("db/events/construct.txt");
    for (int seed = 1; seed <= 10; ++seed) {
        for (const int id : {310, 311}) {
            CQZGameEvent* event = CQZGameEvent::GetEvent(id);
            ASSERT_NE(event, nullptr);
            event->_pCurrentCountry = Country(kComputer);
            std::srand(static_cast<unsigned>(seed));
            event->Init();
            // Event 310 has one fitting province, so it must give 10 under every seed. Event 311
            // must give the chosen province, which can't be 10, so the two results can't be
            // confused.
            const int expected = event->_bCampaign ? event->_nChosenProvince : 10;
            if (event->_bCampaign)
                EXPECT_NE(expected, 10) << "seed " << seed;
            EXPECT_EQ((*event->_Choices[0].begin())->_nWhere, expected) << id << " seed " << seed;
            // The last pick follows the final province too, so a later `-3` would agree with the
            // construct.
            EXPECT_EQ(gLastRandomProv, expected) << id << " seed " << seed;
        }
    }
}

// The draws of one run, by hand: each pick draws once, in command order, and the seed alone
// decides them, whatever the machine drew or picked before.
TEST_F(CommandTargetsTest, TheDrawsFollowTheCommandsOnEveryMachine)
{
    Own(kPlayer, 5, 5);
    // One country is a neighbour but far away, the other is close but no neighbour. The expected
    // draw below still gives both an equal place, so neither fact may change the choice for `-1`.
    Country(kPlayer)->_bNeighbour[kComputer] = 1;
    Country(kPlayer)->_vCapitalDistance[kComputer] = 50.0f;
    Country(kPlayer)->_vCapitalDistance[kOther] = 3.0f;
    CQZGameEvent* event = AddEvent(400);
    const auto add = [&](const char* keyword, Args args) {
        event->_Choices[0].Append(Make(keyword, args));
    };
    // Five commands make three draws. `land_fort` draws a province, `railroad` repeats it with
    // `-3`, `province_revoltrisk` draws a new one with `-4`, `relation` draws a country, and the
    // `where` of `prestige` repeats that country.
    add("land_fort", {.which = -1});
    add("railroad", {.which = -3});
    add("province_revoltrisk", {.which = -4});
    add("relation", {.which = -1, .value = 5});
    add("prestige", {.where = -3});
    const auto resolved = [&] {
        std::vector<int> out;
        // Packs both arguments into one number so that a whole run compares as one list: `which` 7
        // with `where` 0 gives 70000, and `which` 0 with `where` 7 gives 7.
        for (const CQZCommand* command : event->_Choices[0])
            out.push_back(command->_nWhich * 10000 + command->_nWhere);
        return out;
    };

    // The same seed as in the runs below. These calls must stay in the order of the commands,
    // since each takes the next number of the sequence; swapping two of them would change the
    // expected list.
    std::srand(99);
    const int first = 5 + std::rand() % 5;
    const int third = 5 + std::rand() % 5;
    const int country = std::rand() % 2 == 0 ? kComputer : kOther;
    const std::vector<int> expected{first * 10000, first * 10000, third * 10000, country * 10000,
                                    country};

    // Disturbs the state before the first run with a stale pick that is one of the player's
    // provinces and one extra draw. Before the second run the disturbance is different, and the
    // result must still be the same.
    gLastRandomProv = 7;
    std::rand();
    Execute(*event, kPlayer, 99);
    EXPECT_EQ(resolved(), expected);
    gLastRandomProv = 1234;
    for (int i = 0; i < 17; ++i)
        std::rand();
    Execute(*event, kPlayer, 99);
    EXPECT_EQ(resolved(), expected);
}

TEST_F(CommandTargetsTest, ComputedValues)
{
    Own(kPlayer, 5, 3);
    CQZCountry& player = *Country(kPlayer);
    // With 250 in stock, 10 percent gives 25 and -20 percent gives -50. A share below one is
    // widened to a whole unit: 0.1 percent would be 0.25 and becomes 1, and -0.1 percent becomes
    // -1.
    player._vResources[4] = 250.0f;
    Party(71, kPlayer, 3);
    // `force_ruling_party` is given an ideology, not a party number: `which` 5 finds this party
    // and resolves to 72.
    Party(72, kPlayer, 5);
    const struct {
        const char* keyword;
        Args args;
        int which;
        float value;
    } cases[] = {
        {"resource_perc", {.which = 4, .value = 10}, 4, 25.0f},
        {"resource_perc", {.which = 4, .value = 0.1f}, 4, 1.0f},
        {"resource_perc", {.which = 4, .value = -0.1f}, 4, -1.0f},
        {"resource_perc", {.which = 4, .value = -20}, 4, -50.0f},
        {"force_ruling_party", {.which = 5}, 72, 0.0f},
        {"tech_prestige", {}, 0, CTechnologyApp::GetTechPrestige(0, &player)},
    };
    for (const auto& c : cases) {
        CQZGameEvent event;
        event._Choices[0].Append(Make(c.keyword, c.args));
        const CQZCommand& command = Resolve(event, kPlayer);
        EXPECT_EQ(command._nWhich, c.which) << c.keyword;
        EXPECT_FLOAT_EQ(command._vValue, c.value) << c.keyword;
    }
}

// Each province, neighbour and unit below is a candidate for some commands and must be passed over
// by others. The test checks that a pick falls within the candidates, not which one a seed gives.
TEST_F(CommandTargetsTest, RandomPicksFitTheirCommand)
{
    Own(kPlayer, 5, 4);
    Own(kComputer, 20, 2);
    CQZCountry& player = *Country(kPlayer);
    (*records_)[6].InitController(kComputer); // occupied
    (*records_)[7]._nCorruption = 52;
    (*records_)[8]._nResource = 3;
    // Province 5 is the player's national province, and its neighbours are the possible targets of
    // `addcore`. Of the three, 6 is the player's own and 900 is sea, so just 20 may come up.
    player._NationalProvinces.Append(5);
    (*records_)[5].AddNeighbor({20, 0, 0});
    (*records_)[5].AddNeighbor({6, 0, 0});
    (*records_)[5].AddNeighbor({900, 0, 0});
    (*records_)[900]._nTopology = 5; // sea
    Leader(kPlayer, 61);
    Unit(kPlayer, 700, false);
    Unit(kPlayer, 701, true);
    // `resource_value` needs a province that already has the resource, hence 8, and
    // `resource_type` one that doesn't, hence 5, 6 or 7. Province 6 counts there although it is
    // occupied, while `province_revoltrisk` leaves it out.
    const struct {
        const char* keyword;
        Args args;
        std::vector<int> whiches; // the candidates for which, or empty
        std::vector<int> wheres;  // for where
    } cases[] = {
        {"province_revoltrisk", {.which = -1}, {5, 7, 8}, {}},
        {"remove_corruption", {.which = -4}, {7}, {}},
        {"addcore", {.which = -1}, {20}, {}},
        {"resource_value", {.which = 3, .where = -1}, {3}, {8}},
        {"resource_type", {.which = 3, .where = -1}, {3}, {5, 6, 7}},
        {"sleepleader", {.which = -1}, {61}, {}},
        {"delete_unit", {.which = -2}, {700}, {}},
        {"delete_unit", {.which = -3}, {701}, {}},
        {"delete_unit", {.which = -1}, {700, 701}, {}},
        {"alliance", {.which = -1}, {kComputer, kOther}, {}},
    };
    for (const auto& c : cases) {
        // Several seeds, so that a wrong candidate has more than one chance to be drawn.
        for (int seed = 1; seed <= 8; ++seed) {
            CQZGameEvent event;
            event._Choices[0].Append(Make(c.keyword, c.args));
            const CQZCommand& command = Resolve(event, kPlayer, seed);
            EXPECT_NE(std::find(c.whiches.begin(), c.whiches.end(), command._nWhich),
                      c.whiches.end())
                << c.keyword << " which " << command._nWhich;
            if (!c.wheres.empty())
                EXPECT_NE(std::find(c.wheres.begin(), c.wheres.end(), command._nWhere),
                          c.wheres.end())
                    << c.keyword << " where " << command._nWhere;
        }
    }
}

// A country made for one test alone. `war` needs a target without ties to the player: there,
// `kComputer` is already at war with it and `kOther` is its satellite.
constexpr CQZCountryID kFourth = 50;

// One valid and one invalid case of every rule, for the player's country.
TEST_F(CommandTargetsTest, EveryRuleKeepsAndDropsACommand)
{
    // The player owns 5 to 8 and the computer 20 to 22. Province 6 is the player's but held by the
    // computer, and 21 the reverse, which separates rules about owning from rules about holding:
    // `capital` takes 5 and refuses 20, while `add_pop` takes 21 and refuses 6. Changing one of
    // these provinces shifts several cases at once.
    Own(kPlayer, 5, 4);
    Own(kComputer, 20, 3);
    CQZCountry& player = *Country(kPlayer);
    CQZCountry& computer = *Country(kComputer);
    CQZCountry& other = *Country(kOther);
    (*records_)[6].InitController(kComputer);
    (*records_)[21].InitController(kPlayer);
    (*records_)[30].SetClaimant(kComputer);
    (*records_)[31].SetClaimant(kPlayer);
    (*records_)[7]._nCorruption = 52;
    (*records_)[900]._nTopology = 5;
    (*records_)[20]._nArea = 3;
    (*records_)[31]._nArea = 3;
    player._NationalProvinces.Append(8);
    // Only types 2 and 52 remain allowed, so `gain_building` with type 3 fails on permission
    // alone. Type 52 is refused in province 7, where `_nCorruption` is 52 already.
    std::fill(std::begin(player._bAllowedBuilding), std::end(player._bAllowedBuilding), 0);
    player._bAllowedBuilding[2] = 1;
    player._bAllowedBuilding[52] = 1;
    // Each tie makes one command valid and its counterpart invalid. War with the computer allows
    // `peace` and forbids `war`; access from `kOther` allows `end_access` and forbids `access`.
    player._pDiplomacy->_Relations[kComputer]._bAtWar = true;
    player._pDiplomacy->_Relations[kOther]._bAccess = true;
    player._pDiplomacy->_Relations[kOther]._Guaranteed = gpTimer->_Date;
    other._pDiplomacy->_nSatellite = kPlayer;
    computer._pDiplomacy->_nDominion = kPlayer;
    Party(81, kPlayer);
    Party(82, kPlayer);
    Party(83, kComputer);
    // A banned party can't be made the ruling one, but its policy can still be set. Party 83 shows
    // a similar split: it belongs to the computer, so it can't be forced into power here, yet its
    // ideology may change.
    player._BannedParties.Append(CQZID(kPartyKind, 82));
    Leader(kPlayer, 61);
    Unit(kPlayer, 700, false);
    App(11);
    MakeCountry(kFourth, false);
    CState& state = State(kPlayer, {5});
    // The two buildings differ in level so that `remove_building` has one to accept and one to
    // refuse: 501 at level 1 passes, 502 at level 2 doesn't.
    Building(state, 501, 20, 1.0f);
    Building(state, 502, 21, 2.0f);

    // An argument left out of a case has the defaults of `Args`, so `{}` means a given `which` of
    // 0. Where both sides look alike, as for `end_satellite`, the difference lies in the masters
    // that `check` sets up.
    const struct {
        const char* keyword;
        Args valid;
        Args invalid;
    } cases[] = {
        {"revolt", {.where = 5}, {.where = 20}},
        {"relation", {.which = kOther}, {.which = 40}},
        {"controlstate", {.which = kOther, .value = 5}, {.which = 40, .value = 5}},
        {"coup_nation", {.which = kOther}, {.which = 40}},
        {"guarantee", {.which = kOther}, {.which = 40}},
        {"alliance", {.which = 0}, {.which = 40}},
        {"leave_alliance", {.which = kOther}, {.which = 40}},
        {"inherit", {.which = kOther}, {.which = kPlayer}},
        {"surrender", {.which = kComputer}, {.which = 40}},
        {"leader", {.which = 61}, {.which = 62}},
        {"sleepleader", {.which = 61}, {.which = 62}},
        {"country", {.which = 40}, {.which = kOther}},
        {"independence", {.which = 40}, {.which = kOther}},
        {"province_manpower", {.which = 5}, {.which = 20}},
        {"railroad", {.which = 5}, {.which = 0}},
        {"land_fort", {.which = 8}, {.which = 21}},
        {"capital", {.which = 5}, {.which = 20}},
        {"province_revoltrisk", {.which = 6}, {.which = 21}},
        {"addcore", {.which = 20}, {.which = 8}},
        {"addcore", {.which = 5}, {.which = 900}},
        {"secedeprovince", {.which = kOther, .value = 31}, {.which = kOther, .value = 30}},
        {"secedeprovince", {.which = kOther, .value = 5}, {.which = 40, .value = 5}},
        {"receiveprovince", {.which = 30}, {.which = 5}},
        {"receiveprovince", {.which = 20}, {.which = 32}},
        {"control", {.which = kOther, .value = 21}, {.which = kOther, .value = 6}},
        {"war", {.which = kFourth}, {.which = kComputer}},
        {"set_ruling_party", {.which = 81}, {.which = 82}},
        {"force_ruling_party", {.which = 81}, {.which = 83}},
        {"set_party_ideology", {.which = 83}, {.which = 84}},
        {"set_party_policy", {.which = 82}, {.which = 84}},
        {"add_pop", {.where = 21}, {.where = 6}},
        {"receivestate", {.which = 20}, {.which = 31}},
        {"receivestate", {.which = 30, .when = 1}, {.which = 20, .when = 1}},
        {"peace", {.which = kComputer}, {.which = kOther}},
        {"access", {.which = kComputer}, {.which = kOther}},
        {"end_access", {.which = kOther}, {.which = kComputer}},
        {"switch_allegiance", {.which = kOther, .value = 700}, {.which = kOther, .value = 709}},
        {"switch_allegiance", {.which = kOther, .value = -1}, {.which = 40, .value = -1}},
        {"delete_unit", {.which = 700}, {.which = 709}},
        {"secedestate",
         {.which = kOther, .value = 20, .when = 1},
         {.which = kOther, .value = 5, .when = 1}},
        {"secedestate", {.which = kOther, .value = 5}, {.which = 40, .value = 5}},
        {"gain_building", {.which = 5, .value = 2}, {.which = 20, .value = 2}},
        {"gain_building", {.which = 5, .value = 52}, {.which = 7, .value = 52}},
        {"gain_building", {.which = 5, .value = 2}, {.which = 5, .value = 3}},
        {"gain_building", {.which = 5, .value = 2}, {.which = 5, .value = 0}},
        {"remove_building", {.which = 501, .value = 4712}, {.which = 502, .value = 4712}},
        {"remove_corruption", {.which = 7}, {.which = 5}},
        {"fort_level", {.value = 6}, {.value = 7}},
        {"prov_owner_war", {.which = 20, .value = 0}, {.which = 20, .value = kComputer}},
        {"prov_owner_war", {.which = 20}, {.which = 5}},
        {"break_guarantee", {.which = kOther}, {.which = kComputer}},
        {"army_revolt", {.whichGiven = false}, {.which = 20}},
        {"army_revolt", {.which = 5}, {.which = 3000}},
        {"ai", {}, {}}, // the player's country is not the computer's
        {"add_division", {}, {.when = 900}},
        {"add_division", {.when = 5}, {.when = 3000}},
        {"start_research", {.which = 11}, {.which = 12}},
        {"end_satellite", {}, {}},
        {"end_dominion", {}, {}},
        {"end_satellite_mastery", {.which = kOther}, {.which = kComputer}},
        {"end_dominion_mastery", {.which = kComputer}, {.which = kOther}},
        {"prestige", {.value = 3}, {.which = -1}},
        {"prestige", {.where = 3}, {.where = -3}},
    };
    // The country's own masters for the end commands' valid cases.
    const auto check = [&](const char* keyword, const Args& args, bool expected, bool withMasters) {
        // Set anew on each call, so a master from one case can't leak into the next.
        // `end_satellite` and `end_dominion` are valid only while the player has a master, and all
        // other cases run without one.
        player._pDiplomacy->_nSatellite = withMasters ? kOther : 0;
        player._pDiplomacy->_nDominion = withMasters ? kComputer : 0;
        CQZGameEvent event;
        event._pCurrentCountry = &player;
        std::unique_ptr<CQZCommand> command(Make(keyword, args));
        EXPECT_EQ(event.IsCommandValid(command.get()), expected)
            << keyword << " which " << args.which << " where " << args.where << " value "
            << args.value << " when " << args.when;
    };
    for (const auto& c : cases) {
        const std::string keyword = c.keyword;
        const bool masters = keyword == "end_satellite" || keyword == "end_dominion";
        // `ai` is expected to fail on both sides here because the acting country is the player's;
        // its valid case follows the loop.
        check(c.keyword, c.valid, keyword != "ai", masters);
        check(c.keyword, c.invalid, false, false);
    }
    // The `TearDown` of this fixture handles three fixed countries and not this one, so the test
    // deletes it once the last case that names it is done.
    delete Country(kFourth);
    // `ai` holds for the computer's country.
    CQZGameEvent event;
    event._pCurrentCountry = &computer;
    std::unique_ptr<CQZCommand> ai(Make("ai", {}));
    // The command needs a file name as well as a computer country; an empty name is refused.
    ai->_Text = "plain.ai";
    EXPECT_TRUE(event.IsCommandValid(ai.get()));
}

// The mends: each case is what a command must resolve to, or whether it holds.
TEST_F(CommandTargetsTest, Mends)
{
    Own(kPlayer, 5, 3);
    CQZCountry& player = *Country(kPlayer);
    // A capital whose number is also a country's: a -2 turned into it would name that country.
    Own(kPlayer, kComputer, 1);
    player._nCapital = kComputer;
    Unit(kPlayer, 700, false);
    Unit(kPlayer, 701, true);

    // Which -2 and -3 of `relation` and `delete_unit` keep their own meaning.
    const struct {
        const char* keyword;
        int which;
        int resolved;
        bool valid;
    } own[] = {
        {"relation", -2, -2, true},          {"relation", -3, -3, true},
        {"delete_unit", -2, 700, true},      {"delete_unit", -3, 701, true},
        {"revoltrisk", -2, kComputer, true},
    };
    // With no earlier pick, a `-3` can't be answered by repeating one. `delete_unit` must reach
    // 701 through its own meaning, the naval unit.
    gLastRandomProv = -1;
    for (const auto& c : own) {
        CQZGameEvent event;
        event._Choices[0].Append(Make(c.keyword, {.which = c.which, .value = 1}));
        CQZCommand& command = Resolve(event, kPlayer);
        EXPECT_EQ(command._nWhich, c.resolved) << c.keyword << " " << c.which;
        EXPECT_EQ(event.IsCommandValid(&command), c.valid) << c.keyword << " " << c.which;
    }

    // `inherit` and `surrender` hold on a client too.
    OnClient();
    for (const char* keyword : {"inherit", "surrender"}) {
        CQZGameEvent event;
        event._pCurrentCountry = &player;
        std::unique_ptr<CQZCommand> command(Make(keyword, {.which = kOther}));
        EXPECT_TRUE(event.IsCommandValid(command.get())) << keyword;
    }
}

// A -3 reads no pick of an earlier run: an event's run, and an inherited invention on the host,
// start without one.
TEST_F(CommandTargetsTest, ARunStartsWithoutALastPick)
{
    Own(kPlayer, 5, 3);
    CQZGameEvent* event = AddEvent(500);
    event->_Choices[0].Append(Make("capital", {.which = -3}));
    event->_Choices[0].Append(Make("prestige", {.value = 1}));
    // 6 is one of the player's provinces, so a leaked pick would turn the `-3` into a valid
    // capital. The list would then keep two commands, and the size of 1 below would fail.
    gLastRandomProv = 6;
    gLastRandomFactory = 77;
    Execute(*event, kPlayer);
    EXPECT_EQ(gLastRandomFactory, -1);
    EXPECT_EQ(event->_Choices[0].GetSize(), 1);
    EXPECT_EQ((*event->_Choices[0].begin())->_nType, CQZCommand::GetCommandType("prestige"));

    CQZGameEvent* invention = AddEvent(501, "invention");
    invention->_Choices[0].Append(Make("capital", {.which = -3}));
    invention->_Choices[0].Append(Make("prestige", {.value = 1}));
    gLastRandomProv = 6;
    EXPECT_TRUE(InheritInvention(invention->GetID(), *Country(kPlayer)));
    // The number is -1 and not 6: the inherited invention also began without a pick. The command
    // can still be read here because this path keeps inapplicable commands in the list.
    EXPECT_EQ((*invention->_Choices[0].begin())->_nWhich, -1);
}

// Outside an event's run only the host tests: the list keeps every command, the applicable
// ones are handed out.
TEST_F(CommandTargetsTest, OutsideARunNothingIsRemoved)
{
    Own(kPlayer, 5, 3);
    CQZGameEvent* invention = AddEvent(600, "invention");
    CQZCommandList& action = invention->_Choices[0];
    CQZCommand* kept = Make("prestige", {.value = 1});
    // Inapplicable because the player owns 5 to 7. The applicable command sits between two that
    // fail, so the test must go on past a failure and also drop one at the end.
    action.Append(Make("capital", {.which = 40}));
    action.Append(kept);
    action.Append(Make("prov_owner_war", {.which = 900}));
    EXPECT_TRUE(InheritInvention(invention->GetID(), *Country(kPlayer)));
    EXPECT_EQ(action.GetSize(), 3);

    // The list is now tested directly, so the acting country has to be set by hand.
    invention->_pCurrentCountry = Country(kPlayer);
    CQZCommandList applicable;
    EXPECT_TRUE(invention->IsCommandListValid(action, applicable));
    std::vector<CQZCommand*> handed;
    for (CQZCommand* command : applicable)
        handed.push_back(command);
    // The pointers handed out are those of `action`, which still holds them. The second list is
    // therefore emptied by hand before it goes out of scope.
    applicable.RemoveAll();
    EXPECT_EQ(handed, std::vector<CQZCommand*>{kept});
    EXPECT_EQ(action.GetSize(), 3);

    // A random event still fails on an inapplicable command, and still keeps it.
    invention->_bRandom = true;
    EXPECT_FALSE(invention->IsCommandListValid(action, applicable));
    applicable.RemoveAll();
    EXPECT_EQ(action.GetSize(), 3);
}

// A number that names no table entry makes its command inapplicable.
TEST_F(CommandTargetsTest, NumbersNamingNothingAreInapplicable)
{
    Own(kPlayer, 5, 3);
    CQZCountry& player = *Country(kPlayer);
    player._bAllowedBuilding[2] = 1;
    App(11);
    Party(81, kPlayer);
    Unit(kPlayer, 700, false);
    // Many pairs sit on the edge of a table: the last number that names an entry and the first
    // that doesn't, such as provinces 2863 and 2864 or resources 48 and 49. The values 1e20 and
    // 3e9 don't fit an `int`, so they must be refused before any conversion. A fraction is no
    // obstacle: 15.4 passes as 15 does, while 16 fails.
    const struct {
        const char* keyword;
        Args valid;
        Args invalid;
        // Selects the other table for the division commands: without it `which` may go up to 24,
        // with it only to 15.
        bool extra;
    } cases[] = {
        {"build_division", {.which = 24}, {.which = 25}, false},
        {"build_division", {.which = 0, .value = 15}, {.which = 0, .value = 16}, false},
        {"add_division", {.which = 3, .value = -4}, {.which = 30}, false},
        {"add_division", {.which = 3, .where = 6}, {.which = 3, .where = 2864}, false},
        {"new_model", {.which = 0}, {.which = 99}, false},
        {"activate_division_type", {.which = 24}, {.which = 25}, false},
        {"deactivate_division_type", {.which = 15}, {.which = 16}, true},
        {"shock_attack", {.which = 24}, {.which = 25}, false},
        {"minelayer", {.which = 15}, {.which = 16}, true},
        {"mine", {.which = 2863}, {.which = 2864}, false},
        {"removecore", {.which = 5}, {.which = 5000}, false},
        {"life_sustainability", {.which = 1}, {.which = 0}, false},
        {"unit_revolt", {.which = 6}, {.which = 2864}, false},
        {"canal", {.where = 7}, {.where = 2864}, false},
        {"pop_cash", {.where = 0}, {.where = 2864}, false},
        {"resource", {.which = 48}, {.which = 49}, false},
        {"resource_perc", {.which = 1}, {.which = 0}, false},
        {"resource_type", {.which = 2, .where = 5}, {.which = 2, .where = 2864}, false},
        {"resource_value", {.which = 2, .where = 5}, {.which = 50, .where = 5}, false},
        {"gain_building", {.which = 5, .value = 2}, {.which = 5, .value = 59}, false},
        {"activate_building_type", {.which = 58}, {.which = 59}, false},
        {"production_modifier", {.which = 0}, {.which = 60}, false},
        {"gain_tech", {.which = 11}, {.which = 999}, false},
        {"deactivate", {.which = 11}, {.which = 12}, false},
        {"prio_research", {.which = 11}, {.which = 13}, false},
        {"ban_party", {.which = 81}, {.which = 999}, false},
        {"wake_party", {.which = 81}, {.which = 85}, false},
        {"make_satellite", {.which = 40}, {.which = 297}, false},
        {"civil_war", {.which = 0}, {.which = 5000}, false},
        {"gain_building", {.which = 5, .value = 2}, {.which = 5, .value = 1e20f}, false},
        {"build_division", {.which = 1, .value = 15.4f}, {.which = 1, .value = 1e20f}, false},
        {"switch_allegiance",
         {.which = kOther, .value = -1},
         {.which = kOther, .value = 3e9f},
         false},
    };
    State(kPlayer, {5});
    for (const auto& c : cases) {
        CQZGameEvent event;
        event._pCurrentCountry = &player;
        // Runs the valid arguments first and then the invalid ones against the same world and the
        // same flag, so nothing but the arguments can change the answer.
        for (const auto& [args, expected] :
             {std::pair{c.valid, true}, std::pair{c.invalid, false}}) {
            std::unique_ptr<CQZCommand> command(Make(c.keyword, args));
            command->_bExtra = c.extra;
            EXPECT_EQ(event.IsCommandValid(command.get()), expected)
                << c.keyword << " which " << args.which << " where " << args.where << " value "
                << args.value;
        }
    }
}

TEST_F(CommandTargetsTest, AnAIFileStaysInTheDataFolder)
{
    // Both kinds of slash separate folders, and a `..` is fine as long as the path never climbs
    // above its start. `sub\..\plain.ai` goes one down and one up and passes; `sub/../../x.ai`
    // goes one down and two up and fails. Empty names, rooted paths and drive letters are refused
    // outright.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"plain.ai", true},
        {"sub/plain.ai", true},
        {"sub\\..\\plain.ai", true},
        {"./plain.ai", true},
        {"", false},
        {"/etc/plain.ai", false},
        {"\\plain.ai", false},
        {"C:plain.ai", false},
        {"../plain.ai", false},
        {"sub/../../x.ai", false},
        {"sub\\..\\..\\x.ai", false},
        {"..", false},
    };
    CQZGameEvent event;
    // Must be the computer's country: for the player's, `ai` is refused whatever the name, and the
    // valid names would fail too.
    event._pCurrentCountry = Country(kComputer);
    for (const auto& c : cases) {
        std::unique_ptr<CQZCommand> command(Make("ai", {}));
        command->_Text = c.name;
        EXPECT_EQ(event.IsCommandValid(command.get()), c.valid) << c.name;
    }
}

} // namespace

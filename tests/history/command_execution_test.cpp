/*
 * Builds script commands by hand, runs them through a command list in a small world of three
 * countries, and checks which events come out, with what contents and for whom. The first tests
 * read only the table that assigns each command its group; the rest share a fixture. Its two
 * runners, one for the host and one for a single machine, execute a list and then sort what it
 * sent into events already processed and events still waiting in the queue. Waiting events are
 * taken out rather than delivered, so a test that needs their effect drives the list and the
 * scheduler itself.
 */
#include "history/command_execution.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "engine/server.h"
#include "events/int_event.h"
#include "events/records_country.h"
#include "events/records_diplomacy.h"
#include "events/records_general.h"
#include "events/records_military.h"
#include "events/records_province.h"
#include "history/command.h"
#include "history/event_fixture.h"
#include "military/diplomacy.h"
#include "military/diplomacy_server.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "net/client.h"
#include "support/event_recorder.h"
#include "world/investment_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using history_test::kComputer;
using history_test::kOther;
using history_test::kPlayer;
using test_support::EventRecorder;
using test_support::RecordedEvent;

// A country that notes every event handed to it before handling it.
class CNotingCountry : public CQZCountry {
public:
    explicit CNotingCountry(CQZCountryID number) : CQZCountry(number) {}
    CQZReturnType Update(CQZEvent* event) override
    {
        seen.push_back(event->GetType());
        return CQZCountry::Update(event);
    }
    // Event types in order of arrival. Nothing clears it, so it covers the whole life of the
    // object, not just the last run.
    std::vector<int> seen;
};

// A command as read: the working fields and the fields as read alike, a token for each
// argument given.
struct Args {
    // The tests fill this with designated initialisers, which C++ accepts only in declaration
    // order. Moving a field breaks calls such as {.which = 0, .value = 0.0f, .where = 2, .hasWhere
    // = true}.
    int which = 0;
    float value = 0.0f;
    int when = 0;
    int where = 0;
    bool hasWhich = true;
    bool hasValue = true;
    // Setting when or where does not set its flag. With {.when = 1} alone the command holds 1 in
    // its when fields but a zero token, as if the argument had not been written.
    bool hasWhen = false;
    bool hasWhere = false;
};

CQZID CountryID(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// An unknown keyword is reported but does not stop the test: the command is still returned, with
// its negative type. Each call allocates a new command, which the caller is expected to append to
// a list.
CQZCommand* Make(const char* keyword, const Args& args = {})
{
    auto* command = new CQZCommand;
    command->_nType = CQZCommand::GetCommandType(keyword);
    EXPECT_GE(command->_nType, 0) << keyword;
    command->_nWhich = command->_nWhichRead = args.which;
    command->_vValue = command->_vValueRead = args.value;
    command->_nWhen = command->_nWhenRead = args.when;
    command->_nWhere = command->_nWhereRead = args.where;
    // Any non-zero token marks an argument as given.
    command->_nWhichToken = args.hasWhich ? 1 : 0;
    command->_nValueToken = args.hasValue ? 1 : 0;
    command->_nWhenToken = args.hasWhen ? 1 : 0;
    command->_nWhereToken = args.hasWhere ? 1 : 0;
    return command;
}

class CommandExecution : public history_test::EventWorld {
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        // Only these two are swapped for noting countries. The computer's country stays as the
        // base set-up made it and keeps no record of its events.
        for (CQZCountryID number : {kPlayer, kOther}) {
            // Read before the old country goes and written back after the new one stands, so the
            // swap leaves the control setting as the base set-up chose it, whatever destruction
            // and construction do to it.
            const int control = gCountryControl[number];
            delete CQZCountry::_pCountry[number];
            CQZCountry::_pCountry[number] = new CNotingCountry(number);
            gCountryControl[number] = control;
        }
        gpServer = new CQZServer;
        gpClient = new CQZClient;
        gGlobal._pInvestmentServer = new CQZInvestmentServer;
        gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
        recorder_ = std::make_unique<EventRecorder>();
        // Our country leads the ranking and the computer's follows; the third is no great power.
        gGlobal._Ranks[kRankOverall][0].country = kPlayer;
        gGlobal._Ranks[kRankOverall][1].country = kComputer;
        for (int n = 2; n < kRankEntries; ++n)
            gGlobal._Ranks[kRankOverall][n].country = 0;
        // The tests' province numbers rest on these three calls. Changing them shifts, for
        // instance, province 5, which the trigger test needs to be the computer's.
        Own(kPlayer, 1, 4);
        Own(kComputer, 5, 4);
        Own(kOther, 9, 4);
    }
    void TearDown() override
    {
        // Empties both records while the countries and servers still exist. A test may have run a
        // list without collecting everything it sent, and no such event should reach the next
        // test.
        recorder_->TakeProcessed();
        EventRecorder::TakeWaiting();
        recorder_.reset();
        // The lists hold plain pointers, so each template is deleted first and the list emptied
        // after. Without the second step the next test would find dangling pointers in this
        // global.
        for (CList<CDivisionTemplate*>& list : gGlobal._DivisionTemplates) {
            for (CDivisionTemplate* model : list)
                delete model;
            list.RemoveAll();
        }
        // The servers and the client go in the reverse order of their creation, each global set to
        // null so that nothing later sees a deleted object. The base world is torn down last.
        delete gGlobal._pDiplomacyServer;
        gGlobal._pDiplomacyServer = nullptr;
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = nullptr;
        delete gpClient;
        gpClient = nullptr;
        delete gpServer;
        gpServer = nullptr;
        EventWorld::TearDown();
    }

    CQZCountry& Player() { return *Country(kPlayer); }
    CNotingCountry& Noting(CQZCountryID number)
    {
        // An unchecked cast, valid for our country and the third one only. For the computer's
        // country, which is not a CNotingCountry, the behaviour would be undefined.
        return *static_cast<CNotingCountry*>(Country(number));
    }

    // Runs the commands on the host for our country and keeps what they sent.
    void Run(std::initializer_list<CQZCommand*> commands, CQZCountry* provinceOwner = nullptr)
    {
        CQZCommandList list;
        for (CQZCommand* command : commands)
            list.Append(command);
        list.Execute(&Player(), provinceOwner);
        // Both results replace those of the previous run, so a loop over cases sees only the
        // events of its own case.
        processed_ = recorder_->TakeProcessed();
        waiting_ = EventRecorder::TakeWaiting();
    }
    void RunLocally(std::initializer_list<CQZCommand*> commands)
    {
        CQZCommandList list;
        for (CQZCommand* command : commands)
            list.Append(command);
        // Takes no province owner, unlike the host's way in; the results are collected in the same
        // two members.
        list.ExecuteLocal(&Player());
        processed_ = recorder_->TakeProcessed();
        waiting_ = EventRecorder::TakeWaiting();
    }

    // Answers the first event of that type, or null when there is none. The pointer leads into
    // processed_, so it must not be used after the next run replaces that vector.
    const RecordedEvent* FindProcessed(int type) const
    {
        for (const RecordedEvent& event : processed_)
            if (event.type == type)
                return &event;
        return nullptr;
    }

    std::unique_ptr<EventRecorder> recorder_;
    std::vector<RecordedEvent> processed_;
    std::vector<RecordedEvent> waiting_;
};

// ---- the table ----------------------------------------------------------------------------

TEST(CommandExecutionTable, EveryKeywordHasExactlyOneGroup)
{
    const auto rows = GetCommandExecutions();
    // Type numbers run from 0 to 215. One without a command has an empty keyword, and then the
    // table must hold no row for it. One with a keyword needs exactly one row: two rows would make
    // the answer depend on which is found first.
    for (int type = 0; type < 216; ++type) {
        int count = 0;
        for (const CQZCommandExecution& row : rows)
            count += row.type == type ? 1 : 0;
        const bool keyword = CQZCommand::GetKeyword(type)[0] != '\0';
        EXPECT_EQ(count, keyword ? 1 : 0) << "type " << type;
        EXPECT_EQ(FindCommandExecution(type) != nullptr, keyword) << "type " << type;
    }
    // The numbers just outside both ends, and one far beyond. The group alone cannot tell these
    // from a real command that does nothing, such as "leader", as both answer kNothing; only the
    // null row can.
    for (int outside : {-1, 216, 1000}) {
        EXPECT_EQ(FindCommandExecution(outside), nullptr);
        EXPECT_EQ(GetCommandGroup(outside), CommandGroup::kNothing);
    }
}

// The groups other than the processed one, keyword by keyword.
TEST(CommandExecutionTable, GroupsHoldTheirCommands)
{
    const struct {
        CommandGroup group;
        std::set<std::string> keywords;
    } cases[] = {
        {CommandGroup::kPosted,
         {"revoltrisk",        "inherit",   "surrender", "manpowerpool",   "relation",
          "province_manpower", "mine",      "vp",        "capital",        "province_revoltrisk",
          "set_leader_skill",  "civil_war", "gain_tech", "railroad",       "land_fort",
          "prestige",          "peace",     "access",    "make_satellite", "make_dominion",
          "leadership",        "literacy",  "treasury",  "make_colony"}},
        {CommandGroup::kScheduled, {"sleepleader"}},
        {CommandGroup::kToHost, {"trigger"}},
        {CommandGroup::kCall,
         {"revolt", "sleepevent", "independence", "ai", "build_division", "construct",
          "add_division", "start_research", "prio_research", "leave_alliance", "end_access",
          "setflag", "incflag", "clrflag", "local_setflag", "local_incflag", "local_clrflag"}},
        {CommandGroup::kNothing,
         {"leader", "population", "resistance", "convoy", "coup_nation", "change_ai_chance"}},
    };
    for (const auto& c : cases) {
        std::set<std::string> found;
        for (const CQZCommandExecution& row : GetCommandExecutions())
            if (row.group == c.group)
                found.insert(CQZCommand::GetKeyword(row.type));
        // Whole sets are compared, so a keyword missing from a group and one too many both fail.
        // Moving a command to another group means changing this list too.
        EXPECT_EQ(found, c.keywords) << static_cast<int>(c.group);
    }
    // The group on one machine is separate from the group on the host. "guarantee" is posted here
    // although the host processes it at once, while the other three are posted in both.
    std::set<std::string> postedLocally;
    for (const CQZCommandExecution& row : GetCommandExecutions())
        if (row.local == LocalGroup::kPosted)
            postedLocally.insert(CQZCommand::GetKeyword(row.type));
    EXPECT_EQ(postedLocally,
              (std::set<std::string>{"manpowerpool", "relation", "make_colony", "guarantee"}));
}

// ---- on the host --------------------------------------------------------------------------

TEST_F(CommandExecution, TreasuryPostsMoneyGainedOrLostAndNothingForZero)
{
    // The sign selects the event and the amount is sent without it: 2.5 gives type 79 with 2.5,
    // and -3.0 gives type 80 with 3.0.
    const struct {
        float value;
        std::vector<int> types;
        float amount;
    } cases[] = {{2.5f, {79}, 2.5f}, {-3.0f, {80}, 3.0f}, {0.0f, {}, 0.0f}};
    for (const auto& c : cases) {
        Run({Make("treasury", {.value = c.value})});
        EXPECT_TRUE(processed_.empty()) << c.value;
        ASSERT_EQ(EventRecorder::Types(waiting_), c.types) << c.value;
        if (!waiting_.empty()) {
            EXPECT_EQ(waiting_[0].As<CQZMoneyEventData>().amount, c.amount);
            EXPECT_EQ(waiting_[0].target, Player().GetID());
        }
    }
}

// Each command's event, its target and whether it waits in the queue or was processed at once.
TEST_F(CommandExecution, CommandsSendTheirEventsToTheirTargets)
{
    const CQZID player = CountryID(kPlayer);
    const CQZID other = CountryID(kOther);
    const CQZID province2(kProvinceKind, 2);
    // Gives our country a leader with number 61. Of the two skill commands below, the one for 61
    // finds him and sends its event, while the one for 62 finds nobody and sends nothing.
    auto leader = std::make_unique<CQZLeader>();
    leader->Create(CQZID(kRegisteredKind6, 61));
    Player()._Leaders.push_back(std::move(leader));
    const struct {
        const char* keyword;
        Args args;
        std::vector<int> types;
        std::vector<CQZID> targets;
        bool queued;
    } cases[] = {
        {"tax_eff", {.value = 0.5f}, {313}, {player}, false},
        {"guarantee", {.which = kOther}, {236}, {other}, false},
        {"capital", {.which = 2}, {247}, {province2}, true},
        {"addcore", {.which = 2}, {253}, {player}, false},
        {"receiveprovince", {.which = 9}, {107, 108}, {player, player}, false},
        {"control", {.which = kOther, .value = 2.0f}, {107}, {other}, false},
        {"make_colony", {.which = kOther}, {117}, {other}, true},
        {"end_satellite", {}, {435}, {player}, false},
        {"strata_income_mod", {.which = 9, .value = 0.1f}, {329}, {player}, false},
        {"strata_income_mod", {.which = 11, .value = 0.1f}, {}, {}, false},
        {"manpowerpool", {.value = 2.6f}, {93}, {player}, true},
        // Sent, though neither the province nor the country does anything with them.
        {"province_manpower", {.which = 2, .value = 1.5f}, {243}, {province2}, true},
        {"mine", {.which = 2, .value = -1.0f}, {244}, {province2}, true},
        {"set_leader_skill", {.which = 61, .value = 2.6f}, {389}, {player}, true},
        {"set_leader_skill", {.which = 62, .value = 2.6f}, {}, {}, false},
        // Nothing to send to a country that does not exist.
        {"guarantee", {.which = 40}, {}, {}, false},
        {"coup_nation", {.which = kOther}, {}, {}, false},
    };
    // All cases run in one world that is not reset between them, so a case added or moved may meet
    // what an earlier one changed.
    for (const auto& c : cases) {
        Run({Make(c.keyword, c.args)});
        // The flag says where the events must turn up, and the other record must be empty. A case
        // that expects no events thereby requires both records to be empty, whatever its flag.
        const std::vector<RecordedEvent>& sent = c.queued ? waiting_ : processed_;
        EXPECT_TRUE((c.queued ? processed_ : waiting_).empty()) << c.keyword;
        EXPECT_EQ(EventRecorder::Types(sent), c.types) << c.keyword;
        std::vector<CQZID> targets;
        for (const RecordedEvent& event : sent)
            targets.push_back(event.target);
        // Compared in order, one target for each event: "receiveprovince" sends 107 and then 108,
        // both to our country.
        EXPECT_EQ(targets, c.targets) << c.keyword;
    }
    Run({Make("manpowerpool", {.value = 2.6f})});
    ASSERT_EQ(waiting_.size(), 1u);
    // The loop above checks only types and targets. This looks at the amount, which is rounded
    // rather than cut off: 2.6 arrives as 3.
    EXPECT_EQ(waiting_[0].As<CQZIntData>().value, 3);
}

TEST_F(CommandExecution, CountryTakesATagNoCountryHolds)
{
    constexpr CQZCountryID kFree = 40;
    Run({Make("country", {.which = kFree})});
    ASSERT_EQ(EventRecorder::Types(processed_), (std::vector<int>{238}));
    EXPECT_EQ(processed_[0].As<CQZCountryEventData>().country20, kFree);
    // Our country took the number; the world's tear-down looks for it under its old one.
    ASSERT_NE(CQZCountry::_pCountry[kFree], nullptr);
    delete CQZCountry::_pCountry[kFree];
    CQZCountry::_pCountry[kFree] = nullptr;
    // The slot is refilled without a delete because its former country is the object just deleted
    // under number 40. From here the fixture's helpers find a noting country of ours again.
    CQZCountry::_pCountry[kPlayer] = new CNotingCountry(kPlayer);
}

TEST_F(CommandExecution, RelationListsReachGreatPowersOrVassalsButNeverTheActingCountry)
{
    // Makes the third country our vassal, so that the list -2 has someone to reach.
    Country(kOther)->_pDiplomacy->_nSatellite = kPlayer;
    const struct {
        int which;
        std::vector<CQZCountryID> reached;
    } cases[] = {{-3, {kComputer}}, {-2, {kOther}}, {kOther, {kOther}}};
    // -3 stands for the great powers. We and the computer's country hold those ranks, but we are
    // the acting country, so only the computer's is left. -2 reaches our vassals, and a positive
    // number names one country.
    for (const auto& c : cases) {
        Run({Make("relation", {.which = c.which, .value = 15.0f})});
        std::vector<CQZCountryID> reached;
        for (const RecordedEvent& event : waiting_) {
            ASSERT_EQ(event.type, 261);
            const auto record = event.As<CQZRelationEventData>();
            EXPECT_EQ(record.float20, 15.0f);
            EXPECT_EQ(record.country28, kPlayer);
            reached.push_back(record.country32);
        }
        EXPECT_EQ(reached, c.reached) << c.which;
    }
}

TEST_F(CommandExecution, TriggerFiresForTheOwnerOfTheEventsProvince)
{
    CQZGameEvent* acting = AddEvent(100);
    acting->_nProvince = 5; // the computer's
    CQZGameEvent* triggered = AddEvent(200);
    CQZCountry* owner = acting->GetProvinceTarget();
    ASSERT_EQ(owner, Country(kComputer));

    // The commands still run for our country; the province's owner is handed in separately. The
    // fired event must carry the computer's country, which shows that the owner was used and not
    // the acting country.
    Run({Make("trigger", {.which = 200})}, owner);

    const RecordedEvent* fired = FindProcessed(144);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->target, triggered->GetID());
    EXPECT_EQ(fired->As<CQZGameEventEventData>().id28, Country(kComputer)->GetID());
}

TEST_F(CommandExecution, SwitchAllegianceOfARandomUnitWithoutUnitsDoesNothingAndDrawsNothing)
{
    // Notes the first number after seed 7, then seeds again to return to the same point. If the
    // command drew even one number, the rand() at the end would give the second of the sequence
    // instead.
    std::srand(7);
    const int next = std::rand();
    std::srand(7);
    Run({Make("switch_allegiance", {.which = kOther, .value = -1.0f})});
    EXPECT_TRUE(processed_.empty());
    EXPECT_TRUE(waiting_.empty());
    EXPECT_EQ(std::rand(), next);
}

TEST_F(CommandExecution, WarIsColonialWhereOnlyAColonialWarIsAllowedAndNoneWhereNeitherIs)
{
    // A primitive country may be fought only in a colonial war.
    Country(kComputer)->_bPrimitive = true;
    // Our diplomats may not go to the third country yet.
    Player()._DiplomaticDates[kOther] = CDate(0, 0, 1851);
    // The third country is barred by the diplomats' date, so no war event may appear. The
    // computer's is primitive, so a war event must appear, naming us as declarer and it as the
    // target.
    const struct {
        CQZCountryID target;
        bool declared;
    } cases[] = {{kOther, false}, {kComputer, true}};
    for (const auto& c : cases) {
        Run({Make("war", {.which = c.target})});
        const RecordedEvent* war = FindProcessed(213);
        ASSERT_EQ(war != nullptr, c.declared) << c.target;
        if (war == nullptr)
            continue;
        const auto record = war->As<CQZWarEventData>();
        EXPECT_EQ(record.declarer, kPlayer);
        EXPECT_EQ(record.declaredOn, c.target);
        EXPECT_EQ(record.keptFlag, 1);
        EXPECT_NE(record.war, record.declaringAlliance);
        EXPECT_NE(record.declaringAlliance, record.otherAlliance);
    }
}

TEST_F(CommandExecution, AllianceIsMadeAndJoinedOnceAndNeverBetweenAllies)
{
    Run({Make("alliance", {.which = kOther, .value = 1.0f, .when = 1})});
    // Creation has to come before joining, since the second event refers to the alliance by the
    // identity the first one carries. Further events may follow these two.
    ASSERT_GE(processed_.size(), 2u);
    EXPECT_EQ(processed_[0].type, 170);
    EXPECT_EQ(processed_[1].type, 204);
    const auto made = processed_[0].As<CQZCreateAllianceEventData>();
    const auto joined = processed_[1].As<CQZAllianceEventData>();
    EXPECT_EQ(made.actingCountry, kPlayer);
    EXPECT_EQ(made.flag48, 1); // defensive
    EXPECT_EQ(made.country52, 0);
    EXPECT_EQ(joined.alliance, made.alliance);
    EXPECT_EQ(joined.actingCountry, kOther);
    EXPECT_EQ(joined.flag36, 1);
    EXPECT_EQ(processed_[1].target, Country(kOther)->GetID());

    // Set by hand so that the second half does not hang on what the first run changed. Marking our
    // side of the relation is enough to stop the command.
    Player()._pDiplomacy->_Relations[kOther]._bAllied = true;
    Run({Make("alliance", {.which = kOther, .value = 1.0f})});
    EXPECT_TRUE(processed_.empty());
    EXPECT_TRUE(waiting_.empty());
}

TEST_F(CommandExecution, PostedCommandsTakeEffectAfterTheProcessedOnesOfTheList)
{
    const float cash = Player()._vCash;
    // Executed here and not through Run(), which would take the waiting money event out of the
    // queue before it could have any effect.
    CQZCommandList list;
    list.Append(Make("treasury", {.value = 5.0f}));
    list.Append(Make("tax_eff", {.value = 0.5f}));
    list.Execute(&Player(), nullptr);

    // The treasury command stands first in the list, yet only the tax event has been handled by
    // now. The cash changes when the scheduler delivers the queue below.
    EXPECT_EQ(EventRecorder::Types(recorder_->TakeProcessed()), (std::vector<int>{313}));
    EXPECT_EQ(Player()._vCash, cash);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(EventRecorder::Types(recorder_->TakeProcessed()), (std::vector<int>{79}));
    EXPECT_EQ(Player()._vCash, cash + 5.0f);
}

TEST_F(CommandExecution, BuildDivisionOfNoBuildDaysIsDueTomorrow)
{
    Run({Make("build_division", {.which = 0, .value = 0.0f})});
    const RecordedEvent* started = FindProcessed(280);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->target, Player().GetID());
    const auto record = started->As<CQZDevelopmentEventData>();
    EXPECT_EQ(record.divisionType36, DIV_INFANTRY);
    // Even a division that takes no time is not due on the day it is ordered: the date lies one
    // day after the timer's.
    EXPECT_EQ(record.date56.Get().GetDayNumber(), gpTimer->_Date.GetDayNumber() + 1);
}

TEST_F(CommandExecution, AddDivisionJoinsANewUnitOnlyWhereAProvinceIsGiven)
{
    auto* model = new CLandDivisionTemplate;
    // The list keeps the bare pointer, and the fixture's tear-down deletes it.
    gGlobal._DivisionTemplates[0].Append(model);
    const struct {
        Args args;
        bool inUnit;
    } cases[] = {
        {{.which = 0, .value = 0.0f}, false},
        {{.which = 0, .value = 0.0f, .where = 2, .hasWhere = true}, true},
    };
    for (const auto& c : cases) {
        // Counted anew in each round, as an earlier round may have added a unit.
        const int units = Player()._UnitList.GetSize();
        Run({Make("add_division", c.args)});
        const RecordedEvent* created = FindProcessed(100);
        ASSERT_NE(created, nullptr);
        const auto id = DynamicID(created->As<CQZDivisionEventData>().id20);
        // The event was processed during the run, so the division already exists and can be looked
        // up by the identity in the record. The cast gives null if nothing is found or if the
        // object is no division.
        auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
        ASSERT_NE(division, nullptr);
        EXPECT_EQ(division->_pUnit != nullptr, c.inUnit);
        EXPECT_EQ(Player()._UnitList.GetSize(), units + (c.inUnit ? 1 : 0));
    }
}

// ---- on one machine -----------------------------------------------------------------------

TEST_F(CommandExecution, ExecuteLocalIgnoresEveryCommandOutsideItsList)
{
    std::vector<CQZCommand*> commands;
    for (const CQZCommandExecution& row : GetCommandExecutions()) {
        if (row.local != LocalGroup::kIgnored)
            continue;
        // Each ignored command gets the same arguments, including a country that exists and a
        // province, so that silence does not come merely from an empty argument.
        commands.push_back(Make(CQZCommand::GetKeyword(row.type),
                                {.which = kOther, .value = 3.0f, .where = 9, .hasWhere = true}));
    }
    // The lists of satellites and great powers are the host's alone.
    Country(kOther)->_pDiplomacy->_nSatellite = kPlayer;
    // "relation" does act on one machine when it names a single country, so the loop above leaves
    // it out. Its list forms must stay silent although both lists have someone in them here.
    commands.push_back(Make("relation", {.which = -2, .value = 3.0f}));
    commands.push_back(Make("relation", {.which = -3, .value = 3.0f}));

    const float cash = Player()._vCash;
    // Run from a vector built at run time, which cannot be passed to RunLocally() as that takes an
    // initializer list.
    CQZCommandList list;
    for (CQZCommand* command : commands)
        list.Append(command);
    list.ExecuteLocal(&Player());

    EXPECT_TRUE(recorder_->TakeProcessed().empty());
    EXPECT_TRUE(EventRecorder::TakeWaiting().empty());
    // An event handed straight to a country does not appear in the recorder, so the countries' own
    // notes are checked as well.
    EXPECT_TRUE(Noting(kPlayer).seen.empty());
    EXPECT_TRUE(Noting(kOther).seen.empty());
    EXPECT_EQ(Player()._vCash, cash);
}

TEST_F(CommandExecution, ExecuteLocalActsOnThisMachineAlone)
{
    RunLocally({Make("tax_eff", {.value = 0.5f}),
                Make("relation", {.which = kOther, .value = 4.0f}),
                Make("shock_attack", {.which = 0, .value = 1.0f})});
    EXPECT_TRUE(processed_.empty());
    // The tax and shock commands reach our country directly, in list order, which is why the
    // recorder has nothing processed. Only the relation command goes through the queue.
    EXPECT_EQ(Noting(kPlayer).seen, (std::vector<int>{313, 417}));
    ASSERT_EQ(EventRecorder::Types(waiting_), (std::vector<int>{261}));
    EXPECT_EQ(waiting_[0].As<CQZRelationEventData>().country32, kOther);
}

} // namespace

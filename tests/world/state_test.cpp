#include "country/country.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/event_classes_province.h"
#include "events/generic_event.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "support/state_world.h"
#include "support/text_keys.h"
#include "world/allocation_count.h"
#include "world/building.h"
#include "world/construction.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_test_util.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace world_test {
namespace {

TEST_F(States, ProvincesNamesAndCounts)
{
    CState state;
    state._pOwner = &C(5);
    EXPECT_EQ(state.GetCapital(), 0);
    EXPECT_EQ(state.GetFactoryEfficiency(), 0.0f);
    state.AddProvince(&P(10));
    state.AddProvince(&P(11));
    // The first province names an unnamed state after its area.
    EXPECT_STREQ(state.GetName(), CQZAreaDB::GetAreaName(P(10)._nArea));
    EXPECT_EQ(P(11)._pState, &state);
    EXPECT_EQ(state.GetCapital(), 10);
    CState named;
    named.SetName("Home");
    named.AddProvince(&P(12));
    EXPECT_STREQ(named.GetName(), "Home");

    // Pops are counted, not their sizes; only unemployed clerks and craftsmen are unemployed.
    state.CalcUnemployed();
    EXPECT_EQ(state._vUnemployed, 0.0f);
    for (int province : {10, 11}) {
        MakePop(WF_CLERKS, 50, province);
        MakePop(WF_FARMERS, 7, province);
        MakePop(WF_CLERGYMEN, 0.5f, province);
    }
    EXPECT_EQ(state.GetTotalPopulation(), 6.0f);
    state.CalcUnemployed();
    EXPECT_EQ(state._vUnemployed, 2.0f);
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
    EXPECT_EQ(state.Update(&day), 0);
    EXPECT_EQ(state._vClergyCount, 2.0f);
    state.CalculateValues();
    EXPECT_FLOAT_EQ(state._vInfrastructure, P(10).GetInfrastructure());
}

TEST_F(States, TheDayReadsThePopsAsTheyAreAfterEachChange)
{
    CState state;
    state._pOwner = &C(5);
    state.AddProvince(&P(10));
    state.AddProvince(&P(11));
    auto array = [&](int province) {
        std::vector<CPop*> pops;
        for (CPop* pop : P(province)._Pops)
            pops.push_back(pop);
        EXPECT_EQ(P(province).GetPopArray(), pops) << province;
    };
    auto update = [&] {
        gpTimer->_Date.AddDays(1);
        CQZTimerEvent event(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        state.Update(&event);
    };
    CPop* priest = MakePop(WF_CLERGYMEN, 1, 10);
    CPop* clerk = MakePop(WF_CLERKS, 1, 10);
    MakePop(WF_CAPITALISTS, 2.5f, 11);
    update();
    EXPECT_EQ(state._vClergyCount, 1.0f);
    EXPECT_EQ(state._vUnemployed, 1.0f);
    EXPECT_EQ(state._vCapitalistSize, 2.5f);
    array(10);

    CPop* second = MakePop(WF_CLERGYMEN, 1, 10);
    MakePop(WF_CAPITALISTS, 1, 10);
    update();
    EXPECT_EQ(state._vClergyCount, 2.0f);
    EXPECT_EQ(state._vCapitalistSize, 3.5f);
    array(10);

    // Removed while locked: still there until the list is unlocked.
    P(10)._Pops.Lock();
    P(10)._Pops.Remove(priest);
    P(10)._Pops.Remove(clerk);
    update();
    EXPECT_EQ(state._vClergyCount, 2.0f);
    P(10)._Pops.Unlock();
    delete priest;
    delete clerk;
    update();
    EXPECT_EQ(state._vClergyCount, 1.0f);
    EXPECT_EQ(state._vUnemployed, 0.0f);
    array(10);

    // A pop's fields are read live, without any change to the list.
    second->SetWorkforce(WF_CRAFTSMEN);
    update();
    EXPECT_EQ(state._vClergyCount, 0.0f);
    EXPECT_EQ(state._vUnemployed, 1.0f);

    // A factory that already summed the capitalists today keeps its sum.
    state._nCapitalistSizeDay = gpTimer->_Date.GetDayNumber() + 1;
    state._vCapitalistSize = 99;
    update();
    EXPECT_EQ(state._vCapitalistSize, 99.0f);
}

// The day's walks read the provinces from a row kept beside the list: after each change of the
// list they must count what a walk over the list itself counts, past the row's room and back.
TEST_F(States, TheDayCountsTheProvincesTheListHoldsAfterEachChange)
{
    CState state;
    state._pOwner = &C(5);
    // One priest in each province, an unemployed clerk in every third.
    for (int p = 20; p < 42; ++p) {
        MakePop(WF_CLERGYMEN, 1, p);
        if (p % 3 == 0)
            MakePop(WF_CLERKS, 1, p);
    }
    auto add = [&](int from, int to) {
        for (int p = from; p < to; ++p)
            state.AddProvince(&P(p));
    };
    auto remove = [&](int from, int to) {
        for (int p = from; p < to; ++p)
            state.Remove(&P(p));
    };
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"first two", [&] { add(20, 22); }},
        {"one appended", [&] { add(22, 23); }},
        {"one put at the head", [&] { state.Insert(&P(23)); }},
        {"the middle removed", [&] { state.Remove(&P(21)); }},
        {"removed while locked",
         [&] {
             state.Lock();
             state.Remove(&P(22));
         }},
        {"unlocked", [&] { state.Unlock(); }},
        {"the head removed", [&] { state.RemoveHead(); }},
        {"past the row's room", [&] { add(24, 42); }},
        {"the tail removed", [&] { state.RemoveTail(); }},
        {"back within the room", [&] { remove(28, 41); }},
        {"exactly the room", [&] { add(28, 40); }},
        {"emptied, then one",
         [&] {
             state.RemoveAll();
             add(33, 34);
         }},
    };
    for (const auto& [step, change] : steps) {
        change();
        gpTimer->_Date.AddDays(1);
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        state.Update(&day);
        int provinces = 0;
        int clerks = 0;
        for (const CProvince* province : state) {
            ++provinces;
            clerks += province->_nNumber % 3 == 0;
        }
        EXPECT_EQ(state._vClergyCount, static_cast<float>(provinces)) << step;
        EXPECT_EQ(state._vUnemployed, static_cast<float>(clerks)) << step;
    }

    // The placing reads the same row: a craftsman in a province added since the last placing
    // is placed.
    MakeFactory(state, 2, 4);
    state.AddAllUnemployed(true);
    CPop* craftsman = MakePop(WF_CRAFTSMEN, 1, 42);
    state.AddProvince(&P(42));
    state.AddAllUnemployed(true);
    EXPECT_NE(craftsman->_pEmployer, nullptr);
}

// A part level holds its part of the places: a factory's places are five per level, not per
// whole level.
TEST_F(States, PartLevelsCountTheirPlaces)
{
    struct Case {
        float level;
        int workers;
        float efficiency;
        bool free;
    };
    const Case cases[] = {
        {2.5f, 6, 0.48f, true},
        {2.5f, 10, 0.8f, true},
        {2.5f, 12, 0.96f, true},
        {2.0f, 10, 1.0f, false},
        {1.2f, 6, 1.0f, false},
    };
    for (const Case& c : cases) {
        CState state;
        state._pOwner = &C(5);
        state.AddProvince(&P(10));
        state.AddProvince(&P(12));
        CBuilding* factory = MakeFactory(state, c.level, c.workers);
        EXPECT_FLOAT_EQ(state.GetFactoryEfficiency(), c.efficiency) << c.level << " " << c.workers;
        CList<CBuilding*> free;
        state.BuildFreeFactoryList(free);
        EXPECT_EQ(free.Contains(factory), c.free) << c.level << " " << c.workers;
    }
}

TEST_F(States, FreeFactoriesAndPlacingTheUnemployed)
{
    CState state;
    state._pOwner = &C(5);
    state.AddProvince(&P(10));
    state.AddProvince(&P(12));
    CBuilding* nine = MakeFactory(state, 2, 9);
    CList<CBuilding*> free;
    state.BuildFreeFactoryList(free);
    EXPECT_TRUE(free.Contains(nine));
    nine->AddWorker(MakePop(WF_CRAFTSMEN, 1, 12), &state);
    state.BuildFreeFactoryList(free);
    EXPECT_FALSE(free.Contains(nine));
    EXPECT_FLOAT_EQ(state.GetFactoryEfficiency(), 1.0f);
    EXPECT_EQ(state._nFactoryWorkers, 10);

    // One place left: one clerk is placed, the other waits in the clerks' list; the labourer
    // is in no list.
    CBuilding* one = MakeFactory(state, 1, 4);
    CPop* first = MakePop(WF_CLERKS, 5);
    CPop* second = MakePop(WF_CLERKS, 5);
    CPop* labourer = MakePop(WF_LABOURERS, 5);
    state.AddAllUnemployed(true);
    EXPECT_EQ(first->_pEmployer, one);
    EXPECT_EQ(second->_pEmployer, nullptr);
    EXPECT_EQ(labourer->_pEmployer, nullptr);
    ASSERT_EQ(state._UnemployedClerks.GetSize(), 1);
    EXPECT_EQ(*state._UnemployedClerks.Head(), second->GetID());
    // The list holds identities: a pop deleted since leaves nothing to dangle.
    P(10)._Pops.Remove(second);
    delete second;
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(*state._UnemployedClerks.Head())),
              nullptr);

    // The best pop for a building: the largest, a foreign culture counting half.
    one->RemoveWorker(first, &state);
    CPop* foreign = MakePop(WF_CRAFTSMEN, 12, 10, 2);
    EXPECT_EQ(state.GetBestPopFor(one), foreign);
    first->SetSize(7);
    EXPECT_EQ(state.GetBestPopFor(one), first);
}

// The day's placing allocates nothing once its lists are in place: a clerk no factory may take
// (a factory takes clerks only beside more craftsmen) waits, day after day, in the same list.
TEST_F(States, PlacingTheUnemployedAgainAllocatesNothing)
{
    CState state;
    state._pOwner = &C(5);
    state.AddProvince(&P(10));
    state.AddProvince(&P(12));
    MakeFactory(state, 2, 0);
    CPop* clerk = MakePop(WF_CLERKS, 5);
    CPop* other = MakePop(WF_CLERKS, 3, 12);
    state.AddAllUnemployed(true);
    ASSERT_EQ(state._UnemployedClerks.GetSize(), 2);
    EXPECT_EQ(*state._UnemployedClerks.Head(), clerk->GetID());
    EXPECT_EQ(*state._UnemployedClerks.Tail(), other->GetID());

    const long before = AllocationCount();
    state.AddAllUnemployed(true);
    state.AddAllUnemployed(false);
    EXPECT_EQ(AllocationCount() - before, 0);
    ASSERT_EQ(state._UnemployedClerks.GetSize(), 2);
    EXPECT_EQ(*state._UnemployedClerks.Head(), clerk->GetID());
    EXPECT_EQ(clerk->_pEmployer, nullptr);

    // A craftsman placed first makes room for a clerk beside him; the list then holds the
    // other clerk alone.
    CPop* craftsman = MakePop(WF_CRAFTSMEN, 4);
    state.AddAllUnemployed(true);
    EXPECT_NE(craftsman->_pEmployer, nullptr);
    EXPECT_NE(clerk->_pEmployer, nullptr);
    ASSERT_EQ(state._UnemployedClerks.GetSize(), 1);
    EXPECT_EQ(*state._UnemployedClerks.Head(), other->GetID());

    // A clerk out of work since joins behind the one waiting; an identity put in the list that
    // is no waiting clerk leaves it.
    CPop* later = MakePop(WF_CLERKS, 2, 12);
    state._UnemployedClerks.Append(craftsman->GetID());
    state.AddAllUnemployed(true);
    EXPECT_EQ(later->_pEmployer, nullptr);
    ASSERT_EQ(state._UnemployedClerks.GetSize(), 2);
    EXPECT_EQ(*state._UnemployedClerks.Head(), other->GetID());
    EXPECT_EQ(*state._UnemployedClerks.Tail(), later->GetID());
}

// The waiting clerks stay the state's unemployed clerks in province order through every change
// between two placings: hires elsewhere, deletions, new clerks, writes into the list itself
// and a placing made while the list is locked.
TEST_F(States, TheWaitingClerksFollowEveryChangeBetweenPlacings)
{
    CState state;
    state._pOwner = &C(5);
    state.AddProvince(&P(10));
    state.AddProvince(&P(12));
    MakeFactory(state, 2, 0);
    // Full already: it takes the clerks hired below without asking.
    CBuilding* full = MakeFactory(state, 1, 5);
    CPop* a = MakePop(WF_CLERKS, 5);
    CPop* b = MakePop(WF_CLERKS, 4);
    CPop* c = MakePop(WF_CLERKS, 3, 12);
    CPop* d = MakePop(WF_CLERKS, 2, 12);
    std::vector<CPop*> many;
    auto remove = [&](CPop* pop) {
        pop->_pProvince->_Pops.Remove(pop);
        delete pop;
    };
    auto waiting = [&]() {
        std::vector<CQZID> ids;
        for (const CProvince* province : state)
            for (const CPopValues& pop : province->GetPopValues())
                if (pop.workforce == WF_CLERKS && !pop.employed)
                    ids.push_back(pop.pop->GetID());
        return ids;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t left;
    };
    const Step steps[] = {
        {"the first placing", [] {}, 4},
        {"again with nothing changed", [] {}, 4},
        {"one in the middle hired elsewhere", [&] { full->AddWorker(b, &state); }, 3},
        {"a new clerk at the end", [&] { MakePop(WF_CLERKS, 1, 12); }, 4},
        {"the first one deleted", [&] { remove(a); }, 3},
        {"the first deleted and the last hired",
         [&] {
             remove(c);
             full->AddWorker(d, &state);
         },
         1},
        {"an identity written into the list", [&] { state._UnemployedClerks.Append(b->GetID()); },
         1},
        {"the list emptied from outside", [&] { state._UnemployedClerks.RemoveAll(); }, 1},
        {"two new clerks, one before the waiting one",
         [&] {
             MakePop(WF_CLERKS, 2, 10);
             MakePop(WF_CLERKS, 2, 12);
         },
         3},
        {"a placing while the list is locked", [&] { state._UnemployedClerks.Lock(); }, 3},
        {"the next placing once unlocked", [&] { state._UnemployedClerks.Unlock(); }, 3},
        {"a craftsman who makes room for a clerk", [&] { MakePop(WF_CRAFTSMEN, 4); }, 2},
        {"more clerks than a state mostly keeps",
         [&] {
             for (int i = 0; i < 40; ++i)
                 many.push_back(MakePop(WF_CLERKS, 1, 12));
         },
         42},
        {"again with that long list", [] {}, 42},
        {"most of them hired elsewhere",
         [&] {
             for (int i = 0; i < 36; ++i)
                 full->AddWorker(many[static_cast<size_t>(i)], &state);
         },
         6},
        {"again with the short list", [] {}, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        state.AddAllUnemployed(true);
        std::vector<CQZID> listed;
        for (const CQZID& id : state._UnemployedClerks)
            listed.push_back(id);
        EXPECT_EQ(listed, waiting());
        EXPECT_EQ(listed.size(), step.left);
    }
}

TEST_F(States, WorkerPermissionsAndCommands)
{
    CState state;
    state._pOwner = &C(5);
    state.AddProvince(&P(10));
    CBuilding* factory = MakeFactory(state, 1, 4);
    CPop* clerk = MakePop(WF_CLERKS, 1);
    CPop* farmer = MakePop(WF_FARMERS, 1);
    EXPECT_TRUE(C(5).CanAddWorker(factory, clerk));
    EXPECT_FALSE(C(5).CanAddWorker(factory, farmer)); // a factory takes no farmer
    factory->_bFrozen = true;
    EXPECT_FALSE(C(5).CanAddWorker(factory, clerk));
    factory->_bFrozen = false;
    // An expanding factory offers the places of one level less.
    factory->SetLevel(2);
    factory->AddWorker(MakePop(WF_CRAFTSMEN, 1), &state);
    EXPECT_TRUE(C(5).CanAddWorker(factory, clerk));
    factory->_Date = CDate(0, 0, 1841);
    EXPECT_FALSE(C(5).CanAddWorker(factory, clerk));
    factory->_Date = CDate();
    factory->RemoveWorker(*factory->Tail(), &state);
    factory->SetLevel(1);
    CPop* worker = *factory->Head();
    EXPECT_TRUE(C(5).CanRemoveWorker(factory, worker));
    EXPECT_FALSE(C(5).CanRemoveWorker(factory, clerk));
    EXPECT_FALSE(C(5).CanAddWorker(factory, worker)); // already at work
    // Neither no country nor the rebels may act.
    CQZCountry none(0);
    CQZCountry rebels(296);
    EXPECT_FALSE(none.CanAddWorker(factory, clerk));
    EXPECT_FALSE(rebels.CanAddWorker(factory, clerk));

    // Placing through the command leaves the pop unemployed until the host answers.
    state.AddAllUnemployed(false);
    EXPECT_EQ(clerk->_pEmployer, nullptr);
}

TEST_F(States, TheStateBlockAndItsChecks)
{
    auto read = [&](CState& state, const std::string& text) {
        return ReadText(text, [&](CQZParser& p) { state.ParseFields(p); });
    };
    CPop* craftsman = MakePop(WF_CRAFTSMEN, 3, 11);
    craftsman->Create(DynamicID(kPopKind, 77));
    CState state;
    state._pOwner = &C(5);
    const std::string block =
        "name = \"North\" colony = yes province = 10 province = 11 "
        "factory = { type = steel_factory level = 2 id = { type = 4712 id = 900 } pop = { type = "
        "16 id = 77 } location = 11 } "
        "rgo = { type = grain_farm level = 1 id = { type = 4712 id = 901 } location = 10 } }";
    ASSERT_EQ(read(state, block), "");
    EXPECT_STREQ(state.GetName(), "North");
    EXPECT_TRUE(state._bColony);
    EXPECT_EQ(state.GetSize(), 2);
    ASSERT_EQ(state._Factories.GetSize(), 1);
    EXPECT_EQ((*state._Factories.Head())->_pOwner, &C(5));
    ASSERT_NE(P(10)._pRGO, nullptr);
    EXPECT_EQ(P(10)._pRGO->_pOwner, &C(5));
    // The factory's workers are counted once the block is read.
    EXPECT_EQ(state._nFactoryWorkers, 1);
    const std::string written = Written(state.GetScript());
    EXPECT_NE(written.find("name = \"North\""), std::string::npos);
    EXPECT_LT(written.find("province = 11"), written.find("factory"));
    EXPECT_LT(written.find("factory"), written.find("rgo"));

    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {"colony = no province = 10 province = 10 }", " (10) is specified twice in a state."},
        {"province = 13 }", "is already owned by"},
        {"province = 14 }", "but province has NO owner."},
        {"province = 0 }", "Province out of range in state"},
        {"province = 2864 }", "Province out of range in state"},
        {"province = x }", "Province out of range in state"},
        {"rgo = { type = grain_farm location = 3000 } }", "RGO province out of range in state"},
        {"province = 12 rgo = { type = grain_farm location = 11 } }",
         "RGO of a province outside the state"},
        {"province = 12 rgo = { type = grain_farm location = 12 } rgo = { type = grain_farm "
         "location = 12 } }",
         "Second RGO of a province in state"},
        {"cities = 4 }", "Unknown type in state"},
        {"name = \"x\" ", "Unexpected end of file"},
    };
    for (const Bad& b : bad) {
        for (int province : {10, 11, 12})
            P(province)._pState = nullptr;
        CState other;
        other._pOwner = &C(5);
        const std::string fatal = read(other, b.text);
        EXPECT_NE(fatal.find(b.message), std::string::npos) << b.text << " gave " << fatal;
        delete P(12)._pRGO;
        P(12)._pRGO = nullptr;
    }
}

TEST_F(States, TheConstructionBlockSchedulesItsExpiryForItsProvince)
{
    auto* work = new CQZConstruction;
    // The province comes after the end date; the position is not given.
    ASSERT_EQ(ReadText("id = { type = 4712 id = 31 } enddate = { year = 1840 month = march "
                       "day = 0 } province = 12 flags = 6 tag = ENG success = yes }",
                       [&](CQZParser& p) { work->ParseFields(p); }),
              "");
    EXPECT_EQ(work->GetPosition().x, 0);
    EXPECT_EQ(work->GetPosition().y, 0);
    EXPECT_TRUE(work->_bSuccess);
    EXPECT_EQ(work->_nCountry, CCountryDB::TagToID("ENG"));
    P(12)._Constructions.Append(work);
    const std::string written = Written(work->GetScript());
    EXPECT_NE(written.find("tag = ENG"), std::string::npos);
    EXPECT_EQ(written.find("success"), std::string::npos);
    // On the end date the province removes it.
    gpTimer->_Date = CDate(0, 2, 1840);
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(P(12)._Constructions.IsEmpty());

    CQZConstruction other;
    const std::string fatal = ReadText("height = 3 }", [&](CQZParser& p) { other.ParseFields(p); });
    EXPECT_NE(fatal.find("construction: Unexpected field"), std::string::npos);
}

TEST_F(States, PartiesStandByTheirYearsAndTheirCountry)
{
    CParty party;
    party.CIdentity::Create(kPartyKind, 40);
    party._nFirstYear = 1830;
    party._nEndYear = 1880;
    party._nCountry = 7; // no such country: the years decide
    gpTimer->_Date = CDate(0, 0, 1880);
    EXPECT_FALSE(party.IsActive());
    gpTimer->_Date = CDate(0, 0, 1879);
    EXPECT_TRUE(party.IsActive());

    party._nCountry = 5;
    C(5)._WokenParties.Append(party.GetID());
    gpTimer->_Date = CDate(0, 0, 1900);
    EXPECT_TRUE(party.IsActive()); // woken outside its years
    C(5)._WokenParties.RemoveAll();
    C(5)._SleptParties.Append(party.GetID());
    gpTimer->_Date = CDate(0, 0, 1850);
    EXPECT_FALSE(party.IsActive()); // asleep inside them
    C(5)._SleptParties.RemoveAll();
    C(5)._nPartySystem = PARTY_SYSTEM_ONE;
    EXPECT_FALSE(party.IsActive());
    C(5)._RulingParty = party.GetID();
    EXPECT_TRUE(party.IsActive());

    EXPECT_EQ(CParty::GetCategory(13), 3);
    EXPECT_EQ(CParty::GetCategory(20), 0);
    EXPECT_EQ(CParty::GetCategory(4), 1);
    EXPECT_STREQ(CParty::GetPolicyToken(18), "protectionism");
    EXPECT_EQ(CParty::GetPolicyColor(-1), 0xFFFFFFu);
    EXPECT_TRUE(party.HasPolicy(14));
    EXPECT_FALSE(party.HasPolicy(15));

    // The block: the identity form is written; both forms are read.
    const std::string written = Written(party.GetScript());
    EXPECT_NE(written.find("id = { type = 9 id = 40 }"), std::string::npos);
    CParty read;
    ASSERT_EQ(ReadText("id = 41 }", [&](CQZParser& p) { read.ParseFields(p); }), "");
    EXPECT_EQ(read.GetID(), CQZID(kPartyKind, 41));
    CParty again;
    ASSERT_EQ(ReadText("id = { type = 9 id = 42 } }", [&](CQZParser& p) { again.ParseFields(p); }),
              "");
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(kPartyKind, 42)), &again);
    CParty bad;
    EXPECT_NE(ReadText("name = 3 }", [&](CQZParser& p) { bad.ParseFields(p); })
                  .find("unknown lhs in party parsing"),
              std::string::npos);
}

TEST_F(States, ReformLevelsCostByPopsAndNationalValue)
{
    for (int province : {10, 11})
        MakePop(WF_FARMERS, 10, province)->SetEmployer(nullptr);
    CPop* employed = MakePop(WF_CRAFTSMEN, 4, 11);
    CBuilding factory;
    factory._nType = 20;
    factory.AddWorker(employed, nullptr);
    std::fill(std::begin(CQZWorkforce::_vSocialCost), std::end(CQZWorkforce::_vSocialCost), 1.0f);
    CPriceDB::_vReform = 1;

    CReform row;
    row._vOneTime = 2;
    row._vMonthly = 0.5f;
    EXPECT_FLOAT_EQ(row.GetCostForCountry(&C(5)), 24 * 2);
    struct Case {
        int kind;
        float cost;
    };
    for (const Case& c :
         {Case{REFORM_PER_POP, 24 * 0.5f}, Case{REFORM_ARISTO_CAP_EFF, 0},
          Case{REFORM_PER_EMPLOYED_POP, 4 * 0.5f}, Case{REFORM_PER_UNEMPLOYED_POP, 20 * 0.5f}}) {
        row._nKind = c.kind;
        EXPECT_FLOAT_EQ(row.GetMonthlyCostForCountry(&C(5)), c.cost) << c.kind;
    }
    // Equality pays 90 % of the pension funds' rows, the full cost of the others.
    row._nKind = REFORM_PER_POP;
    C(5)._nNationalValue = NATIONAL_VALUE_EQUALITY;
    EXPECT_FLOAT_EQ(row.GetMonthlyCostForCountry(&C(5)), 12);
    row._bDiscount = true;
    EXPECT_FLOAT_EQ(row.GetMonthlyCostForCountry(&C(5)), 12 * 0.9f);
    // Foreign pops of a colony state do not count.
    CState colony;
    colony._pOwner = &C(5);
    colony._bColony = true;
    colony.AddProvince(&P(10));
    (*P(10)._Pops.Head())->SetCulture(9);
    EXPECT_FLOAT_EQ(row.GetMonthlyCostForCountry(&C(5)), 14 * 0.5f * 0.9f);
    row._vMonthly = 0;
    EXPECT_EQ(row.GetMonthlyCostForCountry(&C(5)), 0.0f);
    factory.RemoveWorker(employed, nullptr);
}

} // namespace
} // namespace world_test

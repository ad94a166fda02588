// The scripted modifier and technology handlers, and the development and research project
// handlers, through the country's routing.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/event_classes.h"
#include "events/scheduler.h"
#include "history/game_event.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "support/province_records.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives one country, number 5, through its event routing: a test builds an event, hands it to the
// country's Update and then reads the country's own fields. The fixture resets the shared game
// state, sets the clock to the start of 1850 and puts the country in its slot, so handlers that go
// through the globals find it. Helpers add technology applications to a single area and start
// projects on them under chosen identities. The tests go from plain modifiers to technologies,
// projects and developments, then to values and senders that must be refused. A refusal mostly
// still answers kHandled, so the proof lies in the unchanged state.
constexpr CQZEvtType Code(int code)
{
    return static_cast<CQZEvtType>(code);
}

// Addressee of the events sent here; for projects and developments it is passed a second time as
// the country concerned.
const CQZID kFive{kCountryKind, 5};

// Each test gets a fresh fixture, so the area and the country start empty, while the globals they
// are entered in outlive the test and have to be undone in TearDown.
class ResearchHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        // Days and months count from 0 and a month has 30 days, so this is the first day of 1850
        // and a project of 100 days ends at CDate(10, 3, 1850).
        gpTimer->_Date = CDate(0, 0, 1850);
        country_ = std::make_unique<CQZCountry>(5);
        // The slot holds a plain pointer; country_ keeps the ownership.
        CQZCountry::_pCountry[5] = country_.get();
        area_.Create(kTechnologyKind, 61);
    }
    // Slots are emptied before the country is destroyed, so no global is left pointing at it.
    void TearDown() override
    {
        // Frees the applications that App() made with new and left in the area's list.
        area_.DeleteApplications();
        gEventScheduler.Erase();
        CQZCountry::_pCountry[5] = nullptr;
        // Slot 6 is filled by the test of given technologies with a country on its own stack.
        CQZCountry::_pCountry[6] = nullptr;
        country_.reset();
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    CQZCountry& C() { return *country_; }
    // Taking an rvalue lets a test build the event inside the call; the temporary lives until
    // Update has returned.
    CQZReturnType Send(CQZEvent&& event) { return C().Update(&event); }
    CQZReturnType Float(int code, float v) { return Send(CQZFloatEvent(Code(code), kFive, v)); }

    // An application of the area; one that deactivates the given technology when asked.
    CTechnologyApp& App(int number, float cost = 100, float time = 100, int deactivates = -1)
    {
        auto* app = new CTechnologyApp;
        app->Create(kTechnologyKind, number);
        app->_vCost = cost;
        app->_vTime = time;
        // Ties the application to the fixture's area by identity, besides the list entry made
        // below.
        app->_Area = area_.GetID();
        // The default of -1 leaves the application without a command list; 0 and above are taken
        // as technology numbers.
        if (deactivates >= 0) {
            app->_pEffects = std::make_unique<CQZCommandList>();
            auto* command = new CQZCommand;
            // A command of type 192 makes the technology in _nWhich inactive once a project on
            // this application starts, as the project test shows with number 12.
            command->_nType = 192;
            command->_nWhich = deactivates;
            app->_pEffects->Append(command);
        }
        // From here the area's list holds the only lasting pointer to the application, and
        // TearDown frees it through that list.
        area_._Applications.Append(app);
        return *app;
    }
    // The caller picks the project's number, so later events can name the project and a number
    // already in use can be tried on purpose.
    CQZReturnType Start(int technology, int project)
    {
        return Send(CQZStartProjectEvent(CQZEVT_START_PROJECT, kFive, kFive,
                                         CQZID(kTechnologyKind, technology),
                                         DynamicID(CQZID(4712, project)), false));
    }
    bool Deactivated(int number) const
    {
        return country_->_Deactivated.Contains(CQZID(kTechnologyKind, number));
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> country_;
    CTechnologyArea area_;
};

TEST_F(ResearchHandlers, Modifiers)
{
    // Most values arrive as percentages: 5 on a growth of 1.0 would give 1.05 and is held at 1.02;
    // -2 on a rate of 0.01 would give -0.01 and stops at 0.001; -50 on 0.3 would give -0.2 and
    // stops at 0.25. The barrel value ignores its old 3.0 and becomes 50 / 100, and 455 adds its
    // 2.5 as it stands.
    const struct {
        int code;
        float CQZCountry::*value;
        float before, v, after;
    } cases[] = {
        {306, &CQZCountry::_vPopGrowthMod, 1.0f, 5, 1.02f},        // at most 1.02
        {315, &CQZCountry::_vLoanInterestRate, 0.01f, -2, 0.001f}, // its floor
        {317, &CQZCountry::_vBarrelExploits, 3.0f, 50, 0.5f},      // set, not added
        {455, &CQZCountry::_vBadboy, 3.0f, 2.5f, 5.5f},            // not divided
        {310, &CQZCountry::_vPlurality, 0.0f, -20, -0.2f},         // no floor
        {323, &CQZCountry::_vCapacityCostMod, 0.3f, -50, 0.25f},
        {299, &CQZCountry::_vTaxEff, 0.7f, 50, 0.7f}, // changes nothing
    };
    for (const auto& c : cases) {
        // Each row sets its own starting value, so the result does not depend on the country's
        // defaults.
        C().*c.value = c.before;
        // The event is answered as handled even where, as with 299, the field stays as it was.
        EXPECT_EQ(Float(c.code, c.v), kHandled);
        EXPECT_NEAR(C().*c.value, c.after, 1e-6) << c.code;
    }

    // Both entries of one number gain; a new number is appended.
    for (int i = 0; i < 2; ++i) {
        // Two entries under one number, both at 1, show that the handler does not stop at the
        // first match: 1 + 2 gives 3 in both.
        auto* entry = new CIDFloat;
        entry->_ID = CQZID(kGameEventKind, 700);
        entry->_vValue = 1;
        C()._EventChances.Append(entry);
    }
    Send(CQZIntFloatEvent(CQZEVT_EVENT_CHANCE, kFive, 700, 2.0f, false));
    Send(CQZIntFloatEvent(CQZEVT_EVENT_CHANCE, kFive, 701, 4.0f, false));
    std::vector<float> chances;
    for (const CIDFloat* entry : C()._EventChances)
        chances.push_back(entry->_vValue);
    // Comparing whole vectors fixes the order too: the entry for 701 comes last, with the value
    // sent.
    EXPECT_EQ(chances, (std::vector<float>{3, 3, 4}));
    // Frees the two entries made above and the one the handler appended.
    DeleteAll(C()._EventChances);

    // The revolt risk's date is never moved earlier.
    C()._RevoltRiskDate = CDate(0, 0, 1860);
    // The date in the event is a span counted from today: three months from the start of 1850
    // falls before 1860, so the later date stands.
    Send(CQZChangeModifierEvent(kFive, 4, CDate(0, 3, 0)));
    EXPECT_EQ(C()._nRevoltRisk, 4);
    EXPECT_EQ(C()._RevoltRiskDate, CDate(0, 0, 1860));
    // Twenty years from 1850 is 1870, later than 1860, so this time the date moves.
    Send(CQZChangeModifierEvent(kFive, 1, CDate(0, 0, 20)));
    EXPECT_EQ(C()._RevoltRiskDate, CDate(0, 0, 1870));

    // Civilised: a tenth of the mobilisation is left; fort levels above 6 are ignored.
    C()._nMobilization = 37;
    C()._bPrimitive = true;
    Send(CQZBoolEvent(CQZEVT_SET_CIVILIZED, kFive, true));
    EXPECT_FALSE(C()._bPrimitive);
    EXPECT_EQ(C()._nMobilization, 3);
    C()._nFortLevel = 2;
    Send(CQZIntEvent(CQZEVT_FORT_LEVEL, kFive, 7));
    EXPECT_EQ(C()._nFortLevel, 2);
    Send(CQZIntEvent(CQZEVT_FORT_LEVEL, kFive, 6));
    EXPECT_EQ(C()._nFortLevel, 6);
    // A lower level than the one reached is ignored as well: after 6, a 4 leaves 6.
    Send(CQZIntEvent(CQZEVT_FORT_LEVEL, kFive, 4));
    EXPECT_EQ(C()._nFortLevel, 6);

    // Research cost by kind: 5 applications, 4 theories, others nothing.
    Send(CQZResearchModifierEvent(CQZEVT_RESEARCH_COST_MODIFIER, kFive, 5, -95.0f));
    EXPECT_FLOAT_EQ(C()._vResearchCostApp, 0.1f);
    Send(CQZResearchModifierEvent(CQZEVT_RESEARCH_TIME_MODIFIER, kFive, 4, 10.0f));
    EXPECT_FLOAT_EQ(C()._vResearchTimeTheo, 1.1f);
    // Kind 3 is neither application nor theory, so the application factor, not touched until now,
    // must still be 1.
    Send(CQZResearchModifierEvent(CQZEVT_RESEARCH_TIME_MODIFIER, kFive, 3, 10.0f));
    EXPECT_FLOAT_EQ(C()._vResearchTimeApp, 1.0f);
}

// The effects belong to the change of the flag from false to true, not to the event, which may
// arrive more than once.
TEST_F(ResearchHandlers, SocialAnthropologyRunsTheProvinceEffectsOnce)
{
    CProvince& fort = (*records_)[11];
    fort.SetClaimant(5);
    fort._nClaimBuilding = 3;
    auto* pop = new CPop(WF_FARMERS);
    // The pop's foreign culture matters here: its militancy is the one expected to fall, from 8 to
    // 6.
    pop->_nCulture = 2; // not the country's
    pop->_vMilitancy = 8;
    fort._Pops.Append(pop);
    (*records_)[12].SetClaimant(6); // another claimant's: untouched
    (*records_)[12]._nClaimBuilding = 3;
    // Starts at the same militancy as the first pop, so the two differ by claimant and culture and
    // a change here would show the effect spreading too far.
    auto* other = new CPop(WF_FARMERS);
    other->_vMilitancy = 8;
    (*records_)[12]._Pops.Append(other);
    Send(CQZBoolEvent(CQZEVT_SOCIAL_ANTHROPOLOGY, kFive, true));
    EXPECT_TRUE(C()._bSocialAnthropology);
    EXPECT_FLOAT_EQ(pop->_vMilitancy, 6);
    EXPECT_FLOAT_EQ(other->_vMilitancy, 8);
    // A second run of the effects would take the militancy from 6 to 4.
    Send(CQZBoolEvent(CQZEVT_SOCIAL_ANTHROPOLOGY, kFive, true));
    EXPECT_FLOAT_EQ(pop->_vMilitancy, 6);
}

// Follows one technology from refused to gained, then a second one given by another country, and
// ends with the deactivations, models and brigade types a country holds.
TEST_F(ResearchHandlers, GainingAndGivenTechnologies)
{
    App(600);
    App(601);
    // Put in the list directly, without a start event, so that gaining 600 has a project to
    // remove.
    auto project = std::make_unique<CTechApplicationProject>(&C());
    project->SetApplication(CTechnologyApp::Find(CQZID(kTechnologyKind, 600)));
    C()._Projects.push_back(std::move(project));

    // A deactivated technology is not gained and keeps its project.
    C()._Deactivated.Append(CQZID(kTechnologyKind, 600));
    TraceNotes().clear();
    // The refusal is not visible in the answer: the event counts as handled though nothing is
    // gained.
    EXPECT_EQ(Send(CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, kFive, 600)), kHandled);
    EXPECT_FALSE(C()._TechApps.Contains(CQZID(kTechnologyKind, 600)));
    EXPECT_EQ(C()._Projects.size(), 1u);
    // With the deactivation lifted, the very same event has to succeed.
    C()._Deactivated.RemoveAll();
    // Gained: researched, its effects run on the host, its projects go.
    EXPECT_EQ(Send(CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, kFive, 600)), kHandled);
    EXPECT_TRUE(C()._TechApps.Contains(CQZID(kTechnologyKind, 600)));
    EXPECT_TRUE(C()._Projects.empty());
    EXPECT_EQ(Send(CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, kFive, 600)), kHandled); // once only
    EXPECT_EQ(C()._TechApps.GetSize(), 1);
    // No application has this number; the event is swallowed and the count stays at 1.
    EXPECT_EQ(Send(CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, kFive, 4711)), kHandled); // none such
    EXPECT_EQ(C()._TechApps.GetSize(), 1);

    // Given by another country: answers 0 whatever happens.
    CQZCountry giver(6);
    // The event names its giver by number, so country 6 has to stand in its slot.
    CQZCountry::_pCountry[6] = &giver;
    // Unlike the gain event, this one answers kNotHandled even when the technology arrives, so the
    // answer says nothing about success.
    EXPECT_EQ(
        Send(CQZGetTechEvent(CQZEVT_GET_TECHNOLOGY, kFive, CQZID(kTechnologyKind, 601), 6, 0)),
        kNotHandled);
    EXPECT_TRUE(C()._TechApps.Contains(CQZID(kTechnologyKind, 601)));
    // This test sets up no country 77, and 601 is already held; the count stays at 2, for 600 and
    // 601.
    EXPECT_EQ(
        Send(CQZGetTechEvent(CQZEVT_GET_TECHNOLOGY, kFive, CQZID(kTechnologyKind, 601), 77, 0)),
        kNotHandled);
    EXPECT_EQ(C()._TechApps.GetSize(), 2);

    // Deactivation is kept once.
    Send(CQZDeactivateTechEvent(CQZEVT_DEACTIVATE_TECH, kFive, 12));
    Send(CQZDeactivateTechEvent(CQZEVT_DEACTIVATE_TECH, kFive, 12));
    EXPECT_EQ(C()._Deactivated.GetSize(), 1);

    // New models and allowed types: a model the unit files define is held, one past their
    // templates is refused, as a save holding it would not load.
    for (int model = 0; model < 4; ++model)
        gGlobal._DivisionTemplates[2].Append(new CLandDivisionTemplate);
    // The model comes as a float and is cut to a whole number: 3.7 is model 3, the last of the
    // four templates 0 to 3.
    Send(CQZNewModelEvent(CQZEVT_NEW_MODEL, kFive, TARQDivisionType{2}, 3.7f));
    EXPECT_TRUE(C().HasModel(TARQDivisionType{2}, 3));
    // 4 is the first number without a template, and -1 lies below the range.
    for (int refused : {4, -1}) {
        Send(CQZNewModelEvent(CQZEVT_NEW_MODEL, kFive, TARQDivisionType{2}, float(refused)));
        EXPECT_FALSE(C().HasModel(TARQDivisionType{2}, refused)) << refused;
    }
    DeleteAll(gGlobal._DivisionTemplates[2]);
    // The military needs are worked out again: the stale figure goes.
    C()._BrigadeNeed._vCash = 99;
    Send(CQZActivateDivisionTypeEvent(CQZEVT_ACTIVATE_DIVISION_TYPE, kFive, 7, true, true));
    EXPECT_EQ(C()._bAllowedBrigade[7], 1);
    EXPECT_NE(C()._BrigadeNeed._vCash, 99);
}

// A fitting national value takes a tenth off both cost and time, and which value fits depends on
// the technology's number: order helps 2999 and liberty helps 3000, so the two rows of numbers sit
// on either side of a limit.
TEST_F(ResearchHandlers, ProjectsAndTheirCosts)
{
    App(2999, 100, 100);
    App(3000, 100, 100);
    App(2000, 100, 100, 12);
    // With the tenth off, 100 days become 90, three months of 30 days, hence CDate(0, 3, 1850);
    // the full 100 days end ten days later.
    const struct {
        int technology;
        QZNationalValue value;
        float cost;
        CDate date;
    } cases[] = {
        {2999, NATIONAL_VALUE_ORDER, 90, CDate(0, 3, 1850)},
        {2999, NATIONAL_VALUE_LIBERTY, 100, CDate(10, 3, 1850)},
        {3000, NATIONAL_VALUE_LIBERTY, 90, CDate(0, 3, 1850)},
        {3000, NATIONAL_VALUE_EQUALITY, 100, CDate(10, 3, 1850)},
    };
    // Counted up before each use, so the four projects get the numbers 101 to 104, which the
    // events further down name.
    int id = 100;
    for (const auto& c : cases) {
        C()._nNationalValue = c.value;
        // Each application is started twice under different project numbers; only a repeated
        // project number is refused, not a repeated application.
        ASSERT_EQ(Start(c.technology, ++id), kHandled);
        const CTechApplicationProject& project = *C()._Projects.back();
        EXPECT_FLOAT_EQ(project._vCost, c.cost) << c.technology << " " << c.value;
        EXPECT_EQ(project._Date, c.date) << c.technology << " " << c.value;
        // All four projects progress side by side; none waits for an earlier one.
        EXPECT_TRUE(project._bProgressing);
    }
    // A project of no application, or under an identity taken, is not started.
    EXPECT_EQ(Start(4711, 200), kHandled);
    EXPECT_EQ(Start(2999, 101), kHandled);
    // Both refused starts answered kHandled, so the unchanged count of four is what shows the
    // refusal.
    EXPECT_EQ(C()._Projects.size(), 4u);

    // Prioritised to the front.
    Send(CQZProjectEvent(CQZEVT_PRIO_PROJECT, kFive, kFive, CQZID(4712, 103)));
    EXPECT_EQ(C()._Projects.front()->GetID(), CQZID(4712, 103));

    // Starting deactivates here only; cancelling makes the technology active again.
    ASSERT_EQ(Start(2000, 300), kHandled);
    EXPECT_TRUE(Deactivated(12));
    // The deactivation is done directly on this country; nothing is queued for other machines.
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    Send(CQZIdentityEvent(CQZEVT_CANCEL_PROJECT, kFive, CQZID(4712, 300)));
    EXPECT_FALSE(Deactivated(12));
    // The cancelled project is gone and the four earlier ones remain.
    EXPECT_EQ(C()._Projects.size(), 4u);
}

// Takes developments through their whole life: started and paid for, cancelled with a partial
// refund, moved to the front, sent to the pool, and deployed as an army.
TEST_F(ResearchHandlers, Developments)
{
    // A land template of model 0 for infantry.
    auto* model = new CLandDivisionTemplate;
    // These three costs are the numbers to trace below: 50 cash is paid at the start, 3 manpower
    // and 0.5 leadership come back on cancelling.
    model->_Cost._vCash = 50;
    model->_Cost._vManpower = 3;
    model->_Cost._vLeadership = 0.5f;
    gGlobal._DivisionTemplates[0].Append(model);
    C()._nCapital = 44;
    C()._vCash = 100;
    // Both maxima lie far above the refunds expected below.
    C()._vMaxManpower = 100;
    C()._vMaxLeadership = 100;
    // The developments differ in their number alone; province 12 becomes the division's home and 4
    // its culture.
    auto start = [&](int id, bool unterminated = false) {
        CQZDevelopmentEvent event(CQZEVT_START_DEVELOPMENT, kFive, kFive, CQZID(4712, id),
                                  TARQDivisionType{0}, TARQDivisionExtra{0}, 12, CDate(0, 0, 1851),
                                  "Guards", 0, QZCultureType{4}, QZDivisionQuality{1});
        // Overwrites the whole text field in the event's record, so that no terminating zero is
        // left in it.
        if (unterminated)
            std::memset(event.GetRecord()->text64, 'x', sizeof event.GetRecord()->text64);
        return C().Update(&event);
    };
    // Each change of the list moves the country's development mark (the troop upkeep's key).
    uint64_t mark = C()._nDevelopmentChanges;
    // Compares with the last mark and takes over the new one, so each call reports just what
    // changed since the call before.
    auto moved = [&] {
        const bool changed = C()._nDevelopmentChanges != mark;
        mark = C()._nDevelopmentChanges;
        return changed;
    };
    ASSERT_EQ(start(500), kHandled);
    EXPECT_TRUE(moved()) << "started";
    ASSERT_EQ(C()._Developments.size(), 1u);
    EXPECT_FLOAT_EQ(C()._vCash, 50);
    EXPECT_STREQ(C()._Developments[0]->GetName(), "Guards");
    // A name without its end stops at the 64th byte.
    ASSERT_EQ(start(499, true), kHandled);
    EXPECT_EQ(std::string(C()._Developments[1]->GetName()), std::string(63, 'x'));
    // Dropped from the list directly and not through a cancel event, so no refund blurs the
    // figures that follow.
    C()._Developments.pop_back();
    // The second start had paid another 50; the cash is set back to what it was after the first.
    C()._vCash = 50;

    // Cancelled: manpower and leadership come back, cash does not.
    const float manpower = C()._vManpower;
    // Called for its side effect: it absorbs the change made by the start of 499, which would
    // otherwise hide a cancel that moves nothing.
    moved();
    Send(CQZIdentityEvent(CQZEVT_CANCEL_DEVELOPMENT, kFive, CQZID(4712, 500)));
    EXPECT_TRUE(moved()) << "cancelled";
    EXPECT_TRUE(C()._Developments.empty());
    EXPECT_FLOAT_EQ(C()._vManpower, manpower + 3);
    EXPECT_FLOAT_EQ(C()._vLeadership, 0.5f);
    EXPECT_FLOAT_EQ(C()._vCash, 50);

    // To the pool: strength 100, at the capital, home where it was built.
    ASSERT_EQ(start(501), kHandled);
    // The start of 501 uses up the last 50 of cash, and 502 is listed all the same: lack of cash
    // does not stop a start.
    ASSERT_EQ(start(502), kHandled);
    moved();
    Send(CQZIdentityEvent(CQZEVT_PRIO_DEVELOPMENT, kFive, CQZID(4712, 502)));
    EXPECT_TRUE(moved()) << "to the front";
    EXPECT_EQ(C()._Developments.front()->GetID(), CQZID(4712, 502));
    // The pool needs no army and no province, hence NOID and 0; 601 is the identity the new
    // division gets.
    Send(CQZDeployDevelopmentEvent(CQZEVT_DEPLOY_TO_POOL, kFive, kFive, CQZID(4712, 501), NOID,
                                   DynamicID(CQZID(4712, 601)), 0));
    EXPECT_TRUE(moved()) << "to the pool";
    ASSERT_EQ(C()._Divisions.size(), 1u);
    const CDivision& pooled = *C()._Divisions[0];
    EXPECT_FLOAT_EQ(pooled._vStrength, 100);
    EXPECT_EQ(pooled._nLocation, 44);
    // Location and home part ways here: the division waits at capital 44 but remembers province
    // 12, where it was ordered.
    EXPECT_EQ(pooled._nHome, 12);
    EXPECT_EQ(pooled._nCulture, 4);
    EXPECT_EQ(C()._Developments.size(), 1u);

    // Into a new army in the province.
    TraceNotes().clear();
    // 700 is the identity for the army and 602 the one for the division; no army 700 exists yet,
    // so one is made in province 30.
    EXPECT_EQ(Send(CQZDeployDevelopmentEvent(CQZEVT_DEPLOY_DEVELOPMENT, kFive, kFive,
                                             CQZID(4712, 502), DynamicID(CQZID(4712, 700)),
                                             DynamicID(CQZID(4712, 602)), 30)),
              kHandled);
    EXPECT_TRUE(moved()) << "deployed";
    ASSERT_EQ(C()._UnitList.GetSize(), 1);
    const CQZUnit* army = *C()._UnitList.Head();
    EXPECT_EQ(army->_nLocation, 30);
    ASSERT_EQ(army->_Divisions.GetSize(), 1);
    // The link has to run both ways: the army lists the division and the division points back at
    // the army.
    EXPECT_EQ((*army->_Divisions.Head())->_pUnit, army);
    EXPECT_TRUE(C()._Developments.empty());
    // The army goes first, since its list points at a division; the template goes last.
    C().DeleteAllUnits();
    C()._Divisions.clear();
    DeleteAll(gGlobal._DivisionTemplates[0]);
}

// Values that scripted events or other machines may send outside their ranges change nothing.
TEST_F(ResearchHandlers, ValuesOutsideTheirRangesChangeNothing)
{
    // The culture events need an object to write into, and an empty one makes an addition easy to
    // see.
    C()._pCulture = std::make_unique<CQZCulture>();
    C()._nReligion = 3;
    // Full copies of both tables, so the comparison afterwards catches a change in any entry, not
    // just near the index sent.
    uint8_t allowed[sizeof C()._bAllowedDivision];
    uint8_t brigades[sizeof C()._bAllowedBrigade];
    std::memcpy(allowed, C()._bAllowedDivision, sizeof allowed);
    std::memcpy(brigades, C()._bAllowedBrigade, sizeof brigades);
    // Several of these lie just past the end: culture 329, religion 33 and province 2864 are
    // refused, while 328, 32 and 2863 are accepted further down. Others are negative, or name
    // province 0.
    std::vector<CQZEvent*> events = {
        new CQZProductionModifierEvent(CQZEVT_PRODUCTION_MODIFIER, kFive, QZBuildingType{58},
                                       20.0f),
        new CQZProductionModifierEvent(CQZEVT_PRODUCTION_MODIFIER, kFive, QZBuildingType{-1},
                                       20.0f),
        new CQZPopCategoryEvent(CQZEVT_POP_RESEARCH_MODIFIER, kFive, QZWorkforceType{10}, 20.0f),
        new CQZPopIdeologyEvent(CQZEVT_REBEL_SPAWN_RATE, kFive, QZIdeologyType{7}, 20.0f),
        new CQZNewModelEvent(CQZEVT_NEW_MODEL, kFive, TARQDivisionType{25}, 1.0f),
        new CQZActivateDivisionTypeEvent(CQZEVT_ACTIVATE_DIVISION_TYPE, kFive, 25, true, false),
        new CQZActivateDivisionTypeEvent(CQZEVT_ACTIVATE_DIVISION_TYPE, kFive, 16, true, true),
        new CQZIntEvent(CQZEVT_ADD_CULTURE, kFive, 329),
        new CQZIntEvent(CQZEVT_SET_RELIGION, kFive, 33),
        new CQZIntEvent(CQZEVT_SET_RELIGION, kFive, -1),
        new CQZProvEvent(CQZEVT_GAIN_CORE, kFive, 2864),
        new CQZProvinceKeypointsEvent(CQZEVT_PROVINCE_KEYPOINTS, kFive, 0, 5),
        new CQZIntFloatEvent(CQZEVT_LIFE_SUSTAINABILITY, kFive, 9000, 5.0f, true),
    };
    for (CQZEvent* event : events) {
        EXPECT_EQ(C().Update(event), kHandled) << event->GetType();
        // Update does not take over the event, so the test frees it.
        delete event;
    }
    EXPECT_TRUE(C()._pCulture->_Cultures.IsEmpty());
    EXPECT_EQ(C()._nReligion, 3);
    EXPECT_TRUE(C()._NationalProvinces.IsEmpty());
    EXPECT_EQ((*records_)[0]._nKeypoints, 0);
    // A 20 percent modifier that slipped through would show as 1.2 in some entry.
    for (float eff : C()._vBuildingEff)
        EXPECT_FLOAT_EQ(eff, 1);
    EXPECT_EQ(std::memcmp(allowed, C()._bAllowedDivision, sizeof allowed), 0);
    EXPECT_EQ(std::memcmp(brigades, C()._bAllowedBrigade, sizeof brigades), 0);

    // The same events in range do change.
    Send(CQZIntEvent(CQZEVT_ADD_CULTURE, kFive, 328));
    Send(CQZIntEvent(CQZEVT_SET_RELIGION, kFive, 32));
    Send(CQZProvEvent(CQZEVT_GAIN_CORE, kFive, 2863));
    // Taking 200 percent off 1 would give -1; the value is held at 0.05.
    Send(
        CQZProductionModifierEvent(CQZEVT_PRODUCTION_MODIFIER, kFive, QZBuildingType{49}, -200.0f));
    EXPECT_TRUE(C()._pCulture->IsAccepted(328));
    EXPECT_EQ(C()._nReligion, 32);
    EXPECT_TRUE(C()._NationalProvinces.Contains(2863));
    EXPECT_FLOAT_EQ(C()._vBuildingEff[49], 0.05f);
}

// A name of any length from any player: cut at 64 bytes, and taken only from the host or
// from the player of the country that owns what is named.
TEST_F(ResearchHandlers, RenamingIsCutAndOnlyTheOwnersOrTheHosts)
{
    (*records_)[20]._nOwner = 5;
    // Sent before a session is set up, so this part tests the cutting of the name apart from the
    // question of who sent it.
    CQZRenameObjectEvent rename(CQZEVT_RENAME_OBJECT, kFive, CQZID(kProvinceKind, 20), "Port");
    char* name = rename.GetRecord()->newName;
    std::memset(name, 'x', sizeof rename.GetRecord()->newName); // no terminating zero
    EXPECT_EQ(C().Update(&rename), kHandled);
    // 63 characters are kept, as the 64th byte goes to the terminating zero.
    EXPECT_EQ((*records_)[20]._Name, std::string(63, 'x'));

    // In a session: a client's player who plays another country is refused.
    CDirectPlay session;
    CNetwork::pDP = &session;
    session._bConnected = true;
    // This machine is the host and player 0 is its local player; player 1 stands for a client that
    // plays country 6.
    session._bHost = true;
    session._nPlayers = 2;
    session._nLocalPlayer = 0;
    session._Players[0].country = 5;
    session._Players[1].country = 6;
    CQZLeader leader;
    // Gives the leader an identity by which the handler can find it, as the event carries nothing
    // else to name it.
    leader.Create(CQZID(4712, 90));
    leader._nCountry = 5;
    // The events are all addressed to country 5, which owns both objects, so the sender alone
    // decides the first four rows. In the last row the host names an identity that does not exist,
    // and leader 90 must keep its name.
    const struct {
        int origin;
        CQZID object;
        bool renamed;
    } cases[] = {
        {1, CQZID(kProvinceKind, 20), false}, {0, CQZID(kProvinceKind, 20), true},
        {1, CQZID(4712, 90), false},          {0, CQZID(4712, 90), true},
        {0, CQZID(4712, 91), false}, // nothing of that identity
    };
    for (const auto& c : cases) {
        (*records_)[20]._Name = "Old";
        // Both names go back to the old one for each row, so a rename in one row cannot pass for
        // success in the next.
        leader.SetName("Old");
        CQZRenameObjectEvent event(CQZEVT_RENAME_OBJECT, kFive, c.object, "New");
        // Set by hand here to play the part of an event that came from that player.
        event._nOriginPlayer = c.origin;
        C().Update(&event);
        const bool renamed = c.object.type == kProvinceKind
                                 ? (*records_)[20]._Name == "New"
                                 : std::string(leader.GetName()) == "New";
        EXPECT_EQ(renamed, c.renamed) << c.origin << " " << c.object.number;
    }
    // The session lives on this test's stack, so the global pointer must not outlast it.
    CNetwork::pDP = nullptr;
}

} // namespace

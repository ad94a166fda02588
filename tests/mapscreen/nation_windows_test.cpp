// The nation's windows in the side panel of a local player on the sample map: the country
// overview, the budget, politics, the reforms, the parties and the rankings.
#include "side_panel_fixture.h"

#include "engine/game.h"
#include "engine/server.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "infowin/budget_window.h"
#include "infowin/country_window.h"
#include "infowin/parties_window.h"
#include "infowin/politic_window.h"
#include "infowin/rankings_window.h"
#include "infowin/reform_windows.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/graph.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/slider.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/reform.h"
#include "world/workforce.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The local player's country number: it owns the province, the parties and the army set up below,
// and OpenScreen and CloseScreen are both given it.
constexpr CQZCountryID kMe = 5;

// A request that reached a host server: its code and its numbers.
struct SRequest {
    int code;
    std::vector<float> values;
    bool operator==(const SRequest&) const = default;
};
// Kept outside the fixture because the server writes it and the tests read it. It lives across
// tests, so SetUp empties it, and a test empties it again just before the step whose requests it
// counts.
std::vector<SRequest> gRequests;

// Stands in as the host and writes down what the windows ask for. It carries nothing out, so a
// request alone changes no value in the country.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Events addressed to anything but a server, or to BASIC_SERVER itself, are not requests
        // to a host and go unrecorded.
        const CQZID target = event->GetTarget();
        if (target.type != kServerKind || target == BASIC_SERVER)
            return kNotHandled;
        // The order of the floats is what the tests compare against: taxes come as rich, middle,
        // poor; credits as education, police, social, defence; maintenance as land, then naval.
        SRequest request{event->GetType(), {}};
        if (auto* tax = dynamic_cast<CQZTaxEvent*>(event))
            request.values = {tax->GetRecord()->float24, tax->GetRecord()->float28,
                              tax->GetRecord()->float32};
        else if (auto* credit = dynamic_cast<CQZCreditPercentageEvent*>(event))
            request.values = {credit->GetRecord()->float24, credit->GetRecord()->float28,
                              credit->GetRecord()->float32, credit->GetRecord()->float36};
        else if (auto* loan = dynamic_cast<CQZLoanEvent*>(event))
            request.values = {loan->GetRecord()->float24};
        else if (auto* upkeep = dynamic_cast<CQZMaintenanceEvent*>(event))
            request.values = {upkeep->GetRecord()->float24, upkeep->GetRecord()->float28};
        // A request of any other event class is recorded too, with an empty list of values, so
        // counting by code works for it as well.
        gRequests.push_back(request);
        return kNotHandled;
    }
};

using side_panel::Text;

// Builds the expected text from the same string table and formatter the game code has, so the
// tests hold whatever the wording is. The result is copied out of the local buffer into a string.
std::string Format(const char* key, std::initializer_list<FormatArg> args)
{
    char line[1024];
    FormatText(line, TextStrings.GetString(key), args);
    return line;
}

class NationWindowsTest : public side_panel::PanelScreen {
protected:
    // The screen must be open before anything else here, since the country and its windows come
    // from it. The surfaces come last because they are put on those windows and their sliders.
    void SetUp() override
    {
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        me->SetName("Homeland");
        // A province number of 0 or less means none was found, and the test stops there instead of
        // writing to a wrong province.
        own = Find({3});
        ASSERT_GT(own, 0);
        // Ownership is kept on both sides, in the province and in the country's list, so both have
        // to be set by hand here.
        P(own).SetOwner(kMe);
        P(own).SetController(kMe);
        me->_OwnedProvinces.Append(own);
        // The index in _pWindows is also the state number passed to Open. The casts are unchecked,
        // so each index must match its type; 46 and 47 share one class and differ only in which
        // reforms they show.
        budget = static_cast<CBudgetWindow*>(me->_pWindows[33]);
        country = static_cast<CCountryWindow*>(me->_pWindows[32]);
        politics = static_cast<CPoliticWindow*>(me->_pWindows[34]);
        parties = static_cast<CPartiesWindow*>(me->_pWindows[45]);
        political = static_cast<CReformsWindow*>(me->_pWindows[46]);
        social = static_cast<CReformsWindow*>(me->_pWindows[47]);
        // This fixture loads no pictures: what must be hit gets a surface of its own.
        for (CSlider* slider : budget->_pSliders) {
            Solid(slider, 128, 8);
            Solid(slider->_pKnob, 12, 16);
        }
        for (CInformationWindow* window : me->_pWindows)
            Solid(window, 244, 688);
        Solid(country->_pStockpileGraph, 66, 28);
        Solid(country->_pCashFlowGraph, 66, 28);
    }
    void TearDown() override
    {
        // Events still queued could be delivered in the next test, to objects that are gone by
        // then, so they are dropped first.
        gEventScheduler.Erase();
        // The country table is static and outlives the test. The slot is found through the
        // country's own number, so it is cleared while the pointer is still at hand.
        for (CQZCountry*& other : others)
            CQZCountry::_pCountry[other->GetNumber()] = nullptr;
        others.clear();
        parties_.clear();
        CloseScreen(kMe);
    }

    // Gives a sprite a surface of one frame, as wide as the surface itself, and has it hit by its
    // rectangle, so a point such as its centre counts as on it.
    static void Solid(CSprite* sprite, int width, int height)
    {
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }
    // Hands an input event straight to one window, past the panel. The position goes into CInput
    // as well as into the event, because code run by a tick has no event position to read.
    CQZReturnType Send(CInformationWindow* window, CQZEvtType type, CPoint p, int value = 0)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, value, 0, p);
        return window->Update(&event);
    }
    // A tick with the mouse button up: what a button lets go of in the game.
    void Release()
    {
        CInput::_isLeftButton = false;
        CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, NOID);
        // The tick goes to the window now open, so this must be called before the state is
        // switched away from the window whose button was pressed.
        me->CurrentWindow()->Update(&loop);
    }
    // Answers with the result of the button going up; that of the button going down is dropped.
    CQZReturnType Click(CInformationWindow* window, CPoint p)
    {
        Send(window, CQZEVT_MOUSELBDOWN, p);
        return Send(window, CQZEVT_MOUSELBUP, p);
    }
    // Valid only after a Draw, since drawing is what places the buttons and knobs; one that is
    // hidden is parked at -1000 and gives a point off the screen.
    static CPoint Centre(CSprite* sprite)
    {
        const CPoint at = sprite->GetPosition();
        return CPoint(at.x + sprite->GetWidth() / 2, at.y + sprite->GetHeight() / 2);
    }
    // Adds a party to the country. Parties are listed in the order of these calls, which is what
    // the slot indexes in the parties window tests rely on. The reference stays good as more are
    // added, because the vector holds pointers and not the parties themselves.
    CParty& Party(int number, int ideology)
    {
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        party.Create(CQZID(kPartyKind, number));
        party.SetName(("Party " + std::to_string(number)).c_str());
        party._nCountry = kMe;
        party._nIdeology = ideology;
        me->_Parties.Append(party.GetID());
        return party;
    }
    // Sets the number and the pointer together, as the two must name the same party. No event is
    // sent, so nothing that reacts to a change of ruling party runs; the tooltip test sends
    // CQZEVT_SET_RULING_PARTY for that.
    void Rule(CParty& party)
    {
        me->_RulingParty = party.GetID();
        me->_pRulingParty = &party;
    }
    // Puts a pop into the player's province. Its size is the number of votes it brings to the poll
    // when its workforce type may vote.
    CPop& AddPop(int workforce, int ideology, float size)
    {
        auto* pop = new CPop(workforce);
        pop->_nIdeology = ideology;
        pop->_vSize = size;
        P(own).AddPop(pop);
        return *pop;
    }
    // Makes a further country and notes it, so that TearDown can clear its slot in the static
    // table.
    CQZCountry* Other(CQZCountryID number)
    {
        CQZCountry* other = MakeCountry(number);
        others.push_back(other);
        return other;
    }
    // Opens a window the way the panel does; the first of a road starts a fresh history.
    void Open(int state, bool noHistory = true) { me->SwitchState(state, noHistory); }
    // Where the button of a reform level stands after a draw; (-1000, -1000) when not drawn.
    static CPoint Place(const CReformsWindow& window, int section, int level)
    {
        for (const CReformsWindow::SButton& b : window._Buttons)
            if (b.section == section && b.level == level)
                return b.button->GetPosition();
        return CPoint(-1, -1);
    }
    // Finds a button by section and level whether or not it is drawn. The result is null for a
    // pair the window lacks, so check it before passing it to Centre when the pair is in doubt.
    static CQZBtn* Button(const CReformsWindow& window, int section, int level)
    {
        for (const CReformsWindow::SButton& b : window._Buttons)
            if (b.section == section && b.level == level)
                return b.button;
        return nullptr;
    }

    CQZPlayer* me = nullptr;
    CBudgetWindow* budget = nullptr;
    CCountryWindow* country = nullptr;
    CPoliticWindow* politics = nullptr;
    CPartiesWindow* parties = nullptr;
    CReformsWindow* political = nullptr;
    CReformsWindow* social = nullptr;
    std::vector<CQZCountry*> others;
    // Owns the parties; the country only holds their numbers and, for the ruling one, a plain
    // pointer.
    std::vector<std::unique_ptr<CParty>> parties_;
    int own = 0;
};

// --- the budget ---

TEST_F(NationWindowsTest, LeavingTheBudgetSendsEverySliderAsLoadedAndClamped)
{
    // Laissez-faire and jingoism: taxes up to 0.5, defence from 0.3.
    CParty& ruling = Party(1, 1);
    // Policies are stored by group, and the value is the policy's own number and not a level
    // within the group, hence 14 in group 4.
    ruling._nPolicies[0] = 0;
    ruling._nPolicies[4] = 14;
    Rule(ruling);
    ASSERT_FLOAT_EQ(me->GetMaxTax(), 0.5f);
    ASSERT_FLOAT_EQ(me->GetMinDefense(), 0.3f);
    me->_vPoorTax = 0.9f; // outside the tax limits: shown unchanged
    me->_vMiddleTax = 0.25f;
    me->_vRichTax = 1.7f; // outside the slider: 1000
    me->_vEducation = 0.4f;
    me->_vPolice = 0.6f;
    me->_vSocial = 0.2f;
    me->_vDefense = 0.1f; // below the defence limit: pulled up to it
    me->_vTariff = 0.5f;
    me->_vLandMaintenance = 0.05f;
    me->_vNavalMaintenance = 0.7f;

    Open(33);
    // Tax and credit sliders run from 0 to 1000 for a share of 0 to 1, so 0.9 stands at 900 even
    // though the cap is 0.5. The cap itself is kept as a share, not in slider units.
    EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kPoor]->_fValue, 900);
    EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kRich]->_fValue, 1000);
    EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kDefence]->_fValue, 300);
    // The tariff runs from -1 to 1 over the same track: (0.5 + 1) * 500 = 750.
    EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kTariff]->_fValue, 750);
    EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kPoor]->_fUpperCap, 0.5f);
    // What opening the window may have sent does not count; from here on only leaving it does.
    gRequests.clear();
    Open(0);
    gEventScheduler.ProcessAll();

    // The rich tax of 1.7 leaves as 1.0 and the poor tax of 0.9 as it was, over its cap. Defence
    // goes from 0.1 to its limit of 0.3, and land maintenance from 0.05 to 0.1, the low end of its
    // slider.
    const std::vector<SRequest> expected = {
        {291, {1.0f, 0.25f, 0.9f}},
        {162, {0.5f}},
        {228, {0.4f, 0.6f, 0.2f, 0.3f}},
        {CQZEVT_REQUEST_SET_MAINTENANCE, {0.1f, 0.7f}},
    };
    // Equal sizes plus one match per code prove that nothing is sent twice. The order of the four
    // is left open, which is why each is searched for.
    ASSERT_EQ(gRequests.size(), expected.size());
    for (const SRequest& want : expected) {
        bool found = false;
        for (const SRequest& got : gRequests)
            if (got.code == want.code) {
                found = true;
                ASSERT_EQ(got.values.size(), want.values.size()) << want.code;
                for (size_t i = 0; i < want.values.size(); ++i)
                    EXPECT_NEAR(got.values[i], want.values[i], 1e-6) << want.code << " " << i;
            }
        EXPECT_TRUE(found) << want.code;
    }
}

TEST_F(NationWindowsTest, TheTariffSliderMapsMinusOneToOneOntoItsTrack)
{
    // The slider is (tariff + 1) * 500, held within the track: 0 gives 500, and 3 would give 2000
    // but stops at 1000.
    const struct {
        float tariff;
        float slider;
    } cases[] = {{-1, 0}, {0, 500}, {0.5f, 750}, {1, 1000}, {3, 1000}};
    for (const auto& c : cases) {
        me->_vTariff = c.tariff;
        // A base of 200 and an efficiency of 1 keep the income from being zero for any tariff but
        // 0, so its sign can be checked.
        me->_vTariffBase = 200;
        me->_vTariffEff = 1;
        Open(33);
        EXPECT_FLOAT_EQ(budget->_pSliders[CBudgetWindow::kTariff]->_fValue, c.slider) << c.tariff;
        // Below the middle the tariff pays out.
        EXPECT_EQ(budget->Compute().tariffIncome < 0, c.slider < 500) << c.tariff;
        gRequests.clear();
        Open(0);
        ASSERT_FALSE(gRequests.empty());
        bool sent = false;
        for (const SRequest& request : gRequests)
            if (request.code == 162) {
                sent = true;
                // The way back undoes the mapping, except that a tariff over 1 comes back as 1:
                // the 3 of the last row is sent as 1.
                EXPECT_FLOAT_EQ(request.values[0], std::min(c.tariff, 1.0f)) << c.tariff;
            }
        EXPECT_TRUE(sent);
        // Drops what leaving the window has queued, so that one row cannot affect the next.
        gEventScheduler.Erase();
    }
}

TEST_F(NationWindowsTest, DraggingThePoorTaxPreviewsItsIncomeAndLeavingSendsIt)
{
    // A share of 0.2 puts the knob at 200, the number the income is scaled by further down.
    me->_vPoorTax = 0.2f;
    me->_vPoor = 1000;
    me->_vPoorStrata = 0.5f;
    Open(33);
    // Without a draw the knob has no place yet, and the press below would miss it.
    budget->Draw(0);
    const float before = budget->Compute().classIncome[0];
    CSlider* poor = budget->_pSliders[CBudgetWindow::kPoor];
    const CPoint knob = Centre(poor->_pKnob);
    Send(budget, CQZEVT_MOUSELBDOWN, knob);
    ASSERT_TRUE(poor->_pKnob->isDown());
    // Three quarters along the track is 750 of 1000. The knob moves in whole pixels on a track 128
    // wide, so the value is compared with a tolerance of 1.
    const CPoint far(poor->GetPosition().x + poor->GetWidth() * 3 / 4, knob.y);
    EXPECT_EQ(Send(budget, CQZEVT_MOUSELBHELD, far), kHandled);
    Send(budget, CQZEVT_MOUSELBUP, far);
    EXPECT_NEAR(poor->_fValue, 750, 1);
    const float after = budget->Compute().classIncome[0];
    // Income grows in line with the rate: from 200 to 750 it becomes 3.75 times what it was.
    EXPECT_NEAR(after, before * poor->_fValue / 200, 1e-3);
    // Nothing reached the country while the window is open.
    EXPECT_FLOAT_EQ(me->_vPoorTax, 0.2f);
    gRequests.clear();
    Open(0);
    ASSERT_FALSE(gRequests.empty());
    // The tax request is the first one sent on leaving, and the poor tax is the third of its
    // values.
    EXPECT_EQ(gRequests.front().code, 291);
    EXPECT_NEAR(gRequests.front().values[2], poor->_fValue / 1000, 1e-6);
}

TEST_F(NationWindowsTest, TheRepayButtonNeedsCashAndALoanAndRepaysAtEachRepeat)
{
    Open(33);
    budget->Draw(0);
    const CPoint repay = Centre(budget->_pRepay);
    const struct {
        float cash;
        float loan;
        // The limits are included: cash of exactly 100 and a loan of exactly 0.01 are enough,
        // while 99 or 0.005 leaves the button disabled.
        bool enabled;
    } cases[] = {{99, 500, false}, {100, 0.005f, false}, {100, 0.01f, true}, {5000, 500, true}};
    for (const auto& c : cases) {
        me->_vCash = c.cash;
        me->_vLoan = c.loan;
        gRequests.clear();
        Send(budget, CQZEVT_MOUSELBDOWN, repay);
        // The cash and loan were changed with the window already open, so the press itself has to
        // bring the button's state up to date before it is taken.
        EXPECT_EQ(!budget->_pRepay->_bDisabled, c.enabled) << c.cash << " " << c.loan;
        // Counted before the mouse button goes up: the payment is made on the press.
        const size_t paid = size_t(std::count_if(gRequests.begin(), gRequests.end(),
                                                 [](const SRequest& r) { return r.code == 296; }));
        EXPECT_EQ(paid, c.enabled ? 1u : 0u) << c.cash << " " << c.loan;
        Send(budget, CQZEVT_MOUSELBUP, repay);
        // Lets go of the button fully; otherwise the next row would start with it still held down.
        Release();
    }
    // Held down: again at each step of the toolkit's repeat.
    me->_vCash = 5000;
    me->_vLoan = 500;
    gRequests.clear();
    // Send does not touch this flag, and a tick that finds it false lets go of the button, so the
    // repeat would never start.
    CInput::_isLeftButton = true;
    Send(budget, CQZEVT_MOUSELBDOWN, repay);
    CInput::_ClippedPos = repay;
    for (int tick = 0; tick < 40; ++tick) {
        // The repeat is timed by this counter, which stands still in a test unless it is moved by
        // hand.
        gpTimer->_nRealTicks += 1;
        CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, NOID);
        budget->Update(&loop);
    }
    const auto paid = std::count_if(gRequests.begin(), gRequests.end(),
                                    [](const SRequest& r) { return r.code == 296; });
    // The press makes one payment, so more than three means the repeat has fired at least three
    // times in 40 ticks.
    EXPECT_GT(paid, 3);
    for (const SRequest& r : gRequests)
        if (r.code == 296)
            EXPECT_FLOAT_EQ(r.values[0], 100);
    CInput::_isLeftButton = false;
    Send(budget, CQZEVT_MOUSELBUP, repay);
    Release();
}

TEST_F(NationWindowsTest, BudgetTooltipsAndUnlockingTheKnobs)
{
    Open(33);
    budget->Draw(0);
    const CPoint police = Centre(budget->_pSliders[CBudgetWindow::kPolice]);
    char* text = budget->GetInstantRollover(police.x, police.y);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), Format("ACC_POL_IRO", {}));
    // A doubled percent sign in the string table is an escape that formatting must turn into a
    // single one.
    EXPECT_EQ(std::string(text).find("%%"), std::string::npos);
    EXPECT_EQ(std::string(budget->GetDelayedRollover(police.x, police.y)), Text("SLIDER_INFO"));
    EXPECT_EQ(budget->GetInstantRollover(-50, -50), nullptr);

    // Every knob locked; the ruling party's change frees eight of them.
    for (CSlider* slider : budget->_pSliders)
        slider->_pKnob->Disable();
    CParty& first = Party(1, 1);
    Party(2, 2);
    // Names party 1 as the ruling party. No party ruled before, so this counts as a change and
    // unlocks the knobs.
    CQZIntBoolEvent change(CQZEVT_SET_RULING_PARTY, me->GetID(), 1, true);
    me->Update(&change);
    ASSERT_EQ(me->_RulingParty, first.GetID());
    // The sliders are ordered so that the two for maintenance come last: those from kLand on stay
    // locked when the party changes.
    for (int s = 0; s < CBudgetWindow::kSliders; ++s)
        EXPECT_EQ(budget->_pSliders[s]->_pKnob->_bDisabled, s >= CBudgetWindow::kLand) << s;
    // The same party again frees nothing.
    budget->_pSliders[CBudgetWindow::kPoor]->_pKnob->Disable();
    me->Update(&change);
    EXPECT_TRUE(budget->_pSliders[CBudgetWindow::kPoor]->_pKnob->_bDisabled);
}

TEST_F(NationWindowsTest, ThePreviewOfMaintenanceNeverWritesTheCountry)
{
    auto* army = new CQZLandUnit();
    // The unit must name its owner and stand in the country's list as well. Strength and supply
    // consumption are both above zero so that its upkeep is too.
    army->Create();
    army->_nOwner = kMe;
    me->_UnitList.Append(army);
    auto* division = new CLandDivision();
    division->_vStrength = 100;
    division->_vSupplyConsumption = 1;
    army->_Divisions.Append(division);
    me->_vLandMaintenance = 1;
    Open(33);
    const float full = budget->Compute().army;
    ASSERT_GT(full, 0);
    // The maintenance sliders hold the share itself, 0.5 for half, unlike the tax sliders with
    // their 0 to 1000.
    budget->_pSliders[CBudgetWindow::kLand]->_fValue = 0.5f;
    budget->Draw(0);
    EXPECT_FLOAT_EQ(me->_vLandMaintenance, 1);
    EXPECT_NEAR(budget->Compute().army, full * 0.5f, 1e-5);
    // The preview follows the slider and halves, while the country's own figure still goes by its
    // stored level of 1.
    EXPECT_FLOAT_EQ(me->GetArmyMaintenance(), full);
}

// --- the reform windows ---

TEST_F(NationWindowsTest, TheLevelInForceHasNoButtonAndAGreyedLevelExplainsItself)
{
    me->_nVotingRights = 1;
    me->_bPublicMeetings = 1;
    me->_nGovernment = GOVERNMENT_DEMOCRACY;
    Open(46);
    // Update without an event refreshes the state of the buttons; Draw then places those on offer
    // and parks the others at -1000. Both are needed before a place is read.
    political->Update(nullptr);
    political->Draw(0);
    // Section 0 is voting rights and its index is the level, so level 1 is the one hidden.
    EXPECT_EQ(Place(*political, 0, 1).x, -1000);
    EXPECT_NE(Place(*political, 0, 0).x, -1000);
    // Public meetings: only the other of its two buttons.
    EXPECT_EQ(Place(*political, 1, 0).x, -1000);
    // For public meetings the index is not the stored value: with meetings allowed (1), button 0
    // is the one hidden and button 1 is offered.
    EXPECT_NE(Place(*political, 1, 1).x, -1000);

    // Some level the democracy refuses: greyed, its refusal as its tooltip, and a click reforms
    // nothing.
    CQZBtn* refused = nullptr;
    int refusedLevel = -1;
    // Level 1 is passed over because it is in force and has no button to hover over or click. The
    // search ends at the first refused level.
    for (int level = 0; level < 4 && refused == nullptr; ++level)
        if (level != 1 && !me->CanReformVotingRights(level)) {
            refused = Button(*political, 0, level);
            refusedLevel = level;
        }
    ASSERT_NE(refused, nullptr) << "the democracy refuses no voting level";
    EXPECT_TRUE(refused->_bDisabled);
    const CPoint at = Centre(refused);
    const char* why = me->CanReformVotingRightsDesc(refusedLevel);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(std::string(political->GetInstantRollover(at.x, at.y)), why);
    // The greyed button still takes the click, so it does not pass on to the map, yet no reform
    // follows.
    EXPECT_NE(Click(political, at), kNotHandled);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(me->_nVotingRights, 1);
    EXPECT_EQ(political->GetInstantRollover(-1000, -1000), nullptr);
}

TEST_F(NationWindowsTest, WithoutPluralityEveryMilitancyLineReadsZeroWithoutASign)
{
    // The militancy changes are scaled by plurality. In floating point -0.5 * 0 is -0.0, which
    // would print as "-0.00" if it were written out as it is.
    me->_vPlurality = 0;
    Open(47);
    social->Update(nullptr);
    social->Draw(0);
    // Some row of the table is negative: the lines still read 0.00.
    CPop::_MilChange[16][3] = -0.5f;
    // The level in force has no button, so the tooltip is read from another one: level 1 if wages
    // stand at 0, else level 0.
    const CPoint at = Centre(Button(*social, 0, me->_nMinimumWages == 0 ? 1 : 0));
    const std::string help = social->GetDelayedRollover(at.x, at.y);
    for (int type = 0; type < 10; ++type) {
        const std::string line = std::string(CQZWorkforce::GetName(type)) + ": 0.00\n";
        EXPECT_NE(help.find(line), std::string::npos) << type << "\n" << help;
    }
    EXPECT_EQ(help.find("-0.00"), std::string::npos);
    EXPECT_EQ(help.find("+0.00"), std::string::npos);
    // The table is static and would carry the changed entry into later tests.
    CPop::_MilChange[16][3] = 0;
}

// --- the politics window ---

TEST_F(NationWindowsTest, ThePollCountsOnlyTheVotersOfTheVotingLevel)
{
    // One pop of each workforce type, each of its own ideology (types past 6 share the last).
    for (int type = 0; type < 10; ++type)
        AddPop(type, std::min(type, 6), 10.0f + float(type));
    // The last workforce type that may vote, counted from 0. The sizes run from 10 to 19, so level
    // 1 gives 10 + 11 + 12 = 33 votes and level 3 gives 126; type 9 votes at none of these levels.
    const struct {
        int level;
        int lastVoter;
    } cases[] = {{0, -1}, {1, 2}, {2, 4}, {3, 8}};
    for (const auto& c : cases) {
        me->_nVotingRights = c.level;
        Open(34);
        float expected = 0;
        for (int type = 0; type <= c.lastVoter; ++type)
            expected += 10.0f + float(type);
        // With no voters the total is 0.001 instead of 0, so that shares can be worked out without
        // dividing by zero.
        EXPECT_NEAR(politics->_vTotalVotes, std::max(expected, 0.001f), 1e-4) << c.level;
        for (int type = 0; type < 10; ++type)
            EXPECT_EQ(CPoliticWindow::Votes(c.level, type), type <= c.lastVoter)
                << c.level << " " << type;
    }
    // With voting level 1 the lines are the ideologies of types 0 to 2 only.
    me->_nVotingRights = 1;
    Open(34);
    const std::vector<CPopStat> lines = politics->PollLines();
    ASSERT_EQ(lines.size(), 3u);
    // The lines run from the largest down: type 2 has 12 votes, type 0 has 10.
    EXPECT_EQ(lines[0]._nType, 2);
    EXPECT_EQ(lines[2]._nType, 0);
}

TEST_F(NationWindowsTest, NoVotingRightsGiveTheRulingPartyThePollAndSevenIdeologiesShowSix)
{
    me->_nVotingRights = 0;
    Open(34);
    EXPECT_TRUE(politics->PollLines().empty());
    Rule(Party(1, 4));
    // These 100 cannot vote at level 0, so their ideology, 1, must not show up in the poll.
    AddPop(0, 1, 100);
    Open(34);
    const std::vector<CPopStat> one = politics->PollLines();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]._nType, 4);
    // The party's line carries the same value as the total, which is the floor of 0.001, and so
    // comes to 100 percent.
    EXPECT_FLOAT_EQ(one[0]._vValue / politics->_vTotalVotes * 100, 100.0f);

    me->_nVotingRights = 3;
    // Sizes run from 5 to 11 by ideology. Ideology 1 has 106 in all, as the earlier 100 may vote
    // now, and ideology 0 with 5 is the one that drops out of the six lines.
    for (int ideology = 0; ideology < 7; ++ideology)
        AddPop(1, ideology, 5.0f + float(ideology));
    Open(34);
    const std::vector<CPopStat> six = politics->PollLines();
    ASSERT_EQ(six.size(), 6u);
    for (const CPopStat& line : six)
        EXPECT_NE(line._nType, 0); // the smallest, after the aristocrats' 100 went to 1
}

TEST_F(NationWindowsTest, DuringACampaignTheElectionButtonIsNeitherShownNorReachable)
{
    me->_nGovernment = GOVERNMENT_DEMOCRACY;
    // A campaign that began years ago is over, so the election button is on offer.
    me->_LastCampaignStart = CDate(1, 1, 1830);
    Open(34);
    politics->Update(nullptr);
    politics->Draw(0);
    ASSERT_GT(politics->_pElection->GetPosition().x, 0);
    // Taken while the button is still shown, because the next draw moves it to -1000. The click
    // later on goes to the place where it used to be.
    const CPoint button = Centre(politics->_pElection);

    me->_LastCampaignStart = CDate(0, 10, 1835); // November 1835
    ASSERT_TRUE(me->HasElectionCampaign());
    politics->Draw(0);
    EXPECT_EQ(politics->_pElection->GetPosition().x, -1000);
    gRequests.clear();
    Click(politics, button);
    gEventScheduler.ProcessAll();
    // Had the click got through, a new campaign would have replaced this start date.
    EXPECT_EQ(me->_LastCampaignStart, CDate(0, 10, 1835));
    CDate election(0, 10, 1835);
    election.AddMonths(9);
    EXPECT_EQ(politics->ElectionDate(), election);
    // Months count from 0: 10 + 9 = 19, which is month 7 of the following year, August 1836.
    EXPECT_EQ(election.month, 7);
    EXPECT_EQ(election.year, 1836);
}

TEST_F(NationWindowsTest, ThePoliticalReformsSectionOpensItsWindowWithHistory)
{
    Open(34);
    politics->Draw(0);
    Click(politics, Centre(politics->_pPoliticalReforms));
    EXPECT_EQ(me->_nState, 46);
    ASSERT_EQ(me->_BackStack.GetSize(), 1);
    // The newest entry of the history is at the tail, and it is the politics window the click came
    // from.
    EXPECT_EQ((*me->_BackStack.Tail())->_nState, 34);
}

// --- the parties window ---

TEST_F(NationWindowsTest, PartyButtonsFollowTheCampaignTheBanAndTheLaw)
{
    // Under this government and these laws the player may choose the ruling party, so a disabled
    // select button below is due to the party itself.
    me->_nGovernment = GOVERNMENT_MONARCHY;
    me->_nPoliticalParties = 1;
    me->_nExecutiveDesignation = QZExecutiveDesignation(1);
    me->_nPartySystem = QZPartySystem(0);
    CParty& ruling = Party(1, 1);
    Party(2, 2);
    CParty& banned = Party(3, 3);
    Party(4, 4);
    Rule(ruling);
    me->_BannedParties.Append(banned.GetID());
    me->_LastCampaignStart = CDate(1, 1, 1830);
    ASSERT_FALSE(me->HasElectionCampaign());
    Open(45);
    ASSERT_EQ(parties->_pList->GetSize(), 4);
    // Slots are kept in a list without access by index, so it is walked from the head each time.
    // The index must be below the list's size.
    auto slot = [&](int index) {
        auto it = parties->_pList->Head();
        for (int i = 0; i < index; ++i)
            ++it;
        return static_cast<CIWPartySlot*>(*it);
    };
    for (int i = 0; i < 4; ++i)
        for (CQZGenericButton* button : {slot(i)->_pBan, slot(i)->_pAllow, slot(i)->_pSelect})
            Solid(button, 172, 16);
    // The slots work out which buttons are enabled here, so this is repeated whenever the campaign
    // or the bans change.
    for (int i = 0; i < 4; ++i)
        slot(i)->Update(nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(slot(i)->_pBan->_bDisabled) << i;
        EXPECT_TRUE(slot(i)->_pAllow->_bDisabled) << i;
    }
    EXPECT_FALSE(slot(1)->_pSelect->_bDisabled);
    EXPECT_TRUE(slot(0)->_pSelect->_bDisabled); // already ruling
    EXPECT_TRUE(slot(2)->_pSelect->_bDisabled); // banned

    // In a campaign the ban and the allowance open up; a banned party still cannot rule.
    me->_LastCampaignStart = CDate(0, 10, 1835);
    for (int i = 0; i < 4; ++i)
        slot(i)->Update(nullptr);
    EXPECT_FALSE(slot(1)->_pBan->_bDisabled);
    EXPECT_FALSE(slot(2)->_pAllow->_bDisabled);
    EXPECT_TRUE(slot(2)->_pSelect->_bDisabled);

    // The ban button's tooltip names the law first.
    parties->Draw(0);
    // The button stands 12 to the right of and 105 below the slot's corner. A further 20 and 4
    // land inside its 172 by 16 surface.
    const CPoint ban(slot(1)->_nX + 12 + 20, slot(1)->_nY + 105 + 4);
    // Laws 0 and 2 rule out banning whether or not there is a campaign. Only under law 1 does the
    // campaign decide between refusal and offer.
    const struct {
        int law;
        bool campaign;
        const char* key;
    } cases[] = {{0, true, "CANTBANPARTIES"},
                 {2, false, "CANTBANPARTIES"},
                 {1, false, "CANTBAN"},
                 {1, true, "BANPARTY"}};
    for (const auto& c : cases) {
        me->_nPoliticalParties = c.law;
        me->_LastCampaignStart = c.campaign ? CDate(0, 10, 1835) : CDate(1, 1, 1830);
        // No Update is needed between the rows: the tooltip reads the law and the campaign from
        // the country when it is asked for.
        const char* text = slot(1)->GetInstantRollover(ban.x, ban.y);
        ASSERT_NE(text, nullptr) << c.key;
        EXPECT_EQ(std::string(text), Text(c.key));
    }
    me->_nPoliticalParties = 1;
    me->_LastCampaignStart = CDate(1, 1, 1830);
    // The allow button has the same place in its slot as the ban button; this slot belongs to the
    // banned party.
    const CPoint allow(slot(2)->_nX + 12 + 20, slot(2)->_nY + 105 + 4);
    EXPECT_EQ(std::string(slot(2)->GetInstantRollover(allow.x, allow.y)), Text("CANTALLOW"));
}

TEST_F(NationWindowsTest, ADoubleVotingPartyShowsOnlyItsIconAndAnInactiveOneStaysUntilReentry)
{
    CParty& ruling = Party(1, 1);
    CParty& doubled = Party(2, 2);
    CParty& other = Party(3, 3);
    Rule(ruling);
    me->_DoubleVotingParties.Append(doubled.GetID());
    doubled._nCulture = 999; // a minority's party as well: the double vote wins
    Open(45);
    parties->Draw(0);
    auto slot = [&](int index) {
        auto it = parties->_pList->Head();
        for (int i = 0; i < index; ++i)
            ++it;
        return static_cast<CIWPartySlot*>(*it);
    };
    ASSERT_EQ(parties->_pList->GetSize(), 3);
    // An icon that does not apply is drawn at a negative x, so the sign alone tells which of the
    // three is shown.
    EXPECT_GE(slot(1)->_pDoubleVoter->GetPosition().x, 0);
    EXPECT_LT(slot(1)->_pMinorityParty->GetPosition().x, 0);
    EXPECT_LT(slot(1)->_pOtherParty->GetPosition().x, 0);
    EXPECT_GE(slot(2)->_pOtherParty->GetPosition().x, 0);

    // Past its last year the third party is inactive: listed until the window is entered again.
    other._nEndYear = 1700;
    ASSERT_FALSE(other.IsActive());
    // Drawing does not rebuild the list, so the slot of the inactive party remains; entering the
    // window does rebuild it.
    parties->Draw(0);
    EXPECT_EQ(parties->_pList->GetSize(), 3);
    Open(45);
    EXPECT_EQ(parties->_pList->GetSize(), 2);
}

// --- the country window ---

TEST_F(NationWindowsTest, WarAndAllyRowsHoldSixFlagsEachAndWarComesFirst)
{
    std::vector<CQZCountryID> numbers;
    for (CQZCountryID n = 10; n < 20; ++n) {
        Other(n);
        numbers.push_back(n);
    }
    // Seven at war, the seventh of them also allied; then three allies.
    for (int i = 0; i < 7; ++i)
        me->GetRelation(numbers[size_t(i)])._bAtWar = true;
    for (int i = 6; i < 10; ++i)
        me->GetRelation(numbers[size_t(i)])._bAllied = true;
    // Being at war does not cancel the alliance flag, so country 16 qualifies for both rows.
    ASSERT_TRUE(me->_pDiplomacy->AreWeAllied(numbers[6]));
    CCountryWindow::Flags flags = country->RelationFlags();
    ASSERT_EQ(flags.warCount, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags.wars[i], numbers[size_t(i)]);
    // The seventh found the war row full: it shows among the allies.
    ASSERT_EQ(flags.allyCount, 4);
    EXPECT_EQ(flags.allies[0], numbers[6]);

    // With room in the war row, one at war and allied stands there only.
    me->GetRelation(numbers[0])._bAtWar = false;
    flags = country->RelationFlags();
    // Countries 11 to 16 now fill the war row exactly. 16 gets its last place and is not repeated
    // among the allies 17 to 19.
    EXPECT_EQ(flags.warCount, 6);
    EXPECT_EQ(flags.wars[5], numbers[6]);
    EXPECT_EQ(flags.allyCount, 3);
}

TEST_F(NationWindowsTest, CountryWindowLinesAndArrows)
{
    // No party rules in this test, so the line names none.
    EXPECT_EQ(country->RulingLine(), Text("IWPOL_RULING") + ":%000 " + Text("NONE"));
    // A total of 1 stands for 100 000 people, and anything under a thousand is cut off: 1234.567
    // is 123 456 700 and reads "123, 456 000".
    const struct {
        float total;
        const char* line;
    } lines[] = {{0.5f, "0, 050 000"}, {12.03f, "1, 203 000"}, {1234.567f, "123, 456 000"}};
    for (const auto& l : lines)
        EXPECT_EQ(CCountryWindow::PopulationLine(l.total), l.line) << l.total;
    // One frame for every 3 points, counted from 15 and held within 0 to 29: 45 gives 15 - 15 = 0,
    // -3 gives 16, and -90 would give 45 but stops at 29.
    const struct {
        float points;
        int frame;
    } arrows[] = {{0, 15}, {45, 0}, {300, 0}, {-3, 16}, {-90, 29}, {-1000, 29}};
    for (const auto& a : arrows)
        EXPECT_EQ(CCountryWindow::ResearchArrowFrame(a.points), a.frame) << a.points;
}

TEST_F(NationWindowsTest, EachHotkeyOpensItsWindowWithTheCountryWindowInTheHistory)
{
    const struct {
        char key;
        int state;
    } keys[] = {{'w', 18}, {'p', 34}, {'i', 35}, {'b', 33}, {'t', 23}, {'r', 2}, {'s', 19}};
    for (const auto& k : keys) {
        // The history must be empty before each key, or the single entry checked below could be
        // left over from the row before.
        me->ClearStack();
        Open(32);
        country->Draw(0);
        // For a key event the value is the character, where the mouse events sent above pass 0.
        CQZInputEvent key(CQZEVT_KEYUP, k.key, 0, CPoint(0, 0));
        country->Update(&key);
        EXPECT_EQ(me->_nState, k.state) << k.key;
        ASSERT_EQ(me->_BackStack.GetSize(), 1) << k.key;
        EXPECT_EQ((*me->_BackStack.Tail())->_nState, 32) << k.key;
    }
}

TEST_F(NationWindowsTest, TheDailyGraphPointIsTheStockpileAndTheBalance)
{
    for (int g = 0; g < kGoodSlots; ++g)
        me->_vResources[g] = float(g);
    me->_vProducedToday[3] = 1000; // not the graph's
    // Whether or not the country's own day has moved today's books to yesterday's first.
    me->_pLedger->_vLastDayIncome[0] = me->_pLedger->_vDayIncome[0] = 30;
    me->_pLedger->_vLastDayExpense[2] = me->_pLedger->_vDayExpense[2] = 12;
    CQZTimerEvent day(CQZEVT_TIMER_DAY, me->GetID(), gpTimer->_Date);
    me->Update(&day);
    CGraphLine* stock = country->_pStockpileGraph->FindLine("x");
    CGraphLine* cash = country->_pCashFlowGraph->FindLine("x");
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(cash, nullptr);
    ASSERT_FALSE(stock->IsEmpty());
    // The newest point is at the tail. The stock is 0 + 1 + ... + 48 = 1176, so the 1000 produced
    // today is not in it.
    EXPECT_FLOAT_EQ(*stock->Tail(), 48.0f * 49.0f / 2.0f);
    // The balance is income less expense, 30 - 12 = 18.
    EXPECT_FLOAT_EQ(*cash->Tail(), 18.0f);
}

// The budget section shows yesterday's money in and out: not this year's sums, nor today's
// bookings so far; an export reaches the ledger but not the treasury and is left out.
TEST_F(NationWindowsTest, TheBudgetSectionShowsYesterdaysIncomeAndExpense)
{
    me->AddIncome(INCOME_TAX_RICH, 400); // an earlier day's
    me->AddExpense(EXPENSE_EDUCATION, 300);
    // Closes the day: the sums booked so far become yesterday's. The second call pushes the 400
    // and 300 out again and puts the next bookings in their place.
    me->_pLedger->UpdateDay();
    me->AddIncome(INCOME_TAX_POOR, 12);
    me->AddIncome(INCOME_EXPORT, 50);
    me->AddExpense(EXPENSE_EDUCATION, 7);
    me->_pLedger->UpdateDay();
    me->AddIncome(INCOME_TAX_POOR, 1000); // today's
    me->AddExpense(EXPENSE_CRIME_FIGHTING, 900);
    // With the export counted the income would read 62; with today's bookings it would be 1012.
    EXPECT_EQ(country->BudgetLines(), std::make_pair(std::string("12"), std::string("7")));
}

// --- the rankings window ---

TEST_F(NationWindowsTest, TheRankingsWindowRefreshesOnceAMonthKeepingTheHistory)
{
    Open(32);
    // Entered with history, so the country window is on the stack. A refresh that added an entry
    // or started afresh would change the count of 1.
    Open(38, false);
    ASSERT_EQ(me->_nState, 38);
    ASSERT_EQ(me->_BackStack.GetSize(), 1);
    for (CQZEvtType type : {CQZEVT_TIMER_MONTH, CQZEVT_REFRESHWINDOWS}) {
        // A header that only a real refresh replaces, since the state number stays 38 either way.
        me->SetHeader("stale");
        CQZGenericEvent event(type, NOID);
        me->_pWindows[38]->Update(&event);
        EXPECT_EQ(me->_nState, 38);
        EXPECT_EQ(me->_BackStack.GetSize(), 1);
        EXPECT_EQ(std::string(me->_szHeader), Text("RankingsOVERVIEW"));
    }
}

// --- the mends ---

TEST_F(NationWindowsTest, MendsAsATable)
{
    // The research bar: a time of 0 or a project past its end is full, never beyond.
    const struct {
        float days;
        int left;
        float fraction;
    } bars[] = {{100, 100, 0}, {100, 25, 0.75f}, {100, 0, 1},  {100, -30, 1},
                {0, 10, 1},    {0, -5, 1},       {100, 400, 0}};
    for (const auto& b : bars)
        EXPECT_FLOAT_EQ(CCountryWindow::ResearchFraction(b.days, b.left), b.fraction)
            << b.days << " " << b.left;

    // A click one reform button took answers for the window, whatever the buttons after it
    // do: it cannot fall through to the map.
    me->_nVotingRights = 0;
    Open(46);
    political->Update(nullptr);
    political->Draw(0);
    CQZBtn* first = Button(*political, 0, 1);
    ASSERT_NE(first->GetPosition().x, -1000);
    const CPoint at = Centre(first);
    Send(political, CQZEVT_MOUSELBDOWN, at);
    EXPECT_NE(Send(political, CQZEVT_MOUSELBUP, at), kNotHandled);

    // Drawing the budget leaves the maintenance levels as they were.
    me->_vLandMaintenance = 0.8f;
    me->_vNavalMaintenance = 0.6f;
    Open(33);
    // The sliders are moved away from the country's levels, so a draw that wrote them back would
    // show up as 0.2 and 0.3.
    budget->_pSliders[CBudgetWindow::kLand]->_fValue = 0.2f;
    budget->_pSliders[CBudgetWindow::kNaval]->_fValue = 0.3f;
    budget->Draw(0);
    EXPECT_FLOAT_EQ(me->_vLandMaintenance, 0.8f);
    EXPECT_FLOAT_EQ(me->_vNavalMaintenance, 0.6f);
}

} // namespace

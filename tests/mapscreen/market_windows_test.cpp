// The world market, stockpile and production windows in the side panel of a local player on the
// sample map.
#include "side_panel_fixture.h"

#include "engine/global.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_country.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "infowin/production_window.h"
#include "infowin/stockpile_window.h"
#include "infowin/world_market_window.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/slider.h"
#include "world/building.h"
#include "world/state.h"
#include "world/trade_deal.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;

// A request that reached a host server: its code and its numbers.
struct SRequest {
    int code;
    // For a trade deal the good, the sell flag, two further numbers and the amount, as in {7, 1,
    // 0, 0, 300}; for an investment the four shares. Other events leave it empty.
    std::vector<float> values;
};
// Filled by CRecordingServer and read through Last. It outlives a single test, so SetUp empties
// it, and tests empty it again before an action whose request they want alone.
std::vector<SRequest> gRequests;

// Stands in for the game server and stores the numbers of the events sent to a host server. Both
// ways out of Update answer kNotHandled and nothing is carried out, so a test that needs the
// effect of a request must deliver the executed event itself.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Events for other kinds of target, and those for BASIC_SERVER, are passed over before
        // anything is stored.
        const CQZID target = event->GetTarget();
        if (target.type != kServerKind || target == BASIC_SERVER)
            return kNotHandled;
        SRequest request{event->GetType(), {}};
        if (auto* trade = dynamic_cast<CQZTradeDealEvent*>(event))
            request.values = {float(trade->GetRecord()->resource28),
                              float(trade->GetRecord()->flag32), trade->GetRecord()->float44,
                              trade->GetRecord()->float40, trade->GetRecord()->float36};
        else if (auto* shares = dynamic_cast<CQZInvestmentEvent*>(event))
            request.values = {shares->GetRecord()->float24, shares->GetRecord()->float28,
                              shares->GetRecord()->float32, shares->GetRecord()->float36};
        gRequests.push_back(request);
        return kNotHandled;
    }
};

using side_panel::Text;

// Opens the side panel for the player kMe with the recording server behind it. A test sets up
// goods and settings first, since a window takes them over when it is opened, then draws it so
// that its widgets have positions, and only then clicks. Requests travel through gEventScheduler
// and reach gRequests when ProcessAll runs.
class MarketWindowsTest : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        gpSettings = new CSettings;
        me->SetName("Homeland");
        // The casts are unchecked, and the indices 18, 19 and 21 are also the state numbers that
        // Open takes to show these windows.
        market = static_cast<CWorldMarketWindow*>(me->_pWindows[18]);
        stockpile = static_cast<CStockpileWindow*>(me->_pWindows[19]);
        production = static_cast<CProductionWindow*>(me->_pWindows[21]);
        // This fixture loads no pictures: what must be hit gets a surface of its own.
        for (CInformationWindow* window : me->_pWindows)
            Solid(window, 244, 688);
        SolidSlider(market->_pSlider, 100);
        Solid(market->_pSellBuy, 18, 14);
        Solid(market->_pAutoTrade, 16, 16);
        Solid(market->_pBigIcon, 40, 40);
        Solid(stockpile->_pAutoFactories, 16, 16);
        Solid(stockpile->_pAutoProducers, 16, 16);
        for (CSlider* slider : production->_pSliders)
            SolidSlider(slider, 100);
        // No good is known at the start, so the rows a list shows are just those a test names with
        // Known.
        for (int good = 0; good < kWorldGoods; ++good)
            gGlobal._bGoodsAvailable[good] = false;
    }
    void TearDown() override
    {
        // Events still queued are dropped before the settings and the screen they may refer to are
        // gone.
        gEventScheduler.Erase();
        delete gpSettings;
        gpSettings = nullptr;
        CloseScreen(kMe);
    }

    // Gives a sprite a one-frame surface and makes its whole rectangle count as a hit, so that
    // clicks find it without a picture.
    static void Solid(CSprite* sprite, int width, int height)
    {
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }
    // The knob and the arrows are sprites of their own and need surfaces too. With a track of 100
    // pixels and a range of 1000, one pixel stands for 10.
    static void SolidSlider(CSlider* slider, int width)
    {
        Solid(slider, width, 8);
        Solid(slider->_pKnob, 12, 16);
        Solid(slider->_pLeftArrow, 12, 12);
        Solid(slider->_pRightArrow, 12, 12);
    }
    // The pointer position goes into CInput as well as into the event, so code reading either one
    // sees the same point.
    CQZReturnType Send(CInformationWindow* window, CQZEvtType type, CPoint p, int value = 0)
    {
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, value, 0, p);
        return window->Update(&event);
    }
    // One pass of the timer loop for this window alone; the production tests repeat it to let the
    // sliders settle.
    CQZReturnType Tick(CInformationWindow* window)
    {
        CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, NOID);
        return window->Update(&loop);
    }
    // Only the answer to the release is returned; the answer to the press is dropped.
    CQZReturnType Click(CInformationWindow* window, CPoint p)
    {
        Send(window, CQZEVT_MOUSELBDOWN, p);
        return Send(window, CQZEVT_MOUSELBUP, p);
    }
    // Tests call Draw before asking for a centre, so that the position is the laid-out one.
    static CPoint Centre(CSprite* sprite)
    {
        const CPoint at = sprite->GetPosition();
        return CPoint(at.x + sprite->GetWidth() / 2, at.y + sprite->GetHeight() / 2);
    }
    // Adds to the goods already known and clears none. It belongs before Open, which builds the
    // rows.
    void Known(std::initializer_list<int> goods)
    {
        for (int good : goods)
            gGlobal._bGoodsAvailable[good] = true;
    }
    // Writes the order straight into the player's deal, with no event and no request.
    void Order(int good, bool sell, float amount)
    {
        me->_pTradeDeal->_bSell[good] = sell;
        me->_pTradeDeal->_vAmount[good] = amount;
    }
    void Open(int state) { me->SwitchState(state, true); }
    // Row must be the class the window really puts in its list, because the static_cast is not
    // checked: CIWWorldMarketSlot for the market, CIWResourceSlot for the stockpile.
    template <class Row>
    static std::vector<int> Goods(CNewListBox& list)
    {
        std::vector<int> goods;
        for (CNewListBoxEntry* entry : list)
            goods.push_back(static_cast<Row*>(entry)->_nGood);
        return goods;
    }
    // The player's state list owns the new state; the returned pointer is for filling it in.
    CState* AddState(const char* name)
    {
        auto state = std::make_unique<CState>();
        state->_pOwner = me;
        state->SetName(name);
        me->_States.push_back(std::move(state));
        return me->_States.back().get();
    }
    static std::vector<float> Values(const CProductionWindow& window)
    {
        std::vector<float> values;
        for (const CSlider* slider : window._pSliders)
            values.push_back(slider->_fValue);
        return values;
    }
    static float Sum(const CProductionWindow& window)
    {
        float sum = 0;
        for (const CSlider* slider : window._pSliders)
            sum += slider->_fValue;
        return sum;
    }
    // Searches from the newest request back and gives null when none has the code. The pointer
    // leads into gRequests and must not be used once that vector is cleared or grows.
    const SRequest* Last(int code) const
    {
        for (auto it = gRequests.rbegin(); it != gRequests.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    CQZPlayer* me = nullptr;
    CWorldMarketWindow* market = nullptr;
    CStockpileWindow* stockpile = nullptr;
    CProductionWindow* production = nullptr;
};

// --- the world market ---

TEST_F(MarketWindowsTest, EnteringTheMarketShowsTheHintAndOnlyTheGoodsKnownInTheWorld)
{
    Known({2, 5, 9});
    // A choice left from before, to show that opening the window drops it.
    market->_nSelectedResource = 5;
    Open(18);
    EXPECT_EQ(market->_nSelectedResource, market_aids::kNoGood);
    EXPECT_EQ(market->_nSortMode, 1);
    EXPECT_EQ(Goods<CIWWorldMarketSlot>(*market->_pList), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(market->_pList->_pSelected, nullptr);
    market->Draw(0);
    // No good chosen: no slider, toggle or confirm to take a click.
    const CPoint slider = Centre(market->_pSlider);
    Click(market, Centre(market->_pSellBuy));
    Click(market, slider);
    EXPECT_EQ(market->_nSelectedResource, market_aids::kNoGood);
    EXPECT_TRUE(gRequests.empty());
}

TEST_F(MarketWindowsTest, TheMarketSortsStablyByStockAndByTradeOrder)
{
    Known({1, 2, 3, 4, 5, 6});
    // Indexed by good, with entry 0 unused. Goods 2, 4 and 6 hold 10, goods 1 and 3 hold 5 and
    // good 5 holds none, so the largest stock comes first.
    const float stock[] = {0, 5, 10, 5, 10, 0, 10};
    for (int good = 1; good <= 6; ++good)
        me->_vResources[good] = stock[good];
    // Buys are 3 at 300, then 2 and 6 at 50; sells are 4 at 900, then 1 and 5 at 200. The large
    // sell of good 4 still comes after the small buys.
    Order(1, true, 200);
    Order(2, false, 50);
    Order(3, false, 300);
    Order(4, true, 900);
    Order(5, true, 200);
    Order(6, false, 50);
    Open(18);
    // Equal stocks keep good order.
    EXPECT_EQ(Goods<CIWWorldMarketSlot>(*market->_pList), (std::vector<int>{2, 4, 6, 1, 3, 5}));
    // The trade button: buy orders first, largest first, then the sell orders.
    market->Draw(0);
    Click(market, Centre(market->_pSort[4]));
    EXPECT_EQ(market->_nSortMode, 4);
    EXPECT_EQ(Goods<CIWWorldMarketSlot>(*market->_pList), (std::vector<int>{3, 2, 6, 4, 1, 5}));
}

TEST_F(MarketWindowsTest, ChoosingAGoodShowsItsOrderOnTheSliderAndConfirmSendsTheNewOne)
{
    Known({3, 7});
    Order(3, true, 1500);
    Order(7, false, 40);
    Open(18);
    market->Draw(0);
    // The second row: good 7, a buy order.
    CNewListBoxEntry* row = *(++market->_pList->Head());
    Click(market, CPoint(row->_nX + 60, row->_nY + 10));
    EXPECT_EQ(market->_nSelectedResource, 7);
    EXPECT_FALSE(market->_pSellBuy->isDown());
    EXPECT_FLOAT_EQ(market->_pSlider->_fValue, 40);
    // An order above the slider's range stands at its end.
    market->SelectResource(3);
    EXPECT_TRUE(market->_pSellBuy->isDown());
    EXPECT_FLOAT_EQ(market->_pSlider->_fValue, 1000);

    market->SelectResource(7);
    market->Draw(0);
    Click(market, Centre(market->_pSellBuy));
    EXPECT_TRUE(market->_pSellBuy->isDown());
    // Set directly in place of a drag; confirm takes the slider as it stands.
    market->_pSlider->_fValue = 300;
    Click(market, Centre(market->_pConfirm));
    // The request waits in the scheduler until this call hands it to the recording server.
    gEventScheduler.ProcessAll();
    const SRequest* sent = Last(428);
    ASSERT_NE(sent, nullptr);
    // Good, sell, no price or demand, and the amount where the country's deal takes it.
    EXPECT_EQ(sent->values, (std::vector<float>{7, 1, 0, 0, 300}));
    // The recording server changed nothing, so the executed deal is handed to the country here.
    // The qualified call runs the CQZCountry version of Update even where CQZPlayer overrides it.
    CQZTradeDealEvent executed(CQZEVT_SET_TRADE_DEAL, me->GetID(), me->GetID(), CQZResource(7),
                               true, 0, 0, 300);
    me->CQZCountry::Update(&executed);
    EXPECT_TRUE(me->_pTradeDeal->_bSell[7]);
    EXPECT_FLOAT_EQ(me->_pTradeDeal->_vAmount[7], 300);
    // Drawing the chosen good fills its texts.
    char info[256];
    CWorldMarketWindow::GetInfo(300, true, info, sizeof info);
    // A percent sign left in the text would be a format field that nothing filled.
    EXPECT_EQ(std::string(info).find('%'), std::string::npos) << info;
    EXPECT_NE(std::string(info).find("300"), std::string::npos) << info;
}

// The confirm button stands clear of the slider: of its track, of the rows a click on the
// track reaches and of its knob wherever the amount puts it; centred as before, over the rule.
TEST_F(MarketWindowsTest, TheConfirmButtonLiesClearOfTheSlider)
{
    Known({7});
    Open(18);
    // As high as the sample's small button tiles make it.
    Solid(market->_pConfirm, 80, 18);
    // These amounts put the knob at the left end, the middle and the right end of the track.
    for (float amount : {0.0f, 500.0f, 1000.0f}) {
        Order(7, false, amount);
        market->SelectResource(7);
        market->Draw(0);
        const CPoint confirm = market->_pConfirm->GetPosition();
        const CPoint track = market->_pSlider->GetPosition();
        const CPoint knob = market->_pSlider->_pKnob->GetPosition();
        const int trackHeight = market->_pSlider->GetHeight();
        // With a track 8 pixels high the button must start at least 16 below its top.
        EXPECT_GE(confirm.y, track.y + 2 * trackHeight) << amount;
        EXPECT_GE(confirm.y, knob.y + market->_pSlider->_pKnob->GetHeight()) << amount;
        // The button is 80 wide, so its left edge must lie 80 to the right of the window's edge
        // for the centre to fall at 120.
        EXPECT_EQ(confirm.x + market->_pConfirm->GetWidth() / 2, market->_nX + 120) << amount;
        EXPECT_LE(confirm.y + market->_pConfirm->GetHeight(), market->_nY + 554) << amount;
        // A click on the knob's lowest row is the slider's, and no order goes.
        gRequests.clear();
        // The knob is 16 high, so this is its row 15, counted from 0, the one nearest to the
        // button.
        Click(market, CPoint(knob.x + 2, knob.y + market->_pSlider->_pKnob->GetHeight() - 1));
        gEventScheduler.ProcessAll();
        EXPECT_EQ(Last(428), nullptr) << amount;
    }
}

TEST_F(MarketWindowsTest, WithAutomaticTradeOffTheMarksIgnoreClicksAndSaySo)
{
    Known({4});
    CSettingsRecord& settings = gpSettings->GetRecord();
    // Off comes first: the click falls through to the row, chooses good 4 and leaves the mark's
    // setting at 1. With automatic trade on, the same click turns the setting from 1 to 0 and
    // chooses nothing. Each pass opens the window again, which clears the choice and takes the box
    // from the settings.
    for (const bool on : {false, true}) {
        settings.autoTrade = on;
        settings.autoTradeGood[4] = 1;
        Open(18);
        EXPECT_EQ(market->_pAutoTrade->isDown(), on);
        // Opening fills the list, so the row is fetched anew on each pass and its mark given a
        // surface before drawing.
        auto* row = static_cast<CIWWorldMarketSlot*>(*market->_pList->Head());
        Solid(row->_pMark, 10, 10);
        market->Draw(0);
        const CPoint mark = Centre(row->_pMark);
        EXPECT_EQ(row->GetInstantRollover(mark.x, mark.y),
                  Text(on ? "AUTO_SPEC_IRO_1" : "AUTO_SPEC_IRO_0"));
        Click(market, mark);
        EXPECT_EQ(settings.autoTradeGood[4], on ? 0 : 1) << on;
        if (on)
            EXPECT_EQ(row->GetInstantRollover(mark.x, mark.y), Text("AUTO_SPEC_IRO_2"));
        // A click on a working mark chooses no good; on a dimmed one it is the row's.
        EXPECT_EQ(market->_nSelectedResource, on ? market_aids::kNoGood : 4);
    }
    // The box switches automatic trade itself.
    Click(market, Centre(market->_pAutoTrade));
    // The last pass left automatic trade on, so one click turns it off.
    EXPECT_EQ(settings.autoTrade, 0);
}

TEST_F(MarketWindowsTest, SelectResourceTakesOnlyTheGoodsOfTheRows)
{
    // No good is known and the window is not opened: the choice depends on the range 1 to 48, not
    // on what the world knows.
    Order(48, false, 12);
    const struct {
        int good;
        int chosen;
    } cases[] = {{0, 49}, {-3, 49}, {49, 49}, {50, 49}, {1000, 49}, {1, 1}, {48, 48}};
    for (const auto& c : cases) {
        // Starting from no good, a refused number leaves 49 in place, and a case cannot pass on
        // the choice of the one before.
        market->_nSelectedResource = market_aids::kNoGood;
        market->SelectResource(c.good);
        EXPECT_EQ(market->_nSelectedResource, c.chosen) << c.good;
    }
    // Good 48 is the last case, so the slider shows its order of 12.
    EXPECT_FLOAT_EQ(market->_pSlider->_fValue, 12);
}

// --- the goods rows' delayed rollovers ---

TEST_F(MarketWindowsTest, AppendsAreWholeOrLeftOut)
{
    // The size counts the closing zero: four characters need 5 bytes and fit in 5, while five
    // characters need 6 and are left out with the buffer unchanged. An empty text counts as taken.
    const struct {
        const char* start;
        const char* text;
        size_t size;
        const char* result;
        bool taken;
    } cases[] = {{"", "abc\n", 5, "abc\n", true},
                 {"", "abcd\n", 5, "", false},
                 {"ab\n", "c\n", 6, "ab\nc\n", true},
                 {"ab\n", "cd\n", 6, "ab\n", false},
                 {"x", "", 2, "x", true}};
    for (const auto& c : cases) {
        // The array is larger than the largest size tried, 6, so a text wrongly appended past the
        // given size shows up in the comparison.
        char buffer[16] = {};
        std::strcpy(buffer, c.start);
        EXPECT_EQ(market_aids::AppendWhole(buffer, c.size, c.text), c.taken) << c.text;
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST_F(MarketWindowsTest, TheProducersRolloverListsFactoriesAndIsCutAtALineEnd)
{
    // The first factory type makes good 7.
    const int32_t made = CBuilding::_Output[20];
    CBuilding::_Output[20] = 7;
    const int good = 7;
    char buffer[4096];
    market_aids::ProducerLines(*me, good, buffer, sizeof buffer);
    // Nothing the player has makes the good yet, and the answer is this text rather than an empty
    // one.
    EXPECT_EQ(std::string(buffer), Text("NOT_PRODUCED_BY_US"));

    CState* state = AddState("Northmark");
    auto* factory = new CBuilding;
    factory->_nType = 20;
    factory->_vLastOutput = 1.5f;
    state->_Factories.Append(factory);
    market_aids::ProducerLines(*me, good, buffer, sizeof buffer);
    char line[64];
    // The name is padded to 30 characters, so with a space, 1.50 and the line end the line is 36
    // long.
    std::snprintf(line, sizeof line, "%-30s %.2f\n", "Northmark", 1.5);
    EXPECT_EQ(std::string(buffer), line);

    // With 401 factories the full text would be 401 * 36 = 14436 characters. Into 4096 bytes with
    // the closing zero go 113 whole lines, 4068 characters, which lies between the bounds below
    // and divides evenly by the line length.
    for (int i = 0; i < 400; ++i) {
        auto* more = new CBuilding;
        more->_nType = 20;
        state->_Factories.Append(more);
    }
    CIWResourceSlot row(good);
    const std::string cut = row.GetDelayedRollover(0, 0);
    EXPECT_LT(cut.size(), 4096u);
    EXPECT_GT(cut.size(), 4000u);
    EXPECT_EQ(cut.back(), '\n');
    EXPECT_EQ(cut.size() % std::strlen(line), 0u);
    CIWWorldMarketSlot marketRow(good);
    const std::string marketCut = marketRow.GetDelayedRollover(0, 0);
    EXPECT_EQ(marketCut.back(), '\n');
    CBuilding::_Output[20] = made;
}

// --- the stockpile ---

TEST_F(MarketWindowsTest, TheStockpileSortsByNetTradeAndShowsSignedColumns)
{
    Known({1, 2, 3, 4, 5});
    // Net trade is bought less sold: 10, -30, 0, -30 and 5 for goods 1 to 5. Button 4 puts the
    // lowest first, button 3 the highest, and goods 2 and 4, equal at -30, keep good order both
    // ways.
    const float bought[] = {0, 10, 0, 0, 0, 5};
    const float sold[] = {0, 0, 30, 0, 30, 0};
    for (int good = 1; good <= 5; ++good) {
        me->_vBoughtToday[good] = bought[good];
        me->_vSoldToday[good] = sold[good];
    }
    Open(19);
    EXPECT_EQ(stockpile->_nSortMode, 1);
    stockpile->Draw(0);
    Click(stockpile, Centre(stockpile->_pSort[4]));
    EXPECT_EQ(Goods<CIWResourceSlot>(*stockpile->_pList), (std::vector<int>{2, 4, 3, 5, 1}));
    Click(stockpile, Centre(stockpile->_pSort[3]));
    EXPECT_EQ(Goods<CIWResourceSlot>(*stockpile->_pList), (std::vector<int>{1, 5, 3, 2, 4}));
    // A good sold and not bought: "+0" bought, a negative sold amount.
    const CIWResourceSlot::SColumns columns = CIWResourceSlot::Columns(*me, 2);
    EXPECT_STREQ(columns.bought, "+0");
    EXPECT_STREQ(columns.sold, "-30");
    EXPECT_STREQ(CIWResourceSlot::Columns(*me, 1).sold, "+0");
    EXPECT_STREQ(CIWResourceSlot::Columns(*me, 1).produced, "+0");
}

TEST_F(MarketWindowsTest, TheStockpileBoxesWriteTheSettings)
{
    Known({1});
    CSettingsRecord& settings = gpSettings->GetRecord();
    // One box starts on and the other off, so the two clicks show both directions.
    settings.autoPopsToFactories = 1;
    settings.autoPopsToResources = 0;
    Open(19);
    EXPECT_TRUE(stockpile->_pAutoFactories->isDown());
    EXPECT_FALSE(stockpile->_pAutoProducers->isDown());
    stockpile->Draw(0);
    Click(stockpile, Centre(stockpile->_pAutoFactories));
    Click(stockpile, Centre(stockpile->_pAutoProducers));
    EXPECT_EQ(settings.autoPopsToFactories, 0);
    EXPECT_EQ(settings.autoPopsToResources, 1);
    EXPECT_EQ(std::string(stockpile->GetInstantRollover(Centre(stockpile->_pAutoProducers).x,
                                                        Centre(stockpile->_pAutoProducers).y)),
              Text("AUTORGO_IRO"));
}

// --- production ---

class ProductionWindowTest : public MarketWindowsTest {
protected:
    // The shares are parts of 1 and must be set before Open, which puts them on the sliders as
    // parts of 1000: 0.25 becomes 250.
    void OpenAt(float consumer, float supply, float research, float made)
    {
        me->_vConsumer = consumer;
        me->_vSupply = supply;
        me->_vResearch = research;
        me->_vProduction = made;
        Open(21);
        production->Draw(0);
    }
};

TEST_F(ProductionWindowTest, DraggingOneSliderSpreadsTheChangeOverTheOthers)
{
    OpenAt(0.25f, 0.25f, 0.25f, 0.25f);
    CSlider* first = production->_pSliders[0];
    // The knob must be down before the move below can count as a drag.
    Send(production, CQZEVT_MOUSELBDOWN, Centre(first->_pKnob));
    ASSERT_TRUE(first->_pKnob->isDown());
    // The track is 100 wide: 55 pixels in is 550.
    Send(production, CQZEVT_MOUSELBHELD, CPoint(first->GetPosition().x + 55, first->_nY + 4));
    // The first slider gains 300 and the other three give 100 each: 250 - 100 = 150.
    EXPECT_EQ(Values(*production), (std::vector<float>{550, 150, 150, 150}));
}

TEST_F(ProductionWindowTest, APlusStepKeepsOnlyPartOfItself)
{
    OpenAt(0.25f, 0.25f, 0.25f, 0.25f);
    CSlider* first = production->_pSliders[0];
    const CPoint plus = Centre(first->_pRightArrow);
    Send(production, CQZEVT_MOUSELBDOWN, plus);
    EXPECT_GT(first->_fValue, 250);
    EXPECT_LT(first->_fValue, 251);
    EXPECT_LT(production->_pSliders[1]->_fValue, 250);
    Send(production, CQZEVT_MOUSELBUP, plus);
    // What rounding leaves over is spread again on the following updates.
    for (int i = 0; i < 20; ++i)
        Tick(production);
    // The first slider ends with a gain between 0.5 and 1, and as the sum is back at 1000 the
    // others have lost the same amount together.
    EXPECT_GT(first->_fValue, 250.5f);
    EXPECT_LT(first->_fValue, 251);
    EXPECT_NEAR(Sum(*production), 1000, 1e-2);
}

TEST_F(ProductionWindowTest, ASliderAtZeroMovesNoFurtherAndTheOthersTakeTheRest)
{
    OpenAt(0, 0.5f, 0.25f, 0.25f);
    CSlider* second = production->_pSliders[1];
    Send(production, CQZEVT_MOUSELBDOWN, Centre(second->_pKnob));
    // 80 pixels make 800, a gain of 300. The first slider has nothing to give, so the last two
    // must each lose 150, from 250 to 100, which the updates below bring about.
    Send(production, CQZEVT_MOUSELBHELD, CPoint(second->GetPosition().x + 80, second->_nY + 4));
    // The knob is held while the updates go by.
    CInput::_isLeftButton = true;
    for (int i = 0; i < 40; ++i)
        Tick(production);
    // The button state is static, so it is put back before later code sees it.
    CInput::_isLeftButton = false;
    const std::vector<float> values = Values(*production);
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_FLOAT_EQ(values[1], 800);
    EXPECT_NEAR(values[2], 100, 0.01);
    EXPECT_NEAR(values[3], 100, 0.01);

    // ModifySlider answers the change it could make: 30 less 50 stops at 0 and answers -30, and
    // 980 plus 50 stops at 1000 and answers 20. A caller can tell from this how much of the amount
    // is left over.
    const struct {
        float value, amount, answer, after;
    } moves[] = {{0, -50, 0, 0},     {30, -50, -30, 0}, {500, -50, -50, 450}, {980, 50, 20, 1000},
                 {500, 50, 50, 550}, {500, 0, 0, 500},  {1000, 50, 0, 1000}};
    for (const auto& m : moves) {
        second->_fValue = m.value;
        EXPECT_FLOAT_EQ(CProductionWindow::ModifySlider(second, m.amount), m.answer) << m.value;
        EXPECT_FLOAT_EQ(second->_fValue, m.after) << m.value;
    }
    // A disabled knob locks its slider: the answer is 0 and the value stays.
    second->_pKnob->Disable();
    second->_fValue = 500;
    EXPECT_FLOAT_EQ(CProductionWindow::ModifySlider(second, -50), 0);
    EXPECT_FLOAT_EQ(second->_fValue, 500);
}

TEST_F(ProductionWindowTest, LeavingSendsTheSharesAddingUpToOne)
{
    OpenAt(0.4f, 0.2f, 0.2f, 0.2f);
    gRequests.clear();
    // Leaving the window's state is what sends the shares, with code 136.
    Open(0);
    gEventScheduler.ProcessAll();
    const SRequest* unchanged = Last(136);
    ASSERT_NE(unchanged, nullptr);
    ASSERT_EQ(unchanged->values.size(), 4u);
    EXPECT_NEAR(unchanged->values[0], 0.4f, 1e-6);
    EXPECT_NEAR(unchanged->values[3], 0.2f, 1e-6);

    // Values a locked slider and rounded thirds left short of 1000 are sent as parts of their
    // sum.
    const struct {
        // The first row adds up to 990, so 400 is sent as 400 / 990, about 0.404. The last adds up
        // to 0 and must go out as zeros, not as the result of a division by zero.
        float values[4];
    } cases[] = {{{400, 200, 200, 190}}, {{333.33f, 333.33f, 333.33f, 0}}, {{0, 0, 0, 0}}};
    for (const auto& c : cases) {
        OpenAt(0.25f, 0.25f, 0.25f, 0.25f);
        for (int i = 0; i < 4; ++i)
            production->_pSliders[i]->_fValue = c.values[i];
        // Cleared after OpenAt, so that Last finds the request of this EndState and no earlier
        // one.
        gRequests.clear();
        production->EndState();
        gEventScheduler.ProcessAll();
        const SRequest* sent = Last(136);
        ASSERT_NE(sent, nullptr);
        float sum = 0, given = 0;
        for (int i = 0; i < 4; ++i) {
            sum += sent->values[size_t(i)];
            given += c.values[i];
        }
        if (given > 0) {
            EXPECT_NEAR(sum, 1, 1e-5) << c.values[3];
            EXPECT_NEAR(sent->values[0], c.values[0] / given, 1e-6);
        } else {
            EXPECT_FLOAT_EQ(sum, 0);
        }
        // Leaving the state lets the next OpenAt enter the window anew. Whatever leaving sends is
        // delivered at once, so that none of it stays queued for the next case.
        Open(0);
        gEventScheduler.ProcessAll();
    }
}

TEST_F(ProductionWindowTest, TheCapitalRowAndTheIconsAnswer)
{
    // The capital is set before the window opens, because opening fills the list with its single
    // row.
    me->_nCapital = Find({1, 2, 3, 4});
    OpenAt(0.4f, 0.2f, 0.2f, 0.2f);
    ASSERT_EQ(production->_pList->GetSize(), 1);
    EXPECT_EQ(static_cast<CIWProvinceSlot*>(*production->_pList->Head())->_nProvince,
              me->_nCapital);
    for (int i = 0; i < 4; ++i) {
        Solid(production->_pIcons[i], 24, 24);
        const CPoint icon = Centre(production->_pIcons[i]);
        // The icons follow the order of the shares in OpenAt: consumer, supply, research,
        // production.
        const char* keys[] = {"CONSUMER_IRO", "SUPPLY_IRO", "RESEARCH_IRO", "PRODUCTION_IRO"};
        EXPECT_EQ(std::string(production->GetInstantRollover(icon.x, icon.y)), Text(keys[i]));
    }
}

} // namespace

// The base edition has no carriers and no radio or synthetic oil factories: research does not
// open them, and none is built even where a file gave the country the type.
#include "country/country.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/int_event.h"
#include "events/scheduler.h"
#include "history/command.h"
#include "military/development.h"
#include "military/division.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "support/province_records.h"
#include "world/building.h"
#include "world/investment_server.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that carriers and the two factory types past the edition's limit stay shut, whether
// research, a flag already set or a client's order asks for them. The fixture builds two countries
// and a hosted session of two players over a fake transport. A test either runs a technology's
// effects on a country or sets its flags by hand, then compares the flags with what the country
// says it may build. The last test sends orders through the transport and counts the developments
// that result. In each test a permitted type goes through the same steps as the refused ones.
constexpr int kHostCountry = 5;
constexpr int kClientCountry = 6;
// Has to match the number Connect gives row 1, which is 1 + 1 = 2, so that a delivered order comes
// from the player of country 6.
constexpr Windows::DPID kClientPlayer = 2;
// The permitted type beside the carriers: if it failed too, their refusal would prove nothing.
constexpr int kDreadnought = 16;
constexpr int kCarriers[] = {13, 14, 15};

class LeftOutTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1900);
        gpServer = new CQZServer;
        gGlobal._pInvestmentServer = new CQZInvestmentServer;
        gGlobal._pWorldMarket = new CWorldMarket;
        // countries_ owns the countries, while the global table holds bare pointers to them, which
        // TearDown has to clear.
        for (int number : {kHostCountry, kClientCountry}) {
            countries_.push_back(std::make_unique<CQZCountry>(number));
            CQZCountry::_pCountry[number] = countries_.back().get();
            countries_.back()->_vCash = 1000;
        }
        // Technology() puts this area's ID into each application it makes, so the area is created
        // before any test runs.
        area_.Create(kTechnologyKind, 61);
        Connect();
    }
    void TearDown() override
    {
        // Frees the applications that Technology() allocated and appended to the area.
        area_.DeleteApplications();
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        delete CNetwork::pDP;
        CNetwork::pDP = nullptr;
        // The provinces point at their states without owning them, so they are cleaned up while
        // the states and countries still exist.
        for (int number = 1; number < kProvinceCount; ++number)
            (*records_)[number].Cleanup();
        // The table's entries go before the countries they point to, so that none is left dangling
        // when countries_ is cleared.
        for (int number : {kHostCountry, kClientCountry})
            CQZCountry::_pCountry[number] = nullptr;
        states_.clear();
        countries_.clear();
        delete gGlobal._pWorldMarket;
        gGlobal._pWorldMarket = nullptr;
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        ResetGame();
    }

    // This machine hosts country 5; the client of row 1 plays country 6.
    void Connect()
    {
        transport_ = new net_test::FakeTransport;
        auto* session = new CDirectPlay(transport_, nullptr);
        CNetwork::pDP = session;
        // The connection is put in place by setting its fields, with no exchange between machines.
        session->_bConnected = true;
        session->_bHost = true;
        session->_nPlayers = 2;
        // Row 0 becomes player 1 with country 5 and the server's flag; row 1 becomes player 2 with
        // country 6 and no flag.
        for (int row = 0; row < 2; ++row) {
            session->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
            session->_Players[row].name = "player" + std::to_string(row);
            session->_Players[row].country = row == 0 ? kHostCountry : kClientCountry;
            transport_->flags[static_cast<Windows::DPID>(row + 1)] =
                row == 0 ? Windows::DPPLAYER_SERVERPLAYER : 0;
        }
        // Row 0 and player number 1 name the same player, the one marked as server above; the two
        // must agree.
        session->_nLocalPlayer = 0;
        session->_LocalDPID = 1;
    }
    // Handles the queued events first and empties the external list after them, so that neither
    // carries over into a test's next step.
    static void RunAll()
    {
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    // SetUp fills only entries 5 and 6 for this fixture, so no other number should be passed.
    CQZCountry& Country(int number) { return *CQZCountry::_pCountry[number]; }
    // A technology whose effects are the one command for each of the types.
    void Technology(int number, int command, std::initializer_list<int> types)
    {
        auto* app = new CTechnologyApp;
        app->Create(kTechnologyKind, static_cast<unsigned long>(number));
        app->_Area = area_.GetID();
        app->_pEffects = std::make_unique<CQZCommandList>();
        // One command for each type: 98 with {47, 48, 49} gives three commands of type 98 that
        // differ only in _nWhich.
        for (int type : types) {
            auto* effect = new CQZCommand;
            effect->_nType = command;
            effect->_nWhich = type;
            app->_pEffects->Append(effect);
        }
        area_._Applications.Append(app);
    }
    // The country gains the technology, with all its effects run.
    static void Gain(CQZCountry& country, int technology)
    {
        // The event goes straight to the country rather than through the scheduler; RunAll then
        // handles whatever it queued.
        CQZIntEvent gain(CQZEVT_GAIN_TECHNOLOGY, country.GetID(), technology);
        ASSERT_EQ(country.Update(&gain), kHandled);
        RunAll();
        // Makes sure that the technology was really gained, since a flag that stays 0 would
        // otherwise tell nothing about the edition.
        ASSERT_TRUE(country._TechApps.Contains(
            CQZID(kTechnologyKind, static_cast<unsigned long>(technology))));
    }
    // The country's capital, alone in a state of its own.
    void OwnState(CQZCountry& country, int province)
    {
        // Ownership is written on both sides: the province names its owner and controller, and the
        // country lists the province. The state is linked both ways as well.
        CProvince& p = (*records_)[province];
        p.Create(CQZID(kProvinceKind, static_cast<unsigned long>(province)));
        p.SetOwner(country.GetNumber());
        p.InitController(country.GetNumber());
        country._OwnedProvinces.Append(province);
        states_.push_back(std::make_unique<CState>());
        states_.back()->Append(&p);
        p._pState = states_.back().get();
        country._nCapital = province;
    }

    net_test::FakeTransport* transport_ = nullptr;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CState>> states_;
    CTechnologyArea area_;
};

TEST_F(LeftOutTypes, ResearchOpensNoCarrier)
{
    ASSERT_FALSE(edition::kCarriers);
    // One technology that would open the three carriers and the dreadnought.
    Technology(600, 186, {13, 14, 15, kDreadnought}); // activate a division type
    CQZCountry& host = Country(kHostCountry);
    Gain(host, 600);
    // The dreadnought comes from the same technology as the carriers, so its opening shows that
    // the effects ran.
    EXPECT_TRUE(host.IsDivisionTypeAllowed(TARQDivisionType(kDreadnought)));
    for (int type : kCarriers) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(host.IsDivisionTypeAllowed(TARQDivisionType(type)));
        // Nor does a save of the country hold the type as open.
        EXPECT_EQ(host._bAllowedDivision[type], 0);
    }
}

TEST_F(LeftOutTypes, ResearchOpensNoRadioOrSyntheticOilFactory)
{
    // The test rests on this limit: 47 is the last type that may open, and 48 and 49 lie just past
    // it.
    ASSERT_EQ(edition::kLastFactory, 47);
    Technology(601, 98, {47, 48, 49}); // activate a building type
    CQZCountry& host = Country(kHostCountry);
    Gain(host, 601);
    // Reads the stored flags themselves: research sets the one for 47 and leaves the other two at
    // 0.
    EXPECT_EQ(host._bAllowedBuilding[47], 1);
    EXPECT_EQ(host._bAllowedBuilding[48], 0);
    EXPECT_EQ(host._bAllowedBuilding[49], 0);
}

TEST_F(LeftOutTypes, AFileFlagBuildsNoRadioOrSyntheticOilFactory)
{
    CQZCountry& client = Country(kClientCountry);
    OwnState(client, 10);
    // The flags a scenario or an expansion's file may hold: kept, but only 47 may be built.
    for (int type : {47, 48, 49})
        client._bAllowedBuilding[type] = 1;
    // All three calls ask about the same province with the same flag set, so only the type can
    // make the answers differ.
    EXPECT_TRUE(client.CanBuildFactory(47, 10));
    EXPECT_FALSE(client.CanBuildFactory(48, 10));
    EXPECT_FALSE(client.CanBuildFactory(49, 10));
    // Being refused does not wipe the flag.
    EXPECT_EQ(client._bAllowedBuilding[48], 1);
}

TEST_F(LeftOutTypes, TheHostRefusesAnOrderForACarrier)
{
    CQZCountry& client = Country(kClientCountry);
    OwnState(client, 10);
    // The flags a scenario or an expansion's file may hold: kept, but no carrier is built.
    client._bAllowedDivision[kDreadnought] = 1;
    for (int type : kCarriers)
        client._bAllowedDivision[type] = 1;

    const CDate due(1, 1, 1901);
    // The carriers come first and the dreadnought last, each order going through the same steps.
    for (int type : {13, 14, 15, kDreadnought}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(client.IsDivisionTypeAllowed(TARQDivisionType(type)), type == kDreadnought);
        // Taken anew for each order, so that the check below sees only what this one added.
        const size_t before = client._Developments.size();
        // The order comes in over the transport as player 2's, for that player's own country and
        // province 10. Delivery is asserted, so a carrier's missing development cannot be put down
        // to a lost message.
        ASSERT_TRUE(transport_->Deliver(
            new CQZDevelopmentEvent(CQZEVT_START_DEVELOPMENT, INVESTMENT_SERVER, client.GetID(),
                                    CQZDynamicObject::GetUniqueDynamicID(),
                                    TARQDivisionType(type), TARQDivisionExtra(0), 10, due,
                                    "Fleet", 0, QZCultureType(1), QUALITY_REGULAR),
            kClientPlayer));
        // Receiving takes the order in and RunAll handles it; the count is compared only after
        // both.
        CNetwork::pDP->ReceiveMessage();
        RunAll();
        // Expects the count unchanged for 13, 14 and 15, and one more for 16.
        EXPECT_EQ(client._Developments.size(), before + (type == kDreadnought ? 1 : 0));
        EXPECT_EQ(client._bAllowedDivision[type], 1);
    }
}

} // namespace

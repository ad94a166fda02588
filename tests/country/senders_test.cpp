// What a client may do to the countries it does not play, through the host's receive path:
// every code it can send, addressed to another player's country, a computer's, the host's and
// their objects, changes nothing; and no request carries a float that is no number.
#include "support/forces.h"

#include "ai/ai.h"
#include "country/block_reader.h"
#include "engine/server.h"
#include "events/event_catalogue.h"
#include "events/event_classes_military.h"
#include "events/net_packing.h"
#include "events/posting.h"
#include "events/wire_layout.h"
#include "military/diplomacy.h"
#include "military/diplomacy_server.h"
#include "military/leader.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "world/investment_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace forces_test;

constexpr int kClientCountry = 2;
constexpr int kHostCountry = 9;
constexpr int kComputerCountry = 4;
constexpr Windows::DPID kHostPlayer = 1;
constexpr Windows::DPID kClientPlayer = 2;

// What fills a record's fields: the number for every integer, the identity for every
// identity, the value for every float.
struct RecordFill {
    int32_t number;
    CQZID identity;
    float value;
};

// The flat record of the code for the target, every field filled; lists stay empty.
std::vector<unsigned char> Flat(int code, const CQZID& target, const RecordFill& fill)
{
    const WireCode& wire = GetWireCode(code);
    const WireLayout* layout = wire.layout;
    const std::size_t size = layout != nullptr ? layout->recordSize : sizeof(CQZEventData);
    std::vector<unsigned char> flat(sizeof(CQZNetEventData) + size, 0);
    auto* net = reinterpret_cast<CQZNetEventData*>(flat.data());
    net->length = static_cast<uint16_t>(size + 2);
    unsigned char* record = net->Record();
    const auto type = static_cast<CQZEvtType>(code);
    std::memcpy(record + offsetof(CQZEventData, type), &type, sizeof type);
    std::memcpy(record + offsetof(CQZEventData, target), &target, sizeof target);
    for (uint16_t i = 0; layout != nullptr && i < layout->fieldCount; ++i) {
        const WireField& field = layout->fields[i];
        unsigned char* at = record + field.packAt;
        switch (field.kind) {
        case WireKind::Int32:
            std::memcpy(at, &fill.number, 4);
            break;
        case WireKind::Float:
            std::memcpy(at, &fill.value, 4);
            break;
        case WireKind::Int16: {
            const auto number = static_cast<int16_t>(fill.number);
            std::memcpy(at, &number, 2);
            break;
        }
        case WireKind::Byte:
        case WireKind::Flag:
            *at = 1;
            break;
        case WireKind::Identity:
            std::memcpy(at, &fill.identity, sizeof fill.identity);
            break;
        case WireKind::Date:
        case WireKind::Raw:
            break;
        case WireKind::Text:
            *at = 'x';
            break;
        }
    }
    return flat;
}

// The first line of the block that differs, as it was and as it is.
std::string FirstChange(const std::string& before, const std::string& after)
{
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    const std::size_t from =
        before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at);
    auto line = [&](const std::string& text) {
        return text.substr(from, text.find('\n', at) - from);
    };
    return line(before) + " became" + line(after);
}

unsigned char* Record(std::vector<unsigned char>& flat)
{
    return reinterpret_cast<CQZNetEventData*>(flat.data())->Record();
}

// Whether the packed message of the flat record unpacks.
bool Unpacks(std::vector<unsigned char>& flat)
{
    MessageBuffer buffer;
    if (!PackNetEvent(buffer, reinterpret_cast<CQZNetEventData*>(flat.data())))
        return false;
    buffer.EndWriting();
    return Windows::UnpackNetEvent(buffer.GetData(), buffer.GetSize()) != nullptr;
}

// Where the first float of the code's record lies.
uint16_t FirstFloat(int code)
{
    const WireLayout* layout = GetWireCode(code).layout;
    for (uint16_t i = 0; layout != nullptr && i < layout->fieldCount; ++i) {
        if (layout->fields[i].kind == WireKind::Float)
            return layout->fields[i].packAt;
    }
    return 0;
}

// Whether a client's machine can put the code on the wire to the host at all.
bool ClientMaySend(int code)
{
    const CQZEventTypeInfo* info = GetEventTypeInfo(code);
    return info != nullptr && info->network == EventNetwork::Class &&
           (info->sender == EventSender::Anyone || info->sender == EventSender::HostExecution) &&
           GetWireCode(code).support == WireSupport::Payload;
}

// We play nothing here: the host plays 9, a client 2, the computer 4, in alliance with the
// host's country and its guarantor. Our country has manpower and money, a division in its pool, an army with a
// division, a fleet and a leader, and a saved game's fleet carrying an army still being built.
class Senders : public Forces {
protected:
    void SetUp() override
    {
        Forces::SetUp();
        Country(kClientCountry);
        Country(kHostCountry);
        gpServer = new CQZServer;
        gGlobal._pInvestmentServer = new CQZInvestmentServer;
        gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
        computer_ = new CQZAI(kComputerCountry);
        CQZCountry::_pCountry[kComputerCountry] = computer_;
        countries_.emplace_back(computer_);
        computer_->_pDiplomacy->Init();
        computer_->Init();
        us_->_vManpower = 100;
        us_->_vCash = 1000;
        pool_ = &Create(0);
        army_ = &Build<CQZLandUnit>();
        soldiers_ = &Create(0);
        Join(*army_, *soldiers_);
        soldiers_->_vStrength = 60;
        fleet_ = &Build<CQZNavalUnit>(6);
        leader_ = new CQZLeader;
        leader_->Create(CIdentity::GetRandomID());
        leader_->SetCountry(us_);
        us_->_Leaders.emplace_back(leader_);
        ASSERT_EQ(country_test::Read(*us_, kTransport), "");
        recruits_ = *us_->_UnitList.Tail();
        ASSERT_TRUE(recruits_->_bUnderDevelopment);
        gEventScheduler.ProcessAll();

        transport_ = new net_test::FakeTransport;
        session_ = new CDirectPlay(transport_, nullptr);
        CNetwork::pDP = session_;
        Seat();

        // The computer offers, the host's player takes it.
        CQZCountry& host = *CQZCountry::_pCountry[kHostCountry];
        computer_->OfferAlliance(kHostCountry, false, -1);
        gEventScheduler.ProcessAll();
        ASSERT_EQ(gGlobal._Alliances.GetSize(), 1);
        alliance_ = static_cast<CQZAlliance*>(*gGlobal._Alliances.Head())->GetID();
        host.JoinAlliance(alliance_, kComputerCountry);
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        ASSERT_TRUE(host.IsAllied(kComputerCountry));
        // And guarantees it.
        computer_->Guarantee(kHostCountry);
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        ASSERT_TRUE(computer_->_pDiplomacy->AmIGuaranteeing(kHostCountry));
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        delete session_;
        CNetwork::pDP = nullptr;
        computer_->Shutdown();
        CQZAI::TotalShutdown();
        delete gGlobal._pDiplomacyServer;
        gGlobal._pDiplomacyServer = nullptr;
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        Forces::TearDown();
    }

    // The host's machine: row 0 is the host's player, row 1 the client's.
    void Seat()
    {
        session_->_bConnected = true;
        session_->_bHost = true;
        session_->_nPlayers = 2;
        for (int row = 0; row < 2; ++row) {
            session_->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
            session_->_Players[row].name = "player" + std::to_string(row);
            session_->_Players[row].country = row == 0 ? kHostCountry : kClientCountry;
            transport_->flags[static_cast<Windows::DPID>(row + 1)] =
                row == 0 ? Windows::DPPLAYER_SERVERPLAYER : 0;
        }
        session_->_nLocalPlayer = 0;
        session_->_LocalDPID = kHostPlayer;
    }

    // The flat record arrives packed from the client's player; whatever it posts runs.
    void FromClient(std::vector<unsigned char>& flat)
    {
        MessageBuffer buffer;
        ASSERT_TRUE(PackNetEvent(buffer, reinterpret_cast<CQZNetEventData*>(flat.data())));
        buffer.EndWriting();
        transport_->DeliverRaw(buffer.GetData(), buffer.GetSize(), kClientPlayer);
        session_->ReceiveMessage();
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }

    // The saved-game block of the country: everything it holds.
    static std::string Block(const CQZCountry& country)
    {
        return military_test::Write("country", country.GetScript());
    }
    // The blocks of every country the client does not play, in number order.
    static constexpr int kWatched[] = {kUs, kComputerCountry, kHostCountry};
    static std::vector<std::string> Blocks()
    {
        std::vector<std::string> blocks;
        for (const int number : kWatched)
            blocks.push_back(Block(*CQZCountry::_pCountry[number]));
        return blocks;
    }

    // A saved game's fleet with an army aboard that is finished in June.
    static constexpr const char* kTransport =
        "navalunit = { id = { type = 4712 id = 901 } name = \"Transport\" location = 6 task = 0 "
        "taskprov = 0 date = { year = 1836 month = january day = 0 } development = no "
        "morale = 1.0 division = { type = clipper_transport } landunit = { id = { type = 4712 "
        "id = 900 } name = \"Recruits\" location = 6 task = 0 taskprov = 0 "
        "date = { year = 1836 month = june day = 9 } development = yes morale = 0.5 } } }";

    net_test::FakeTransport* transport_ = nullptr;
    CDirectPlay* session_ = nullptr;
    CDivision* pool_ = nullptr;
    CDivision* soldiers_ = nullptr;
    CQZLandUnit* army_ = nullptr;
    CQZNavalUnit* fleet_ = nullptr;
    CQZLeader* leader_ = nullptr;
    CQZUnit* recruits_ = nullptr;
    CQZAI* computer_ = nullptr;
    DynamicID alliance_;
};

TEST_F(Senders, NoCodeFromAClientChangesACountryItDoesNotPlay)
{
    const CQZID ids[] = {
        us_->GetID(),    pool_->GetID(),   army_->GetID(),          soldiers_->GetID(),
        fleet_->GetID(), leader_->GetID(), CQZID(kProvinceKind, 5), recruits_->GetID(),
        alliance_};
    // The record names us, or the client's own country as the second party, or the host's, or
    // a province of ours; the message goes to us, the computer, the host's country, to our
    // objects or to the servers.
    const int32_t numbers[] = {kUs, kClientCountry, kHostCountry, 5};
    std::vector<CQZID> targets(std::begin(ids), std::end(ids));
    targets.push_back(computer_->GetID());
    targets.push_back(CQZCountry::_pCountry[kHostCountry]->GetID());
    targets.push_back(ALLSERVER);
    std::vector<std::string> before = Blocks();
    int sent = 0;
    for (int code = 0; code <= kLastEventType; ++code) {
        if (!ClientMaySend(code))
            continue;
        for (const CQZID& target : targets) {
            for (const CQZID& identity : ids) {
                for (const int32_t number : numbers) {
                    Seat();
                    std::vector<unsigned char> flat = Flat(code, target, {number, identity, 1.0f});
                    FromClient(flat);
                    ++sent;
                }
            }
        }
        // Each code that changes a block is told, and the next compared with what it left.
        const std::vector<std::string> after = Blocks();
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (after[i] != before[i])
                ADD_FAILURE() << "code " << code << " changed country " << kWatched[i] << ": "
                              << FirstChange(before[i], after[i]);
        }
        before = after;
    }
    EXPECT_GT(sent, 0);
    EXPECT_FLOAT_EQ(us_->_vManpower, 100);
    EXPECT_FLOAT_EQ(soldiers_->_vStrength, 60);
    EXPECT_TRUE(us_->IsInPool(pool_));
    EXPECT_TRUE(recruits_->_bUnderDevelopment);
    EXPECT_TRUE(computer_->IsAllied(kHostCountry));
    EXPECT_TRUE(computer_->_pDiplomacy->AmIGuaranteeing(kHostCountry));
}

// What the host's player and the game's own play send still applies: the host's country calls
// the computer to its war, and the army that the saved game holds under construction is
// finished on its day; an army built here is finished at once, on the host and on a client.
TEST_F(Senders, TheHostsCallAndTheGamesOwnFinishStillApply)
{
    CQZCountry& host = *CQZCountry::_pCountry[kHostCountry];
    host.DeclareWar(kUs, false);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(gGlobal._Wars.GetSize(), 1);
    const auto* war = static_cast<const CQZWar*>(*gGlobal._Wars.Head());
    ASSERT_FALSE(computer_->GetRelation(kUs)._bAtWar);
    ASSERT_TRUE(computer_->IsAllied(kHostCountry));
    host.RequestCallAllies(kUs, war->_pAttackers->GetID(), war->GetID());
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    // The computer answered the call, one way or the other.
    EXPECT_TRUE(computer_->GetRelation(kUs)._bAtWar || !computer_->IsAllied(kHostCountry));

    EXPECT_TRUE(recruits_->_bUnderDevelopment);
    gpTimer->_Date = CDate(9, 5, 1836);
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    EXPECT_FALSE(recruits_->_bUnderDevelopment);

    // Each machine builds for the country its player plays.
    for (const bool onHost : {true, false}) {
        SCOPED_TRACE(onHost ? "host" : "client");
        Seat();
        if (!onHost) {
            session_->_bHost = false;
            session_->_nLocalPlayer = 1;
            session_->_LocalDPID = kClientPlayer;
        }
        CQZCountry& builder = *CQZCountry::_pCountry[onHost ? kHostCountry : kClientCountry];
        const DynamicID id(CIdentity::GetRandomID());
        builder.CreateArmy(id, 5);
        const CQZUnit* army = builder.GetUnit(id);
        ASSERT_NE(army, nullptr);
        EXPECT_FALSE(army->_bUnderDevelopment);
    }
}

// The two requests that the host applied: a reinforcement and a civil war's transfer, each
// for a division of ours.
TEST_F(Senders, AReinforcementOrATransferForAnotherPlayersDivisionIsDropped)
{
    std::vector<unsigned char> reinforce = Flat(105, us_->GetID(), {0, soldiers_->GetID(), 0});
    FromClient(reinforce);
    std::vector<unsigned char> transfer =
        Flat(394, us_->GetID(), {kClientCountry, pool_->GetID(), 0});
    FromClient(transfer);
    EXPECT_FLOAT_EQ(us_->_vManpower, 100);
    EXPECT_FLOAT_EQ(soldiers_->_vStrength, 60);
    EXPECT_TRUE(us_->IsInPool(pool_));
    EXPECT_EQ(session_->_nDropped, 2);

    // The same from the host's own player are applied.
    ProcessGlobalEvent(new CQZReinforceDivisionEvent(CQZEVT_REINFORCE_DIVISION, us_->GetID(),
                                                     soldiers_->GetID(), 0));
    gEventScheduler.EmptyExternalList();
    EXPECT_LT(us_->_vManpower, 100);
    EXPECT_GT(soldiers_->_vStrength, 60);
}

// Every float field of every code a client may send, as NaN or an infinity: the message is
// dropped where it arrives, and nothing of the client's own country changes.
TEST_F(Senders, AFloatThatIsNoNumberDropsTheRequest)
{
    CQZCountry& mine = *CQZCountry::_pCountry[kClientCountry];
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    const std::string before = Block(mine);
    int fields = 0;
    for (int code = 0; code <= kLastEventType; ++code) {
        if (!ClientMaySend(code))
            continue;
        const WireLayout* layout = GetWireCode(code).layout;
        for (uint16_t i = 0; layout != nullptr && i < layout->fieldCount; ++i) {
            const WireField& field = layout->fields[i];
            if (field.kind != WireKind::Float)
                continue;
            ++fields;
            for (const CQZID& target : {CQZID(mine.GetID()), ALLSERVER}) {
                const RecordFill fill{kClientCountry, mine.GetID(), 0.5f};
                // The same message with a finite value unpacks.
                std::vector<unsigned char> sound = Flat(code, target, fill);
                EXPECT_TRUE(Unpacks(sound)) << code;
                for (const float value : bad) {
                    std::vector<unsigned char> flat = Flat(code, target, fill);
                    std::memcpy(Record(flat) + field.packAt, &value, sizeof value);
                    EXPECT_FALSE(Unpacks(flat)) << code << "@" << field.packAt << " " << value;
                    FromClient(flat);
                }
            }
        }
    }
    EXPECT_EQ(FirstChange(before, Block(mine)), FirstChange(before, before));
    // Taxes, tariffs, loans, shares, prices, trade deals, division strengths among them.
    EXPECT_GE(fields, 20);
    // A tax of NaN never reaches the sliders, and a NaN that does is held at the minimum.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<unsigned char> tax = Flat(291, INVESTMENT_SERVER, {kClientCountry, NOID, 0.5f});
    std::memcpy(Record(tax) + FirstFloat(291), &nan, sizeof nan);
    FromClient(tax);
    EXPECT_FALSE(std::isnan(mine._vRichTax));
    mine._vRichTax = nan;
    mine.LimitSliders();
    EXPECT_EQ(mine._vRichTax, mine.GetMinTax());
}

} // namespace

// Packed requests to the investment server and the executions it sends, of every code it
// handles, as a host or a client receives them from the host's player, a client's or a stranger,
// on the sample world: through the session's checks, the server and the handlers. Identity fields
// may be steered onto objects that exist. Nothing may crash or read out of range.
#include "../net/fake_transport.h"
#include "../support/economy_tables.h"
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_data.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "events/scheduler.h"
#include "fuzz_support.h"
#include "mapscreen/game_map.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/investment_server.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace net_test;

namespace {

// The server's request codes and the codes of what it sends.
constexpr int kCodes[] = {105, 106, 107, 108, 136, 137, 141, 150, 151, 152, 162, 163, 164, 165, 228,
                          280, 281, 282, 284, 286, 287, 288, 290, 291, 292, 293, 294, 295, 296, 333,
                          334, 360, 361, 362, 363, 411, 416, 427, 428, 429, 430, 431, 432, 456};
constexpr int kCodeCount = sizeof kCodes / sizeof kCodes[0];
// Where records keep their identities and numbers.
constexpr size_t kSlots[] = {20, 24, 28, 32, 36};

struct Machine {
    FakeTransport* transport = nullptr;
    CDirectPlay* session = nullptr;
};
Machine gMachines[2]; // the client's, the host's

std::vector<CQZID> gCountries, gBuildings, gPops;

Machine MakeMachine(bool host, int32_t first, int32_t second)
{
    Machine machine;
    machine.transport = new FakeTransport;
    machine.session = new CDirectPlay(machine.transport, nullptr);
    CDirectPlay& session = *machine.session;
    session._bConnected = true;
    session._bHost = host;
    session._nPlayers = 2;
    for (int row = 0; row < 2; ++row) {
        session._Players[row].dpid = static_cast<DPID>(row + 1);
        session._Players[row].name = "p";
        session._Players[row].country = row == 0 ? first : second;
        machine.transport->flags[static_cast<DPID>(row + 1)] = row == 0 ? DPPLAYER_SERVERPLAYER : 0;
    }
    session._nLocalPlayer = host ? 0 : 1;
    session._LocalDPID = host ? 1 : 2;
    return machine;
}

void LoadSampleWorld()
{
    test_support::InitEconomyTables();
    CProvinceProject::InitPriceDB();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    {
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        country->CalcPopSize();
        country->CalcMaxManPower();
        gCountries.push_back(country->GetID());
        for (const auto& state : country->_States)
            for (const CBuilding* factory : state->_Factories)
                gBuildings.push_back(factory->GetID());
    }
    gGlobal.CalcRanks();
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province->_pRGO != nullptr)
            gBuildings.push_back(province->_pRGO->GetID());
        for (const CPop* pop : province->_Pops)
            gPops.push_back(pop->GetID());
    }
    gpServer = new CQZServer;
    gGlobal._pInvestmentServer = new CQZInvestmentServer;
    // The dated events of the loaded units and constructions are no request's business.
    gEventScheduler.Erase();
}

CQZID Pick(const std::vector<CQZID>& pool, uint8_t index)
{
    return pool.empty() ? NOID : pool[index % pool.size()];
}

// An identity or a number that names something in the world, by the selector's two bytes.
void Steer(unsigned char* at, uint8_t kind, uint8_t index)
{
    const int32_t province = 1 + (index * 11) % (kProvinceCount - 1);
    CQZID id;
    switch (kind % 6) {
    case 0:
        id = Pick(gCountries, index);
        break;
    case 1:
        id = CQZID(kProvinceKind, static_cast<unsigned long>(province));
        break;
    case 2:
        id = Pick(gBuildings, index);
        break;
    case 3:
        id = Pick(gPops, index);
        break;
    case 4: {
        const CQZID country = Pick(gCountries, index);
        const int32_t number = static_cast<int32_t>(country.number);
        std::memcpy(at, &number, sizeof number);
        return;
    }
    default:
        std::memcpy(at, &province, sizeof province);
        return;
    }
    std::memcpy(at, &id.type, sizeof id.type);
    std::memset(at + 2, 0, 2);
    std::memcpy(at + 4, &id.number, sizeof id.number);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    SetDataPath();
    LoadSampleWorld();
    const int32_t first = gCountries.size() > 0 ? static_cast<int32_t>(gCountries[0].number) : 0;
    const int32_t second = gCountries.size() > 1 ? static_cast<int32_t>(gCountries[1].number) : 0;
    gMachines[0] = MakeMachine(false, first, second);
    gMachines[1] = MakeMachine(true, first, second);
    // What the handlers write goes to a folder of this program's own.
    fuzz::EnterScratchFolder();
    return 0;
}

// data[0]: the machine (bit 0), the sender (bits 1-2: the host's player, the client, a stranger);
// data[1]: the code; data[2]: bit 7 addresses the server, else data[3] steers the target; bits
// 0-4 steer the record's slots, each by two bytes from data[4]; the record follows from data[14].
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHead = 14;
    if (size < kHead)
        return 0;
    const Machine& machine = gMachines[data[0] & 1];
    CNetwork::pDP = machine.session;
    const DPID from = 1 + (data[0] >> 1) % 3;
    const int32_t code = kCodes[data[1] % kCodeCount];

    const size_t payload = size - kHead < 512 ? size - kHead : 512;
    std::vector<uint8_t> flat(sizeof(CQZNetEventData) + sizeof(CQZEventData) + payload + 48, 0);
    auto* record = reinterpret_cast<CQZNetEventData*>(flat.data());
    unsigned char* body = record->Record();
    std::memcpy(body + sizeof(CQZEventData), data + kHead, payload);
    const size_t recordSize = sizeof(CQZEventData) + (payload > 48 ? payload : 48);
    record->length = static_cast<uint16_t>(recordSize + 2);
    std::memcpy(body, &code, sizeof code);
    if (data[2] & 0x80)
        std::memcpy(body + offsetof(CQZEventData, target), &INVESTMENT_SERVER.type, 2);
    else
        Steer(body + offsetof(CQZEventData, target), data[3] % 4, data[4]);
    if (data[2] & 0x80) {
        const uint32_t number = INVESTMENT_SERVER.number;
        std::memcpy(body + offsetof(CQZEventData, target) + 4, &number, sizeof number);
    }
    for (size_t slot = 0; slot < 5; ++slot) {
        if (data[2] & (1u << slot))
            Steer(body + kSlots[slot], data[4 + 2 * slot], data[5 + 2 * slot]);
    }

    MessageBuffer buffer;
    if (!PackNetEvent(buffer, record))
        return 0;
    buffer.EndWriting();
    machine.transport->DeliverRaw(buffer.GetData(), buffer.GetSize(), from);
    try {
        machine.session->ReceiveMessage();
        gEventScheduler.ProcessAll();
    } catch (const fuzz::Fatal&) {
        // A fatal error on a network message is a fault.
        __builtin_trap();
    }
    // What the handlers schedule for later days is dropped with the copies sent.
    gEventScheduler.Erase();
    machine.transport->sent.clear();
    CNetwork::pDP = nullptr;
    return 0;
}

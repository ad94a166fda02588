// Feeds arbitrary bytes to the lobby pages' readers as one received message: unpacked, rebuilt
// by the event factory, given a sender row, and read as a chat line, an announced file, a
// country pick, the options, a player row, a row index and the scenario options. No reader may
// read past what arrived, and what a reader takes must keep within its tables.
#include "country/country_db.h"
#include "events/event_factory.h"
#include "events/event_table.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "frontend/front_end_lobby.h"
#include "net/direct_play.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int origin = static_cast<int8_t>(data[0]) % 40;
    std::vector<uint8_t> message(data + 1, data + size);
    NetEventDataPtr flat = Windows::UnpackNetEvent(message.data(), message.size());
    if (!flat)
        return 0;
    CQZNetEvent received(flat.get());
    std::unique_ptr<CQZEvent> event(HandleNetEvents(&received));
    if (!event)
        return 0;
    event->_nOriginPlayer = origin;
    switch (event->GetType()) {
    case APPMSG_CHATSTRING: {
        int row = 0;
        std::string text;
        // Only the local row may speak in the session layer's voice; a sender outside the
        // table reads as nobody's row.
        const int expected = origin >= 0 ? origin : kMaxPlayers;
        if (lobby::ReadChat(event.get(), 0, row, text) &&
            (origin == 0 ? row != -1 && row != 0 : row != expected))
            std::abort();
        break;
    }
    case APPMSG_SCENARIO: {
        lobby::Scenario scenario;
        if (lobby::ReadScenario(event.get(), scenario) &&
            (scenario.name.empty() || scenario.name.size() >= 128 || scenario.size < 0))
            std::abort();
        break;
    }
    case APPMSG_COUNTRY: {
        lobby::Country pick;
        if (lobby::ReadCountry(event.get(), pick) && pick.country != -1 &&
            (pick.country < 1 || pick.country >= kCountryCount))
            std::abort();
        break;
    }
    case APPSET_OPTIONS: {
        int32_t values[lobby::kOptionCount] = {};
        if (lobby::ReadOptions(event.get(), values) &&
            (values[0] < 0 || values[0] > 4 || values[2] < 2 || values[2] > 7 || values[3] < 0 ||
             values[3] > 1))
            std::abort();
        break;
    }
    case CQZEVT_PLAYER_DATA: {
        DPPLAYERSend row{};
        if (lobby::ReadPlayerRow(event.get(), row) &&
            (row.index < 0 || row.index >= kMaxPlayers ||
             std::memchr(row.name, 0, sizeof row.name) == nullptr))
            std::abort();
        break;
    }
    case CQZEVT_FILE_TRANSFER_REQUEST: {
        int row = -1;
        if (lobby::ReadRow(event.get(), row) && (row < 0 || row >= kMaxPlayers))
            std::abort();
        break;
    }
    case CQZEVT_SCENARIO_OPTIONS: {
        std::vector<bool> states;
        if (lobby::ReadParseOptions(event.get(), states) && states.size() > event->GetDataSize())
            std::abort();
        break;
    }
    default:
        break;
    }
    return 0;
}

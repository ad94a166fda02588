// Feeds arbitrary messages to the game session as other machines may send them: raw bytes, and
// packed events of every code built from the input, through ReceiveMessage, the session's
// handlers and the receiving side of the file transfer, on a host and on a client.
#include "../net/fake_transport.h"
#include "engine/reset.h"
#include "events/event_data.h"
#include "events/event_type.h"
#include "events/scheduler.h"
#include "net/file_transfer.h"
#include "net/network.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace net_test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t mode = data[0];
    const bool host = mode & 1;
    const DPID from = 1 + data[1] % 4; // the host's player, two clients, a stranger
    data += 2;
    size -= 2;

    ResetGame();
    auto* transport = new FakeTransport;
    auto* session = new CDirectPlay(transport, nullptr);
    CNetwork::pDP = session;
    session->_bConnected = true;
    session->_bHost = host;
    session->_nPlayers = 3;
    for (int row = 0; row < 3; ++row) {
        session->_Players[row].dpid = static_cast<DPID>(row + 1);
        session->_Players[row].name = "p";
        transport->flags[static_cast<DPID>(row + 1)] = row == 0 ? DPPLAYER_SERVERPLAYER : 0;
    }
    session->_nLocalPlayer = host ? 0 : 1;
    session->_LocalDPID = host ? 1 : 2;

    switch ((mode >> 1) % 3) {
    case 0: // raw bytes
        transport->DeliverRaw(data, size, from);
        break;
    case 1: { // a packed event of any code, its record from the input
        std::vector<uint8_t> flat(sizeof(CQZNetEventData) + sizeof(CQZEventData) + size, 0);
        auto* record = reinterpret_cast<CQZNetEventData*>(flat.data());
        record->length = static_cast<uint16_t>(flat.size() - sizeof(CQZNetEventData) + 2);
        std::memcpy(record->Record() + sizeof(CQZEventData) - sizeof(CQZID), data,
                    size < sizeof(CQZID) ? size : sizeof(CQZID));
        if (size > sizeof(CQZID))
            std::memcpy(record->Record() + sizeof(CQZEventData), data + sizeof(CQZID),
                        size - sizeof(CQZID));
        const int32_t code =
            static_cast<int32_t>((data[0] | (data[size - 1] << 8)) % (kLastEventType + 1));
        std::memcpy(record->Record(), &code, sizeof code);
        MessageBuffer buffer;
        if (PackNetEvent(buffer, record)) {
            buffer.EndWriting();
            transport->DeliverRaw(buffer.GetData(), buffer.GetSize(), from);
        }
        break;
    }
    case 2: { // a system message from the transport: its layout, no names
        const size_t taken =
            size < sizeof(DPMSG_DESTROYPLAYERORGROUP) ? size : sizeof(DPMSG_DESTROYPLAYERORGROUP);
        DPMSG_GENERIC type{};
        std::memcpy(&type, data, size < sizeof type ? size : sizeof type);
        if (type.dwType == DPSYS_CREATEPLAYERORGROUP) {
            DPMSG_CREATEPLAYERORGROUP message{};
            std::memcpy(&message, data, size < sizeof message ? size : sizeof message);
            message.lpData = nullptr;
            message.dpnName.lpszShortNameA = nullptr;
            message.dpnName.lpszLongNameA = nullptr;
            transport->DeliverRaw(&message, size < sizeof message ? size : sizeof message,
                                  DPID_SYSMSG);
        } else {
            DPMSG_DESTROYPLAYERORGROUP message{};
            std::memcpy(&message, data, taken);
            message.dpnName.lpszShortNameA = nullptr;
            message.dpnName.lpszLongNameA = nullptr;
            message.lpLocalData = nullptr;
            message.lpRemoteData = nullptr;
            transport->DeliverRaw(&message, taken, DPID_SYSMSG);
        }
        break;
    }
    }
    session->ReceiveMessage();

    CFrontFileClient receiver;
    receiver.Choose("scenarios\\fuzz");
    while (CQZEvent* event = gEventScheduler.Pop()) {
        session->Update(event);
        receiver.Update(event);
        delete event;
    }
    gEventScheduler.EmptyExternalList();
    CNetwork::pDP = nullptr;
    delete session;
    return 0;
}

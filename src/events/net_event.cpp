#include "events/net_event.h"

#include "net/network.h"

#include <algorithm>
#include <cstring>

CQZNetEvent::CQZNetEvent(CQZEvent* event)
{
    ConvertFrom(event);
}

CQZNetEvent::CQZNetEvent(const CQZNetEventData* received)
{
    ConvertFrom(received);
}

CQZNetEvent::~CQZNetEvent()
{
    delete[] reinterpret_cast<unsigned char*>(_pNetData);
}

void CQZNetEvent::Allocate(uint32_t dataSize)
{
    const uint32_t recordBytes = std::max<uint32_t>(dataSize, sizeof(CQZEventData));
    // ((size + 5) rounded down to a multiple of 4) + 4: a multiple of 4 and at least 4 + size.
    const uint32_t blockBytes = ((recordBytes + 5) & ~3u) + 4;
    if (_pNetData == nullptr || blockBytes > _nBlockBytes) {
        delete[] reinterpret_cast<unsigned char*>(_pNetData);
        _pNetData = reinterpret_cast<CQZNetEventData*>(new unsigned char[blockBytes]);
        _nBlockBytes = blockBytes;
    }
    // All of a kept block, so that nothing of the last record is left beyond the new one.
    std::memset(_pNetData, 0, _nBlockBytes);
    _pData = reinterpret_cast<CQZEventData*>(_pNetData->Record());
}

bool CQZNetEvent::ConvertFrom(CQZEvent* event)
{
    const uint16_t dataSize = event->GetDataSize();
    Allocate(dataSize);
    _pNetData->length = static_cast<uint16_t>(dataSize + 2);
    std::memcpy(_pNetData->Record(), event->GetData(), dataSize);
    return true;
}

bool CQZNetEvent::ConvertFrom(const CQZNetEventData* received)
{
    // A damaged length below 2 would make the size wrap to nearly 64 KiB.
    const uint16_t dataSize = received->length >= 2 ? received->length - 2 : 0;
    Allocate(dataSize);
    _pNetData->length = static_cast<uint16_t>(dataSize + 2);
    std::memcpy(_pNetData->Record(), received->Record(), dataSize);
    return true;
}

uint16_t CQZNetEvent::GetDataSize() const
{
    return static_cast<uint16_t>(_pNetData->length - 2);
}

CQZReturnType CQZNetEvent::Process()
{
    if (CNetwork::IsConnected())
        CNetwork::SendEvent(this);
    return kNotHandled;
}

#pragma once

#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/static_object.h"
#include "events/event.h"
#include "events/net_event.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

// Joins an event to one record type. Data begins with the base record (it derives from
// CQZEventData) and is plain bytes, so it can be copied from the network.
template <class Data>
class CQZEventTemplate : public CQZEvent {
    static_assert(std::is_base_of_v<CQZEventData, Data>);
    static_assert(std::is_trivially_copyable_v<Data> && std::is_trivially_destructible_v<Data>);

public:
    // A new zero-filled record holding the type and the target; undated. The record is the
    // event's own member, so that an event is one allocation.
    CQZEventTemplate(CQZEvtType type, const CQZID& target)
    {
        // Padding too: the record's bytes are copied to the network as they are.
        _pData = &_Record;
        std::memset(static_cast<void*>(_pData), 0, sizeof(Data));
        Init(type, target);
    }

    // Adopts a record that the derived class allocated as a byte array (the variable-size
    // records); the derived class then sets the array flag.
    CQZEventTemplate(Data* record, CQZEvtType type, const CQZID& target)
    {
        _pData = record;
        Init(type, target);
    }

    // Rebuilds a typed event from a received flat copy. The record is never smaller than Data:
    // whatever was not received stays zero.
    explicit CQZEventTemplate(CQZNetEvent* received)
    {
        const size_t bytes = std::max<size_t>(received->GetDataSize(), sizeof(Data));
        _pData = ::new (new unsigned char[bytes]()) Data();
        _bDataIsArray = true;
        ConvertFrom(received);
    }

    ~CQZEventTemplate() override
    {
        if (_bDataIsArray)
            delete[] reinterpret_cast<unsigned char*>(_pData);
        else if (_pData != &_Record)
            delete GetRecord();
    }

    // Copies as many bytes as the received copy holds.
    bool ConvertFrom(CQZNetEvent* received)
    {
        std::memcpy(_pData, received->GetData(), received->GetDataSize());
        return true;
    }

    uint16_t GetDataSize() const override { return sizeof(Data); }

    CQZReturnType UpdateObject(CIdentity* object) override { return object->Update(this); }
    CQZReturnType UpdateObject(CQZStaticObject* object) override { return object->Update(this); }
    CQZReturnType UpdateObject(CQZDynamicObject* object) override { return object->Update(this); }

    Data* GetRecord() const { return static_cast<Data*>(_pData); }

    // The record was allocated as a byte array and is freed as one.
    bool _bDataIsArray = false;

private:
    // The record of an event made here; a received or adopted one is a byte array instead.
    Data _Record;

    void Init(CQZEvtType type, const CQZID& target)
    {
        _pData->type = type;
        SetTarget(target);
        _pData->dueDate.Set(CDate(0, 0, 0));
    }
};

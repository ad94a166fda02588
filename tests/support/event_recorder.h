#pragma once

// What the model sends to the machines, as a connected host would send it: the global events
// processed so far (their network copies, in order) and the events waiting in the scheduler,
// queued or dated, with their records byte for byte.

#include "engine/date.h"
#include "engine/object_id.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "net/direct_play.h"
#include "net/network.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace test_support {

struct RecordedEvent {
    int type = 0;
    CQZID target;
    std::vector<unsigned char> record;
    // Days from today of a scheduled event; 0 for a queued or processed one.
    int days = 0;

    // The record as the event's record type; bytes not recorded stay zero.
    template <class Record>
    Record As() const
    {
        Record copy;
        std::memset(static_cast<void*>(&copy), 0, sizeof copy);
        std::memcpy(static_cast<void*>(&copy), record.data(), std::min(sizeof copy, record.size()));
        return copy;
    }
};

class EventRecorder : public CDirectPlay {
public:
    EventRecorder()
    {
        _bConnected = true;
        _bHost = true;
        previous_ = CNetwork::pDP;
        CNetwork::pDP = this;
    }
    ~EventRecorder() override { CNetwork::pDP = previous_; }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void SendEvent(CQZNetEvent* copy) override
    {
        const auto* bytes = copy->GetNetData()->Record();
        RecordedEvent seen;
        seen.type = copy->GetType();
        seen.target = copy->GetTarget();
        seen.record.assign(bytes, bytes + copy->GetDataSize());
        sent_.push_back(std::move(seen));
    }

    // The global events processed since the last call, in the order processed.
    std::vector<RecordedEvent> TakeProcessed()
    {
        gEventScheduler.EmptyExternalList();
        std::vector<RecordedEvent> taken = std::move(sent_);
        sent_.clear();
        return taken;
    }

    // The events the scheduler holds (queued ones first, in order), taken out unprocessed.
    static std::vector<RecordedEvent> TakeWaiting()
    {
        Waiting().clear();
        gEventScheduler.ForEach([](CQZEvent* event) {
            RecordedEvent seen;
            seen.type = event->GetType();
            seen.target = event->GetTarget();
            const auto* bytes = reinterpret_cast<const unsigned char*>(event->GetData());
            seen.record.assign(bytes, bytes + event->GetDataSize());
            const int due = event->GetDueDate().GetDayNumber();
            if (due > 0 && gpTimer != nullptr)
                seen.days = due - gpTimer->_Date.GetDayNumber();
            Waiting().push_back(std::move(seen));
        });
        // The outgoing copies are processed ones: they join that list rather than be erased.
        gEventScheduler.EmptyExternalList();
        gEventScheduler.Erase();
        return Waiting();
    }

    // The type codes of a list, in order.
    static std::vector<int> Types(const std::vector<RecordedEvent>& events)
    {
        std::vector<int> types;
        for (const RecordedEvent& event : events)
            types.push_back(event.type);
        return types;
    }

private:
    static std::vector<RecordedEvent>& Waiting()
    {
        static std::vector<RecordedEvent> waiting;
        return waiting;
    }

    CDirectPlay* previous_ = nullptr;
    std::vector<RecordedEvent> sent_;
};

} // namespace test_support

// The event history as host and client keep it: the host fires events by its own checks and by
// the country's day, sends each fire to the clients, and a client that runs the fires it is sent
// ends with the history the host has.
#include "history/event_fixture.h"
#include "support/event_world.h"

#include <memory>
#include <vector>

namespace {

using namespace history_test;

// The host's session, keeping every fire it sends as a client receives it.
class CSendingHost : public event_world::CFakeSession {
public:
    CSendingHost() : CFakeSession(true, true) {}
    void SendEvent(CQZNetEvent* copy) override
    {
        CFakeSession::SendEvent(copy);
        if (copy->GetType() == CQZEVT_EXECUTE_EVENT)
            fires.push_back(std::make_unique<CQZGameEventEvent>(copy));
    }
    std::vector<std::unique_ptr<CQZGameEventEvent>> fires;
};

class FiredHistoryTest : public EventWorld {
protected:
    std::vector<unsigned long> History() const
    {
        std::vector<unsigned long> history;
        for (const CQZID& id : server_->_History)
            history.push_back(id.number);
        return history;
    }
};

TEST_F(FiredHistoryTest, AClientEntersInTheHistoryWhatTheHostEnters)
{
    struct Case {
        const char* how;
        int number;
        bool remembered;
    };
    // The check's is a historical event whose trigger held; the day forces the others with or
    // without theirs.
    const Case cases[] = {
        {"check", 200, true},
        {"forced", 22023, false},
        {"forced after the trigger", 23000, false},
    };
    std::vector<std::unique_ptr<CQZGameEventEvent>> sent;
    {
        CSendingHost host;
        for (const Case& c : cases) {
            CQZGameEvent* event = AddEvent(c.number);
            TakeScheduled();
            const std::string how = c.how;
            if (how == "check") {
                CQZGameEventEvent check(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, event->GetID(),
                                        CQZID(kCountryKind, kComputer), 5);
                server_->Update(&check);
            } else if (how == "forced") {
                server_->GoRandomEvent(kComputer, c.number);
            } else {
                server_->GoRandomEventCheckFirst(kComputer, c.number);
            }
            gEventScheduler.EmptyExternalList();
            EXPECT_EQ(server_->HasEventHappened(c.number), c.remembered) << c.how;
        }
        ASSERT_EQ(host.fires.size(), 3u);
        sent = std::move(host.fires);
    }
    const std::vector<unsigned long> onTheHost = History();

    // The client's game: the same events, nothing in its history yet, the host's fires run as
    // they come.
    server_->_History.RemoveAll();
    event_world::CFakeSession client(true, false);
    for (const auto& fire : sent) {
        CQZGameEvent* event = CQZGameEvent::GetEvent(static_cast<int>(fire->GetTarget().number));
        ASSERT_NE(event, nullptr);
        event->_bPending = false;
        event->Update(fire.get());
    }
    EXPECT_EQ(History(), onTheHost);
    for (const Case& c : cases)
        EXPECT_EQ(server_->HasEventHappened(c.number), c.remembered) << c.how;
}

} // namespace

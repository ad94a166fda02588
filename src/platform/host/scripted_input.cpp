/*
 * Builds input events by hand and passes them to the application's queue, or parks them until
 * deliverWaiting hands them to a new application. The same process-wide state holds the queue of
 * alert answers, the last alert noted and the reply that the update check reads.
 */
#include "platform/host/scripted_input.h"

#include "platform/host/application.h"

#include <deque>
#include <mutex>

namespace host::script {

namespace {

struct State {
    std::mutex mutex;
    std::vector<Event> waiting; // fed before the application existed
    std::deque<int> alertAnswers;
    ShownAlert lastAlert;
    UpdateAnswer update;
};

State& state()
{
    // Constructed at the first call, so events can be fed however early in the program's start.
    static State s;
    return s;
}

} // namespace

Event key(bool down, char32_t plain, char32_t typed, uint32_t modifiers, uint16_t keyCode,
          bool isRepeat)
{
    Event event;
    event.type = down ? EventType::KeyDown : EventType::KeyUp;
    event.charactersIgnoringModifiers = std::u32string(1, plain);
    // A key that types nothing gets an empty string here, not a string holding a zero character.
    event.characters = typed == 0 ? std::u32string() : std::u32string(1, typed);
    event.modifierFlags = modifiers;
    event.keyCode = keyCode;
    event.isRepeat = isRepeat;
    return event;
}

Event mouse(EventType type, double x, double y, int clickCount, uint32_t modifiers, Window* window)
{
    Event event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.clickCount = clickCount;
    event.modifierFlags = modifiers;
    event.window = window;
    return event;
}

Event application(EventType type)
{
    Event event;
    event.type = type;
    return event;
}

void feed(const Event& event)
{
    if (Application* app = Application::shared()) {
        app->postEvent(event);
        return;
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    state().waiting.push_back(event);
}

void deliverWaiting(Application& app)
{
    // The swap empties the shared list under the lock, and posting happens after its release.
    // Events keep their feeding order, and a second call finds none of them again.
    std::vector<Event> waiting;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        waiting.swap(state().waiting);
    }
    for (const Event& event : waiting)
        app.postEvent(event);
}

void feed(const std::vector<Event>& events)
{
    for (const Event& event : events)
        feed(event);
}

void answerNextAlert(int index)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().alertAnswers.push_back(index);
}

void clearAlertAnswers()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().alertAnswers.clear();
}

std::optional<int> takeAlertAnswer()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().alertAnswers.empty())
        return std::nullopt;
    // First in, first out: after answerNextAlert(1) and answerNextAlert(0) the takes give 1, then
    // 0, then nullopt.
    int answer = state().alertAnswers.front();
    state().alertAnswers.pop_front();
    return answer;
}

const ShownAlert& lastAlert()
{
    return state().lastAlert;
}

void noteAlert(const ShownAlert& alert)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lastAlert = alert;
}

void setUpdateAnswer(const UpdateAnswer& answer)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().update = answer;
}

UpdateAnswer updateAnswer()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().update;
}

} // namespace host::script

#pragma once

#include "platform/host/event.h"

#include <optional>
#include <string>
#include <vector>

// The scripted backend of tests: key and mouse records fed into the application's event
// queue (the one SDL fills in the program), answers for the alerts, and the answer of the
// update check. The clock is driven through host::clock.
namespace host {
class Application;
}

namespace host::script {

// A key press or release of a key that types `typed` (and `plain` without modifiers).
Event key(bool down, char32_t plain, char32_t typed, uint32_t modifiers = 0, uint16_t keyCode = 0,
          bool isRepeat = false);
// A mouse event at (x, y) in the content of `window`.
Event mouse(EventType type, double x, double y, int clickCount = 1, uint32_t modifiers = 0,
            Window* window = nullptr);
// An application event (activation, quit request...).
Event application(EventType type);

// Queues events behind those pending in the shared application. Events fed before there is
// one wait for it.
void feed(const Event& event);
void feed(const std::vector<Event>& events);
// Hands the waiting events to a new application.
void deliverWaiting(Application& app);

// The next alert answers `index` (-1: it could not be shown) without showing anything.
void answerNextAlert(int index);
void clearAlertAnswers();
std::optional<int> takeAlertAnswer();

// What the last alert showed.
struct ShownAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};
const ShownAlert& lastAlert();
void noteAlert(const ShownAlert& alert);

// How the update check answers: by default at once, without a version and with no newer one.
struct UpdateAnswer {
    bool answers = true; // false: it never answers
    std::string version; // empty: the answer carries no version text
    bool isNewer = false;
};
void setUpdateAnswer(const UpdateAnswer& answer);
UpdateAnswer updateAnswer();

} // namespace host::script

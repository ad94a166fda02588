#pragma once

#include <string>

namespace installer {

class Controller;

enum class AlertKind {
    Critical,
    Informational
};

// What the controller shows: the windows of the stages, alerts, the current file, progress and
// screenshots, and the user's input between blocks of work. The controller never draws or reads
// input itself, so the same core runs in a terminal and under tests.
class InstallerFront {
public:
    virtual ~InstallerFront() = default;

    // The window of the stage becomes visible (the controller's texts are up to date).
    virtual void showStage(int stage) = 0;
    // A destination typed or browsed to changed the destination or space texts.
    virtual void destinationChanged() {}
    virtual void alert(AlertKind kind, const std::string& title, const std::string& message) = 0;
    virtual void currentFileChanged(const std::string& text) = 0;
    virtual void showScreenshot(const std::string& name, int index) = 0;
    // Handles at most one pending user event without waiting; a Cancel calls the controller's
    // onCancelButton.
    virtual void processSystemEvents() = 0;
    // The process ends with this status. A front under test may return: the controller then
    // does nothing more.
    virtual void quit(int status) = 0;
};

} // namespace installer

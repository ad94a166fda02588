#pragma once

#include "installer_front.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace installer {

// Set by the Ctrl-C handler: the terminal's Cancel.
extern volatile std::sig_atomic_t gInterrupted;
void installInterruptHandler();

// The installer's stages as screens in a terminal: Return continues, "q" (or Ctrl-C, or the end
// of the input) cancels, and a path typed at the destination screen is the folder browsed to.
// Unattended, every stage continues by itself and a destination that fails its checks cancels.
class TextFront : public InstallerFront {
public:
    TextFront(int input, std::FILE* out, std::FILE* err, bool unattended);

    // Starts the controller at the default destination (or the given one) and drives it until
    // it quits; the process ends there.
    [[noreturn]] void run(Controller& controller, const std::string& defaultDestination,
                          const std::optional<std::string>& destination);

    void showStage(int stage) override;
    void destinationChanged() override;
    void alert(AlertKind kind, const std::string& title, const std::string& message) override;
    void currentFileChanged(const std::string& text) override;
    void showScreenshot(const std::string& name, int index) override;
    void processSystemEvents() override;
    [[noreturn]] void quit(int status) override;

private:
    std::optional<std::string> readLine();
    std::optional<std::string> takeLine();
    void browse(const std::string& typed);
    void printDestination();
    void printPrompt();

    int mInput;
    std::FILE* mOut;
    std::FILE* mErr;
    bool mUnattended;
    bool mInputEnded = false;
    std::string mPending;
    Controller* mController = nullptr;
};

} // namespace installer

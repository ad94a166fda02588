/*
 * Runs the installer on a terminal: run() reads lines and turns them into controller calls, and
 * the controller calls back to print stages, alerts and progress. Input gathers in mPending, which
 * the waiting readLine() and the non-waiting processSystemEvents() share. Ctrl-C only sets a flag
 * that both of them and the main loop look at, so cancelling always happens in ordinary code. An
 * interrupt, the end of the input and "q" all lead to onCancelButton().
 */
#include "text_front.h"

#include "controller.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace installer {

// A signal handler may portably write only this kind of object, so the handler does nothing but
// set it.
volatile std::sig_atomic_t gInterrupted = 0;

namespace {

void onInterrupt(int)
{
    gInterrupted = 1;
}

// Strips "\r" as well, so a line ending in CR LF and holding nothing else still counts as empty.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

void installInterruptHandler()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No restart: a prompt waiting for a line wakes up and cancels.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

TextFront::TextFront(int input, std::FILE* out, std::FILE* err, bool unattended)
    : mInput(input), mOut(out), mErr(err), mUnattended(unattended)
{
}

void TextFront::run(Controller& controller, const std::string& defaultDestination,
                    const std::optional<std::string>& destination)
{
    // Must be set before the controller starts, because showStage() prints nothing without it and
    // the welcome window comes up inside the next call.
    mController = &controller;
    controller.applicationDidFinishLaunching(defaultDestination);
    if (destination) {
        std::error_code ec;
        std::string path = std::filesystem::absolute(*destination, ec).lexically_normal().string();
        // Normalising keeps a final slash: "/games/./Meridane/" becomes "/games/Meridane/" and
        // loses the slash here.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        // Still in the welcome stage, so destinationChanged() prints nothing yet. Whether the
        // folder fits is checked later, on leaving the destination stage.
        controller.openPanelDidEnd(1, {path});
    }
    while (!controller.finished()) {
        if (gInterrupted) {
            controller.onCancelButton();
            break;
        }
        // Remembered before the call: when an unattended Continue leaves the stage as it was, the
        // checks refused the folder, and the run is cancelled instead of looping forever.
        const int stage = controller.currentStage();
        if (mUnattended) {
            controller.onContinueButton();
            // Nobody is there to choose another folder.
            if (!controller.finished() && controller.currentStage() == stage)
                controller.onCancelButton();
            continue;
        }
        const std::optional<std::string> line = readLine();
        // No line means the input ended, failed or was interrupted, which is a cancel and never a
        // silent Continue.
        if (!line) {
            controller.onCancelButton();
            break;
        }
        // An empty line continues and "q" cancels at every prompt, so a folder named "q" has to be
        // typed as "./q".
        const std::string typed = trimmed(*line);
        if (typed == "q")
            controller.onCancelButton();
        else if (typed.empty())
            controller.onContinueButton();
        else if (stage == Controller::kDestination)
            browse(typed);
        else
            printPrompt();
        if (!controller.finished() && controller.currentStage() == Controller::kDestination &&
            stage == Controller::kDestination && typed.empty())
            printDestination(); // the checks failed: the screen stays for another choice
    }
    quit(controller.exitStatus());
}

// Relative paths start at the working folder: "../Games/" typed in "/home/x" gives "/home/Games".
// No shell is involved, so "~" is an ordinary name. A path that is no folder leaves the
// destination unchanged.
void TextFront::browse(const std::string& typed)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(typed, ec).lexically_normal();
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(mErr, "Not a folder: %s\n", typed.c_str());
        std::fflush(mErr);
        mController->openPanelDidEnd(0, {});
        printPrompt();
        return;
    }
    std::string path = folder.string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    mController->openPanelDidEnd(1, {path});
}

void TextFront::printPrompt()
{
    if (mController != nullptr && mController->currentStage() == Controller::kDestination)
        std::fprintf(mOut, "[Return] Continue   [q] Cancel   or type a folder's path to choose "
                           "it\n");
    else
        std::fprintf(mOut, "[Return] Continue   [q] Cancel\n");
    std::fflush(mOut);
}

void TextFront::printDestination()
{
    const Controller& c = *mController;
    std::fprintf(mOut, "\nInstall into: %s\n", c.destinationText().c_str());
    // Without a readable archive the space texts stay empty.
    for (const std::string* text : {&c.reqSpaceText(), &c.freeSpaceText()})
        if (!text->empty())
            std::fprintf(mOut, "%s\n", text->c_str());
    printPrompt();
}

void TextFront::showStage(int stage)
{
    if (mController == nullptr)
        return;
    const Controller& c = *mController;
    switch (stage) {
    case Controller::kWelcome:
        std::fprintf(mOut, "== Welcome ==\n\nThis program adds the Sunderlines expansion to an "
                           "installed Meridane.\n\n");
        printPrompt();
        break;
    case Controller::kReadMe:
        std::fprintf(mOut, "\n== Read me ==\n\n%s\n\n", c.readMeText().c_str());
        printPrompt();
        break;
    case Controller::kLicense:
        std::fprintf(mOut, "\n== License ==\n\n%s\n\n", c.licenseText().c_str());
        printPrompt();
        break;
    case Controller::kDestination:
        std::fprintf(mOut, "\n== Destination ==\n\nThe folder that holds Meridane and "
                           "\"Meridane Data Files\".\n");
        printDestination();
        break;
    case Controller::kInstalling:
        std::fprintf(mOut, "\n== Installing ==\n\n");
        std::fflush(mOut);
        break;
    default:
        break;
    }
}

void TextFront::destinationChanged()
{
    // In the other stages the new destination is only stored, and it appears once its stage is
    // shown.
    if (mController != nullptr && mController->currentStage() == Controller::kDestination)
        printDestination();
}

void TextFront::alert(AlertKind, const std::string& title, const std::string& message)
{
    if (message.empty())
        std::fprintf(mErr, "%s\n", title.c_str());
    else
        std::fprintf(mErr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(mErr);
}

// Adds no line end, so the text has to bring its own.
void TextFront::currentFileChanged(const std::string& text)
{
    std::fputs(text.c_str(), mOut);
    std::fflush(mOut);
}

void TextFront::showScreenshot(const std::string& name, int)
{
    std::fprintf(mOut, "Screenshot: %s\n", name.c_str());
    std::fflush(mOut);
}

// Takes the first complete line without its line end and leaves the rest for the next call. An
// unfinished line stays until more input arrives.
std::optional<std::string> TextFront::takeLine()
{
    const std::size_t end = mPending.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = mPending.substr(0, end);
    mPending.erase(0, end + 1);
    return line;
}

std::optional<std::string> TextFront::readLine()
{
    for (;;) {
        if (std::optional<std::string> line = takeLine())
            return line;
        // Text after the last line end still counts as a line and is returned once; the call after
        // that finds nothing and reports the end.
        if (mInputEnded) {
            if (mPending.empty())
                return std::nullopt;
            std::string last;
            last.swap(mPending);
            return last;
        }
        // A Ctrl-C just before the wait must not be lost: the wait wakes up to look.
        if (gInterrupted)
            return std::nullopt;
        pollfd waiting{mInput, POLLIN, 0};
        const int ready = poll(&waiting, 1, 100);
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        // A timeout and an interrupted wait both go round again, where the flag is looked at;
        // Ctrl-C is thus noticed within about 100 milliseconds.
        if (ready <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(mInput, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        // Remembered for good, because an ended input keeps reporting itself as ready and would be
        // read over and over.
        if (got == 0)
            mInputEnded = true;
        else
            mPending.append(chunk, static_cast<std::size_t>(got));
    }
}

// Called between blocks of work, so it must not wait: the poll has a timeout of 0, and one read
// and one line are the most it handles.
void TextFront::processSystemEvents()
{
    if (mController == nullptr)
        return;
    if (gInterrupted) {
        mController->onCancelButton();
        return;
    }
    if (!mInputEnded) {
        pollfd waiting{mInput, POLLIN, 0};
        if (poll(&waiting, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(mInput, chunk, sizeof chunk);
            if (got == 0)
                mInputEnded = true;
            else if (got > 0)
                mPending.append(chunk, static_cast<std::size_t>(got));
        }
    }
    // Any other line is taken and dropped, so lines typed during the installation do not pile up
    // ahead of a later "q".
    if (std::optional<std::string> line = takeLine(); line && trimmed(*line) == "q")
        mController->onCancelButton();
}

// std::exit() does not return and does not destroy main's local objects, the controller among
// them. That is why Controller::quit() clears the staging folders and closes the archive before it
// calls this.
void TextFront::quit(int status)
{
    std::fflush(mOut);
    std::fflush(mErr);
    std::exit(status);
}

} // namespace installer

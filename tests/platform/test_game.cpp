/*
 * Plays the part of the game behind the shell's hooks, recording each step in a trace and letting
 * a script steer the outcome. The entry point hook runs WinMain, which makes the window and a host
 * window for input. Each tick then drains the message queue, counts itself and runs the script's
 * callback. All the state sits in file-wide variables without locks, and reset() clears the script
 * and the records between runs.
 */
#include "test_game.h"

#include "platform/host/application.h"
#include "platform/host/window.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/shell_services.h"
#include "platform/support/os_except.h"
#include "platform/win32/message_dispatch.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/other_calls.h"
#include "platform/win32/paths.h"
#include "platform/win32/win_time.h"
#include "platform/win32/window_calls.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace testgame {

namespace {

Script gScript;
std::vector<std::string> gTrace;
std::vector<Windows::tagMSG> gDispatched;
int gShutdowns = 0;
int gTicks = 0;
Windows::HWND gWindow = nullptr;

// Gives one character for each code point, with '?' for those from 0x80 up, so trace lines stay
// plain ASCII: 'a' gives "a" and 'é' gives "?".
std::string describe(const host::Event& event)
{
    std::string text;
    for (char32_t c : event.charactersIgnoringModifiers)
        text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

// Writes every event it gets into the trace.
class TracingView : public host::Responder {
public:
    void keyDown(const host::Event& e) override { trace("key down " + describe(e)); }
    void keyUp(const host::Event& e) override { trace("key up " + describe(e)); }
    void mouseDown(const host::Event&) override { trace("mouse down"); }
    void mouseUp(const host::Event&) override { trace("mouse up"); }
};

TracingView gView;
host::Window* gHostWindow = nullptr;

} // namespace

Script& script()
{
    return gScript;
}

// The two window pointers keep their values. Emptying the script also clears traceFile, so later
// lines no longer reach the file, while lines already written there stay.
void reset()
{
    gScript = Script();
    gTrace.clear();
    gDispatched.clear();
    gShutdowns = 0;
    gTicks = 0;
}

void trace(const std::string& line)
{
    gTrace.push_back(line);
    // The file is opened in append mode and closed again for each line, so a parent process can
    // read the lines so far however the child ends.
    if (!gScript.traceFile.empty())
        std::ofstream(gScript.traceFile, std::ios::app) << line << '\n';
}

// The reference is to the live list: later trace() calls add to it and reset() empties it.
const std::vector<std::string>& traceLines()
{
    return gTrace;
}
const std::vector<Windows::tagMSG>& dispatched()
{
    return gDispatched;
}
int shutdowns()
{
    return gShutdowns;
}
int ticks()
{
    return gTicks;
}

} // namespace testgame

using namespace Windows;

namespace {

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The data folder beside the program becomes the working directory.
    std::string folder = std::string(Korva::bundlePath()) + "Meridane Data Files";
    // A failed change is only reported. Start-up goes on, and the "cwd" line shows the folder
    // really in force.
    if (chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "Cannot change directory into the data folder: %s\n", folder.c_str());
    char cwd[1024];
    testgame::trace(std::string("cwd ") + (getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?"));

    static WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpszClassName = "Meridane";
    RegisterClassExA(&windowClass);
    testgame::gWindow = CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, 1024, 768, nullptr,
                                        nullptr, nullptr, nullptr);
    if (testgame::gWindow == nullptr) {
        MessageBoxA(nullptr, "Error Creating Window!", "Error", MB_OK);
        // Ends the whole process with status 0, so neither the caller nor the script's
        // afterStartUp runs on.
        std::exit(0);
    }
    PostMessageA(
        testgame::gWindow, WM_SETICON, 0,
        static_cast<LPARAM>(reinterpret_cast<intptr_t>(LoadImageA(nullptr, "icon", 1, 0, 0, 0))));
    Korva::ProcessEventsForMs(300);

    // Where the player's keys and clicks land until the real game window exists.
    testgame::gHostWindow = new host::Window(1024, 768);
    testgame::gHostWindow->setContentView(&testgame::gView);
    testgame::gHostWindow->makeKeyAndOrderFront();
    // Comes last, so the script can already send input to the host window.
    if (testgame::gScript.afterStartUp)
        testgame::gScript.afterStartUp();
    return 0;
}

} // namespace

bool gameSystemInits()
{
    testgame::trace("system inits");
    // A throw wins over systemInitsAnswer, and the trace line above is written in both cases.
    if (testgame::gScript.systemInitsThrows)
        KORVA_THROW("no sound", -1);
    return testgame::gScript.systemInitsAnswer;
}

void gameMainEntryPoint()
{
    testgame::trace("entry point");
    WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
}

bool gameMainTick()
{
    Sleep(10);
    tagMSG msg;
    // The peek leaves the message in the queue for GetMessageA to take out. GetMessageA answers 0
    // for WM_QUIT, which ends the tick before it is counted.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            testgame::trace("tick ends the game");
            return false;
        }
        DispatchMessageA(&msg);
    }
    ++testgame::gTicks;
    testgame::trace("tick " + std::to_string(testgame::gTicks));
    if (testgame::gScript.onTick)
        testgame::gScript.onTick(testgame::gTicks);
    // With quitAfterTick at 3, the third tick posts the message and still returns true; it is
    // handled by a later call. The count starts at 1 here, so 0 never matches.
    if (testgame::gTicks == testgame::gScript.quitAfterTick)
        PostMessageA(testgame::gWindow, WM_DESTROY, 0, 0);
    return true;
}

// The shell's own hook leaves the shutdowns() count alone; only the window procedure raises it.
void gameMainShutdown()
{
    testgame::trace("shutdown");
}

LRESULT MessageHandlingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    tagMSG record{};
    record.hwnd = hwnd;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    testgame::gDispatched.push_back(record);
    testgame::trace("message " + std::to_string(message));
    if (message == WM_DESTROY || message == WM_QUIT) {
        // A second WM_DESTROY or WM_QUIT posts the quit message again but leaves the count at 1.
        if (testgame::gShutdowns == 0) {
            ++testgame::gShutdowns;
            testgame::trace("game shut down");
        }
        PostQuitMessage(0);
    }
    return 0;
}

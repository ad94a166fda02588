// The real program in a window on an X server (Xvfb), its window destroyed by another client as
// a desktop tool's forced close does: the program ends as a close does, with status zero and
// the settings saved, instead of dying in the middle of a frame.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The few Xlib calls the forced close needs, taken from the library at run time: the test
// program does not link it.
class Xlib {
public:
    // If the library does not load, the early return leaves every pointer null; a symbol that is
    // not found is null too. Both cases show up in usable().
    Xlib() : library_(dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL))
    {
        if (library_ == nullptr)
            return;
        open_ = reinterpret_cast<OpenDisplay>(dlsym(library_, "XOpenDisplay"));
        close_ = reinterpret_cast<CloseDisplay>(dlsym(library_, "XCloseDisplay"));
        root_ = reinterpret_cast<DefaultRoot>(dlsym(library_, "XDefaultRootWindow"));
        fetchName_ = reinterpret_cast<FetchName>(dlsym(library_, "XFetchName"));
        free_ = reinterpret_cast<Free>(dlsym(library_, "XFree"));
        queryTree_ = reinterpret_cast<QueryTree>(dlsym(library_, "XQueryTree"));
        destroy_ = reinterpret_cast<DestroyWindow>(dlsym(library_, "XDestroyWindow"));
        sync_ = reinterpret_cast<Sync>(dlsym(library_, "XSync"));
    }
    ~Xlib()
    {
        if (library_ != nullptr)
            dlclose(library_);
    }
    // A copy would close the same library handle a second time in its destructor.
    Xlib(const Xlib&) = delete;
    Xlib& operator=(const Xlib&) = delete;

    // Must be true before DestroyNamed is called, since that calls through the pointers without
    // checking them.
    bool usable() const
    {
        return open_ && close_ && root_ && fetchName_ && free_ && queryTree_ && destroy_ && sync_;
    }

    // Destroys the first window of the name on the display, looking for it up to `seconds`.
    bool DestroyNamed(const std::string& display, const std::string& name, int seconds)
    {
        // A display that cannot be opened fails at once; only the search for the window is
        // repeated.
        void* connection = open_(display.c_str());
        if (connection == nullptr)
            return false;
        unsigned long found = 0;
        // Ten tries a second with a tenth of a second between them: 20 seconds allow 200 searches,
        // plus the time these take. Zero seconds means no search at all.
        for (int i = 0; i < seconds * 10 && found == 0; ++i) {
            found = Find(connection, root_(connection), name);
            if (found == 0)
                usleep(100000);
        }
        if (found != 0) {
            destroy_(connection, found);
            // Xlib buffers requests, so this waits until the server has handled the destruction.
            // The 0 keeps queued events.
            sync_(connection, 0);
        }
        close_(connection);
        return found != 0;
    }

private:
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using DefaultRoot = unsigned long (*)(void*);
    using FetchName = int (*)(void*, unsigned long, char**);
    using Free = int (*)(void*);
    using QueryTree = int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**,
                              unsigned int*);
    using DestroyWindow = int (*)(void*, unsigned long);
    using Sync = int (*)(void*, int);

    // Searches depth first, testing a window before its children, and needs the exact name. It
    // returns 0, which is no window's id, when nothing matches.
    unsigned long Find(void* connection, unsigned long under, const std::string& name)
    {
        char* title = nullptr;
        if (fetchName_(connection, under, &title) != 0 && title != nullptr) {
            // The title belongs to Xlib's allocator, so it is compared first and then freed on
            // both the matching and the other path.
            const bool same = name == title;
            free_(title);
            if (same)
                return under;
        }
        unsigned long root = 0, parent = 0;
        unsigned long* children = nullptr;
        unsigned int count = 0;
        if (queryTree_(connection, under, &root, &parent, &children, &count) == 0)
            return 0;
        unsigned long found = 0;
        // Stops at the first match in a subtree, and the child list is still freed below before
        // returning.
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = Find(connection, children[i], name);
        if (children != nullptr)
            free_(children);
        return found;
    }

    // Stays null when loading fails, which the destructor checks before closing.
    void* library_;
    OpenDisplay open_ = nullptr;
    CloseDisplay close_ = nullptr;
    DefaultRoot root_ = nullptr;
    FetchName fetchName_ = nullptr;
    Free free_ = nullptr;
    QueryTree queryTree_ = nullptr;
    DestroyWindow destroy_ = nullptr;
    Sync sync_ = nullptr;
};

// Keeps the lines of a timed script up to the one that asks for `lastFrame`.
void CutScriptAfter(const fs::path& script, const std::string& lastFrame)
{
    // The whole script is read before the same path is opened for writing, which empties it.
    std::istringstream in(ReadAll(script));
    std::string kept, line;
    while (std::getline(in, line)) {
        kept += line + "\n";
        // The line is already in `kept` when it is tested, so the matching one survives. Without a
        // match the whole script stays.
        if (line.find(" frame ") != std::string::npos && line.find(lastFrame) != std::string::npos)
            break;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts.
    std::ofstream(script, std::ios::binary) << kept;
}

} // namespace

TEST(WindowDestroyed, TheProgramEndsAsACloseDoesInTheFrontEndAndInARunningGame)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    Xlib xlib;
    // The Xlib object outlives both cases, and the skip comes before any server or program is
    // started.
    if (!xlib.usable())
        GTEST_SKIP() << "no Xlib to destroy the window with";
    struct Case {
        const char* name;
        const char* frame; // what is shown when the window goes
        bool inGame;
        int secondsToFrame;
    };
    const Case cases[] = {{"front end", "menu.ppm", false, 120},
                          {"running game", "running.ppm", true, 180}};
    // Each case gets its own server and folder, so a window, frame or settings file from the first
    // cannot satisfy the second. A failed assertion ends the whole test, not just its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road::XServer server;
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        TempFolder folder;
        const fs::path root = folder.path();
        const fs::path data = root / "Meridane Data Files";
        const fs::path program = road::MakeProgramFolder(root);
        const fs::path frame = root / c.frame;
        // The running game needs the full script that leads into it, cut at the awaited frame so
        // that no later step runs. The front end needs a single line.
        if (c.inGame) {
            road::WriteScript(root, data);
            CutScriptAfter(root / "script.txt", c.frame);
        } else {
            std::ofstream(root / "script.txt") << "2500 frame " << frame.string() << "\n";
        }
        // The script must be in place by now. The program's output goes to a file so that a
        // failure below can print it.
        const pid_t game = road::Spawn({program.string()},
                                       {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                                        "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                       root / "output.txt");
        // Expects rather than asserts, so that a missing frame still leads on to WaitFor and the
        // child process is not left behind.
        EXPECT_TRUE(road::AppearsWithin(frame, c.secondsToFrame)) << frame;
        // Only the shutdown writes the settings again.
        std::error_code ignored;
        // The error code overload keeps a missing settings file from throwing.
        fs::remove(data / "config.qz", ignored);
        EXPECT_TRUE(xlib.DestroyNamed(server.display(), "Sunderlines", 20)) << "the window";
        const int status = road::WaitFor(game, 60);
        ASSERT_NE(status, -1) << "the lost window left the program running";
        // The exit code means something only after a normal exit; death by a signal fails here and
        // prints the output.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n"
                                       << ReadAll(root / "output.txt");
        EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(root / "output.txt");
        // The file was removed while the program ran, so its presence now shows that it was
        // written afterwards.
        EXPECT_TRUE(fs::exists(data / "config.qz")) << "the shutdown saved the settings";
    }
}

#pragma once

// What the roads through the real program share: their host script's lines, which wait for
// what they need (the game's date, what came before drawn) rather than for a time; the program
// folder and its run; the frames it writes. WriteScript is the player's road: the main menu,
// single player, the sample scenario, its first nation, Start, Return on the start box, the
// political map mode, the console and a save from it, then a close.

#include "support/file_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace road {

namespace fs = std::filesystem;

// A binary PPM as the frame tap writes it.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    uint32_t at(int x, int y) const
    {
        const size_t i = (size_t(y) * width + x) * 3;
        return uint32_t(uint8_t(rgb[i])) << 16 | uint32_t(uint8_t(rgb[i + 1])) << 8 |
               uint8_t(rgb[i + 2]);
    }
};

inline Picture ReadPpm(const fs::path& path)
{
    Picture picture;
    std::istringstream in(ReadAll(path));
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P6" || picture.rgb.size() < size_t(picture.width) * picture.height * 3)
        picture.width = picture.height = 0;
    return picture;
}

// The pixels of a rectangle that differ between two pictures.
inline int Differing(const Picture& a, const Picture& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += a.at(x, y) != b.at(x, y);
    return count;
}

// The distinct colours of a rectangle.
inline int Colours(const Picture& picture, int left, int top, int right, int bottom)
{
    std::set<uint32_t> seen;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            seen.insert(picture.at(x, y));
    return int(seen.size());
}

// The white pixels of a rectangle: the map's terrain has none, the capital's flag has.
inline int Marked(const Picture& picture, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += (picture.at(x, y) & 0xF0F0F0) == 0xF0F0F0;
    return count;
}

// The screen's 16-bit pixel of a presented colour, and the same at half intensity: each of its
// 5-, 6- and 5-bit parts halved.
inline uint32_t As565(uint32_t rgb)
{
    return (rgb >> 19 & 0x1F) << 11 | (rgb >> 10 & 0x3F) << 5 | (rgb >> 3 & 0x1F);
}
inline uint32_t HalfOf565(uint32_t rgb)
{
    return As565(rgb) >> 1 & 0x7BEF;
}
inline uint32_t As555(uint32_t rgb)
{
    return (rgb >> 19 & 0x1F) << 10 | (rgb >> 11 & 0x1F) << 5 | (rgb >> 3 & 0x1F);
}
// Whether a pixel is the other dimmed to half, in whichever 16-bit layout the screen has.
inline bool IsHalfOf(uint32_t dimmed, uint32_t rgb)
{
    return As565(dimmed) == HalfOf565(rgb) || As555(dimmed) == (As555(rgb) >> 1 & 0x3DEF);
}

// A fresh program folder: the program, its resources and a generated world.
inline fs::path MakeProgramFolder(const fs::path& root)
{
    const fs::path program = root / "sunderlines";
    fs::copy_file(QZ_SUNDERLINES, program);
    fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 (root / "Meridane Data Files").string() + "\" >/dev/null";
    EXPECT_EQ(std::system(generate.c_str()), 0);
    return program;
}

// The game at 1280 x 1024.
inline void SetGameSize(const fs::path& data)
{
    std::string settings = ReadAll(data / "settings.cfg");
    settings.replace(settings.find("SCREEN_SIZE_X 1024"), 18, "SCREEN_SIZE_X 1280");
    settings.replace(settings.find("SCREEN_SIZE_Y 768"), 17, "SCREEN_SIZE_Y 1024");
    std::ofstream(data / "settings.cfg", std::ios::binary) << settings;
}

// The place of a scenario's row in the list: the folder's order, files ending in ".qzg".
inline int RowOf(const fs::path& folder, const std::string& name)
{
    DIR* directory = opendir(folder.c_str());
    int row = 0, found = -1;
    while (const dirent* entry = directory != nullptr ? readdir(directory) : nullptr) {
        const std::string file = entry->d_name;
        if (fs::is_directory(folder / file) || file.size() <= 4 ||
            file.compare(file.size() - 4, 4, ".qzg") != 0)
            continue;
        if (file == name)
            found = row;
        ++row;
    }
    if (directory != nullptr)
        closedir(directory);
    return found;
}

// Inside the political map mode's button, placed at (8, 681).
constexpr int kPoliticalX = 8 + 4, kPoliticalY = 681 + 4;

// The tag of the nation at the index (from 0) of those a scenario offers; empty when it offers
// none.
inline std::string OfferedTag(const fs::path& scenario, int index)
{
    const std::string text = ReadAll(scenario);
    const size_t at = text.find("selectable = {");
    if (at == std::string::npos)
        return "";
    std::istringstream in(text.substr(at + 14, text.find('}', at) - at - 14));
    std::string tag;
    for (int i = 0; i <= index; ++i)
        if (!(in >> tag))
            return "";
    return tag;
}
inline std::string FirstSelectable(const fs::path& scenario)
{
    return OfferedTag(scenario, 0);
}

// The day `days` after the scenario's start, as a host script's "repeat ... until" names it:
// "<year>.<month>.<day>", month and day counted from 1, thirty days a month.
inline std::string DayAfterStart(const fs::path& scenario, int days)
{
    std::istringstream in(ReadAll(scenario).substr(0, 4096));
    static const char* const kMonths[12] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
    for (std::string word; in >> word;) {
        if (word != "startdate")
            continue;
        std::string eq, brace, yearKey, monthKey, dayKey, month;
        int year = 0, day = 0;
        in >> eq >> brace >> yearKey >> eq >> year >> monthKey >> eq >> month >> dayKey >> eq >>
            day;
        int m = 0;
        while (m < 12 && month != kMonths[m])
            ++m;
        if (m == 12)
            return "";
        const int number = (year * 12 + m) * 30 + day + days;
        return std::to_string(number / 360) + "." + std::to_string(number / 30 % 12 + 1) + "." +
               std::to_string(number % 30 + 1);
    }
    return "";
}

// Host script lines for the roads. A line that acts on what is shown waits first until what
// came before is drawn: a loaded machine draws late, and a window's buttons are placed when it
// is drawn.
inline void Sync(std::ostream& script, int ms)
{
    script << ms << " sync\n";
}

// The frame "<name>.ppm" in the folder, once what came before is on the screen; the lines after
// it come once it is written.
inline void Shot(std::ostream& script, int ms, const fs::path& folder, const std::string& name)
{
    Sync(script, ms);
    script << ms << " frame " << (folder / (name + ".ppm")).string() << "\n";
    Sync(script, ms);
}

// A click of the left button (or the right), the pointer moved there first. The release waits
// for a drawn frame after the press: a loaded machine would hand both to one pass of the loop.
inline void Click(std::ostream& script, int ms, int x, int y, bool right = false)
{
    const char* down = right ? " rdown " : " down ";
    const char* up = right ? " rup " : " up ";
    Sync(script, ms);
    script << ms << " move " << x << " " << y << "\n" << ms + 100 << down << x << " " << y << "\n";
    Sync(script, ms + 100);
    script << ms + 150 << up << x << " " << y << "\n";
}

// The text's keys, 100 ms apart, after `erase` forward deletes (of the name the settings
// propose); answers the time after the last.
inline int Type(std::ostream& script, int ms, const std::string& text, int erase = 0)
{
    for (int i = 0; i < erase; ++i, ms += 100)
        script << ms << " key 0xF728\n";
    for (char c : text) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    return ms;
}

// The lines after wait until the game's date has reached the day and what came with it is
// drawn.
inline void UntilDay(std::ostream& script, int ms, const std::string& day)
{
    script << ms << " repeat 250 until " << day << "\nend\n";
    Sync(script, ms);
}

// The lines after stand until the file exists: the test, which conducts the programs, leaves it
// once what they need has come.
inline void Wait(std::ostream& script, int ms, const fs::path& file)
{
    script << ms << " wait " << file.string() << "\n";
}

// The lines after stand until the screen shows what the test waits for: a frame
// "<name>.probe.ppm" in the folder comes again and again until the test has seen one that shows
// it (Conductor::WhenShown) and left "<name>.seen"; that frame is kept as "<name>.ppm". Then
// they wait until it is drawn once more, so that what came with it has been handled. A line
// `also` (an event, without its time) may come before each frame.
inline void UntilShown(std::ostream& script, int ms, const fs::path& folder,
                       const std::string& name, const std::string& also = "")
{
    script << ms << " repeat 300 until file " << (folder / (name + ".seen")).string() << "\n";
    if (!also.empty())
        script << "0 " << also << "\n";
    script << "0 frame " << (folder / (name + ".probe.ppm")).string() << "\nend\n";
    Sync(script, ms);
}

// The standing clock runs for a moment, a fraction of a day at the slowest speed, and stands
// again: the orders given meanwhile take effect. It runs for two drawn frames at least, so that
// a loaded machine handles both keys in one pass of the loop no more.
inline void RunAMoment(std::ostream& script, int ms)
{
    script << ms << " key /\n";
    Sync(script, ms);
    script << ms + 1500 << " key /\n";
}

// A road's script on a clock of its own: each line at the time reached, which what it does
// moves on.
struct Timeline {
    Timeline(std::ostream& script, const fs::path& root) : script(script), root(root) {}
    void Frame(const std::string& name) { Shot(script, ms, root, name); }
    void Click(int x, int y, int wait = 1000)
    {
        road::Click(script, ms, x, y);
        ms += wait;
    }
    void Type(const std::string& text, int erase = 0)
    {
        ms = road::Type(script, ms, text, erase);
    }
    void Key(const std::string& key)
    {
        script << ms << " key " << key << "\n";
        road::Sync(script, ms);
        ms += 300;
    }
    void Sync() { road::Sync(script, ms); }
    void Wait(const fs::path& file) { road::Wait(script, ms, file); }
    void UntilShown(const std::string& name, const std::string& also = "")
    {
        road::UntilShown(script, ms, root, name, also);
    }
    void Move(int x, int y)
    {
        script << ms << " move " << x << " " << y << "\n";
        road::Sync(script, ms);
        ms += 300;
    }
    void UntilDay(const std::string& day) { road::UntilDay(script, ms, day); }
    void Close() { script << ms << " close\n"; }
    // The lobby's Start stays disabled until every player has a nation: pressed until the game
    // is built.
    void StartUntilBuilt(const std::string& day)
    {
        script << ms << " repeat 2000 until " << day
               << "\n0 move 828 738\n100 down 828 738\n150 up 828 738\nend\n";
        road::Sync(script, ms);
    }
    // The console's save under the name, the console closed again. The console takes keys once
    // it is drawn open, and the save is made on a tick after the command.
    void Save(const std::string& name)
    {
        script << ms << " key 0xF70F\n";
        road::Sync(script, ms);
        ms += 1000;
        Type("save " + name);
        script << ms << " key 13\n";
        road::Sync(script, ms);
        ms += 500;
        script << ms << " key 0xF70F\n";
        road::Sync(script, ms);
        ms += 1000;
    }

    std::ostream& script;
    fs::path root;
    int ms = 0;
};

// The front end to a scenario's start box: single player, the scenario's row, the shield of
// the first nation (or another's), Start; then the lines wait until the game stands with its
// start box drawn, however long the load takes. A save that names the player and his nation
// has it chosen already (`chosen`): a click on its shield would put it down again. With a folder, the front end's pages are shot
// there on the way: menu, single, shields and nation. Answers the time from which the road
// goes on.
inline int IntoTheGame(std::ostream& script, const fs::path& data,
                       const std::string& scenario = "sample.qzg", const fs::path& frames = {},
                       int shieldX = 304, bool chosen = false)
{
    const int row = RowOf(data / "scenarios", scenario);
    EXPECT_GE(row, 0) << scenario;
    const int rowY = 110 + 14 * row + 6;
    const auto shot = [&](int ms, const char* name) {
        if (!frames.empty())
            Shot(script, ms, frames, name);
    };
    shot(2500, "menu");
    Sync(script, 3000);
    script << "3000 key s\n";
    shot(4500, "single");
    Click(script, 5000, 40, rowY);
    shot(6500, "shields");
    if (!chosen)
        Click(script, 7000, shieldX, 30);
    shot(8500, "nation");
    Click(script, 9000, 828, 738);
    UntilDay(script, 9500, DayAfterStart(data / "scenarios" / scenario, 0));
    return 10000;
}

// Writes the road's script into the root. Its frames are "<name>.ppm" there: menu, single,
// shields and nation (the front end at 1024 x 768), then game (the start box), running (the
// clock started), political, console and typed (the command in the console's input line).
// Everything after the game frame comes `holdMs` later.
inline void WriteScript(const fs::path& root, const fs::path& data, int holdMs = 0)
{
    std::ofstream script(root / "script.txt");
    int ms = IntoTheGame(script, data, "sample.qzg", root);
    Shot(script, ms, root, "game");
    ms += 1000 + holdMs;
    // Return takes the start box's button: the clock starts.
    script << ms << " key 13\n";
    // Between the top bar's icons nothing has a help text: the frames show no help box.
    script << ms + 2000 << " move 700 4\n";
    // The top bar's date has moved on.
    UntilDay(script, ms + 3000, DayAfterStart(data / "scenarios" / "sample.qzg", 1));
    Shot(script, ms + 3000, root, "running");
    Click(script, ms + 4000, kPoliticalX, kPoliticalY);
    script << ms + 4500 << " move 700 4\n";
    Shot(script, ms + 6000, root, "political");
    script << ms + 7000 << " key 0xF70F\n";
    Shot(script, ms + 9000, root, "console");
    ms = Type(script, ms + 10000, "save road");
    Shot(script, ms + 500, root, "typed");
    script << ms + 1000 << " key 13\n";
    script << ms + 5000 << " close\n";
}

// The speed-down key `presses` times, `every` ms apart from `ms` on: seven take the clock from
// any of its eight speeds to the slowest. No window takes the speed keys.
inline void SlowestSpeed(std::ostream& script, int ms, int every, int presses = 7)
{
    for (int i = 0; i < presses; ++i)
        script << ms + every * i << " key ,\n";
}

// An event's note (the first nation's first invention comes on the second day) stops the clock
// and takes every click and key while it stands, whenever a loaded machine's days come: from
// `ms` on Return closes the notes as they come until the day. Return then closes what came with
// that day before the clock is stood (a note standing would take the key), and once more what
// came on the way. Answers the time after; later lines keep their times, the repeat's wait not
// counted. The clock goes to the slowest speed before it stands, since no window takes the
// speed keys: should a note of that moment take the pause key, the days after come too seldom
// to bring another amid the clicks that follow.
inline int PastFirstNotes(std::ostream& script, int ms, const std::string& day)
{
    script << ms << " repeat 500 until " << day << "\n0 key 13\nend\n"
           << ms + 300 << " key 13\n";
    SlowestSpeed(script, ms + 450, 20);
    script << ms + 600 << " key /\n"
           << ms + 900 << " key 13\n";
    return ms + 1200;
}

// With QZ_ROAD_FRAMES naming a folder, the road's frames are copied there for a person to look
// at.
inline void KeepFrames(const fs::path& root, const std::string& prefix = "")
{
    const char* keep = std::getenv("QZ_ROAD_FRAMES");
    if (keep == nullptr || *keep == '\0')
        return;
    fs::create_directories(keep);
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().extension() == ".ppm")
            fs::copy_file(entry.path(),
                          fs::path(keep) / (prefix + entry.path().filename().string()),
                          fs::copy_options::overwrite_existing);
}

// Starts a program with the settings added to its environment (SDL's video driver picks the
// display unless they name one); its standard output goes to `output` when one is given.
inline pid_t Spawn(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, const fs::path& output = {})
{
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("SDL_VIDEODRIVER");
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        if (!output.empty()) {
            if (FILE* out = std::fopen(output.c_str(), "w"))
                dup2(fileno(out), 1);
        }
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs the program with the settings added to its environment, killed by an alarm after
// `seconds`; answers its wait status.
inline int RunProgram(const fs::path& program, const std::vector<std::string>& environment,
                      int seconds)
{
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        alarm(unsigned(seconds));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Plays the root's script in the program, killed after `seconds`; answers its wait status.
// QZ_ROAD_DISPLAY plays it in a window of that X display; QZ_ROAD_FRAMES keeps the frames, their
// names after the prefix (see KeepFrames).
inline int PlayScript(const fs::path& program, const fs::path& root, int seconds,
                      const std::string& framePrefix = "")
{
    const char* display = std::getenv("QZ_ROAD_DISPLAY");
    const int status =
        RunProgram(program,
                   {display != nullptr ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=offscreen",
                    "DISPLAY=" + std::string(display != nullptr ? display : ""),
                    "SDL_AUDIODRIVER=dummy", "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                   seconds);
    KeepFrames(root, framePrefix);
    return status;
}

// Waits for a child at most `seconds`; one still running then is killed. Answers its wait
// status, or -1 when it had to be killed.
inline int WaitFor(pid_t child, int seconds)
{
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

// Waits at most `seconds` for a file to appear.
inline bool AppearsWithin(const fs::path& file, int seconds)
{
    for (int i = 0; i < seconds * 20 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(file);
}

// Waits at most `seconds` until the test holds for what a running child writes; false at once
// when the child ends first (it is left to be waited for).
template <typename Test>
bool WhileRunningUntil(pid_t child, int seconds, Test test)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!test()) {
        siginfo_t info{};
        if (std::chrono::steady_clock::now() >= until ||
            waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The same for a frame the child writes, whole: the tap writes it in place.
inline bool FrameWhileRunning(const fs::path& frame, pid_t child, int seconds)
{
    return WhileRunningUntil(child, seconds, [&] { return ReadPpm(frame).width > 0; });
}

// A lobby page shows the scenario's shields.
inline bool ShowsLobbyShields(const Picture& frame)
{
    return Colours(frame, 296, 14, 520, 46) >= 8;
}

inline void WritePpm(const fs::path& path, const Picture& picture)
{
    std::ofstream(path, std::ios::binary)
        << "P6\n" << picture.width << " " << picture.height << "\n255\n" << picture.rgb;
}

// The test as the conductor of the programs it runs: while they run it asks its tests every
// 50 ms, and once one holds it leaves that test's marker file, for which a script waits (Wait,
// UntilShown). So each program goes on when what it needs has come, however slow the machine.
class Conductor {
public:
    void When(const fs::path& marker, std::function<bool()> holds)
    {
        rules_.push_back({marker, std::move(holds)});
    }
    // Once the probe frames of UntilShown's show what `shows` asks for, `frames` of them one
    // after the other, the last is kept as "<name>.ppm".
    void WhenShown(const fs::path& folder, const std::string& name,
                   std::function<bool(const Picture&)> shows, int frames = 1)
    {
        struct Seen {
            fs::file_time_type written{};
            int frames = 0;
        };
        auto seen = std::make_shared<Seen>();
        When(folder / (name + ".seen"), [folder, name, shows, frames, seen] {
            const fs::path file = folder / (name + ".probe.ppm");
            std::error_code missing;
            const fs::file_time_type written = fs::last_write_time(file, missing);
            // The tap writes in place: a frame read while it is written is short.
            const Picture probe = ReadPpm(file);
            if (missing || probe.width == 0 || written == seen->written)
                return false;
            seen->written = written;
            seen->frames = shows(probe) ? seen->frames + 1 : 0;
            if (seen->frames < frames)
                return false;
            WritePpm(folder / (name + ".ppm"), probe);
            return true;
        });
    }

    // Conducts until every child has ended, at most `seconds`; those left then are killed, and
    // so are all once one has ended badly (the others would wait for it in vain). Answers each
    // child's wait status, -1 for one killed. A test that never held fails the test case.
    std::vector<int> Run(const std::vector<pid_t>& children, int seconds)
    {
        std::vector<int> statuses(children.size(), 0);
        std::vector<bool> running(children.size(), true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        bool stop = false;
        for (size_t left = children.size(); left > 0 && !stop;) {
            Check();
            for (size_t i = 0; i < children.size(); ++i) {
                if (!running[i] || waitpid(children[i], &statuses[i], WNOHANG) != children[i])
                    continue;
                running[i] = false;
                --left;
                stop = stop || !WIFEXITED(statuses[i]) || WEXITSTATUS(statuses[i]) != 0;
            }
            stop = stop || std::chrono::steady_clock::now() >= until;
            if (left > 0 && !stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (size_t i = 0; i < children.size(); ++i)
            if (running[i]) {
                kill(children[i], SIGKILL);
                waitpid(children[i], nullptr, 0);
                statuses[i] = -1;
            }
        ExpectAllCame();
        return statuses;
    }

    // Leaves the marker of each test that holds now: for a test that waits for its children in
    // its own way, once every 50 ms or so.
    void Check()
    {
        for (Rule& rule : rules_)
            if (!rule.made && rule.holds()) {
                std::ofstream(rule.marker) << "";
                rule.made = true;
            }
    }
    // A test that never held fails the test case.
    void ExpectAllCame() const
    {
        for (const Rule& rule : rules_)
            EXPECT_TRUE(rule.made) << "never came: "
                                   << (rule.marker.parent_path().filename() /
                                       rule.marker.filename())
                                          .string();
    }

private:
    struct Rule {
        fs::path marker;
        std::function<bool()> holds;
        bool made = false;
    };
    std::vector<Rule> rules_;
};

// An Xvfb of 1280 x 1024 on a display number it chose free itself; stopped with this object.
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        mPid = Spawn(
            {"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            {});
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            mDisplay = ":" + number;
    }
    ~XServer()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when no server runs.
    const std::string& display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

} // namespace road

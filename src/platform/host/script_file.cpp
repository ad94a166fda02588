#include "platform/host/script_file.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/frame_tap.h"
#include "platform/host/scripted_input.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace host::script {

namespace {

enum class What {
    Move,
    Down,
    Up,
    Frame,
    Close,
    Key,
    RightDown,
    RightUp,
    DoubleDown,
    Repeat,
    Wait,
    Sync
};

struct Timed {
    double ms = 0;
    What what = What::Move;
    double x = 0, y = 0;
    std::string path;
    char32_t key = 0;
    // A repeat: its lines, its period and the game day number that ends it, or the file whose
    // coming ends it (a wait is a repeat without lines).
    std::vector<Timed> body;
    double period = 0;
    int until = 0;
    std::string untilFile;
};

std::deque<Timed> gTimed;
bool gStarted = false;
double gStart = 0;
constexpr int kNoDate = -1;
std::atomic<int> gGameDay{kNoDate};
std::atomic<unsigned long> gPresents{0};
// The presents counted when the sync at the front was reached; none while no sync waits.
constexpr unsigned long kNoSync = ~0ul;
unsigned long gSyncFrom = kNoSync;
// A sync waits for this many presents: the first may draw what was done before the events it
// followed were handled, the second draws after them.
constexpr unsigned long kSyncPresents = 2;

// The repeat at the front of the script, once it has begun.
struct Repeating {
    bool active = false;
    double start = 0; // on the real clock
    long round = 0;
    size_t next = 0;
};
Repeating gRepeating;

// "<year>.<month>.<day>", month and day from 1, as a game day number.
bool parseDay(const std::string& text, int& dayNumber)
{
    int year = 0, month = 0, day = 0;
    char dot1 = 0, dot2 = 0;
    std::istringstream in(text);
    if (!(in >> year >> dot1 >> month >> dot2 >> day) || dot1 != '.' || dot2 != '.' || month < 1 ||
        month > 12 || day < 1 || day > 30 || !in.eof())
        return false;
    dayNumber = (year * 12 + month - 1) * 30 + day - 1;
    return true;
}

// A path may hold spaces: it is the rest of the line.
bool restOfLine(std::istringstream& in, std::string& text)
{
    std::getline(in >> std::ws, text);
    return !text.empty();
}

bool parseLine(const std::string& line, Timed& timed)
{
    std::istringstream in(line);
    std::string what;
    if (!(in >> timed.ms >> what) || timed.ms < 0)
        return false;
    if (what == "move" || what == "down" || what == "up") {
        timed.what = what == "move" ? What::Move : (what == "down" ? What::Down : What::Up);
        return static_cast<bool>(in >> timed.x >> timed.y);
    }
    if (what == "ddown") {
        timed.what = What::DoubleDown;
        return static_cast<bool>(in >> timed.x >> timed.y);
    }
    if (what == "rdown" || what == "rup") {
        timed.what = what == "rdown" ? What::RightDown : What::RightUp;
        return static_cast<bool>(in >> timed.x >> timed.y);
    }
    if (what == "key") {
        std::string key;
        if (!(in >> key))
            return false;
        timed.what = What::Key;
        if (key.size() == 1) {
            timed.key = static_cast<unsigned char>(key[0]);
            return true;
        }
        char* end = nullptr;
        const unsigned long code = std::strtoul(key.c_str(), &end, 0);
        timed.key = static_cast<char32_t>(code);
        return *end == '\0' && code > 0 && code <= 0x10FFFF;
    }
    if (what == "frame") {
        timed.what = What::Frame;
        return static_cast<bool>(in >> timed.path);
    }
    if (what == "close" || what == "sync") {
        timed.what = what == "close" ? What::Close : What::Sync;
        return true;
    }
    if (what == "wait") {
        timed.what = What::Wait;
        timed.period = 1;
        return restOfLine(in, timed.untilFile);
    }
    if (what == "repeat") {
        std::string until, day;
        timed.what = What::Repeat;
        if (!(in >> timed.period >> until >> day) || timed.period <= 0 || until != "until")
            return false;
        return day == "file" ? restOfLine(in, timed.untilFile) : parseDay(day, timed.until);
    }
    return false;
}

void post(Application& app, const Timed& entry)
{
    switch (entry.what) {
    case What::Move:
        app.postEvent(mouse(EventType::MouseMoved, entry.x, entry.y, 0, 0, app.keyWindow()));
        break;
    case What::Down:
        app.postEvent(mouse(EventType::LeftMouseDown, entry.x, entry.y, 1, 0, app.keyWindow()));
        break;
    case What::Up:
        app.postEvent(mouse(EventType::LeftMouseUp, entry.x, entry.y, 1, 0, app.keyWindow()));
        break;
    case What::DoubleDown:
        app.postEvent(mouse(EventType::LeftMouseDown, entry.x, entry.y, 2, 0, app.keyWindow()));
        break;
    case What::RightDown:
        app.postEvent(mouse(EventType::RightMouseDown, entry.x, entry.y, 1, 0, app.keyWindow()));
        break;
    case What::RightUp:
        app.postEvent(mouse(EventType::RightMouseUp, entry.x, entry.y, 1, 0, app.keyWindow()));
        break;
    case What::Key:
        app.postEvent(key(true, entry.key, entry.key));
        app.postEvent(key(false, entry.key, entry.key));
        break;
    case What::Frame:
        frameTap::writeNextFrameTo(entry.path);
        break;
    case What::Close:
        app.postEvent(application(EventType::QuitRequested));
        break;
    case What::Repeat:
    case What::Wait:
    case What::Sync:
        break;
    }
}

bool repeatEnds(const Timed& repeat)
{
    if (!repeat.untilFile.empty()) {
        std::error_code ignored;
        return std::filesystem::exists(repeat.untilFile, ignored);
    }
    const int today = gGameDay.load();
    return today != kNoDate && today >= repeat.until;
}

// Feeds the repeat's lines that are due; true once the game's date has reached its day (or its
// file has come).
bool feedRepeat(Application& app, const Timed& repeat, double now)
{
    if (!gRepeating.active)
        gRepeating = {true, now, 0, 0};
    const double elapsed = now - gRepeating.start;
    // A round that a stall left behind is not played out late.
    const long round = static_cast<long>(std::floor(elapsed / repeat.period));
    if (round > gRepeating.round) {
        gRepeating.round = round;
        gRepeating.next = 0;
    }
    // A round once begun is played out: a press left without its release would hold the mouse
    // for the lines after the repeat.
    const bool betweenRounds = gRepeating.next == 0 || gRepeating.next >= repeat.body.size();
    if (betweenRounds && repeatEnds(repeat)) {
        gRepeating = {};
        return true;
    }
    const double within = elapsed - static_cast<double>(round) * repeat.period;
    while (gRepeating.next < repeat.body.size() && repeat.body[gRepeating.next].ms <= within)
        post(app, repeat.body[gRepeating.next++]);
    return false;
}

} // namespace

bool loadTimedScript(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "Cannot read the host script %s\n", path.c_str());
        return false;
    }
    std::deque<Timed> timed;
    int number = 0;
    bool inRepeat = false;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
            continue;
        if (inRepeat && line == "end") {
            inRepeat = false;
            continue;
        }
        Timed entry;
        if (!parseLine(line, entry) ||
            (inRepeat && (entry.what == What::Repeat || entry.what == What::Wait))) {
            std::fprintf(stderr, "Host script %s, line %d not understood: %s\n", path.c_str(),
                         number, line.c_str());
            return false;
        }
        if (inRepeat) {
            timed.back().body.push_back(entry);
        } else {
            inRepeat = entry.what == What::Repeat;
            timed.push_back(entry);
        }
    }
    if (inRepeat) {
        std::fprintf(stderr, "Host script %s: a repeat has no end\n", path.c_str());
        return false;
    }
    gTimed = std::move(timed);
    gRepeating = {};
    gSyncFrom = kNoSync;
    // Its times count from the next start of the loop, not from an earlier script's.
    gStarted = false;
    return true;
}

void loadTimedScriptFromSetting()
{
    if (const char* path = std::getenv("QZ_HOST_SCRIPT"); path != nullptr && *path != '\0')
        loadTimedScript(path);
}

void startTimedScript()
{
    gStarted = true;
    gStart = clock::nowMs();
}

void feedDueTimedEvents(Application& app)
{
    if (!gStarted)
        return;
    const double real = clock::nowMs();
    while (!gTimed.empty() && gTimed.front().ms <= real - gStart) {
        // A wait is a repeat without lines.
        if (gTimed.front().what == What::Repeat || gTimed.front().what == What::Wait) {
            if (!feedRepeat(app, gTimed.front(), real))
                return;
            // The script's clock went on standing at the repeat's time.
            gStart = real - gTimed.front().ms;
            gTimed.pop_front();
            continue;
        }
        if (gTimed.front().what == What::Sync) {
            const unsigned long presents = gPresents.load();
            if (gSyncFrom == kNoSync)
                gSyncFrom = presents;
            if (presents - gSyncFrom < kSyncPresents)
                return;
            gSyncFrom = kNoSync;
            gStart = real - gTimed.front().ms;
            gTimed.pop_front();
            continue;
        }
        const Timed entry = gTimed.front();
        gTimed.pop_front();
        post(app, entry);
    }
}

void notePresent()
{
    gPresents.fetch_add(1);
}

void noteGameDate(int dayNumber)
{
    gGameDay.store(dayNumber);
}

int pendingTimedEvents()
{
    return static_cast<int>(gTimed.size());
}

} // namespace host::script

#include "platform/host/script_file.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/frame_tap.h"
#include "platform/host/scripted_input.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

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
    RightUp
};

struct Timed {
    double ms = 0;
    What what = What::Move;
    double x = 0, y = 0;
    std::string path;
    char32_t key = 0;
};

std::deque<Timed> gTimed;
bool gStarted = false;
double gStart = 0;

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
    if (what == "close") {
        timed.what = What::Close;
        return true;
    }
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
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
            continue;
        Timed entry;
        if (!parseLine(line, entry)) {
            std::fprintf(stderr, "Host script %s, line %d not understood: %s\n", path.c_str(),
                         number, line.c_str());
            return false;
        }
        timed.push_back(entry);
    }
    gTimed = std::move(timed);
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
    const double now = clock::nowMs() - gStart;
    while (!gTimed.empty() && gTimed.front().ms <= now) {
        const Timed entry = gTimed.front();
        gTimed.pop_front();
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
        case What::RightDown:
            app.postEvent(
                mouse(EventType::RightMouseDown, entry.x, entry.y, 1, 0, app.keyWindow()));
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
        }
    }
}

int pendingTimedEvents()
{
    return static_cast<int>(gTimed.size());
}

} // namespace host::script

#pragma once

// Two real programs on 127.0.0.1, headless, each in a fresh program folder with its own ports
// from "network.cfg" and the game at 1280 x 1024: the host hosts at TCP/IP, the client joins at
// the typed address, each takes its nation in the lobby, the host starts and both clocks run.
// A road then adds its own steps to both host scripts, plays both programs and reads both
// machines' frames and saves. Each step that needs something waits for it: a frame for what
// the lines before it did, a game day for the other machine.

#include "e2e/road.h"
#include "e2e/sample_places.h"
#include "engine/point.h"
#include "support/free_port.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace road {

// One machine's host script: timed lines in any order, written in the order of their times
// (lines of the same time in the order they came) when the script is closed.
class HostScript {
public:
    explicit HostScript(const fs::path& root) : root_(root) {}
    void At(int ms, const std::string& line) { lines_.emplace_back(ms, line); }
    // A press and a release at a point, the pointer moved there first.
    void Press(int ms, CPoint at, bool right = false);
    // The same, and the lines after wait until a frame has drawn the click (not between the
    // two: a button held over frames repeats).
    void Click(int ms, CPoint at, bool right = false)
    {
        Press(ms, at, right);
        Sync(ms + 150);
    }
    // Keys for each character of a text, 80 ms apart, after `erase` forward deletes. Answers
    // the time after the last one.
    int Type(int ms, const std::string& text, int erase = 0);
    // The clock stands until what the lines before did is drawn.
    void Sync(int ms) { At(ms, "sync"); }

    // The next frame after a sync: it shows what the lines before did.
    void Frame(int ms, const std::string& name)
    {
        Sync(ms);
        At(ms, "frame " + FramePath(name).string());
    }
    // The lines, timed within the period, come every period until the game reaches the day
    // ("<year>.<month>.<day>"); the clock stands meanwhile.
    void RepeatUntil(int ms, int period, const std::string& day,
                     const std::vector<std::pair<int, std::string>>& body = {});
    // The lines after stand until a probe frame "<name>.probe.ppm", written again and again,
    // shows what the conductor waits for (see road::UntilShown), then until it is drawn again.
    void UntilShown(int ms, const std::string& name);
    // "save NAME" typed into the console, which closes again; takes about four seconds.
    void Save(int ms, const std::string& name);
    fs::path FramePath(const std::string& name) const { return root_ / (name + ".ppm"); }
    void Close();

private:
    fs::path root_;
    std::vector<std::pair<int, std::string>> lines_;
};

struct Machine {
    fs::path root, program, data;
    HostScript* script = nullptr;
    Picture Frame(const std::string& name) const;
    fs::path SavePath(const std::string& name) const;
    std::string Save(const std::string& name) const;
};

// The nations of the sample's selectable list, in the lobby's order of shields.
std::string SelectableTag(const fs::path& data, int index);

class TwoPrograms {
public:
    // Makes both folders under the root and writes both lobbies into the scripts: the host takes
    // the shield `hostShield`, the client `clientShield`.
    TwoPrograms(const fs::path& root, int hostShield, int clientShield);
    ~TwoPrograms();
    TwoPrograms(const TwoPrograms&) = delete;
    TwoPrograms& operator=(const TwoPrograms&) = delete;

    Machine& Host() { return host_; }
    Machine& Client() { return client_; }
    // The scripts' times: both lobbies are done before the clocks stand still until both
    // games are built; then Return takes both start boxes' button and the clocks start.
    static constexpr int kStartMs = 16000;
    // When both games run with the clock started, first hints closed.
    static constexpr int kRunningMs = 24000;
    // What a road's time limit guards against is a hang: the road takes a tenth of it.
    static constexpr int kHangSeconds = 850;

    // Closes both scripts at `closeMs` and plays both programs, the client once the host's
    // lobby has its scenario and nation; waits for them at most `seconds`. Answers whether both
    // closed by themselves with status 0. QZ_TWO_ROAD_KEEP names a folder that receives both
    // machines' frames, outputs and saves.
    bool Play(int closeMs, int seconds = kHangSeconds);
    // The same, but both are asked to end (as a window manager asks) as soon as `done` holds,
    // which is asked every 50 ms while both run; false too when it never held.
    bool PlayUntil(int closeMs, const std::function<bool()>& done, int seconds = kHangSeconds);
    // Asked every 50 ms or so while both programs run, with both programs' process ids: what a
    // road does to the processes themselves.
    void WhilePlaying(std::function<void(pid_t host, pid_t client)> each)
    {
        whilePlaying_ = std::move(each);
    }

private:
    uint16_t server_ = FreeUdpPort(), discovery_ = FreeUdpPort();
    Machine host_, client_;
    HostScript hostScript_, clientScript_;
    std::function<void(pid_t, pid_t)> whilePlaying_;
};

// A road's opening: both programs in a fresh folder, the nations of both players, and the
// saves each machine wrote.
struct TwoRoad {
    TwoRoad(int hostShield, int clientShield)
        : game(folder.path(), hostShield, clientShield), host(game.Host()), client(game.Client()),
          hostTag(SelectableTag(host.data, hostShield)),
          tag(SelectableTag(client.data, clientShield))
    {
        EXPECT_FALSE(hostTag.empty());
        EXPECT_FALSE(tag.empty());
    }
    // The host stands the clock as soon as it starts, for both: an event's note (an
    // invention's, on whatever day this game's seed gives it) stops the clock and takes every
    // click and key while it stands, and one that came amid the client's orders would take them.
    void StandTheClock() { host.script->At(TwoPrograms::kStartMs + 300, "key /"); }
    // Both save what the client's orders left, the client at `ms`, then the host, and both end;
    // answers whether both ended well. The client's steps wait for its frames, so they fall
    // behind the host's clock by what those waits took, seconds on a loaded machine; with the
    // clock standing no game day can tell the host that the orders have come. So the host saves
    // again and again, each save followed by a frame, and the road ends once a host save was
    // begun after the client's was written: the second host frame that comes after it.
    bool SaveBothAndPlay(int ms, const std::string& name);
    // With the clock running: both machines' scripts stand at `ms` until the game reaches the
    // day `days` after the start, so that what either did before has reached the other.
    void MeetOn(int ms, int days)
    {
        const std::string day = DayAfterStart(host.data / "scenarios" / "sample.qzg", days);
        EXPECT_FALSE(day.empty());
        host.script->RepeatUntil(ms, 500, day);
        client.script->RepeatUntil(ms, 500, day);
    }

    TempFolder folder;
    TwoPrograms game;
    Machine& host;
    Machine& client;
    const std::string hostTag, tag; // tag: the client's nation
};

// A country's block of a saved game: from its tag to the next country's.
std::string CountryBlock(const std::string& save, const std::string& tag);

// Where a player clicks to reach a foreign nation, worked out in this process on the sample of
// the test's own data folder (the same generated world): the mini-map click that brings a
// province of the other nation to the screen (the map on the capital, zoomed out twice), then a
// point inside that province clear of pictures.
struct ForeignPlace {
    CPoint miniMap, click;
    int province = 0;
};
std::optional<ForeignPlace> FindForeignPlace(const std::string& me, const std::string& other);

// The foreign province's right-click menu: its diplomat's row.
inline CPoint DiplomatRow(CPoint click)
{
    return CPoint(click.x, click.y - 16 + 12 + 12 + 5 + 12 + 12 + 5 + 6);
}

// A run of glyphs printed in one colour, read off a frame: the characters without the spaces
// between words, the pen's first column and the cell's top row, and the pen after the last.
struct ReadText {
    std::string text;
    int left = 0, top = 0, right = 0;
};
// Every run of glyphs of a font strip of the data folder (one cell a character from '!' on,
// ink where the strip holds neither 0 nor 255) that a rectangle of the frame shows in the
// colour: words of one line are one run while their gaps stay under the cell's width.
// With `dropped`, the text was drawn over its own drop shadow in the same colour (one right,
// one down), as the help box draws it.
std::vector<ReadText> ReadTexts(const Picture& picture, const fs::path& strip, uint32_t colour,
                                int left, int top, int right, int bottom, bool dropped = false);
// The text without its spaces, as ReadTexts reads it.
std::string WithoutSpaces(const std::string& text);

// Whether a saved game holds a war with the two countries on opposite sides.
bool AtWarInSave(const std::string& save, const std::string& a, const std::string& b);

} // namespace road

/*
 * Drives a host and a client program through timed text scripts, then reads back the frames and
 * saves they leave. The TwoPrograms constructor prepares both folders and queues the lobby steps,
 * a road queues its own steps after that, and PlayUntil writes the scripts, starts the host,
 * starts the client and waits for both to end. Steps may be queued in any order of time, but they
 * must be queued before the scripts are closed, since the file is written there. While the
 * programs run, this process follows them through frame files that appear in their folders. The
 * readers at the end turn pixels back into text by exact glyph matching and find countries and
 * wars by searching the save's text.
 */
#include "e2e/two_programs.h"

#include "country/country_db.h"
#include "e2e/sample_places.h"
#include "world/province.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace road {

namespace {

// A file that can't be opened reads as an empty string, so callers see a missing save or font
// strip as empty content, not as an exception.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both machines are given the same two port numbers, which is how the client's settings match the
// host's. The script pointer stays null here and is set by the TwoPrograms constructor.
Machine MakeMachine(const fs::path& root, uint16_t server, uint16_t discovery)
{
    fs::create_directories(root);
    Machine machine{root, MakeProgramFolder(root), root / "Meridane Data Files"};
    std::ofstream(machine.data / "network.cfg")
        << "SERVER_PORT " << server << "\nDISCOVERY_PORT " << discovery
        << "\nSEARCH_PORT 0\nDISCOVERY_TARGET 127.0.0.1\n";
    SetGameSize(machine.data);
    return machine;
}

constexpr int kShieldY = 30;
// The shields stand 64 pixels apart and the click lands 8 pixels into one: index 0 gives 304,
// index 2 gives 432.
int ShieldX(int index)
{
    return 296 + 64 * index + 8;
}

// The front end is 1024 x 768: the lobby's places are the lobby road's. The client starts once
// the host's lobby has its scenario and nation ("picked").
void WriteLobbies(HostScript& host, HostScript& client, int row, int hostShield, int clientShield,
                  const std::string& startDay)
{
    host.Frame(1000, "menu");
    host.At(1500, "key m");
    host.Sync(1800);
    // Type returns the time after its last key, and the later steps are counted from there: 6
    // deletes and 4 letters at 80 ms each turn 2000 into 2800.
    int ms = host.Type(2000, "Host", 6);
    host.Click(ms + 300, CPoint(512, 340)); // TCP/IP
    host.Sync(ms + 800);
    host.Click(ms + 1000, CPoint(512, 260)); // Host
    host.Frame(ms + 1500, "lobby");
    // List rows are 14 pixels high from y = 110, and the 6 aims at the middle of one: row 3 is
    // clicked at y = 158.
    host.Click(ms + 2000, CPoint(40, 110 + 14 * row + 6));
    host.Sync(ms + 2500);
    host.Click(ms + 3000, CPoint(ShieldX(hostShield), kShieldY));
    host.Frame(ms + 3500, "picked");
    // Start stays disabled until every player has a nation: pressed until the games are built.
    const CPoint start(828, 738);
    const std::string at = std::to_string(start.x) + " " + std::to_string(start.y);
    // The body is one press spelled out with the same offsets as Press, because times inside a
    // repeat block count from the start of each round and not from the start of the script.
    host.RepeatUntil(ms + 4000, 2000, startDay,
                     {{0, "move " + at}, {100, "down " + at}, {150, "up " + at}});
    // Lines are sorted by time, so a lobby that ran past the start steps would be mixed up with
    // them. Longer names or more waits push this time up and need a larger kStartMs.
    EXPECT_LT(ms + 4000, TwoPrograms::kStartMs - 1000);

    client.Frame(1000, "menu");
    client.At(1500, "key m");
    client.Sync(1800);
    ms = client.Type(2000, "Guest", 6);
    client.Click(ms + 300, CPoint(512, 340));
    client.Sync(ms + 800);
    // Twenty deletes clear whatever address the field holds. With the 9 characters typed after
    // them this takes 29 keys, or 2320 ms, which makes the client's lobby the longer of the two.
    ms = client.Type(ms + 1000, "127.0.0.1", 20);
    client.Click(ms + 300, CPoint(512, 300)); // Join
    client.Frame(ms + 800, "lobby");
    // The host's answer to the join names the scenario, whose shields then stand.
    client.UntilShown(ms + 1000, "shields");
    client.Click(ms + 1200, CPoint(ShieldX(clientShield), kShieldY));
    client.Frame(ms + 3500, "picked");
    // With no body the block presses nothing: the client just waits here until the host has
    // started the game.
    client.RepeatUntil(ms + 4000, 1000, startDay);
    EXPECT_LT(ms + 4000, TwoPrograms::kStartMs - 1000);

    // Both games are built: Return takes the start box's button and the first hint closes.
    for (HostScript* script : {&host, &client}) {
        // These times are absolute, unlike the lobby's, and both scripts get the same ones. They
        // come after the repeat blocks above, so they are reached once the game stands at its
        // start day.
        script->Frame(TwoPrograms::kStartMs - 500, "game");
        script->At(TwoPrograms::kStartMs, "key 13");
        script->Click(TwoPrograms::kStartMs + 2000, CPoint(459, 243), false);
        script->At(TwoPrograms::kStartMs + 3000, "move 700 4");
        script->Frame(TwoPrograms::kRunningMs - 2000, "running");
    }
}

// Land of the other nation, bordering ours first.
std::vector<int> LandOf(CQZCountryID me, CQZCountryID other)
{
    // Two lists keep the provinces of each group in ascending order of number when they are joined
    // at the end.
    std::vector<int> bordering, rest;
    // Counting starts at 1, so province 0 is never offered as a place.
    for (int n = 1; n < kProvinceCount; ++n) {
        const CProvince& p = ProvinceOf(n);
        if (!p.IsLand() || p.GetOwner() != other)
            continue;
        bool borders = false;
        for (int i = 0; i < p._nNeighborTableSize; ++i)
            borders = borders || ProvinceOf(p._pNeighbors[i].province).GetOwner() == me;
        (borders ? bordering : rest).push_back(n);
    }
    bordering.insert(bordering.end(), rest.begin(), rest.end());
    return bordering;
}

} // namespace

// The button is held for 50 ms, from 100 to 150 ms after the move. Click adds its sync at the same
// 150 ms but after the release, and the stable sort in Close keeps it there; a sync between the
// two would hold the button over frames.
void HostScript::Press(int ms, CPoint at, bool right)
{
    const std::string place = std::to_string(at.x) + " " + std::to_string(at.y);
    At(ms, "move " + place);
    At(ms + 100, std::string(right ? "rdown " : "down ") + place);
    At(ms + 150, std::string(right ? "rup " : "up ") + place);
}

// Two deletes and the text "ab c" from 1000 put keys at 1000, 1080 and so on up to 1400, and
// return 1480.
int HostScript::Type(int ms, const std::string& text, int erase)
{
    for (int i = 0; i < erase; ++i, ms += 80)
        At(ms, "key 0xF728");
    for (char c : text) {
        // A space is written as its character code, because a bare space after "key " would leave
        // the line without a visible argument.
        At(ms, "key " + (c == ' ' ? std::string("32") : std::string(1, c)));
        ms += 80;
    }
    return ms;
}

// The first and last lines press the same key, which opens the console and closes it again. After
// Type, ms is the time behind the last letter, so Enter and the closing key move with the length
// of the name.
void HostScript::Save(int ms, const std::string& name)
{
    At(ms, "key 0xF70F");
    ms = Type(ms + 1000, "save " + name);
    At(ms + 300, "key 13");
    At(ms + 2500, "key 0xF70F");
}

// The client saves once and the host again and again. The rounds are all queued beforehand, since
// a script can't be extended once the programs run, and the done test picks the moment to stop.
bool TwoRoad::SaveBothAndPlay(int ms, const std::string& name)
{
    client.script->Save(ms, name);
    const fs::path clientSaved = client.script->FramePath(name + "-saved");
    client.script->Frame(ms + 1000 + 80 * int(("save " + name).size()) + 2700, name + "-saved");
    // Each round waits for the screen before its keys: a round left behind by a stall would
    // leave the console open and send the next round's letters to the map.
    const fs::path hostSaved = host.script->FramePath(name + "-hostsaved");
    // This must agree with the timing in Save, or the next round's lines would sort in among this
    // round's keys. For the name "end" the 8 characters take 640 ms, so a save lasts 4140 ms and a
    // round starts every 5140 ms.
    const int saveMs = 1000 + 80 * int(("save " + name).size()) + 2500;
    int at = ms;
    for (; at < ms + TwoPrograms::kHangSeconds * 1000; at += saveMs + 1000) {
        host.script->Sync(at);
        host.script->Save(at, name);
        host.script->Frame(at + saveMs + 200, name + "-hostsaved");
    }
    // Once the client's save is written, the host's frame is taken away twice and waited for:
    // the save before its second coming was begun after the first was taken.
    int taken = 0;
    // Each call moves at most one step: it waits for the client's frame, removes the host's, waits
    // for a new one, removes that too, and holds when another has come. A width of 0 counts as a
    // frame that isn't there yet.
    const auto done = [&] {
        if (ReadPpm(clientSaved).width == 0)
            return false;
        if (taken > 0 && ReadPpm(hostSaved).width == 0)
            return false;
        if (taken == 2)
            return true;
        // The error code overload keeps a host frame that doesn't exist yet from throwing at the
        // first removal.
        std::error_code ignored;
        fs::remove(hostSaved, ignored);
        ++taken;
        return false;
    };
    // The loop left `at` behind the last round, so the scripted close can't cut into a save if the
    // condition never holds.
    return game.PlayUntil(at, done);
}

// The whole block is stored as one entry with one time, so the sort in Close can't pull its lines
// apart or put another line between them. The times in the body are relative to each round.
void HostScript::RepeatUntil(int ms, int period, const std::string& day,
                             const std::vector<std::pair<int, std::string>>& body)
{
    std::string block = "repeat " + std::to_string(period) + " until " + day;
    for (const auto& [within, line] : body)
        block += "\n" + std::to_string(within) + " " + line;
    At(ms, block + "\nend");
}

// A new probe frame is written every 300 ms until the ".seen" file exists. The name must be the
// one PlayUntil gives the conductor for this machine's folder, as "shields" is for the client.
void HostScript::UntilShown(int ms, const std::string& name)
{
    At(ms, "repeat 300 until file " + (root_ / (name + ".seen")).string() + "\n0 frame " +
               (root_ / (name + ".probe.ppm")).string() + "\nend");
    Sync(ms);
}

void HostScript::Close()
{
    // The sort has to be stable: Frame queues its sync and its frame line at the same time, and
    // swapping them would capture the screen before the earlier steps are drawn.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ofstream out(root_ / "script.txt");
    for (const auto& [ms, line] : lines_)
        out << ms << " " << line << "\n";
}

Picture Machine::Frame(const std::string& name) const
{
    return ReadPpm(root / (name + ".ppm"));
}

fs::path Machine::SavePath(const std::string& name) const
{
    return data / "scenarios" / (name + ".qzg");
}

// Returns the save's full text, or an empty string when the program hasn't written it.
std::string Machine::Save(const std::string& name) const
{
    return Bytes(SavePath(name));
}

// Takes the words between the braces and counts them from 0: in "selectable = { AAA BBB }" index 1
// gives BBB. A missing list or an index past its end gives an empty string, which TwoRoad reports.
std::string SelectableTag(const fs::path& data, int index)
{
    const std::string text = Bytes(data / "scenarios" / "sample.qzg");
    const size_t at = text.find("selectable = {");
    if (at == std::string::npos)
        return "";
    // The 14 is the length of the search text, brace included, so reading starts just behind the
    // brace.
    std::istringstream in(text.substr(at + 14, text.find('}', at) - at - 14));
    std::string tag;
    for (int i = 0; i <= index && in >> tag; ++i) {
        if (i == index)
            return tag;
    }
    return "";
}

// The initialisers rely on the order of the members in the class: the ports are drawn before the
// machines that write them to their settings, and the machines exist before the scripts that take
// their roots.
TwoPrograms::TwoPrograms(const fs::path& root, int hostShield, int clientShield)
    : host_(MakeMachine(root / "host", server_, discovery_)),
      client_(MakeMachine(root / "client", server_, discovery_)), hostScript_(host_.root),
      clientScript_(client_.root)
{
    // The machines point at scripts that are members of this same object, so a copied or moved
    // object would leave them pointing into the old one.
    host_.script = &hostScript_;
    client_.script = &clientScript_;
    const int row = RowOf(host_.data / "scenarios", "sample.qzg");
    EXPECT_GE(row, 0);
    const std::string startDay = DayAfterStart(host_.data / "scenarios" / "sample.qzg", 0);
    EXPECT_FALSE(startDay.empty());
    // A failed expectation doesn't stop the constructor, so a row that wasn't found is raised to 0
    // to keep the click inside the list.
    WriteLobbies(hostScript_, clientScript_, std::max(row, 0), hostShield, clientShield, startDay);
}

TwoPrograms::~TwoPrograms() = default;

// The empty function tells PlayUntil that there is nothing to wait for, so the programs run on to
// their scripted close.
bool TwoPrograms::Play(int closeMs, int seconds)
{
    return PlayUntil(closeMs, {}, seconds);
}

// Meant for one call per object, since it queues the close lines and writes the script files. The
// scripted close at `closeMs` stays in place even with a condition, as the end of a run where the
// condition never holds.
bool TwoPrograms::PlayUntil(int closeMs, const std::function<bool()>& done, int seconds)
{
    hostScript_.At(closeMs, "close");
    clientScript_.At(closeMs, "close");
    hostScript_.Close();
    clientScript_.Close();
    auto start = [](const Machine& machine) {
        // The drivers let the game run without a screen or a sound device, and the variable tells
        // it which script to play.
        return Spawn({machine.program.string()},
                     {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                      "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                     machine.root / "stdout.txt");
    };
    const auto begun = std::chrono::steady_clock::now();
    // All waits draw on one time budget: with 850 seconds allowed and 840 spent, the next wait
    // gets 10. It never falls below 1, so a late wait can still collect a program that has already
    // ended.
    const auto left = [&] {
        const auto spent = std::chrono::steady_clock::now() - begun;
        return std::max(
            1, seconds - int(std::chrono::duration_cast<std::chrono::seconds>(spent).count()));
    };
    const pid_t hostGame = start(host_);
    // The client has to join a lobby that exists, so it isn't started before this frame. If the
    // frame fails to come the test is marked as failed, but the run goes on so that both programs
    // are still waited for.
    EXPECT_TRUE(FrameWhileRunning(hostScript_.FramePath("picked"), hostGame, seconds))
        << "the host's lobby has no scenario and nation";
    const pid_t clientGame = start(client_);
    // The client picks its nation once its lobby shows the scenario's shields.
    Conductor conductor;
    conductor.WhenShown(client_.root, "shields", ShowsLobbyShields);
    // Without a condition this is true from the start and stays out of the result.
    bool held = !done;
    WhileRunningUntil(hostGame, left(), [&] {
        conductor.Check();
        if (whilePlaying_)
            whilePlaying_(hostGame, clientGame);
        // Once true it stays true and `done` isn't asked again, which matters for conditions that
        // change something when asked, such as the one in SaveBothAndPlay.
        held = held || done();
        // The structure is zeroed because waitid with WNOHANG returns 0 for a running child too,
        // and a process id other than 0 is then what shows that the client has ended. WNOWAIT
        // leaves the exit status for WaitFor to collect below.
        siginfo_t info{};
        return (done && held) ||
               waitid(P_PID, id_t(clientGame), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid != 0;
    });
    conductor.ExpectAllCame();
    if (done) {
        EXPECT_TRUE(held) << "what the road waited for never came";
        // Sent whether or not the condition held, so a run that timed out is asked to end as well.
        kill(hostGame, SIGTERM);
        kill(clientGame, SIGTERM);
    }
    const int hostStatus = WaitFor(hostGame, left());
    const int clientStatus = WaitFor(clientGame, left());
    EXPECT_NE(hostStatus, -1) << "the host did not close";
    EXPECT_NE(clientStatus, -1) << "the client did not close";

    // Copied after both waits, when the files are no longer being written, and on failed runs too.
    // Each machine gets a subfolder named after its root, "host" or "client", which keeps equal
    // file names apart.
    if (const char* keep = std::getenv("QZ_TWO_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        for (const Machine* machine : {&host_, &client_}) {
            const fs::path target = fs::path(keep) / machine->root.filename();
            fs::create_directories(target);
            for (const auto& entry : fs::directory_iterator(machine->root))
                if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
            for (const auto& entry : fs::directory_iterator(machine->data / "scenarios"))
                if (entry.path().extension() == ".qzg" && entry.path().filename() != "sample.qzg" &&
                    entry.path().filename() != "full.qzg")
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
    }
    // A program that SIGTERM killed outright has no exit status and counts as a failure: it has to
    // handle the request and leave with 0.
    const auto fine = [](int status) {
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    return held && fine(hostStatus) && fine(clientStatus);
}

// The loaded sample stays in scope while the tags and provinces are looked up, since those lookups
// read the world it loaded. No value means that the sample didn't start or that no province of the
// other nation can be clicked.
std::optional<ForeignPlace> FindForeignPlace(const std::string& me, const std::string& other)
{
    const LoadedSample sample(me);
    if (!sample.Started())
        return std::nullopt;
    const std::optional<MiniMapPlace> place =
        FindOnMiniMap(LandOf(CCountryDB::TagToID(me.c_str()), CCountryDB::TagToID(other.c_str())));
    if (!place)
        return std::nullopt;
    return ForeignPlace{place->miniMap, place->click, place->province};
}

namespace {

// The width is how far the pen moves, which can be more than the inked columns. Each row string is
// a full cell wide.
struct Glyph {
    char c = 0;
    int width = 0;
    std::vector<std::string> rows; // '#' for ink
};

// Reads the strip as a BMP with one byte per pixel, one square cell wide, the characters stacked
// from top to bottom. `cell` is set to 0 first, and a file that fails the checks returns no glyphs
// and leaves it there.
std::vector<Glyph> ReadGlyphs(const fs::path& strip, int& cell)
{
    std::vector<Glyph> glyphs;
    const std::string bytes = Bytes(strip);
    // Builds a little-endian number byte by byte. Going through uint8_t stops bytes above 127 from
    // being sign-extended into the higher ones.
    auto word = [&bytes](size_t at) {
        return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                       uint32_t(uint8_t(bytes[at + 2])) << 16 |
                       uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    cell = 0;
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return glyphs;
    const int offset = word(10), width = word(18), height = word(22);
    // BMP rows are padded to a multiple of 4 bytes, so a width of 13 is stored as 16.
    const int stride = (width + 3) & ~3;
    if (width <= 0 || height < width || bytes.size() < size_t(offset) + size_t(stride) * height)
        return glyphs;
    cell = width;
    // Rows are stored bottom-up.
    auto at = [&](int x, int y) {
        return uint8_t(bytes[size_t(offset) + size_t(height - 1 - y) * stride + x]);
    };
    // The second condition demands that the whole cell lies in the image: a strip 16 wide and 160
    // high yields ten characters, '!' to '*'.
    for (int c = 33; c < 127 && (c - 32) * cell <= height; ++c) {
        const int top = (c - 33) * cell;
        Glyph glyph;
        glyph.c = char(c);
        bool inked = false;
        for (int y = 0; y < cell; ++y) {
            std::string row;
            for (int x = 0; x < cell; ++x) {
                const uint8_t v = at(x, top + y);
                // The value 0 isn't ink but still widens the glyph below, while 255 does neither.
                // This is how a strip gives a character blank space on its right.
                row += v != 255 && v != 0 ? '#' : ' ';
                inked = inked || row.back() == '#';
                // The pen moves past every column that is not blank.
                if (v != 255)
                    glyph.width = std::max(glyph.width, x + 1);
            }
            glyph.rows.push_back(row);
        }
        // A cell without ink is left out, because it would match any empty patch of the frame.
        if (inked)
            glyphs.push_back(glyph);
    }
    // The widest first: a narrow glyph may be the left part of a wide one.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.width > b.width; });
    return glyphs;
}

} // namespace

// Tries each point of the rectangle, row by row from the top, as the start of a run and then
// follows the pen to the right. Matching is exact in colour and shape, so a single covered pixel
// stops a glyph from being read.
std::vector<ReadText> ReadTexts(const Picture& picture, const fs::path& strip, uint32_t colour,
                                int left, int top, int right, int bottom, bool dropped)
{
    int cell = 0;
    const std::vector<Glyph> glyphs = ReadGlyphs(strip, cell);
    std::vector<ReadText> found;
    if (glyphs.empty() || picture.width == 0)
        return found;
    right = std::min(right, picture.width);
    bottom = std::min(bottom, picture.height);
    // Points outside the frame count as not inked, so glyphs can be tried at its edges without
    // further checks.
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
               picture.at(x, y) == colour;
    };
    auto ink = [&](const Glyph& glyph, int row, int column) {
        return row >= 0 && column >= 0 && row < cell && column < glyph.width &&
               glyph.rows[size_t(row)][size_t(column)] == '#';
    };
    // Missing ink always rules a glyph out, and so does extra ink, apart from the first column of
    // dropped text. Without the second rule a letter would also match inside a larger shape that
    // contains it.
    auto stands = [&](const Glyph& glyph, int x, int y) {
        for (int row = 0; row < cell; ++row)
            for (int column = 0; column < glyph.width; ++column) {
                // A shadow pixel is expected one right and one down of each ink pixel, hence the
                // lookup at row - 1 and column - 1, which is false outside the glyph.
                const bool expected =
                    ink(glyph, row, column) || (dropped && ink(glyph, row - 1, column - 1));
                const bool shown = inked(x + column, y + row);
                // The first column may hold the shadow of the glyph before.
                if (expected != shown && (expected || !dropped || column > 0))
                    return false;
            }
        return true;
    };
    // The list is sorted by width, so the first match is the widest glyph that fits.
    auto glyphAt = [&](int x, int y) -> const Glyph* {
        for (const Glyph& glyph : glyphs)
            if (stands(glyph, x, y))
                return &glyph;
        return nullptr;
    };
    // Where a run was read nothing else starts.
    std::vector<std::vector<bool>> taken(size_t(picture.height),
                                         std::vector<bool>(size_t(picture.width)));
    for (int y = std::max(top, 0); y < bottom; ++y)
        for (int x = std::max(left, 0); x < right; ++x) {
            if (taken[size_t(y)][size_t(x)])
                continue;
            // Only where ink of the colour lies in the cell's first columns.
            bool near = false;
            for (int row = 0; row < cell && !near; ++row)
                for (int column = 0; column < 3 && !near; ++column)
                    near = inked(x + column, y + row);
            if (!near)
                continue;
            const Glyph* first = glyphAt(x, y);
            if (first == nullptr)
                continue;
            ReadText run;
            run.left = x;
            run.top = y;
            int pen = x;
            // After a glyph 7 wide at x = 100 the pen is at 107, and the next glyph is tried there
            // and then one column further each time, for less than a cell. A gap that is bridged
            // moves the pen but adds no space to the text.
            for (const Glyph* glyph = first; glyph != nullptr;) {
                run.text += glyph->c;
                pen += glyph->width;
                glyph = nullptr;
                for (int gap = 0; gap < cell && glyph == nullptr && pen + gap < right; ++gap)
                    if ((glyph = glyphAt(pen + gap, y)) != nullptr)
                        pen += gap;
            }
            run.right = pen;
            // A lone narrow mark is no text.
            if (run.text.size() < 2)
                continue;
            // The full cell height is marked, so the rows below don't read parts of the same
            // letters as a second run. Runs dropped above leave their area open.
            for (int row = y; row < std::min(y + cell, picture.height); ++row)
                for (int column = x; column < std::min(pen, picture.width); ++column)
                    taken[size_t(row)][size_t(column)] = true;
            found.push_back(run);
        }
    return found;
}

// Lets an expected phrase be compared with what ReadTexts returns, which has no spaces between its
// words.
std::string WithoutSpaces(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// The tag must come first in the block, and the word boundary keeps it from matching a longer tag
// that begins with it. The last country has no successor, so its block runs to the end of the
// save; an unknown tag gives an empty string.
std::string CountryBlock(const std::string& save, const std::string& tag)
{
    std::smatch found;
    if (!std::regex_search(save, found, std::regex("country = \\{\\s*tag = " + tag + "\\b")))
        return "";
    const size_t at = size_t(found.position(0));
    const size_t end = save.find("\ncountry = ", at + 1);
    return save.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool AtWarInSave(const std::string& text, const std::string& a, const std::string& b)
{
    // Looks just inside the first participant list of a side, so a tag mentioned elsewhere in the
    // war doesn't count. A side without such a list names nobody.
    const auto names = [](const std::string& side, const std::string& tag) {
        const size_t list = side.find("participant = {");
        return list != std::string::npos &&
               side.substr(list, side.find('}', list) - list).find(" " + tag) != std::string::npos;
    };
    // Each war is cut into two halves, from its attackers to its defenders and from there to
    // "expirydate", or to the end of the text if that is missing.
    for (size_t at = text.find("attackers = {"); at != std::string::npos;
         at = text.find("attackers = {", at + 1)) {
        const size_t defenders = text.find("defenders = {", at);
        if (defenders == std::string::npos)
            break;
        const std::string attackers = text.substr(at, defenders - at);
        const std::string rest =
            text.substr(defenders, text.find("expirydate", defenders) - defenders);
        // Either country may be the attacker. Two allies on the same side don't count, since one
        // tag has to be found in each half.
        if ((names(attackers, a) && names(rest, b)) || (names(attackers, b) && names(rest, a)))
            return true;
    }
    return false;
}

} // namespace road

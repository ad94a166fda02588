#include "platform/shell/settings_file.h"

#include "engine/file.h"
#include "engine/text_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Korva {

const char* const kDefaultLobbyHost = "localhost";

namespace {

// The quotation marks belong to the text of the two music lines. Lines are compared whole, so a
// music line without them does not match.
const char* const kLineMusicOn = "\"MUSIC_ON\"";
const char* const kLineMusicOff = "\"MUSIC_OFF\"";
const char* const kLineShowDialog = "SHOW_SETTINGS_DIALOG";
const char* const kLineNoDialog = "NO_SETTINGS_DIALOG";
const char* const kLineStretched = "STRETCHED_VIDEO";
const char* const kLineNotStretched = "NO_STRETCHED_VIDEO";
const char* const kLineWindowed = "WINDOWED_MODE";
const char* const kLineFullscreen = "FULLSCREEN_MODE";

// The integer that begins at column 15 of a line, 0 when the line is shorter.
int numberAtColumn15(const std::string& line)
{
    if (line.size() <= 15)
        return 0;
    // In "SCREEN_SIZE_X 1024" the opening quote is column 0, the name fills 1 to 13 and the space
    // is 14, so the digits begin at 15. atoi stops at the closing quote.
    return std::atoi(line.c_str() + 15);
}

} // namespace

SettingsFile SettingsFile::defaults()
{
    SettingsFile f;
    f.lines = {"0",
               "0",
               "0",
               "\"SCREEN_SIZE_X 1024\"",
               "\"SCREEN_SIZE_Y 768\"",
               kLineMusicOn,
               std::string("\"") + kDefaultLobbyHost + "\"",
               kLineShowDialog,
               "0",
               kLineNotStretched,
               kLineFullscreen};
    return f;
}

bool SettingsFile::read(const char* path)
{
    FILE* fp = path ? std::fopen(path, "rb") : nullptr;
    if (!fp) {
        *this = defaults();
        return false;
    }
    lines.clear();
    std::string line;
    // An int, so that EOF stays distinct from a byte of 0xFF.
    int c;
    while ((c = std::fgetc(fp)) != EOF) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            // Lines past the eleventh are still read to their end but not kept.
            if (lines.size() < kLineCount)
                lines.push_back(line);
            line.clear();
            continue;
        }
        if (line.size() < kMaxLineLength)
            line.push_back(static_cast<char>(c));
    }
    std::fclose(fp);

    // A file of nine lines passes through both tests, growing to ten and then to eleven; one of
    // ten needs just the second.
    if (lines.size() == 9)
        lines.push_back(kLineNotStretched);
    if (lines.size() == 10)
        lines.push_back(kLineFullscreen);
    const SettingsFile def = defaults();
    // The current size is the index of the next missing line: a file of four lines first gets
    // def.lines[4], the default fifth line.
    while (lines.size() < kLineCount)
        lines.push_back(def.lines[lines.size()]);
    return true;
}

bool SettingsFile::write(const char* path) const
{
    CAtomicFile file(CAtomicFile::PathTag{}, path);
    for (const std::string& l : lines) {
        file.Write(l.data(), l.size());
        file.Write("\r\n", 2);
    }
    return file.Commit();
}

SettingsChoices choicesFromLines(const SettingsFile& file)
{
    SettingsFile padded = file;
    if (padded.lines.size() < SettingsFile::kLineCount) {
        const SettingsFile def = SettingsFile::defaults();
        while (padded.lines.size() < SettingsFile::kLineCount)
            padded.lines.push_back(def.lines[padded.lines.size()]);
    }
    const std::vector<std::string>& l = padded.lines;

    SettingsChoices c;
    // Anything but the exact show line counts as "don't show". In the same way, music is on only
    // for the exact music line.
    c.dontShowAgain = l[7] != kLineShowDialog;
    c.music = l[5] == kLineMusicOn;
    // The width alone decides; the height line is not looked at.
    c.bigScreen = numberAtColumn15(l[3]) == 1280;
    // Strips at most one quote from each end. The second emptiness test matters for a line that is
    // a single quote, which the first step has already used up.
    std::string host = l[6];
    if (!host.empty() && host.back() == '"')
        host.pop_back();
    if (!host.empty() && host.front() == '"')
        host.erase(0, 1);
    c.host = host;
    c.stretched = l[9] == kLineStretched;
    c.windowed = l[10] == kLineWindowed;
    return c;
}

void applyChoices(SettingsFile& file, const SettingsChoices& c)
{
    const SettingsFile def = SettingsFile::defaults();
    while (file.lines.size() < SettingsFile::kLineCount)
        file.lines.push_back(def.lines[file.lines.size()]);
    std::vector<std::string>& l = file.lines;

    if (c.bigScreen) {
        l[3] = "\"SCREEN_SIZE_X 1280\"";
        l[4] = "\"SCREEN_SIZE_Y 1024\"";
        gScreenWidth = 1280;
        gScreenHeight = 1024;
    } else {
        l[3] = "\"SCREEN_SIZE_X 1024\"";
        l[4] = "\"SCREEN_SIZE_Y 768\"";
        gScreenWidth = 1024;
        gScreenHeight = 768;
    }

    CopyText(FernholtName, c.host.c_str());
    // Built from the global just filled, so the file and the running program name the same host.
    l[6].assign(1, '"');
    l[6].append(FernholtName).push_back('"');

    l[7] = c.dontShowAgain ? kLineNoDialog : kLineShowDialog;
    gShowSettingsDialog = !c.dontShowAgain;

    l[5] = c.music ? kLineMusicOn : kLineMusicOff;
    // The global has the opposite sense of the choice, as gShowSettingsDialog has above.
    nomusic = !c.music;

    l[9] = c.stretched ? kLineStretched : kLineNotStretched;
    gUseStretchedVideoModes = c.stretched;

    l[10] = c.windowed ? kLineWindowed : kLineFullscreen;
    gWindowedMode = c.windowed;
}

} // namespace Korva

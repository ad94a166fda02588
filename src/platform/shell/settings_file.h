#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "settings.cfg": eleven text lines that the settings dialog rewrites and start-up reads.

// Start-up's settings, which the dialog sets when the player presses OK.
extern int32_t gScreenWidth;
extern int32_t gScreenHeight;
extern bool nomusic;
// The music folder: "music" unless "music.ini" names another.
extern char MusicPath[1024];
extern char FernholtName[1024];
extern bool gShowSettingsDialog;
extern bool gUseStretchedVideoModes;
extern bool gWindowedMode;

namespace Korva {

// The lines of the settings file as the dialog keeps them, without line ends.
struct SettingsFile {
    static constexpr int kLineCount = 11;
    // Longer lines are cut here: the dialog expects lines of under 300 characters.
    static constexpr size_t kMaxLineLength = 299;

    std::vector<std::string> lines;

    // The eleven lines shown when there is no file.
    static SettingsFile defaults();

    // Reads the file: CR skipped, LF ends a line, a last line without LF dropped. Files of older
    // versions (9 or 10 lines) get the missing lines 10 and 11; shorter files get the default
    // of every missing line, longer ones keep their first eleven. False, with the defaults,
    // when the file cannot be opened.
    bool read(const char* path);

    // Writes every line followed by CR LF. The file is replaced only by a complete write; false,
    // with the previous file as it was, when it cannot be written.
    bool write(const char* path) const;
};

// What the dialog's controls show.
struct SettingsChoices {
    bool bigScreen = false; // "1280x1024" rather than "1024x768"
    bool music = true;
    bool windowed = false;
    bool stretched = false;
    bool dontShowAgain = false;
    std::string host;
};

// The controls' state for these lines.
SettingsChoices choicesFromLines(const SettingsFile& file);

// Rewrites the lines from the controls and sets start-up's settings; lines 1, 2, 3 and 9 stay.
void applyChoices(SettingsFile& file, const SettingsChoices& choices);

// The lobby host that a build without "settings.cfg" uses.
extern const char* const kDefaultLobbyHost;

} // namespace Korva

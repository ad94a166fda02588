// Start-up's settings, which the video emulation, the music player, the lobby and the settings
// dialog read and set. The values are those before "settings.cfg" is read. (The rest of
// start-up lands here later.)

#include "engine/reset.h"
#include "platform/shell/settings_file.h"

#include <cstdio>

int32_t gScreenWidth = 1024;
int32_t gScreenHeight = 768;
bool nomusic = false;
char MusicPath[256] = "music";
char FernholtName[1024] = "localhost";
bool gShowSettingsDialog = false;
bool gUseStretchedVideoModes = false;
bool gWindowedMode = true;

namespace {

const CResetRegistration kResetStartUpSettings(ResetStage::kSettings, "start-up settings", [] {
    gScreenWidth = 1024;
    gScreenHeight = 768;
    nomusic = false;
    std::snprintf(MusicPath, sizeof MusicPath, "%s", "music");
    std::snprintf(FernholtName, sizeof FernholtName, "%s", "localhost");
    gShowSettingsDialog = false;
    gUseStretchedVideoModes = false;
    gWindowedMode = true;
});

} // namespace

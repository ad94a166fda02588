// Start-up's settings, which the video emulation, the music player, the lobby and the settings
// dialog read and set. The values are those before "settings.cfg" is read. (The rest of
// start-up lands here later.)

#include "platform/shell/settings_file.h"

int32_t gScreenWidth = 1024;
int32_t gScreenHeight = 768;
bool nomusic = false;
char FernholtName[1024] = "localhost";
bool gShowSettingsDialog = false;
bool gUseStretchedVideoModes = false;
bool gWindowedMode = true;

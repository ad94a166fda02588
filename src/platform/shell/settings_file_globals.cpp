#include "platform/shell/settings_file.h"

// Start-up owns these settings; they are weak here so that its own definitions take their
// place once it is linked in. The values are those before "settings.cfg" is read.
__attribute__((weak)) int32_t gScreenWidth = 1024;
__attribute__((weak)) int32_t gScreenHeight = 768;
__attribute__((weak)) bool nomusic = false;
__attribute__((weak)) char FernholtName[1024] = "localhost";
__attribute__((weak)) bool gShowSettingsDialog = false;
__attribute__((weak)) bool gUseStretchedVideoModes = false;
__attribute__((weak)) bool gWindowedMode = true;

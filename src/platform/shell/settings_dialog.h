#pragma once

#include "platform/shell/settings_file.h"

namespace host {
class DialogPanel;
}

namespace Korva {

// Runs the settings dialog on the settings file at `path`. OK rewrites the file and sets
// start-up's settings and answers true; Cancel changes nothing and answers false.
bool showMeridaneSettingsDialog(const char* path);

// The controls of the settings panel, by index in the panel.
enum SettingsControl {
    kSettingsResolution,
    kSettingsMusic,
    kSettingsWindowed,
    kSettingsStretched,
    kSettingsDontShow,
    kSettingsHost,
    kSettingsOK,
    kSettingsCancel,
    kSettingsCredits,
};

} // namespace Korva

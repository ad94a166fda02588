/*
 * Builds the settings panel from the settings file, runs it modally and saves what was chosen. The
 * lines become choices and the choices set the controls; after OK the same path runs backwards.
 * Controls are added in the order of SettingsControl, whose values later index them, so the two
 * orders must change together. The OK and Cancel actions merely close the panel, and saving waits
 * until runModal has returned.
 */
#include "platform/shell/settings_dialog.h"

#include "platform/host/dialog_widgets.h"
#include "platform/support/xj_assert.h"

namespace Korva {

namespace {

using Control = host::DialogPanel::Control;

Control make(Control::Kind kind, SDL_Rect rect, const char* title)
{
    Control c;
    c.kind = kind;
    c.rect = rect;
    c.title = title;
    return c;
}

// The credits panel, shown modally over the hidden settings panel.
void runCredits()
{
    host::DialogPanel panel("Credits", 320, 200);
    panel.add(make(Control::Label, {20, 20, 280, 20}, "Sunderlines"));
    panel.add(make(Control::Label, {20, 50, 280, 20}, "Made by the game's developers."));
    Control ok = make(Control::Button, {230, 150, 70, 30}, "OK");
    ok.action = [&panel] {
        panel.hide();
        panel.stopModal();
    };
    const int okIndex = panel.add(ok);
    panel.runModal(okIndex);
}

} // namespace

bool showMeridaneSettingsDialog(const char* path)
{
    // Set by the Cancel action alone, through a reference; any other end of the modal run goes on
    // to save.
    bool pressedCancel = false;
    SettingsFile file;
    // The answer can be ignored, since a failed read leaves the default lines for the dialog to
    // show.
    file.read(path);
    const SettingsChoices shown = choicesFromLines(file);

    host::DialogPanel panel("Settings", 420, 300);
    Control resolution = make(Control::PopUp, {150, 20, 150, 26}, "Screen size");
    resolution.items = {"1024x768", "1280x1024"};
    // The selection is an index into the items above, and reading the choice back relies on 1
    // being the larger size.
    resolution.selected = shown.bigScreen ? 1 : 0;
    panel.add(resolution);
    Control music = make(Control::CheckBox, {20, 60, 380, 22}, "Play background music");
    music.on = shown.music;
    panel.add(music);
    Control windowed = make(Control::CheckBox, {20, 88, 380, 22}, "Play in a window");
    windowed.on = shown.windowed;
    panel.add(windowed);
    Control stretched = make(Control::CheckBox, {20, 116, 380, 22}, "Use stretched video modes");
    stretched.on = shown.stretched;
    panel.add(stretched);
    Control dontShow = make(Control::CheckBox, {20, 144, 380, 22}, "Don't show this dialog again");
    dontShow.on = shown.dontShowAgain;
    panel.add(dontShow);
    Control host = make(Control::TextField, {150, 180, 250, 26}, "Lobby server");
    host.text = shown.host;
    panel.add(host);
    Control ok = make(Control::Button, {320, 250, 80, 30}, "OK");
    ok.action = [&panel] {
        panel.hide();
        panel.stopModal();
    };
    panel.add(ok);
    Control cancel = make(Control::Button, {230, 250, 80, 30}, "Cancel");
    cancel.action = [&panel, &pressedCancel] {
        pressedCancel = true;
        panel.hide();
        panel.stopModal();
    };
    panel.add(cancel);
    Control credits = make(Control::Button, {20, 250, 90, 30}, "Credits...");
    // Does not call stopModal: the credits run modally inside this action, and the settings
    // panel's own modal run continues once it is shown again.
    credits.action = [&panel] {
        panel.hide();
        runCredits();
        panel.show();
    };
    panel.add(credits);
    // The labels come last because they have no entry in SettingsControl; added earlier, they
    // would shift the indexes of the controls after them.
    panel.add(make(Control::Label, {20, 24, 120, 20}, "Screen size"));
    panel.add(make(Control::Label, {20, 184, 120, 20}, "Lobby server"));

    panel.runModal(kSettingsCancel);
    if (pressedCancel)
        return false;

    SettingsChoices chosen;
    chosen.bigScreen = panel.control(kSettingsResolution).selected == 1;
    chosen.music = panel.control(kSettingsMusic).on;
    chosen.windowed = panel.control(kSettingsWindowed).on;
    chosen.stretched = panel.control(kSettingsStretched).on;
    chosen.dontShowAgain = panel.control(kSettingsDontShow).on;
    chosen.host = panel.control(kSettingsHost).text;
    // Works on the lines read at the start, so those without a control keep their text. Start-up's
    // settings change here, before the write, and stay changed if it fails.
    applyChoices(file, chosen);
    if (!file.write(path))
        XJ_assert_failed("file", __FILE__, __LINE__);
    return true;
}

} // namespace Korva

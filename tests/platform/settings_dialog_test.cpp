/*
 * Answers the settings dialog with queued SDL input, then compares the file it leaves byte for
 * byte and checks the start-up globals or the delegate's cancel flag. The fixture installs a
 * script that the panel's loop calls; the script queues clicks and keys for the panel's window,
 * and the dialog takes them from the SDL queue as it would a user's. The script has to be set
 * before the dialog is shown, because showing it does not return until it is answered.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/dialog_widgets.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/settings_dialog.h"

#include "support/dialog_click.h"
#include "support/temp_folder.h"

namespace {

// Binary mode keeps the CR of each line ending, which the comparisons depend on.
std::string readRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sends the text as one input event. The event's text field has a fixed size, so a longer text
// would be cut.
void type(host::DialogPanel& panel, const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = panel.windowID();
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

void backspace(host::DialogPanel& panel, int times)
{
    for (int i = 0; i < times; ++i) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = panel.windowID();
        e.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&e);
    }
}

class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << SDL_GetError();
        // Tests run side by side: each has its own file.
        path = folder / "settings.cfg";
    }
    // The script belongs to the panel class, not to one panel, so it would otherwise answer the
    // next test's dialog too.
    void TearDown() override { host::DialogPanel::setScript(nullptr); }

    // Runs `steps` on the first pass of the settings panel's loop.
    void answer(std::function<void(host::DialogPanel&)> steps)
    {
        // The flag is shared by any copies of the callable and is set before the steps run, so the
        // input is queued once and not again on each pass.
        auto done = std::make_shared<bool>(false);
        host::DialogPanel::setScript([steps, done](host::DialogPanel& panel) {
            if (*done)
                return;
            *done = true;
            steps(panel);
        });
    }

    TempFolder folder;
    std::string path;
};

} // namespace

TEST_F(SettingsDialog, AnsweredByScriptWritesTheFile)
{
    answer([](host::DialogPanel& panel) {
        ClickDialogControl(panel, Korva::kSettingsResolution); // 1280x1024
        ClickDialogControl(panel, Korva::kSettingsMusic);      // off
        ClickDialogControl(panel, Korva::kSettingsWindowed);   // on
        ClickDialogControl(panel, Korva::kSettingsDontShow);   // on
        // The click puts the typing into the host field, and the forty backspaces clear what it
        // opened with. OK comes last because it closes the dialog.
        ClickDialogControl(panel, Korva::kSettingsHost);
        backspace(panel, 40);
        type(panel, "lobby test");
        ClickDialogControl(panel, Korva::kSettingsOK);
    });
    ASSERT_TRUE(Korva::showMeridaneSettingsDialog(path.c_str()));
    EXPECT_EQ(readRaw(path), "0\r\n0\r\n0\r\n\"SCREEN_SIZE_X 1280\"\r\n\"SCREEN_SIZE_Y 1024\"\r\n"
                             "\"MUSIC_OFF\"\r\n\"lobby test\"\r\nNO_SETTINGS_DIALOG\r\n0\r\n"
                             "NO_STRETCHED_VIDEO\r\nWINDOWED_MODE\r\n");
    EXPECT_EQ(gScreenWidth, 1280);
    EXPECT_TRUE(nomusic);
    EXPECT_TRUE(gWindowedMode);
    EXPECT_FALSE(gShowSettingsDialog);
    EXPECT_STREQ(FernholtName, "lobby test");
}

TEST_F(SettingsDialog, CancelLeavesTheFileAsItWas)
{
    // Four lines ending in LF: a write would turn them into eleven with CRLF, so even a write
    // without changed choices would show.
    const std::string before = "0\n0\n0\n\"SCREEN_SIZE_X 1024\"\n";
    std::ofstream(path, std::ios::binary) << before;
    answer([](host::DialogPanel& panel) {
        ClickDialogControl(panel, Korva::kSettingsMusic);
        ClickDialogControl(panel, Korva::kSettingsCancel);
    });
    EXPECT_FALSE(Korva::showMeridaneSettingsDialog(path.c_str()));
    EXPECT_EQ(readRaw(path), before);
}

TEST_F(SettingsDialog, TheDelegateRunsTheDialogAndKeepsWhetherItWasCancelled)
{
    GameAppDelegate delegate;
    for (const bool pressOK : {true, false}) {
        SCOPED_TRACE(pressOK ? "OK" : "Cancel");
        // Preset to the opposite of what is expected, so that the check below cannot pass on a
        // value left alone.
        delegate.mPressedCancel = pressOK;
        answer([pressOK](host::DialogPanel& panel) {
            ClickDialogControl(panel, pressOK ? Korva::kSettingsOK : Korva::kSettingsCancel);
        });
        EXPECT_EQ(delegate.showMeridaneSettingsDialog(path.c_str()), pressOK);
        EXPECT_EQ(delegate.mPressedCancel, !pressOK);
    }
}

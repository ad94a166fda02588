/*
 * Exercises mode selection, window building and DirectDraw emulation against fake displays, then
 * once against the display SDL reports. The fixture's tests install a FixedDisplay through
 * useDisplay, which also makes the window object and the IDirectDrawImp7; mode sets on the latter
 * change the window, the display and the global stage, and the assertions read all three. Display,
 * log sink, clock and the DirectDraw display state are process-wide, so SetUp and TearDown put
 * them in place and take them back around each fixture test. The headless test stands outside the
 * fixture and does its own clearing in its last lines.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/dx7/later_surfaces.h"
#include "platform/host/clock.h"
#include "platform/host/display_modes.h"
#include "platform/host/scripted_input.h"
#include "platform/host/system_log.h"
#include "platform/shell/fs_application.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/window_calls.h"

using namespace Windows;
using Korva::IDirectDrawImp7;

namespace {

constexpr host::DisplayID kDisplay = 7;

// A display with the given modes, the window object and a DirectDraw object, on a manual
// clock so that the settling waits of a mode switch take no time.
class GameWindow : public ::testing::Test {
protected:
    // No display or window is made here; a test that needs them calls useDisplay first. The
    // display state is reset before the body runs, so a size left by an earlier test cannot be
    // taken for a result of this one.
    void SetUp() override
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << SDL_GetError();
        host::clock::useManual();
        IDirectDrawImp7::ResetDisplayState();
        // The lambda captures this fixture and appends to its log, so it must not stay installed
        // after the fixture is destroyed. The sink it replaces is kept for TearDown to put back.
        previousSink = host::setSystemLogSink([this](const std::string& l) { log.push_back(l); });
    }
    // The order matters: the DirectDraw and window objects are destroyed while their display is
    // still installed, and the display goes after them. The log sink is swapped back late, so
    // lines written during the destruction still reach a live vector.
    void TearDown() override
    {
        IDirectDrawImp7::ResetDisplayState();
        dd.reset();
        window.reset();
        host::installDisplay(nullptr);
        host::setSystemLogSink(previousSink);
        host::clock::useReal();
    }
    // installDisplay takes over the unique_ptr, so the reference is taken before the move. It
    // stays usable only until another display is installed or TearDown removes this one. The
    // display is in place before the window and DirectDraw objects are constructed.
    host::FixedDisplay& useDisplay(std::vector<host::DisplayMode> modes)
    {
        auto d = std::make_unique<host::FixedDisplay>(kDisplay, std::move(modes));
        host::FixedDisplay& ref = *d;
        host::installDisplay(std::move(d));
        window = std::make_unique<BasicHWNDImpOBJC>("game", 1024, 768);
        dd = std::make_unique<IDirectDrawImp7>();
        return ref;
    }
    // Substring search over the lines collected since SetUp, so a test need not know the prefix or
    // the line ending the logger adds.
    bool logged(const std::string& text) const
    {
        for (const std::string& l : log)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<BasicHWNDImpOBJC> window;
    std::unique_ptr<IDirectDrawImp7> dd;
    std::vector<std::string> log;
    host::SystemLogSink previousSink;
};

// The first entry is also the mode the fixed display starts in: the failed-capture test still
// reads a width of 1024 after asking for 800 x 600.
const std::vector<host::DisplayMode> kModes = {{1024, 768, 32, 60, false},
                                               {800, 600, 32, 60, false}};

} // namespace

TEST(DisplayModes, BestModeByDepthSizeRefreshAndStretch)
{
    host::FixedDisplay d(1, {{640, 480, 16, 60, false},
                             {1024, 768, 32, 60, false},
                             {1280, 1024, 32, 75, false},
                             {1280, 800, 32, 60, true}});
    EXPECT_EQ(d.bestMode(32, 1024, 768)->width, 1024);
    // 1024 x 768 is too small for 1100 x 800, so the choice moves up to a 1280 wide mode. The
    // stretched 1280 x 800 entry is returned only when the last argument asks for it.
    EXPECT_EQ(d.bestMode(32, 1100, 800)->width, 1280);
    EXPECT_EQ(d.bestMode(32, 4000, 4000)->height, 1024); // largest
    EXPECT_EQ(d.bestMode(16, 640, 480)->bitsPerPixel, 16);
    // With a refresh rate given, the exact 1024 x 768 mode drops out because it runs at 60, and
    // the larger mode at 75 is taken. At 85 nothing matches and the result is an empty optional,
    // not the nearest rate.
    EXPECT_EQ(d.bestMode(32, 1024, 768, 75)->width, 1280);
    EXPECT_FALSE(d.bestMode(32, 1024, 768, 85));
    EXPECT_TRUE(d.bestMode(32, 1024, 768, std::nullopt, true)->stretched);
    // Asking for a stretched mode on a display without one gives an empty result; there is no
    // fallback to the unstretched mode of the same size.
    host::FixedDisplay none(2, {{1024, 768, 32, 0, false}});
    EXPECT_FALSE(none.bestMode(32, 1024, 768, std::nullopt, true));
}

TEST_F(GameWindow, SetDisplayModeOpensOnceAndMakesTheStage)
{
    useDisplay(kModes);
    ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
    ASSERT_NE(window->getWindow(), nullptr);
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_NE(Korva::gStage, nullptr);
    EXPECT_FALSE(Korva::GetStageContext().isNone());
    // Held, the first stage outlives the mode set that replaces it: a new stage is another
    // object, not the same address handed out again.
    Korva::IDirect3DDeviceImp7* first = Korva::gStage;
    first->AddRef();
    ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
    EXPECT_EQ(Korva::gStage, first); // nothing changed
    // The full-screen request takes effect at the next mode set, same size or not.
    dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN);
    ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
    EXPECT_NE(Korva::gStage, first);
    // The one reference left is the test's own from AddRef, which shows that the mode set released
    // the stage it replaced. The Release below gives that last one back.
    EXPECT_EQ(first->refCount(), 1) << "the mode set let go of the first stage";
    first->Release();
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_TRUE(host::mainDisplay().isCaptured());
}

TEST_F(GameWindow, FullScreenTakesTheBestModeOfTheDisplay)
{
    useDisplay(kModes);
    dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN);
    // 1280 x 1024 is larger than both modes, so the largest, 1024 x 768, is used. The size must
    // arrive in two places: the window's own record of its mode and the display's current mode.
    ASSERT_EQ(dd->SetDisplayMode(1280, 1024, 16, 0, 0), 0);
    EXPECT_EQ(window->getNow()->mWide, 1024);
    EXPECT_EQ(window->getNow()->mHigh, 768);
    EXPECT_EQ(host::mainDisplay().currentMode().width, 1024);
}

TEST_F(GameWindow, FailedResetIsReportedAndLeavesTheDisplay)
{
    host::FixedDisplay& d = useDisplay(kModes);
    // A non-zero captureError makes the fixed display refuse the capture that full screen needs.
    // The mode set must then return -2020, log the reason, and leave both the display mode and the
    // global size as they were.
    d.captureError = 1001;
    dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN);
    EXPECT_EQ(dd->SetDisplayMode(800, 600, 16, 0, 0), -2020);
    EXPECT_TRUE(logged("Unable to capture displays."));
    EXPECT_FALSE(d.isCaptured());
    EXPECT_EQ(d.currentMode().width, 1024);
    EXPECT_EQ(IDirectDrawImp7::gDisplaySizeX, 0u);
}

TEST_F(GameWindow, NoWindowObjectMeansNoDisplayMode)
{
    // useDisplay is not called here, so no window object exists when the mode is requested and the
    // call has to fail with an error code.
    IDirectDrawImp7 lone;
    EXPECT_EQ(lone.SetDisplayMode(640, 480, 16, 0, 0), -2020);
}

TEST_F(GameWindow, TemporaryWindowedModeComesBackToFullScreen)
{
    useDisplay(kModes);
    dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN);
    ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
    // Each start pushes the current state and each done pops one. The first push leaves full
    // screen, two more fill the stack at depth 3, and the fourth is only logged. Three pops
    // therefore return to full screen, and the fourth finds nothing and is logged too.
    window->startTemporaryWindowedMode();
    EXPECT_FALSE(window->isFullscreen());
    window->startTemporaryWindowedMode();
    window->startTemporaryWindowedMode();
    EXPECT_EQ(window->stackDepth(), 3);
    window->startTemporaryWindowedMode();
    EXPECT_TRUE(logged("push() called when stack full"));
    for (int i = 0; i < 3; ++i)
        window->doneTemporaryWindowedMode();
    EXPECT_TRUE(window->isFullscreen());
    window->doneTemporaryWindowedMode();
    EXPECT_TRUE(logged("pop() called on empty stack"));
}

TEST_F(GameWindow, EnumDisplayModesReportsTheCurrentModeOnce)
{
    useDisplay(kModes);
    int calls = 0;
    DDSURFACEDESC2 seen{};
    struct Ctx {
        int* calls;
        DDSURFACEDESC2* seen;
    } ctx{&calls, &seen};
    // The callback has to convert to a plain function pointer, so the lambda captures nothing and
    // reaches the counter and the copy through the context pointer.
    auto cb = [](DDSURFACEDESC2* d, void* c) -> HRESULT {
        auto* x = static_cast<Ctx*>(c);
        ++*x->calls;
        *x->seen = *d;
        return 0;
    };
    ASSERT_EQ(dd->EnumDisplayModes(0, nullptr, &ctx, cb), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.dwWidth, 1024u);
    EXPECT_EQ(seen.ddpfPixelFormat.dwRGBBitCount, 32u);
    // The mask fields are expected to hold a plain 8, not a shifted bit pattern such as
    // 0x00FF0000. Code that reads them must not use them as masks.
    EXPECT_EQ(seen.ddpfPixelFormat.dwRBitMask, 8u);
    EXPECT_EQ(seen.ddpfPixelFormat.dwRGBAlphaBitMask, 8u);
    ASSERT_NE(seen.lpSurface, nullptr);
    // The description comes with a surface whose reference passes to the receiver, so it is
    // released here.
    static_cast<IDirectDrawSurface7*>(seen.lpSurface)->Release();

    // The window and DirectDraw objects stay while the display under them is exchanged for one
    // with a depth of 25 bits. The enumeration must fail before it calls back, so the counter
    // stays at 0.
    host::installDisplay(std::make_unique<host::FixedDisplay>(
        kDisplay, std::vector<host::DisplayMode>{{640, 480, 24 + 1, 0, false}}));
    calls = 0;
    EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &ctx, cb), -2020);
    EXPECT_EQ(calls, 0);
}

TEST_F(GameWindow, CreateSurfacePicksTheClassFromTheCaps)
{
    useDisplay(kModes);
    struct Case {
        uint32_t flags, caps;
        const char* kind;
    };
    const Case cases[] = {
        {0, 0, "system"},
        {DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, "system"},
        {DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, "video"},
        {DDSD_CAPS, DDSCAPS_ZBUFFER, "plain"},
        {DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, "primary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof(d);
        d.dwFlags = c.flags | DDSD_WIDTH | DDSD_HEIGHT;
        d.ddsCaps.dwCaps = c.caps;
        // The primary surface takes its size from the display, so it is requested as 0 x 0 and the
        // description is expected to come back filled in. The other kinds need a real size.
        d.dwWidth = c.caps & DDSCAPS_PRIMARYSURFACE ? 0 : 32;
        d.dwHeight = c.caps & DDSCAPS_PRIMARYSURFACE ? 0 : 32;
        IDirectDrawSurface7* s = nullptr;
        ASSERT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
        const std::string kind = c.kind;
        if (kind == "primary") {
            EXPECT_NE(dynamic_cast<Korva::IDirectDrawFrontSurfaceImp7*>(s), nullptr);
            EXPECT_EQ(d.dwWidth, 800u); // no window open yet: 800 x 600
            EXPECT_EQ(IDirectDrawImp7::gDisplaySizeY, 600u);
        } else if (kind == "video") {
            EXPECT_NE(dynamic_cast<Korva::IDirectDrawGLSurfaceImp7*>(s), nullptr);
        } else if (kind == "system") {
            EXPECT_NE(dynamic_cast<Korva::IDirectDrawStandardSurfaceImp7*>(s), nullptr);
        } else {
            // For a depth buffer only the negative is checked: it must not be the class used for
            // system memory.
            EXPECT_EQ(dynamic_cast<Korva::IDirectDrawStandardSurfaceImp7*>(s), nullptr);
        }
        s->Release();
    }
}

// The game's own order on the machine's display (SDL's, off screen in a headless run): the
// window handle first, then the display mode builds the real window, whose view takes the
// player's keys.
TEST(GameWindowHeadless, CreateWindowThenSetDisplayModeBuildsTheRealWindow)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    IDirectDrawImp7::ResetDisplayState();
    FSApplication app;
    GameAppDelegate delegate;
    app.setDelegate(&delegate);

    HWND handle = CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, 1024, 768, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    // The handle is the window object's own address, which is why the cast is valid and why the
    // object can be deleted through it at the end.
    BasicHWNDImpOBJC* windowObject = reinterpret_cast<BasicHWNDImpOBJC*>(handle);
    EXPECT_EQ(windowObject, Korva::getGameWindowWrapper());
    EXPECT_EQ(windowObject->getWindow(), nullptr); // not before the display mode

    IDirectDrawImp7 dd;
    ASSERT_EQ(dd.SetCooperativeLevel(handle, DDSCL_NORMAL), 0);
    ASSERT_EQ(dd.SetDisplayMode(1024, 768, 16, 0, 0), 0);
    ASSERT_NE(windowObject->getWindow(), nullptr);
    ASSERT_NE(windowObject->getTheView(), nullptr);
    EXPECT_EQ(Korva::getMainWindow(), windowObject->getWindow());
    EXPECT_FALSE(windowObject->isFullscreen());
    EXPECT_NE(Korva::gStage, nullptr);
    RECT rect{};
    GetWindowRect(handle, &rect);
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_EQ(rect.bottom - rect.top, 768);

    // A key without a window of its own goes to the game window's view, which posts it.
    clearWindowMessages();
    // The flag is global, so it is set back straight after the one event. With it off, the key
    // press ends up in the message queue that is read below.
    Korva::gNormalEvents = false;
    app.sendEvent(host::script::key(true, U'a', U'a'));
    Korva::gNormalEvents = true;
    std::vector<UINT> posted;
    for (tagMSG msg; GetMessageA(&msg, nullptr, 0, 0);)
        posted.push_back(msg.message);
    // The order counts as well as the content: this platform posts the character before the
    // key-down message.
    EXPECT_EQ(posted, (std::vector<UINT>{WM_CHAR, WM_KEYDOWN}));

    // The display state is reset while the window still exists. close() then clears the registered
    // wrapper but does not free the object, so the test deletes it.
    IDirectDrawImp7::ResetDisplayState();
    windowObject->close();
    EXPECT_EQ(Korva::getGameWindowWrapper(), nullptr);
    delete windowObject;
}

#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/host/display_modes.h"
#include "platform/host/gl_context.h"
#include "platform/win32/message_queue.h"

namespace host {
class Window;
}
class GameOpenGLView;
class GameSubWindow;

// One screen configuration.
struct ScreenState {
    bool mFullscreen = false;
    int mRefreshRate = 0;
    bool mForceSync = false;
    int mWide = 0;
    int mHigh = 0;
    int mColorBits = 0;
    int mDepthBits = 0;
    int mStencilBits = 0;
    int mAntiAlias = 0;
    bool mStretched = false;
    std::optional<host::DisplayMode> mFullMode;
    long mRendererID = 0;

    bool operator==(const ScreenState&) const = default;
};

// The window object behind the game's one window handle: the window, its view, the window and
// full-screen contexts, and in full screen the captured display in its switched mode. Made by
// CreateWindowExA; the window itself is built when the game first sets a display mode.
class BasicHWNDImpOBJC {
public:
    // Becomes the current window object.
    BasicHWNDImpOBJC(const char* title, int width, int height);
    ~BasicHWNDImpOBJC();
    BasicHWNDImpOBJC(const BasicHWNDImpOBJC&) = delete;
    BasicHWNDImpOBJC& operator=(const BasicHWNDImpOBJC&) = delete;

    // Opens at a size and mode; false when the state could not be prepared or the reset
    // failed (the display is then back as it was).
    bool openOnAdapter(host::DisplayID display, double width, double height, int depth,
                       bool fullscreen, int rate, bool sync, int fsaa, bool stretched);
    bool openOnAdapter(host::DisplayID display, double width, double height, int depth,
                       bool fullscreen);

    bool resetToState(const ScreenState& state, host::DisplayID display);
    void prepareForReset();
    void startTemporaryWindowedMode();
    void doneTemporaryWindowedMode();
    // Gives the display back, lets go of the window, view and contexts, and stops being the
    // current window object.
    void close();
    void present();

    static bool prepareScreenStateForUse(ScreenState& state, host::DisplayID display);
    static std::unique_ptr<host::GLPixelFormat> createPixelFormatForState(const ScreenState& state,
                                                                          host::DisplayID display,
                                                                          bool doubleBuffer,
                                                                          bool fullscreen);

    bool isFullscreen() const { return now.mFullscreen; }
    GameOpenGLView* getTheView() const { return theView.get(); }
    GameOpenGLView* renderView() const { return theView.get(); }
    GameOpenGLView* getResponder() const { return theView.get(); }
    GameSubWindow* getWindow() const { return window.get(); }
    GameSubWindow* getGameWindow() const { return window.get(); }
    host::DisplayID getDisplay() const { return display; }
    const ScreenState* getNow() const { return &now; }
    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    const std::string& getName() const { return mName; }
    host::GLContext* getContext() const { return context; }
    host::GLContext* getFullscreenContext() const { return fullscreenContext.get(); }
    int stackDepth() const { return stateUsed; }

private:
    void makeToState(const ScreenState& state, host::DisplayID display);
    void changeToState(const ScreenState& state, host::DisplayID display);
    void glReset(const ScreenState& state);
    void UnhideOpenGL();
    void registerStage();

    host::DisplayID display = 0;
    std::unique_ptr<GameSubWindow> window;
    std::unique_ptr<GameOpenGLView> theView;
    host::GLContext* context = nullptr;
    std::unique_ptr<host::GLContext> windowContext;
    std::unique_ptr<host::GLContext> fullscreenContext;
    std::optional<host::DisplayMode> originalDisplayMode;
    ScreenState now;
    ScreenState stateStack[3];
    int stateUsed = 0;
    int mWidth;
    int mHeight;
    std::string mName;
    bool firstTimeEver = true;
};

// The current window object, or null.
extern BasicHWNDImpOBJC* gLastWind;

namespace Korva {

BasicHWNDImpOBJC* getGameWindowWrapper();
// The current window object's window, or null.
host::Window* getMainWindow();
// Presents the current window object's frame.
void presentScreen();

} // namespace Korva

/*
 * Opens, switches, presents and closes the game's window. prepareScreenStateForUse turns a request
 * into a usable state; resetToState then undoes the old mode, captures and switches the display
 * for full screen, and builds or alters the window. makeToState creates the view, the window and
 * both contexts, after which changeToState just swaps the context that draws. now and display
 * describe the mode in force, and prepareForReset reads them to undo it, so it has to run before
 * they are overwritten. gLastWind is the window object that presentScreen draws with.
 */
#include "platform/shell/game_window.h"

#include <GL/gl.h>
#include <SDL.h>

#include "platform/host/application.h"
#include "platform/host/frame_tap.h"
#include "platform/host/script_file.h"
#include "platform/render/our_context.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_view.h"
#include "platform/shell/shell_services.h"
#include "platform/support/logging.h"
#include "platform/support/os_except.h"

BasicHWNDImpOBJC* gLastWind = nullptr;

namespace Korva {

BasicHWNDImpOBJC* getGameWindowWrapper()
{
    return gLastWind;
}

host::Window* getMainWindow()
{
    return gLastWind ? gLastWind->getWindow() : nullptr;
}

void presentScreen()
{
    if (gLastWind)
        gLastWind->present();
}

} // namespace Korva

using namespace Korva;

namespace {

KORVA_FILE_LOGGER(gLog);

// Holds the application lock for a scope.
struct OSAccess {
    // resetToState holds this while prepareForReset takes it again, so beginOSAccess has to allow
    // nesting.
    OSAccess() { beginOSAccess(); }
    ~OSAccess() { endOSAccess(); }
};

host::Display& displayOrMain(host::DisplayID id)
{
    // An id without a display falls back to the main one, so callers get a usable reference.
    host::Display* d = host::displayForID(id);
    return d ? *d : host::mainDisplay();
}

} // namespace

BasicHWNDImpOBJC::BasicHWNDImpOBJC(const char* title, int width, int height)
    : mWidth(width), mHeight(height), mName(title ? title : "")
{
    // The first window object makes the lock; later ones find it in place.
    if (!gSuspendLock)
        gSuspendLock = new std::mutex;
    gLastWind = this;
}

BasicHWNDImpOBJC::~BasicHWNDImpOBJC()
{
    close();
}

bool BasicHWNDImpOBJC::openOnAdapter(host::DisplayID d, double width, double height, int depth,
                                     bool fullscreen, int rate, bool sync, int fsaa, bool stretched)
{
    ScreenState s;
    s.mFullscreen = fullscreen;
    s.mWide = static_cast<int>(width);
    s.mHigh = static_cast<int>(height);
    s.mColorBits = depth;
    // -1 leaves the depth to prepareScreenStateForUse, which starts at 24.
    s.mDepthBits = -1;
    s.mRefreshRate = rate;
    s.mForceSync = sync;
    s.mAntiAlias = fsaa;
    s.mStretched = stretched;
    // Preparation fills in mFullMode, which resetToState dereferences in full screen, so an
    // unprepared full-screen state must not get there.
    if (!prepareScreenStateForUse(s, d))
        return false;
    return resetToState(s, d);
}

bool BasicHWNDImpOBJC::openOnAdapter(host::DisplayID d, double width, double height, int depth,
                                     bool fullscreen)
{
    return openOnAdapter(d, width, height, depth, fullscreen, 0, true, 0, false);
}

std::unique_ptr<host::GLPixelFormat>
BasicHWNDImpOBJC::createPixelFormatForState(const ScreenState& s, host::DisplayID d,
                                            bool doubleBuffer, bool fullscreen)
{
    host::GLPixelFormatAttributes a;
    a.fullscreen = fullscreen;
    a.colorBits = s.mColorBits;
    a.depthBits = s.mDepthBits;
    a.stencilBits = s.mStencilBits;
    a.samples = s.mAntiAlias;
    a.doubleBuffer = doubleBuffer;
    a.rendererID = s.mRendererID;
    a.screen = d;
    return host::GLPixelFormat::choose(a);
}

// Edits s in place until it describes something the display offers. A windowed state needs a size;
// a full-screen one takes its size from the mode found.
bool BasicHWNDImpOBJC::prepareScreenStateForUse(ScreenState& s, host::DisplayID d)
{
    host::Display& disp = displayOrMain(d);
    host::DisplayMode mode;
    if (s.mFullscreen) {
        std::optional<host::DisplayMode> best;
        // The search loosens step by step: a stretched mode if asked for, then the requested rate
        // unless it is 0, then a search that names no rate.
        if (s.mStretched)
            best = disp.bestMode(s.mColorBits, s.mWide, s.mHigh, s.mRefreshRate, true);
        if (!best && s.mRefreshRate != 0)
            best = disp.bestMode(s.mColorBits, s.mWide, s.mHigh, s.mRefreshRate);
        if (!best)
            best = disp.bestMode(s.mColorBits, s.mWide, s.mHigh);
        if (!best)
            return false; // "Cannot find a fullscreen display mode!"
        s.mFullMode = best;
        // The mode may differ in size from the request; taking its size keeps the viewport and the
        // view's bounds in step with the display.
        s.mWide = best->width;
        s.mHigh = best->height;
        mode = *best;
    } else {
        if (s.mWide == 0 || s.mHigh == 0)
            return false;
        mode = disp.currentMode();
    }
    s.mColorBits = mode.bitsPerPixel;
    if (s.mDepthBits == -1)
        s.mDepthBits = 24;

    // The formats made from here on are probes and are dropped at once. Quality is given up in a
    // fixed order until one is found: samples, then stencil, then depth. A request for 8 samples
    // tries 8, 4, 2 and 0; after that the stencil goes to 0, and a depth of 24 drops to 16, then
    // 0.
    if (createPixelFormatForState(s, 0, true, false))
        return true;
    if (s.mAntiAlias != 0) {
        for (int aa : {4, 2, 0}) {
            s.mAntiAlias = aa;
            if (createPixelFormatForState(s, 0, true, false))
                return true;
        }
    }
    s.mStencilBits = 0;
    if (createPixelFormatForState(s, 0, true, false))
        return true;
    if (s.mDepthBits != 0) {
        for (int depthBits : {16, 0}) {
            s.mDepthBits = depthBits;
            if (createPixelFormatForState(s, 0, true, false))
                return true;
        }
    }
    return true;
}

bool BasicHWNDImpOBJC::resetToState(const ScreenState& state, host::DisplayID d)
{
    OSAccess access;
    host::Display& disp = displayOrMain(d);
    bool captured = false;
    try {
        // Has to come first: it undoes the old mode from now and display, which are replaced
        // below. With the old full-screen mode gone, currentMode then yields the mode to return to
        // later.
        prepareForReset();
        if (window)
            gLog.info("Order out window...");
        now = state;
        display = d;
        originalDisplayMode = disp.currentMode();
        if (state.mFullscreen) {
            gLog.info("Capture displays...");
            if (int err = disp.capture())
                throw osExcept("Unable to capture displays.", err, __FILE__, __LINE__);
            // Set once the capture has succeeded, so the catch block releases the display just
            // when it is held.
            captured = true;
            disp.hideCursor();
            gLog.info("switching modes...");
            if (context == fullscreenContext.get() && context)
                context->clearDrawable();
            if (int err = disp.switchToMode(*state.mFullMode))
                throw osExcept("Unable to change inDisplay mode.", err, __FILE__, __LINE__);
            disp.showCursor();
            // The cursor was shown through the display and not through the view, so the view's
            // record is set by hand; updateMouseTo compares against it.
            if (theView)
                theView->resetSystemCursorFlagTo(true);
            giveOSTime(2000);
        }
        // A first open, a reopen after close, or a build that failed before context was set goes
        // through makeToState.
        if (window && theView && context)
            changeToState(state, d);
        else
            makeToState(state, d);

        gLog.info("make visible...");
        if (window->drawable())
            SDL_ShowWindow(window->drawable());
        window->makeKeyAndOrderFront();
        window->setFirstResponder(theView.get());
        firstTimeEver = false;

        context->makeCurrent();
        // The swap interval and the GL calls in glReset act on the current context, hence
        // makeCurrent before them.
        context->setSwapInterval(now.mForceSync ? 1 : 0);
        gLog.info("gl reset...");
        glReset(now);
        context->flushBuffer();
        host::GLContext::clearCurrent();
        // The context was let go directly and not through OurContext, so the record of the last
        // used context is told too.
        ForgetLastUsedContext(OurContext());
        gLog.info("done.");
        return true;
    } catch (const std::exception& e) {
        gLog.error(e);
        if (captured) {
            if (fullscreenContext)
                fullscreenContext->clearDrawable();
            if (originalDisplayMode)
                disp.switchToMode(*originalDisplayMode);
            disp.release();
            disp.showCursor();
        }
        // The display is no longer captured, so the next prepareForReset must not take the
        // full-screen path and release it again.
        now.mFullscreen = false;
        return false;
    }
}

// Needs a current context. It leaves the modelview matrix selected and clears just the buffers the
// state has.
void BasicHWNDImpOBJC::glReset(const ScreenState& s)
{
    glFrontFace(GL_CW);
    glViewport(0, 0, s.mWide, s.mHigh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (s.mAntiAlias)
        glEnable(0x809D); // GL_MULTISAMPLE
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (s.mDepthBits)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (s.mStencilBits)
        mask |= GL_STENCIL_BUFFER_BIT;
    glClear(mask);
    glFlush();
}

// Reports failure by throwing, which resetToState catches. Both contexts are made up front,
// whichever mode was asked for, so that changeToState can switch later without building anything.
// The windowed one comes first because the full-screen one is created with it.
void BasicHWNDImpOBJC::makeToState(const ScreenState& s, host::DisplayID d)
{
    auto windowed = createPixelFormatForState(s, d, true, false);
    if (!windowed)
        throw osExcept("Unable to find a pixel format matching these specifications.", -1, __FILE__,
                       __LINE__);
    windowContext = host::GLContext::create(*windowed, nullptr);
    if (!windowContext)
        throw osExcept("Unable to create OpenGL context.", -1, __FILE__, __LINE__);
    auto full = createPixelFormatForState(s, d, true, true);
    if (!full)
        throw osExcept("Unable to find fullscreen pixel format matching these specifications.", -1,
                       __FILE__, __LINE__);
    fullscreenContext = host::GLContext::create(*full, windowContext.get());
    if (!fullscreenContext)
        throw osExcept("Unable to create fullscreen OpenGL context.", -1, __FILE__, __LINE__);

    theView = std::make_unique<GameOpenGLView>();
    gLog.info("creating window...");
    window = std::make_unique<GameSubWindow>(s.mWide, s.mHigh);
    if (!window->createDrawable(windowed->attributes(), s.mWide, s.mHigh))
        throw osExcept("Unable to create the theView view.", -1, __FILE__, __LINE__);
    window->setContentView(theView.get());
    theView->viewDidMoveToWindow(window.get());
    theView->setBounds(s.mWide, s.mHigh);
    window->makeKeyAndOrderFront();

    context = s.mFullscreen ? fullscreenContext.get() : windowContext.get();
    context->setView(window->drawable());
    if (s.mFullscreen)
        SDL_SetWindowFullscreen(window->drawable(), SDL_WINDOW_FULLSCREEN);
    now = s;
    // Set after the copy, which would overwrite it. UnhideOpenGL below reads now and display, so
    // both must be in place before it runs.
    now.mRendererID = windowed->rendererID();
    display = d;
    registerStage();
    context->makeCurrent();
    UnhideOpenGL();
}

// Reuses the window, view and contexts. In both branches the old context lets go of the drawable
// before the new one takes it. now and display were already set by resetToState.
void BasicHWNDImpOBJC::changeToState(const ScreenState& s, host::DisplayID)
{
    if (s.mFullscreen) {
        gLog.info("altering for inState->mFullscreen...");
        if (context)
            context->clearDrawable();
        window->setContentSize(s.mWide, s.mHigh);
        context = fullscreenContext.get();
        context->setView(window->drawable());
        SDL_SetWindowFullscreen(window->drawable(), SDL_WINDOW_FULLSCREEN);
    } else {
        gLog.info("altering for windowed...");
        // Leaving full screen first lets the size and the centring below apply to an ordinary
        // window.
        SDL_SetWindowFullscreen(window->drawable(), 0);
        if (context)
            context->clearDrawable();
        window->setContentSize(s.mWide, s.mHigh);
        context = windowContext.get();
        context->setView(window->drawable());
        window->center();
    }
    theView->setBounds(s.mWide, s.mHigh);
    registerStage();
    context->makeCurrent();
}

void BasicHWNDImpOBJC::registerStage()
{
    OurContext c;
    c.SetCocoa(context);
    SetStageContext(c);
    c.use(false);
}

// Covers the start of full screen with black: fade out, wait, then fade back in. If the fader
// can't be had, just the wait remains. Windowed mode returns at once.
void BasicHWNDImpOBJC::UnhideOpenGL()
{
    if (!now.mFullscreen)
        return;
    host::Display& disp = displayOrMain(display);
    const bool faded = disp.reserveFader(15.0) && disp.fadeToBlack(0.5, true);
    context = fullscreenContext.get();
    giveOSTime(1000);
    if (faded) {
        disp.fadeFromBlack(2.0, false);
        disp.releaseFader();
    }
}

// Undoes the mode that now describes: a windowed state just has its window hidden, while full
// screen also gets its display mode restored and the display released. now itself is left as it
// was, so the caller has to set the new state afterwards.
void BasicHWNDImpOBJC::prepareForReset()
{
    OSAccess access;
    gLog.info("prepareForReset start");
    gLog.info("prepareForReset stuff");
    if (window && window->drawable())
        SDL_HideWindow(window->drawable());
    if (now.mFullscreen) {
        host::Display& disp = displayOrMain(display);
        if (context == fullscreenContext.get() && context)
            context->clearDrawable();
        disp.restoreColorSettings();
        if (originalDisplayMode)
            disp.switchToMode(*originalDisplayMode);
        disp.release();
        disp.showCursor();
    }
    gLog.info("prepareForReset ending");
}

// Saves the state even when it is already windowed, so doneTemporaryWindowedMode finds a matching
// entry. The newest sits at index 0: with A stored, pushing B leaves B, A. Three entries fit; a
// further call logs an error and changes nothing.
void BasicHWNDImpOBJC::startTemporaryWindowedMode()
{
    if (stateUsed >= 3) {
        gLog.error("push() called when stack full");
        return;
    }
    for (int i = stateUsed; i > 0; --i)
        stateStack[i] = stateStack[i - 1];
    stateStack[0] = now;
    ++stateUsed;
    if (now.mFullscreen) {
        ScreenState windowed = now;
        windowed.mFullscreen = false;
        if (prepareScreenStateForUse(windowed, display))
            resetToState(windowed, display);
    }
}

void BasicHWNDImpOBJC::doneTemporaryWindowedMode()
{
    if (stateUsed == 0) {
        gLog.error("pop() called on empty stack");
        return;
    }
    const ScreenState top = stateStack[0];
    // Equal states mean the mode did not change since the push, as when the game was windowed
    // already, so no reset is needed.
    if (!(top == now))
        resetToState(top, display);
    now = top;
    for (int i = 0; i + 1 < stateUsed; ++i)
        stateStack[i] = stateStack[i + 1];
    --stateUsed;
}

void BasicHWNDImpOBJC::close()
{
    // A newer window object may have taken this place and must stay current.
    if (gLastWind == this)
        gLastWind = nullptr;
    // Lets the destructor's call after an explicit close, or on a window that was not opened, end
    // here.
    if (!window && !context)
        return;
    gLog.info("close start, calling prepareForReset");
    prepareForReset();
    gLog.info("close continues, calling prepareForReset");
    OSAccess access;
    OurContext c;
    c.SetCocoa(context);
    // Done while the pointers still name live contexts, before the resets below free them.
    ForgetLastUsedContext(c);
    ForgetLastUsedContext(OurContext(windowContext.get()));
    ForgetLastUsedContext(OurContext(fullscreenContext.get()));
    host::GLContext::clearCurrent();
    if (context)
        context->clearDrawable();
    context = nullptr;
    // The full-screen context goes before the windowed one it was created with, and the window
    // before the view it was given as a plain pointer.
    fullscreenContext.reset();
    windowContext.reset();
    window.reset();
    theView.reset();
    now = ScreenState();
    gLog.info("close done");
}

void BasicHWNDImpOBJC::present()
{
    if (!context)
        return;
    // Through the context record, so that the next switch to another context is not skipped.
    OurContext c;
    c.SetCocoa(context);
    c.use(true);
    // The capture comes before flushBuffer because the back buffer's contents are undefined after
    // a swap.
    if (host::frameTap::wanted() && context->view()) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(context->view(), &width, &height);
        host::frameTap::capture(width, height);
    }
    context->flushBuffer();
    host::script::notePresent();
}

/*
 * Ties the game's window object to an SDL window. `createDrawable` makes the SDL window and
 * registers its ID with the application, and the destructor undoes both. Whenever the SDL window
 * is replaced, the registration must follow, because the new one has its own ID. Size changes are
 * written to the frame by the caller's values, while the position is read back from SDL.
 */
#include "platform/shell/game_sub_window.h"

#include <SDL.h>

#include <cstring>

#include "platform/host/application.h"

GameSubWindow::GameSubWindow(double width, double height) : host::Window(width, height) {}

GameSubWindow::~GameSubWindow()
{
    if (mDrawable) {
        // The registration is removed first, since the ID can only be asked of a window that still
        // exists.
        if (host::Application* app = host::Application::shared())
            app->registerSdlWindow(SDL_GetWindowID(mDrawable), nullptr);
        SDL_DestroyWindow(mDrawable);
    }
}

void GameSubWindow::sendEvent(const host::Event& event)
{
    // Without a content view, wheel events take the standard path like the others.
    if (event.type == host::EventType::ScrollWheel && contentView()) {
        contentView()->scrollWheel(event);
        return;
    }
    host::Window::sendEvent(event);
}

bool GameSubWindow::createDrawable(const host::GLPixelFormatAttributes& attributes, int width,
                                   int height)
{
    // SDL reads the GL attributes when it creates the window, so they must be set beforehand.
    host::applyGLAttributes(attributes);
    mDrawable = SDL_CreateWindow("Sunderlines", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_OPENGL);
    // On failure nothing is registered and the frame keeps its old size.
    if (!mDrawable)
        return false;
    if (host::Application* app = host::Application::shared())
        app->registerSdlWindow(SDL_GetWindowID(mDrawable), this);
    host::Rect f = frame();
    f.width = width;
    f.height = height;
    setFrame(f);
    noteFrame();
    return true;
}

// Without an SDL window only the frame changes. Offscreen, an unchanged size keeps the existing
// window, so its surface and ID stay as they are.
void GameSubWindow::setContentSize(int width, int height)
{
    if (mDrawable) {
        int oldWidth = 0, oldHeight = 0;
        SDL_GetWindowSize(mDrawable, &oldWidth, &oldHeight);
        const char* driver = SDL_GetCurrentVideoDriver();
        // An offscreen window keeps the drawing surface it was made with: a new size needs a
        // new window.
        if (driver != nullptr && std::strcmp(driver, "offscreen") == 0 &&
            (oldWidth != width || oldHeight != height)) {
            // The context must let go of the window before it is destroyed. `OurContext::use` then
            // finds that the current context has changed and switches again, even to the context
            // it used last.
            if (SDL_GL_GetCurrentWindow() == mDrawable)
                SDL_GL_MakeCurrent(nullptr, nullptr);
            if (host::Application* app = host::Application::shared())
                app->registerSdlWindow(SDL_GetWindowID(mDrawable), nullptr);
            SDL_DestroyWindow(mDrawable);
            mDrawable = SDL_CreateWindow("Sunderlines", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
            // If the new window cannot be made, `mDrawable` stays null: the frame still takes the
            // new size, and later calls to `center` do nothing.
            if (mDrawable != nullptr)
                if (host::Application* app = host::Application::shared())
                    app->registerSdlWindow(SDL_GetWindowID(mDrawable), this);
        } else {
            SDL_SetWindowSize(mDrawable, width, height);
        }
    }
    host::Rect f = frame();
    f.width = width;
    f.height = height;
    setFrame(f);
    noteFrame();
}

void GameSubWindow::center()
{
    if (!mDrawable)
        return;
    SDL_SetWindowPosition(mDrawable, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    noteFrame();
}

// Updates the position only and leaves the size alone, so it can follow a size change without
// undoing it.
void GameSubWindow::noteFrame()
{
    if (!mDrawable)
        return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(mDrawable, &x, &y);
    host::Rect f = frame();
    f.x = x;
    f.y = y;
    setFrame(f);
}

#pragma once

#include "platform/host/gl_context.h"
#include "platform/host/window.h"

struct SDL_Window;

// The game window's own class: wheel events go straight to the view.
class GameSubWindow : public host::Window {
public:
    GameSubWindow(double width, double height);
    ~GameSubWindow() override;
    void sendEvent(const host::Event& event) override;

    SDL_Window* drawable() const { return mDrawable; }
    bool createDrawable(const host::GLPixelFormatAttributes& attributes, int width, int height);
    void setContentSize(int width, int height);
    // Centres the window on its display.
    void center();

private:
    // The frame takes the position the system gave the window.
    void noteFrame();

    SDL_Window* mDrawable = nullptr;
};

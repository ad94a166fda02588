#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/host/responder.h"

namespace host {
class Window;
class RepeatingTimer;
} // namespace host

// The game view: fills the game window, turns the player's mouse and key events into the
// game's window messages (handle -4) and owns the pointer: whether the game owns it and whether
// the system cursor shows.
class GameOpenGLView : public host::Responder {
public:
    GameOpenGLView();
    ~GameOpenGLView() override;

    // Placed in a window: start values, and the mouse watch every second on the main run loop.
    void viewDidMoveToWindow(host::Window* window);
    host::Window* window() const { return mWindow; }
    void setBounds(double width, double height)
    {
        mWidth = width;
        mHeight = height;
    }
    double width() const { return mWidth; }
    double height() const { return mHeight; }

    bool cursorVisible() const { return mWantVisible; }
    bool canUseBigCursors() const { return mBigMouse; }
    bool ownMouse() const { return mOwnMouse; }
    bool systemMouseVisible() const { return mSystemMouseVisible; }
    void setCursorVisible(bool visible);
    void setCursor(const void* cursor);
    void resetSystemCursorFlagTo(bool visible) { mSystemMouseVisible = visible; }

    void keyDown(const host::Event& e) override;
    void keyUp(const host::Event& e) override;
    void flagsChanged(const host::Event& e) override;
    void mouseDown(const host::Event& e) override;
    void mouseUp(const host::Event& e) override;
    void rightMouseDown(const host::Event& e) override;
    void rightMouseUp(const host::Event& e) override;
    void mouseMoved(const host::Event& e) override;
    void mouseDragged(const host::Event& e) override;
    void rightMouseDragged(const host::Event& e) override;
    void scrollWheel(const host::Event& e) override;

    void updateMouseTo(double x, double y, bool stayLocked);
    void watchMouse();
    void handleKey(char32_t key, char32_t typed, bool down, uint32_t flags);
    void addWindowMessageForModifiers(uint32_t flags);

    // Command 1, Control 2, Shift 4, Option 8.
    static int convertModifiers(uint32_t flags);
    static int DInputScanCodeFromUnicode(char32_t c, bool wasNumPad);

    // Where the mouse is and which modifiers are held, read outside the event stream.
    std::function<bool(double& x, double& y)> currentMouseLocation;
    std::function<uint32_t()> currentModifierFlags;

private:
    void postMouse(uint32_t message, uint32_t wParam, double x, double y);
    void showSystemCursor(bool show);

    host::Window* mWindow = nullptr;
    double mWidth = 0.0;
    double mHeight = 0.0;
    bool mHardwareMouse = true;
    bool mBigMouse = true;
    bool mWantVisible = true;
    const void* mCurCursor = nullptr;
    std::mutex mMouseLock;
    bool mOwnMouse = false;
    bool mWasRightClick = false;
    bool mIsLeftDown = false;
    bool mIsRightDown = false;
    bool mSystemMouseVisible = true;
    uint32_t mWinMsgKnownModifierKeys = 0;
    std::shared_ptr<host::RepeatingTimer> mMouseTimer;
};

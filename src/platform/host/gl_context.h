#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/display_modes.h"

struct SDL_Window;

// OpenGL pixel formats and contexts over SDL and Mesa. A context lives on a hidden drawable of
// its own until it is joined to a view (the game window); an off-screen context draws into a
// block of pixel memory.

namespace host {

struct GLPixelFormatAttributes {
    bool fullscreen = false;
    bool singleRenderer = true;
    bool noRecovery = true;
    int colorBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int samples = 0; // multisample count, 0 = none
    bool doubleBuffer = false;
    bool accelerated = true;
    long rendererID = 0;  // 0 = any
    DisplayID screen = 0; // 0 = any display
    bool offscreen = false;
};

class GLPixelFormat {
public:
    // The format for these attributes, or null when the renderer offers none.
    static std::unique_ptr<GLPixelFormat> choose(const GLPixelFormatAttributes& attributes);

    const GLPixelFormatAttributes& attributes() const { return mAttributes; }
    // The id of the renderer that serves this format.
    long rendererID() const;

private:
    explicit GLPixelFormat(const GLPixelFormatAttributes& a) : mAttributes(a) {}
    GLPixelFormatAttributes mAttributes;
};

class GLContext {
public:
    // A context for the format sharing its objects with `share` (may be null); null when the
    // context cannot be made.
    static std::unique_ptr<GLContext> create(const GLPixelFormat& format, GLContext* share);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes this the current context of the calling thread.
    void makeCurrent();
    static void clearCurrent();
    // Leaves the raw context current but no context object (a raw context made current alone).
    static void forgetCurrent();
    // The current context made through this layer, or null.
    static GLContext* current();
    // The context whose raw SDL context this is, or null.
    static GLContext* fromRaw(void* rawContext);
    // True while the context object exists.
    static bool alive(const GLContext* context);
    // Deletes the raw context and drawable of every context object before the video system
    // goes; the objects stay, empty, for their owners to delete.
    static void releaseAll();

    // Joins the context to a window's drawable; null takes it back to its own hidden one.
    void setView(SDL_Window* view);
    SDL_Window* view() const { return mView; }
    void clearDrawable() { setView(nullptr); }

    // Swaps the buffers of a double-buffered context, else flushes.
    void flushBuffer();
    void setSwapInterval(int interval);
    void update() {}

    // Off-screen drawing into `pixels` (rows `rowBytes` apart, top row first, 16 bits 1-5-5-5
    // or 32 bits RGBA by `bitsPerPixel`).
    bool setOffScreen(void* pixels, int width, int height, int rowBytes, int bitsPerPixel);
    // Waits for GL and, off screen, copies the drawing into the pixel memory.
    void finish();

    void* raw() const { return mContext; }
    const GLPixelFormatAttributes& attributes() const { return mAttributes; }

private:
    GLContext() = default;
    SDL_Window* drawable() const { return mView ? mView : mOwnDrawable; }

    GLPixelFormatAttributes mAttributes;
    SDL_Window* mOwnDrawable = nullptr;
    SDL_Window* mView = nullptr;
    void* mContext = nullptr;

    void* mPixels = nullptr;
    int mOffWidth = 0, mOffHeight = 0, mOffRowBytes = 0, mOffBits = 0;
    unsigned mFramebuffer = 0, mColorBuffer = 0, mDepthBuffer = 0;
};

// Applies the attributes to SDL's GL settings for the next window or context.
void applyGLAttributes(const GLPixelFormatAttributes& attributes);

} // namespace host

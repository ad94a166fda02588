/*
 * Creates OpenGL contexts on SDL windows and keeps track of which one is current.
 * GLPixelFormat::choose() proves a format by making a throwaway window and context, and
 * GLContext::create() then builds the real context with its own hidden window. A context can draw
 * to a view or into a framebuffer whose pixels finish() copies to the caller's memory. Live
 * contexts are registered by their raw SDL handle, which serves fromRaw(), alive() and
 * releaseAll(). Methods that switch contexts for a moment put the former one back.
 */
#include "platform/host/gl_context.h"

// Must come before the GL headers, which declare the framebuffer functions only when it is set.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <map>
#include <vector>

namespace host {

namespace {

// Kept for each thread, as a GL context is current for one thread at a time.
thread_local GLContext* tCurrent = nullptr;
// Does not own the contexts: create() adds an entry, and the destructor or releaseAll() removes
// it.
std::map<void*, GLContext*> gByRaw;

SDL_Window* makeDrawable(const GLPixelFormatAttributes& a, int width, int height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // SDL reads the attributes when it creates the window, so they are set first.
    applyGLAttributes(a);
    return SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

// Hashes the renderer's name into a number. The mask keeps 31 bits and the final | 1 rules out 0,
// which stands for an unknown renderer. The name "A" gives 5381 * 33 + 65 = 177638, then 177639.
long rendererIDOfCurrent()
{
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r)
        return 0;
    unsigned long h = 5381;
    for (; *r; ++r)
        h = h * 33 + static_cast<unsigned char>(*r);
    return static_cast<long>((h & 0x7fffffff) | 1);
}

long gRendererID = 0;

} // namespace

void applyGLAttributes(const GLPixelFormatAttributes& a)
{
    // SDL's attributes are global, so values from an earlier format would otherwise leak into this
    // one. This also clears the sharing flag, which is why create() sets that only after making
    // its window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // 24 and 32 bits ask for 8 per channel, 16 asks for 5, and 0 sets no minimum.
    const int channel = a.colorBits >= 24 ? 8 : (a.colorBits > 0 ? 5 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, a.doubleBuffer ? 1 : 0);
    // Mesa's software renderer is the only one there may be; do not insist on hardware.
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, -1);
}

std::unique_ptr<GLPixelFormat> GLPixelFormat::choose(const GLPixelFormatAttributes& attributes)
{
    // The check applies only once a renderer is known and the caller names one; a 0 on either side
    // lets the request through.
    if (attributes.rendererID != 0 && gRendererID != 0 && attributes.rendererID != gRendererID)
        return nullptr;
    // A format exists when a drawable and a context can be made with it.
    SDL_Window* probe = makeDrawable(attributes, 1, 1);
    if (!probe)
        return nullptr;
    // Creating a context makes it current, so the caller's window and context are noted for
    // putting back afterwards.
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    SDL_GLContext ctx = SDL_GL_CreateContext(probe);
    if (ctx) {
        if (gRendererID == 0)
            gRendererID = rendererIDOfCurrent();
        SDL_GL_DeleteContext(ctx);
    }
    SDL_GL_MakeCurrent(prevWindow, prevContext);
    SDL_DestroyWindow(probe);
    if (!ctx)
        return nullptr;
    return std::unique_ptr<GLPixelFormat>(new GLPixelFormat(attributes));
}

long GLPixelFormat::rendererID() const
{
    return gRendererID;
}

std::unique_ptr<GLContext> GLContext::create(const GLPixelFormat& format, GLContext* share)
{
    std::unique_ptr<GLContext> c(new GLContext);
    c->mAttributes = format.attributes();
    c->mOwnDrawable = makeDrawable(c->mAttributes, 1, 1);
    if (!c->mOwnDrawable)
        return nullptr;

    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    if (share) {
        // SDL shares objects with whichever context is current at creation, so the partner has to
        // be current first.
        SDL_GL_MakeCurrent(share->drawable(), share->mContext);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    }
    c->mContext = SDL_GL_CreateContext(c->mOwnDrawable);
    // Cleared at once, or later contexts would share as well.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(prevWindow, prevContext);
    if (!c->mContext) {
        SDL_DestroyWindow(c->mOwnDrawable);
        c->mOwnDrawable = nullptr;
        return nullptr;
    }
    gByRaw[c->mContext] = c.get();
    return c;
}

// After releaseAll() both handles are null and nothing is left to do here.
GLContext::~GLContext()
{
    if (mContext) {
        if (mFramebuffer) {
            // Framebuffer objects belong to a context and can be deleted only while it is current.
            SDL_GL_MakeCurrent(drawable(), mContext);
            glDeleteFramebuffers(1, &mFramebuffer);
            glDeleteRenderbuffers(1, &mColorBuffer);
            glDeleteRenderbuffers(1, &mDepthBuffer);
        }
        if (tCurrent == this || SDL_GL_GetCurrentContext() == mContext) {
            SDL_GL_MakeCurrent(nullptr, nullptr);
            tCurrent = nullptr;
        }
        gByRaw.erase(mContext);
        SDL_GL_DeleteContext(mContext);
    }
    if (mOwnDrawable)
        SDL_DestroyWindow(mOwnDrawable);
}

void GLContext::makeCurrent()
{
    SDL_GL_MakeCurrent(drawable(), mContext);
    tCurrent = this;
    // An off-screen context must draw into its framebuffer, not the hidden window, so the binding
    // is renewed on each switch.
    if (mFramebuffer)
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
}

void GLContext::clearCurrent()
{
    SDL_GL_MakeCurrent(nullptr, nullptr);
    tCurrent = nullptr;
}

// Drops only this layer's note; SDL's current context stays as it is.
void GLContext::forgetCurrent()
{
    tCurrent = nullptr;
}

GLContext* GLContext::current()
{
    // A switch made behind this layer's back leaves nothing it knows current.
    if (tCurrent && SDL_GL_GetCurrentContext() != tCurrent->mContext)
        tCurrent = nullptr;
    return tCurrent;
}

GLContext* GLContext::fromRaw(void* rawContext)
{
    auto it = gByRaw.find(rawContext);
    return it == gByRaw.end() ? nullptr : it->second;
}

// Compares addresses without following the pointer, so it can be asked about a context that is
// already destroyed.
bool GLContext::alive(const GLContext* context)
{
    if (!context)
        return false;
    for (const auto& [raw, owner] : gByRaw)
        if (owner == context)
            return true;
    return false;
}

// Frees the SDL and GL resources but not the GLContext objects, whose owners may still hold them.
// The framebuffers go first, while their contexts exist; then no context is current while the
// contexts and windows are deleted.
void GLContext::releaseAll()
{
    for (const auto& [raw, owner] : gByRaw) {
        if (owner->mFramebuffer) {
            SDL_GL_MakeCurrent(owner->drawable(), owner->mContext);
            glDeleteFramebuffers(1, &owner->mFramebuffer);
            glDeleteRenderbuffers(1, &owner->mColorBuffer);
            glDeleteRenderbuffers(1, &owner->mDepthBuffer);
            owner->mFramebuffer = owner->mColorBuffer = owner->mDepthBuffer = 0;
        }
    }
    SDL_GL_MakeCurrent(nullptr, nullptr);
    tCurrent = nullptr;
    for (const auto& [raw, owner] : gByRaw) {
        SDL_GL_DeleteContext(owner->mContext);
        owner->mContext = nullptr;
        if (owner->mOwnDrawable)
            SDL_DestroyWindow(owner->mOwnDrawable);
        owner->mOwnDrawable = nullptr;
        owner->mView = nullptr;
    }
    gByRaw.clear();
}

void GLContext::setView(SDL_Window* view)
{
    const bool wasCurrent = SDL_GL_GetCurrentContext() == mContext;
    mView = view;
    // Binds the context again so that drawing follows the change of view at once.
    if (wasCurrent)
        SDL_GL_MakeCurrent(drawable(), mContext);
}

void GLContext::flushBuffer()
{
    if (SDL_GL_GetCurrentContext() != mContext)
        SDL_GL_MakeCurrent(drawable(), mContext);
    // Only a double-buffered window has something to swap; an off-screen or single-buffered
    // context just flushes its commands.
    if (mAttributes.doubleBuffer && !mFramebuffer)
        SDL_GL_SwapWindow(drawable());
    else
        glFlush();
}

void GLContext::setSwapInterval(int interval)
{
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    SDL_GLContext c = SDL_GL_GetCurrentContext();
    // SDL applies the interval to the current context, so this one is made current for the call.
    SDL_GL_MakeCurrent(drawable(), mContext);
    SDL_GL_SetSwapInterval(interval);
    SDL_GL_MakeCurrent(w, c);
}

bool GLContext::setOffScreen(void* pixels, int width, int height, int rowBytes, int bitsPerPixel)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    SDL_GLContext c = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(drawable(), mContext);
    // The names are generated once; later calls reuse them and only give the storage a new size.
    if (!mFramebuffer) {
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mColorBuffer);
        glGenRenderbuffers(1, &mDepthBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // makeCurrent() binds the framebuffer again when this context is next used. If it is already
    // the current one, the binding stays for the drawing that follows.
    if (tCurrent != this)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_MakeCurrent(w, c);
    if (!ok)
        return false;
    // The memory stays the caller's and must outlive each later finish(), which writes into it.
    mPixels = pixels;
    mOffWidth = width;
    mOffHeight = height;
    mOffRowBytes = rowBytes;
    mOffBits = bitsPerPixel;
    return true;
}

// Waits for the drawing to end, then copies an off-screen picture into the caller's memory.
// Without an off-screen target it only waits.
void GLContext::finish()
{
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    SDL_GLContext c = SDL_GL_GetCurrentContext();
    if (c != mContext)
        SDL_GL_MakeCurrent(drawable(), mContext);
    glFinish();
    if (mPixels && mFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        // At 32 bits each pixel is an integer with red in the top byte and alpha in the lowest.
        // Any other depth gives 16-bit pixels: alpha in the top bit, then five bits each of red,
        // green and blue.
        const bool wide = mOffBits == 32;
        const GLenum format = wide ? GL_RGBA : GL_BGRA;
        const GLenum type = wide ? GL_UNSIGNED_INT_8_8_8_8 : GL_UNSIGNED_SHORT_1_5_5_5_REV;
        const int rowLength = mOffWidth * (wide ? 4 : 2);
        std::vector<unsigned char> row(static_cast<size_t>(rowLength));
        // GL counts rows from the bottom; the pixel memory holds the top row first.
        for (int y = 0; y < mOffHeight; ++y) {
            // With a height of 480, y = 0 reads GL row 479, the top of the picture.
            glReadPixels(0, mOffHeight - 1 - y, mOffWidth, 1, format, type, row.data());
            // A 640-pixel row takes 2560 bytes at 32 bits. The smaller of that and the caller's
            // row size is copied, so a short row is cut off instead of running into the next.
            std::memcpy(static_cast<unsigned char*>(mPixels) +
                            static_cast<size_t>(y) * mOffRowBytes,
                        row.data(), static_cast<size_t>(std::min(rowLength, mOffRowBytes)));
        }
        if (tCurrent != this)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (c != mContext)
        SDL_GL_MakeCurrent(w, c);
}

} // namespace host

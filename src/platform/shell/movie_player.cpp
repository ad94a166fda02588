/*
 * Decodes a movie into one aligned buffer and shows it as a textured quad in the middle of the
 * window. openFile has to succeed first, because it makes the texture, the buffer and the first
 * decoded frame that drawing relies on. play then rewinds and loops, drawing whenever a frame is
 * due and handing events to the application in between. Each draw uploads the buffer before
 * decoding the next frame into it, so the buffer runs one frame ahead of the screen.
 */
#include "platform/shell/movie_player.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/event.h"
#include "platform/host/gl_context.h"
#include "platform/host/video_file.h"
#include "platform/shell/game_window.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace Korva {

namespace {

constexpr uintptr_t kAlignment = 32;

} // namespace

MoviePlayer* MoviePlayer::CreateMoviePlayer()
{
    return new RealMoviePlayer;
}

RealMoviePlayer::~RealMoviePlayer()
{
    discard();
}

// Leaves the player without a movie, so that play and DrawFrame return at once. It may run
// repeatedly: openFile calls it before each open and again when the allocation fails.
void RealMoviePlayer::discard()
{
    mMovie.reset();
    if (mTextureName != 0) {
        const GLuint name = mTextureName;
        glDeleteTextures(1, &name);
    }
    mTextureName = 0;
    // Only mFrameMemory is the allocation; mFrameBuffer points somewhere inside it and must not be
    // deleted.
    delete[] mFrameMemory;
    mFrameMemory = nullptr;
    mFrameBuffer = nullptr;
    mRowWidth = mWidth = mHeight = 0;
}

int RealMoviePlayer::openFile(const char* path)
{
    discard();
    if (path == nullptr)
        return -1;
    mMovie = host::VideoFile::open(path);
    if (!mMovie)
        return -1;
    mMovie->rewind();
    // The texture calls below act on the current context, so a fullscreen window's context has to
    // be current first.
    if (gLastWind != nullptr && gLastWind->isFullscreen() &&
        gLastWind->getFullscreenContext() != nullptr)
        gLastWind->getFullscreenContext()->makeCurrent();

    mTextureTarget = GL_TEXTURE_RECTANGLE_ARB;
    glEnable(mTextureTarget);
    GLuint generated = 0;
    glGenTextures(1, &generated);
    // The name is offset as the player has always done, and bound as such.
    mTextureName = generated + kTextureNameOffset;
    glDeleteTextures(1, &generated);
    glBindTexture(mTextureTarget, mTextureName);

    mWidth = mMovie->width();
    mHeight = mMovie->height();
    mRowWidth = RowWidthFor(mWidth);
    const size_t bytes = size_t(mRowWidth) * size_t(mHeight) * 4;
    // The spare 32 bytes leave room to align the start. The memory is zeroed because the texture
    // is created from it before any frame is decoded.
    mFrameMemory = new (std::nothrow) uint8_t[bytes + kAlignment]();
    if (mFrameMemory == nullptr) {
        glDisable(mTextureTarget);
        discard();
        return -1;
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(mFrameMemory);
    // Skips to the next multiple of 32: an address with remainder 8 moves 24 bytes on. The outer
    // modulus keeps an aligned address where it is instead of moving it by 32.
    mFrameBuffer = mFrameMemory + ((kAlignment - at % kAlignment) % kAlignment);

    glTexParameteri(mTextureTarget, GL_TEXTURE_PRIORITY, 0);
    glTexParameteri(mTextureTarget, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(mTextureTarget, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(mTextureTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(mTextureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(mTextureTarget, 0, GL_RGBA8, mRowWidth, mHeight, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, mFrameBuffer);
    // The first frame, for the first draw.
    mMovie->nextFrame(mFrameBuffer, mRowWidth * 4);
    glDisable(mTextureTarget);
    return 1;
}

MovieQuad RealMoviePlayer::QuadIn(int viewWidth, int viewHeight) const
{
    MovieQuad quad;
    // A row of 640 in a view of 1024 starts at 192 and ends at 832. A movie larger than the view
    // gets a negative start and is cropped on both sides.
    quad.left = (viewWidth - mRowWidth) / 2;
    quad.bottom = (viewHeight - mHeight) / 2;
    quad.right = quad.left + mRowWidth;
    quad.top = quad.bottom + mHeight;
    return quad;
}

void RealMoviePlayer::DrawFrame()
{
    if (!mMovie || mFrameBuffer == nullptr)
        return;
    // Without a window the view takes the movie's own size, which puts the quad at the origin.
    const int viewWidth = gLastWind != nullptr ? gLastWind->getWidth() : mRowWidth;
    const int viewHeight = gLastWind != nullptr ? gLastWind->getHeight() : mHeight;
    glViewport(0, 0, viewWidth, viewHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, viewWidth, 0, viewHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glDisable(GL_TEXTURE_2D);
    glEnable(mTextureTarget);
    glBindTexture(mTextureTarget, mTextureName);
    glTexSubImage2D(mTextureTarget, 0, 0, 0, mRowWidth, mHeight, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, mFrameBuffer);
    mMovie->nextFrame(mFrameBuffer, mRowWidth * 4);

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const MovieQuad q = QuadIn(viewWidth, viewHeight);
    // Rectangle textures are addressed in pixels, not from 0 to 1. Stopping 2 short of the movie's
    // width keeps the row padding out of the picture: a width of 500 has rows of 504 and is
    // sampled up to 498.
    const float s = float(mWidth - 2);
    glBegin(GL_QUADS);
    // The buffer's last row goes to the bottom edge, since rows run downward while the view's y
    // grows upward.
    glTexCoord2f(0, float(mHeight));
    glVertex3f(float(q.left), float(q.bottom), -1);
    glTexCoord2f(s, float(mHeight));
    glVertex3f(float(q.right), float(q.bottom), -1);
    glTexCoord2f(s, 0);
    glVertex3f(float(q.right), float(q.top), -1);
    glTexCoord2f(0, 0);
    glVertex3f(float(q.left), float(q.top), -1);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
    glDisable(mTextureTarget);
    glEnable(GL_TEXTURE_2D);
    glFlush();
    if (gLastWind != nullptr)
        gLastWind->present();
}

int RealMoviePlayer::play(int skipMask)
{
    if (!mMovie)
        return false;
    mMovie->rewind();
    // Decodes the first frame again, so that the buffer matches the rewound movie even after
    // earlier draws.
    mMovie->nextFrame(mFrameBuffer, mRowWidth * 4);
    int remembered = 0;
    host::Application* app = host::Application::shared();
    const double frameSeconds = mMovie->frameSeconds();
    double next = host::clock::nowMs() / 1000.0;
    for (;;) {
        host::Event event;
        if (app != nullptr && app->nextEvent(event)) {
            app->sendEvent(event);
            // A skip takes a press and then a release, both during the movie; a release alone does
            // nothing. With a skipMask of 0 no click skips.
            if (event.type == host::EventType::LeftMouseDown)
                remembered = skipMask;
            else if (event.type == host::EventType::LeftMouseUp && (remembered & skipMask) != 0)
                return false;
        }
        if (mMovie->isDone())
            return true;
        if (host::clock::nowMs() / 1000.0 >= next) {
            DrawFrame();
            // Counts from the due time, not from now, so after a delay the overdue frames are
            // drawn without sleeping until the movie has caught up.
            next += frameSeconds;
        } else {
            host::clock::sleepMs(1);
        }
    }
}

} // namespace Korva

#pragma once

#include <cstdint>
#include <memory>

namespace host {
class VideoFile;
}

// The intro movie player: a movie drawn with OpenGL into the game window's current context,
// centred at its own size, while the player keeps dispatching the application's events.
namespace Korva {

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // 1 when the movie can be played, -1 when not.
    virtual int openFile(const char*) { return -1; }
    virtual void hideDesktop(bool) {}
    virtual void show() {}
    virtual void showPoster() {}
    // True when the movie ran to its end, false when a click skipped it.
    virtual int play(int) { return -1; }
    virtual void sizeChanged() {}

    // A new player; the caller deletes it.
    static MoviePlayer* CreateMoviePlayer();
};

// Where the movie's quad lies in a view, y growing upward.
struct MovieQuad {
    int left, bottom, right, top;
};

class RealMoviePlayer : public MoviePlayer {
public:
    static constexpr int kTextureNameOffset = 10000;

    RealMoviePlayer() = default;
    ~RealMoviePlayer() override;
    RealMoviePlayer(const RealMoviePlayer&) = delete;
    RealMoviePlayer& operator=(const RealMoviePlayer&) = delete;

    int openFile(const char* path) override;
    int play(int skipMask) override;
    // Shows the frame buffer and decodes the next frame into it.
    void DrawFrame();

    // A width rounded up to whole groups of 8 pixels.
    static int RowWidthFor(int width) { return (width + 7) / 8 * 8; }
    MovieQuad QuadIn(int viewWidth, int viewHeight) const;

    int rowWidth() const { return mRowWidth; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const uint8_t* frameBuffer() const { return mFrameBuffer; }
    unsigned textureName() const { return mTextureName; }

private:
    void discard();

    std::unique_ptr<host::VideoFile> mMovie;
    unsigned mTextureTarget = 0;
    unsigned mTextureName = 0;
    int mRowWidth = 0;
    int mHeight = 0;
    int mWidth = 0;
    uint8_t* mFrameMemory = nullptr;
    uint8_t* mFrameBuffer = nullptr;
};

// The factory the game calls.
inline MoviePlayer* CreateMoviePlayer()
{
    return MoviePlayer::CreateMoviePlayer();
}

} // namespace Korva

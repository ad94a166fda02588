#pragma once

// Stand-in for the intro movie player until it lands: the abstract player, whose open fails,
// so every intro movie is skipped.
namespace Korva {

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // A positive answer means the movie can be played.
    virtual int openFile(const char*) { return -1; }
    virtual void hideDesktop(bool) {}
    virtual void show() {}
    virtual void showPoster() {}
    virtual int play(int) { return -1; }
    virtual void sizeChanged() {}
};

// A new player; the caller deletes it.
MoviePlayer* CreateMoviePlayer();

} // namespace Korva

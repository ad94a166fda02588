#pragma once

#include <string>
#include <vector>

#include <SDL.h>

typedef struct _TTF_Font TTF_Font;

// The host layer's text sheet: lines of text in a scroll view on a panel of its own, drawn with
// SDL_ttf; and the overlay panel, a borderless transparent window.
namespace host {

// The lines of an HTML document: tags go, block ends ("</p>", "<br>", "</h1>"...) end lines,
// runs of blanks become one, and the five common entities are read.
std::vector<std::string> LinesOfHtml(const std::string& html);

class TextSheet {
public:
    static constexpr int kLineHeight = 18;

    TextSheet(int width, int viewHeight);
    ~TextSheet();
    TextSheet(const TextSheet&) = delete;
    TextSheet& operator=(const TextSheet&) = delete;

    void setLines(std::vector<std::string> lines);
    // Scrolls the view as far toward `y` points as the text allows.
    void scrollTo(double y);
    // How far the text has been scrolled, in points.
    double scrolled() const { return mScrolled; }
    double textHeight() const { return double(mLines.size()) * kLineHeight; }
    int viewHeight() const { return mViewHeight; }

    void show();
    void hide();
    bool isShown() const { return mShown; }
    // Draws the visible lines into the panel's window.
    void draw();

private:
    SDL_Window* mWindow = nullptr;
    TTF_Font* mFont = nullptr;
    std::vector<std::string> mLines;
    int mWidth;
    int mViewHeight;
    double mScrolled = 0;
    bool mShown = false;
};

// A borderless, transparent panel; a click on it only beeps.
class OverlayPanel {
public:
    OverlayPanel(int x, int y, int width, int height);
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    void performClick();
    bool isBorderless() const;
    double opacity() const;
    int beeps() const { return mBeeps; }

private:
    SDL_Window* mWindow = nullptr;
    int mBeeps = 0;
};

} // namespace host

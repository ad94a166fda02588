/*
 * Turns simple HTML into plain lines and shows them, centred and scrollable, in an SDL window of
 * their own; it also provides a borderless panel that beeps. LinesOfHtml yields a list that suits
 * setLines, scrollTo picks the part to see, and draw paints it. Scrolling alone paints nothing, so
 * draw must follow it. Both classes own their windows and carry on without one if SDL cannot
 * create it.
 */
#include "platform/host/text_sheet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace host {

namespace {

const char* const kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::vector<std::string> LinesOfHtml(const std::string& html)
{
    // Opening "p" and "li" are listed too, so a document that leaves out the closing tags still
    // breaks its lines.
    static const char* const kLineEnds[] = {"br",  "br/",  "/p",  "/h1", "/h2", "/h3",
                                            "/li", "/div", "/tr", "p",   "li"};
    static const struct {
        const char* entity;
        char c;
    } kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
    std::vector<std::string> lines;
    std::string line;
    // Empty lines are dropped, so "</p><p>" ends a line once and leaves no gap.
    auto endLine = [&] {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            // A '<' that is never closed ends the reading; the text gathered before it still
            // becomes the last line.
            const size_t close = html.find('>', i);
            if (close == std::string::npos)
                break;
            std::string tag = Lower(html.substr(i + 1, close - i - 1));
            // Cuts off the attributes: "<BR class=x>" is compared as "br".
            const size_t blank = tag.find(' ');
            if (blank != std::string::npos)
                tag.resize(blank);
            for (const char* end : kLineEnds)
                if (tag == end)
                    endLine();
            i = close + 1;
            continue;
        }
        if (c == '&') {
            bool read = false;
            for (const auto& e : kEntities) {
                const std::string entity = e.entity;
                // The result is not scanned again, so "&lt;b&gt;" stays as the visible text "<b>".
                // An unknown entity falls through and is copied character by character.
                if (html.compare(i, entity.size(), entity) == 0) {
                    line += e.c;
                    i += entity.size();
                    read = true;
                    break;
                }
            }
            if (read)
                continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
        ++i;
    }
    endLine();
    return lines;
}

TextSheet::TextSheet(int width, int viewHeight) : mWidth(width), mViewHeight(viewHeight)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    mWindow = SDL_CreateWindow("Credits", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               viewHeight, SDL_WINDOW_HIDDEN);
    if (!TTF_WasInit())
        TTF_Init();
    // The first path that opens wins. If none does, mFont stays null and draw paints only the
    // white ground.
    for (const char* path : kFontPaths)
        if (mFont == nullptr)
            mFont = TTF_OpenFont(path, 13);
}

TextSheet::~TextSheet()
{
    if (mFont != nullptr)
        TTF_CloseFont(mFont);
    if (mWindow != nullptr)
        SDL_DestroyWindow(mWindow);
}

void TextSheet::setLines(std::vector<std::string> lines)
{
    mLines = std::move(lines);
    // The old offset could lie beyond the end of a shorter text.
    mScrolled = 0;
}

void TextSheet::scrollTo(double y)
{
    // Ten lines are 180 points high; in a view of 100 the furthest is 80. For text shorter than
    // the view the maximum keeps the upper bound at 0, since std::clamp needs it no lower than the
    // lower one.
    const double furthest = std::max(0.0, textHeight() - mViewHeight);
    mScrolled = std::clamp(y, 0.0, furthest);
}

void TextSheet::show()
{
    mShown = true;
    if (mWindow != nullptr)
        SDL_ShowWindow(mWindow);
}

void TextSheet::hide()
{
    mShown = false;
    if (mWindow != nullptr)
        SDL_HideWindow(mWindow);
}

void TextSheet::draw()
{
    // The surface belongs to the window and must not be freed here.
    SDL_Surface* target = mWindow != nullptr ? SDL_GetWindowSurface(mWindow) : nullptr;
    if (target == nullptr)
        return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
    if (mFont != nullptr) {
        const int first = int(mScrolled) / kLineHeight;
        for (int i = std::max(first, 0); i < int(mLines.size()); ++i) {
            const int y = i * kLineHeight - int(mScrolled);
            if (y > mViewHeight)
                break;
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(mFont, mLines[size_t(i)].c_str(), SDL_Color{0, 0, 0, 255});
            // A line that cannot be rendered is skipped but keeps its place, as y comes from the
            // index.
            if (text == nullptr)
                continue;
            SDL_Rect at{(mWidth - text->w) / 2, y, text->w, text->h};
            SDL_BlitSurface(text, nullptr, target, &at);
            SDL_FreeSurface(text);
        }
    }
    SDL_UpdateWindowSurface(mWindow);
}

OverlayPanel::OverlayPanel(int x, int y, int width, int height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    mWindow = SDL_CreateWindow("", x, y, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (mWindow != nullptr)
        SDL_SetWindowOpacity(mWindow, 1.0f);
}

OverlayPanel::~OverlayPanel()
{
    if (mWindow != nullptr)
        SDL_DestroyWindow(mWindow);
}

void OverlayPanel::performClick()
{
    ++mBeeps;
    // The bell character; the flush sends it at once.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

bool OverlayPanel::isBorderless() const
{
    return mWindow != nullptr && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_BORDERLESS) != 0;
}

double OverlayPanel::opacity() const
{
    float value = 0;
    // A missing window or a failed query reads as 0.
    if (mWindow == nullptr || SDL_GetWindowOpacity(mWindow, &value) != 0)
        return 0;
    return value;
}

} // namespace host

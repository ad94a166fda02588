/*
 * Draws small modal panels and handles their input without a widget toolkit. The owner adds
 * controls, then calls runModal, which loops over the test script, waiting SDL events, a pressed
 * button's action and a redraw until stopModal clears the running flag. Controls are known by
 * their index in one list, and focus, cancel button and pending action are all such indices, with
 * -1 for none. Events for other windows are taken from the queue and ignored while a panel runs.
 */
#include "platform/host/dialog_widgets.h"

#include <SDL_ttf.h>

namespace host {

namespace {

// One script serves all panels, so a nested panel calls it too and it must tell them apart by its
// argument.
std::function<void(DialogPanel&)> gScript;

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

bool inside(const SDL_Rect& r, int x, int y)
{
    // The right and bottom edges are outside: x 10 with width 20 covers 10 to 29, so controls that
    // touch never share a pixel.
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

} // namespace

void DialogPanel::setScript(std::function<void(DialogPanel&)> script)
{
    gScript = std::move(script);
}

DialogPanel::DialogPanel(const char* title, int width, int height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    mWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN);
    // The renderer paints into the window's own surface, which draw then copies to the screen.
    if (mWindow)
        mRenderer = SDL_CreateSoftwareRenderer(SDL_GetWindowSurface(mWindow));
    if (!TTF_WasInit())
        TTF_Init();
    // The first font that opens is kept. If none does, mFont stays null and drawText leaves the
    // panel without text.
    for (const char* path : kFontPaths)
        if (!mFont)
            mFont = TTF_OpenFont(path, 13);
}

DialogPanel::~DialogPanel()
{
    if (mFont)
        TTF_CloseFont(mFont);
    // The renderer goes before the window, whose surface it draws into.
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
}

int DialogPanel::add(const Control& control)
{
    mControls.push_back(control);
    // The index stays valid because controls are never removed, but a reference from control() may
    // dangle after another add, when the vector grows.
    return static_cast<int>(mControls.size()) - 1;
}

SDL_Point DialogPanel::centreOf(int index) const
{
    const SDL_Rect& r = control(index).rect;
    return {r.x + r.w / 2, r.y + r.h / 2};
}

SDL_Surface* DialogPanel::surface() const
{
    return mWindow ? SDL_GetWindowSurface(mWindow) : nullptr;
}

void DialogPanel::show()
{
    if (mWindow)
        SDL_ShowWindow(mWindow);
}

void DialogPanel::hide()
{
    if (mWindow)
        SDL_HideWindow(mWindow);
}

void DialogPanel::runModal(int cancelIndex)
{
    mCancelIndex = cancelIndex;
    mRunning = true;
    show();
    SDL_StartTextInput();
    while (mRunning) {
        if (gScript)
            gScript(*this);
        SDL_Event e;
        bool any = false;
        // Polling stops at a button press, so later events stay queued for a panel that the action
        // may open.
        while (mPendingAction < 0 && SDL_PollEvent(&e)) {
            any = true;
            handle(e);
        }
        // A button's action runs outside the event loop: it may run a panel of its own.
        if (mPendingAction >= 0) {
            const int index = mPendingAction;
            // Cleared before the action runs; otherwise the next pass would run it again and read
            // no events.
            mPendingAction = -1;
            if (mControls[size_t(index)].action)
                mControls[size_t(index)].action();
        }
        // The action or the script may have called stopModal, and then there is no need to draw
        // once more.
        if (!mRunning)
            break;
        draw();
        // Rests only on a pass without events, so input is answered at once and an idle panel does
        // not keep the processor busy.
        if (!any)
            SDL_Delay(10);
    }
    SDL_StopTextInput();
}

void DialogPanel::handle(const SDL_Event& e)
{
    const uint32_t id = windowID();
    switch (e.type) {
    case SDL_MOUSEBUTTONUP: {
        if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT)
            break;
        // Where controls overlap, the one added first takes the click, even if it is a label.
        for (size_t i = 0; i < mControls.size(); ++i) {
            Control& c = mControls[i];
            if (!inside(c.rect, e.button.x, e.button.y))
                continue;
            switch (c.kind) {
            case Control::Button:
                mPendingAction = int(i);
                break;
            case Control::CheckBox:
                c.on = !c.on;
                break;
            case Control::PopUp:
                // The choices go round: with 3 items, 2 is followed by (2 + 1) % 3 = 0. An empty
                // list would divide by zero.
                if (!c.items.empty())
                    c.selected = (c.selected + 1) % int(c.items.size());
                break;
            case Control::TextField:
                mFocus = int(i);
                break;
            case Control::Label:
                break;
            }
            return;
        }
        // A click beside all controls ends text entry; one on a button or check box keeps the
        // focus where it was.
        mFocus = -1;
        break;
    }
    case SDL_TEXTINPUT:
        if (e.text.windowID == id && mFocus >= 0)
            mControls[size_t(mFocus)].text += e.text.text;
        break;
    case SDL_KEYDOWN:
        if (e.key.windowID != id || mFocus < 0)
            break;
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
            // Bytes of the form 10xxxxxx continue a character. For "é" (C3 A9) the loop drops A9
            // and the last pop_back drops C3; a plain letter skips the loop.
            std::string& t = mControls[size_t(mFocus)].text;
            // Back over one UTF-8 character.
            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80)
                t.pop_back();
            if (!t.empty())
                t.pop_back();
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            mCancelIndex >= 0) {
            // Closing the window takes the same path as pressing the cancel button, so its action
            // must call stopModal. A negative cancel index makes the close do nothing.
            mPendingAction = mCancelIndex;
        }
        break;
    default:
        break;
    }
}

void DialogPanel::drawText(const std::string& text, int x, int y, SDL_Color colour)
{
    if (!mFont || text.empty())
        return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(mFont, text.c_str(), colour);
    if (!s)
        return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(mRenderer, s);
    SDL_Rect dst{x, y, s->w, s->h};
    if (t)
        SDL_RenderCopy(mRenderer, t, nullptr, &dst);
    // Surface and texture are made anew for each text, so both must be released here or every
    // redraw would leak them.
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

void DialogPanel::draw()
{
    if (!mRenderer)
        return;
    const SDL_Color ink{20, 20, 20, 255};
    SDL_SetRenderDrawColor(mRenderer, 236, 236, 236, 255);
    SDL_RenderClear(mRenderer);
    for (size_t i = 0; i < mControls.size(); ++i) {
        const Control& c = mControls[i];
        const SDL_Rect& r = c.rect;
        switch (c.kind) {
        case Control::Label:
            drawText(c.title, r.x, r.y, ink);
            break;
        case Control::Button:
            SDL_SetRenderDrawColor(mRenderer, 250, 250, 250, 255);
            SDL_RenderFillRect(mRenderer, &r);
            SDL_SetRenderDrawColor(mRenderer, 120, 120, 120, 255);
            SDL_RenderDrawRect(mRenderer, &r);
            drawText(c.title, r.x + 10, r.y + (r.h - 16) / 2, ink);
            break;
        case Control::CheckBox: {
            // Centred in the row: a height of 20 leaves (20 - 14) / 2 = 3 pixels above the box.
            // The mark below is inset by 3 on each side, 3 + 8 + 3 = 14.
            SDL_Rect box{r.x, r.y + (r.h - 14) / 2, 14, 14};
            SDL_SetRenderDrawColor(mRenderer, 255, 255, 255, 255);
            SDL_RenderFillRect(mRenderer, &box);
            SDL_SetRenderDrawColor(mRenderer, 90, 90, 90, 255);
            SDL_RenderDrawRect(mRenderer, &box);
            if (c.on) {
                SDL_Rect mark{box.x + 3, box.y + 3, 8, 8};
                SDL_SetRenderDrawColor(mRenderer, 30, 90, 200, 255);
                SDL_RenderFillRect(mRenderer, &mark);
            }
            drawText(c.title, r.x + 22, r.y + (r.h - 16) / 2, ink);
            break;
        }
        case Control::PopUp:
        case Control::TextField: {
            SDL_SetRenderDrawColor(mRenderer, 255, 255, 255, 255);
            SDL_RenderFillRect(mRenderer, &r);
            // The focused text field gets a blue frame. A pop-up stays grey, since handle gives
            // the focus to text fields alone.
            SDL_SetRenderDrawColor(mRenderer, int(i) == mFocus ? 30 : 120,
                                   int(i) == mFocus ? 90 : 120, int(i) == mFocus ? 200 : 120, 255);
            SDL_RenderDrawRect(mRenderer, &r);
            // The choice yields a temporary string, which this reference keeps alive to the end of
            // the case.
            const std::string& t =
                c.kind == Control::PopUp
                    ? (c.items.empty() ? std::string() : c.items[size_t(c.selected)])
                    : c.text;
            drawText(c.kind == Control::PopUp ? t + "  \u25BE" : t, r.x + 6, r.y + (r.h - 16) / 2,
                     ink);
            break;
        }
        }
    }
    SDL_RenderPresent(mRenderer);
    // The software renderer has changed just the window's surface; this call brings it to the
    // screen.
    SDL_UpdateWindowSurface(mWindow);
}

} // namespace host

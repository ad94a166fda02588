/*
 * Translates SDL events into the host's own: translateSdlEvent picks the case by type, fills in
 * window, position and modifiers, and leaves keys to translateKey. A key press is joined with the
 * text SDL queued behind it, so one host event carries both the plain character and the typed
 * ones. Window closes, SDL's quit and a window lost to another X client all end up as the same
 * quit request.
 */
#include "platform/host/sdl_events.h"

#include "platform/host/application.h"
#include "platform/host/x11_window_loss.h"

namespace host {

namespace {

// Each SDL mask covers the left and right key alike, so the sides are not told apart. The keypad
// flag is not set here; translateKey adds it from the key itself.
uint32_t modifiersOf(SDL_Keymod mod)
{
    uint32_t flags = 0;
    if (mod & KMOD_SHIFT)
        flags |= kShiftKey;
    if (mod & KMOD_CTRL)
        flags |= kControlKey;
    if (mod & KMOD_ALT)
        flags |= kOptionKey;
    if (mod & KMOD_GUI)
        flags |= kCommandKey;
    if (mod & KMOD_CAPS)
        flags |= kCapsLockKey;
    return flags;
}

// The character a key sends before any modifier applies; 0 for keys that send none.
char32_t keyCharacter(SDL_Keycode sym, bool& numericPad)
{
    numericPad = false;
    // Works by offset, as SDL numbers F1 to F12 in a row: F3 gives key::kF1 + 2. The host's
    // constants must run in the same order.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return key::kF1 + static_cast<char32_t>(sym - SDLK_F1);
    // SDL puts keypad 0 behind 9, not before 1, so it has its own case below. Keypad 7 gives '1' +
    // 6, which is '7'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        numericPad = true;
        return U'1' + static_cast<char32_t>(sym - SDLK_KP_1);
    }
    switch (sym) {
    case SDLK_RETURN:
        return U'\r';
    case SDLK_KP_ENTER:
        numericPad = true;
        return 3;
    case SDLK_BACKSPACE:
        return 127;
    case SDLK_DELETE:
        return key::kDelete;
    case SDLK_TAB:
        return U'\t';
    case SDLK_ESCAPE:
        return 27;
    case SDLK_UP:
        return key::kUpArrow;
    case SDLK_DOWN:
        return key::kDownArrow;
    case SDLK_LEFT:
        return key::kLeftArrow;
    case SDLK_RIGHT:
        return key::kRightArrow;
    case SDLK_INSERT:
        return key::kHelp;
    case SDLK_HOME:
        return key::kHome;
    case SDLK_END:
        return key::kEnd;
    case SDLK_PAGEUP:
        return key::kPageUp;
    case SDLK_PAGEDOWN:
        return key::kPageDown;
    case SDLK_PRINTSCREEN:
        return key::kPrintScreen;
    case SDLK_KP_0:
        numericPad = true;
        return U'0';
    case SDLK_KP_PERIOD:
        numericPad = true;
        return U'.';
    case SDLK_KP_PLUS:
        numericPad = true;
        return U'+';
    case SDLK_KP_MINUS:
        numericPad = true;
        return U'-';
    case SDLK_KP_MULTIPLY:
        numericPad = true;
        return U'*';
    case SDLK_KP_DIVIDE:
        numericPad = true;
        return U'/';
    case SDLK_KP_EQUALS:
        numericPad = true;
        return U'=';
    default:
        break;
    }
    // SDL's codes for printable keys are their ASCII characters, with letters in lower case
    // whatever Shift does. Anything left over gives 0, and translateKey then drops the key.
    if (sym >= 32 && sym < 127)
        return static_cast<char32_t>(sym);
    return 0;
}

// Goes by the key's physical place, not by the character the layout puts on it; keys not listed
// report 0.
uint16_t keyCodeOf(SDL_Scancode code)
{
    switch (code) {
    case SDL_SCANCODE_RETURN:
        return key::kCodeReturn;
    case SDL_SCANCODE_TAB:
        return key::kCodeTab;
    case SDL_SCANCODE_SPACE:
        return key::kCodeSpace;
    case SDL_SCANCODE_BACKSPACE:
        return key::kCodeBackspace;
    case SDL_SCANCODE_ESCAPE:
        return key::kCodeEscape;
    default:
        return 0;
    }
}

bool isModifierKey(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
        return true;
    default:
        return false;
    }
}

// Decodes UTF-8 text; stops at the first broken sequence.
std::u32string decodeUtf8(const char* text)
{
    std::u32string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        char32_t code;
        int extra;
        // The lead byte's high bits tell how many continuation bytes follow, each adding six bits.
        // For C3 A9 the lead leaves 3 with one byte to come, and 3 * 64 + 0x29 is 233, the letter
        // é.
        if (*p < 0x80) {
            code = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            code = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code = *p & 0x07;
            extra = 3;
        } else
            break;
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // The closing zero byte fails this test too, so a sequence cut short never reads past
            // the end of the text. What was decoded before it is kept.
            if ((*p & 0xC0) != 0x80)
                return out;
            code = (code << 6) | (*p & 0x3F);
        }
        out += code;
    }
    return out;
}

bool translateKey(const SDL_KeyboardEvent& raw, Event& event)
{
    const SDL_Keycode sym = raw.keysym.sym;
    event.modifierFlags = modifiersOf(static_cast<SDL_Keymod>(raw.keysym.mod));
    // Press and release of a modifier give the same event type; the receiver tells them apart by
    // the flags. No characters are filled in.
    if (isModifierKey(sym)) {
        event.type = EventType::FlagsChanged;
        return true;
    }
    bool numericPad = false;
    char32_t plain = keyCharacter(sym, numericPad);
    if (plain == 0)
        return false;
    if (numericPad)
        event.modifierFlags |= kNumericPadKey;
    event.type = raw.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    event.isRepeat = raw.repeat != 0;
    event.keyCode = keyCodeOf(raw.keysym.scancode);
    event.charactersIgnoringModifiers = std::u32string(1, plain);

    // The typed text comes as a separate event right behind the press.
    SDL_Event text;
    // SDL_GETEVENT takes the text event off the queue, so it does not come round again by itself.
    // The type test stands first so that a release never takes text belonging to a later press.
    if (raw.type == SDL_KEYDOWN &&
        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
        event.characters = decodeUtf8(text.text.text);
    // Releases and presses without text get their characters worked out here. Control wins over
    // Shift: Ctrl+C gives 'c' - 'a' + 1, which is 3, while Shift+C gives 'C'.
    if (event.characters.empty()) {
        char32_t typed = plain;
        if ((event.modifierFlags & kControlKey) && plain >= U'a' && plain <= U'z')
            typed = plain - U'a' + 1;
        else if ((event.modifierFlags & kShiftKey) && plain >= U'a' && plain <= U'z')
            typed = plain - U'a' + U'A';
        event.characters = std::u32string(1, typed);
    }
    return true;
}

} // namespace

bool translateSdlEvent(const SDL_Event& raw, Event& event, const Application& app)
{
    // Clears whatever the caller's event held, so the cases below need set only their own fields.
    // This happens even when the answer is false.
    event = Event();
    switch (raw.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Set before translateKey, which only adds to the event and leaves the window alone.
        event.window = app.windowForSdlId(raw.key.windowID);
        return translateKey(raw.key, event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = raw.type == SDL_MOUSEBUTTONDOWN;
        if (raw.button.button == SDL_BUTTON_LEFT)
            event.type = down ? EventType::LeftMouseDown : EventType::LeftMouseUp;
        else if (raw.button.button == SDL_BUTTON_RIGHT)
            event.type = down ? EventType::RightMouseDown : EventType::RightMouseUp;
        else
            return false;
        event.window = app.windowForSdlId(raw.button.windowID);
        event.clickCount = raw.button.clicks;
        event.x = raw.button.x;
        event.y = raw.button.y;
        // SDL's button event has no modifier field, so the keyboard state is read at the time of
        // translation.
        event.modifierFlags = modifiersOf(SDL_GetModState());
        return true;
    }
    case SDL_MOUSEMOTION:
        // The state holds all buttons down during the motion; with both held, the drag counts as a
        // left one.
        if (raw.motion.state & SDL_BUTTON_LMASK)
            event.type = EventType::LeftMouseDragged;
        else if (raw.motion.state & SDL_BUTTON_RMASK)
            event.type = EventType::RightMouseDragged;
        else
            event.type = EventType::MouseMoved;
        event.window = app.windowForSdlId(raw.motion.windowID);
        event.x = raw.motion.x;
        event.y = raw.motion.y;
        event.modifierFlags = modifiersOf(SDL_GetModState());
        return true;
    case SDL_MOUSEWHEEL: {
        event.type = EventType::ScrollWheel;
        event.window = app.windowForSdlId(raw.wheel.windowID);
        event.deltaY = raw.wheel.preciseY;
        // With a flipped wheel direction SDL reports the amounts negated; turning the sign back
        // makes -1.5 into 1.5, as for a normal wheel.
        if (raw.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            event.deltaY = -event.deltaY;
        // The wheel event is placed where the application last had the pointer.
        event.x = app.mouseX();
        event.y = app.mouseY();
        event.modifierFlags = modifiersOf(SDL_GetModState());
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (raw.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.type = EventType::AppActivated;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.type = EventType::AppDeactivated;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
            event.type = EventType::AppUnhidden;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            // Only the game's own windows end the program; a panel's close is its own business.
            event.window = app.windowForSdlId(raw.window.windowID);
            if (event.window == nullptr)
                return false;
            event.type = EventType::QuitRequested;
            return true;
        default:
            return false;
        }
    case SDL_QUIT:
        event.type = EventType::QuitRequested;
        return true;
    case SDL_SYSWMEVENT:
        // Another X client destroyed a game window: it ends the program as its close does.
        event.window = app.windowForSdlId(x11::lostWindow(raw));
        if (event.window == nullptr)
            return false;
        event.type = EventType::QuitRequested;
        return true;
    default:
        return false;
    }
}

} // namespace host

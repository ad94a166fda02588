/*
 * Decides for each event whether it takes the standard application path or goes directly to the
 * game. While `gNormalEvents` is set, everything takes the standard path. After that, mouse
 * buttons depend on full screen, and keys depend on their window, the Help key and the Command
 * modifier, tested in that order. The game's responder and window come from `GameAppDelegate`, and
 * either may be null.
 */
#include "platform/shell/fs_application.h"

#include "platform/host/window.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/game_window.h"
#include "platform/shell/game_wrapper_strings.h"
#include "platform/shell/shell_services.h"

namespace {

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes, and the mask keeps its payload
        // bits. For C3 A9, one byte follows: C3 & 1F is 3, and 3 << 6 | 29 gives E9.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        ++i;
        // The size test stops a sequence cut off at the end of the text from reading past it.
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        out += code;
    }
    return out;
}

} // namespace

bool FSApplication::passesThrough(const host::Event& event)
{
    // The list is read once, on the first Command key that gets here, and kept in
    // `gPassCommandKeys`. A missing setting leaves it empty, so no Command key passes.
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        Korva::gPassCommandKeys =
            decodeUtf8(Korva::gameWrapperString("passthroughCommands").value_or(""));
    }
    for (char32_t c : event.charactersIgnoringModifiers)
        if (Korva::gPassCommandKeys.find(c) != std::u32string::npos)
            return true;
    return false;
}

void FSApplication::sendEvent(const host::Event& event)
{
    using host::EventType;
    if (Korva::gNormalEvents) {
        host::Application::sendEvent(event);
        return;
    }
    GameAppDelegate* delegate = GameAppDelegate::getMain();
    BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper();
    const bool fullscreen = wrapper != nullptr && wrapper->isFullscreen();
    host::Responder* game = delegate != nullptr ? delegate->getGameResponder() : nullptr;

    switch (event.type) {
    case EventType::LeftMouseDown:
    case EventType::LeftMouseUp:
    case EventType::RightMouseDown:
    case EventType::RightMouseUp:
        // In full screen a click never reaches the standard path, even when there is no game
        // responder to take it.
        if (fullscreen) {
            if (game != nullptr)
                game->dispatch(event);
            return;
        }
        host::Application::sendEvent(event);
        return;

    case EventType::KeyDown:
    case EventType::KeyUp: {
        host::Window* target = event.window;
        // Remembers that the event named no window, since such a key must later be handed to the
        // game window directly.
        const bool fallback = target == nullptr;
        if (fallback && delegate != nullptr)
            target = delegate->getGameWindow();
        if (target == nullptr) {
            host::Application::sendEvent(event);
            return;
        }
        // Tested before the Command modifier, so Help reaches the window with or without Command.
        if (!event.charactersIgnoringModifiers.empty() &&
            event.charactersIgnoringModifiers[0] == host::key::kHelp) {
            target->sendEvent(event);
            return;
        }
        if (event.modifierFlags & host::kCommandKey) {
            // Command-Tab hides the application, which makes the delegate leave full screen for
            // the time being. Repeats from a held key fall through to the ordinary Command
            // handling.
            if (fullscreen && event.keyCode == host::key::kCodeTab && !event.isRepeat) {
                hide();
                return;
            }
            // Command keys that are not on the pass-through list go to the game alone, and are
            // dropped when it has no responder.
            if (!passesThrough(event)) {
                if (game != nullptr)
                    game->dispatch(event);
                return;
            }
            host::Application::sendEvent(event);
            return;
        }
        if (fallback) {
            target->sendEvent(event);
            return;
        }
        host::Application::sendEvent(event);
        return;
    }

    default:
        host::Application::sendEvent(event);
        return;
    }
}

/*
 * Shows a modal alert through SDL's message box, unless a scripted answer is waiting. The alert is
 * noted for the script either way, before an answer is looked for.
 */
#include "platform/host/alert.h"

#include "platform/host/application.h"
#include "platform/host/scripted_input.h"

#include <SDL.h>

namespace host {

int runAlertPanel(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons)
{
    script::noteAlert({title, message, buttons});
    if (std::optional<int> scripted = script::takeAlertAnswer())
        return *scripted;

    Application* app = Application::shared();
    if (app == nullptr || !app->sdlVideo() || buttons.empty())
        return -1;
    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Return presses the first button and Escape the last; a single button gets both flags.
        data[i].flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (i + 1 == buttons.size())
            data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data[i].buttonid = static_cast<int>(i);
        // SDL borrows these pointers, so `buttons` and `data` must stay unchanged until the box
        // closes.
        data[i].text = buttons[i].c_str();
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return -1;
    return pressed;
}

} // namespace host

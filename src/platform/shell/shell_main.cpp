#include "platform/shell/shell_main.h"

#include "platform/shell/fs_application.h"
#include "platform/shell/game_app_delegate.h"

namespace Korva {

int shellMain(int argc, char** argv)
{
    // Both live until the process ends, which never runs destructors.
    auto* app = new FSApplication;
    auto* delegate = new GameAppDelegate;
    host::ApplicationMain(argc, argv, *app, *delegate);
}

} // namespace Korva

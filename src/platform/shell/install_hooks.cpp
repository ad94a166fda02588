// Linked into every program with a screen: before main, the platform's message dispatch is
// given the game's window procedure, as the program's own window class would give it.

#include "platform/shell/game_hooks.h"
#include "platform/win32/message_dispatch.h"

namespace {

[[maybe_unused]] const bool gWindowProcedureInstalled = [] {
    Windows::setWindowProcedure(&gameWindProc);
    return true;
}();

} // namespace

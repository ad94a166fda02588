/*
 * Passes a message's four fields to the single installed window procedure; a null message yields
 * 0.
 */
#include "platform/win32/message_dispatch.h"

namespace Windows {

namespace {
// Constant initialization lets another file's static initializer install a procedure without it
// being reset later.
constinit WNDPROC gWindowProcedure = nullptr;
} // namespace

void setWindowProcedure(WNDPROC procedure)
{
    gWindowProcedure = procedure;
}

LRESULT DispatchMessageA(const tagMSG* msg)
{
    if (msg == nullptr || gWindowProcedure == nullptr)
        return 0;
    return gWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

} // namespace Windows

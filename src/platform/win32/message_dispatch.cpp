#include "platform/win32/message_dispatch.h"

#include "platform/shell/game_hooks.h"

namespace Windows {

LRESULT DispatchMessageA(const tagMSG* msg)
{
    if (msg == nullptr)
        return 0;
    return gameWindProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

} // namespace Windows

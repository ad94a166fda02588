#pragma once

#include "platform/win32/windows_types.h"

namespace Windows {

// The window procedure that DispatchMessageA calls. A program with a screen installs the
// game's before main; without one, messages are dropped and answered with 0.
void setWindowProcedure(WNDPROC procedure);

// Hands the message to the window procedure and answers its result.
LRESULT DispatchMessageA(const tagMSG* msg);

} // namespace Windows

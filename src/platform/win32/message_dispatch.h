#pragma once

#include "platform/win32/windows_types.h"

namespace Windows {

// Hands the message to the game's window procedure and answers its result.
LRESULT DispatchMessageA(const tagMSG* msg);

} // namespace Windows

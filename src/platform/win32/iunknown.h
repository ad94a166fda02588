#pragma once

#include "platform/win32/windows_types.h"

namespace Windows {

// The root of the emulated COM interfaces, in the published slot order. Objects are deleted
// through Release, never through an interface pointer.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

} // namespace Windows

#pragma once

#include "platform/win32/windows_types.h"

namespace Korva {

// The reference-counted base of every emulated DirectX and DirectPlay object.
class IUnknownImp {
public:
    IUnknownImp() = default;
    virtual ~IUnknownImp();
    IUnknownImp(const IUnknownImp&) = delete;
    IUnknownImp& operator=(const IUnknownImp&) = delete;

    // Answers 0 and writes nothing; classes that hand out interfaces override it.
    virtual Windows::HRESULT QueryInterface(Windows::REFIID iid, void** out);
    // Adds one and answers the new count.
    virtual Windows::ULONG AddRef();
    // Takes one away; at 0 or below the object deletes itself. Always answers 0.
    virtual Windows::ULONG Release();

    int32_t refCount() const { return mRefCount; }

protected:
    int32_t mRefCount = 1;
};

} // namespace Korva

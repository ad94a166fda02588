#include "platform/support/iunknown_imp.h"

namespace Korva {

IUnknownImp::~IUnknownImp()
{
    // Marks a released object for whoever looks at it in a debugger.
    mRefCount = static_cast<int32_t>(0xDEADBEEF);
}

Windows::HRESULT IUnknownImp::QueryInterface(Windows::REFIID, void**)
{
    return 0;
}

Windows::ULONG IUnknownImp::AddRef()
{
    return static_cast<Windows::ULONG>(++mRefCount);
}

Windows::ULONG IUnknownImp::Release()
{
    if (--mRefCount <= 0) {
        mRefCount = 0;
        delete this;
    }
    return 0;
}

} // namespace Korva

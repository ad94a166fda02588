#include "platform/dx7/direct3d_device_imp7.h"

#include "platform/dx7/direct_draw_standard_surface_imp7.h"

namespace Korva {

IDirect3DDeviceImp7* gStage = nullptr;

IDirect3DDeviceImp7::IDirect3DDeviceImp7(Windows::IDirectDrawSurface7* surface)
    : mSurface(surface) {
    mRenderTarget = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface);
    if (mRenderTarget) mContext = mRenderTarget->Get3DContext();
}

} // namespace Korva

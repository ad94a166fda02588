#pragma once

#include "platform/render/our_context.h"
#include "platform/support/iunknown_imp.h"

namespace Windows { class IDirectDrawSurface7; }

namespace Korva {

class IDirectDrawStandardSurfaceImp7;

// The Direct3D device. Only what the DirectDraw object and the surfaces need is here so far:
// the device made on the stage surface, its GL context and the scene flag.
class IDirect3DDeviceImp7 : public IUnknownImp {
public:
    explicit IDirect3DDeviceImp7(Windows::IDirectDrawSurface7* surface);

    const OurContext& GetContext() const { return mContext; }
    bool mScene = false;

private:
    OurContext mContext;
    Windows::IDirectDrawSurface7* mSurface = nullptr;
    IDirectDrawStandardSurfaceImp7* mRenderTarget = nullptr;
};

// The stage device: the device of the game window, made by every SetDisplayMode.
extern IDirect3DDeviceImp7* gStage;

// The Direct3D object.
class IDirect3DImp7 : public IUnknownImp {
public:
    Windows::ULONG AddRef() override { return 0; }
    Windows::ULONG Release() override { return 0; }
};

} // namespace Korva

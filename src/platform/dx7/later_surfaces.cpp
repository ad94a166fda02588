#include "platform/dx7/later_surfaces.h"

#include <stdexcept>

#include "platform/shell/game_window.h"

namespace Korva {

using namespace Windows;

HRESULT IDirectDrawFrontSurfaceImp7::Flip(IDirectDrawSurface7*, uint32_t) {
    presentScreen();
    return DD_OK;
}

void IDirectDrawGLSurfaceImp7::Init(IDirectDrawImp7* owner, const DDSURFACEDESC2* description) {
    if (description) {
        DDSURFACEDESC2 d{};
        CopyDescriptionIn(d, description);
        d.ddpfPixelFormat.dwFlags |= DDPF_ALPHAPIXELS;
        // The caller's record is changed too.
        const_cast<DDSURFACEDESC2*>(description)->ddpfPixelFormat.dwFlags |= DDPF_ALPHAPIXELS;
        IDirectDrawStandardSurfaceImp7::Init(owner, &d);
    } else {
        IDirectDrawStandardSurfaceImp7::Init(owner, description);
    }
}

void IDirectDrawCompressedSurfaceImp7::Init(IDirectDrawImp7* owner,
                                            const DDSURFACEDESC2* description) {
    IDirectDrawSurfaceImp7::Init(owner, description);
    const DDPIXELFORMAT& pf = mDesc.ddpfPixelFormat;
    if (!(pf.dwFlags & DDPF_FOURCC) || pf.dwFourCC != FOURCC_DXT1) throw std::exception();
}

} // namespace Korva

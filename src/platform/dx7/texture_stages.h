#pragma once

namespace Korva {

class IDirectDrawSurfaceImp7;

// The texture stages and render states of the Direct3D devices. Only what the surfaces need
// of them is here so far.
class dxTextureStages {
public:
    // Every set of stages forgets a surface that is being destroyed.
    static void warnTextureDelete(IDirectDrawSurfaceImp7* surface);
};

} // namespace Korva

#pragma once

#include <cstdint>

#include "platform/dx7/d3d.h"
#include "platform/render/our_context.h"

namespace Korva {

class IDirect3DDeviceImp7;

// A device's world, view and projection matrices, loaded into GL before each draw; also the
// pixel-coordinate and unit-volume modes of the platform's own 2D drawing.
class dxTransforms {
public:
    struct UserMatrixState {
        Windows::D3DMATRIX matrix; // as the game set it
        Windows::D3DMATRIX gl;     // the projection's copy loaded into GL
        bool changed = true;
    };

    dxTransforms();

    Windows::HRESULT SetTransform(uint32_t type, const Windows::D3DMATRIX* matrix);
    Windows::HRESULT GetTransform(uint32_t type, Windows::D3DMATRIX* matrix) const;
    void ResetDevice(IDirect3DDeviceImp7* device);

    void Push();
    void Pop();
    // x from 0 at the left to the target's width, y from 0 at the top to its height.
    void SetPixelCoordsTL();
    void SetUnitVolume();
    void PrepareRenderMatrix(bool force);

    const UserMatrixState& World() const { return mWorld; }
    const UserMatrixState& View() const { return mView; }
    const UserMatrixState& Projection() const { return mProjection; }

private:
    UserMatrixState* state(uint32_t type);

    UserMatrixState mWorld;
    UserMatrixState mView;
    UserMatrixState mProjection;
    IDirect3DDeviceImp7* mDevice = nullptr;
    OurContext mContext;
};

} // namespace Korva

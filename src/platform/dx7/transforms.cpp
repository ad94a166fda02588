/*
 * Stores the world, view and projection matrices and loads them into GL when they have changed.
 * SetTransform only records a matrix and its changed flag; PrepareRenderMatrix does the loading.
 * The 2D modes overwrite GL's matrices without touching those flags, so afterwards the caller
 * needs Push and Pop around them or a forced PrepareRenderMatrix.
 */
#include "platform/dx7/transforms.h"

#include <GL/gl.h>

#include <cstring>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/direct_draw_standard_surface_imp7.h"
#include "platform/render/gl_errors.h"

namespace Windows {

D3DMATRIX* D3DXMatrixMultiply(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b)
{
    if (!out || !a || !b)
        return out;
    // Copies let out be the same matrix as a or b.
    const D3DMATRIX x = *a, y = *b;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += x.m[i][k] * y.m[k][j];
            out->m[i][j] = sum;
        }
    return out;
}

} // namespace Windows

namespace Korva {

using namespace Windows;

namespace {

D3DMATRIX identity()
{
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

} // namespace

dxTransforms::dxTransforms()
{
    for (UserMatrixState* s : {&mWorld, &mView, &mProjection}) {
        s->matrix = identity();
        s->gl = D3DMATRIX{};
    }
}

dxTransforms::UserMatrixState* dxTransforms::state(uint32_t type)
{
    switch (type) {
    case D3DTRANSFORMSTATE_WORLD:
        return &mWorld;
    case D3DTRANSFORMSTATE_VIEW:
        return &mView;
    case D3DTRANSFORMSTATE_PROJECTION:
        return &mProjection;
    default:
        return nullptr;
    }
}

HRESULT dxTransforms::SetTransform(uint32_t type, const D3DMATRIX* matrix)
{
    UserMatrixState* s = state(type);
    if (!s || !matrix)
        return DDERR_EMULATION_FAILED;
    s->matrix = *matrix;
    s->changed = true;
    return DD_OK;
}

HRESULT dxTransforms::GetTransform(uint32_t type, D3DMATRIX* matrix) const
{
    // The cast only reuses the lookup; nothing is modified through it.
    UserMatrixState* s = const_cast<dxTransforms*>(this)->state(type);
    if (!s || !matrix)
        return DDERR_EMULATION_FAILED;
    *matrix = s->matrix;
    return DD_OK;
}

void dxTransforms::ResetDevice(IDirect3DDeviceImp7* device)
{
    mDevice = device;
    mContext = device ? device->GetContext() : OurContext();
}

// Saves GL's own two matrices, not the stored ones or their flags. Each call needs a matching Pop,
// as GL's stacks are limited in depth.
void dxTransforms::Push()
{
    mContext.use(false);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    getGLErrors("push");
}

void dxTransforms::Pop()
{
    mContext.use(false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void dxTransforms::SetPixelCoordsTL()
{
    mContext.use(false);
    DDSURFACEDESC2 d{};
    if (IDirectDrawStandardSurfaceImp7* target = mDevice ? mDevice->RenderTarget() : nullptr)
        target->GetDesc(&d);
    // Without a target the description stays zero, and glOrtho rejects an empty range, so a size
    // of 0 becomes 1.
    const double width = d.dwWidth ? d.dwWidth : 1, height = d.dwHeight ? d.dwHeight : 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -10.0, 10.0);
    // y becomes height - y: row 0 at the top.
    const GLdouble mirror[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, height, 0, 1};
    // With a height of 480, y = 0 becomes 480, the top edge of the projection, and y = 480 becomes
    // 0.
    glMultMatrixd(mirror);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    getGLErrors("SetPixelCoordsTL");
}

// With both matrices at identity, coordinates from -1 to 1 span the viewport.
void dxTransforms::SetUnitVolume()
{
    mContext.use(false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void dxTransforms::PrepareRenderMatrix(bool force)
{
    mContext.use(false);
    // force reloads matrices that have not changed, for when something else has replaced them in
    // GL.
    if (force || mProjection.changed) {
        if (mProjection.changed) {
            mProjection.gl = mProjection.matrix;
            mProjection.changed = false;
        }
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&mProjection.gl.m[0][0]);
    }
    if (force || mWorld.changed || mView.changed) {
        // Direct3D's row-vector matrices lie in memory as GL's column-vector ones.
        D3DMATRIX modelView;
        // With row vectors the left matrix applies first: world, then view. GL holds one combined
        // matrix, so a change to either rebuilds it.
        D3DXMatrixMultiply(&modelView, &mWorld.matrix, &mView.matrix);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&modelView.m[0][0]);
        mWorld.changed = mView.changed = false;
    }
    // Leaves the modelview matrix selected even when nothing was loaded.
    glMatrixMode(GL_MODELVIEW);
    getGLErrors("PrepareRenderMatrix");
}

} // namespace Korva

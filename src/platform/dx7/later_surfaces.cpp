/*
 * Implements the surfaces that reach the window or the GL driver without the ordinary
 * system-memory path. The primary surface draws a chosen surface as one textured quad over the
 * window and presents it, unless 3D drawing has already made the frame. The video-memory surface
 * draws blits, colour fills and device-context output straight into the window, gathering the last
 * in a dirty rectangle between WillLock, DoneUnlock and PushDirect. The compressed surface keeps a
 * block of DXT1 data that the game fills under Lock and Upload hands to GL. Window drawing goes
 * through the shared gStage, makes its context current first, and pairs each Push of texture
 * stages and transforms with a Pop.
 */
#include "platform/dx7/later_surfaces.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/host/frame_tap.h"
#include "platform/host/x11_window_loss.h"
#include "platform/render/card_settings.h"
#include "platform/render/gl_errors.h"
#include "platform/render/gl_extensions.h"
#include "platform/shell/game_window.h"

namespace Korva {

using namespace Windows;

namespace {

// One quad of texture coordinates and vertices, in drawing order.
void quad(const float (&tex)[4][2], const float (&pos)[4][3])
{
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(tex[i][0], tex[i][1]);
        glVertex3f(pos[i][0], pos[i][1], pos[i][2]);
    }
    glEnd();
}

// -1 until asked in a context: whether fences let Flip wait on the shown texture alone.
int gHasFence = -1;

} // namespace

// ---- Primary surface ----

IDirectDrawFrontSurfaceImp7::~IDirectDrawFrontSurfaceImp7()
{
    // Gives back the reference that CreateSurface returned in GetAttachedSurface.
    if (mBackBuffer)
        mBackBuffer->Release();
    mBackBuffer = nullptr;
}

HRESULT IDirectDrawFrontSurfaceImp7::Flip(IDirectDrawSurface7* target, uint32_t)
{
    // Another X client destroyed the window: the quit is on its way, and the GL driver would
    // fail on the window's size.
    if (host::x11::gameWindowLost())
        return DD_OK;
    GLuint shownName = 0;
    bool drawn = false;
    // Without a stage device nothing can be drawn, but the present below still happens.
    if (gStage) {
        if (gStage->mScene) {
            // 3D drawing went to the window since the last flip: it is the frame.
            gStage->mScene = false;
        } else {
            // An explicit target wins, then the back buffer, then this surface's own pixels. A
            // target of some other surface class makes the cast null, and then the flip only
            // presents.
            IDirectDrawStandardSurfaceImp7* shown =
                target ? dynamic_cast<IDirectDrawStandardSurfaceImp7*>(target)
                       : (mBackBuffer ? mBackBuffer : this);
            if (shown) {
                // The context must be current before the extension query and the texture work that
                // follow.
                UseStageContext();
                if (gHasFence < 0)
                    gHasFence = hasGLExtension("GL_APPLE_fence") ? 1 : 0;
                // The texture is matched to the stage's context before it is made ready; its GL
                // name is read only after both steps.
                shown->CheckContext(GetStageContext(), true);
                shown->PrepareForUse();
                dxTextureStages& stages = gStage->TextureStages();
                dxTransforms& transforms = gStage->Transforms();
                stages.Push();
                stages.SetOneTextureOnly();
                stages.SetNoBlending();
                stages.SetTexture(0, shown);
                stages.Update(false);
                transforms.Push();
                transforms.SetUnitVolume();
                // The first row of the surface at the top of the window.
                quad({{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                     {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}});
                // Kept outside this block because the wait comes after the present. Marking
                // follows the quad, so that the mark covers the drawing that reads the texture.
                shownName = shown->GetName();
                if (gHasFence)
                    appleGL::MarkObject(GL_TEXTURE, shownName);
                transforms.Pop();
                stages.Pop();
                getGLErrors("2d surface display");
                gStage->mScene = false;
                drawn = true;
                // The tap is given 16-bit pixels only, and only when the surface has pixels in
                // memory.
                if (host::frameTap::on() && shown->Pixels() && shown->BytesPerPixel() == 2)
                    host::frameTap::keepPrimary(shown->Pixels(), int(shown->Desc().dwWidth),
                                                int(shown->Desc().dwHeight), int(shown->Pitch()));
            }
        }
    }
    presentScreen();
    if (drawn) {
        // The game may write the pixels again as soon as Flip returns.
        if (gHasFence)
            appleGL::FinishObject(GL_TEXTURE, shownName);
        else
            glFinish();
        getGLErrors("glFinishObjectAPPLE 2d surface");
    }
    return DD_OK;
}

HRESULT IDirectDrawFrontSurfaceImp7::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out)
{
    // The back buffer is the only attachment this surface knows; a request for any other kind
    // fails.
    if (!caps || !(caps->dwCaps & DDSCAPS_BACKBUFFER) || !out)
        return DDERR_EMULATION_FAILED;
    // Made on the first request and kept for later ones. If creation fails the member stays null,
    // so the next call tries again.
    if (!mBackBuffer) {
        if (!mOwner)
            return DDERR_EMULATION_FAILED;
        DDSURFACEDESC2 d{};
        d.dwSize = kSurfaceDescBytes;
        d.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        // The back buffer takes the size of the primary. No pixel format is flagged, which leaves
        // that choice to CreateSurface.
        d.dwWidth = mDesc.dwWidth;
        d.dwHeight = mDesc.dwHeight;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
        IDirectDrawSurface7* made = nullptr;
        const HRESULT r = mOwner->CreateSurface(&d, &made, nullptr);
        if (r != DD_OK)
            return r;
        // The reference that came with the new surface becomes the one this class holds. A surface
        // of another class cannot be shown by Flip, so it is released and the call fails.
        mBackBuffer = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(made);
        if (!mBackBuffer) {
            if (made)
                made->Release();
            return DDERR_EMULATION_FAILED;
        }
    }
    *out = mBackBuffer;
    return DD_OK;
}

HRESULT IDirectDrawFrontSurfaceImp7::Blt(RECT*, IDirectDrawSurface7* source, RECT*, uint32_t,
                                         DDBLTFX*)
{
    // A blit to the primary is shown at once and over the whole window, whatever the rectangles
    // and flags say. Passing this for a null source matters: Flip would otherwise prefer the back
    // buffer.
    return Flip(source ? source : this, 0);
}

// ---- Video-memory surface ----

void IDirectDrawGLSurfaceImp7::Init(IDirectDrawImp7* owner, const DDSURFACEDESC2* description)
{
    // Works on a local copy taken through CopyDescriptionIn, because the caller's record may be
    // shorter than the current structure. The alpha flag is needed since PushDirect uses the top
    // bit of each pixel as its opacity. The caller's record must be writable memory.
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

HRESULT IDirectDrawGLSurfaceImp7::Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect,
                                      uint32_t flags, DDBLTFX* effects)
{
    // Without a source two operations exist: a colour fill, and a raster operation, which here
    // means showing what was drawn through the device context. The fill is tested first, so it
    // wins when both flags are set.
    if (!source) {
        if (!sourceRect && (flags & DDBLT_COLORFILL))
            return DrawRectGL(destRect, flags, effects);
        if (!sourceRect && (flags & DDBLT_DDROPS)) {
            PushDirect();
            return DD_OK;
        }
        return DDERR_EMULATION_FAILED;
    }
    if (effects || !destRect)
        return DDERR_EMULATION_FAILED;
    // It draws through the stage device, which the first display mode makes.
    if (!gStage)
        return DDERR_EMULATION_FAILED;
    auto* src = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(source);
    if (!src)
        return DDERR_EMULATION_FAILED;
    UseStageContext();
    src->CheckContext(GetStageContext(), true);
    src->PrepareForUse();
    // With no GL name there is nothing to draw, and the blit still reports success.
    if (src->GetName() == 0)
        return DD_OK;
    dxTextureStages& stages = gStage->TextureStages();
    dxTransforms& transforms = gStage->Transforms();
    stages.Push();
    stages.SetOneTextureOnly();
    // A source colour key is carried out by blending, so the keyed pixels must have come out
    // transparent in the texture's alpha.
    if (flags & DDBLT_KEYSRC)
        stages.SetBasicAlphaBlending();
    else
        stages.SetNoBlending();
    // With the depth test off, the blit covers whatever 3D drawing left in the depth buffer. It is
    // set before Update along with the other stage state.
    stages.SetState(D3DRENDERSTATE_ZENABLE, 0);
    stages.SetTexture(0, src);
    stages.Update(false);
    transforms.Push();
    transforms.SetPixelCoordsTL();
    const float l = float(destRect->left), t = float(destRect->top);
    const float r = float(destRect->right), b = float(destRect->bottom);
    quad({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{l, t, 0}, {l, b, 0}, {r, b, 0}, {r, t, 0}});
    transforms.Pop();
    stages.Pop();
    return DD_OK;
}

HRESULT IDirectDrawGLSurfaceImp7::DrawRectGL(RECT* rect, uint32_t, DDBLTFX* effects)
{
    if (!effects || !rect || !gStage)
        return DDERR_EMULATION_FAILED;
    // The fill colour is read as 16-bit 5-5-5 and bit 15 is ignored. For example 0x7C00 gives red
    // 31/31 = 1.0 with green and blue 0, and 0x4210 gives 16/31, about 0.52, in all three.
    const uint32_t c = effects->dwFillColor & 0xFFFF;
    const float red = float((c >> 10) & 31) / 31.0f, green = float((c >> 5) & 31) / 31.0f,
                blue = float(c & 31) / 31.0f;
    UseStageContext();
    dxTextureStages& stages = gStage->TextureStages();
    dxTransforms& transforms = gStage->Transforms();
    stages.Push();
    stages.SetColorOnly();
    stages.SetNoBlending();
    stages.Update(false);
    transforms.Push();
    transforms.SetPixelCoordsTL();
    glColor4f(red, green, blue, 1.0f);
    const float l = float(rect->left), t = float(rect->top), r = float(rect->right),
                b = float(rect->bottom);
    glBegin(GL_QUADS);
    glVertex3f(l, t, 0);
    glVertex3f(l, b, 0);
    glVertex3f(r, b, 0);
    glVertex3f(r, t, 0);
    glEnd();
    // The current colour is GL state that Pop is not relied on to restore; left as it was, it
    // could tint textured drawing that follows.
    glColor4f(1, 1, 1, 1);
    transforms.Pop();
    stages.Pop();
    return DD_OK;
}

HRESULT IDirectDrawGLSurfaceImp7::GetDC(void** outDC)
{
    const HRESULT r = IDirectDrawStandardSurfaceImp7::GetDC(outDC);
    // From here on, drawing through this device context reports to WillLock and DoneUnlock. The
    // base call comes first because it supplies the renderer.
    if (r == DD_OK && mDC.renderer)
        mDC.renderer->SetLockNotification(this);
    return r;
}

void IDirectDrawGLSurfaceImp7::WillLock()
{
    // Clears only when nothing is waiting to be shown, so several drawings in a row add up until
    // PushDirect empties the rectangle. 0x8000 is black with the top bit set, the mark for
    // background.
    if (mDirty.IsEmpty())
        Clear(0x8000);
}

void IDirectDrawGLSurfaceImp7::DoneUnlock(const DRect& rect)
{
    // Keeps one bounding box: {10,10,20,20} followed by {50,5,60,15} gives {10,5,60,20}.
    mDirty.Union(rect);
}

void IDirectDrawGLSurfaceImp7::PushDirect()
{
    // When there is no stage yet the dirty rectangle is kept, so the drawing can still be shown by
    // a later call.
    if (mDirty.IsEmpty() || !gStage)
        return;
    // Clipped on a copy, since the reported rectangle may reach outside the pixels: on a surface
    // 640 wide a right edge of 700 becomes 639.
    DRect d = mDirty;
    d.left = std::max(d.left, 0);
    d.top = std::max(d.top, 0);
    d.right = std::min(d.right, int32_t(mDesc.dwWidth) - 1);
    d.bottom = std::min(d.bottom, int32_t(mDesc.dwHeight) - 1);
    // What the drawing wrote becomes opaque, the background left by WillLock transparent.
    OpRectXOR(0x8000, RECT{d.left, d.top, d.right, d.bottom});
    UseStageContext();
    CheckContext(GetStageContext(), true);
    PrepareForUse();
    dxTextureStages& stages = gStage->TextureStages();
    dxTransforms& transforms = gStage->Transforms();
    stages.Push();
    stages.SetOneTextureOnly();
    stages.SetBasicAlphaBlending();
    stages.SetTexture(0, this);
    stages.Update(false);
    transforms.Push();
    transforms.SetPixelCoordsTL();
    // Texture coordinates in pixels: as they are for a rectangle texture, scaled down for a
    // power-of-two one.
    glMatrixMode(GL_TEXTURE);
    // The quad below uses the same pixel numbers for texture and position. On a texture 256 wide
    // the scale turns x = 64 into 0.25.
    glLoadIdentity();
    if (mTarget == GL_TEXTURE_2D && mTextureWidth && mTextureHeight)
        glScalef(1.0f / float(mTextureWidth), 1.0f / float(mTextureHeight), 1.0f);
    glMatrixMode(GL_MODELVIEW);
    const float l = float(d.left), t = float(d.top), r = float(d.right), b = float(d.bottom);
    quad({{l, b}, {l, t}, {r, t}, {r, b}}, {{l, b, -1}, {l, t, -1}, {r, t, -1}, {r, b, -1}});
    transforms.Pop();
    stages.Pop();
    // An empty rectangle makes the next WillLock clear the background again, so old drawing is not
    // shown twice.
    mDirty = DRect();
}

// ---- Compressed surface ----

IDirectDrawCompressedSurfaceImp7::~IDirectDrawCompressedSurfaceImp7()
{
    std::free(mData);
    mData = nullptr;
}

void IDirectDrawCompressedSurfaceImp7::Init(IDirectDrawImp7* owner,
                                            const DDSURFACEDESC2* description)
{
    IDirectDrawSurfaceImp7::Init(owner, description);
    const DDPIXELFORMAT& pf = mDesc.ddpfPixelFormat;
    if (!(pf.dwFlags & DDPF_FOURCC) || pf.dwFourCC != FOURCC_DXT1)
        throw std::exception();
    // DXT1 stores each 4 x 4 block in 8 bytes: 256 x 256 is 64 x 64 x 8 = 32768. The product is
    // formed in 64 bits so that large dimensions cannot wrap before the limit is tested, and the
    // limit keeps the size valid as the signed pitch and GLsizei used later.
    const uint64_t size = uint64_t(mDesc.dwWidth / 4) * (mDesc.dwHeight / 4) * 8;
    if (size > 0x7FFFFFFF)
        throw std::exception();
    mDataSize = uint32_t(size);
}

HRESULT IDirectDrawCompressedSurfaceImp7::Lock(RECT*, DDSURFACEDESC2* description, uint32_t, void*)
{
    // One lock at a time; a second one fails until Unlock.
    if (mLockCount > 0 || !description)
        return DDERR_EMULATION_FAILED;
    // Filled first, because the pitch and pointer set below would otherwise be overwritten.
    GetSurfaceDesc(description);
    // Allocated at the first lock and kept until destruction, so later locks see the earlier data.
    // The first caller gets uninitialised memory. At least one byte is asked for, as malloc(0) may
    // return null, which would look like a failure.
    if (!mData) {
        mData = std::malloc(mDataSize ? mDataSize : 1);
        if (!mData)
            return DDERR_EMULATION_FAILED;
    }
    // A compressed surface has no pixel rows, so this field carries the size of the whole block of
    // data.
    description->lPitch = int32_t(mDataSize);
    description->lpSurface = mData;
    ++mLockCount;
    return DD_OK;
}

HRESULT IDirectDrawCompressedSurfaceImp7::Unlock(RECT*)
{
    // An Unlock without a Lock fails and puts the count back to 0; a negative count would let two
    // later locks succeed together.
    if (--mLockCount < 0) {
        mLockCount = 0;
        return DDERR_EMULATION_FAILED;
    }
    return DD_OK;
}

void IDirectDrawCompressedSurfaceImp7::Upload(const OurContext&)
{
    // The data exists only after a first Lock, so uploading a surface that was never locked is an
    // error of the caller.
    if (!mData)
        throw std::logic_error("Upload() with no texture data?");
    // In-place upload is a hint this GL has no use for.
    static const bool textureRange = hasGLExtension("GL_APPLE_texture_range") &&
                                     CardSettings::me().get("GL_APPLE_texture_range");
    (void)textureRange;
    // The name must exist and be bound before the parameter and image calls, which act on the
    // bound texture.
    MakeName();
    glBindTexture(mTarget, mName);
    getGLErrors("bind new");
    glTexParameteri(mTarget, GL_TEXTURE_MAX_LEVEL, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL rejects the call when the byte count does not match the format and dimensions, so the
    // size computed in Init must follow any change to mInternalFormat.
    glCompressedTexImage2D(mTarget, 0, mInternalFormat, GLsizei(mDesc.dwWidth),
                           GLsizei(mDesc.dwHeight), 0, GLsizei(mDataSize), mData);
    getGLErrors("glCompressedTexImage2D");
}

} // namespace Korva

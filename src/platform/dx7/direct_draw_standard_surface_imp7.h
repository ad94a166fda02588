#pragma once

#include <cstdint>
#include <memory>

#include "platform/dx7/direct_draw_surface_imp7.h"
#include "platform/dx7/native_bitmap_render.h"
#include "platform/host/gl_context.h"
#include "platform/render/our_context.h"

namespace Korva {

// The device-context record a surface hands out: its bitmap renderer, none at first.
struct HDCImp {
    std::unique_ptr<NativeBitmapRender> renderer;
};

// The system-memory surface: pixel memory that is also the source of the surface's GL texture.
class IDirectDrawStandardSurfaceImp7 : public IDirectDrawSurfaceImp7 {
public:
    IDirectDrawStandardSurfaceImp7() = default;
    ~IDirectDrawStandardSurfaceImp7() override;

    void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description) override;
    HRESULT Lock(RECT* rect, Windows::DDSURFACEDESC2* description, uint32_t flags,
                 void* event) override;
    HRESULT Unlock(RECT* rect) override;
    HRESULT Blt(RECT* destRect, Windows::IDirectDrawSurface7* source, RECT* sourceRect,
                uint32_t flags, Windows::DDBLTFX* effects) override;
    HRESULT GetDC(void** outDC) override;
    void PrepareForUse() override;
    void PrepareForUse(const OurContext& context) override;
    void Upload(const OurContext& context) override;

    // Reads the pixel format into bytes per pixel and the GL formats; throws when it cannot.
    void InterpretFormat();
    void DrawRect(uint16_t colour, const RECT& rect);
    void Clear(uint16_t colour);
    void OpRectXOR(uint16_t value, const RECT& rect);
    void use3D();
    void done3D();
    void finish3D();
    const OurContext& Get3DContext() const { return m3DContext; }
    bool Is3DSetup() const { return !m3DContext.isNone(); }
    void Set3DContext(const OurContext& context) { m3DContext = context; }

    uint32_t TextureWidth() const { return mTextureWidth; }
    uint32_t TextureHeight() const { return mTextureHeight; }
    uint32_t BytesPerPixel() const { return mBytesPerPixel; }
    uint32_t Pitch() const { return mPitch; }
    bool IsDirty() const { return mDirty; }
    bool IsLocked() const { return mLockCount > 0; }
    void* Pixels() const { return mPixels; }
    uint32_t GLInternalFormat() const { return mGLInternalFormat; }
    uint32_t GLFormat() const { return mGLFormat; }
    uint32_t GLType() const { return mGLType; }

protected:
    void FillRect(uint16_t value, const RECT& rect, bool exclusiveOr);

    uint32_t mTextureWidth = 0;
    uint32_t mTextureHeight = 0;
    void* mPixels = nullptr;
    uint32_t mBytesPerPixel = 0;
    uint32_t mPitch = 0;
    int32_t mLockCount = 0;
    bool mDirty = false;
    bool m3DPending = false;
    uint32_t mGLInternalFormat = 0x1908; // GL_RGBA
    uint32_t mGLFormat = 0x80E1;         // GL_BGRA
    uint32_t mGLType = 0x8367;           // GL_UNSIGNED_INT_8_8_8_8_REV
    HDCImp mDC;                          // the device context that GetDC hands out
    OurContext m3DContext;
    std::unique_ptr<host::GLContext> mOwn3DContext;
};

} // namespace Korva

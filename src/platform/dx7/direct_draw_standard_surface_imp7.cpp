/*
 * Keeps a surface's pixels in one malloc block that the CPU, a bitmap renderer, an offscreen GL
 * context and the GL texture upload all work from. The first Lock settles format, texture size and
 * pitch and allocates the block, so it has to come before Upload. Unlock marks the pixels dirty;
 * Upload creates the texture image, and PrepareForUse later refreshes it only when dirty. 3D
 * drawing runs between use3D and done3D with the surface locked, and finish3D completes it before
 * the pixels are read again.
 */
#include "platform/dx7/direct_draw_standard_surface_imp7.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/host/gl_context.h"
#include "platform/host/system_log.h"
#include "platform/render/card_settings.h"
#include "platform/render/gl_errors.h"
#include "platform/render/gl_extensions.h"
#include "platform/support/logging.h"

namespace Korva {

using namespace Windows;

namespace {

KORVA_FILE_LOGGER(gLog);

// n & (n - 1) clears the lowest set bit, so a power of two becomes 0: 64 & 63 is 0, while 96 & 95
// is 64. Zero would pass that test too and is excluded first.
bool isPowerOfTwo(uint32_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

IDirectDrawStandardSurfaceImp7::~IDirectDrawStandardSurfaceImp7()
{
    // The renderer and the offscreen context were both given mPixels, so they go before the block
    // is freed. m3DContext is emptied first because it was built from the raw pointer that
    // mOwn3DContext owns.
    mDC.renderer.reset();
    m3DContext = OurContext();
    mOwn3DContext.reset();
    std::free(mPixels);
    mPixels = nullptr;
}

void IDirectDrawStandardSurfaceImp7::Init(IDirectDrawImp7* owner, const DDSURFACEDESC2* description)
{
    IDirectDrawSurfaceImp7::Init(owner, description);
    // A description without a pixel format becomes 16-bit RGB. Without this default,
    // InterpretFormat would throw and every Lock would fail.
    if (!(mDesc.dwFlags & DDSD_PIXELFORMAT)) {
        mDesc.dwFlags |= DDSD_PIXELFORMAT;
        mDesc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        mDesc.ddpfPixelFormat.dwFlags |= DDPF_RGB;
        mDesc.ddpfPixelFormat.dwRGBBitCount = 16;
    }
}

void IDirectDrawStandardSurfaceImp7::InterpretFormat()
{
    const DDPIXELFORMAT& pf = mDesc.ddpfPixelFormat;
    if (!(mDesc.dwFlags & DDSD_PIXELFORMAT) || !(pf.dwFlags & DDPF_RGB))
        throw std::exception();
    // Rounds bits up to whole bytes: 15 and 16 bits give 2, 32 gives 4. A 24-bit format gives 3
    // and an 8-bit one gives 1, and both end in the throw below.
    const uint32_t bytes = (pf.dwRGBBitCount + 7) / 8;
    if (bytes == 2) {
        // A red mask of 0xF00 covers bits 8 to 11, which is where red sits in a 4-4-4-4 pixel. Any
        // other mask, including the zero mask of a defaulted format, is treated as 1-5-5-5.
        if (pf.dwRBitMask == 0xF00) {
            mGLInternalFormat = GL_RGBA;
            mGLFormat = GL_BGRA;
            mGLType = GL_UNSIGNED_SHORT_4_4_4_4_REV;
        } else {
            mGLInternalFormat = GL_RGB5_A1;
            mGLFormat = GL_BGRA;
            mGLType = GL_UNSIGNED_SHORT_1_5_5_5_REV;
        }
    } else if (bytes == 4) {
        mGLInternalFormat = (pf.dwFlags & DDPF_ALPHAPIXELS) ? GL_RGBA : GL_RGB8;
        mGLFormat = GL_RGBA;
        mGLType = GL_UNSIGNED_INT_8_8_8_8;
    } else {
        throw std::exception();
    }
    // Set last, so after a throw it is still 0 and the next Lock tries the format again.
    mBytesPerPixel = bytes;
}

HRESULT IDirectDrawStandardSurfaceImp7::Lock(RECT*, DDSURFACEDESC2* description, uint32_t, void*)
{
    // Locks do not nest: a second Lock fails until Unlock is called. Methods that lock for
    // themselves, such as FillRect and Blt, therefore need the surface unlocked on entry.
    if (mLockCount > 0)
        return DDERR_EMULATION_FAILED;
    finish3D();
    if (mBytesPerPixel == 0) {
        try {
            InterpretFormat();
        } catch (const std::exception&) {
            return DDERR_EMULATION_FAILED;
        }
    }
    const uint32_t width = mDesc.dwWidth, height = mDesc.dwHeight;
    if (width == 0 || height == 0)
        return DDERR_EMULATION_FAILED;
    // Decided once, on the first Lock that gets this far. Power-of-two surfaces use an ordinary
    // texture. Others use a rectangle texture of their exact size if there is no stage or the
    // check allows it, and otherwise get address scales that relate the surface size to the
    // texture size.
    if (mTextureWidth == 0 || mTextureHeight == 0) {
        bool rect = false;
        if (!(isPowerOfTwo(width) && isPowerOfTwo(height))) {
            if (!gStage) {
                rect = true;
            } else {
                UseStageContext();
                rect = IsRectTextureAvailable();
                if (!rect)
                    host::systemLog("Is available disabled Rect");
            }
        }
        if (rect) {
            mTextureWidth = width;
            mTextureHeight = height;
            MakeRectTexture(width, height);
        } else {
            // The cap of 1 << 30 is the largest power of two an int can hold, so the cast cannot
            // turn negative.
            mTextureWidth = CalcPowerTwoSize(static_cast<int>(std::min<uint32_t>(width, 1u << 30)));
            mTextureHeight =
                CalcPowerTwoSize(static_cast<int>(std::min<uint32_t>(height, 1u << 30)));
            MakeAddressScales(width, height, mTextureWidth, mTextureHeight);
        }
    }
    if (mPitch == 0) {
        // Pitch follows the texture width, not the surface width: 2 bytes times 256 texels is 512.
        // The product is taken in 64 bits and must fit the signed lPitch.
        const uint64_t pitch = uint64_t(mBytesPerPixel) * mTextureWidth;
        if (pitch > 0x7fffffff)
            return DDERR_EMULATION_FAILED;
        mPitch = static_cast<uint32_t>(pitch);
        mDesc.lPitch = static_cast<int32_t>(mPitch);
    }
    if (!mPixels) {
        // Sized by the texture height, since glTexImage2D reads the full texture rectangle from
        // this block. The block is kept until destruction, so the address stays the same from one
        // lock to the next.
        mPixels = std::malloc(size_t(mPitch) * mTextureHeight);
        if (!mPixels)
            return DDERR_EMULATION_FAILED;
    }
    mDesc.lpSurface = mPixels;
    if (description)
        GetSurfaceDesc(description);
    ++mLockCount;
    return DD_OK;
}

HRESULT IDirectDrawStandardSurfaceImp7::Unlock(RECT*)
{
    // Lock ignores its flags, so even a read-only lock leaves the surface dirty and costs a
    // texture update.
    mDirty = true;
    if (--mLockCount < 0) {
        mLockCount = 0;
        return DDERR_EMULATION_FAILED;
    }
    return DD_OK;
}

HRESULT IDirectDrawStandardSurfaceImp7::Blt(RECT* destRect, IDirectDrawSurface7* source, RECT*,
                                            uint32_t, DDBLTFX* effects)
{
    // Only a whole-surface copy is supported: a destination rectangle or effects are refused, and
    // the source rectangle is ignored.
    if (!source || destRect || effects)
        return DDERR_EMULATION_FAILED;
    DDSURFACEDESC2 src{}, dst{};
    src.dwSize = dst.dwSize = kSurfaceDescBytes;
    HRESULT r = source->Lock(nullptr, &src, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
    if (r != DD_OK)
        return r;
    r = Lock(nullptr, &dst, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (r != DD_OK) {
        source->Unlock(nullptr);
        return r;
    }
    if (source != static_cast<IDirectDrawSurface7*>(this) && src.lpSurface && dst.lpSurface) {
        const uint32_t rows = std::min(src.dwHeight, dst.dwHeight);
        if (src.lPitch == dst.lPitch) {
            std::memcpy(dst.lpSurface, src.lpSurface, size_t(rows) * uint32_t(src.lPitch));
        } else {
            // With pitches of 512 and 256, each row copies 256 bytes, so neither row is overrun.
            const size_t n = size_t(std::min(src.lPitch, dst.lPitch));
            for (uint32_t i = 0; i < rows; ++i)
                std::memcpy(static_cast<uint8_t*>(dst.lpSurface) + size_t(i) * dst.lPitch,
                            static_cast<const uint8_t*>(src.lpSurface) + size_t(i) * src.lPitch, n);
        }
    }
    source->Unlock(nullptr);
    Unlock(nullptr);
    return DD_OK;
}

HRESULT IDirectDrawStandardSurfaceImp7::GetDC(void** outDC)
{
    if (!mDC.renderer) {
        try {
            auto renderer = std::make_unique<NativeBitmapRender>();
            renderer->Init(int(mDesc.dwWidth), int(mDesc.dwHeight), 16, false, int(mPitch),
                           mPixels);
            // Stored only after Init succeeds; if it throws, mDC.renderer stays null and the next
            // GetDC starts afresh.
            mDC.renderer = std::move(renderer);
        } catch (const std::exception& e) {
            gLog.error(e);
            return DDERR_EMULATION_FAILED;
        }
    }
    if (outDC)
        *outDC = &mDC;
    return DD_OK;
}

void IDirectDrawStandardSurfaceImp7::Upload(const OurContext&)
{
    if (!mPixels)
        throw std::logic_error("Upload() with no texture data?");
    finish3D();
    MakeName();
    glEnable(mTarget);
    glBindTexture(mTarget, mName);
    getGLErrors("bind new");
    // Texture range, shared storage and client storage are hints this GL has no use for.
    static const bool textureRange = hasGLExtension("GL_APPLE_texture_range") &&
                                     CardSettings::me().get("GL_APPLE_texture_range");
    (void)textureRange;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows are packed without padding. A 101-pixel row of 16-bit texels takes 202 bytes, but GL's
    // default alignment of 4 would step 204 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    getGLErrors("prep new");
    glTexImage2D(mTarget, 0, GLint(mGLInternalFormat), GLsizei(mTextureWidth),
                 GLsizei(mTextureHeight), 0, mGLFormat, mGLType, mPixels);
    getGLErrors("glTexImage2D");
    // A rectangle texture has no mipmap levels to limit.
    if (mTarget != GL_TEXTURE_RECTANGLE_ARB)
        glTexParameteri(mTarget, GL_TEXTURE_MAX_LEVEL, 1);
    getGLErrors("max level");
    mDirty = false;
}

void IDirectDrawStandardSurfaceImp7::PrepareForUse()
{
    // Without a texture name there is nothing to refresh; Upload has to create the image first,
    // because glTexSubImage2D only overwrites existing storage.
    if (mName == 0 || !mDirty)
        return;
    finish3D();
    glEnable(mTarget);
    glBindTexture(mTarget, mName);
    getGLErrors("bind update");
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(mTarget, 0, 0, 0, GLsizei(mTextureWidth), GLsizei(mTextureHeight), mGLFormat,
                    mGLType, mPixels);
    getGLErrors("glTexSubImage2D");
    mDirty = false;
}

void IDirectDrawStandardSurfaceImp7::PrepareForUse(const OurContext&)
{
    PrepareForUse();
}

void IDirectDrawStandardSurfaceImp7::FillRect(uint16_t value, const RECT& r, bool exclusiveOr)
{
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    if (Lock(nullptr, nullptr, 0, nullptr) != DD_OK)
        return;
    if (mBytesPerPixel == 2) {
        // Only the part inside the surface is written.
        const int64_t left = std::max<int64_t>(r.left, 0);
        const int64_t top = std::max<int64_t>(r.top, 0);
        const int64_t right = std::min<int64_t>(r.right, mDesc.dwWidth);
        const int64_t bottom = std::min<int64_t>(r.bottom, mDesc.dwHeight);
        const uint32_t word = uint32_t(value) | (uint32_t(value) << 16);
        // Pairs of pixels at a time: an odd last column stays as it was.
        const int64_t words = (r.right - r.left) / 2;
        for (int64_t y = top; y < bottom; ++y) {
            uint8_t* row = static_cast<uint8_t*>(mPixels) + y * mPitch;
            for (int64_t i = 0; i < words; ++i) {
                const int64_t x = r.left + i * 2;
                // Pairs are counted from the unclipped left edge and written only when both
                // columns lie inside. With r.left at -1, the pair at -1 is skipped and the next
                // one starts at column 1.
                if (x < left || x + 2 > right)
                    continue;
                uint32_t w;
                // Copied through memcpy because an odd x puts the pair at an address that is not a
                // multiple of 4.
                std::memcpy(&w, row + x * 2, 4);
                w = exclusiveOr ? (w ^ word) : word;
                std::memcpy(row + x * 2, &w, 4);
            }
        }
    }
    Unlock(nullptr);
}

void IDirectDrawStandardSurfaceImp7::DrawRect(uint16_t colour, const RECT& rect)
{
    FillRect(colour, rect, false);
}

void IDirectDrawStandardSurfaceImp7::Clear(uint16_t colour)
{
    RECT r{0, 0, int32_t(mDesc.dwWidth), int32_t(mDesc.dwHeight)};
    DrawRect(colour, r);
}

void IDirectDrawStandardSurfaceImp7::OpRectXOR(uint16_t value, const RECT& rect)
{
    FillRect(value, rect, true);
}

void IDirectDrawStandardSurfaceImp7::use3D()
{
    if (Is3DSetup()) {
        // Locked first: the lock finishes earlier drawing, which would clear the mark.
        Lock(nullptr, nullptr, 0, nullptr);
        m3DPending = true;
        mDirty = true;
        m3DContext.use(false);
        return;
    }
    // This lock is kept on success and released by done3D. It also makes sure that mPixels and
    // mPitch exist before setOffScreen receives them.
    Lock(nullptr, nullptr, 0, nullptr);
    host::GLPixelFormatAttributes a;
    a.colorBits = mBytesPerPixel == 2 ? 15 : (mBytesPerPixel == 4 ? 24 : 111);
    a.offscreen = true;
    a.depthBits = 16;
    std::unique_ptr<host::GLPixelFormat> format = host::GLPixelFormat::choose(a);
    std::unique_ptr<host::GLContext> context;
    if (format) {
        context = host::GLContext::create(*format, GetStageContext().mCocoa);
        if (!context)
            context = host::GLContext::create(*format, nullptr);
    }
    if (!context || !context->setOffScreen(mPixels, int(mDesc.dwWidth), int(mDesc.dwHeight),
                                           int(mPitch), int(mBytesPerPixel * 8))) {
        // Gives back the lock taken above. m3DContext is still empty, so a later use3D tries the
        // setup again.
        Unlock(nullptr);
        return;
    }
    mOwn3DContext = std::move(context);
    m3DContext = OurContext(mOwn3DContext.get());
    m3DContext.use(false);
    glViewport(0, 0, GLsizei(mDesc.dwWidth), GLsizei(mDesc.dwHeight));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    m3DPending = true;
    mDirty = true;
}

void IDirectDrawStandardSurfaceImp7::done3D()
{
    Unlock(nullptr);
}

void IDirectDrawStandardSurfaceImp7::finish3D()
{
    if (!m3DPending)
        return;
    // Callers may be in the middle of drawing in another context, so the current one is saved here
    // and put back at the end.
    const OurContext saved = GetCurrentContext();
    m3DContext.use(false);
    if (m3DContext.mCocoa)
        m3DContext.mCocoa->finish();
    else
        glFinish();
    m3DPending = false;
    UseSavedContext(saved);
}

} // namespace Korva

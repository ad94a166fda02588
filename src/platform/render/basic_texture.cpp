/*
 * Manages a texture that carries the same name in several GL contexts and is created in each on
 * demand. CheckContext is the way in: a context in mContexts gets PrepareForUse, another gets
 * Upload and is then recorded. The destructor walks the same register to delete the texture
 * wherever the context still lives. The scales set by the Make functions take effect through
 * UpdateGLTextureMatrix.
 */
#include "platform/render/basic_texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#ifndef GL_TEXTURE_RECTANGLE_EXT
#define GL_TEXTURE_RECTANGLE_EXT 0x84F5
#endif
#include <stdexcept>

#include "platform/host/gl_context.h"
#include "platform/render/card_settings.h"
#include "platform/render/gl_errors.h"
#include "platform/render/gl_extensions.h"
#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"

namespace Korva {

namespace {

// Names come from this counter instead of glGenTextures, so one number can serve in every context.
// 0 means no name yet.
uint32_t gNextName = 1;

} // namespace

BasicTexture::~BasicTexture()
{
    if (mName == 0)
        return;
    // glDeleteTextures acts on the current context, so each one is made current in turn and the
    // caller's is put back afterwards.
    const OurContext saved = GetCurrentContext();
    for (const auto& [context, value] : mContexts.entries()) {
        (void)value;
        // A context that is gone took its textures with it.
        if (context.mCocoa && !host::GLContext::alive(context.mCocoa))
            continue;
        if (!context.mCocoa && (!context.mCGL || !host::GLContext::fromRaw(context.mCGL)))
            continue;
        context.use(false);
        GLuint name = mName;
        glDeleteTextures(1, &name);
    }
    mName = 0;
    // The saved context is restored only if it was none or still exists.
    if (saved.isNone() || (saved.mCocoa && host::GLContext::alive(saved.mCocoa)) ||
        (!saved.mCocoa && host::GLContext::fromRaw(saved.mCGL)))
        UseSavedContext(saved);
}

void BasicTexture::Upload(const OurContext&)
{
    throw std::logic_error("upload() Not supported");
}

void BasicTexture::PrepareForUse(const OurContext&) {}

void BasicTexture::MakeName()
{
    if (mName == 0)
        mName = gNextName++;
}

void BasicTexture::ResetNameCounter()
{
    gNextName = 1;
}

void BasicTexture::MakeRectTexture(uint32_t width, uint32_t height)
{
    // The target must be settled before a name exists, as GL ties a texture name to the target it
    // is first bound to.
    if (mName != 0)
        XJ_assert_failed("mName == 0", __FILE__, __LINE__);
    mTarget = GL_TEXTURE_RECTANGLE_EXT;
    // Stored one less than the size; UpdateGLTextureMatrix adds it back, so 640 is kept as 639 and
    // loaded as 640.
    mScaleX = static_cast<float>(width) - 1.0f;
    mScaleY = static_cast<float>(height) - 1.0f;
}

void BasicTexture::MakeAddressScales(uint32_t width, uint32_t height, uint32_t textureWidth,
                                     uint32_t textureHeight)
{
    // An image 640 wide in a texture 1024 wide gives 0.625.
    mScaleX = textureWidth ? static_cast<float>(width) / static_cast<float>(textureWidth) : 1.0f;
    mScaleY = textureHeight ? static_cast<float>(height) / static_cast<float>(textureHeight) : 1.0f;
}

uint32_t BasicTexture::CalcPowerTwoSize(int n)
{
    if (n <= 0)
        return 0;
    // 640 gives 1024 and 512 stays 512. The largest int ends at 2^31, which still fits, so the
    // loop terminates.
    uint32_t p = 1;
    while (p < static_cast<uint32_t>(n))
        p <<= 1;
    return p;
}

bool BasicTexture::IsRectTextureAvailable()
{
    return hasGLExtension("GL_EXT_texture_rectangle") &&
           CardSettings::me().get("GL_EXT_texture_rectangle");
}

void BasicTexture::UpdateGLTextureMatrix()
{
    static unsigned calls = 0;
    GLfloat m[16] = {0};
    if (mTarget == GL_TEXTURE_RECTANGLE_EXT) {
        // Rectangle textures are addressed in texels, so 0 to 1 is stretched to the full width and
        // height.
        m[0] = mScaleX + 1.0f;
        m[5] = mScaleY + 1.0f;
    } else {
        // A power-of-two texture: 0 to 1 spans the used part of it.
        m[0] = mScaleX;
        m[5] = mScaleY;
    }
    m[10] = 1.0f;
    m[15] = 1.0f;
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(m);
    // Leaves the modelview matrix selected, whatever mode was active before.
    glMatrixMode(GL_MODELVIEW);
    if (++calls % 1000 == 0)
        getGLErrors("UpdateGLTextureMatrix");
}

bool BasicTexture::CheckContext(const OurContext& context, bool mayUpload)
{
    if (mContexts.IsKnown(context)) {
        PrepareForUse(context);
        return true;
    }
    if (!mayUpload)
        return false;
    try {
        Upload(context);
    } catch (...) {
        // The context stays unrecorded, so the next call that may upload tries again.
        return false;
    }
    mContexts.Put(context, -1);
    return true;
}

} // namespace Korva

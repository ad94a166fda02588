#pragma once

#include <cstdint>

#include "platform/render/context_register.h"
#include "platform/render/our_context.h"

namespace Korva {

// A GL texture made lazily in each context where it is drawn; base of every emulated surface.
class BasicTexture {
public:
    BasicTexture() = default;
    virtual ~BasicTexture();
    BasicTexture(const BasicTexture&) = delete;
    BasicTexture& operator=(const BasicTexture&) = delete;

    // Creates the texture in a context where it does not exist yet; throws when it cannot.
    virtual void Upload(const OurContext& context);
    // Brings an existing texture up to date before it is drawn.
    virtual void PrepareForUse(const OurContext& context);

    void MakeName();
    void MakeRectTexture(uint32_t width, uint32_t height);
    void MakeAddressScales(uint32_t width, uint32_t height, uint32_t textureWidth,
                           uint32_t textureHeight);
    static uint32_t CalcPowerTwoSize(int n);
    static bool IsRectTextureAvailable();
    void UpdateGLTextureMatrix();
    // True when the texture exists in the context (made now when `mayUpload`).
    bool CheckContext(const OurContext& context, bool mayUpload);

    uint32_t GetName() const { return mName; }
    uint32_t GetTarget() const { return mTarget; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }

    // Starts the process-wide name counter again (tests).
    static void ResetNameCounter();

protected:
    uint32_t mName = 0;
    uint32_t mTarget = 0x0DE1; // GL_TEXTURE_2D
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    ContextRegister mContexts;
};

} // namespace Korva

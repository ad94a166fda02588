#pragma once

#include <cstdint>
#include <set>

#include "platform/render/our_context.h"

namespace Korva {

class IDirectDrawSurfaceImp7;

// A device's render states and texture-stage states, turned into GL 1.x fixed-function state:
// render states at once, texture stages lazily at the next Update.
class dxTextureStages {
public:
    static constexpr int kStages = 8;
    static constexpr int kRenderStates = 152;
    static constexpr int kStackDepth = 4;

    struct Stage {
        bool dirty = true;
        uint32_t target = 0x0DE1; // GL_TEXTURE_2D
        IDirectDrawSurfaceImp7* texture = nullptr;
        int32_t colorOp = 1, colorArg1 = -1, colorArg2 = 0;
        int32_t alphaOp = 2, alphaArg1 = -1, alphaArg2 = 0;
        int32_t magFilter = 1, minFilter = 1, mipFilter = 1;
        int32_t lodBias = 0;
        int32_t addressU = 1, addressV = 1;
    };

    // What Push saves and Pop restores.
    struct State {
        Stage stages[kStages];
        uint32_t renderStates[kRenderStates] = {};
        float textureFactor[4] = {0, 0, 0, 0};
        uint32_t srcBlend = 1; // GL_ONE
        uint32_t dstBlend = 0; // GL_ZERO
        int highestEnabled = 0;
    };

    dxTextureStages();
    ~dxTextureStages();
    dxTextureStages(const dxTextureStages&) = delete;
    dxTextureStages& operator=(const dxTextureStages&) = delete;

    void SetContext(const OurContext& context) { mContext = context; }
    const OurContext& GetContext() const { return mContext; }

    // Render state: 0, 1 for a state only stored, -2020 above 151.
    int32_t SetState(uint32_t state, uint32_t value);
    // Texture-stage state: 0, or -2020 for a stage not in use.
    int32_t SetState(int stage, uint32_t state, uint32_t value);

    void SetTexture(int stage, IDirectDrawSurfaceImp7* surface);
    void GetTexture(int stage, IDirectDrawSurfaceImp7** out) const;

    void Update(bool full);
    void UpdateStage(int stage, bool full);

    void Push();
    void Pop();

    void SetNoBlending();
    void SetBasicAlphaBlending();
    void SetColorOnly();
    void SetOneTextureOnly();

    // Every set of stages forgets a surface that is being destroyed.
    static void warnTextureDelete(IDirectDrawSurfaceImp7* surface);

    const State& Current() const { return mCur; }
    int Depth() const { return mDepth; }
    int StagesInUse() const { return mStagesInUse; }

private:
    void use() const { mContext.use(false); }

    State mCur;
    State mStack[kStackDepth];
    int mDepth = 0;
    int mStagesInUse = 2;
    OurContext mContext;

    // Registration order keeps the walk of warnTextureDelete defined: by serial, not address.
    uint64_t mSerial;
    struct BySerial {
        bool operator()(const dxTextureStages* a, const dxTextureStages* b) const
        {
            return a->mSerial < b->mSerial;
        }
    };
    static std::set<dxTextureStages*, BySerial> gAllObjs;
};

} // namespace Korva

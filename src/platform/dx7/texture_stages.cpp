/*
 * Keeps a shadow copy of Direct3D render and texture-stage states in mCur and translates it into
 * GL calls. A render state reaches GL inside its setter, while a stage setter only marks its stage
 * dirty, so Update has to run before a draw for stage changes to show. SetTexture binds at once
 * but also marks the stage, because filters and combiners still have to be written. Functions that
 * select another texture unit go back to unit 0 before they return. Push and Pop save and replay
 * the whole shadow copy, and a registry of live objects lets a dying surface be removed from
 * current and saved stages alike.
 */
#include "platform/dx7/texture_stages.h"

// Must come before the GL headers: glext.h declares functions such as glActiveTextureARB only when
// this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <utility>

#include "platform/dx7/d3d.h"
#include "platform/dx7/direct_draw_surface_imp7.h"
#include "platform/host/gl_context.h"
#include "platform/render/gl_errors.h"
#include "platform/support/logging.h"

namespace Korva {

using namespace Windows;

namespace {

KORVA_FILE_LOGGER(gLog);

constexpr GLenum gAllTexTypes[] = {GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE_ARB};

// Shared by every set of stages, as GL's alpha function is per context but set from here only.
GLenum gAlphaFunc = GL_GREATER;
// glAlphaFunc takes function and reference together, so both are kept and a change of one sends
// the other again.
float gAlphaRef = 0.0f;

// Nothing turns these on: the bias is never applied and mirroring falls back to repeat.
constexpr bool gl_HasLODBias = false;
constexpr bool gl_HasMirroredRepeat = false;

// Serials are not reused, so two live objects never compare equal in gAllObjs and neither insert
// is dropped.
uint64_t gNextSerial = 0;

// Maps a Direct3D blend code to GL. A code without a case, such as 0 for a state that was never
// set, keeps the previous factor, so replaying untouched states leaves blending as it was.
GLenum blendFactor(uint32_t value, GLenum previous)
{
    switch (value) {
    case 1:
        return GL_ZERO;
    case 2:
        return GL_ONE;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_SRC_COLOR;
    case 5:
        return GL_SRC_ALPHA;
    case 6:
        return GL_ONE_MINUS_SRC_ALPHA;
    case 9:
        return GL_DST_COLOR;
    default:
        return previous;
    }
}

void enableIf(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// Texture binds, enables, parameters and environment calls that follow act on this unit. The unit
// constants are consecutive, so stage 1 gives GL_TEXTURE1_ARB.
void selectUnit(int stage)
{
    glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + stage));
}

} // namespace

std::set<dxTextureStages*, dxTextureStages::BySerial> dxTextureStages::gAllObjs;

// The serial is set before the body runs, as insert orders the set by it; the destructor finds the
// entry by the same serial. Stage 0 starts by showing its texture, while the other stages keep the
// default colorOp of 1, which is disabled.
dxTextureStages::dxTextureStages() : mSerial(gNextSerial++)
{
    mCur.stages[0].colorOp = D3DTOP_SELECTARG1;
    mCur.stages[0].colorArg1 = D3DTA_TEXTURE;
    gAllObjs.insert(this);
}

dxTextureStages::~dxTextureStages()
{
    gAllObjs.erase(this);
}

// Stores the raw value first, even for states GL is not told about, so that Push, Pop and a full
// Update can replay it. The result 1 marks a state that was stored without being translated.
int32_t dxTextureStages::SetState(uint32_t state, uint32_t value)
{
    if (state >= kRenderStates)
        return DDERR_EMULATION_FAILED;
    use();
    mCur.renderStates[state] = value;
    switch (state) {
    case D3DRENDERSTATE_ZENABLE:
        enableIf(GL_DEPTH_TEST, value != 0);
        break;
    case D3DRENDERSTATE_ZWRITEENABLE:
        // Only the low byte decides: 0x100 counts as off.
        glDepthMask((value & 0xFF) ? GL_TRUE : GL_FALSE);
        break;
    case D3DRENDERSTATE_ALPHATESTENABLE:
        enableIf(GL_ALPHA_TEST, value != 0);
        break;
    case D3DRENDERSTATE_SRCBLEND:
        mCur.srcBlend = blendFactor(value, mCur.srcBlend);
        // glBlendFunc sets both factors in one call, so the other one is sent again from mCur.
        glBlendFunc(mCur.srcBlend, mCur.dstBlend);
        break;
    case D3DRENDERSTATE_DESTBLEND:
        mCur.dstBlend = blendFactor(value, mCur.dstBlend);
        glBlendFunc(mCur.srcBlend, mCur.dstBlend);
        break;
    case D3DRENDERSTATE_CULLMODE:
        break;
    case D3DRENDERSTATE_ZFUNC:
        glDepthFunc(value == D3DCMP_GREATER ? GL_GREATER : GL_LEQUAL);
        break;
    case D3DRENDERSTATE_ALPHAREF:
        // Scales 0 to 255 down to GL's 0 to 1: 128 becomes about 0.502.
        gAlphaRef = float(value) / 255.0f;
        glAlphaFunc(gAlphaFunc, gAlphaRef);
        break;
    case D3DRENDERSTATE_ALPHAFUNC: {
        static constexpr GLenum kFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
        // The codes start at 1, so 5 picks kFuncs[4], GL_GREATER. Any value outside 1 to 8 keeps
        // the function in force.
        if (value >= 1 && value <= 8)
            gAlphaFunc = kFuncs[value - 1];
        glAlphaFunc(gAlphaFunc, gAlphaRef);
        break;
    }
    case D3DRENDERSTATE_ALPHABLENDENABLE:
        enableIf(GL_BLEND, value != 0);
        break;
    case D3DRENDERSTATE_TEXTUREFACTOR:
        // The value is packed as ARGB and stored as RGBA: 0x80FF0000 becomes 1, 0, 0 and about
        // 0.502.
        mCur.textureFactor[0] = float((value >> 16) & 0xFF) / 255.0f;
        mCur.textureFactor[1] = float((value >> 8) & 0xFF) / 255.0f;
        mCur.textureFactor[2] = float(value & 0xFF) / 255.0f;
        mCur.textureFactor[3] = float((value >> 24) & 0xFF) / 255.0f;
        // The factor reaches GL as a texture unit's constant colour, which UpdateStage writes, so
        // stages have to be translated again to pick it up.
        for (Stage& s : mCur.stages)
            s.dirty = true;
        break;
    default:
        return 1;
    }
    getGLErrors("SetRenderState");
    return DD_OK;
}

// Records one stage value without translating it. States that have no case are accepted and leave
// the stage's dirty flag alone.
int32_t dxTextureStages::SetState(int stage, uint32_t state, uint32_t value)
{
    use();
    if (stage < 0 || stage >= mStagesInUse) {
        // Disabling a stage that is not in use changes nothing, so it succeeds silently; any other
        // state there is an error.
        if (state == D3DTSS_COLOROP && value == uint32_t(D3DTOP_DISABLE))
            return DD_OK;
        gLog.warn("Set state on too high of texture stage! %d\n", stage);
        return DDERR_EMULATION_FAILED;
    }
    Stage& s = mCur.stages[stage];
    const int32_t v = int32_t(value);
    switch (state) {
    case D3DTSS_COLOROP:
        s.colorOp = v;
        break;
    case D3DTSS_COLORARG1:
        s.colorArg1 = v;
        break;
    case D3DTSS_COLORARG2:
        s.colorArg2 = v;
        break;
    case D3DTSS_ALPHAOP:
        s.alphaOp = v;
        break;
    case D3DTSS_ALPHAARG1:
        s.alphaArg1 = v;
        break;
    case D3DTSS_ALPHAARG2:
        s.alphaArg2 = v;
        break;
    case D3DTSS_ADDRESSU:
        s.addressU = v;
        break;
    case D3DTSS_ADDRESSV:
        s.addressV = v;
        break;
    case D3DTSS_MAGFILTER:
        s.magFilter = v;
        break;
    case D3DTSS_MINFILTER:
        s.minFilter = v;
        break;
    case D3DTSS_MIPFILTER:
        s.mipFilter = v;
        break;
    case D3DTSS_MIPMAPLODBIAS:
        s.lodBias = v;
        break;
    default:
        return DD_OK;
    }
    s.dirty = true;
    return DD_OK;
}

// Binds the surface on the stage's unit, or unbinds and disables the unit's target when surface is
// null. The pointer is kept in the stage, so warnTextureDelete must be called before the surface
// goes away.
void dxTextureStages::SetTexture(int stage, IDirectDrawSurfaceImp7* surface)
{
    use();
    getGLErrors("pre-SetTexture");
    if (stage < 0 || stage >= mStagesInUse) {
        gLog.warn("Set texture on too high stage! %d\n", stage);
        return;
    }
    selectUnit(stage);
    Stage& s = mCur.stages[stage];
    s.texture = surface;
    if (surface) {
        const GLenum target = surface->GetTarget();
        // The old target has to be switched off when the kind of texture changes: with both
        // enabled on one unit, GL samples the rectangle texture rather than the 2D one.
        if (s.target != target) {
            glDisable(s.target);
            glBindTexture(s.target, 0);
        }
        surface->CheckContext(mContext, true);
        surface->PrepareForUse();
        glEnable(target);
        glBindTexture(target, surface->GetName());
        s.target = target;
        // A disabled stage keeps its binding but must not sample; UpdateStage enables the target
        // once the stage gets another colour operation.
        if (s.colorOp == D3DTOP_DISABLE)
            glDisable(target);
        surface->UpdateGLTextureMatrix();
    } else {
        glBindTexture(s.target, 0);
        glDisable(s.target);
    }
    selectUnit(0);
    getGLErrors("SetTexture");
    // Filter and wrap modes belong to the GL texture object, not to the unit, so a newly bound
    // texture needs them written by UpdateStage.
    s.dirty = true;
}

void dxTextureStages::GetTexture(int stage, IDirectDrawSurfaceImp7** out) const
{
    if (!out)
        return;
    *out = (stage < 0 || stage >= mStagesInUse) ? nullptr : mCur.stages[stage].texture;
}

// Translates the dirty stages, or with full set rebuilds everything GL holds from mCur, for use
// after other code has changed the GL state.
void dxTextureStages::Update(bool full)
{
    for (int i = 0; i < mStagesInUse; ++i) {
        Stage& s = mCur.stages[i];
        if (!full && !s.dirty)
            continue;
        UpdateStage(i, full);
        if (full) {
            // Binding the same texture again leaves the translation as it is.
            const bool dirty = s.dirty;
            SetTexture(i, s.texture);
            s.dirty = dirty;
        }
    }
    // The replay includes the texture factor, which marks the stages dirty, so the next plain
    // Update translates them once more.
    if (full)
        for (uint32_t state = 0; state < kRenderStates; ++state)
            SetState(state, mCur.renderStates[state]);
}

// Translates one stage into the enables, sampling parameters and combiner of its unit. A stage
// behind a disabled one returns early and stays dirty, so it is translated once the chain reaches
// it again.
void dxTextureStages::UpdateStage(int stage, bool full)
{
    use();
    // The bound is capped at kStages so that a stage number that is too high cannot read past the
    // array before the range check below.
    getGLErrors("pre-UpdateGLWithTextureState");
    // A disabled stage ends the chain.
    for (int i = 0; i < std::min(stage, int(kStages)); ++i)
        if (mCur.stages[i].colorOp == D3DTOP_DISABLE)
            return;
    if (stage < 0 || stage >= mStagesInUse) {
        gLog.warn("Update state on too high texture stage! %d\n", stage);
        return;
    }
    Stage& s = mCur.stages[stage];
    selectUnit(stage);
    if (full)
        for (GLenum t : gAllTexTypes)
            glDisable(t);

    if (s.colorOp == D3DTOP_DISABLE) {
        // Switches off this unit and those enabled after it. With highestEnabled at 1, disabling
        // stage 0 turns off units 0 and 1 and leaves highestEnabled at -1.
        for (int i = stage; i <= mCur.highestEnabled && i < kStages; ++i) {
            selectUnit(i);
            glDisable(mCur.stages[i].target);
        }
        mCur.highestEnabled = stage - 1;
        selectUnit(0);
        s.dirty = false;
        return;
    }
    glEnable(s.target);
    mCur.highestEnabled = std::max(mCur.highestEnabled, stage);

    const bool rect = s.target == GL_TEXTURE_RECTANGLE_ARB;
    glTexParameteri(s.target, GL_TEXTURE_MAG_FILTER,
                    s.magFilter == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
    const bool pointMin = s.minFilter == D3DTFN_POINT;
    GLenum minFilter;
    // GL packs both choices into one value: the first word is the filter within a level, the last
    // the filter between levels. Point minification with linear mipmapping gives
    // GL_NEAREST_MIPMAP_LINEAR.
    switch (s.mipFilter) {
    case D3DTFP_NONE:
        minFilter = pointMin ? GL_NEAREST : GL_LINEAR;
        break;
    case D3DTFP_POINT:
        minFilter = pointMin ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
        break;
    case D3DTFP_LINEAR:
        minFilter = pointMin ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
        break;
    default:
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
        break;
    }
    glTexParameteri(s.target, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    // Rectangle textures do not allow GL_REPEAT, so they are clamped whatever the address mode
    // says.
    const auto wrap = [rect](int32_t mode) -> GLint {
        if (rect)
            return GL_CLAMP;
        return mode == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    };
    glTexParameteri(s.target, GL_TEXTURE_WRAP_S, wrap(s.addressU));
    glTexParameteri(s.target, GL_TEXTURE_WRAP_T, wrap(s.addressV));
    (void)gl_HasLODBias;
    (void)gl_HasMirroredRepeat;

    // Plain modulation at scale 1 is the default. MODULATE2X keeps the product and doubles it: 0.5
    // times 0.8 gives 0.4, scaled to 0.8.
    GLenum rgbCombine = GL_MODULATE, alphaCombine = GL_MODULATE;
    float rgbScale = 1.0f, alphaScale = 1.0f;
    switch (s.colorOp) {
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2:
        rgbCombine = GL_REPLACE;
        break;
    case D3DTOP_MODULATE2X:
        rgbScale = 2.0f;
        break;
    case D3DTOP_ADD:
        rgbCombine = GL_ADD_SIGNED_ARB;
        break;
    case D3DTOP_DOTPRODUCT3:
        rgbCombine = GL_DOT3_RGBA_ARB;
        break;
    default:
        break;
    }
    // Codes 1 to 3 are disable, select argument 1 and select argument 2; all three pass a single
    // source through.
    if (s.alphaOp >= 1 && s.alphaOp <= 3)
        alphaCombine = GL_REPLACE;
    else if (s.alphaOp == D3DTOP_MODULATE2X)
        alphaScale = 2.0f;

    // The first unit has no predecessor, so its current colour is the vertex colour.
    const GLenum current = stage == 0 ? GL_PRIMARY_COLOR_ARB : GL_PREVIOUS_ARB;
    bool factorSet = false;
    // Maps a Direct3D argument to a combiner source. It also loads the constant colour of the
    // selected unit, at most once per call, when an argument asks for the texture factor. Unlisted
    // arguments, including the initial -1, mean the current colour.
    const auto source = [&](int32_t arg) -> GLenum {
        switch (arg) {
        case D3DTA_DIFFUSE:
            return GL_PRIMARY_COLOR_ARB;
        case D3DTA_TEXTURE:
            return GL_TEXTURE;
        case D3DTA_TFACTOR:
            if (!factorSet)
                glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, mCur.textureFactor);
            factorSet = true;
            return GL_CONSTANT_ARB;
        default:
            return current;
        }
    };
    GLenum c0 = source(s.colorArg1), c1 = source(s.colorArg2);
    GLenum a0 = source(s.alphaArg1), a1 = source(s.alphaArg2);
    // GL_REPLACE reads source 0 alone, so a selected second argument has to move there.
    if (s.colorOp == D3DTOP_SELECTARG2)
        c0 = c1;
    if (s.alphaOp == D3DTOP_SELECTARG2)
        a0 = a1;
    // With texturing off, the unit is skipped and the vertex colour passes through unchanged.
    if (stage == 0 && !s.texture)
        glDisable(s.target);
    // A disabled alpha operation hands on the incoming alpha, not the texture's.
    if (s.alphaOp == D3DTOP_DISABLE) {
        alphaCombine = GL_REPLACE;
        a0 = current;
    }
    // The product is the same in either order, so the swap moves the texture to source 1 without
    // changing the result.
    if (rgbCombine == GL_MODULATE && c0 == GL_TEXTURE)
        std::swap(c0, c1);
    if (alphaCombine == GL_MODULATE && a0 == GL_TEXTURE)
        std::swap(a0, a1);

    // When colour and alpha both come straight from the texture, the simple replace mode does the
    // job and the combiner settings are not used.
    if (rgbCombine == GL_REPLACE && alphaCombine == GL_REPLACE && c0 == GL_TEXTURE &&
        a0 == GL_TEXTURE) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    } else {
        // The scales stay set in the unit, so both are written each time; otherwise a 2 from an
        // earlier MODULATE2X would remain.
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, rgbScale);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, alphaScale);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB_ARB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA_ARB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA_ARB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GLint(rgbCombine));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GLint(c0));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GLint(c1));
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, GLint(alphaCombine));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB, GLint(a0));
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA_ARB, GLint(a1));
    }
    s.dirty = false;
    selectUnit(0);
    getGLErrors("UpdateGLWithTextureState");
}

// Index 0 is the top of the stack. Entries move up from the deep end so that none is overwritten
// before it is copied. On a full stack nothing is saved, and mCur is untouched either way.
void dxTextureStages::Push()
{
    if (mDepth >= kStackDepth) {
        gLog.error("push() called when stack full");
        return;
    }
    for (int i = mDepth; i > 0; --i)
        mStack[i] = mStack[i - 1];
    mStack[0] = mCur;
    ++mDepth;
}

// Restores the newest saved state and sends it to GL in full.
void dxTextureStages::Pop()
{
    if (mDepth == 0) {
        gLog.error("pop() called on empty stack");
        return;
    }
    for (uint32_t state = 0; state < kRenderStates; ++state)
        SetState(state, mStack[0].renderStates[state]);
    // The replay above keeps the outgoing blend factor where the saved code is untranslated, such
    // as 0. This copy brings back the saved factors, and the replay in Update sends them.
    mCur = mStack[0];
    for (int i = 0; i + 1 < mDepth; ++i)
        mStack[i] = mStack[i + 1];
    --mDepth;
    // A full Update ignores the flags, but a stage it cannot reach behind a disabled one must stay
    // marked for later.
    for (Stage& s : mCur.stages)
        s.dirty = true;
    Update(true);
}

void dxTextureStages::SetNoBlending()
{
    SetState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
}

// Blends by source alpha: at alpha 0.25 the result is a quarter of the new colour plus three
// quarters of the old.
void dxTextureStages::SetBasicAlphaBlending()
{
    SetState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    SetState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    SetState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Shows the vertex colour and alpha alone. Disabling stage 1 ends the chain; the change reaches GL
// at the next Update.
void dxTextureStages::SetColorOnly()
{
    SetState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    SetState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    SetState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    SetState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

// With colour and alpha both taken from the texture, UpdateStage ends in its simple replace mode.
void dxTextureStages::SetOneTextureOnly()
{
    SetState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    SetState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    SetState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    SetState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void dxTextureStages::warnTextureDelete(IDirectDrawSurfaceImp7* surface)
{
    // Empty stages hold null, so a null surface would match all of them.
    if (!surface)
        return;
    for (dxTextureStages* stages : gAllObjs) {
        for (int i = 0; i < kStages; ++i)
            if (stages->mCur.stages[i].texture == surface) {
                // A context that is gone took its texture bindings with it.
                const OurContext& c = stages->mContext;
                const bool live = c.mCocoa && host::GLContext::alive(c.mCocoa);
                // SetTexture makes GL calls and refuses stages not in use, so it runs only for a
                // live context and a stage in range. The assignment after it clears the pointer in
                // the remaining cases.
                if (i < stages->mStagesInUse && live)
                    stages->SetTexture(i, nullptr);
                stages->mCur.stages[i].texture = nullptr;
            }
        for (int d = 0; d < stages->mDepth; ++d)
            for (Stage& s : stages->mStack[d].stages)
                if (s.texture == surface) {
                    // Saved states have no binding of their own to undo; clearing the pointer
                    // keeps a later Pop from binding a destroyed surface.
                    s.texture = nullptr;
                    s.dirty = true;
                }
    }
}

} // namespace Korva

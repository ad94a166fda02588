// Checks how Direct3D render states and texture stage states turn into OpenGL state. Render states
// that have a GL counterpart are sent as soon as they are set, while texture stage states only
// mark a stage dirty until stages().Update() translates it. The tests set states through stage(),
// look at the stored copy through stages().Current() and ask GL for the result. They also cover
// the four-deep save stack behind Push and Pop, and what remains of a texture once its surface is
// destroyed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "stage_window.h"

using namespace Windows;
using Korva::dxTextureStages;

namespace {

constexpr HRESULT kFail = -2020;

GLint glInt(GLenum name)
{
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

// The query answers for the active unit, so the wanted one is selected first. Unit 0 is always
// active afterwards, whatever was active before, and the tests rely on that.
GLint envInt(int unit, GLenum name)
{
    glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit));
    GLint v = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, name, &v);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    return v;
}

// Finds the text anywhere within a line, so a test may give just part of a message.
bool logged(const LogCapture& log, const std::string& text)
{
    for (const std::string& l : log.lines())
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

using D3DStates = StageWindow;

TEST_F(D3DStates, RenderStatesReachGLAtOnceOrAreOnlyStored)
{
    Korva::UseStageContext();
    // Above 151: refused, nothing stored anywhere.
    const dxTextureStages::State before = stages().Current();
    EXPECT_EQ(stage().SetRenderState(200, 5), kFail);
    EXPECT_EQ(std::memcmp(&before, &stages().Current(), sizeof(before)), 0);
    // A state without a GL meaning is stored and answers 1; culling answers 0.
    EXPECT_EQ(stage().SetRenderState(8, 3), 1);
    EXPECT_EQ(stages().Current().renderStates[8], 3u);
    EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_CULLMODE, 2), 0);

    struct Blend {
        uint32_t value;
        GLenum factor;
    };
    const Blend blends[] = {{1, GL_ZERO},      {2, GL_ONE},
                            {3, GL_SRC_COLOR}, {4, GL_ONE_MINUS_SRC_COLOR},
                            {5, GL_SRC_ALPHA}, {6, GL_ONE_MINUS_SRC_ALPHA},
                            {9, GL_DST_COLOR}};
    for (const Blend& b : blends) {
        SCOPED_TRACE(b.value);
        EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_SRCBLEND, b.value), 0);
        EXPECT_EQ(glInt(GL_BLEND_SRC), GLint(b.factor));
        EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_DESTBLEND, b.value), 0);
        EXPECT_EQ(glInt(GL_BLEND_DST), GLint(b.factor));
    }
    // A value outside the table keeps the factor.
    EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_SRCBLEND, 7), 0);
    // The loop ended with value 9, so GL_DST_COLOR is the factor that must survive.
    EXPECT_EQ(glInt(GL_BLEND_SRC), GLint(GL_DST_COLOR));

    const GLenum funcs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    for (uint32_t v = 1; v <= 8; ++v) {
        EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_ALPHAFUNC, v), 0);
        // The values count from 1, so v - 1 picks the entry: 1 is GL_NEVER and 8 is GL_ALWAYS.
        EXPECT_EQ(glInt(GL_ALPHA_TEST_FUNC), GLint(funcs[v - 1])) << v;
    }
    // Unlike an unknown blend factor, 0 does not keep the old function (it is GL_ALWAYS already
    // from the loop, and must remain so).
    EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_ALPHAFUNC, 0), 0);
    EXPECT_EQ(glInt(GL_ALPHA_TEST_FUNC), GLint(GL_ALWAYS));
    // The reference is a byte value over 255: 51 / 255 = 0.2.
    stage().SetRenderState(D3DRENDERSTATE_ALPHAREF, 51);
    GLfloat ref = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_NEAR(ref, 0.2f, 1e-6);

    stage().SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    stage().SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    stage().SetRenderState(D3DRENDERSTATE_ZFUNC, 5);
    EXPECT_EQ(glInt(GL_DEPTH_FUNC), GLint(GL_GREATER));
    stage().SetRenderState(D3DRENDERSTATE_ZFUNC, 4);
    EXPECT_EQ(glInt(GL_DEPTH_FUNC), GLint(GL_LEQUAL));
    stage().SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // The texture factor: its bytes over 255, and every stage to be translated again.
    stages().Update(false);
    // The bytes are alpha 0x80, red 0xFF, green 0x00 and blue 0x33, but they are stored as red,
    // green, blue, alpha.
    EXPECT_EQ(stage().SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, 0x80FF0033), 0);
    const dxTextureStages::State& s = stages().Current();
    EXPECT_FLOAT_EQ(s.textureFactor[0], 1.0f);
    EXPECT_FLOAT_EQ(s.textureFactor[1], 0.0f);
    EXPECT_FLOAT_EQ(s.textureFactor[2], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(s.textureFactor[3], 0x80 / 255.0f);
    for (const auto& st : s.stages)
        EXPECT_TRUE(st.dirty);
}

TEST_F(D3DStates, TextureStagesTranslateLazilyIntoTheCombiner)
{
    Korva::UseStageContext();
    // Modulate with the texture first: GL gets the diffuse colour as source 0.
    EXPECT_EQ(stage().SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE), 0);
    EXPECT_EQ(stage().SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE), 0);
    EXPECT_EQ(stage().SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE), 0);
    EXPECT_TRUE(stages().Current().stages[0].dirty);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    // GL_ADD is a marker put in behind the stages' back; it must survive until Update() runs.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    EXPECT_EQ(envInt(0, GL_TEXTURE_ENV_MODE), GL_ADD); // nothing sent before the update
    stages().Update(false);
    EXPECT_FALSE(stages().Current().stages[0].dirty);
    EXPECT_EQ(envInt(0, GL_TEXTURE_ENV_MODE), GL_COMBINE_ARB);
    EXPECT_EQ(envInt(0, GL_COMBINE_RGB_ARB), GL_MODULATE);
    EXPECT_EQ(envInt(0, GL_SOURCE0_RGB_ARB), GL_PRIMARY_COLOR_ARB);
    EXPECT_EQ(envInt(0, GL_SOURCE1_RGB_ARB), GL_TEXTURE);

    stages().SetOneTextureOnly();
    stages().Update(false);
    EXPECT_EQ(envInt(0, GL_TEXTURE_ENV_MODE), GL_REPLACE);
    stages().SetColorOnly();
    stages().Update(false);
    EXPECT_EQ(envInt(0, GL_TEXTURE_ENV_MODE), GL_COMBINE_ARB);
    EXPECT_EQ(envInt(0, GL_COMBINE_RGB_ARB), GL_REPLACE);
    EXPECT_EQ(envInt(0, GL_SOURCE0_RGB_ARB), GL_PRIMARY_COLOR_ARB);

    // Modulate 2x with the texture factor on stage 1: scale 2 and the factor as constant.
    stage().SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, 0xFF00FF00);
    stage().SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    // The factor is the first argument and becomes source 0; the arguments are not swapped here as
    // they were with the texture on stage 0.
    stage().SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    stage().SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    stages().Update(false);
    EXPECT_EQ(envInt(1, GL_SOURCE0_RGB_ARB), GL_CONSTANT_ARB);
    EXPECT_EQ(envInt(1, GL_SOURCE1_RGB_ARB), GL_PREVIOUS_ARB);
    // Scale and constant colour belong to a unit, so unit 1 is made active to read them and unit 0
    // put back after. The factor 0xFF00FF00 has green 1 and red 0.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    GLfloat scale = 0, colour[4] = {};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, &scale);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);

    // A disabled stage ends the chain: the stage after it stays as it was, and dirty.
    stage().SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    stage().SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    stages().Update(false);
    EXPECT_TRUE(stages().Current().stages[1].dirty);
    // Had stage 1 been translated, the diffuse argument would have replaced the constant left from
    // the step before.
    EXPECT_EQ(envInt(1, GL_SOURCE0_RGB_ARB), GL_CONSTANT_ARB);
}

TEST_F(D3DStates, StagesOutOfUseAreRefusedWithAWarning)
{
    LogCapture log;
    // Switching off a stage beyond those in use is harmless, so it succeeds without a warning.
    EXPECT_EQ(stage().SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE), 0);
    EXPECT_FALSE(logged(log, "too high"));
    EXPECT_EQ(stage().SetTextureStageState(2, D3DTSS_COLORARG1, D3DTA_TEXTURE), kFail);
    EXPECT_TRUE(logged(log, "Set state on too high of texture stage! 2\n"));
    // The largest unsigned value would be -1 if taken as signed, and must still count as too high.
    EXPECT_EQ(stage().SetTextureStageState(0xFFFFFFFF, D3DTSS_COLORARG1, D3DTA_TEXTURE), kFail);
    // A state the emulation does not keep is accepted and ignored.
    EXPECT_EQ(stage().SetTextureStageState(0, 11, 7), 0);
    // A non-null marker, to show that GetTexture writes null for a stage without a texture.
    IDirectDrawSurface7* none = reinterpret_cast<IDirectDrawSurface7*>(1);
    EXPECT_EQ(stage().GetTexture(5, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(D3DStates, AFullSaveStackKeepsItsFourStates)
{
    LogCapture log;
    // Pushes 1, 2, 3 and 4 fill the stack; the fifth is dropped and must not replace a saved
    // state.
    for (uint32_t i = 1; i <= 5; ++i) {
        stage().SetRenderState(8, i);
        stages().Push();
    }
    EXPECT_TRUE(logged(log, "push() called when stack full"));
    EXPECT_EQ(stages().Depth(), 4);
    // A value that was never pushed, so the 4 read after Pop can only come from the stack.
    stage().SetRenderState(8, 99);
    stages().Pop();
    EXPECT_EQ(stages().Current().renderStates[8], 4u);
    while (stages().Depth() > 0)
        stages().Pop();
    EXPECT_EQ(stages().Current().renderStates[8], 1u);
    // Drops the earlier messages, so that the one checked next comes from this last Pop.
    log.clear();
    stages().Pop();
    EXPECT_TRUE(logged(log, "pop() called on empty stack"));
}

TEST_F(D3DStates, PopPutsGLBackAsTheGameLeftIt)
{
    Korva::UseStageContext();
    stage().SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    stage().SetRenderState(D3DRENDERSTATE_SRCBLEND, 2);
    stage().SetRenderState(D3DRENDERSTATE_DESTBLEND, 4);
    stages().Push();
    stages().SetBasicAlphaBlending();
    stages().SetNoBlending();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // No Update() follows, so Pop itself must send the saved states to GL: source 2 is GL_ONE and
    // destination 4 is GL_ONE_MINUS_SRC_COLOR.
    stages().Pop();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInt(GL_BLEND_SRC), GLint(GL_ONE));
    EXPECT_EQ(glInt(GL_BLEND_DST), GLint(GL_ONE_MINUS_SRC_COLOR));
}

TEST_F(D3DStates, ADestroyedSurfaceLeavesNoTextureBehind)
{
    auto* s = make<Korva::IDirectDrawStandardSurfaceImp7>(
        DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 16, 16);
    paint(s, [](uint32_t, uint32_t) { return uint16_t(0x801F); });
    ASSERT_EQ(stage().SetTexture(0, s), 0);
    // The texture is now both in the current state and in a saved one, and the surface's end has
    // to clear it from both.
    stages().Push();
    IDirectDrawSurface7* t = nullptr;
    stage().GetTexture(0, &t);
    EXPECT_EQ(t, s);
    // Neither the binding nor the saved copy may keep the surface alive, so this one Release ends
    // it.
    s->Release();
    stage().GetTexture(0, &t);
    EXPECT_EQ(t, nullptr);
    // Without clearing the saved copy too, Pop would bring back a pointer to the destroyed
    // surface.
    stages().Pop();
    stage().GetTexture(0, &t);
    EXPECT_EQ(t, nullptr);
}

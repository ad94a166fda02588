/*
 * Checks how textures are loaded and named per context, how the stage context is set and left, and
 * how context handles compare. The tests that need OpenGL start SDL's video part first and are
 * skipped where that fails. The current context and the texture name counter are shared by the
 * whole process, so the tests reset or restore what they rely on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/host/gl_context.h"
#include "platform/render/basic_texture.h"
#include "platform/render/card_settings.h"
#include "platform/render/our_context.h"

namespace {

// Counts its uploads instead of loading anything.
class CountingTexture : public Korva::BasicTexture {
public:
    // Takes a name as part of the upload, so the order of uploads decides the names.
    void Upload(const Korva::OurContext&) override
    {
        ++uploads;
        MakeName();
    }
    void PrepareForUse(const Korva::OurContext&) override { ++prepares; }
    int uploads = 0;
    int prepares = 0;
};

// Null when no pixel format fits; the callers assert the result before using it.
std::unique_ptr<host::GLContext> makeContext()
{
    host::GLPixelFormatAttributes a;
    a.colorBits = 32;
    a.doubleBuffer = true;
    auto format = host::GLPixelFormat::choose(a);
    if (!format)
        return nullptr;
    return host::GLContext::create(*format, nullptr);
}

} // namespace

TEST(GLTextures, PowerOfTwoSizes)
{
    // The smallest power of two not below the size, so 768 gives 1024; zero and negative sizes
    // give 0.
    const std::pair<int, uint32_t> cases[] = {{1, 1},       {2, 2},       {3, 4}, {768, 1024},
                                              {1024, 1024}, {1025, 2048}, {0, 0}, {-5, 0}};
    for (auto [n, expected] : cases)
        EXPECT_EQ(Korva::BasicTexture::CalcPowerTwoSize(n), expected) << n;
}

TEST(GLTextures, UploadOncePerContextNamesInOrder)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    auto gl = makeContext();
    ASSERT_TRUE(gl);
    // Without this the names would go on from earlier textures and not start at 1.
    Korva::BasicTexture::ResetNameCounter();
    Korva::OurContext ctx(gl.get());
    ctx.use(true);
    CountingTexture a, b;
    EXPECT_FALSE(a.CheckContext(ctx, false));
    EXPECT_TRUE(a.CheckContext(ctx, true));
    EXPECT_TRUE(a.CheckContext(ctx, true));
    EXPECT_TRUE(b.CheckContext(ctx, true));
    // Of the three checks of a, the one with false loads nothing, the next uploads and the last
    // finds it loaded.
    EXPECT_EQ(a.uploads, 1);
    EXPECT_EQ(a.prepares, 1);
    EXPECT_EQ(a.GetName(), 1u);
    EXPECT_EQ(b.GetName(), 2u);
}

TEST(GLContexts, StageContextGivesTheVersionAndSavedContextsRestore)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    auto stage = makeContext();
    auto other = makeContext();
    ASSERT_TRUE(stage && other);
    Korva::OurContext o(other.get());
    o.use(true);
    Korva::SetStageContext(Korva::OurContext(stage.get()));
    EXPECT_GT(Korva::openGLVersion, 1.0f);
    EXPECT_EQ(Korva::GetCurrentContext(), o); // put back after reading the version
    Korva::UseStageContext();
    EXPECT_EQ(host::GLContext::current(), stage.get());
    Korva::CardSettings::me().setContext(Korva::GetStageContext());
    // Mesa's version string names no vendor word after its number? It does: "(Compatibility".
    EXPECT_EQ(Korva::CardSettings::me().section().rfind("CardSettings#", 0), 0u);
    EXPECT_TRUE(Korva::CardSettings::me().get("GL_EXT_texture_rectangle"));
    // Both are forgotten before the unique_ptrs destroy them, so no remembered handle points to a
    // context that is gone.
    Korva::ForgetLastUsedContext(Korva::OurContext(stage.get()));
    Korva::ForgetLastUsedContext(o);
    host::GLContext::clearCurrent();
}

TEST(GLContexts, HandlesCompareByValue)
{
    // The addresses are made up: the handles are compared and never made current.
    Korva::OurContext none, a, b;
    a.mCGL = reinterpret_cast<void*>(0x10);
    b.mCGL = reinterpret_cast<void*>(0x20);
    EXPECT_TRUE(none.isNone());
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < a);
    EXPECT_NE(a, b);
}

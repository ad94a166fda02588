// Drives the Direct3D-style device of the StageWindow fixture and checks what reaches OpenGL:
// draws from plain memory and from vertex buffers, transforms, texture format lists, and a device
// that renders into a system-memory surface. A typical test gets a buffer from buffer(), copies
// vertices in with fillBuffer(), draws through stage(), then judges the return code, the pixels
// shown after presentScreen() or the GL state read back. Refusals are as much a subject as
// successful draws. Several tests change static settings (allocator, range limit, preferences,
// texture formats) that outlive them, so they put those back themselves.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/dx7/vertex_buffer.h"
#include "platform/render/gl_extensions.h"
#include "stage_window.h"

using namespace Windows;
using Korva::IDirect3DVertexBufferImp7;

namespace {

// Refusals are compared with this exact value, so a call that fails with another code fails the
// test too.
constexpr HRESULT kFail = -2020;

// Handed to DrawPrimitive as raw memory, so order and size matter: four floats and a colour make
// 20 bytes. The positions are window pixels and pass through no matrix.
struct Pretransformed { // 0x44
    float x, y, z, rhw;
    uint32_t colour;
};

// Three floats and a colour, 16 bytes, the size the vertex size test expects for 0x42.
struct Coloured { // 0x42
    float x, y, z;
    uint32_t colour;
};

// The braces zero all sixteen elements, so only the diagonal needs setting.
D3DMATRIX identity()
{
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1;
    return m;
}

bool logged(const LogCapture& log, const std::string& text)
{
    for (const std::string& l : log.lines())
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

class D3DDraw : public StageWindow {
protected:
    // Asks the draw object for the Direct3D interface just to create the buffer and deletes it at
    // once, so the buffer has to work without it. The caller owns the result and must Release it.
    // The checks are EXPECTs because ASSERT cannot be used in a function that returns a value; a
    // failed creation is therefore reported here and the test carries on.
    IDirect3DVertexBuffer7* buffer(uint32_t fvf, uint32_t vertices)
    {
        IDirect3D7* d3d = nullptr;
        EXPECT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)), 0);
        D3DVERTEXBUFFERDESC desc{sizeof(D3DVERTEXBUFFERDESC), 0, fvf, vertices};
        IDirect3DVertexBuffer7* vb = nullptr;
        EXPECT_EQ(d3d->CreateVertexBuffer(&desc, &vb, 0), 0);
        delete static_cast<Korva::IDirect3DImp7*>(d3d);
        return vb;
    }
    // Copies the vertices to the start of the buffer. There is no size check, so the vector must
    // not hold more bytes than the buffer; T may be any type, such as plain floats or bytes, as
    // long as the total fits. A failed ASSERT leaves only this helper, not the test that called
    // it.
    template <typename T>
    void fillBuffer(IDirect3DVertexBuffer7* vb, const std::vector<T>& vertices)
    {
        void* p = nullptr;
        ASSERT_EQ(vb->Lock(0, &p, nullptr), 0);
        std::memcpy(p, vertices.data(), vertices.size() * sizeof(T));
        ASSERT_EQ(vb->Unlock(), 0);
    }
};

TEST_F(D3DDraw, PixelCoordinatesPutTheOriginTopLeft)
{
    clearScene(0xFF000000);
    // Small triangles in the two corners, red at (0, 0) and green at (1024, 768).
    std::vector<Pretransformed> v = {{0, 0, 0, 1, 0xFFFF0000},      {8, 0, 0, 1, 0xFFFF0000},
                                     {0, 8, 0, 1, 0xFFFF0000},      {1024, 768, 0, 1, 0xFF00FF00},
                                     {1016, 768, 0, 1, 0xFF00FF00}, {1024, 760, 0, 1, 0xFF00FF00}};
    ASSERT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, v.data(), 6, 0), 0);
    Korva::presentScreen();
    EXPECT_EQ(shownRGB(1, 1), 0xFF0000u);
    // If y ran upwards, the red triangle would show here and the green one at (1022, 1), so both
    // of these pixels must stay black.
    EXPECT_EQ(shownRGB(1, 766), 0u);
    EXPECT_EQ(shownRGB(1022, 766), 0x00FF00u);
    EXPECT_EQ(shownRGB(1022, 1), 0u);
    // The red triangle covers points with x + y below 8; 12 + 12 is well outside it.
    EXPECT_EQ(shownRGB(12, 12), 0u);
}

TEST_F(D3DDraw, CallsWithoutTheNeededHandlerOrTypeFail)
{
    std::vector<Coloured> v(3, Coloured{0, 0, 0, 0xFFFFFFFF});
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLEFAN, 0x42, v.data(), 3, 0), kFail);
    EXPECT_EQ(stage().DrawPrimitive(7, 0x42, v.data(), 3, 0), kFail);
    // 0x142 needs 24 bytes a vertex but the array has 16, so the refusal must come before any
    // vertex is read.
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x142, v.data(), 3, 0), kFail);
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x100, v.data(), 3, 0), kFail);
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, nullptr, 3, 0), kFail);
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, v.data(), 3, 0), 0);
    // A null pointer is accepted when the count is 0, whereas the same pointer with three vertices
    // was refused above.
    EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, nullptr, 0, 0), 0); // resends state
    // The null index pointer does not make this call fail.
    EXPECT_EQ(stage().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0x42, v.data(), 3, nullptr, 3, 0),
              0);

    IDirect3DVertexBuffer7* coloured = buffer(0x42, 3);
    fillBuffer(coloured, v);
    // The same format and vertices drew from plain memory above: a format can be served by one
    // kind of call and refused by the other.
    EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, coloured, 0, 3, 0), kFail);
    EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, nullptr, 0, 3, 0), kFail);
    uint16_t indices[] = {0, 1, 2};
    EXPECT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, coloured, 0, 3, nullptr, 3, 0),
              kFail);
    coloured->Release();

    // Beyond the buffer: refused.
    IDirect3DVertexBuffer7* plain = buffer(0x2, 3);
    // Start 1 plus 3 vertices ends at 4, one more than the buffer holds.
    EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, plain, 1, 3, 0), kFail);
    // Three vertices have indices 0 to 2, so 3 is the first one outside.
    uint16_t far[] = {0, 1, 3};
    EXPECT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, plain, 0, 3, far, 3, 0), kFail);
    EXPECT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, plain, 0, 3, indices, 3, 0), 0);
    plain->Release();

    D3DMATRIX m = identity();
    // World, view and projection are 1, 2 and 3; 4 and 0 are the nearest values outside on either
    // side.
    EXPECT_EQ(stage().SetTransform(4, &m), kFail);
    EXPECT_EQ(stage().GetTransform(0, &m), kFail);
    EXPECT_EQ(stage().Reset(nullptr), kFail);
}

TEST_F(D3DDraw, UnknownFormatsDrawAPulsingWireframeOnlyWhenIndexed)
{
    // Four vertices of eight bytes: the wireframe reads twelve from each, so the last is out.
    IDirect3DVertexBuffer7* vb = buffer(0x100, 4);
    std::vector<float> v = {-1, -1, 1, 1, 0, 0, 0, 0};
    fillBuffer(vb, v);
    uint16_t indices[] = {0, 1, 2};
    EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, 0), 0); // draws nothing
    // The level is static and keeps its value between draws, so the test measures from wherever it
    // stands and does not assume 0.
    const float start = Korva::dxVertexHandler::WireframeLevel();
    ASSERT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, indices, 3, 0), 0);
    EXPECT_NEAR(Korva::dxVertexHandler::WireframeLevel() - start, 0.001f, 1e-5);
    int calls = 1;
    float previous = Korva::dxVertexHandler::WireframeLevel();
    // Steps of 0.001 need about 500 calls to reach 0.5. The bound of 1000 ends the loop if the
    // level never falls back, and the check on calls then fails.
    while (calls < 1000) {
        ASSERT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, indices, 3, 0), 0);
        ++calls;
        const float now = Korva::dxVertexHandler::WireframeLevel();
        if (now < previous)
            break;
        previous = now;
    }
    // Back to 0 on the call that took it past 0.5.
    EXPECT_NEAR(previous + 0.001f, 0.5f, 0.002f);
    EXPECT_EQ(Korva::dxVertexHandler::WireframeLevel(), 0.0f);
    // About 500 steps from 0 to 0.5, with a little room for rounding as the float is summed; a
    // higher starting level only makes it fewer.
    EXPECT_LE(calls, 502);
    // The colour goes back to white afterwards.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    // Vertex 3 starts at byte 24 and its twelve bytes would end at 36, past the 32 the buffer has.
    // Vertex 2 ends at 28, which is why the earlier draws were accepted.
    uint16_t last[] = {3};
    EXPECT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_LINESTRIP, vb, 0, 4, last, 1, 0), kFail);
    vb->Release();
}

TEST_F(D3DDraw, VertexSizesFollowTheFormatBits)
{
    // Sizes are sums of the parts. 0x142 is position 12, colour 4 and one texture pair 8, so 24;
    // 0x212 is position 12, normal 12 and two pairs 16, so 40. Texture sets have two floats unless
    // the two-bit codes from bit 16 upwards say otherwise, as the last case does.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x142, 24},
        {0x1C2, 28},
        {0x212, 40},
        {0x42, 16},
        {0x144, 28},
        {0x152, 36},
        {0x2, 12},
        {0x0, 0},
        // no position; a texture set of 3 floats, one of 1
        {0x200 | (1u << 16) | (3u << 18), 12 + 4}};
    for (auto [fvf, bytes] : cases)
        EXPECT_EQ(IDirect3DVertexBufferImp7::BytesPerFVFVertex(fvf), bytes) << fvf;
}

TEST_F(D3DDraw, AVertexBufferDrawsThroughItsVertexArrays)
{
    clearScene(0xFF000000);
    // 0x142: two triangles over the left half of the window, in the unit volume.
    struct V {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    // The vertex colours are all 0, so white on the screen shows that the draw uses the current GL
    // colour set below and not the colour in the buffer.
    std::vector<V> quad = {{-1, -1, 0, 0, 0, 0}, {0, -1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0},
                           {-1, -1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0},  {-1, 1, 0, 0, 0, 0}};
    IDirect3DVertexBuffer7* vb = buffer(0x142, 6);
    fillBuffer(vb, quad);
    // With three identity matrices, x from -1 to 1 spans the window. The quad ends at x = 0, so
    // column 100 is covered and column 900 is not.
    D3DMATRIX m = identity();
    stage().SetTransform(D3DTRANSFORMSTATE_WORLD, &m);
    stage().SetTransform(D3DTRANSFORMSTATE_VIEW, &m);
    stage().SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m);
    // glColor4f acts on whichever context is current, so the stage's has to be selected first.
    Korva::UseStageContext();
    glColor4f(1, 1, 1, 1);
    for (int pass = 0; pass < 2; ++pass) { // the second draws from arrays set up by the first
        ASSERT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 6, 0), 0);
        Korva::presentScreen();
        EXPECT_EQ(shownRGB(100, 100), 0xFFFFFFu) << pass;
        EXPECT_EQ(shownRGB(900, 100), 0u) << pass;
    }
    vb->Release();
}

TEST_F(D3DDraw, TheSecondTextureOfA0x152VertexIsItsOwnPairAndNothingBeyond)
{
    // Three vertices: the last one's bytes end where the buffer ends.
    struct V {
        float x, y, z, nx, ny, nz;
        uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(V) == 36);
    // The pairs all differ, so the values read back tell which vertex they came from. The buffer
    // is exactly 3 * 36 = 108 bytes.
    std::vector<V> v = {{0, 0, 0, 0, 0, 1, 0xFFFFFFFF, 0.1f, 0.2f},
                        {1, 0, 0, 0, 0, 1, 0xFFFFFFFF, 0.3f, 0.4f},
                        {0, 1, 0, 0, 0, 1, 0xFFFFFFFF, 0.5f, 0.75f}};
    IDirect3DVertexBuffer7* vb = buffer(0x152, 3);
    fillBuffer(vb, v);
    uint16_t indices[] = {0, 1, 2};
    ASSERT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 3, indices, 3, 0), 0);
    Korva::UseStageContext();
    GLfloat unit1[4] = {};
    glActiveTextureARB(GL_TEXTURE1_ARB);
    // Index 2 is drawn last, so unit 1 should be left holding that vertex's pair, 0.5 and 0.75.
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, unit1);
    // Later GL calls act on the active unit, so unit 0 is selected again before the checks.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    EXPECT_FLOAT_EQ(unit1[0], 0.5f);
    EXPECT_FLOAT_EQ(unit1[1], 0.75f);
    vb->Release();
}

TEST_F(D3DDraw, StorageThatCannotBeHadGivesNoBuffer)
{
    IDirect3D7* d3d = nullptr;
    ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)), 0);
    D3DVERTEXBUFFERDESC desc{sizeof(D3DVERTEXBUFFERDESC), 0, 0x142, 100};
    // The allocator is a static shared by every vertex buffer, so it must be restored before other
    // buffers are made.
    auto* previous = Korva::VertexBuffer::gAllocate;
    Korva::VertexBuffer::gAllocate = [](size_t) -> void* { return nullptr; };
    // A non-null marker: the check for null below then proves that the failing call wrote to the
    // pointer.
    IDirect3DVertexBuffer7* vb = reinterpret_cast<IDirect3DVertexBuffer7*>(1);
    EXPECT_EQ(d3d->CreateVertexBuffer(&desc, &vb, 0), kFail);
    EXPECT_EQ(vb, nullptr);
    // Restored before the next cases, so that they fail because of their description and not
    // because of the allocator.
    Korva::VertexBuffer::gAllocate = previous;
    // A format without a size, and one too big to address, give none either.
    desc.dwFVF = 0;
    EXPECT_EQ(d3d->CreateVertexBuffer(&desc, &vb, 0), kFail);
    desc.dwFVF = 0x212;
    // 40 bytes times 0x10000000 is 0x280000000, which does not fit in 32 bits.
    desc.dwNumVertices = 0x10000000;
    EXPECT_EQ(d3d->CreateVertexBuffer(&desc, &vb, 0), kFail);
    delete static_cast<Korva::IDirect3DImp7*>(d3d);
}

TEST_F(D3DDraw, ABufferAboveTheRangeLimitSaysSoAndStillDraws)
{
    LogCapture log;
    Korva::appleGL::SetMaxVertexArrayRangeElements(10);
    Korva::VertexBuffer::mMaxDMALen = 0;
    IDirect3DVertexBuffer7* vb = buffer(0x142, 20);
    // Both statics outlive the test, so they are set to 0 as soon as the buffer exists, before an
    // ASSERT can end the test early.
    Korva::appleGL::SetMaxVertexArrayRangeElements(0);
    Korva::VertexBuffer::mMaxDMALen = 0;
    ASSERT_TRUE(Korva::VertexBuffer::mUseAbilities);
    EXPECT_TRUE(logged(log, "abilities disabled - buffer too big (20, max 10)"));
    std::vector<uint8_t> zeros(20 * 24, 0);
    fillBuffer(vb, zeros);
    // 18 of the 20 vertices make six whole triangles. All bytes are zero, so nothing visible is
    // drawn and only the return code counts.
    EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 18, 0), 0);
    vb->Release();
}

TEST_F(D3DDraw, MatricesReachGLOnlyWhenChanged)
{
    Korva::dxTransforms& t = stage().Transforms();
    // Loads the matrices unconditionally, so that the later calls with false start with no change
    // pending.
    t.PrepareRenderMatrix(true);
    D3DMATRIX world = identity();
    world.m[3][0] = 5; // a move along x, in Direct3D's row-vector form
    ASSERT_EQ(stage().SetTransform(D3DTRANSFORMSTATE_WORLD, &world), 0);
    Korva::UseStageContext();
    // Changes GL's projection behind the transforms' back. If the next call loaded the projection
    // again, this scale of 3 would be lost.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(3, 3, 3);
    t.PrepareRenderMatrix(false);
    GLfloat mv[16], proj[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    // m[3][0] is element 3 * 4 + 0 = 12 in memory, just where GL keeps the x translation, so no
    // transposing is needed.
    EXPECT_EQ(mv[12], 5.0f);  // loaded as it lies in memory
    EXPECT_EQ(proj[0], 3.0f); // the projection did not change, so it was not loaded
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    t.PrepareRenderMatrix(false);
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[12], 0.0f); // nothing changed since: nothing reloaded

    D3DMATRIX a = identity(), b = identity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a.m[i][j] = float(i * 4 + j + 1);
            b.m[i][j] = float((i + 2 * j) % 5) - 1.5f;
        }
    D3DMATRIX separate;
    D3DXMatrixMultiply(&separate, &a, &b);
    // The output is also the left operand here, so the product must not overwrite elements of a
    // that it still has to read.
    D3DMATRIX same = a;
    D3DXMatrixMultiply(&same, &same, &b);
    EXPECT_EQ(std::memcmp(&same, &separate, sizeof(same)), 0);
    // Row 0 of a is 1, 2, 3, 4 and column 0 of b is -1.5, -0.5, 0.5, 1.5, which gives 5.
    EXPECT_FLOAT_EQ(separate.m[0][0], 1 * -1.5f + 2 * -0.5f + 3 * 0.5f + 4 * 1.5f);
}

TEST_F(D3DDraw, TextureFormatsAndTheRecorderFile)
{
    Korva::IDirect3DDeviceImp7::ResetTextureFormats();
    std::vector<uint32_t> seen;
    auto collect = [](DDPIXELFORMAT* f, void* context) -> HRESULT {
        static_cast<std::vector<uint32_t>*>(context)->push_back(f->dwFlags);
        return D3DENUMRET_OK;
    };
    ASSERT_EQ(stage().EnumTextureFormats(collect, &seen), 0);
    EXPECT_EQ(seen.size(), 4u);
    seen.clear();
    // Cancelling from the callback must stop the enumeration after the first format.
    auto first = [](DDPIXELFORMAT* f, void* context) -> HRESULT {
        static_cast<std::vector<uint32_t>*>(context)->push_back(f->dwFlags);
        return D3DENUMRET_CANCEL;
    };
    stage().EnumTextureFormats(first, &seen);
    EXPECT_EQ(seen.size(), 1u);

    // This card's settings switch DXT1 off.
    Korva::CardSettings::me().setContext(Korva::GetStageContext());
    usePreferences("[" + Korva::CardSettings::me().section() +
                   "]\nGL_EXT_texture_compression_s3tc = -1\n");
    D3DDEVICEDESC7 caps{};
    ASSERT_EQ(stage().GetCaps(&caps), 0);
    EXPECT_EQ(caps.dwDevCaps, D3DDEVCAPS_SEPARATETEXTUREMEMORIES);
    EXPECT_GE(caps.dwMaxTextureWidth, 1024u);
    seen.clear();
    stage().EnumTextureFormats(collect, &seen);
    EXPECT_EQ(seen, (std::vector<uint32_t>{DDPF_RGB | DDPF_ALPHAPIXELS, DDPF_RGB,
                                           DDPF_RGB | DDPF_ALPHAPIXELS}));
    // The shortened list and the preference would carry over into later tests, so both are reset.
    Korva::IDirect3DDeviceImp7::ResetTextureFormats();
    usePreferences("");

    // The first device made the recorder's file, empty; the recorder stays off.
    EXPECT_TRUE(std::filesystem::exists("rendering.3dmf"));
    EXPECT_EQ(std::filesystem::file_size("rendering.3dmf"), 0u);
}

TEST_F(D3DDraw, EveryFormatOfTheTableDrawsThroughTheCallsItServes)
{
    // The table ends at the entry whose fvf is 0.
    for (const Korva::dxVertexHandler::Entry* e = Korva::dxVertexHandler::gHandlers; e->fvf != 0;
         ++e) {
        SCOPED_TRACE(e->fvf);
        EXPECT_EQ(IDirect3DVertexBufferImp7::BytesPerFVFVertex(e->fvf), e->stride);
        // Zeroed vertices give triangles without area, so these draws test only which calls accept
        // the format.
        std::vector<uint8_t> v(3 * e->stride, 0);
        IDirect3DVertexBuffer7* vb = buffer(e->fvf, 3);
        fillBuffer(vb, v);
        uint16_t indices[] = {0, 1, 2};
        EXPECT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 3, indices, 3, 0),
                  e->indexed ? 0 : kFail);
        // Both buffer calls follow the entry's indexed flag, even this one without indices; direct
        // governs only draws from plain memory.
        EXPECT_EQ(stage().DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 3, 0), e->indexed ? 0 : kFail);
        EXPECT_EQ(stage().DrawPrimitive(D3DPT_TRIANGLELIST, e->fvf, v.data(), 3, 0),
                  e->direct ? 0 : kFail);
        vb->Release();
    }
    // A 0x1C2 vertex's colour is its diffuse ARGB: red with alpha 128.
    struct V {
        float x, y, z;
        uint32_t diffuse, specular;
        float u, v;
    };
    // The specular colour is opaque green, so reading the wrong field would show up as green 1 and
    // alpha 1.
    std::vector<V> red(3, V{0, 0, 0, 0x80FF0000, 0xFF00FF00, 0, 0});
    IDirect3DVertexBuffer7* vb = buffer(0x1C2, 3);
    fillBuffer(vb, red);
    uint16_t indices[] = {0, 1, 2};
    ASSERT_EQ(stage().DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 3, indices, 3, 0), 0);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    EXPECT_NEAR(colour[3], 128.0f / 255.0f, 1e-6);
    vb->Release();
}

TEST_F(D3DDraw, ADeviceOnASystemMemorySurfaceDrawsIntoItsPixels)
{
    auto* target = make<Korva::IDirectDrawStandardSurfaceImp7>(
        DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 64, 32);
    IDirect3D7* d3d = nullptr;
    ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)), 0);
    IDirect3DDevice7* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(IID_IDirect3D7, nullptr, &device), kFail);
    ASSERT_EQ(d3d->CreateDevice(IID_IDirect3D7, target, &device), 0);
    EXPECT_TRUE(target->Is3DSetup()); // its own off-screen context
    ASSERT_EQ(device->BeginScene(), 0);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), 0);
    std::vector<Pretransformed> v = {
        {0, 0, 0, 1, 0xFFFF0000}, {16, 0, 0, 1, 0xFFFF0000}, {0, 16, 0, 1, 0xFFFF0000}};
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, v.data(), 3, 0), 0);
    ASSERT_EQ(device->EndScene(), 0);
    // The next lock finishes the drawing into the pixels, row 0 at the top.
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    ASSERT_EQ(target->Lock(nullptr, &d, 0, nullptr), 0);
    // Rows are lPitch bytes apart, which need not equal width times 2. The mask drops the top bit
    // and leaves five bits each of red, green and blue, so red is 0x7C00 and blue 0x001F.
    auto at = [&](int x, int y) {
        uint16_t p;
        std::memcpy(&p, static_cast<uint8_t*>(d.lpSurface) + size_t(y) * d.lPitch + x * 2, 2);
        return uint16_t(p & 0x7FFF);
    };
    EXPECT_EQ(at(1, 1), 0x7C00);
    EXPECT_EQ(at(40, 20), 0x001F);
    // Near the bottom left: with the rows upside down, the red triangle would be here.
    EXPECT_EQ(at(1, 30), 0x001F);
    target->Unlock(nullptr);
    device->Release();
    target->Release();
    delete static_cast<Korva::IDirect3DImp7*>(d3d);
}

/*
 * Carries Direct3D 7 calls over to OpenGL: it offers a device and its formats, keeps the device's
 * state and draws from caller memory or vertex buffers. State calls go to the transforms and the
 * texture stages; a draw then makes the device's context current, prepares the matrix, updates the
 * stages and passes the vertices to the primitives with the handler for their format, in that
 * order. BeginScene and EndScene enclose this with use3D and done3D on the render target. The
 * creation and draw methods turn exceptions into the one failure result, so that callers see a
 * result code.
 */
#include "platform/dx7/direct3d_device_imp7.h"

#include <GL/gl.h>

#include <cstring>
#include <exception>

#include "platform/dx7/direct_draw_standard_surface_imp7.h"
#include "platform/dx7/recorder.h"
#include "platform/render/card_settings.h"
#include "platform/render/gl_errors.h"
#include "platform/render/gl_extensions.h"

namespace Korva {

using namespace Windows;

// Null until SetDisplayMode has built a device, and again once the stage is released. Reset looks
// at it to tell the first device of a stage from later ones.
IDirect3DDeviceImp7* gStage = nullptr;

namespace {

// The texture formats offered; a size of -1 marks one unavailable, a size of 0 ends the table.
constexpr uint32_t kUnavailable = 0xFFFFFFFF;
// The columns follow DDPIXELFORMAT: size, flags, four-character code, bits, then the red, green,
// blue and alpha masks. The rows are 4-4-4-4, 5-5-5, 1-5-5-5 and DXT1; kDXT1 depends on this
// order.
constexpr DDPIXELFORMAT kFormats[] = {
    {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {32, DDPF_RGB, 0, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {32, DDPF_FOURCC, FOURCC_DXT1, 16, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
// A writable copy shared by the devices, since GetCaps marks a row in it while the program runs.
DDPIXELFORMAT gTextureFormats[std::size(kFormats)];
// Fills the copy during static initialization. Left zeroed, its first row would have size 0 and
// end the enumeration at once.
const bool gFormatsMade = [] {
    std::memcpy(gTextureFormats, kFormats, sizeof(kFormats));
    return true;
}();
// The row of DXT1 in kFormats; it must move when that row moves.
constexpr size_t kDXT1 = 3;

char gDeviceDesc[] = "Device Desc";
char gDeviceName[] = "Device Name";

// Each vertex the handler reads from `first + index` lies inside the storage.
bool readsInside(const VertexBuffer& storage, const dxVertexHandler::Entry* handler,
                 uint64_t vertex)
{
    // The product is taken in 64 bits, so a large vertex number cannot wrap. With a stride of 16,
    // 16 bytes read and 64 bytes of storage, vertex 3 ends at 64 and passes, while vertex 4 ends
    // at 80 and fails.
    return vertex * storage.Stride() + handler->readBytes <= storage.Size();
}

} // namespace

void IDirect3DDeviceImp7::ResetTextureFormats()
{
    (void)gFormatsMade;
    // Takes back the mark that GetCaps may have put on the DXT1 row; a later GetCaps can set it
    // again.
    std::memcpy(gTextureFormats, kFormats, sizeof(kFormats));
}

// ---- Direct3D object ----

HRESULT IDirect3DImp7::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context)
{
    if (!callback)
        return DDERR_EMULATION_FAILED;
    D3DDEVICEDESC7 desc{};
    desc.dwDevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    // There is one device to report, so the callback's answer is not needed to decide whether to
    // go on.
    callback(gDeviceDesc, gDeviceName, &desc, context);
    return DD_OK;
}

HRESULT IDirect3DImp7::CreateDevice(REFIID, IDirectDrawSurface7* surface, IDirect3DDevice7** out)
{
    // The cast gives null for a null surface as well as for one of another class, so one test
    // refuses both.
    if (!out || !dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface))
        return DDERR_EMULATION_FAILED;
    // The assignment follows the construction, so if the constructor throws, the caller's pointer
    // keeps its old value.
    try {
        *out = new IDirect3DDeviceImp7(surface);
    } catch (...) {
        return DDERR_EMULATION_FAILED;
    }
    return DD_OK;
}

HRESULT IDirect3DImp7::CreateVertexBuffer(D3DVERTEXBUFFERDESC* description,
                                          IDirect3DVertexBuffer7** out, uint32_t)
{
    if (!out)
        return DDERR_EMULATION_FAILED;
    *out = nullptr;
    if (!description)
        return DDERR_EMULATION_FAILED;
    // The buffer's vertex arrays belong to the context it is drawn in.
    if (!GetStageContext().isNone())
        UseStageContext();
    // Declared outside the try block so that the handler can free a buffer whose Init threw. If
    // the allocation itself failed it is still null, and deleting null does nothing.
    IDirect3DVertexBufferImp7* buffer = nullptr;
    try {
        buffer = new IDirect3DVertexBufferImp7;
        buffer->Init(*description);
    } catch (...) {
        delete buffer;
        return DDERR_EMULATION_FAILED;
    }
    *out = buffer;
    return DD_OK;
}

HRESULT IDirect3DImp7::EnumZBufferFormats(REFIID, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                          void* context)
{
    if (!callback)
        return DDERR_EMULATION_FAILED;
    DDPIXELFORMAT format{};
    format.dwSize = 32;
    format.dwFlags = DDPF_ZBUFFER;
    format.dwRGBBitCount = 16; // the depth
    callback(&format, context);
    return DD_OK;
}

// ---- Device ----

IDirect3DDeviceImp7::IDirect3DDeviceImp7(IDirectDrawSurface7* surface)
{
    Recorder::MakeOnce();
    // A constructor has no result to hand on, so the surface's class must be right already:
    // CreateDevice tests it, and SetDisplayMode passes a standard surface.
    Reset(surface);
}

IDirect3DDeviceImp7::~IDirect3DDeviceImp7() = default;

HRESULT IDirect3DDeviceImp7::Reset(IDirectDrawSurface7* surface)
{
    auto* target = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface);
    if (!target)
        return DDERR_EMULATION_FAILED;
    // The device takes no reference to the surface, so the surface has to outlive its use here or
    // be replaced first.
    mSurface = surface;
    mRenderTarget = target;
    // With a stage in place, use3D gives the target the chance to set up its context before that
    // is read below. While SetDisplayMode builds the stage's own device gStage is still null, and
    // the surface has already been given its context by Set3DContext.
    if (gStage) {
        use3D();
        mRenderTarget->done3D();
    }
    SetupRenderTargets(mRenderTarget->Get3DContext());
    return DD_OK;
}

void IDirect3DDeviceImp7::SetupRenderTargets(const OurContext& context)
{
    // Stored before the transforms are reset, because they receive this device and can ask it for
    // its context.
    mContext = context;
    mTransforms.ResetDevice(this);
    mStages.SetContext(context);
}

void IDirect3DDeviceImp7::use3D()
{
    if (!mRenderTarget)
        return;
    // Asked before the call, since use3D may itself do the setup and the first use would then go
    // unnoticed. In that case the context is fetched after the call and spread to the transforms
    // and stages.
    if (mRenderTarget->Is3DSetup()) {
        mRenderTarget->use3D();
    } else {
        mRenderTarget->use3D();
        SetupRenderTargets(mRenderTarget->Get3DContext());
    }
}

HRESULT IDirect3DDeviceImp7::GetCaps(D3DDEVICEDESC7* description)
{
    if (!description)
        return DDERR_EMULATION_FAILED;
    std::memset(description, 0, sizeof(*description));
    description->dwDevCaps = D3DDEVCAPS_SEPARATETEXTUREMEMORIES;
    const OurContext& stage = GetStageContext();
    // Without a stage there is no GL context to question, so the call succeeds with texture limits
    // of zero.
    if (stage.isNone())
        return DD_OK;
    // The queries need the stage's context current; the caller's one is kept here and put back
    // before the return.
    const OurContext saved = GetCurrentContext();
    UseStageContext();
    CardSettings::me().setContext(stage);
    // GL leaves the variable alone when a query fails, so it needs a value of its own.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    description->dwMaxTextureWidth = description->dwMaxTextureHeight = uint32_t(maxSize);
    static const char* kS3TC = "GL_EXT_texture_compression_s3tc";
    // DXT1 needs both the extension and the setting. Marking the row, not removing it, keeps the
    // later rows and the end of the table in place. The mark lasts beyond this call and decides
    // what EnumTextureFormats offers on any device.
    if (!hasGLExtension(kS3TC) || !CardSettings::me().get(kS3TC))
        gTextureFormats[kDXT1].dwSize = kUnavailable;
    UseSavedContext(saved);
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback,
                                                void* context)
{
    if (!callback)
        return DDERR_EMULATION_FAILED;
    for (const DDPIXELFORMAT* f = gTextureFormats; f->dwSize != 0; ++f) {
        if (f->dwSize == kUnavailable)
            continue;
        // The callback gets a pointer it can write through, so it is given a copy and the shared
        // table stays as it is.
        DDPIXELFORMAT offered = *f;
        if (callback(&offered, context) != D3DENUMRET_OK)
            break;
    }
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::BeginScene()
{
    use3D();
    mScene = true;
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::EndScene()
{
    // mScene stays set: the end of a scene does not yet show it, and the flag is for the flip that
    // follows.
    if (mRenderTarget)
        mRenderTarget->done3D();
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::SetRenderTarget(IDirectDrawSurface7* surface, uint32_t)
{
    auto* target = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface);
    if (!target)
        return DDERR_EMULATION_FAILED;
    // No GL work is done here; the next BeginScene calls use3D on the new target.
    mSurface = surface;
    mRenderTarget = target;
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::GetRenderTarget(IDirectDrawSurface7** out)
{
    if (!out)
        return DDERR_EMULATION_FAILED;
    *out = mRenderTarget;
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::Clear(uint32_t, D3DRECT*, uint32_t, D3DCOLOR colour, D3DVALUE z,
                                   uint32_t)
{
    // The colour is packed as 0xAARRGGBB and GL wants four floats from 0 to 1. For 0xFF804000 red
    // is 128/255, about 0.502, green 64/255, about 0.251, blue 0 and alpha 1. No context is made
    // current here, so the clear goes to the one that is current at the call.
    glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                 float(colour & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f);
    glClearDepth(z);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mScene = true;
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::SetTransform(uint32_t type, D3DMATRIX* matrix)
{
    return mTransforms.SetTransform(type, matrix);
}

HRESULT IDirect3DDeviceImp7::GetTransform(uint32_t type, D3DMATRIX* matrix)
{
    return mTransforms.GetTransform(type, matrix);
}

HRESULT IDirect3DDeviceImp7::SetRenderState(uint32_t state, uint32_t value)
{
    return mStages.SetState(state, value);
}

HRESULT IDirect3DDeviceImp7::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value)
{
    // A stage outside the table is passed on as -1. The comparison is unsigned, so 0xFFFFFFFF
    // counts as too large and is not taken for a small negative number.
    const int s = stage < uint32_t(dxTextureStages::kStages) ? int(stage) : -1;
    return mStages.SetState(s, state, value);
}

HRESULT IDirect3DDeviceImp7::GetTexture(uint32_t stage, IDirectDrawSurface7** out)
{
    if (!out)
        return DDERR_EMULATION_FAILED;
    // The stages fill a pointer to the emulation's class, which is then converted to the
    // interface; null is the answer if they leave it unwritten.
    IDirectDrawSurfaceImp7* surface = nullptr;
    mStages.GetTexture(stage < uint32_t(dxTextureStages::kStages) ? int(stage) : -1, &surface);
    *out = surface;
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::SetTexture(uint32_t stage, IDirectDrawSurface7* surface)
{
    auto* imp = dynamic_cast<IDirectDrawSurfaceImp7*>(surface);
    // The cast gives null for a null surface and for a foreign one. This test tells them apart:
    // null goes on to the stage, a foreign surface fails.
    if (surface && !imp)
        return DDERR_EMULATION_FAILED;
    mStages.SetTexture(stage < uint32_t(dxTextureStages::kStages) ? int(stage) : -1, imp);
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::DrawPrimitive(uint32_t type, uint32_t fvf, void* vertices,
                                           uint32_t count, uint32_t)
{
    try {
        mContext.use(false);
        // GL keeps an error flag until it is read, so reading it here keeps earlier errors apart
        // from those of the draw.
        getGLErrors("pre-DrawPrimitive");
        mTransforms.PrepareRenderMatrix(false);
        // A draw without vertices sends the whole state again.
        mStages.Update(count == 0);
        if (count == 0)
            return DD_OK;
        // Tested after the count, so a call with no vertices may pass null and still send the
        // state.
        if (!vertices)
            return DDERR_EMULATION_FAILED;
        mPrimitives.Render(type, dxVertexHandler::getEntryForFVF(fvf), vertices, count, this);
    } catch (...) {
        return DDERR_EMULATION_FAILED;
    }
    getGLErrors("DrawPrimitive");
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::DrawPrimitiveVB(uint32_t type, IDirect3DVertexBuffer7* buffer,
                                             uint32_t start, uint32_t count, uint32_t)
{
    try {
        mContext.use(false);
        getGLErrors("pre-DrawPrimitiveVB");
        mTransforms.PrepareRenderMatrix(false);
        mStages.Update(false);
        auto* vb = dynamic_cast<IDirect3DVertexBufferImp7*>(buffer);
        if (!vb)
            return DDERR_EMULATION_FAILED;
        // Summed in 64 bits: start 0xFFFFFFFF with count 2 gives 0x100000001 and is refused, where
        // 32 bits would wrap to 1 and pass.
        const uint64_t end = uint64_t(start) + count;
        const dxVertexHandler::Entry* h = vb->Handler();
        const bool reads = h->arrays || h->direct;
        // The vertices are consecutive, so testing the last one covers the rest. The test for a
        // count above 0 matters when start is 0 too: end - 1 would wrap to a huge number and
        // refuse an empty draw.
        if (end > vb->VertexCount() || (reads && count > 0 && !readsInside(*vb, h, end - 1)))
            return DDERR_EMULATION_FAILED;
        mPrimitives.Render(type, vb->Handler(), vb->Storage(), start, count, this);
    } catch (...) {
        return DDERR_EMULATION_FAILED;
    }
    getGLErrors("DrawPrimitiveVB");
    return DD_OK;
}

HRESULT IDirect3DDeviceImp7::DrawIndexedPrimitiveVB(uint32_t type, IDirect3DVertexBuffer7* buffer,
                                                    uint32_t start, uint32_t count,
                                                    uint16_t* indices, uint32_t indexCount,
                                                    uint32_t)
{
    try {
        mContext.use(false);
        getGLErrors("pre-DrawIndexedPrimitiveVB");
        mTransforms.PrepareRenderMatrix(false);
        mStages.Update(false);
        auto* vb = dynamic_cast<IDirect3DVertexBufferImp7*>(buffer);
        if (!vb || !indices)
            return DDERR_EMULATION_FAILED;
        // Indices come in no particular order, so each is tested, and before the draw, so that a
        // bad one draws nothing. They count from start: with start 100, index 5 reads vertex 105.
        for (uint32_t i = 0; i < indexCount; ++i)
            if (!readsInside(*vb, vb->Handler(), uint64_t(start) + indices[i]))
                return DDERR_EMULATION_FAILED;
        mPrimitives.Render(type, vb->Handler(), vb->Storage(), start, count, indices, indexCount,
                           this);
    } catch (...) {
        return DDERR_EMULATION_FAILED;
    }
    getGLErrors("DrawIndexedPrimitiveVB");
    return DD_OK;
}

// ---- Vertex buffer ----

uint32_t IDirect3DVertexBufferImp7::BytesPerFVFVertex(uint32_t fvf)
{
    // A transformed position has four floats, a plain one three. A format with neither starts from
    // 0 bytes.
    uint32_t bytes = (fvf & D3DFVF_XYZRHW) ? 16 : (fvf & D3DFVF_XYZ) ? 12 : 0;
    if (fvf & D3DFVF_NORMAL)
        bytes += 12;
    if (fvf & D3DFVF_DIFFUSE)
        bytes += 4;
    if (fvf & D3DFVF_SPECULAR)
        bytes += 4;
    const uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // Two bits for each texture coordinate set, from bit 16 upwards, choose its number of floats:
    // code 0 means two, 1 three, 2 four and 3 one. A transformed position with diffuse, specular
    // and one set of code 0 takes 16 + 4 + 4 + 8 = 32 bytes.
    static constexpr uint32_t kFloats[4] = {2, 3, 4, 1};
    for (uint32_t i = 0; i < sets; ++i)
        bytes += 4 * kFloats[(fvf >> (16 + 2 * i)) & 3];
    return bytes;
}

void IDirect3DVertexBufferImp7::Init(const D3DVERTEXBUFFERDESC& description)
{
    mDesc.dwSize = description.dwSize;
    mDesc.dwCaps = description.dwCaps;
    mDesc.dwFVF = description.dwFVF;
    mDesc.dwNumVertices = description.dwNumVertices;
    const uint32_t stride = BytesPerFVFVertex(mDesc.dwFVF);
    // Widened before the multiplication, so the limit below is tested against the true size and
    // not a wrapped one.
    const uint64_t size = uint64_t(stride) * mDesc.dwNumVertices;
    // GL takes sizes as signed 32-bit numbers.
    if (stride == 0 || size > 0x7FFFFFFF)
        throw std::exception();
    VertexBuffer::Init(uint32_t(size), stride);
    // Found once here, so that the draws from this buffer need no lookup by format, unlike
    // DrawPrimitive.
    mHandler = dxVertexHandler::getEntryForFVF(mDesc.dwFVF);
}

HRESULT IDirect3DVertexBufferImp7::Lock(uint32_t, void** data, uint32_t*)
{
    if (!data)
        return DDERR_EMULATION_FAILED;
    *data = VertexBuffer::Lock();
    return DD_OK;
}

HRESULT IDirect3DVertexBufferImp7::Unlock()
{
    // The class name is needed: a plain Unlock() would call this method again without end.
    VertexBuffer::Unlock();
    return DD_OK;
}

HRESULT IDirect3DVertexBufferImp7::GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description)
{
    if (!description)
        return DDERR_EMULATION_FAILED;
    *description = mDesc;
    return DD_OK;
}

} // namespace Korva

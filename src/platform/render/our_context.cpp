/*
 * Keeps a record of the context made current last, so that repeated switches to it cost only a
 * comparison. Every switch goes through `use_`, which updates both the record and the raw pointer
 * SDL reports. `GetCurrentContext` builds its result from that record, so a save followed by a
 * restore compares equal when nothing changed in between. The stage context is stored apart and
 * sets `openGLVersion` when it is chosen.
 */
#include "platform/render/our_context.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/host/gl_context.h"
#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"

namespace Korva {

void* OurContext::gCurGL = nullptr;
OurContext gStageContext;
float openGLVersion = 0.0f;

namespace {

OurContext gLastUsed;
KORVA_FILE_LOGGER(gLog);

} // namespace

void OurContext::use(bool force) const
{
    // A switch made behind this record's back (the window layer's own) is noticed.
    if (!force && *this == gLastUsed && gCurGL == SDL_GL_GetCurrentContext())
        return;
    use_();
}

void OurContext::use_() const
{
    if (mCocoa) {
        mCocoa->makeCurrent();
    } else if (mCGL) {
        // The window layer's current context is cleared first and forgotten again after the
        // switch, so a context chosen by its raw pointer is not noted there as a current context
        // object.
        host::GLContext::clearCurrent();
        if (host::GLContext* owner = host::GLContext::fromRaw(mCGL)) {
            owner->makeCurrent();
            host::GLContext::forgetCurrent();
        }
    } else {
        host::GLContext::clearCurrent();
    }
    gLastUsed = *this;
    gCurGL = SDL_GL_GetCurrentContext();
}

void OurContext::SetCocoa(host::GLContext* context)
{
    mCocoa = context;
    mCGL = nullptr;
}

// `std::less` gives a total order even for pointers to unrelated objects, which the built-in
// comparison does not promise.
bool OurContext::operator<(const OurContext& o) const
{
    if (mCocoa != o.mCocoa)
        return std::less<host::GLContext*>()(mCocoa, o.mCocoa);
    return std::less<void*>()(mCGL, o.mCGL);
}

OurContext GetCurrentContext()
{
    OurContext r;
    r.mCocoa = host::GLContext::current();
    r.mCGL = SDL_GL_GetCurrentContext();
    // A context chosen through `SetCocoa` is recorded with a null raw pointer. Copying the
    // record's half keeps the result equal to it; otherwise restoring would switch needlessly.
    if (r.mCocoa == gLastUsed.mCocoa)
        r.mCGL = gLastUsed.mCGL;
    if (r.mCGL && r.mCGL == gLastUsed.mCGL)
        r.mCocoa = gLastUsed.mCocoa;
    return r;
}

void UseSavedContext(const OurContext& context)
{
    context.use(false);
}

const OurContext& GetStageContext()
{
    return gStageContext;
}

void UseStageContext()
{
    gStageContext.use(false);
}

// Matches by context object alone and ignores null, so raw-only records stay. Without the reset, a
// new context at the same address could be taken for the destroyed one.
void ForgetLastUsedContext(const OurContext& context)
{
    if (gLastUsed.mCocoa == context.mCocoa && context.mCocoa)
        gLastUsed = OurContext();
    if (gStageContext.mCocoa == context.mCocoa && context.mCocoa)
        gStageContext = OurContext();
}

void SetStageContext(const OurContext& context)
{
    gStageContext = context;
    // Taken before the switch, because `use` overwrites the record that `GetCurrentContext` reads.
    const OurContext saved = GetCurrentContext();
    gStageContext.use(false);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version) {
        char digits[32];
        size_t n = 0;
        // Copies only the leading digits and dots, at most 31 characters. "2.1.2 text" gives
        // "2.1.2", from which the scan reads 2.1. If no number is found, the earlier version value
        // stays.
        while (n < sizeof(digits) - 1 &&
               (std::isdigit(static_cast<unsigned char>(version[n])) || version[n] == '.'))
            ++n;
        std::memcpy(digits, version, n);
        digits[n] = '\0';
        float v = 0.0f;
        if (std::sscanf(digits, "%f", &v) == 1) {
            openGLVersion = std::round(v * 10.0f) / 10.0f;
            gLog.info("GlVersion %f", openGLVersion);
        }
    }
    UseSavedContext(saved);
}

} // namespace Korva

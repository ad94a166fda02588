/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * The first call of ffmpeg() does the work, and later calls reuse its result, including a failure.
 */
#include "platform/host/ffmpeg_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace host {

namespace {

#define QZ_STRINGIFY2(x) #x
// The second step lets the version macro expand first; with one step its name would end up in the
// string.
#define QZ_STRINGIFY(x) QZ_STRINGIFY2(x)

// The libraries of the headers this was built with.
const char* const kLibraries[] = {
    "libavutil.so." QZ_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." QZ_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." QZ_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." QZ_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

bool Load(FFmpeg& f)
{
    void* handles[4] = {};
    for (int i = 0; i < 4; ++i) {
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            std::fprintf(stderr, "Movies cannot be played: %s\n", dlerror());
            return false;
        }
    }
    bool ok = true;
    auto find = [&](const char* name) -> void* {
        // The libraries are searched in turn, so the function list need not say which one holds a
        // name.
        for (void* handle : handles)
            if (void* symbol = dlsym(handle, name))
                return symbol;
        std::fprintf(stderr, "Movies cannot be played: no %s\n", name);
        // The search goes on after a miss, so each missing function is reported in one run.
        ok = false;
        return nullptr;
    };
#define QZ_FFMPEG_FIND(name) f.name = reinterpret_cast<decltype(f.name)>(find(#name));
    QZ_FFMPEG_FUNCTIONS(QZ_FFMPEG_FIND)
#undef QZ_FFMPEG_FIND
    return ok;
}

} // namespace

const FFmpeg* ffmpeg()
{
    static FFmpeg functions;
    // Initialised once, even with several threads calling; a failed load is not tried again.
    static const bool loaded = Load(functions);
    return loaded ? &functions : nullptr;
}

} // namespace host

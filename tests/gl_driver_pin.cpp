// Mesa's driver keeps some of what it allocates until it is unloaded at exit; once unloaded,
// the leak checker can neither reach those blocks nor name the code that made them. Kept
// loaded for the whole run, the blocks stay reachable, and anything the driver does leak keeps
// a library name that the suppressions of tests/lsan.supp match.

#include <dlfcn.h>

#include <string>

namespace {

const bool gDriverPinned = [] {
    for (const char* name :
         {"dri/swrast_dri.so", "dri/kms_swrast_dri.so", "libEGL.so.1", "libEGL_mesa.so.0",
          "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libGLdispatch.so.0"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/") + name;
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NODELETE);
    }
    return true;
}();

} // namespace

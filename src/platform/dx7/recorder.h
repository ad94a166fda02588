#pragma once

#include <cstdint>
#include <fstream>

namespace Korva {

// A debugging record of the indexed primitives drawn from vertex buffers, written as text to
// "rendering.3dmf" while switched on (nothing switches it on).
class Recorder {
public:
    // The one recorder, made by the first device; null before.
    static Recorder* me;
    static void MakeOnce();

    void recIndexedPrimitive(uint32_t primitive, uint32_t indexCount, const uint16_t* indices,
                             const uint8_t* vertices, uint32_t stride);

    bool on = false;
    int depth = 0;

private:
    Recorder();
    void line(const char* text);

    std::ofstream mOut;
};

} // namespace Korva

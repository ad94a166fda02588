#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tap on the presented frames for tests: while on, each present keeps the window's pixels as
// read back before the swap, and the primary surface's pixels that the frame showed. Off, it
// costs one test of a flag.

namespace host::frameTap {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // 4 bytes a pixel, top row first
    uint64_t serial = 0;       // counts the presents seen while on

    // The pixel's channels, 0 to 255.
    uint32_t at(int x, int y) const; // 0xRRGGBBAA
};

struct Primary {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels; // 1-5-5-5, top row first
    uint64_t serial = 0;          // the serial of the frame that showed it
};

void setOn(bool on);
inline bool gOn = false;
inline bool gFileWanted = false;
inline bool on()
{
    return gOn;
}
// Whether the next present is to be captured at all.
inline bool wanted()
{
    return gOn || gFileWanted;
}

// Called by the window's present while its context is current, before the swap.
void capture(int width, int height);
// Called by whoever shows a 16-bit surface in the next present.
void keepPrimary(const void* pixels, int width, int height, int pitch);

const Frame& lastFrame();
const Primary& lastPrimary();

// The next presented frame is also written to this file, as a binary PPM. The setting is the
// environment variable QZ_FRAME_FILE, read at start, or this call; files asked for by several
// calls before one present all get that frame.
void writeNextFrameTo(const std::string& path);

} // namespace host::frameTap

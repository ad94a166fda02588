/*
 * Copies presented frames out of OpenGL, for tests to inspect or to be written as PPM files.
 * keepPrimary() stores the 16-bit source picture first; the following capture() reads the window's
 * pixels, numbers the frame and gives the waiting picture the same number. Requested files are
 * written in that same capture(). The state is global and has no lock.
 */
#include "platform/host/frame_tap.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace host::frameTap {

namespace {

Frame gFrame;
Primary gPrimary;
// True from keepPrimary() until the next capture() stamps the picture with its serial.
bool gHavePending = false;
// Every file asked for before the next present gets that frame: a slow frame must not lose
// the requests that fell due while it was drawn.
std::vector<std::string> gNextFiles;

// Runs during static initialisation and must stay below gNextFiles, which has to be constructed
// before the push.
const bool gEnvironmentRead = [] {
    if (const char* path = std::getenv("QZ_FRAME_FILE"); path && *path) {
        gNextFiles.push_back(path);
        gFileWanted = true;
    }
    return true;
}();

void writePPM(const std::string& path, const Frame& f)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return;
    std::fprintf(out, "P6\n%d %d\n255\n", f.width, f.height);
    std::vector<uint8_t> row(size_t(f.width) * 3);
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* src = f.rgba.data() + size_t(y) * f.width * 4;
        // PPM has no alpha, so three of the four bytes are copied.
        for (int x = 0; x < f.width; ++x)
            std::memcpy(&row[size_t(x) * 3], src + size_t(x) * 4, 3);
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
}

void readPixels(int width, int height)
{
    gFrame.width = width;
    gFrame.height = height;
    gFrame.rgba.resize(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A row length left over from other GL code would spread the rows beyond the tightly packed
    // buffer.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gFrame.rgba.data());
    // GL counts rows from the bottom.
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> swap(rowBytes);
    // With 5 rows, 0 swaps with 4 and 1 with 3, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = gFrame.rgba.data() + size_t(y) * rowBytes;
        uint8_t* b = gFrame.rgba.data() + size_t(height - 1 - y) * rowBytes;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
}

} // namespace

uint32_t Frame::at(int x, int y) const
{
    // Outside the frame the answer is 0, the same as a transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void setOn(bool value)
{
    gOn = value;
}

void writeNextFrameTo(const std::string& path)
{
    if (path.empty())
        return;
    gNextFiles.push_back(path);
    gFileWanted = true;
}

void capture(int width, int height)
{
    (void)gEnvironmentRead;
    const bool toFile = !gNextFiles.empty();
    if ((!gOn && !toFile) || width <= 0 || height <= 0)
        return;
    readPixels(width, height);
    ++gFrame.serial;
    // Without a new picture the old serial stays, so a test can tell that this frame did not bring
    // one.
    if (gHavePending) {
        gPrimary.serial = gFrame.serial;
        gHavePending = false;
    }
    if (toFile) {
        for (const std::string& path : gNextFiles)
            writePPM(path, gFrame);
        gNextFiles.clear();
        gFileWanted = false;
    }
}

void keepPrimary(const void* pixels, int width, int height, int pitch)
{
    if (!gOn || !pixels || width <= 0 || height <= 0)
        return;
    gPrimary.width = width;
    gPrimary.height = height;
    gPrimary.pixels.resize(size_t(width) * height);
    // pitch counts bytes and may exceed width * 2; copying row by row drops the padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(gPrimary.pixels.data() + size_t(y) * width,
                    static_cast<const uint8_t*>(pixels) + size_t(y) * pitch, size_t(width) * 2);
    gHavePending = true;
}

// The reference is to the shared frame, which the next capture overwrites.
const Frame& lastFrame()
{
    return gFrame;
}
const Primary& lastPrimary()
{
    return gPrimary;
}

} // namespace host::frameTap

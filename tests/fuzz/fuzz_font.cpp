// Feeds arbitrary bytes to the font strip loader as a strip file, then prints, measures and
// wraps an arbitrary text with the font into 8- and 16-bit pictures of exactly their size,
// under a steered clip and with the drop shadow.
#include "fuzz_support.h"

#include "engine/file.h"
#include "ui/font.h"
#include "ui/image.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A picture over memory of exactly its size, so a write past it is seen.
class CMemoryImage : public CImage {
public:
    CMemoryImage(int width, int height, int bpp)
        : CImage(width, height, bpp, IMAGE_ALPHA), memory_(size_t(width * height * bpp / 8))
    {
        _nWidth = width;
        _nHeight = height;
        _nBitsPerPixel = bpp;
        _nPitch = width * bpp / 8;
        _pPixels = memory_.data();
    }
    ~CMemoryImage() override { _pPixels = nullptr; }

    using CImage::Lock;
    unsigned char* Lock() override { return _pPixels; }
    void Unlock() override {}

private:
    std::vector<unsigned char> memory_;
};

void WriteInput(const char* path, const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(path, "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        return true;
    }();
    (void)ready;
    if (size < 2)
        return 0;
    // Byte 0 steers the cell height, the character list and the clip; byte 1 is the text's
    // length; the text follows, then the strip file.
    const uint8_t steer = data[0];
    const size_t textLength = std::min<size_t>(data[1], size - 2);
    const std::string text(reinterpret_cast<const char*>(data + 2), textLength);
    const uint8_t* strip = data + 2 + textLength;
    const size_t stripSize = size - 2 - textLength;
    WriteInput("strip.bmp", strip, stripSize);

    const int cellHeight = 1 + (steer & 31);
    const char* characters = (steer & 32) != 0 ? "ab%\xA7\\ \r\n" : nullptr;
    CFont font;
    try {
        font.Init("strip.bmp", cellHeight, characters);
    } catch (const fuzz::Fatal&) {
        // A missing or malformed strip stops the game; here it only ends the input.
    }
    CloseLogs();
    std::remove("savedebug.txt");

    for (int bpp : {8, 16}) {
        CMemoryImage image(37, 23, bpp);
        CRect clip((steer >> 6) - 2, -1, 30 + (steer >> 6) * 5, 25);
        font.PrintDrop(text.c_str(), (steer >> 4) - 8, (steer & 7) - 3, &image, 0x7FFF,
                       (steer & 64) != 0 ? &clip : nullptr);
        font.Print(text.c_str(), 2, 2, &clip, &image, 0x1234);
    }
    font.Length(text.c_str());
    font.GetLineBreaks(text.c_str(), steer);
    return 0;
}

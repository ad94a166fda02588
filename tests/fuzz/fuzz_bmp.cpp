// Feeds arbitrary bytes to the BMP reader and the palette loaders as a picture or palette file:
// whole pictures into a buffer of their own, rows into caller memory of a steered pitch and
// size, BMP colour tables and ACT palettes.
#include "fuzz_support.h"

#include "engine/file.h"
#include "ui/bitmap.h"
#include "ui/palette.h"
#include "ui/video.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The readers take only files: each input becomes one.
void WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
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
        std::filesystem::create_directories("gfx/palette");
        CVideo::_RGBFormat = 1; // 24-bit pictures are converted into 5-5-5
        return true;
    }();
    (void)ready;
    // The first byte steers the reader, the rest is the file.
    const uint8_t steer = size > 0 ? data[0] : 0;
    const uint8_t* bytes = size > 0 ? data + 1 : data;
    const size_t n = size > 0 ? size - 1 : 0;
    switch (steer % 4) {
    case 0: {
        WriteInput("in.bmp", bytes, n);
        CBitmap picture;
        picture.CreateBitmap(fuzz::WorkFile("in.bmp").c_str());
        break;
    }
    case 1: {
        WriteInput("in.bmp", bytes, n);
        // Caller memory exactly as big as promised, so a write beyond it is seen.
        const int pitch = 1 + (steer >> 2) * 3;
        std::vector<unsigned char> rows(size_t(pitch) * size_t(1 + (steer >> 4)));
        CFile file(fuzz::WorkFile("in.bmp").c_str());
        CBitmap reader;
        reader.Load(&file, rows.data(), pitch, rows.size());
        unsigned char table[1024];
        reader.LoadPalette(fuzz::WorkFile("in.bmp").c_str(), table);
        break;
    }
    case 2:
    case 3: {
        const char* name = steer % 4 == 2 ? "in.bmp" : "in.act";
        WriteInput(std::string("gfx/palette/") + name, bytes, n);
        try {
            CPalette::FindPalette(name)->FindClosestColor(steer, 0, 255);
        } catch (const fuzz::Fatal&) {
            // An unreadable BMP palette stops the game; here it only ends this input.
        }
        CPalette::_DB.DeleteAll();
        break;
    }
    }
    return 0;
}

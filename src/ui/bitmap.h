#pragma once

#include <cstddef>
#include <cstdint>

class CFile;

// The two headers at the start of a BMP file, as read (little-endian).
struct BitmapFileHeader {
    uint16_t type = 0; // "BM"
    uint32_t size = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t offBits = 0; // where the pixels start
};

struct BitmapInfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

constexpr uint16_t kBitmapType = 0x4D42;
constexpr int kBitmapHeadersSize = 54;
// The largest picture read: a side of at most this many pixels and at most this many bytes.
constexpr int kBitmapMaxSide = 32768;
constexpr int64_t kBitmapMaxBytes = int64_t(256) << 20;

// A BMP picture in memory: the base of every image.
class CBitmap {
public:
    CBitmap() = default;
    explicit CBitmap(const char* file);
    virtual ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    virtual unsigned char* Lock();
    virtual unsigned char* Lock(int x, int y);
    virtual void Unlock() {}

    // Reads a whole file into a buffer of its own.
    int CreateBitmap(const char* file);
    // Reads the rows of an open file into `rows`, which holds `capacity` bytes; a pitch of -1
    // is the bitmap's own. Nothing is written outside the width of a row, the pitch or the
    // capacity.
    int Load(CFile* file, unsigned char* rows, int pitch, size_t capacity);
    // Reads both headers (filling in a missing image size) and rewinds; true for a BMP that
    // this reader takes.
    int GetBitmapInfo(CFile* file, BitmapInfoHeader* info);
    // The 256 colour-table entries (blue, green, red, 0) of a BMP file: 256, or 0.
    int LoadPalette(const char* file, unsigned char* entries);
    void RemoveBuffer();

    int _nWidth = 0;
    int _nHeight = 0;
    int _nBytesPerPixel = 0; // 1 for 8-bit files, 2 for 16- and 24-bit files
    int _nBitsPerPixel = 0;  // in memory: 8 or 16
    int _nColorsUsed = 0;
    int _nPitch = 0;
    unsigned char* _pBuffer = nullptr;
    unsigned char* _pPixels = nullptr; // into the buffer, on a multiple of 8
    int _nFileRowSize = 0;
    size_t _nBufferSize = 0; // bytes from the pixel pointer to the end of the buffer
};

// Reads and checks the two headers at the file's position: the type, positive sizes within
// the limits, a depth of 8, 16 or 24 bits, no compression or 8-bit run-length; for a plain file
// the rows must lie inside it.
bool ReadBitmapHeaders(CFile* file, BitmapFileHeader* fileHeader, BitmapInfoHeader* info);

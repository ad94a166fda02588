/*
 * Reads BMP files into memory as 8- or 16-bit pixels with the top row first. CreateBitmap checks
 * the headers through GetBitmapInfo, allocates the bitmap's own buffer and passes it to Load,
 * which can also fill memory belonging to a caller. GetBitmapInfo rewinds the file because Load
 * reads the headers again from the start. LoadPalette stands apart: it opens a file of its own,
 * takes the colour table from it and leaves the members alone.
 */
#include "ui/bitmap.h"

#include "engine/byte_io.h"
#include "engine/file.h"
#include "ui/video.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int FileBytesPerPixel(int bitCount)
{
    return bitCount == 24 ? 3 : bitCount == 16 ? 2 : 1;
}

// Rounds a non-negative n up to a multiple of `to`: 15 and 4 give 18 / 4 * 4 = 16. The sum is
// taken in 64 bits and only the result is narrowed.
int RoundUp(int64_t n, int to)
{
    return int((n + to - 1) / to * to);
}

} // namespace

bool ReadBitmapHeaders(CFile* file, BitmapFileHeader* fh, BitmapInfoHeader* info)
{
    uint8_t raw[kBitmapHeadersSize];
    if (file == nullptr || !file->Read(raw, kBitmapHeadersSize))
        return false;
    CByteReader in(raw, sizeof raw);
    fh->type = in.U16();
    fh->size = in.U32();
    fh->reserved1 = in.U16();
    fh->reserved2 = in.U16();
    fh->offBits = in.U32();
    info->size = in.U32();
    info->width = in.I32();
    info->height = in.I32();
    info->planes = in.U16();
    info->bitCount = in.U16();
    info->compression = in.U32();
    info->sizeImage = in.U32();
    info->xPelsPerMeter = in.I32();
    info->yPelsPerMeter = in.I32();
    info->clrUsed = in.U32();
    info->clrImportant = in.U32();

    if (fh->type != kBitmapType || info->size < 40)
        return false;
    // Top-down files (negative height) and empty ones are not read.
    if (info->width <= 0 || info->height <= 0 || info->width > kBitmapMaxSide ||
        info->height > kBitmapMaxSide)
        return false;
    if (info->bitCount != 8 && info->bitCount != 16 && info->bitCount != 24)
        return false;
    if (info->compression > 1 || (info->compression == 1 && info->bitCount != 8))
        return false;
    // Worked out in 64 bits and checked before a caller allocates from these sizes. A 24-bit row
    // of 5 pixels takes 15 bytes, padded to 16.
    const int64_t rowBytes = RoundUp(int64_t(info->width) * FileBytesPerPixel(info->bitCount), 4);
    if (rowBytes * info->height > kBitmapMaxBytes)
        return false;
    // Plain rows have a known size, so they must lie wholly inside the file. Run-length data has
    // none, so only its start is checked here and Load gives up at the first failed read.
    if (info->compression == 0) {
        // 24-bit rows always start right after the headers.
        const int64_t start = info->bitCount == 24 ? kBitmapHeadersSize : int64_t(fh->offBits);
        if (start + rowBytes * info->height > file->GetSize())
            return false;
    } else if (fh->offBits >= uint32_t(file->GetSize())) {
        return false;
    }
    return true;
}

CBitmap::CBitmap(const char* file)
{
    CreateBitmap(file);
}

CBitmap::~CBitmap()
{
    RemoveBuffer();
}

unsigned char* CBitmap::Lock()
{
    return _pPixels;
}

unsigned char* CBitmap::Lock(int x, int y)
{
    unsigned char* pixels = Lock();
    // With a pitch of 16 and 2 bytes a pixel, (3, 2) lies at 2 * 16 + 3 * 2 = 38. The caller keeps
    // x and y inside the picture.
    return pixels == nullptr ? nullptr
                             : pixels + ptrdiff_t(y) * _nPitch + ptrdiff_t(x) * _nBytesPerPixel;
}

// Both pointers go together, as the pixel pointer lies inside the buffer. The sizes and the pitch
// stay as they were.
void CBitmap::RemoveBuffer()
{
    delete[] _pBuffer;
    _pBuffer = nullptr;
    _pPixels = nullptr;
    _nBufferSize = 0;
}

int CBitmap::GetBitmapInfo(CFile* file, BitmapInfoHeader* info)
{
    BitmapFileHeader fh;
    BitmapInfoHeader local;
    if (info == nullptr)
        info = &local;
    const bool ok = ReadBitmapHeaders(file, &fh, info);
    if (file != nullptr) {
        file->ErrorFlag();
        file->SeekStart(0);
    }
    if (!ok)
        return false;
    if (info->sizeImage == 0)
        info->sizeImage = uint32_t(RoundUp(info->width, 4) * info->height);
    return true;
}

int CBitmap::CreateBitmap(const char* name)
{
    _nWidth = _nHeight = _nPitch = 0;
    RemoveBuffer();
    CFile file(name);
    BitmapInfoHeader info;
    if (file.ErrorFlag() || !GetBitmapInfo(&file, &info))
        return false;
    _nBytesPerPixel = info.bitCount >= 16 ? 2 : 1;
    _nBitsPerPixel = _nBytesPerPixel * 8;
    // This pitch is set before Load, which takes it over when passed -1. Five pixels of 2 bytes
    // need 10 bytes and get 16.
    _nPitch = RoundUp(int64_t(info.width) * _nBytesPerPixel, 8);
    const size_t size = size_t(_nPitch) * size_t(info.height);
    // Seven spare bytes let the pixel pointer move up to a multiple of 8 within the buffer: an
    // address with remainder 3 moves by 5, one with remainder 0 stays.
    _pBuffer = new unsigned char[size + 7];
    _pPixels = _pBuffer + ((8 - reinterpret_cast<uintptr_t>(_pBuffer) % 8) % 8);
    _nBufferSize = size;
    return Load(&file, _pPixels, -1, size);
}

int CBitmap::Load(CFile* file, unsigned char* rows, int pitch, size_t capacity)
{
    BitmapFileHeader fh;
    BitmapInfoHeader info;
    if (file == nullptr || file->ErrorFlag() || rows == nullptr)
        return false;
    if (!ReadBitmapHeaders(file, &fh, &info)) {
        file->ErrorFlag();
        return false;
    }
    const int fileBytes = FileBytesPerPixel(info.bitCount);
    _nBytesPerPixel = info.bitCount >= 16 ? 2 : 1;
    _nBitsPerPixel = _nBytesPerPixel * 8;
    _nWidth = info.width;
    _nHeight = info.height;
    _nFileRowSize = RoundUp(int64_t(info.width) * fileBytes, 4);
    if (pitch == -1)
        pitch = _nPitch > 0 ? _nPitch : _nFileRowSize;
    if (pitch <= 0)
        return false;
    _nPitch = pitch;
    _nColorsUsed = int(std::min<uint32_t>(info.clrUsed, 1u << 24));
    // Every row must fit the caller's memory.
    if (size_t(pitch) * size_t(_nHeight) > capacity)
        return false;

    const int width = _nWidth, height = _nHeight;
    // 24-bit rows are read from where the header read left off, so only the other depths seek.
    if (info.bitCount != 24 && !file->SeekStart(int(fh.offBits)))
        return false;

    // The first file row is the last row in memory.
    auto rowAt = [&](int fileRow) { return rows + size_t(height - 1 - fileRow) * size_t(pitch); };

    if (info.compression == 1) {
        // Writes land only inside width x height; what a run holds beyond is read and dropped.
        const int rowLimit = std::min(width, pitch);
        // What deltas and early line ends skip is transparent.
        for (int row = 0; row < height; ++row)
            std::memset(rowAt(row), 0, size_t(rowLimit));
        // The position in the picture, with r counted from the bottom row. put moves x on even
        // when it drops a pixel, so later pixels keep their column.
        int x = 0, r = 0;
        auto put = [&](uint8_t v) {
            if (x < rowLimit && r < height)
                rowAt(r)[x] = v;
            ++x;
        };
        for (;;) {
            uint8_t pair[2];
            if (!file->Read(pair, 2))
                return false;
            // A non-zero first byte is a run: 5 and 9 put the value 9 five times. After a zero,
            // the second byte is a code or a count of literal pixels.
            if (pair[0] != 0) {
                for (int i = 0; i < pair[0]; ++i)
                    put(pair[1]);
                continue;
            }
            const int code = pair[1];
            if (code == 0) {
                x = 0;
                ++r;
            } else if (code == 1) {
                break;
            } else if (code == 2) {
                uint8_t delta[2];
                if (!file->Read(delta, 2))
                    return false;
                x += delta[0];
                r += delta[1];
            } else {
                uint8_t literal[256];
                // Literals are padded to an even count in the file: 3 pixels read 4 bytes and put
                // 3. The largest count, 255, reads 256 and just fills the buffer.
                const int n = code + (code & 1);
                if (!file->Read(literal, n))
                    return false;
                for (int i = 0; i < code; ++i)
                    put(literal[i]);
            }
            // Past the top nothing more can land; a broken file must not keep us reading.
            if (r > height)
                r = height;
            if (x > width + 256)
                x = width + 256;
        }
        return true;
    }

    std::vector<uint8_t> row(static_cast<size_t>(_nFileRowSize));
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        if (!file->Read(row.data(), _nFileRowSize))
            return false;
        unsigned char* out = rowAt(fileRow);
        if (info.bitCount == 24) {
            const int pixels = std::min(width, pitch / 2);
            for (int i = 0; i < pixels; ++i) {
                const uint8_t* bgr = row.data() + i * 3;
                const uint16_t p = CVideo::TrueToHigh(bgr[2], bgr[1], bgr[0]);
                std::memcpy(out + i * 2, &p, 2);
            }
        } else {
            std::memcpy(out, row.data(), size_t(std::min(_nFileRowSize, pitch)));
        }
    }
    return true;
}

int CBitmap::LoadPalette(const char* name, unsigned char* entries)
{
    CFile file(name);
    if (file.ErrorFlag())
        return 0;
    uint8_t raw[kBitmapHeadersSize];
    if (!file.Read(raw, kBitmapHeadersSize))
        return 0;
    CByteReader in(raw, sizeof raw);
    const uint16_t type = in.U16();
    // Skips the rest of the 14-byte file header, up to the size field of the info header.
    in.Skip(12);
    const uint32_t headerSize = in.U32();
    if (type != kBitmapType)
        return 0;
    if (headerSize < 40 || headerSize > uint32_t(file.GetSize()))
        return 0;
    uint8_t table[1024];
    // The table follows the info header, at 14 + 40 = 54 for a header of 40 bytes. It is read into
    // a local array first, so a failed read leaves `entries` untouched; the caller provides 1024
    // bytes.
    if (!file.SeekStart(int(14 + headerSize)) || !file.Read(table, 1024))
        return 0;
    std::memcpy(entries, table, 1024);
    return 256;
}

#pragma once

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Writes zip archives the way an archiver on a Unix system stores them: each entry with its
// Unix mode in the upper half of its external attributes.
class ZipWriter {
public:
    static constexpr unsigned kFile = 0100644;
    static constexpr unsigned kExecutable = 0100755;
    static constexpr unsigned kFolder = 040755;
    static constexpr unsigned kLink = 0120777;

    explicit ZipWriter(const std::string& path)
        : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE))
    {
    }
    ~ZipWriter() { close(); }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool ok() const { return ok_; }

    // A file, folder ("name/") or link (the data is the target).
    ZipWriter& add(const std::string& name, const std::string& data, unsigned mode = kFile,
                   int level = Z_DEFAULT_COMPRESSION)
    {
        if (!open(name, mode, Z_DEFLATED, level, false))
            return *this;
        if (!data.empty() &&
            zipWriteInFileInZip(zip_, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK)
            ok_ = false;
        if (zipCloseFileInZip(zip_) != ZIP_OK)
            ok_ = false;
        return *this;
    }

    // A file of the given size whose bytes follow from the seed, written in blocks.
    ZipWriter& addGenerated(const std::string& name, std::uint64_t size, unsigned seed,
                            unsigned mode = kFile, int level = Z_BEST_SPEED)
    {
        if (!open(name, mode, Z_DEFLATED, level, false))
            return *this;
        std::vector<unsigned char> block(65536);
        std::uint32_t state = seed * 2654435761u + 1;
        for (std::uint64_t done = 0; done < size;) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - done));
            for (std::size_t i = 0; i < n; ++i) {
                // Runs of a byte, so that the data compresses like game files do, not like noise.
                if ((i & 15) == 0)
                    state = state * 1103515245u + 12345u;
                block[i] = static_cast<unsigned char>(state >> 24);
            }
            if (zipWriteInFileInZip(zip_, block.data(), static_cast<unsigned>(n)) != ZIP_OK)
                ok_ = false;
            done += n;
        }
        if (zipCloseFileInZip(zip_) != ZIP_OK)
            ok_ = false;
        return *this;
    }

    // A stored file whose recorded checksum is wrong: its bytes read back, its close fails.
    ZipWriter& addDamaged(const std::string& name, const std::string& data)
    {
        if (!open(name, kFile, 0, 0, true))
            return *this;
        if (zipWriteInFileInZip(zip_, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK)
            ok_ = false;
        const uLong right =
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        if (zipCloseFileInZipRaw64(zip_, data.size(), right ^ 0x5A5A5A5Au) != ZIP_OK)
            ok_ = false;
        return *this;
    }

    // A file whose directory record gives the whole data's size and checksum while the entry
    // holds only its first `kept` bytes, stored or deflated: its data ends early.
    ZipWriter& addCut(const std::string& name, const std::string& data, std::size_t kept,
                      bool deflated)
    {
        const std::string part = data.substr(0, kept);
        std::string bytes = part;
        if (deflated) {
            z_stream stream{};
            if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                             Z_DEFAULT_STRATEGY) != Z_OK) {
                ok_ = false;
                return *this;
            }
            bytes.assign(deflateBound(&stream, static_cast<uLong>(part.size())), '\0');
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
            stream.avail_in = static_cast<uInt>(part.size());
            stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
            stream.avail_out = static_cast<uInt>(bytes.size());
            if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
                ok_ = false;
            bytes.resize(stream.total_out);
            deflateEnd(&stream);
        }
        if (!open(name, kFile, deflated ? Z_DEFLATED : 0, Z_BEST_COMPRESSION, true))
            return *this;
        if (zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK)
            ok_ = false;
        const uLong whole =
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        if (zipCloseFileInZipRaw64(zip_, data.size(), whole) != ZIP_OK)
            ok_ = false;
        return *this;
    }

    void close(const char* comment = nullptr)
    {
        if (zip_ != nullptr) {
            if (zipClose(zip_, comment) != ZIP_OK)
                ok_ = false;
            zip_ = nullptr;
        }
    }

private:
    bool open(const std::string& name, unsigned mode, int method, int level, bool raw)
    {
        if (zip_ == nullptr) {
            ok_ = false;
            return false;
        }
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(mode) << 16;
        if ((mode & 0170000) == 040000)
            info.external_fa |= 0x10; // the DOS folder bit
        // Made on Unix (3), so readers take the upper half as the mode.
        const int result = zipOpenNewFileInZip4_64(
            zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, raw ? 1 : 0,
            -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3u << 8) | 20u, 0, 0);
        if (result != ZIP_OK)
            ok_ = false;
        return result == ZIP_OK;
    }

    zipFile zip_;
    bool ok_ = zip_ != nullptr;
};

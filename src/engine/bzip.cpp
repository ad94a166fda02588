/*
 * Packs a plain file into a bzip2 archive and unpacks it again, moving the data in blocks of up to
 * 4096 bytes. Both directions read from an ordinary stream and write through CAtomicFile, which
 * fills a temporary file and renames it over the target on Commit. Failures inside the loops are
 * gathered in ok, so that the bzip2 stream and the input are closed on one path before the output
 * is kept or dropped. Packing is skipped when reuse is asked for and the file times show a current
 * archive.
 */
#include "engine/bzip.h"

#include "engine/file.h"

#include <bzlib.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kBlockSize = 4096;

void ReportCannotOpen(const std::string& name)
{
    // Saved first, as printf may change errno.
    int error = errno;
    std::printf("can't open [%s]\n", name.c_str());
    std::fprintf(stderr, "reason: %s\n", std::strerror(error));
}

void ReportCannotOpenStream()
{
    std::printf("can't bz2openstream\n");
}

bool ModificationTime(const char* name, timespec& time)
{
    // The same name fixing as in fopen_fixed, so the time belongs to the file that would be
    // opened. A refused name comes back empty.
    std::string fixed = GetFixedFileName(name);
    struct stat info;
    if (fixed.empty() || stat(fixed.c_str(), &info) != 0)
        return false;
    time = info.st_mtim;
    return true;
}

} // namespace

char* CBzip::PatchPackedFileName(const char* name)
{
    std::string packed = std::string(name != nullptr ? name : "") + ".bz2";
    char* text = new char[packed.size() + 1];
    std::memcpy(text, packed.c_str(), packed.size() + 1);
    return text;
}

bool CBzip::SameFile(const char* packed, const char* source, int)
{
    timespec packedTime, sourceTime;
    if (!ModificationTime(packed, packedTime) || !ModificationTime(source, sourceTime))
        return false;
    // Whole seconds decide and nanoseconds only break a tie: equal stamps count as current, while
    // a packed file of 99 s + 900 ns is older than a source of 100 s + 0 ns.
    if (packedTime.tv_sec != sourceTime.tv_sec)
        return packedTime.tv_sec > sourceTime.tv_sec;
    return packedTime.tv_nsec >= sourceTime.tv_nsec;
}

// The archive appears only once complete, so a failed packing never leaves a cut archive that a
// later reuse would send.
bool CBzip::CompressFile(const char* name, bool reuse)
{
    const std::string base = name != nullptr ? name : "";
    const std::string source = base + ".qzg";
    const std::string packed = base + ".bz2";

    if (reuse) {
        if (SameFile(packed.c_str(), source.c_str(), 0))
            return true;
        // The stale archive goes before packing starts, so a failure below leaves no old one
        // behind.
        remove_fixed(packed.c_str());
    }

    FILE* in = fopen_fixed(source.c_str(), "rb");
    if (in == nullptr) {
        ReportCannotOpen(source);
        return false;
    }
    CAtomicFile out(packed.c_str());
    int bzError = BZ_OK;
    BZFILE* stream =
        out.IsOpen() ? BZ2_bzWriteOpen(&bzError, out.Stream(), m_nLevel, 0, 0) : nullptr;
    if (stream == nullptr) {
        ReportCannotOpenStream();
        std::fclose(in);
        return false;
    }

    bool ok = true;
    char block[kBlockSize];
    for (;;) {
        size_t n = std::fread(block, 1, sizeof block, in);
        if (n > 0) {
            BZ2_bzWrite(&bzError, stream, block, static_cast<int>(n));
            if (bzError != BZ_OK) {
                ok = false;
                break;
            }
        }
        // A short read means either the end or an error, and only ferror tells them apart.
        if (n < sizeof block) {
            ok = std::ferror(in) == 0;
            break;
        }
    }
    // Closing writes the last compressed data into the output, so it must come before Commit.
    // After a failure the 1 abandons the stream instead of finishing it.
    BZ2_bzWriteClose(&bzError, stream, ok ? 0 : 1, nullptr, nullptr);
    ok = ok && bzError == BZ_OK;
    std::fclose(in);
    if (!ok)
        out.Fail();
    return out.Commit();
}

// The old target stays until the whole archive has been read and its checksums have matched.
bool CBzip::DecompressFile(const char* name, size_t limit)
{
    const std::string base = name != nullptr ? name : "";
    const std::string packed = base + ".bz2";
    const std::string target = base + ".qzg";

    FILE* in = fopen_fixed(packed.c_str(), "rb");
    int bzError = BZ_OK;
    BZFILE* stream = in != nullptr ? BZ2_bzReadOpen(&bzError, in, 0, 0, nullptr, 0) : nullptr;
    if (stream == nullptr) {
        ReportCannotOpenStream();
        if (in != nullptr)
            std::fclose(in);
        return false;
    }
    CAtomicFile out(target.c_str());
    if (!out.IsOpen()) {
        ReportCannotOpen(target);
        BZ2_bzReadClose(&bzError, stream);
        std::fclose(in);
        return false;
    }

    bool ok = true;
    char block[kBlockSize];
    // A file from a peer may unpack to any size: past the bound it is refused.
    size_t written = 0;
    for (;;) {
        int n = BZ2_bzRead(&bzError, stream, block, sizeof block);
        if (bzError != BZ_OK && bzError != BZ_STREAM_END) {
            ok = false;
            break;
        }
        // Counted before writing, so the output never passes the limit: with a limit of 5000, the
        // first 4096 bytes are written, the next full block makes 8192 and is refused.
        written += n > 0 ? static_cast<size_t>(n) : 0;
        if (written > limit) {
            std::fprintf(stderr, "Unpacking %s stopped past %zu bytes\n", packed.c_str(), limit);
            ok = false;
            break;
        }
        if (n > 0 && !out.Write(block, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
        // The last read can bring data together with BZ_STREAM_END, so the end is tested only
        // after the write.
        if (bzError == BZ_STREAM_END)
            break;
    }
    BZ2_bzReadClose(&bzError, stream);
    std::fclose(in);
    if (!ok)
        out.Fail();
    if (!out.Commit())
        return false;
    remove_fixed(packed.c_str());
    return true;
}

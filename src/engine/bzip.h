#pragma once

// Packs a scenario or saved game with bzip2 for the lobby file transfer and unpacks it on the
// receiving side. Names are given without extension: the plain file is name + ".qzg", the packed
// one name + ".bz2".
#include <cstddef>

class CBzip {
public:
    // The most an unpacking writes.
    static constexpr size_t kUnpackedLimit = size_t(256) << 20;

    CBzip() = default;

    // name + ".bz2" in a new text (free with delete[]).
    char* PatchPackedFileName(const char* name);

    // Both files exist and the packed one is not older than the source.
    bool SameFile(const char* packed, const char* source, int unused);

    // With reuse set, a packed file that is not older than the source is kept as it is. The
    // packed file appears only once it is complete.
    bool CompressFile(const char* name, bool reuse);

    // The target is replaced only by a complete, intact unpacking; the packed file is removed
    // after that. A missing, corrupt or cut archive, or one that unpacks past the limit, fails and
    // leaves both files as they were.
    bool DecompressFile(const char* name, size_t limit = kUnpackedLimit);

private:
    int m_nLevel = 9;
};

#pragma once

#include "engine/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Shared by the fuzz programs: fatal errors come back as exceptions, and what the programs write
// goes to a scratch folder of their own.
namespace fuzz {

struct Fatal {};

[[noreturn]] inline void ThrowFatal(const char*)
{
    throw Fatal{};
}

// Makes a scratch folder, in memory where the system offers it (written files are slow on a
// disk), enters it and removes it when the program ends. Relative file names in the inputs
// thus name files of that folder only.
inline void EnterScratchFolder()
{
    static std::string folder;
    std::string pattern =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm/qzfuzz-XXXXXX" : "qzfuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    folder = std::filesystem::absolute(pattern).string();
    if (chdir(folder.c_str()) != 0)
        return;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

// A file of the scratch folder, by its full path (the readers move into the data folder when
// they first open a file).
inline std::string WorkFile(const char* name)
{
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr)
        return name;
    return std::string(folder) + "/" + name;
}

inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

} // namespace fuzz

#pragma once

#include <filesystem>

namespace test_support {

// Copies the generated world beside the test program into `folder` and works there, without the
// logs and settings that earlier runs left in the shared folder; false when there is no world
// beside the program. Other tests of the program use the folder at the same time: what comes and
// goes meanwhile is skipped.
// One folder's entries into `target`. A folder that goes away while it is read is skipped
// alone: a recursive iterator ends the whole walk at its first error.
inline void CopyFolderSkippingWhatGoes(const std::filesystem::path& source,
                                       const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    std::error_code skip;
    fs::create_directories(target, skip);
    for (fs::directory_iterator it(source, skip), end; !skip && it != end; it.increment(skip)) {
        std::error_code entry;
        if (it->is_directory(entry))
            CopyFolderSkippingWhatGoes(it->path(), target / it->path().filename());
        else if (!entry)
            fs::copy_file(it->path(), target / it->path().filename(),
                          fs::copy_options::overwrite_existing, entry);
    }
}

inline bool EnterCopyOfWorld(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::current_path();
    if (!fs::exists(source / "db"))
        return false;
    CopyFolderSkippingWhatGoes(source, folder);
    fs::current_path(folder);
    std::error_code skip;
    for (const char* left : {"savedebug.txt", "history.txt", "config.qz"})
        fs::remove(left, skip);
    return true;
}

} // namespace test_support

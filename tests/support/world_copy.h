#pragma once

#include <filesystem>

namespace test_support {

// Copies the generated world beside the test program into `folder` and works there, without the
// logs and settings that earlier runs left in the shared folder; false when there is no world
// beside the program. Other tests of the program use the folder at the same time: what comes and
// goes meanwhile is skipped.
inline bool EnterCopyOfWorld(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::current_path();
    if (!fs::exists(source / "db"))
        return false;
    std::error_code skip;
    for (auto it = fs::recursive_directory_iterator(source, skip);
         it != fs::recursive_directory_iterator(); it.increment(skip)) {
        const fs::path target = folder / fs::relative(it->path(), source, skip);
        if (it->is_directory(skip))
            fs::create_directories(target, skip);
        else
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, skip);
    }
    fs::current_path(folder);
    for (const char* left : {"savedebug.txt", "history.txt", "config.qz"})
        fs::remove(left, skip);
    return true;
}

} // namespace test_support

#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace temp_folder {

inline constexpr char kPrefix[] = "qzplatform-";

// The folder's process, from its name (qzplatform-PID-XXXXXX); 0 for a name not made so.
inline pid_t OwnerFromName(const std::string& name)
{
    const std::string prefix = kPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || name.size() != dash + 7)
        return 0;
    long pid = 0;
    for (std::size_t at = prefix.size(); at < dash; ++at) {
        if (name[at] < '0' || name[at] > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (name[at] - '0');
    }
    return static_cast<pid_t>(pid);
}

// True for a folder a process of this user made and left behind when it was killed: the process
// its name holds no longer runs, and nothing holds the lock its maker took on it (a process of
// another PID namespace sharing this folder, or one that took over the number, still would).
inline bool LeftBehind(const std::filesystem::path& folder)
{
    const pid_t owner = OwnerFromName(folder.filename().string());
    if (owner <= 0)
        return false;
    struct stat seen {};
    if (lstat(folder.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_uid != geteuid())
        return false;
    if (kill(owner, 0) == 0 || errno != ESRCH)
        return false;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool unheld = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return unheld;
}

// Removes the folders that killed processes left in `parent`.
inline void RemoveLeftBehind(const std::filesystem::path& parent)
{
    std::error_code skip;
    for (auto it = std::filesystem::directory_iterator(parent, skip);
         it != std::filesystem::directory_iterator(); it.increment(skip)) {
        if (LeftBehind(it->path()))
            std::filesystem::remove_all(it->path(), skip);
    }
}

// The first folder each process makes clears what killed ones left: a test killed on its time
// limit runs no destructor, and its copy of the data folder is hundreds of megabytes.
inline void RemoveLeftBehindOncePerProcess()
{
    static std::atomic<pid_t> swept{0};
    const pid_t self = getpid();
    if (swept.exchange(self) != self) {
        std::error_code none;
        RemoveLeftBehind(std::filesystem::temp_directory_path(none));
    }
}

} // namespace temp_folder

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Its name holds the process's number and the process holds a lock on it while the folder
// lives, so that a later run can tell a folder whose process was killed.
class TempFolder {
public:
    TempFolder()
    {
        temp_folder::RemoveLeftBehindOncePerProcess();
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (temp_folder::kPrefix + std::to_string(getpid()) + "-XXXXXX"))
                                  .string();
        char* made = mkdtemp(pattern.data());
        path_ = made != nullptr ? made : "";
        if (!path_.empty()) {
            lock_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (lock_ >= 0)
                flock(lock_, LOCK_EX | LOCK_NB);
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
        if (lock_ >= 0)
            close(lock_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (making its folders) below this folder and answers its full path.
    std::string write(const std::string& relative, const std::string& contents = "") const
    {
        std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full.string();
    }

private:
    std::string path_;
    int lock_ = -1;
};

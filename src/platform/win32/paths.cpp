/*
 * Finds the program's folders, creates folders and translates paths between the game's form and
 * the file system's. The conversions work on std::string copies and put the answer in a fixed
 * buffer; when it cannot be made or does not fit, the caller gets its own pointer back. A game
 * path is first re-encoded, then matched component by component against the real folders by
 * resolveLetterCase. Backslashes are not touched on that way, so ConvertBackslashToSlash has to
 * run first on a path that holds them.
 */
#include "platform/win32/paths.h"

#include "platform/host/bundle.h"
#include "platform/win32/stricmp.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kPathBufferSize = 1024;

// lstat does not follow a link, so a link counts as existing even when its target is gone.
bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Keeps empty parts, so that joining the parts with slashes gives the same path back: "/a//b"
// becomes "", "a", "", "b", and "a/" becomes "a", "".
std::vector<std::string> splitOnSlash(const std::string& path)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type slash = path.find('/', start);
        if (slash == std::string::npos) {
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

// The entry of `folder` whose name equals `name` without regard to case; of several, the
// first in byte order, so that every machine picks the same one.
bool findEntryIgnoringCase(const std::string& folder, const std::string& name, std::string& found)
{
    // The folder is empty while the first component of a relative path is looked up, which means
    // the current folder.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return false;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (stricmp(entry->d_name, name.c_str()) != 0)
            continue;
        // readdir gives entries in no fixed order, so the smallest name so far is kept: of "map"
        // and "Map" the answer is "Map", as 'M' (0x4D) is below 'm' (0x6D).
        if (!any || std::strcmp(entry->d_name, found.c_str()) < 0)
            found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

// Rewrites each component that does not exist as written into the one of its folder that
// matches it without regard to case. From the first component that has no match on, the rest
// is kept as written (a file about to be created, or a path that does not exist).
std::string resolveLetterCase(const std::string& path)
{
    // A path that exists as written needs no folder scans, and an empty one has nothing to look
    // up.
    if (path.empty() || exists(path))
        return path;
    std::vector<std::string> parts = splitOnSlash(path);
    std::string resolved;
    bool searching = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (i > 0)
            resolved += '/';
        // Empty parts stand for a leading, doubled or final slash and are copied so that the
        // slashes survive; "." and ".." need no match.
        if (!searching || part.empty() || part == "." || part == "..") {
            resolved += part;
            continue;
        }
        // At this point the text is empty or ends in a slash, so the part can be appended to it
        // directly.
        std::string folder = resolved;
        std::string candidate = resolved + part;
        if (exists(candidate)) {
            resolved = candidate;
            continue;
        }
        std::string match;
        if (findEntryIgnoringCase(folder, part, match)) {
            resolved += match;
        } else {
            resolved += part;
            // Below a component that does not exist there is no folder to search, so the later
            // parts are copied unchanged.
            searching = false;
        }
    }
    return resolved;
}

// Bytes from 0x80 up become two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The text can
// therefore double in length, which is why the caller checks the size after converting.
bool latin1ToUtf8(const char* text, std::string& out)
{
    out.clear();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            out += static_cast<char>(0xC0 | (*p >> 6));
            out += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return true;
}

// The reverse step: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. A lead byte at the very end is
// followed by the NUL, which fails the continuation test, so nothing past the end is read. On
// false, `out` holds only the part converted so far.
bool utf8ToLatin1(const char* text, std::string& out)
{
    out.clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        if (*p < 0x80) {
            out += static_cast<char>(*p++);
            continue;
        }
        // Latin-1 holds only U+0000 to U+00FF: two-byte sequences led by 0xC2 or 0xC3.
        if ((*p == 0xC2 || *p == 0xC3) && (p[1] & 0xC0) == 0x80) {
            out += static_cast<char>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        return false;
    }
    return true;
}

// HOME wins over the user database when it is set and not empty; with neither, the answer is an
// empty string.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::string();
}

} // namespace

namespace Korva {

const char* bundlePath()
{
    static char buffer[kPathBufferSize];
    std::string path = host::executablePath();
    std::string::size_type slash = path.rfind('/');
    // The folder with its slash and the closing NUL must fit, so the longest answer has 1023
    // characters.
    if (slash == std::string::npos || slash + 1 >= sizeof buffer) {
        buffer[0] = '\0';
        return buffer;
    }
    std::memcpy(buffer, path.data(), slash + 1);
    buffer[slash + 1] = '\0';
    return buffer;
}

const char* resourcesPath()
{
    // The first call fills the string and later calls reuse it, so the returned pointer stays
    // valid while the program runs.
    static const std::string path = [] {
        std::string folder = host::resourcesFolder();
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        return folder;
    }();
    return path.c_str();
}

void CreatePathIfNeeded(const char* path)
{
    if (path == nullptr || *path == '\0')
        return;
    std::string full = path;
    if (exists(full))
        return;
    // Only "~" alone or before a slash is expanded: "~/a" becomes the home folder plus "/a", while
    // "~a" remains an ordinary name.
    if (full[0] == '~' && (full.size() == 1 || full[1] == '/'))
        full = homeFolder() + full.substr(1);

    std::vector<std::string> parts = splitOnSlash(full);
    std::string prefix = full[0] == '/' ? "/" : "";
    for (const std::string& part : parts) {
        if (part.empty() || part == ".")
            continue;
        prefix += part;
        struct stat info;
        // stat follows links, so a link to a folder counts as present. The mode 0777 is narrowed
        // by the process's umask.
        if (stat(prefix.c_str(), &info) != 0 && mkdir(prefix.c_str(), 0777) != 0)
            return;
        prefix += '/';
    }
}

} // namespace Korva

namespace Windows {

void ConvertBackslashToSlash(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        if (*text == '\\')
            *text = '/';
}

const char* GetFileSystemSuitablePath(const char* gamePath)
{
    // Each conversion has a buffer of its own per thread, so an answer of one survives a call of
    // another. The input is copied into a string before the buffer is written, so an earlier
    // answer may be passed in again.
    thread_local char buffer[kPathBufferSize];
    if (gamePath == nullptr)
        return gamePath;
    std::string converted;
    if (!latin1ToUtf8(gamePath, converted) || converted.size() >= sizeof buffer)
        return gamePath;
    converted = resolveLetterCase(converted);
    if (converted.size() >= sizeof buffer)
        return gamePath;
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    return buffer;
}

const char* GetLetterCaseSuitablePath(const char* gamePath)
{
    thread_local char buffer[kPathBufferSize];
    if (gamePath == nullptr)
        return gamePath;
    const std::string resolved = resolveLetterCase(gamePath);
    if (resolved.size() >= sizeof buffer)
        return gamePath;
    std::memcpy(buffer, resolved.c_str(), resolved.size() + 1);
    return buffer;
}

const char* GetGameSuitablePath(const char* fileSystemPath)
{
    thread_local char buffer[kPathBufferSize];
    if (fileSystemPath == nullptr)
        return fileSystemPath;
    std::string converted;
    if (!utf8ToLatin1(fileSystemPath, converted) || converted.size() >= sizeof buffer)
        return fileSystemPath;
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    return buffer;
}

} // namespace Windows

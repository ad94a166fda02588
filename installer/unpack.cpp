#include "controller.h"

#include <unzip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace installer {

int gError = 0;

namespace {

constexpr std::size_t kCopyBufferSize = 16384;
constexpr std::size_t kMaxEntryName = 1023;
constexpr std::size_t kMaxFileName = 255;
constexpr std::size_t kMaxPath = 1023;
constexpr mode_t kExecutableMode = 0755;

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// An entry's name must stay below the destination as written: no absolute name, no ".." part,
// no byte the file system would cut the name at.
bool nameStaysBelow(const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return false;
    if (name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// The path with every link on it followed, dangling ones included (a write through a dangling
// link lands at its target); the parts that do not exist are taken as written. Nothing when the
// links loop.
std::optional<std::filesystem::path> resolved(const std::filesystem::path& start)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> pending; // the parts still to walk, the next one last
    auto push = [&pending](const fs::path& path) {
        const std::vector<fs::path> parts(path.begin(), path.end());
        pending.insert(pending.end(), parts.rbegin(), parts.rend());
    };
    std::error_code ec;
    const fs::path absolute = fs::absolute(start, ec);
    if (ec)
        return std::nullopt;
    push(absolute.relative_path());
    fs::path result = absolute.root_path();
    int links = 0;
    while (!pending.empty()) {
        const fs::path part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result = result.parent_path();
            continue;
        }
        fs::path next = result / part;
        if (fs::is_symlink(fs::symlink_status(next, ec))) {
            if (++links > 40)
                return std::nullopt;
            const fs::path target = fs::read_symlink(next, ec);
            if (ec)
                return std::nullopt;
            if (target.is_absolute()) {
                result = target.root_path();
                push(target.relative_path());
            } else {
                push(target);
            }
            continue;
        }
        result = std::move(next);
    }
    return result;
}

// Whether the path, resolved, lies within the root (resolved already).
bool resolvesInside(const std::filesystem::path& root, const std::filesystem::path& path)
{
    const std::optional<std::filesystem::path> target = resolved(path);
    if (!target)
        return false;
    auto p = target->begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == target->end() || *p != *r)
            return false;
    }
    return true;
}

} // namespace

bool Controller::install()
{
    gError = 0;
    if (mArchive == nullptr) {
        gError = 1;
        return false;
    }
    unz_global_info64 global{};
    if (unzGoToFirstFile(mArchive) != UNZ_OK || unzGetGlobalInfo64(mArchive, &global) != UNZ_OK) {
        gError = 1;
        return false;
    }

    std::vector<char> buffer(kCopyBufferSize);
    updateScreenshot();
    mSymLinks.clear();

    const std::optional<std::filesystem::path> root = resolved(mDestinationTextField);
    const std::string rootText = root ? root->string() : std::string();

    const std::uint64_t count = global.number_entry;
    for (std::uint64_t i = 0; i < count;) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(mArchive, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            gError = 1;
            break;
        }
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(mArchive, &info, name.data(), name.size() + 1, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            gError = 1;
            break;
        }
        ++i;
        if (!contains(name, "__MACOSX/")) {
            char counter[64];
            std::snprintf(counter, sizeof counter, "Current file: %llu of %llu\n",
                          static_cast<unsigned long long>(i),
                          static_cast<unsigned long long>(count));
            mCurrentFileTextField = counter + name + "\n";
            mFront.currentFileChanged(mCurrentFileTextField);

            const Step step = unpackEntry(rootText, name, info.external_fa, buffer);
            if (mFinished || step == Step::StopAtOnce)
                return false;
            if (step == Step::EndWalk)
                break;
            updateScreenshot();
        }
        if (i >= count)
            break;
        if (unzGoToNextFile(mArchive) != UNZ_OK) {
            gError = 1;
            break;
        }
    }

    makeLinks(rootText);
    mSymLinks.clear();
    mCurrentImage.clear();
    return gError == 0;
}

Controller::Step Controller::unpackEntry(const std::string& rootText, const std::string& name,
                                         std::uint64_t externalFa, std::vector<char>& buffer)
{
    const std::string& destination = mDestinationTextField;
    bool executable = contains(name, "Contents/MacOS/");
    const std::size_t slash = name.rfind('/');
    const std::string folderPart = slash == std::string::npos ? "" : name.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);

    // A name the limits cannot hold, or one that leaves the destination, is refused whole: a cut
    // or escaping path would write some other file.
    if (rootText.empty() || name.size() > kMaxEntryName || fileName.size() > kMaxFileName ||
        destination.size() + 1 + name.size() > kMaxPath || !nameStaysBelow(name)) {
        gError = 2;
        return Step::Next;
    }
    const std::filesystem::path root(rootText);

    std::string path = destination + "/" + folderPart;
    {
        std::string prefix = destination;
        std::size_t start = 0;
        while (start < folderPart.size()) {
            std::size_t end = folderPart.find('/', start);
            if (end == std::string::npos)
                end = folderPart.size();
            prefix += "/" + folderPart.substr(start, end - start);
            // A link already on the way could lead the new folders elsewhere.
            if (!resolvesInside(root, prefix)) {
                gError = 2;
                return Step::Next;
            }
            std::error_code ignored;
            std::filesystem::create_directory(prefix, ignored);
            start = end + 1;
        }
    }
    path += "/" + fileName;

    const unsigned mode = static_cast<unsigned>(externalFa >> 16) & 0xFFFFu;
    const bool link = (mode & 0xA000u) == 0xA000u;
    if ((mode & 0x40u) != 0)
        executable = true;

    if (!link && !fileName.empty()) {
        if (!resolvesInside(root, path)) {
            gError = 2;
            return Step::Next;
        }
        if (unzOpenCurrentFile(mArchive) != UNZ_OK) {
            gError = 1;
            return Step::StopAtOnce;
        }
        struct stat existing {};
        if (stat(path.c_str(), &existing) == 0 && (existing.st_mode & S_IWUSR) == 0)
            chmod(path.c_str(), (existing.st_mode & 07777) | S_IWUSR);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            gError = 2;
        } else {
            for (;;) {
                const int read = unzReadCurrentFile(mArchive, buffer.data(),
                                                    static_cast<unsigned>(buffer.size()));
                if (read < 0) {
                    gError = 1;
                    break;
                }
                if (read == 0)
                    break;
                if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out) !=
                    static_cast<std::size_t>(read)) {
                    gError = 2;
                    break;
                }
                mProgressValue += read;
                mFront.processSystemEvents();
                if (mFinished)
                    break;
            }
            if (std::fclose(out) != 0 && gError == 0)
                gError = 2;
        }
        if (executable)
            chmod(path.c_str(), kExecutableMode);
        if (mFinished)
            return Step::StopAtOnce;
        // The reader checks the entry's checksum when it is closed: damaged data is a read error.
        if (unzCloseCurrentFile(mArchive) != UNZ_OK)
            gError = 1;
    } else if (link) {
        if (unzOpenCurrentFile(mArchive) != UNZ_OK) {
            gError = 1;
            return Step::StopAtOnce;
        }
        const int read =
            unzReadCurrentFile(mArchive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            gError = 1;
            unzCloseCurrentFile(mArchive);
            return Step::EndWalk;
        }
        if (read > 0)
            mSymLinks.emplace_back(path,
                                   std::string(buffer.data(), static_cast<std::size_t>(read)));
        unzCloseCurrentFile(mArchive);
    }
    return Step::Next;
}

void Controller::makeLinks(const std::string& rootText)
{
    const std::filesystem::path root(rootText);
    for (const auto& [path, target] : mSymLinks) {
        const std::filesystem::path linkPath(path);
        // Only links that stay inside the destination are made, and never over a folder.
        if (rootText.empty() || target.empty() || target.front() == '/' ||
            target.find('\0') != std::string::npos || linkPath.filename().empty() ||
            !resolvesInside(root, linkPath.parent_path()) ||
            !resolvesInside(root, linkPath.parent_path() / target)) {
            gError = 2;
            continue;
        }
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(linkPath, ec);
        if (std::filesystem::is_directory(status)) {
            gError = 2;
            continue;
        }
        if (std::filesystem::exists(status) && !std::filesystem::remove(linkPath, ec)) {
            gError = 2;
            continue;
        }
        if (symlink(target.c_str(), path.c_str()) != 0)
            gError = 2;
    }
}

void Controller::updateScreenshot()
{
    const double fraction = mProgressMax > 0 ? mProgressValue / mProgressMax : 0.0;
    const std::filesystem::path folder = std::filesystem::path(mResources) / "Screenshots";
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".jpg")
            names.push_back(it->path().filename().string());
    }
    if (names.empty())
        return;
    // The listing's order differs between file systems: the slide show goes by name.
    std::sort(names.begin(), names.end());
    if (!(fraction >= 0.0 && fraction < 1.0))
        return;
    const int index = static_cast<int>(fraction * static_cast<double>(names.size()));
    if (index == mCurrentScreenshot || index >= static_cast<int>(names.size()))
        return;
    std::ifstream image(folder / names[static_cast<std::size_t>(index)], std::ios::binary);
    if (!image)
        return;
    mCurrentImage = names[static_cast<std::size_t>(index)];
    mFront.showScreenshot(mCurrentImage, index);
    mCurrentScreenshot = index;
}

} // namespace installer

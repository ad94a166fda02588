#include "controller.h"

#include <unzip.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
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
// The folder, beside the files it replaces, where the checked copies wait.
constexpr char kStagingName[] = ".expansion-install-XXXXXX";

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

// Whether the path (resolved) lies within the root (resolved).
bool below(const std::filesystem::path& root, const std::filesystem::path& path)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r)
            return false;
    }
    return true;
}

bool belowAny(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& path)
{
    for (const std::filesystem::path& root : roots)
        if (below(root, path))
            return true;
    return false;
}

// The name as the file system reads it: empty and "." parts count for nothing, so that "a//b",
// "./a/b" and "a/b/" all name one place.
std::string placeOf(const std::string& name)
{
    std::string place;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".")
            place += (place.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return place;
}

std::string inQuotes(const std::string& name)
{
    return "\"" + name + "\"";
}

} // namespace

// One entry to install, as the archive's directory describes it.
struct Controller::Entry {
    std::string name;
    std::uint64_t position = 0; // among all entries, from 1
    std::uint64_t size = 0;
    std::uint64_t crc = 0;
    std::string folderPart;
    std::string fileName;
    std::string path;   // below the destination, as written
    std::string target; // a file's path with the links on it followed
    std::string staged; // a file's checked copy
    bool link = false;
    bool executable = false;

    bool isFile() const { return !link && !fileName.empty(); }
};

// What moving into place did, to be taken back: a folder made, or a file or link put at a path
// whose earlier occupant waits at `backup` (empty when there was none).
struct Controller::Undo {
    std::string path;
    std::string backup;
    bool folder = false;
};

// The installation is whole or nothing: every entry is first unpacked beside the game and
// checked against the checksum and size the archive's directory gives (the reader checks
// neither when the data ends early), and only then moved into place. A failure takes back what
// was moved, so that the game is left as it was.
bool Controller::install()
{
    gError = 0;
    mErrorDetail.clear();
    mKeepStaging = false;
    mSymLinks.clear();
    mRoots.clear();
    if (mArchive == nullptr) {
        gError = 1;
        return false;
    }
    unz_global_info64 global{};
    if (unzGoToFirstFile(mArchive) != UNZ_OK || unzGetGlobalInfo64(mArchive, &global) != UNZ_OK) {
        gError = 1;
        return false;
    }
    // The comment is read only to learn that the archive's end is all there.
    std::vector<char> comment(global.size_comment + 1);
    if (unzGetGlobalComment(mArchive, comment.data(), static_cast<uLong>(comment.size())) < 0 ||
        archiveCut()) {
        gError = 1;
        mErrorDetail = "The archive is cut short.";
        return false;
    }

    updateScreenshot();

    namespace fs = std::filesystem;
    if (const std::optional<fs::path> root = resolved(mDestinationTextField)) {
        mRoots.push_back(*root);
        // A data folder that a link keeps elsewhere is written through the link.
        const std::optional<fs::path> data =
            resolved(fs::path(mDestinationTextField) / kDataFolder);
        if (data && !below(*root, *data))
            mRoots.push_back(*data);
    }

    std::vector<Entry> entries;
    const bool whole = listEntries(global.number_entry, entries) &&
                       stageEntries(global.number_entry, entries) && placeEntries(entries);
    if (mFinished)
        return false;
    discardStaging();
    mSymLinks.clear();
    mCurrentImage.clear();
    return whole && gError == 0;
}

// Reads the archive's directory and refuses, before anything is written, the names that could
// not be installed as they are.
bool Controller::listEntries(std::uint64_t count, std::vector<Entry>& entries)
{
    const std::string& destination = mDestinationTextField;
    std::set<std::string> places;
    for (std::uint64_t i = 0; i < count;) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(mArchive, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            gError = 1;
            return false;
        }
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(mArchive, &info, name.data(), name.size() + 1, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            gError = 1;
            return false;
        }
        ++i;
        if (!contains(name, "__MACOSX/")) {
            Entry entry;
            entry.name = name;
            entry.position = i;
            entry.size = info.uncompressed_size;
            entry.crc = info.crc;
            const std::size_t slash = name.rfind('/');
            entry.folderPart = slash == std::string::npos ? "" : name.substr(0, slash);
            entry.fileName = slash == std::string::npos ? name : name.substr(slash + 1);
            entry.path = destination + "/" + entry.folderPart + "/" + entry.fileName;
            const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & 0xFFFFu;
            entry.link = (mode & 0xA000u) == 0xA000u;
            entry.executable = contains(name, "Contents/MacOS/") || (mode & 0x40u) != 0;

            // A backslash is a folder separator to some archivers and a plain byte here: either
            // reading puts the file somewhere the other does not.
            if (name.find('\\') != std::string::npos) {
                gError = 1;
                mErrorDetail = "The entry " + inQuotes(name) + " has a backslash in its name.";
                return false;
            }
            if (!places.insert(placeOf(name)).second) {
                gError = 1;
                mErrorDetail = "Two entries are named " + inQuotes(name) + ".";
                return false;
            }
            // A name the limits cannot hold, or one that leaves the destination, is refused
            // whole: a cut or escaping path would write some other file.
            if (mRoots.empty() || name.size() > kMaxEntryName ||
                entry.fileName.size() > kMaxFileName ||
                destination.size() + 1 + name.size() > kMaxPath || !nameStaysBelow(name)) {
                gError = 2;
                return false;
            }
            // A link already on the way could lead the new folders and files elsewhere.
            if (!walkFolders(entry, [](const std::string&) {}))
                return false;
            if (entry.isFile()) {
                const std::optional<std::filesystem::path> target = resolved(entry.path);
                if (!target || !belowAny(mRoots, *target)) {
                    gError = 2;
                    return false;
                }
                entry.target = target->string();
            }
            entries.push_back(std::move(entry));
        }
        if (i >= count)
            break;
        if (unzGoToNextFile(mArchive) != UNZ_OK) {
            gError = 1;
            return false;
        }
    }
    return true;
}

// Unpacks every file into the staging folders and every link's target into the link list, each
// checked against the directory.
bool Controller::stageEntries(std::uint64_t count, std::vector<Entry>& entries)
{
    if (unzGoToFirstFile(mArchive) != UNZ_OK) {
        gError = 1;
        return false;
    }
    std::vector<char> buffer(kCopyBufferSize);
    std::size_t next = 0;
    for (std::uint64_t i = 0; i < count && next < entries.size();) {
        ++i;
        if (entries[next].position == i) {
            Entry& entry = entries[next++];
            char counter[64];
            std::snprintf(counter, sizeof counter, "Current file: %llu of %llu\n",
                          static_cast<unsigned long long>(i),
                          static_cast<unsigned long long>(count));
            mCurrentFileTextField = counter + entry.name + "\n";
            mFront.currentFileChanged(mCurrentFileTextField);
            if (!stageEntry(entry, buffer) || mFinished)
                return false;
            updateScreenshot();
        }
        if (i >= count || next >= entries.size())
            break;
        if (unzGoToNextFile(mArchive) != UNZ_OK) {
            gError = 1;
            return false;
        }
    }
    if (archiveCut()) {
        gError = 1;
        mErrorDetail = "The archive is cut short.";
        return false;
    }
    return true;
}

bool Controller::stageEntry(Entry& entry, std::vector<char>& buffer)
{
    if (!entry.isFile() && !entry.link)
        return true; // a folder: made when the files move into place
    const std::string damaged = "The entry " + inQuotes(entry.name) + " is damaged.";
    if (unzOpenCurrentFile(mArchive) != UNZ_OK) {
        gError = 1;
        mErrorDetail = damaged;
        return false;
    }
    std::FILE* out = nullptr;
    if (entry.isFile()) {
        const std::string folder = stagingFolderFor(entry.target);
        if (!folder.empty()) {
            entry.staged = folder + "/" + std::to_string(entry.position);
            out = std::fopen(entry.staged.c_str(), "wb");
        }
        if (out == nullptr) {
            gError = 2;
            unzCloseCurrentFile(mArchive);
            return false;
        }
    }
    std::string linkTarget;
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool readFailed = false;
    bool writeFailed = false;
    for (;;) {
        const int read =
            unzReadCurrentFile(mArchive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            readFailed = true;
            break;
        }
        if (read == 0)
            break;
        const auto n = static_cast<std::size_t>(read);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
        total += n;
        if (out == nullptr) {
            // A link's target is what one buffer holds; the rest is only checked.
            if (linkTarget.size() < buffer.size())
                linkTarget.append(buffer.data(), std::min(n, buffer.size() - linkTarget.size()));
            continue;
        }
        if (std::fwrite(buffer.data(), 1, n, out) != n) {
            writeFailed = true;
            break;
        }
        mProgressValue += read;
        mFront.processSystemEvents();
        if (mFinished) {
            // The cancel has closed the archive and removed the staging folders.
            std::fclose(out);
            return false;
        }
    }
    const bool closed = unzCloseCurrentFile(mArchive) == UNZ_OK;
    if (out != nullptr && std::fclose(out) != 0)
        writeFailed = true;
    if (writeFailed) {
        gError = 2;
        return false;
    }
    if (readFailed || !closed || total != entry.size || crc != entry.crc) {
        gError = 1;
        mErrorDetail = damaged;
        return false;
    }
    if (entry.link && !linkTarget.empty())
        mSymLinks.emplace_back(entry.path, linkTarget);
    return true;
}

// Moves the checked files into place in the archive's order, then makes the links; the first
// failure takes everything back.
bool Controller::placeEntries(const std::vector<Entry>& entries)
{
    std::vector<Undo> undo;
    bool placed = true;
    for (const Entry& entry : entries) {
        placed = makeFolders(entry, undo) && (!entry.isFile() || placeFile(entry, undo));
        if (!placed)
            break;
    }
    placed = placed && makeLinks(undo);
    if (placed)
        return true;

    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        std::error_code ec;
        if (it->folder) {
            std::filesystem::remove(it->path, ec);
            continue;
        }
        std::filesystem::remove(it->path, ec);
        if (!it->backup.empty() && std::rename(it->backup.c_str(), it->path.c_str()) != 0)
            mKeepStaging = true;
    }
    if (mKeepStaging && !mStaging.empty())
        mErrorDetail = "Files of the earlier version that could not be put back are in " +
                       inQuotes(mStaging.front().second.string()) + ".";
    return false;
}

bool Controller::makeFolders(const Entry& entry, std::vector<Undo>& undo)
{
    return walkFolders(entry, [&](const std::string& folder) {
        std::error_code ignored;
        if (std::filesystem::create_directory(folder, ignored))
            undo.push_back({folder, "", true});
    });
}

// Hands `visit` each folder of the entry's path from the destination down; one that a link
// leads out of the destination sets the error and ends the walk with false.
bool Controller::walkFolders(const Entry& entry,
                             const std::function<void(const std::string&)>& visit) const
{
    std::string prefix = mDestinationTextField;
    for (std::size_t start = 0; start < entry.folderPart.size();) {
        std::size_t end = entry.folderPart.find('/', start);
        if (end == std::string::npos)
            end = entry.folderPart.size();
        prefix += "/" + entry.folderPart.substr(start, end - start);
        if (!inside(prefix)) {
            gError = 2;
            return false;
        }
        visit(prefix);
        start = end + 1;
    }
    return true;
}

bool Controller::placeFile(const Entry& entry, std::vector<Undo>& undo)
{
    const std::string& target = entry.target;
    struct stat existing {};
    const bool occupied = lstat(target.c_str(), &existing) == 0;
    // A folder is never replaced by a file.
    if (occupied && S_ISDIR(existing.st_mode)) {
        gError = 2;
        return false;
    }
    // The new file keeps the permissions of the one it replaces, made writable by its owner.
    if (entry.executable)
        chmod(entry.staged.c_str(), kExecutableMode);
    else if (occupied && S_ISREG(existing.st_mode))
        chmod(entry.staged.c_str(), (existing.st_mode & 07777) | S_IWUSR);

    std::string backup;
    if (occupied) {
        backup = entry.staged + ".earlier";
        if (std::rename(target.c_str(), backup.c_str()) != 0) {
            gError = 2;
            return false;
        }
    }
    if (std::rename(entry.staged.c_str(), target.c_str()) != 0) {
        if (!backup.empty() && std::rename(backup.c_str(), target.c_str()) != 0)
            mKeepStaging = true;
        gError = 2;
        return false;
    }
    undo.push_back({target, backup, false});
    return true;
}

bool Controller::makeLinks(std::vector<Undo>& undo)
{
    namespace fs = std::filesystem;
    for (std::size_t i = 0; i < mSymLinks.size(); ++i) {
        const auto& [path, target] = mSymLinks[i];
        const fs::path linkPath(path);
        // Only links that stay inside the destination are made, and never over a folder.
        if (target.empty() || target.front() == '/' || target.find('\0') != std::string::npos ||
            linkPath.filename().empty() || !inside(linkPath.parent_path()) ||
            !inside(linkPath.parent_path() / target)) {
            gError = 2;
            return false;
        }
        std::error_code ec;
        const auto status = fs::symlink_status(linkPath, ec);
        if (fs::is_directory(status)) {
            gError = 2;
            return false;
        }
        std::string backup;
        if (fs::exists(status)) {
            const std::optional<fs::path> folder = resolved(linkPath.parent_path());
            const std::string staging =
                folder ? stagingFolderFor(*folder / linkPath.filename()) : std::string();
            backup = staging + "/link" + std::to_string(i) + ".earlier";
            if (staging.empty() || std::rename(path.c_str(), backup.c_str()) != 0) {
                gError = 2;
                return false;
            }
        }
        if (symlink(target.c_str(), path.c_str()) != 0) {
            if (!backup.empty() && std::rename(backup.c_str(), path.c_str()) != 0)
                mKeepStaging = true;
            gError = 2;
            return false;
        }
        undo.push_back({path, backup, false});
    }
    return true;
}

// Whether the path, links followed, lies in the destination or the data folder.
bool Controller::inside(const std::filesystem::path& path) const
{
    const std::optional<std::filesystem::path> target = resolved(path);
    return target && belowAny(mRoots, *target);
}

// The staging folder of the root that holds the target, made when first needed: a file renamed
// from there into place stays on its volume. Empty when it cannot be made.
std::string Controller::stagingFolderFor(const std::filesystem::path& target)
{
    const std::filesystem::path* root = nullptr;
    for (const std::filesystem::path& r : mRoots)
        if (below(r, target) && (root == nullptr || std::distance(r.begin(), r.end()) >
                                                        std::distance(root->begin(), root->end())))
            root = &r;
    if (root == nullptr)
        return "";
    for (const auto& [r, folder] : mStaging)
        if (r == *root)
            return folder.string();
    std::string pattern = (*root / kStagingName).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return "";
    mStaging.emplace_back(*root, pattern);
    return pattern;
}

void Controller::discardStaging()
{
    if (!mKeepStaging) {
        for (const auto& [root, folder] : mStaging) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    mStaging.clear();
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

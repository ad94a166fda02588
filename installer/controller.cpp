/*
 * Takes the installer through its stages, from the welcome text to the unpacking.
 * onContinueButton() checks the destination and advances the stage, and setCurrentStage() loads
 * what a stage needs before the front shows it. Entering the destination stage opens the archive
 * and adds up its sizes; the space check and the progress maximum rely on that total, so this
 * stage has to come before the installing one. minizip reads through thin wrappers that record
 * short reads in ArchiveFile. Success, failure and cancel all end in quit(), which sets mFinished,
 * and the input handlers do nothing from then on.
 */
#include "controller.h"

#include "rich_text.h"

#include <ioapi.h>
#include <unzip.h>

#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace installer {

namespace {

const char* const kBaseBundle = "Meridane.app";
const char* const kBaseExecutable = "Meridane";
constexpr std::uint64_t kMegabyte = 1048576;
// The longest archive path the reader is handed.
constexpr std::size_t kMaxArchivePath = 2047;

// Looks at the path itself and not at what a link points to, so a dangling link still counts as
// present.
bool exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// ok tells only whether the file could be opened, so an empty file gives an empty string with ok
// set.
std::string readWhole(const std::filesystem::path& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// minizip's own file functions, passed through. A whole archive never asks for bytes beyond its
// end; a read that comes back short means the file was cut, which the reader itself lets pass
// when only the end of its directory record is missing.
struct ArchiveFile {
    zlib_filefunc64_def inner{};
    bool cut = false;
};

namespace {

// minizip hands every callback the opaque pointer of the function table, here the controller's
// ArchiveFile. The wrappers must pass inner.opaque on to the inner functions, not their own
// pointer.
ArchiveFile& archiveFile(voidpf opaque)
{
    return *static_cast<ArchiveFile*>(opaque);
}

voidpf openArchiveFile(voidpf opaque, const void* name, int mode)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.zopen64_file(f.inner.opaque, name, mode);
}

uLong readArchiveFile(voidpf opaque, voidpf stream, void* buffer, uLong size)
{
    ArchiveFile& f = archiveFile(opaque);
    const uLong read = f.inner.zread_file(f.inner.opaque, stream, buffer, size);
    if (read != size)
        f.cut = true;
    return read;
}

uLong writeArchiveFile(voidpf opaque, voidpf stream, const void* buffer, uLong size)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.zwrite_file(f.inner.opaque, stream, buffer, size);
}

ZPOS64_T tellArchiveFile(voidpf opaque, voidpf stream)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.ztell64_file(f.inner.opaque, stream);
}

long seekArchiveFile(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.zseek64_file(f.inner.opaque, stream, offset, origin);
}

int closeArchiveFile(voidpf opaque, voidpf stream)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.zclose_file(f.inner.opaque, stream);
}

int archiveFileError(voidpf opaque, voidpf stream)
{
    ArchiveFile& f = archiveFile(opaque);
    return f.inner.zerror_file(f.inner.opaque, stream);
}

} // namespace

std::optional<std::uint64_t> statvfsFreeBytes(const std::string& folder)
{
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users in units of f_frsize. Both are widened
    // before the product: 2097152 blocks of 4096 bytes are 8589934592 bytes, more than 32 bits
    // hold.
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

std::string deletingLastPathComponent(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return "";
    if (slash == 0)
        return "/";
    p.resize(slash);
    // Doubled slashes leave one behind after the cut: "/a//b" is cut to "/a/" and this loop makes
    // it "/a". The size test keeps a lone "/" whole.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

std::string requiredSpaceText(std::uint64_t totalBytes)
{
    // The division drops the remainder, so anything below one megabyte reads as "0 MB". Exactly
    // 1024 still prints as "1024 MB"; gigabytes start at 1025, and 1536 gives "1.50 GB".
    const std::uint64_t megabytes = totalBytes / kMegabyte;
    char text[64];
    if (megabytes > 1024)
        std::snprintf(text, sizeof text, "Required disk space: %.2f GB",
                      static_cast<double>(static_cast<float>(megabytes) / 1024.0f));
    else
        std::snprintf(text, sizeof text, "Required disk space: %lld MB",
                      static_cast<long long>(megabytes));
    return text;
}

// Uses gigabytes even for small amounts: 512 megabytes read "0.50 GB".
std::string freeSpaceText(std::uint64_t freeBytes)
{
    const std::uint64_t megabytes = freeBytes / kMegabyte;
    char text[64];
    std::snprintf(text, sizeof text, "Free disk space: %.2f GB",
                  static_cast<double>(static_cast<float>(megabytes) / 1024.0f));
    return text;
}

// The constructor and destructor are defined here because ArchiveFile is only declared in the
// header, and the unique_ptr needs the whole type to create and delete it.
Controller::Controller(InstallerFront& front, std::string resourcesFolder, FreeSpaceQuery freeSpace)
    : mFront(front), mResources(std::move(resourcesFolder)), mFreeSpace(std::move(freeSpace)),
      mArchiveFile(std::make_unique<ArchiveFile>())
{
}

Controller::~Controller()
{
    // Runs before the members are destroyed, so mArchiveFile still exists while unzClose() calls
    // back into it.
    closeArchive();
}

// Resets the state of an earlier run. The welcome window is shown before the default destination
// is stored, so a front cannot count on destinationText() at that moment.
void Controller::applicationDidFinishLaunching(const std::string& defaultDestination)
{
    mFilesList.clear();
    mNumFiles = 0;
    mTotalSize = 0;
    closeArchive();
    mHasCurrentWindow = false;
    setCurrentStage(kWelcome);
    mDestinationTextField = defaultDestination;
    mCurrentScreenshot = -1;
    mCurrentImage.clear();
    mSymLinks.clear();
}

// Prefers the ".rtf" form, reduced to plain text, and falls back to ".txt" as it stands. False
// means neither could be opened, and the view then keeps its old text.
bool Controller::updateTextView(std::string& view, const std::string& resourceName)
{
    const std::filesystem::path base = std::filesystem::path(mResources) / resourceName;
    bool ok = false;
    std::string rtf = readWhole(base.string() + ".rtf", ok);
    if (ok) {
        view = plainTextFromRtf(rtf);
        return true;
    }
    std::string text = readWhole(base.string() + ".txt", ok);
    if (ok) {
        view = std::move(text);
        return true;
    }
    return false;
}

// A stage without its text is skipped by recursion: with no Readme and no License, a request for
// kReadMe ends in kDestination. The inner call has then set the stage and shown its window, so the
// outer one must return at once.
void Controller::setCurrentStage(int stage)
{
    if (mFinished)
        return;
    switch (stage) {
    case kReadMe:
        if (!updateTextView(mReadMeView, "Readme")) {
            setCurrentStage(kLicense);
            return;
        }
        break;
    case kLicense:
        if (!updateTextView(mLicenseView, "License")) {
            setCurrentStage(kDestination);
            return;
        }
        break;
    case kDestination:
        // Has to come before showStage(), because the front prints the space texts that this call
        // fills in.
        prepareFilesList();
        break;
    case kInstalling:
        mProgressValue = 0;
        // The maximum is the unpacked size in bytes, as prepareFilesList() added it up.
        mProgressMax = static_cast<double>(mTotalSize);
        mProgressAnimating = true;
        break;
    default:
        break;
    }
    // Stored before the front is told, since the front asks currentStage() while it draws its
    // prompt.
    mCurrentStage = stage;
    mHasCurrentWindow = stage >= kWelcome && stage <= kInstalling;
    if (mHasCurrentWindow)
        mFront.showStage(stage);
}

// Asks about the parent of the destination: for "/games/Meridane" the query goes to "/games".
std::uint64_t Controller::freeBytesBelow(const std::string& destination) const
{
    // A volume that cannot be asked counts as full.
    return mFreeSpace(deletingLastPathComponent(destination)).value_or(0);
}

void Controller::onContinueButton()
{
    if (mFinished)
        return;
    if (mCurrentStage == kDestination) {
        const std::string& destination = mDestinationTextField;
        bool spaceFailed = false;
        // Free space equal to the total is refused too. The return waits until after the folder
        // checks, so a wrong folder on a full volume brings both warnings.
        if (freeBytesBelow(destination) <= mTotalSize) {
            mFront.alert(AlertKind::Critical, "Warning",
                         "Not enough free space on selected volume. Please free some space or "
                         "select a different location.");
            spaceFailed = true;
        }
        const std::filesystem::path folder(destination);
        if (!exists((folder / kDataFolder).string())) {
            mFront.alert(AlertKind::Critical, "Warning",
                         "Chosen folder does not contain earlier version of the game. Please "
                         "choose the location where the game is installed.");
            return;
        }
        // Either form of the base program will do, the bundle or the plain executable.
        if (!exists((folder / kBaseBundle).string()) &&
            !exists((folder / kBaseExecutable).string())) {
            mFront.alert(AlertKind::Critical, "Warning",
                         "Chosen folder does not contain the executable of earlier version of the "
                         "game. Please choose the location where the game is installed.");
            return;
        }
        if (spaceFailed)
            return;
    }
    setCurrentStage(mCurrentStage + 1);
    // Tests the stage actually reached, and mFinished as well, because the front may have
    // cancelled while it showed the window.
    if (mCurrentStage == kInstalling && !mFinished) {
        const bool succeeded = install();
        // A cancel during install() has already gone through quit(); reporting a result on top
        // would end the installation twice.
        if (!mFinished)
            finishInstallation(succeeded);
    }
}

// Turns the outcome into one alert and an exit status, 0 for success and 1 for failure.
void Controller::finishInstallation(bool succeeded)
{
    mProgressAnimating = false;
    if (succeeded) {
        std::error_code ignored;
        // The base game's plain executable goes only after a successful installation. Failing to
        // remove it, for instance because only the bundle exists, does not spoil the success.
        std::filesystem::remove(std::filesystem::path(mDestinationTextField) / kBaseExecutable,
                                ignored);
        mFront.alert(AlertKind::Informational, "Installation complete!", "");
    } else {
        std::string message;
        // gError 2 does not tell a full disk from another write error, so the free space is asked
        // again: one megabyte or less is reported as lack of space.
        if (gError == 1)
            message = "Error reading media.";
        else if (gError == 2)
            message = freeBytesBelow(mDestinationTextField) <= kMegabyte ? "Not enough free space."
                                                                         : "Cannot write file.";
        if (!mErrorDetail.empty())
            message += (message.empty() ? "" : " ") + mErrorDetail;
        if (gError >= 0 && gError <= 2)
            mFront.alert(AlertKind::Critical, "Installation failed", message);
    }
    quit(succeeded ? 0 : 1);
}

// Only the first folder counts. The space texts are renewed before destinationChanged(), as the
// front prints them from there.
void Controller::openPanelDidEnd(int returnCode, const std::vector<std::string>& filenames)
{
    if (mFinished || returnCode != 1 || filenames.empty())
        return;
    mDestinationTextField = filenames.front();
    updateReqFreeSpace();
    mFront.destinationChanged();
}

// Rebuilds the list and the total from nothing, so entering the stage again does not count entries
// twice. A missing or unreadable archive leaves the total at 0. On success the archive stays open
// after the walk.
void Controller::prepareFilesList()
{
    // The open archive still points at mArchiveFile, so it must be closed before that object is
    // reset below.
    closeArchive();
    mFilesList.clear();
    mNumFiles = 0;
    mTotalSize = 0;

    const std::filesystem::path archive = std::filesystem::path(mResources) / "Contents.zip";
    if (!exists(archive.string()) || archive.string().size() > kMaxArchivePath)
        return;
    *mArchiveFile = ArchiveFile{};
    fill_fopen64_filefunc(&mArchiveFile->inner);
    // The opaque pointer is used for as long as the archive is open, so it refers to the object
    // the controller owns and not to a local one.
    zlib_filefunc64_def functions{openArchiveFile,  readArchiveFile,   writeArchiveFile,
                                  tellArchiveFile,  seekArchiveFile,   closeArchiveFile,
                                  archiveFileError, mArchiveFile.get()};
    mArchive = unzOpen2_64(archive.c_str(), &functions);
    if (mArchive == nullptr)
        return;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(mArchive, &global) != UNZ_OK)
        return;
    // The count comes from the file: records grow with the entries actually read.
    int result = unzGoToFirstFile(mArchive);
    while (result == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(mArchive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // The first query gives only the length, the second fetches the name. The extra byte in
        // the size passed is the string's own terminator, which minizip may write.
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(mArchive, &info, name.data(), name.size() + 1, nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            break;
        mFilesList.push_back({name, info.uncompressed_size});
        mTotalSize += info.uncompressed_size;
        ++mNumFiles;
        result = unzGoToNextFile(mArchive);
    }
    updateReqFreeSpace();
}

void Controller::updateReqFreeSpace()
{
    mFreeSpaceTextField = installer::freeSpaceText(freeBytesBelow(mDestinationTextField));
    mReqSpaceTextField = installer::requiredSpaceText(mTotalSize);
}

bool Controller::archiveCut() const
{
    return mArchiveFile->cut;
}

// May be called repeatedly: the handle is cleared after closing, so a second call does nothing.
void Controller::closeArchive()
{
    if (mArchive != nullptr) {
        unzClose(mArchive);
        mArchive = nullptr;
    }
}

void Controller::onCancelButton()
{
    if (mFinished)
        return;
    quit(1);
}

void Controller::quit(int status)
{
    // A cancel during the unpacking ends the process: the checked copies go first.
    discardStaging();
    closeArchive();
    mFilesList.clear();
    mCurrentImage.clear();
    // Set before the front is told, so a front whose quit() returns finds the controller already
    // finished.
    mFinished = true;
    mExitStatus = status;
    mFront.quit(status);
}

} // namespace installer

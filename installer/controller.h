#pragma once

#include "installer_front.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef void* unzFile;

namespace installer {

// The installation's error code: 0 none, 1 the archive could not be read (or is damaged), 2 a
// file could not be created or written (or an entry was refused).
extern int gError;

// The base game's data folder below the destination.
inline constexpr char kDataFolder[] = "Meridane Data Files";

// The archive's file functions, which note a read that ends short of what the archive claims.
struct ArchiveFile;

// Free bytes of the volume that holds a folder; nothing when the folder cannot be asked.
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::string& folder)>;
std::optional<std::uint64_t> statvfsFreeBytes(const std::string& folder);

// The path less its last component, as the folder panel's paths are cut: "/a/b/" gives "/a",
// "/a" gives "/", "a" gives "".
std::string deletingLastPathComponent(const std::string& path);

std::string requiredSpaceText(std::uint64_t totalBytes);
std::string freeSpaceText(std::uint64_t freeBytes);

struct FileRecord {
    std::string name;
    std::uint64_t size = 0;
};

// The installer's whole logic: the five stages, the destination checks, the archive and its
// unpacking. Resources ("Contents.zip", "Readme", "License", "Screenshots/") come from one
// folder.
class Controller {
public:
    static constexpr int kWelcome = 0;
    static constexpr int kReadMe = 1;
    static constexpr int kLicense = 2;
    static constexpr int kDestination = 3;
    static constexpr int kInstalling = 4;

    Controller(InstallerFront& front, std::string resourcesFolder,
               FreeSpaceQuery freeSpace = statvfsFreeBytes);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    void applicationDidFinishLaunching(const std::string& defaultDestination);
    void onContinueButton();
    void onCancelButton();
    // The end of the folder panel: return code 1 with the chosen folders, else 0.
    void openPanelDidEnd(int returnCode, const std::vector<std::string>& filenames);

    void setCurrentStage(int stage);
    bool updateTextView(std::string& view, const std::string& resourceName);
    void prepareFilesList();
    void updateReqFreeSpace();
    bool install();
    void updateScreenshot();

    int currentStage() const { return mCurrentStage; }
    const std::string& readMeText() const { return mReadMeView; }
    const std::string& licenseText() const { return mLicenseView; }
    const std::string& destinationText() const { return mDestinationTextField; }
    const std::string& reqSpaceText() const { return mReqSpaceTextField; }
    const std::string& freeSpaceText() const { return mFreeSpaceTextField; }
    const std::string& currentFileText() const { return mCurrentFileTextField; }
    double progressValue() const { return mProgressValue; }
    double progressMax() const { return mProgressMax; }
    const std::vector<FileRecord>& filesList() const { return mFilesList; }
    std::uint64_t totalSize() const { return mTotalSize; }
    bool archiveOpen() const { return mArchive != nullptr; }
    // After quit: the status the process ends with.
    bool finished() const { return mFinished; }
    int exitStatus() const { return mExitStatus; }

private:
    struct Entry;
    struct Undo;

    std::uint64_t freeBytesBelow(const std::string& destination) const;
    void finishInstallation(bool succeeded);
    void quit(int status);
    void closeArchive();
    bool archiveCut() const;
    bool listEntries(std::uint64_t count, std::vector<Entry>& entries);
    bool stageEntries(std::uint64_t count, std::vector<Entry>& entries);
    bool stageEntry(Entry& entry, std::vector<char>& buffer);
    bool placeEntries(const std::vector<Entry>& entries);
    bool makeFolders(const Entry& entry, std::vector<Undo>& undo);
    bool walkFolders(const Entry& entry,
                     const std::function<void(const std::string&)>& visit) const;
    bool placeFile(const Entry& entry, std::vector<Undo>& undo);
    bool makeLinks(std::vector<Undo>& undo);
    bool inside(const std::filesystem::path& path) const;
    std::string stagingFolderFor(const std::filesystem::path& target);
    void discardStaging();

    InstallerFront& mFront;
    std::string mResources;
    FreeSpaceQuery mFreeSpace;

    std::string mReadMeView;
    std::string mLicenseView;
    std::string mDestinationTextField;
    std::string mCurrentFileTextField;
    std::string mReqSpaceTextField;
    std::string mFreeSpaceTextField;
    double mProgressValue = 0;
    double mProgressMax = 0;
    bool mProgressAnimating = false;
    int mCurrentStage = -1;
    bool mHasCurrentWindow = false;
    std::vector<FileRecord> mFilesList;
    std::uint64_t mNumFiles = 0;
    std::uint64_t mTotalSize = 0;
    unzFile mArchive = nullptr;
    std::unique_ptr<ArchiveFile> mArchiveFile;
    std::vector<std::pair<std::string, std::string>> mSymLinks;
    // The folders the installation may write in, links followed: the destination, and the data
    // folder where a link puts it elsewhere.
    std::vector<std::filesystem::path> mRoots;
    // Per root, the folder beside the game where the checked files wait to be moved into place.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> mStaging;
    // Set when putting the earlier files back failed: they are still in the staging folders.
    bool mKeepStaging = false;
    // What the failure's message adds: the entry or the archive at fault.
    std::string mErrorDetail;
    int mCurrentScreenshot = -1;
    std::string mCurrentImage;
    bool mFinished = false;
    int mExitStatus = 0;
};

} // namespace installer

/*
 * Lets tests drive the installer's controller without a screen. The fixture lays out a resources
 * folder and a destination inside a temporary folder and makes one controller over them on first
 * request. That controller reports to the front, which stores what it is shown, and the front
 * calls back into the controller when a poll has been chosen for a cancel. Tests prepare files and
 * settings, press Continue through the helpers, then compare the records or the files on disk.
 */
#pragma once

#include "controller.h"
#include "support/temp_folder.h"
#include "zip_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Records what the controller shows; can cancel at a chosen pending-event poll.
class RecordingFront : public installer::InstallerFront {
public:
    struct Alert {
        installer::AlertKind kind;
        std::string title;
        std::string message;
    };

    void showStage(int stage) override { stages.push_back(stage); }
    void alert(installer::AlertKind kind, const std::string& title,
               const std::string& message) override
    {
        alerts.push_back({kind, title, message});
    }
    void currentFileChanged(const std::string& text) override
    {
        currentFiles.push_back(text);
        // Runs after the text is stored, so the hook finds the current text as the last entry of
        // currentFiles.
        if (onCurrentFile)
            onCurrentFile();
    }
    void showScreenshot(const std::string& name, int index) override
    {
        screenshots.push_back(name + "@" + std::to_string(index));
    }
    void processSystemEvents() override
    {
        ++polls;
        // polls already counts this call, so cancelAtPoll counts from 1: with 3, the third poll
        // cancels. The default 0 matches no poll, and the equality makes the cancel happen once.
        if (cancelAtPoll == polls && controller != nullptr)
            controller->onCancelButton();
    }
    // Only records the status, so the test process lives on and a second quit would show as a
    // second entry.
    void quit(int status) override { quits.push_back(status); }

    std::vector<std::string> alertMessages() const
    {
        std::vector<std::string> out;
        for (const Alert& a : alerts)
            out.push_back(a.message);
        return out;
    }

    std::vector<int> stages;
    std::vector<Alert> alerts;
    std::vector<std::string> currentFiles;
    std::vector<std::string> screenshots;
    std::vector<int> quits;
    int polls = 0;
    int cancelAtPoll = 0;
    std::function<void()> onCurrentFile;
    // Not owned. InstallerTest::controller() sets it; a test with its own controller must set it
    // before cancelAtPoll can work.
    installer::Controller* controller = nullptr;
};

// A resources folder, a destination holding the base game, and a controller over them whose
// free-space query answers `freeBytes` and remembers the folder it was asked about.
class InstallerTest : public testing::Test {
protected:
    static constexpr std::uint64_t kPlenty = std::uint64_t(1) << 40;

    void SetUp() override
    {
        ASSERT_FALSE(temp.path().empty());
        std::filesystem::create_directories(resources());
        std::filesystem::create_directories(destination());
    }

    // Not virtual: a derived fixture that redefines it does not change the folder controller()
    // uses.
    std::string resources() const { return temp / "res"; }
    std::string destination() const { return temp / "game"; }
    std::string dest(const std::string& relative) const { return destination() + "/" + relative; }
    std::string archivePath() const { return resources() + "/Contents.zip"; }

    void makeBaseGame(bool executable = true, bool bundle = false)
    {
        std::filesystem::create_directories(dest("Meridane Data Files"));
        if (executable)
            write(dest("Meridane"), "old program");
        if (bundle)
            std::filesystem::create_directories(dest("Meridane.app/Contents"));
    }

    static void write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::path p(path);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string; present() tells a missing file from
    // an empty one.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool present(const std::string& path)
    {
        std::error_code ec;
        // Looks at the link itself, so a link whose target is gone still counts as present.
        return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    }

    static unsigned permissions(const std::string& path)
    {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            return 0;
        return static_cast<unsigned>(info.st_mode & 07777);
    }

    // Every path below the folder, hidden ones too, with its kind and permissions and its
    // content or link target.
    static std::map<std::string, std::string> tree(const std::string& folder)
    {
        std::map<std::string, std::string> paths;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string path = it->path().string();
            const std::string name = it->path().lexically_relative(folder).string();
            // Links are asked about first because is_directory() follows them and would list a
            // link to a folder as a folder.
            if (it->is_symlink()) {
                paths[name] = "link to " + std::filesystem::read_symlink(it->path()).string();
            } else if (it->is_directory()) {
                paths[name] = "folder " + std::to_string(permissions(path));
            } else {
                // Long contents by size and checksum, so that a difference prints short.
                const std::string bytes = read(path);
                const std::string content =
                    bytes.size() <= 64
                        ? bytes
                        : std::to_string(bytes.size()) + " bytes, checksum " +
                              std::to_string(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                                   static_cast<uInt>(bytes.size())));
                paths[name] = "file " + std::to_string(permissions(path)) + ": " + content;
            }
        }
        return paths;
    }

    installer::Controller& controller()
    {
        if (!controller_) {
            controller_ = std::make_unique<installer::Controller>(
                front, resources(), [this](const std::string& folder) {
                    // Reads freeBytes at each query, so a test may change it after the controller
                    // exists.
                    queriedFolders.push_back(folder);
                    return std::optional<std::uint64_t>(freeBytes);
                });
            front.controller = controller_.get();
        }
        return *controller_;
    }

    // Starts at the destination and continues until the destination stage shows.
    void reachDestination()
    {
        installer::Controller& c = controller();
        c.applicationDidFinishLaunching(destination());
        // Stages without a text are skipped, so the number of presses varies; finished() ends the
        // loop if the controller quits on the way.
        while (!c.finished() && c.currentStage() < installer::Controller::kDestination)
            c.onContinueButton();
    }

    // Through every stage and the installation; answers the exit status (-1 if it did not end).
    int runInstallation()
    {
        reachDestination();
        controller().onContinueButton();
        // The press above runs the checks and the installation before it returns. A refused
        // destination leaves the controller unfinished, which gives -1.
        return controller().finished() ? controller().exitStatus() : -1;
    }

    TempFolder temp;
    RecordingFront front;
    std::uint64_t freeBytes = kPlenty;
    std::vector<std::string> queriedFolders;

private:
    // Declared last so that it is destroyed first, while the front and the fields its free-space
    // query uses still exist.
    std::unique_ptr<installer::Controller> controller_;
};

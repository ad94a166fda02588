#include "installer_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

using installer::AlertKind;
using installer::Controller;

namespace {

class InstallerUnpack : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        makeBaseGame();
    }

    std::vector<std::string> destinationListing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(destination()))
            names.push_back(std::filesystem::relative(entry.path(), destination()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(InstallerUnpack, OverTheBaseGame)
{
    write(dest("Meridane Data Files/map.txt"), "old map");
    write(dest("Meridane Data Files/readonly.txt"), "old");
    std::filesystem::permissions(dest("Meridane Data Files/readonly.txt"),
                                 std::filesystem::perms::owner_read);
    {
        ZipWriter zip(archivePath());
        zip.add("sunderlines",
                "\x7f"
                "ELF the new program",
                ZipWriter::kExecutable)
            .add("Contents/MacOS/helper", "stored without its execute bits", ZipWriter::kFile)
            .add("Meridane Data Files/db/new.csv", "a;b;c\r\n")
            .add("Meridane Data Files/readonly.txt", "new")
            .add("__MACOSX/._x", "resource fork")
            .add("Meridane Data Files/maps/", "", ZipWriter::kFolder)
            // The link comes first; the file at its path and its target come after it.
            .add("Meridane Data Files/map.txt", "map2.txt", ZipWriter::kLink)
            .add("Meridane Data Files/map2.txt", "the new map")
            .add("Meridane Data Files/map.txt", "written, then replaced by the link");
        zip.close();
        ASSERT_TRUE(zip.ok());
    }

    ASSERT_EQ(runInstallation(), 0);
    ASSERT_EQ(front.alerts.size(), 1u);
    EXPECT_EQ(front.alerts[0].kind, AlertKind::Informational);
    EXPECT_EQ(front.alerts[0].title, "Installation complete!");
    EXPECT_EQ(front.alerts[0].message, "");
    EXPECT_EQ(front.quits, std::vector<int>{0});

    EXPECT_FALSE(present(dest("Meridane")));
    EXPECT_EQ(read(dest("sunderlines")), "\x7f"
                                         "ELF the new program");
    EXPECT_EQ(permissions(dest("sunderlines")), 0755u);
    EXPECT_EQ(permissions(dest("Contents/MacOS/helper")), 0755u);
    EXPECT_EQ(permissions(dest("Meridane Data Files/db/new.csv")) & 0111u, 0u);
    EXPECT_EQ(read(dest("Meridane Data Files/db/new.csv")), "a;b;c\r\n");
    EXPECT_EQ(read(dest("Meridane Data Files/readonly.txt")), "new");
    EXPECT_TRUE(std::filesystem::is_directory(dest("Meridane Data Files/maps")));
    ASSERT_TRUE(std::filesystem::is_symlink(dest("Meridane Data Files/map.txt")));
    EXPECT_EQ(std::filesystem::read_symlink(dest("Meridane Data Files/map.txt")), "map2.txt");
    EXPECT_EQ(read(dest("Meridane Data Files/map.txt")), "the new map");
    EXPECT_FALSE(present(dest("__MACOSX")));

    ASSERT_EQ(front.currentFiles.size(), 8u);
    EXPECT_EQ(front.currentFiles.front(), "Current file: 1 of 9\nsunderlines\n");
    EXPECT_EQ(front.currentFiles[4], "Current file: 6 of 9\nMeridane Data Files/maps/\n");
    EXPECT_EQ(front.currentFiles.back(), "Current file: 9 of 9\nMeridane Data Files/map.txt\n");
    // Every byte of every file counts, the link's target not.
    EXPECT_EQ(controller().progressValue(), static_cast<double>(20 + 31 + 7 + 3 + 11 + 34));
}

TEST_F(InstallerUnpack, OnlyResourceForksUnpackNothing)
{
    {
        ZipWriter zip(archivePath());
        zip.add("__MACOSX/", "", ZipWriter::kFolder).add("__MACOSX/._x", "fork");
        zip.add("__MACOSX/Meridane Data Files/._y", "fork");
    }
    const std::vector<std::string> before = destinationListing();
    ASSERT_EQ(runInstallation(), 0);
    EXPECT_TRUE(front.currentFiles.empty());
    std::vector<std::string> after = destinationListing();
    std::vector<std::string> expected = before;
    std::erase(expected, "Meridane"); // the old executable goes on success
    EXPECT_EQ(after, expected);
}

TEST_F(InstallerUnpack, HalfTheProgressOfFourScreenshotsShowsTheThird)
{
    for (const char* name : {"d.Jpg", "a.jpg", "B.JPG", "c.jpg", "notes.png", "jpg"})
        write(resources() + "/Screenshots/" + name, "image");
    {
        ZipWriter zip(archivePath());
        zip.add("one.bin", std::string(1000, '1')).add("two.bin", std::string(1000, '2'));
    }
    ASSERT_EQ(runInstallation(), 0);
    // By name: B.JPG, a.jpg, c.jpg, d.Jpg. At the end the fraction is 1: the last stays.
    EXPECT_EQ(front.screenshots, (std::vector<std::string>{"B.JPG@0", "c.jpg@2"}));
}

// Entries that would write outside the destination, cut names and links that leave it fail the
// installation with status 1 and "Cannot write file."; the other entries are still unpacked
// and nothing appears outside.
TEST_F(InstallerUnpack, RefusedEntriesFailAndWriteNothingOutside)
{
    const std::string outside = temp / "outside";
    const std::string longName(256, 'n');
    const std::string longestName(255, 'n');
    std::string deep;
    while (deep.size() < 1030)
        deep += std::string(200, 'd') + "/";
    const struct {
        const char* name;
        std::function<void(ZipWriter&)> entries;
        std::function<void()> prepare;
        std::vector<std::string> absent; // relative to the temporary folder
        bool fails = true;
    } cases[] = {
        {"a name with a .. part", [](ZipWriter& z) { z.add("../evil", "x"); }, nullptr, {"evil"}},
        {"a .. part further in",
         [](ZipWriter& z) { z.add("Meridane Data Files/../../evil2", "x"); },
         nullptr,
         {"evil2"}},
        {"an absolute name",
         [](ZipWriter& z) { z.add("/abs", "x"); },
         nullptr,
         {"game/abs", "game//abs"}},
        {"a link to an absolute folder",
         [](ZipWriter& z) { z.add("Meridane Data Files/etc", "/etc", ZipWriter::kLink); },
         nullptr,
         {"game/Meridane Data Files/etc"}},
        {"a link that climbs out",
         [](ZipWriter& z) { z.add("Meridane Data Files/up", "../../outside", ZipWriter::kLink); },
         nullptr,
         {"game/Meridane Data Files/up"}},
        {"a folder reached through a link that leads out",
         [](ZipWriter& z) { z.add("Meridane Data Files/ext/x", "x"); },
         [&] {
             std::filesystem::create_directories(outside);
             std::filesystem::create_directory_symlink(outside, dest("Meridane Data Files/ext"));
         },
         {"outside/x"}},
        {"a file that is a link leading out",
         [](ZipWriter& z) { z.add("Meridane Data Files/out.txt", "x"); },
         [&] {
             std::filesystem::create_directories(outside);
             std::filesystem::create_symlink(outside + "/victim.txt",
                                             dest("Meridane Data Files/out.txt"));
         },
         {"outside/victim.txt"}},
        {"a link through a link that leads out",
         [](ZipWriter& z) { z.add("Meridane Data Files/in", "ext/secret", ZipWriter::kLink); },
         [&] {
             std::filesystem::create_directories(outside);
             std::filesystem::create_directory_symlink(outside, dest("Meridane Data Files/ext"));
         },
         {"game/Meridane Data Files/in"}},
        {"a file name beyond 255 bytes",
         [&](ZipWriter& z) { z.add("Meridane Data Files/" + longName, "x"); },
         nullptr,
         {"game/Meridane Data Files/" + longName.substr(0, 255)}},
        {"a name beyond 1023 bytes",
         [&](ZipWriter& z) { z.add(deep + "f", "x"); },
         nullptr,
         {"game/" + deep.substr(0, 200)}},
        {"a path beyond 1023 bytes",
         [&](ZipWriter& z) {
             std::string name;
             while (temp.path().size() + 6 + name.size() < 1000)
                 name += std::string(100, 'p') + "/";
             z.add(name + std::string(30, 'f'), "x");
         },
         nullptr,
         {"game/" + std::string(100, 'p')}},
        {"a file name of 255 bytes is fine",
         [&](ZipWriter& z) { z.add("Meridane Data Files/" + longestName, "x"); },
         nullptr,
         {},
         false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(destination());
        std::filesystem::remove_all(outside);
        makeBaseGame();
        if (c.prepare)
            c.prepare();
        {
            ZipWriter zip(archivePath());
            c.entries(zip);
            zip.add("Meridane Data Files/good.txt", "still unpacked");
            zip.close();
            ASSERT_TRUE(zip.ok()) << c.name;
        }
        RecordingFront recorder;
        Controller controller(recorder, resources(), [](const std::string&) {
            return std::optional<std::uint64_t>(kPlenty);
        });
        recorder.controller = &controller;
        controller.applicationDidFinishLaunching(destination());
        while (!controller.finished())
            controller.onContinueButton();

        EXPECT_EQ(controller.exitStatus(), c.fails ? 1 : 0) << c.name;
        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        if (c.fails) {
            EXPECT_EQ(recorder.alerts[0].kind, AlertKind::Critical) << c.name;
            EXPECT_EQ(recorder.alerts[0].title, "Installation failed") << c.name;
            EXPECT_EQ(recorder.alerts[0].message, "Cannot write file.") << c.name;
            EXPECT_TRUE(present(dest("Meridane"))) << c.name;
        }
        EXPECT_EQ(read(dest("Meridane Data Files/good.txt")), "still unpacked") << c.name;
        for (const std::string& path : c.absent)
            EXPECT_FALSE(present(temp / path)) << c.name << ": " << path;
        EXPECT_FALSE(present(temp / "abs")) << c.name;
        EXPECT_FALSE(present("/abs")) << c.name;
        if (std::filesystem::exists(outside)) {
            EXPECT_TRUE(std::filesystem::is_empty(outside)) << c.name;
        }
    }
}

TEST_F(InstallerUnpack, ALinkNeverReplacesAFolder)
{
    write(dest("Meridane Data Files/keep/inside.txt"), "kept");
    {
        ZipWriter zip(archivePath());
        zip.add("Meridane Data Files/keep", "elsewhere", ZipWriter::kLink);
        zip.add("Meridane Data Files/keep2", "keep/inside.txt", ZipWriter::kLink);
    }
    EXPECT_EQ(runInstallation(), 1);
    EXPECT_EQ(read(dest("Meridane Data Files/keep/inside.txt")), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(dest("Meridane Data Files/keep")));
    // The next link is still made.
    EXPECT_EQ(read(dest("Meridane Data Files/keep2")), "kept");
    ASSERT_EQ(front.alerts.size(), 1u);
    EXPECT_EQ(front.alerts[0].message, "Cannot write file.");
}

TEST_F(InstallerUnpack, FailureMessagesFollowTheErrorCode)
{
    const struct {
        const char* name;
        std::function<void()> archive;
        std::uint64_t freeAtTheEnd;
        const char* message;
        std::vector<std::string> written;
        std::vector<std::string> notWritten;
    } cases[] = {
        {"no archive", [] {}, kPlenty, "Error reading media.", {}, {}},
        {"a file that cannot be written, space left",
         [&] {
             std::filesystem::create_directories(dest("Meridane Data Files/blocker"));
             ZipWriter(archivePath()).add("Meridane Data Files/blocker", "x").add("after", "a");
         },
         1048577,
         "Cannot write file.",
         {"after"},
         {}},
        {"a file that cannot be written, 1 MB left",
         [&] {
             std::filesystem::create_directories(dest("Meridane Data Files/blocker"));
             ZipWriter(archivePath()).add("Meridane Data Files/blocker", "x").add("after", "a");
         },
         1048576,
         "Not enough free space.",
         {"after"},
         {}},
        {"damaged data",
         [&] { ZipWriter(archivePath()).addDamaged("damaged", "bytes").add("after", "a"); },
         kPlenty,
         "Error reading media.",
         {"after"},
         {}},
        {"an entry that cannot be opened stops at once",
         [&] {
             ZipWriter(archivePath()).add("first", "1").add("second", "2").add("third", "3");
             // Spoil the second entry's local header.
             std::string bytes = read(archivePath());
             const std::size_t second = bytes.find("PK\x03\x04", 4);
             ASSERT_NE(second, std::string::npos);
             bytes[second + 2] = 0;
             write(archivePath(), bytes);
         },
         kPlenty,
         "Error reading media.",
         {"first"},
         {"second", "third"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(destination());
        std::filesystem::remove(archivePath());
        makeBaseGame();
        c.archive();
        RecordingFront recorder;
        std::uint64_t free = kPlenty;
        Controller controller(recorder, resources(), [&](const std::string&) {
            return std::optional<std::uint64_t>(free);
        });
        recorder.controller = &controller;
        recorder.onCurrentFile = [&] { free = c.freeAtTheEnd; };
        controller.applicationDidFinishLaunching(destination());
        while (!controller.finished())
            controller.onContinueButton();

        EXPECT_EQ(controller.exitStatus(), 1) << c.name;
        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        EXPECT_EQ(recorder.alerts[0].title, "Installation failed") << c.name;
        EXPECT_EQ(recorder.alerts[0].message, c.message) << c.name;
        EXPECT_TRUE(present(dest("Meridane"))) << c.name;
        for (const std::string& name : c.written)
            EXPECT_TRUE(present(dest(name))) << c.name << ": " << name;
        for (const std::string& name : c.notWritten)
            EXPECT_FALSE(present(dest(name))) << c.name << ": " << name;
    }
}

TEST_F(InstallerUnpack, CancelDuringTheCopyEndsAtOnce)
{
    {
        ZipWriter zip(archivePath());
        zip.addGenerated("big.bin", 5 * 16384, 3).add("after.txt", "never");
    }
    front.cancelAtPoll = 2;
    EXPECT_EQ(runInstallation(), 1);
    EXPECT_EQ(front.quits, std::vector<int>{1});
    EXPECT_EQ(front.polls, 2);
    EXPECT_TRUE(front.alerts.empty());
    EXPECT_FALSE(controller().archiveOpen());
    // What is unpacked stays; the rest never comes.
    EXPECT_EQ(read(dest("big.bin")).size(), 2u * 16384);
    EXPECT_FALSE(present(dest("after.txt")));
    EXPECT_TRUE(present(dest("Meridane")));
}

} // namespace

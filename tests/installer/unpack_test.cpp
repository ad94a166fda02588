/*
 * Runs the installer over zip archives that the tests write themselves, and judges it by its exit
 * status, by what its front recorded, and by the files left in the destination. A test lays out
 * the game folder, takes a snapshot where it needs one, finishes the archive and then installs.
 * Single-run tests use the fixture's front and controller through runInstallation(); tests that
 * loop over a table use installAlone(), which makes a controller per case. Failures are checked by
 * comparing the tree with the snapshot, so the snapshot has to follow the last preparation of the
 * folder.
 */
#include "installer_fixture.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using installer::AlertKind;
using installer::Controller;

namespace {

// The base game is laid out once per test, not once per table row, so the tests that loop over
// cases clear the destination and build it again themselves.
class InstallerUnpack : public InstallerTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base fixture's set-up has to be called by
        // hand, and before the base game is written.
        InstallerTest::SetUp();
        makeBaseGame();
    }

    // Folders are listed as well as files, relative to the destination. The directory iterator
    // promises no order, so the names are sorted; without that, two listings of the same tree
    // could compare unequal.
    std::vector<std::string> destinationListing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(destination()))
            names.push_back(std::filesystem::relative(entry.path(), destination()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A controller of its own over `recorder`, started at the destination and continued to its
    // end, with plenty of room unless `freeSpace` says otherwise; answers its exit status.
    int installAlone(
        RecordingFront& recorder, installer::FreeSpaceQuery freeSpace = [](const std::string&) {
            return std::optional<std::uint64_t>(kPlenty);
        }) const
    {
        Controller controller(recorder, resources(), std::move(freeSpace));
        // The recorder gets the pointer before the start, so that it is there for callbacks made
        // during the calls below.
        recorder.controller = &controller;
        controller.applicationDidFinishLaunching(destination());
        // Pressing continue until finished() turns true drives successful and failing runs alike,
        // and the exit status is read after that. A controller that never finished would hang the
        // test here.
        while (!controller.finished())
            controller.onContinueButton();
        // The controller ends with this call while the recorder lives on in the caller, so the
        // pointer is cleared instead of being left dangling.
        recorder.controller = nullptr;
        return controller.exitStatus();
    }
};

// One archive carries a program, plain files, a folder, a link and a resource fork over an
// existing game, so that a single successful run shows how each kind is placed, counted and
// reported.
TEST_F(InstallerUnpack, OverTheBaseGame)
{
    write(dest("Meridane Data Files/map.txt"), "old map");
    write(dest("Meridane Data Files/readonly.txt"), "old");
    // With owner_read alone the file cannot be opened for writing by an ordinary user. The new
    // text must arrive all the same, so the installer has to replace the file, not write into it.
    std::filesystem::permissions(dest("Meridane Data Files/readonly.txt"),
                                 std::filesystem::perms::owner_read);
    {
        ZipWriter zip(archivePath());
        // The first literal ends after \x7f because a hex escape takes every hex digit that
        // follows: written in one piece, the E of ELF would become part of the escape.
        zip.add("sunderlines",
                "\x7f"
                "ELF the new program",
                ZipWriter::kExecutable)
            .add("Contents/MacOS/helper", "stored without its execute bits", ZipWriter::kFile)
            .add("Meridane Data Files/db/new.csv", "a;b;c\r\n")
            .add("Meridane Data Files/readonly.txt", "new")
            .add("__MACOSX/._x", "resource fork")
            .add("Meridane Data Files/maps/", "", ZipWriter::kFolder)
            // The link comes first, its target after it; it replaces the base game's file.
            .add("Meridane Data Files/map.txt", "map2.txt", ZipWriter::kLink)
            .add("Meridane Data Files/map2.txt", "the new map");
        zip.close();
        // Checked after close(), so that a badly written archive is reported here and not mistaken
        // for a fault of the installer.
        ASSERT_TRUE(zip.ok());
    }

    ASSERT_EQ(runInstallation(), 0);
    ASSERT_EQ(front.alerts.size(), 1u);
    EXPECT_EQ(front.alerts[0].kind, AlertKind::Informational);
    EXPECT_EQ(front.alerts[0].title, "Installation complete!");
    EXPECT_EQ(front.alerts[0].message, "");
    // The front is told to quit exactly once, with the same status that the run returned.
    EXPECT_EQ(front.quits, std::vector<int>{0});

    EXPECT_FALSE(present(dest("Meridane")));
    EXPECT_EQ(read(dest("sunderlines")), "\x7f"
                                         "ELF the new program");
    EXPECT_EQ(permissions(dest("sunderlines")), 0755u);
    // The helper was stored without execute bits and still comes out as 0755, so the mode is not
    // simply copied from the archive. The csv below shows that ordinary files do not become
    // executable.
    EXPECT_EQ(permissions(dest("Contents/MacOS/helper")), 0755u);
    EXPECT_EQ(permissions(dest("Meridane Data Files/db/new.csv")) & 0111u, 0u);
    EXPECT_EQ(read(dest("Meridane Data Files/db/new.csv")), "a;b;c\r\n");
    EXPECT_EQ(read(dest("Meridane Data Files/readonly.txt")), "new");
    EXPECT_TRUE(std::filesystem::is_directory(dest("Meridane Data Files/maps")));
    // is_symlink looks at the link itself, not at its target. It has to hold before going on,
    // because read_symlink throws on anything that is not a link.
    ASSERT_TRUE(std::filesystem::is_symlink(dest("Meridane Data Files/map.txt")));
    EXPECT_EQ(std::filesystem::read_symlink(dest("Meridane Data Files/map.txt")), "map2.txt");
    // Reading follows the link, so the text is that of map2.txt, which stood after the link in the
    // archive.
    EXPECT_EQ(read(dest("Meridane Data Files/map.txt")), "the new map");
    EXPECT_FALSE(present(dest("__MACOSX")));

    // Eight entries are numbered but seven are reported: __MACOSX/._x is the fifth entry, and it
    // uses up its number without being shown. That is why index 4, the fifth report, reads "6 of
    // 8".
    ASSERT_EQ(front.currentFiles.size(), 7u);
    EXPECT_EQ(front.currentFiles.front(), "Current file: 1 of 8\nsunderlines\n");
    EXPECT_EQ(front.currentFiles[4], "Current file: 6 of 8\nMeridane Data Files/maps/\n");
    EXPECT_EQ(front.currentFiles.back(), "Current file: 8 of 8\nMeridane Data Files/map2.txt\n");
    // Every byte of every file counts, the link's target not.
    EXPECT_EQ(controller().progressValue(), static_cast<double>(20 + 31 + 7 + 3 + 11));
    // Nothing of the unpacking stays beside the game.
    for (const auto& [name, what] : tree(destination()))
        EXPECT_EQ(name.find(".expansion-install"), std::string::npos) << name;
}

// An archive without a single installable entry is still a success: nothing is reported as a
// current file, and the destination loses the old executable and gains nothing.
TEST_F(InstallerUnpack, OnlyResourceForksUnpackNothing)
{
    {
        ZipWriter zip(archivePath());
        zip.add("__MACOSX/", "", ZipWriter::kFolder).add("__MACOSX/._x", "fork");
        // The fork's path continues with the name of the real data folder, which must not make it
        // count as game data: the leading __MACOSX decides.
        zip.add("__MACOSX/Meridane Data Files/._y", "fork");
    }
    const std::vector<std::string> before = destinationListing();
    ASSERT_EQ(runInstallation(), 0);
    EXPECT_TRUE(front.currentFiles.empty());
    std::vector<std::string> after = destinationListing();
    std::vector<std::string> expected = before;
    // Erases elements equal to the whole string, so "Meridane Data Files" and what lies below it
    // stay in the expected list.
    std::erase(expected, "Meridane"); // the old executable goes on success
    EXPECT_EQ(after, expected);
}

TEST_F(InstallerUnpack, HalfTheProgressOfFourScreenshotsShowsTheThird)
{
    // Mixed case checks that the extension is matched without regard to case. notes.png has
    // another extension and the file called jpg has none, so neither may count as a screenshot.
    for (const char* name : {"d.Jpg", "a.jpg", "B.JPG", "c.jpg", "notes.png", "jpg"})
        write(resources() + "/Screenshots/" + name, "image");
    {
        ZipWriter zip(archivePath());
        // Two files of equal size put the progress at 1000/2000 after the first. With four
        // pictures that gives index 0.5 * 4 = 2; index 1 is passed over because no report falls
        // between 0 and one half.
        zip.add("one.bin", std::string(1000, '1')).add("two.bin", std::string(1000, '2'));
    }
    ASSERT_EQ(runInstallation(), 0);
    // By name: B.JPG, a.jpg, c.jpg, d.Jpg. At the end the fraction is 1: the last stays.
    EXPECT_EQ(front.screenshots, (std::vector<std::string>{"B.JPG@0", "c.jpg@2"}));
}

// Entries that would write outside the destination, cut names and links that leave it fail the
// installation with status 1 and "Cannot write file."; nothing is unpacked, the base game stays
// as it was and nothing appears outside.
TEST_F(InstallerUnpack, RefusedEntriesFailAndWriteNothingOutside)
{
    // A sibling of the destination, which is temp/game. From "Meridane Data Files", the target
    // "../../outside" goes up to game, then to temp, and so arrives here.
    const std::string outside = temp / "outside";
    const std::string longName(256, 'n');
    const std::string longestName(255, 'n');
    std::string deep;
    // Each round adds 201 bytes, so the loop stops at 6 * 201 = 1206. Every part is 200 bytes,
    // under the limit of 255 for one name, so only the total length can be refused.
    while (deep.size() < 1030)
        deep += std::string(200, 'd') + "/";
    const struct {
        const char* name;
        std::function<void(ZipWriter&)> entries;
        // Null where the plain base game will do. It runs before the snapshot, so links that it
        // places belong to the expected tree.
        std::function<void()> prepare;
        std::vector<std::string> absent; // relative to the temporary folder
        // Refusal is the normal outcome in this table; a row has to say false to be expected to
        // succeed.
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
             // The entry's name has no ".." and looks harmless as text. Only following the link
             // already on disk shows that the file would land outside.
             std::filesystem::create_directory_symlink(outside, dest("Meridane Data Files/ext"));
         },
         {"outside/x"}},
        {"a file that is a link leading out",
         [](ZipWriter& z) { z.add("Meridane Data Files/out.txt", "x"); },
         [&] {
             std::filesystem::create_directories(outside);
             // The link's target does not exist, so opening the entry's path for writing would
             // create victim.txt outside; its absence is checked after the run.
             std::filesystem::create_symlink(outside + "/victim.txt",
                                             dest("Meridane Data Files/out.txt"));
         },
         {"outside/victim.txt"}},
        {"a link through a link that leads out",
         [](ZipWriter& z) { z.add("Meridane Data Files/in", "ext/secret", ZipWriter::kLink); },
         [&] {
             std::filesystem::create_directories(outside);
             // The new link's target, ext/secret, stays inside as text but leads through this link
             // to outside/secret, so the target has to be resolved and not just read.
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
             // The 6 stands for "/game/". The loop ends once the full path has at least 1000
             // bytes, and the 30 more of the file name bring it to 1030 or above, past 1023
             // however long the temporary path is.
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
        // Taken after prepare(), otherwise the links it made would look like changes made by the
        // installer.
        const auto before = tree(destination());
        {
            ZipWriter zip(archivePath());
            c.entries(zip);
            // A good entry follows the refused one. In failing cases the tree comparison shows
            // that it was not installed either; in the passing case its text shows that the rest
            // was unpacked.
            zip.add("Meridane Data Files/good.txt", "unpacked");
            zip.close();
            ASSERT_TRUE(zip.ok()) << c.name;
        }
        RecordingFront recorder;
        const int status = installAlone(recorder);

        EXPECT_EQ(status, c.fails ? 1 : 0) << c.name;
        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        if (c.fails) {
            EXPECT_EQ(recorder.alerts[0].kind, AlertKind::Critical) << c.name;
            EXPECT_EQ(recorder.alerts[0].title, "Installation failed") << c.name;
            EXPECT_EQ(recorder.alerts[0].message, "Cannot write file.") << c.name;
            EXPECT_EQ(tree(destination()), before) << c.name;
        } else {
            EXPECT_EQ(read(dest("Meridane Data Files/good.txt")), "unpacked") << c.name;
        }
        for (const std::string& path : c.absent)
            EXPECT_FALSE(present(temp / path)) << c.name << ": " << path;
        EXPECT_FALSE(present(temp / "abs")) << c.name;
        // An absolute name taken literally would land in the root of the file system, so that is
        // looked at as well as the temporary folder.
        EXPECT_FALSE(present("/abs")) << c.name;
        // Only some cases create the folder, and is_empty throws on a path that does not exist.
        if (std::filesystem::exists(outside)) {
            EXPECT_TRUE(std::filesystem::is_empty(outside)) << c.name;
        }
    }
}

TEST_F(InstallerUnpack, ALinkNeverReplacesAFolder)
{
    write(dest("Meridane Data Files/keep/inside.txt"), "kept");
    write(dest("Meridane Data Files/keep2"), "the earlier file");
    const auto before = tree(destination());
    {
        ZipWriter zip(archivePath());
        // The order matters: this link replaces a file and succeeds, so there is something to undo
        // when the next one meets a folder.
        zip.add("Meridane Data Files/keep2", "keep/inside.txt", ZipWriter::kLink);
        zip.add("Meridane Data Files/keep", "elsewhere", ZipWriter::kLink);
    }
    EXPECT_EQ(runInstallation(), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(dest("Meridane Data Files/keep")));
    // The link made before it is taken back and the file it replaced put back.
    EXPECT_EQ(tree(destination()), before);
    ASSERT_EQ(front.alerts.size(), 1u);
    EXPECT_EQ(front.alerts[0].message, "Cannot write file.");
}

TEST_F(InstallerUnpack, FailureMessagesFollowTheErrorCode)
{
    const struct {
        const char* name;
        std::function<void()> archive;
        // The free space reported once the first file has been announced; until then the case runs
        // with kPlenty. The two blocker cases fix the boundary: with 1048577 bytes left the
        // message blames the writing, with 1048576 it blames the space.
        std::uint64_t freeAtTheEnd;
        const char* message;
        std::vector<std::string> notWritten;
    } cases[] = {
        {"no archive", [] {}, kPlenty, "Error reading media.", {}},
        // The files before it are in place already when the folder turns up: they go back.
        {"a file that cannot be written, space left",
         [&] {
             ZipWriter(archivePath())
                 .add("sunderlines", "program", ZipWriter::kExecutable)
                 .add("Meridane Data Files/old.txt", "new")
                 .add("Meridane Data Files/blocker", "x")
                 .add("after", "a");
         },
         1048577,
         "Cannot write file.",
         {"sunderlines", "after"}},
        {"a file that cannot be written, 1 MB left",
         [&] {
             ZipWriter(archivePath()).add("Meridane Data Files/blocker", "x").add("after", "a");
         },
         1048576,
         "Not enough free space.",
         {"after"}},
        {"damaged data",
         [&] {
             ZipWriter(archivePath())
                 .add("first", "1")
                 .addDamaged("damaged", "bytes")
                 .add("after", "a");
         },
         kPlenty,
         "Error reading media. The entry \"damaged\" is damaged.",
         {"first", "damaged", "after"}},
        {"an entry that cannot be opened stops at once",
         [&] {
             ZipWriter(archivePath()).add("first", "1").add("second", "2").add("third", "3");
             // Spoil the second entry's local header.
             std::string bytes = read(archivePath());
             // Searching from offset 4 skips the first entry's local header signature at offset 0,
             // so the match is the second entry's header.
             const std::size_t second = bytes.find("PK\x03\x04", 4);
             ASSERT_NE(second, std::string::npos);
             // One signature byte is enough to make the header invalid. The central directory at
             // the end is untouched, so the entry is still listed and the message can name it.
             bytes[second + 2] = 0;
             write(archivePath(), bytes);
         },
         kPlenty,
         "Error reading media. The entry \"second\" is damaged.",
         {"first", "second", "third"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(destination());
        // The first case needs the archive to be missing, and the others must not inherit the one
        // before.
        std::filesystem::remove(archivePath());
        makeBaseGame();
        write(dest("Meridane Data Files/old.txt"), "old");
        std::filesystem::permissions(dest("Meridane Data Files/old.txt"),
                                     std::filesystem::perms::owner_read);
        // A folder stands where the archive has a file of that name, which is what makes the write
        // fail.
        std::filesystem::create_directories(dest("Meridane Data Files/blocker"));
        const auto before = tree(destination());
        c.archive();
        RecordingFront recorder;
        std::uint64_t free = kPlenty;
        // Both lambdas share the local variable: the first announced file lowers it, and later
        // queries see the lower value. In the case without an archive it simply stays at kPlenty.
        recorder.onCurrentFile = [&] { free = c.freeAtTheEnd; };
        const int status = installAlone(
            recorder, [&](const std::string&) { return std::optional<std::uint64_t>(free); });

        EXPECT_EQ(status, 1) << c.name;
        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        EXPECT_EQ(recorder.alerts[0].title, "Installation failed") << c.name;
        EXPECT_EQ(recorder.alerts[0].message, c.message) << c.name;
        EXPECT_EQ(tree(destination()), before) << c.name;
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
    const auto before = tree(destination());
    // The front cancels at its second poll. The count is still 2 afterwards, so nobody asked again
    // once the answer was given, and the player's own cancel raises no alert.
    front.cancelAtPoll = 2;
    EXPECT_EQ(runInstallation(), 1);
    EXPECT_EQ(front.quits, std::vector<int>{1});
    EXPECT_EQ(front.polls, 2);
    EXPECT_TRUE(front.alerts.empty());
    EXPECT_FALSE(controller().archiveOpen());
    // Nothing is put in place, and what was unpacked beside the game is gone.
    EXPECT_EQ(tree(destination()), before);
}

// An archive with a damaged entry, a cut end or names that cannot be installed as they are fails
// before anything of the base game is touched: its program stays, no new file appears, and the
// message names the fault.
TEST_F(InstallerUnpack, AFaultyArchiveLeavesTheBaseGameAsItWas)
{
    // Runs of a byte, so that it deflates like a program does.
    std::string program(200000, '\0');
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < program.size(); ++i) {
        // A new value every fourth byte gives 50000 runs of four equal bytes. The fixed seed makes
        // the same program in every run, and the top byte is used because the low bits of such a
        // generator vary least.
        if (i % 4 == 0)
            state = state * 1103515245u + 12345u;
        program[i] = static_cast<char>(state >> 24);
    }
    const std::string damaged = "Error reading media. The entry \"sunderlines\" is damaged.";
    const std::string cut = "Error reading media. The archive is cut short.";
    // Cuts the archive's last bytes.
    const auto shorten = [this](std::size_t bytes) {
        std::string archive = read(archivePath());
        archive.resize(archive.size() - bytes);
        write(archivePath(), archive);
    };
    const struct {
        const char* name;
        // Null stands for the default program entry that the loop adds; a case that has its own
        // function must add "sunderlines" itself if it wants one.
        std::function<void(ZipWriter&)> entries;
        // Runs on the finished file after the writer is gone, for damage that cannot be made while
        // writing.
        std::function<void()> afterwards;
        std::string message;
        // The archive's end record states the length of its comment. Cutting one byte leaves 8 of
        // the 9 bytes of "a comment", which has to be noticed although the record itself is whole.
        const char* comment = nullptr;
    } cases[] = {
        {"a checksum that does not match",
         [](ZipWriter& z) { z.addDamaged("sunderlines", "the new program"); }, nullptr, damaged},
        {"stored data that ends early",
         [&](ZipWriter& z) { z.addCut("sunderlines", program, 1000, false); }, nullptr, damaged},
        {"deflated data that ends early",
         [&](ZipWriter& z) { z.addCut("sunderlines", program, program.size() - 400, true); },
         nullptr, damaged},
        {"400 bytes flipped in the program",
         [&](ZipWriter& z) { z.add("sunderlines", program, ZipWriter::kExecutable); },
         [&] {
             std::string archive = read(archivePath());
             // The first match is the name in the entry's local header, as the central directory
             // comes last; 11 is the length of the name. The bytes from 100 to 499 past it are
             // then inverted, which changes every one of them.
             const std::size_t data = archive.find("sunderlines", 30) + 11;
             for (std::size_t i = data + 100; i < data + 500; ++i)
                 archive[i] = static_cast<char>(~archive[i]);
             write(archivePath(), archive);
         },
         damaged},
        {"the archive one byte short", nullptr, [&] { shorten(1); }, cut},
        {"the archive two bytes short", nullptr, [&] { shorten(2); }, cut},
        {"its comment cut short", nullptr, [&] { shorten(1); }, cut, "a comment"},
        {"two entries of one name",
         [](ZipWriter& z) {
             z.add("sunderlines", "first", ZipWriter::kExecutable)
                 .add("sunderlines", "second", ZipWriter::kExecutable);
         },
         nullptr, "Error reading media. Two entries are named \"sunderlines\"."},
        {"two names of one place",
         [](ZipWriter& z) { z.add("Meridane Data Files//db/new.csv", "x"); }, nullptr,
         "Error reading media. Two entries are named \"Meridane Data Files//db/new.csv\"."},
        {"a backslash in a name", [](ZipWriter& z) { z.add("Meridane Data Files\\map.txt", "x"); },
         nullptr,
         "Error reading media. The entry \"Meridane Data Files\\map.txt\" has a backslash in its "
         "name."},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(destination());
        makeBaseGame();
        write(dest("Meridane Data Files/map.txt"), "old map");
        const auto before = tree(destination());
        {
            ZipWriter zip(archivePath());
            // This entry is also the partner of the case with the doubled slash: both names lead
            // to the same file.
            zip.add("Meridane Data Files/db/new.csv", "a;b")
                .add("Meridane Data Files/map.txt", "new");
            if (c.entries)
                c.entries(zip);
            else
                zip.add("sunderlines", program, ZipWriter::kExecutable);
            zip.add("Meridane Data Files/after.txt", "after");
            zip.close(c.comment);
            ASSERT_TRUE(zip.ok()) << c.name;
        }
        if (c.afterwards)
            c.afterwards();
        RecordingFront recorder;
        const int status = installAlone(recorder);

        EXPECT_EQ(status, 1) << c.name;
        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        EXPECT_EQ(recorder.alerts[0].title, "Installation failed") << c.name;
        EXPECT_EQ(recorder.alerts[0].message, c.message) << c.name;
        EXPECT_EQ(tree(destination()), before) << c.name;
    }
}

// A player who keeps the data folder on another disk, linked from the game's folder, gets the
// data installed through the link; a link inside it that leads out is still refused.
TEST_F(InstallerUnpack, ADataFolderLinkedFromElsewhereIsWrittenThroughIt)
{
    const std::string elsewhere = temp / "disk2/Meridane Data Files";
    const std::string outside = temp / "outside";
    const struct {
        const char* name;
        std::function<void(ZipWriter&)> entries;
        bool fails;
    } cases[] = {
        {"the data through the link",
         [](ZipWriter& z) {
             z.add("Meridane Data Files/map.txt", "map2.txt", ZipWriter::kLink)
                 .add("Meridane Data Files/map2.txt", "the new map");
         },
         false},
        {"a link inside it that leads out",
         [](ZipWriter& z) { z.add("Meridane Data Files/ext/x", "x"); }, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(destination());
        // remove_all deletes a link without following it, so clearing the destination leaves the
        // data folder behind and it has to be removed separately.
        std::filesystem::remove_all(temp / "disk2");
        std::filesystem::remove_all(outside);
        // The base game is laid out by hand, because here "Meridane Data Files" must be a link and
        // not a folder.
        std::filesystem::create_directories(destination());
        std::filesystem::create_directories(outside);
        write(dest("Meridane"), "old program");
        write(elsewhere + "/map.txt", "old map");
        std::filesystem::create_directory_symlink(outside, elsewhere + "/ext");
        std::filesystem::create_directory_symlink(elsewhere, dest("Meridane Data Files"));
        const auto before = tree(destination());
        // A second snapshot is needed because the destination's tree shows the data folder as one
        // link and not what lies behind it.
        const auto dataBefore = tree(elsewhere);
        {
            ZipWriter zip(archivePath());
            zip.add("sunderlines", "program", ZipWriter::kExecutable)
                .add("Meridane Data Files/db/new.csv", "a;b");
            c.entries(zip);
            zip.close();
            ASSERT_TRUE(zip.ok()) << c.name;
        }
        RecordingFront recorder;
        const int status = installAlone(recorder);

        ASSERT_EQ(recorder.alerts.size(), 1u) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(outside)) << c.name;
        if (c.fails) {
            EXPECT_EQ(status, 1) << c.name;
            EXPECT_EQ(recorder.alerts[0].message, "Cannot write file.") << c.name;
            EXPECT_EQ(tree(destination()), before) << c.name;
            EXPECT_EQ(tree(elsewhere), dataBefore) << c.name;
            continue;
        }
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(recorder.alerts[0].title, "Installation complete!") << c.name;
        EXPECT_EQ(read(dest("sunderlines")), "program") << c.name;
        EXPECT_EQ(read(elsewhere + "/db/new.csv"), "a;b") << c.name;
        EXPECT_EQ(std::filesystem::read_symlink(elsewhere + "/map.txt"), "map2.txt") << c.name;
        EXPECT_EQ(read(dest("Meridane Data Files/map.txt")), "the new map") << c.name;
        // Nothing of the unpacking stays on either disk.
        std::vector<std::string> names;
        for (const auto& [name, what] : tree(elsewhere))
            names.push_back(name);
        EXPECT_EQ(names,
                  (std::vector<std::string>{"db", "db/new.csv", "ext", "map.txt", "map2.txt"}))
            << c.name;
        EXPECT_EQ(tree(destination()).size(), 2u) << c.name; // the data folder's link, the program
    }
}

} // namespace

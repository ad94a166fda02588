/*
 * Checks the installer's text functions on tables of inputs, then steps the controller through its
 * stages within the test process. The stage tests write the resources they need, start the
 * controller at the destination folder and press Continue until the stage in question. Those that
 * loop over cases make a new front and controller each time, because the fixture keeps a single
 * controller for a whole test. Results are read from the controller, the front's records and the
 * files on disk.
 */
#include "installer_fixture.h"
#include "rich_text.h"

#include <string>
#include <vector>

using installer::Controller;

namespace {

TEST(InstallerTexts, SpaceTextsSwitchToGigabytesAbove1024Megabytes)
{
    // The required space counts whole megabytes: 1025 * mb - 1 is still 1024 MB, and one byte more
    // makes 1025 MB, which prints as 1025 / 1024 = 1.00 GB. The free space is in gigabytes even at
    // 0.
    constexpr std::uint64_t mb = 1048576;
    const struct {
        std::uint64_t bytes;
        const char* required;
        const char* free;
    } cases[] = {
        {0, "Required disk space: 0 MB", "Free disk space: 0.00 GB"},
        {1024 * mb, "Required disk space: 1024 MB", "Free disk space: 1.00 GB"},
        {1025 * mb - 1, "Required disk space: 1024 MB", "Free disk space: 1.00 GB"},
        {1025 * mb, "Required disk space: 1.00 GB", "Free disk space: 1.00 GB"},
        {1536 * mb, "Required disk space: 1.50 GB", "Free disk space: 1.50 GB"},
        // Beyond 32 bits.
        {std::uint64_t(6) << 30, "Required disk space: 6.00 GB", "Free disk space: 6.00 GB"},
        {std::uint64_t(3) << 40, "Required disk space: 3072.00 GB", "Free disk space: 3072.00 GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(installer::requiredSpaceText(c.bytes), c.required) << c.bytes;
        EXPECT_EQ(installer::freeSpaceText(c.bytes), c.free) << c.bytes;
    }
}

TEST(InstallerTexts, TheParentFolderIsThePathLessItsLastComponent)
{
    // Trailing and doubled slashes count as one separator, the root is its own parent, and a bare
    // name has an empty parent rather than a dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b", "/a"}, {"/a/b/", "/a"}, {"/a", "/"},     {"/", "/"},
        {"a", ""},      {"a/b", "a"},    {"/a//b", "/a"}, {"", ""},
    };
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(installer::deletingLastPathComponent(path), parent) << path;
}

TEST(InstallerTexts, RichTextLosesItsControlWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({\rtf1\ansi{\fonttbl\f0\fswiss Helvetica;}{\colortbl;\red255\green0\blue0;}
\f0\fs24 \cf0 Read me\par
Second line\line third\tab tabbed}
)",
         "Read me\nSecond line\nthird\ttabbed"},
        {R"({\rtf1 Escaped \\ \{braces\} and caf\'e9})", "Escaped \\ {braces} and caf\xC3\xA9"},
        {R"({\rtf1{\*\generator Some Writer;}{\info{\title Hidden}}Shown})", "Shown"},
        // The space after a word belongs to it; \uc0 means no fallback character follows.
        {R"({\rtf1 Euro \u8364? sign, \uc0\u8364 none})",
         "Euro \xE2\x82\xAC sign, \xE2\x82\xACnone"},
        {R"({\rtf1 {\b bold} plain\~space})", "bold plain space"},
        // Damaged text ends without a crash.
        {R"({\rtf1 unfinished \'4)", "unfinished 4"},
        {"}}}{\\", ""},
        {"plain text", "plain text"},
    };
    for (const auto& [rtf, text] : cases)
        EXPECT_EQ(installer::plainTextFromRtf(rtf), text) << rtf;
}

class InstallerStages : public InstallerTest {};

TEST_F(InstallerStages, MissingTextsTakeTheirStagesOutOfTheWay)
{
    // Stage 1 shows the read-me and stage 2 the licence, so a missing read-me leaves 0, 2, 3.
    const struct {
        bool readme;
        bool license;
        std::vector<int> stages;
    } cases[] = {
        {true, true, {0, 1, 2, 3}},
        {false, true, {0, 2, 3}},
        {true, false, {0, 1, 3}},
        {false, false, {0, 3}},
    };
    for (const auto& c : cases) {
        // Clears the texts of the case before, which would otherwise bring their stages back.
        std::filesystem::remove_all(resources());
        std::filesystem::create_directories(resources());
        if (c.readme)
            write(resources() + "/Readme.txt", "the read-me");
        if (c.license)
            write(resources() + "/License.txt", "the licence");
        RecordingFront recorder;
        Controller controller(recorder, resources());
        controller.applicationDidFinishLaunching(destination());
        while (controller.currentStage() < Controller::kDestination)
            controller.onContinueButton();
        EXPECT_EQ(recorder.stages, c.stages) << c.readme << c.license;
        EXPECT_EQ(controller.readMeText(), c.readme ? "the read-me" : "");
        EXPECT_EQ(controller.licenseText(), c.license ? "the licence" : "");
    }
}

TEST_F(InstallerStages, RichTextComesBeforePlainText)
{
    // Both forms of the read-me exist, with different words to tell which was taken; the licence
    // has only the plain form and shows the fallback. The closing \par gives the newline expected
    // below.
    write(resources() + "/Readme.rtf", R"({\rtf1\ansi{\fonttbl\f0 Times;}\f0 From rich text\par})");
    write(resources() + "/Readme.txt", "from plain text");
    write(resources() + "/License.txt", "plain licence");
    controller().applicationDidFinishLaunching(destination());
    controller().onContinueButton();
    controller().onContinueButton();
    EXPECT_EQ(controller().readMeText(), "From rich text\n");
    EXPECT_EQ(controller().licenseText(), "plain licence");
}

TEST_F(InstallerStages, TheDestinationStageAddsUpTheArchive)
{
    ZipWriter zip(archivePath());
    // 3 MB, 1 MB + 7 and the 100 bytes of the __MACOSX entry make 4 * 1048576 + 107. That entry
    // counts in the list and the total, and the 107 bytes vanish from the text, which shows whole
    // megabytes.
    zip.addGenerated("a.bin", 3 * 1048576, 1).addGenerated("b/c.bin", 1048576 + 7, 2);
    zip.add("__MACOSX/._a.bin", std::string(100, 'x'));
    zip.close();
    ASSERT_TRUE(zip.ok());
    // Set before the controller is made, so that even its first query gets this figure.
    freeBytes = std::uint64_t(5) << 30;

    reachDestination();
    const Controller& c = controller();
    ASSERT_TRUE(c.archiveOpen());
    ASSERT_EQ(c.filesList().size(), 3u);
    EXPECT_EQ(c.filesList()[1].name, "b/c.bin");
    EXPECT_EQ(c.filesList()[1].size, 1048576u + 7);
    EXPECT_EQ(c.totalSize(), 4u * 1048576 + 107);
    EXPECT_EQ(c.reqSpaceText(), "Required disk space: 4 MB");
    EXPECT_EQ(c.freeSpaceText(), "Free disk space: 5.00 GB");
    // The volume asked about is that of the destination's parent folder.
    ASSERT_FALSE(queriedFolders.empty());
    EXPECT_EQ(queriedFolders.back(), temp.path());
}

TEST_F(InstallerStages, DestinationChecksAlertInOrder)
{
    const std::string space = "Not enough free space on selected volume. Please free some space "
                              "or select a different location.";
    const std::string noData = "Chosen folder does not contain earlier version of the game. "
                               "Please choose the location where the game is installed.";
    const std::string noProgram = "Chosen folder does not contain the executable of earlier "
                                  "version of the game. Please choose the location where the game "
                                  "is installed.";
    enum Base {
        None,
        DataOnly,
        DataAndExecutable,
        DataAndBundle
    };
    const struct {
        const char* name;
        std::int64_t freeLessTotal; // free bytes minus the archive's total
        Base base;
        std::vector<std::string> alerts;
        bool passes;
    } cases[] = {
        {"free space equal to the total is too little", 0, DataAndExecutable, {space}, false},
        {"one byte more passes", 1, DataAndExecutable, {}, true},
        // Cut to 32 bits, this free space would be 10 bytes.
        {"free space beyond 32 bits passes",
         (std::int64_t(1) << 32) - 4990,
         DataAndExecutable,
         {},
         true},
        {"too little space and no data folder: two alerts, space first",
         -5,
         None,
         {space, noData},
         false},
        {"no data folder", 1000, None, {noData}, false},
        {"no executable", 1000, DataOnly, {noProgram}, false},
        {"the old executable alone passes", 1000, DataAndExecutable, {}, true},
        {"the bundle alone passes", 1000, DataAndBundle, {}, true},
    };
    for (const auto& c : cases) {
        // A passing case changes the destination, so each case starts with an empty one.
        std::filesystem::remove_all(destination());
        std::filesystem::create_directories(destination());
        if (c.base != None)
            makeBaseGame(c.base == DataAndExecutable, c.base == DataAndBundle);
        ZipWriter zip(archivePath());
        zip.add("Meridane Data Files/new.txt", std::string(5000, 'n'));
        zip.close();

        RecordingFront recorder;
        // Still 0 while the stages advance, and filled in before the last Continue. The case of
        // one byte more passes only if that press asks for the free space again.
        std::uint64_t total = 0;
        Controller controller(recorder, resources(), [&](const std::string&) {
            // The unsigned sum wraps to the right figure for a negative difference: 5000 + (-5)
            // gives 4995. With 2^32 - 4990 it gives 2^32 + 10.
            return std::optional<std::uint64_t>(total + c.freeLessTotal);
        });
        recorder.controller = &controller;
        controller.applicationDidFinishLaunching(destination());
        while (controller.currentStage() < Controller::kDestination)
            controller.onContinueButton();
        total = controller.totalSize();
        ASSERT_EQ(total, 5000u);
        controller.onContinueButton();

        // A run that passes shows one alert beyond the listed ones, which is taken off the count;
        // a refused one shows just those listed.
        EXPECT_EQ(recorder.alertMessages().size() - (c.passes ? 1 : 0), c.alerts.size()) << c.name;
        for (std::size_t i = 0; i < c.alerts.size() && i < recorder.alerts.size(); ++i) {
            EXPECT_EQ(recorder.alerts[i].title, "Warning") << c.name;
            EXPECT_EQ(recorder.alerts[i].message, c.alerts[i]) << c.name;
        }
        if (c.passes) {
            EXPECT_TRUE(controller.finished()) << c.name;
            EXPECT_EQ(controller.exitStatus(), 0) << c.name;
            EXPECT_EQ(read(dest("Meridane Data Files/new.txt")).size(), 5000u) << c.name;
        } else {
            // A refusal keeps the controller at the destination stage, where another folder can be
            // chosen, and writes nothing.
            EXPECT_FALSE(controller.finished()) << c.name;
            EXPECT_EQ(controller.currentStage(), Controller::kDestination) << c.name;
            EXPECT_FALSE(present(dest("Meridane Data Files/new.txt"))) << c.name;
        }
    }
}

TEST_F(InstallerStages, BrowseChangesTheDestinationAndItsSpaceTexts)
{
    makeBaseGame();
    reachDestination();
    const std::string other = temp / "elsewhere/game";
    std::filesystem::create_directories(other);
    freeBytes = std::uint64_t(2) << 30;
    // With 0 the listed folder is ignored; with 1 it becomes the destination and the space is
    // asked for again. freeBytes changed above, so 2.00 GB shows that the text is fresh.
    controller().openPanelDidEnd(0, {other});
    EXPECT_EQ(controller().destinationText(), destination());
    controller().openPanelDidEnd(1, {other});
    EXPECT_EQ(controller().destinationText(), other);
    EXPECT_EQ(controller().freeSpaceText(), "Free disk space: 2.00 GB");
    EXPECT_EQ(queriedFolders.back(), temp / "elsewhere");
    // The checks go by the chosen folder, which holds no game.
    controller().onContinueButton();
    // The old destination holds the base game and would have passed, so the alert proves that the
    // new folder was checked.
    ASSERT_EQ(front.alerts.size(), 1u);
    EXPECT_EQ(controller().currentStage(), Controller::kDestination);
}

TEST_F(InstallerStages, CancelEndsWithStatusOneFromAnyStage)
{
    write(resources() + "/Readme.txt", "r");
    for (int stage = Controller::kWelcome; stage <= Controller::kDestination; ++stage) {
        RecordingFront recorder;
        Controller controller(recorder, resources());
        controller.applicationDidFinishLaunching(destination());
        // Less-than rather than not-equal, because a stage without a text is skipped: there is no
        // licence here, so asking for stage 2 stops at 3.
        while (controller.currentStage() < stage)
            controller.onContinueButton();
        controller.onCancelButton();
        EXPECT_TRUE(controller.finished());
        EXPECT_EQ(recorder.quits, std::vector<int>{1}) << stage;
        EXPECT_FALSE(controller.archiveOpen());
        // Nothing moves after the end.
        controller.onContinueButton();
        EXPECT_EQ(recorder.quits.size(), 1u);
    }
}

} // namespace

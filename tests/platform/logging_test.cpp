/*
 * Checks how loggers choose their level from preferences, how log lines and platform errors are
 * worded, and how values are read from two layers of preferences. The Preferences fixture writes
 * both layers into a temporary folder and points the process-wide readers at them; a logger made
 * afterwards takes its level from there, so use has to come before the logger. LogCapture collects
 * the resulting lines, which tests filter by the logger's short name where other loggers may write
 * as well.
 */
#include "platform/host/property_list.h"
#include "platform/host/user_defaults.h"
#include "platform/support/logging.h"
#include "platform/support/os_except.h"
#include "platform/support/prefs.h"
#include "platform/support/xj_assert.h"
#include "platform/win32/paths.h"

#include "log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Points the preference reader at files of the test: the application's preferences and the
// defaults profile, each given as text (empty: no such file).
class Preferences : public ::testing::Test {
protected:
    // Both readers are shared by the whole process, so each call sets both layers and nothing
    // stays from an earlier case. The path "none" is never written and stands for missing
    // preferences; a null filename switches the defaults profile off.
    void use(const std::string& applicationPrefs, const std::string& defaultsBody)
    {
        host::UserDefaults::standard().setPath(
            applicationPrefs.empty() ? folder_ / "none"
                                     : folder_.write("preferences", applicationPrefs));
        if (defaultsBody.empty()) {
            Korva::myPrefs().setDefaultsFilename(nullptr);
        } else {
            // The body goes into the dictionary as it is, so callers pass finished key and value
            // elements.
            std::string path =
                folder_.write("defaults.plist",
                              "<plist version=\"1.0\"><dict>" + defaultsBody + "</dict></plist>");
            Korva::myPrefs().setDefaultsFilename(path.c_str());
        }
    }
    // Leaves no reader pointing into the folder, which is removed after this when the fixture is
    // destroyed.
    void TearDown() override
    {
        host::UserDefaults::standard().setPath(folder_ / "none");
        Korva::myPrefs().setDefaultsFilename(nullptr);
    }

    // Which of the four levels a fresh logger writes.
    static std::string levelsWritten(const char* domain, const char* subName, int defaultLevel)
    {
        // Installed before the logger is made, so the lines of all four calls are caught.
        LogCapture log;
        Korva::Logging logger(domain, subName, defaultLevel);
        logger.debug("d");
        logger.info("i");
        logger.warn("w");
        logger.error("e");
        // Lines of other loggers, such as the preference reader's, are skipped by this tag.
        const std::string tag = "[" + logger.shortName() + "]";
        std::string written;
        for (const std::string& line : log.lines())
            if (line.find(tag) != std::string::npos)
                written += line.substr(0, 1);
        return written;
    }

    TempFolder folder_;
};

std::string loggingSection(const std::string& entries)
{
    return "<key>logging</key><dict>" + entries + "</dict>";
}

} // namespace

TEST(Logging, ShortNamesDropTheDomainAndKeepSourceFileNames)
{
    struct Case {
        const char* full;
        const char* shortName;
    };
    // The name is what follows the last dot, unless that is a source file ending, which keeps the
    // part before it: code.window.cpp gives window.cpp, but CardSettings.info gives info. A name
    // that has nothing before its ending stays whole.
    const Case cases[] = {
        {"code.window.cpp", "window.cpp"},
        {"code.prefs.h", "prefs.h"},
        {"code.gl_view.mm", "gl_view.mm"},
        {"net.meridane.platform.assert", "assert"},
        {"CardSettings.info", "info"},
        {"memory_hash.cpp", "memory_hash.cpp"},
        {"plain", "plain"},
        {".cpp", ".cpp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Korva::Logging::shortNameOf(c.full), c.shortName) << c.full;
}

TEST_F(Preferences, LoggerLevelsComeFromTheLoggingSection)
{
    struct Case {
        const char* what;
        std::string applicationPrefs;
        std::string defaults;
        const char* domain;
        const char* subName;
        int defaultLevel;
        const char* written; // first letters of the lines: D, I, W, E
    };
    // Levels run from 1 for debug to 4 for error, and a logger writes its own level and those
    // above it. Its own key wins over "default", which wins over the level given in the
    // constructor. Level 5 lies above errors and silences all; 0 does so too, and a word has the
    // same effect as 0.
    const std::vector<Case> cases = {
        {"no preferences: errors only", "", "", "code", "window.cpp", 4, "E"},
        {"card settings default to info", "", "", "CardSettings", "info", 2, "IWE"},
        {"default 1 opens every level", "", loggingSection("<key>default</key><string>1</string>"),
         "code", "window.cpp", 4, "DIWE"},
        {"own key wins over default", "",
         loggingSection(
             "<key>default</key><string>1</string><key>window.cpp</key><string>3</string>"),
         "code", "window.cpp", 4, "WE"},
        {"default does not touch an own key of another logger", "",
         loggingSection(
             "<key>default</key><string>2</string><key>other.cpp</key><string>1</string>"),
         "code", "window.cpp", 4, "IWE"},
        {"level 5 silences", "", loggingSection("<key>default</key><string>5</string>"), "code",
         "window.cpp", 4, ""},
        {"level 0 silences, errors too", "",
         loggingSection("<key>window.cpp</key><string>0</string>"), "code", "window.cpp", 4, ""},
        {"a word silences", "", loggingSection("<key>window.cpp</key><string>verbose</string>"),
         "code", "window.cpp", 4, ""},
        {"the application's preferences come first", "[logging]\nwindow.cpp = 2\n",
         loggingSection("<key>window.cpp</key><string>4</string>"), "code", "window.cpp", 4, "IWE"},
        {"assert logger by its short name", "",
         loggingSection("<key>default</key><string>5</string><key>assert</key><string>3</string>"),
         "net.meridane.platform.assert", nullptr, 4, "WE"},
    };
    for (const Case& c : cases) {
        // Set up before the logger is made inside levelsWritten; one made earlier could have read
        // the previous case's level.
        use(c.applicationPrefs, c.defaults);
        EXPECT_EQ(levelsWritten(c.domain, c.subName, c.defaultLevel), c.written) << c.what;
    }
}

TEST_F(Preferences, LinesCarryTheLevelWordAndTheShortName)
{
    use("", loggingSection("<key>default</key><string>1</string>"));
    LogCapture log;
    Korva::Logging logger("code", "window.cpp", 4);
    logger.debug("size %dx%d", 1024, 768);
    logger.info("open");
    logger.warn("late");
    logger.error("%s", "broken");
    logger.warn(std::runtime_error("slow"));
    logger.error(Korva::osExcept("Unable to create OpenGL context.", -1));
    // An exception is written as its type name, a colon and its what text. For osExcept that text
    // already ends with the code, hence the (-1).
    const std::vector<std::string> expected = {
        "DEBUG [window.cpp] size 1024x768",
        "INFO [window.cpp] open",
        "WARNING [window.cpp] late",
        "ERROR [window.cpp] broken",
        "WARNING [window.cpp] std::runtime_error:slow",
        "ERROR [window.cpp] Korva::osExcept:Unable to create OpenGL context. (-1)",
    };
    // The preference reader may have its own say on its first use; only this logger counts.
    std::vector<std::string> mine;
    for (const std::string& line : log.lines())
        if (line.find("[window.cpp]") != std::string::npos)
            mine.push_back(line);
    EXPECT_EQ(mine, expected);
}

TEST_F(Preferences, LongMessagesAreCutAtTheBuffer)
{
    use("", "");
    LogCapture log;
    Korva::Logging logger("code", "window.cpp", 4);
    logger.error("%s", std::string(10000, 'x').c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    // The message is cut to 3999 characters, which with the terminator fill 4000. The level word
    // and the short name are not counted in this.
    EXPECT_EQ(log.lines()[0], "ERROR [window.cpp] " + std::string(3999, 'x'));
}

TEST_F(Preferences, TextValuesTellWhereTheyCameFrom)
{
    use("[CardSettings0]\nrenderer = soft\n",
        "<key>CardSettings0</key><dict><key>renderer</key><string>hard</string>"
        "<key>maxTexture</key><string>2048</string></dict>");
    Korva::Prefs& prefs = Korva::myPrefs();
    char buffer[16];
    // Goes in as the size of the buffer and comes back as the length of the text, so it has to be
    // set again before each call.
    int length = sizeof buffer;

    // False means the value stood in the application's own preferences. The defaults profile and
    // the caller's default both give true. Here both files have the key and "soft" wins.
    EXPECT_FALSE(prefs.get("CardSettings0", "renderer", buffer, length, "dflt", true));
    EXPECT_STREQ(buffer, "soft");
    EXPECT_EQ(length, 4);

    length = sizeof buffer;
    EXPECT_TRUE(prefs.get("CardSettings0", "maxTexture", buffer, length, "dflt", true));
    EXPECT_STREQ(buffer, "2048");

    length = sizeof buffer;
    // With the last argument false the defaults profile is not asked, so its 2048 is passed over
    // for the caller's text.
    EXPECT_TRUE(prefs.get("CardSettings0", "maxTexture", buffer, length, "dflt", false));
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(length, 4);

    length = sizeof buffer;
    EXPECT_TRUE(prefs.get("CardSettings1", "renderer", buffer, length, nullptr, true));
    EXPECT_STREQ(buffer, "dflt"); // untouched without a default text

    int number = 0;
    EXPECT_TRUE(prefs.get("CardSettings0", "maxTexture", number, 7, true));
    EXPECT_EQ(number, 2048);
    // The caller's number is used when the key is in neither file.
    EXPECT_TRUE(prefs.get("CardSettings0", "absent", number, 7, true));
    EXPECT_EQ(number, 7);
    // The key exists, so the default 7 does not step in even though the text is no number.
    EXPECT_FALSE(prefs.get("CardSettings0", "renderer", number, 7, true));
    EXPECT_EQ(number, 0); // "soft" read as a number
}

TEST_F(Preferences, CopiesNeverRunPastTheBuffer)
{
    use("[s]\nlong = abcdefghijklmnop\n", "");
    Korva::Prefs& prefs = Korva::myPrefs();
    char buffer[8] = "-------";
    // Smaller than the real array on purpose: the limit has to be the length passed in. Six bytes
    // hold five characters and the terminator.
    int length = 6;
    prefs.get("s", "long", buffer, length, nullptr, true);
    EXPECT_STREQ(buffer, "abcde");
    // A length of at least the size passed in tells the caller that the text was cut.
    EXPECT_EQ(length, 16); // the value's own length

    length = 6;
    prefs.get("s", "missing", buffer, length, "0123456789", true);
    EXPECT_STREQ(buffer, "01234");
    EXPECT_EQ(length, 10);

    // With no room not even a terminator is written, so the buffer keeps the text of the call
    // before. The last call shows that a null buffer is accepted too.
    length = 0;
    prefs.get("s", "long", buffer, length, nullptr, true);
    EXPECT_STREQ(buffer, "01234");
    prefs.get("s", "long", nullptr, length, nullptr, true);
}

TEST_F(Preferences, AMissingKeyIsAWarningOfThePreferenceReader)
{
    // The reader's logger reads its level once per process, so this runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against the child's error output, so no LogCapture is used here. The
    // child ends by _Exit, which need not flush streams, hence the flush just before it.
    EXPECT_EXIT(
        {
            use("", loggingSection("<key>prefs.cpp</key><string>3</string>"));
            char buffer[8];
            int length = sizeof buffer;
            Korva::myPrefs().get("nowhere", "nothing", buffer, length, "x", true);
            std::fflush(nullptr);
            std::filesystem::remove_all(folder_.path()); // no destructor runs after this
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "WARNING \\[prefs.cpp\\] RegException:Registry missing item");
}

TEST(PlatformErrors, TextCarriesMessageCodeAndPlace)
{
    struct Case {
        Korva::osExcept error;
        const char* text;
    };
    // The text is the message, the code in brackets and, if a file was given, its base name and
    // line. A null message counts as empty, which leaves " (9)" with its leading space.
    const Case cases[] = {
        {Korva::osExcept("Unable to capture displays.", -1, "/src/platform/shell/game_window.cpp",
                         212),
         "Unable to capture displays. (-1) game_window.cpp:212"},
        {Korva::osExcept("Cannot find a fullscreen display mode!", 0),
         "Cannot find a fullscreen display mode! (0)"},
        {Korva::osExcept("x", 3, "plain.cpp", 1), "x (3) plain.cpp:1"},
        {Korva::osExcept(nullptr, 9), " (9)"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.error.what(), c.text);

    try {
        KORVA_THROW("failed", -2020);
    } catch (const std::exception& caught) {
        // Caught by the base class, then cast, to show that the macro throws an osExcept that
        // ordinary handlers can also catch.
        const auto* platform = dynamic_cast<const Korva::osExcept*>(&caught);
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->code(), -2020);
        EXPECT_EQ(platform->file(), "logging_test.cpp");
    }
    EXPECT_STREQ(RegException().what(), "Registry missing item");
    EXPECT_STREQ(Korva::sourceFileBaseName("a/b/c.cpp"), "c.cpp");
    EXPECT_STREQ(Korva::sourceFileBaseName("c.cpp"), "c.cpp");
}

TEST_F(Preferences, AFailedAssertionLogsAndGoesOn)
{
    use("", "");
    LogCapture log;
    int handle = 40;
    const int NUM_BUFFERS_SOURCES = 32;
    XJ_assert_failed("handle < NUM_BUFFERS_SOURCES", "/src/platform/shell/sound_player.cpp", 118);
    // 40 is not below 32, so this logs the second line, with the condition's own text. The next
    // condition holds and logs nothing.
    XJ_ASSERT(handle < NUM_BUFFERS_SOURCES);
    XJ_ASSERT(handle > 0);
    bool wentOn = true;
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "ERROR [assert] handle < NUM_BUFFERS_SOURCES (sound_player.cpp:118)");
    // Only the start is compared, since the line number at the end changes whenever this file is
    // edited.
    EXPECT_EQ(
        log.lines()[1].rfind("ERROR [assert] handle < NUM_BUFFERS_SOURCES (logging_test.cpp:", 0),
        0u);
    EXPECT_TRUE(wentOn);
}

// The defaults that come with the program lie beside it and change no logger's own level.
TEST_F(Preferences, TheDefaultsBesideTheProgramKeepEveryLoggersOwnLevel)
{
    const std::string path = std::string(Korva::resourcesPath()) + "defaults.plist";
    std::optional<host::PropertyList> defaults = host::readPropertyList(path);
    // The optional is dereferenced next, so a missing or unreadable file has to end the test here,
    // with its path in the message.
    ASSERT_TRUE(defaults.has_value()) << path;
    const host::PropertyList* folders = defaults->find("dataDirs");
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->kind, host::PropertyList::Kind::Array);

    // Application preferences would come first, so they are set to a missing file and only the
    // shipped defaults can affect the levels.
    host::UserDefaults::standard().setPath(folder_ / "none");
    Korva::myPrefs().setDefaultsFilename(path.c_str());
    // Each result equals what the constructor level alone gives: 4 writes errors only, 2 adds info
    // and warnings. A "default" entry in the shipped logging section with another level would show
    // up here.
    EXPECT_EQ(levelsWritten("code", "window.cpp", 4), "E");
    EXPECT_EQ(levelsWritten("CardSettings", "info", 2), "IWE");
    EXPECT_EQ(levelsWritten("net.meridane.platform.assert", nullptr, 4), "E");
}

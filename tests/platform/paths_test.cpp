#include "platform/win32/paths.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string executableFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

} // namespace

TEST(Paths, BackslashesBecomeSlashesInPlace)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"scenarios\\save games\\autosave.qzg", "scenarios/save games/autosave.qzg"},
        {"db/parties\\x.csv", "db/parties/x.csv"},
        {"\\\\", "//"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        Windows::ConvertBackslashToSlash(text.data());
        EXPECT_EQ(text, c.out);
    }
    Windows::ConvertBackslashToSlash(nullptr);
}

TEST(Paths, BundleAndResourcesAreBesideTheProgram)
{
    EXPECT_EQ(Korva::bundlePath(), executableFolder());
    EXPECT_EQ(Korva::resourcesPath(), executableFolder() + "resources/");
    EXPECT_EQ(Korva::resourcesPath(), Korva::resourcesPath());
}

TEST(Paths, NamesAreFoundWithoutRegardToLetterCase)
{
    TempFolder root;
    root.write("Meridane Data Files/GFX/Fonts/Small.bmp");
    root.write("Meridane Data Files/scenarios/save games/autosave.qzg");
    root.write("Meridane Data Files/db/Both.txt");
    root.write("Meridane Data Files/db/BOTH.TXT");
    const std::string base = root.path() + "/Meridane Data Files/";

    struct Case {
        std::string asked;
        std::string found;
    };
    const std::vector<Case> cases = {
        // As written: unchanged.
        {base + "GFX/Fonts/Small.bmp", base + "GFX/Fonts/Small.bmp"},
        {base + "scenarios/save games/autosave.qzg", base + "scenarios/save games/autosave.qzg"},
        // Every component in another case.
        {base + "gfx/fonts/SMALL.BMP", base + "GFX/Fonts/Small.bmp"},
        {root.path() + "/MERIDANE DATA FILES/Gfx/fonts/small.bmp", base + "GFX/Fonts/Small.bmp"},
        // A file about to be written keeps its name in a folder that is found.
        {base + "gfx/fonts/new.bmp", base + "GFX/Fonts/new.bmp"},
        // Past a missing folder the rest stays as written.
        {base + "nothing/GFX/x.bmp", base + "nothing/GFX/x.bmp"},
        // Two names that differ only in case: the first in byte order, every time.
        {base + "db/both.Txt", base + "db/BOTH.TXT"},
        // Doubled slashes and a trailing slash survive.
        {base + "gfx//fonts/", base + "GFX//Fonts/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Windows::GetFileSystemSuitablePath(c.asked.c_str())), c.found)
            << c.asked;
}

TEST(Paths, RelativePathsAreLookedUpFromTheWorkingDirectory)
{
    TempFolder root;
    root.write("scenarios/save games/autosave.qzg");
    fs::path previous = fs::current_path();
    fs::current_path(root.path());
    char name[] = "Scenarios\\Save Games\\AUTOSAVE.qzg";
    Windows::ConvertBackslashToSlash(name);
    std::string found = Windows::GetFileSystemSuitablePath(name);
    fs::current_path(previous);
    EXPECT_EQ(found, "scenarios/save games/autosave.qzg");
}

TEST(Paths, Latin1NamesGoToTheFileSystemAndBackUnchanged)
{
    TempFolder root;
    const std::string latin1 = root.path() + "/Sauvegarde \xE9t\xE9 d'Aur\xE8le.qzg";
    std::string onDisk = Windows::GetFileSystemSuitablePath(latin1.c_str());
    EXPECT_EQ(onDisk, root.path() + "/Sauvegarde \xC3\xA9t\xC3\xA9 d'Aur\xC3\xA8le.qzg");

    // The file made under that name is listed by the file system and reads back as Latin-1.
    root.write("Sauvegarde \xC3\xA9t\xC3\xA9 d'Aur\xC3\xA8le.qzg", "x");
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
        listed.push_back(entry.path().string());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(std::string(Windows::GetGameSuitablePath(listed[0].c_str())), latin1);

    // An accented name in another case of its ASCII letters is still found.
    std::string otherCase = root.path() + "/SAUVEGARDE \xE9T\xE9 D'AUR\xE8LE.QZG";
    EXPECT_EQ(std::string(Windows::GetFileSystemSuitablePath(otherCase.c_str())), onDisk);
}

TEST(Paths, ConversionsThatCannotBeMadeAnswerTheirInput)
{
    // Too long for the buffers, before or after the conversion.
    const std::string longAscii(1100, 'a');
    EXPECT_EQ(Windows::GetFileSystemSuitablePath(longAscii.c_str()), longAscii.c_str());
    EXPECT_EQ(Windows::GetGameSuitablePath(longAscii.c_str()), longAscii.c_str());
    const std::string exactlyFits(1023, 'b');
    EXPECT_EQ(std::string(Windows::GetFileSystemSuitablePath(exactlyFits.c_str())), exactlyFits);
    const std::string doublesInSize(600, '\xE9');
    EXPECT_EQ(Windows::GetFileSystemSuitablePath(doublesInSize.c_str()), doublesInSize.c_str());

    // Not Latin-1: a euro sign, broken sequences, an overlong slash.
    const char* notLatin1[] = {"price \xE2\x82\xAC", "cut \xC3", "stray \xA9", "\xC0\xAF",
                               "\xF0\x9F\x99\x82"};
    for (const char* text : notLatin1)
        EXPECT_EQ(Windows::GetGameSuitablePath(text), text);

    EXPECT_EQ(Windows::GetFileSystemSuitablePath(nullptr), nullptr);
    EXPECT_EQ(Windows::GetGameSuitablePath(nullptr), nullptr);
}

TEST(Paths, EachDirectionKeepsItsOwnBuffer)
{
    const char* toFileSystem = Windows::GetFileSystemSuitablePath("caf\xE9");
    const char* toGame = Windows::GetGameSuitablePath("th\xC3\xA9");
    EXPECT_STREQ(toFileSystem, "caf\xC3\xA9");
    EXPECT_STREQ(toGame, "th\xE9");
}

TEST(Paths, MissingFoldersAreCreatedOutermostFirst)
{
    TempFolder root;
    const std::string deep = root / "one/two/three";
    Korva::CreatePathIfNeeded(deep.c_str());
    EXPECT_TRUE(fs::is_directory(deep));

    // Nothing to do when it all exists.
    auto stamp = fs::last_write_time(root / "one");
    Korva::CreatePathIfNeeded(deep.c_str());
    EXPECT_EQ(fs::last_write_time(root / "one"), stamp);

    // A file in the way ends the work there.
    root.write("blocked");
    Korva::CreatePathIfNeeded((root / "blocked/inner/more").c_str());
    EXPECT_FALSE(fs::exists(root / "blocked/inner"));
    Korva::CreatePathIfNeeded(nullptr);
    Korva::CreatePathIfNeeded("");
}

TEST(Paths, TildeStandsForTheHomeFolder)
{
    TempFolder home;
    const char* previous = std::getenv("HOME");
    std::string saved = previous != nullptr ? previous : "";
    setenv("HOME", home.path().c_str(), 1);
    Korva::CreatePathIfNeeded("~/Library/Meridane/saves");
    if (previous != nullptr)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_TRUE(fs::is_directory(home / "Library/Meridane/saves"));
}

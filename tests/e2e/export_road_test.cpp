// The scenario export through the real program, headless, on a fresh world: the in-game menu's
// Export under a typed name writes the scenario, and the game runs on; without one of the
// exporter's tables the menu's Export shows a box, writes nothing, and the game runs on.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The menu button and the menu's buttons, as the menu road finds them.
constexpr int kMenuButtonX = 124 + 12, kMenuButtonY = 742 + 10;
constexpr int kLeft = 394, kTop = 174, kButtonX = kLeft + 240 - 90;

class Script {
public:
    explicit Script(const fs::path& root) : root_(root), out_(root / "script.txt") {}
    void At(int ms, const std::string& line) { out_ << ms << " " << line << "\n"; }
    void Frame(int ms, const std::string& name) { road::Shot(out_, ms, root_, name); }
    void Click(int ms, int x, int y) { road::Click(out_, ms, x, y); }
    int Type(int ms, const std::string& text)
    {
        for (char c : text) {
            At(ms, "key " + std::string(1, c));
            ms += 80;
        }
        return ms;
    }
    // Into the sample's first nation, past its start box and hints; the menu's Export, the name
    // typed over the proposed one, OK; frames after it.
    void ExportRoad(const fs::path& data)
    {
        const int begin = road::IntoTheGame(out_, data) + 1000;
        At(begin, "key 13");
        // The clock stands until the export is done: an invention's note in the first days
        // would take the clicks whenever a loaded machine's days come.
        At(begin + 300, "key /");
        Click(begin + 1500, 749, 243);
        int ms = begin + 3000;
        Click(ms, kMenuButtonX, kMenuButtonY);
        Frame(ms + 1500, "menu");
        Click(ms + 2000, kButtonX, kTop + 157 + 16); // Export
        Frame(ms + 3500, "exportdialog");
        ms += 4000;
        At(ms, "key 0xF72B");
        for (int i = 0; i < 40; ++i)
            At(ms += 40, "key 127");
        ms = Type(ms + 100, "road");
        Frame(ms + 300, "typed");
        Click(ms + 600, kLeft + 240 - 48 + 6, kTop + 380 + 12); // the file dialog's OK
        Frame(ms + 2500, "after");
        At(ms + 2800, "key /");
        // An event's note (an invention's in the first days) stops the clock while it stands:
        // Return takes its one choice as it comes, until the date has moved on.
        At(ms + 3000, "repeat 500 until " +
                          road::DayAfterStart(data / "scenarios" / "sample.qzg", 1) +
                          "\n0 key 13\nend");
        Frame(ms + 3500, "later");
        At(ms + 4000, "close");
    }

private:
    fs::path root_;
    std::ofstream out_;
};

// Plays the road; answers the folder of the data.
fs::path Play(const fs::path& root, bool withoutTeamTable)
{
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    if (withoutTeamTable)
        fs::remove(data / "db" / "techteams.csv");
    {
        Script script(root);
        script.ExportRoad(data);
    }
    const pid_t child = road::Spawn({program.string()},
                                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                    root / "stdout.txt");
    EXPECT_NE(road::WaitFor(child, 240), -1) << "the program did not close";
    if (const char* keep = std::getenv("QZ_EXPORT_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        const fs::path into = fs::path(keep) / (withoutTeamTable ? "missing" : "road");
        fs::create_directories(into);
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                fs::copy_file(entry.path(), into / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    return data;
}

// The top bar, where the date stands, changed between the two frames after the export.
void ExpectTheDateRanOn(const fs::path& root)
{
    const road::Picture after = road::ReadPpm(root / "after.ppm");
    const road::Picture later = road::ReadPpm(root / "later.ppm");
    ASSERT_EQ(after.width, 1024);
    ASSERT_EQ(later.width, 1024);
    EXPECT_GT(road::Differing(after, later, 0, 0, 1024, 40), 0) << "the date stood still";
}

} // namespace

TEST(EndToEnd, TheMenusExportWritesTheScenarioAndTheGameRunsOn)
{
    TempFolder folder;
    const fs::path data = Play(folder.path(), false);
    const fs::path file = data / "scenarios" / "exported games" / "road.qzg";
    ASSERT_TRUE(fs::exists(file)) << "the export";
    const std::string text = ReadAll(file);
    EXPECT_EQ(text.rfind(std::string("name = \"The Road to War (1936) Converted From Meridane\" "
                                     "saved = ENG header = { \n"),
                         0),
              0u);
    const size_t last = text.rfind("country = {\n\tTag = ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_GT(last, text.rfind(" province = {  \n"));
    EXPECT_EQ(text.substr(text.size() - 4), " } \n");
    EXPECT_EQ(text.find(" } \n", text.find("\tdissent =  ", last)), text.size() - 4);
    // The teams are named from the text table and the leader names.
    EXPECT_NE(text.find(" Arsenal\""), std::string::npos);
    EXPECT_NE(text.find("\t\tname = \"Colonel "), std::string::npos);
    EXPECT_EQ(text.find("UNKNOWN STRING"), std::string::npos);
    EXPECT_EQ(text.find("zt_"), std::string::npos);
    if (const char* keep = std::getenv("QZ_EXPORT_ROAD_KEEP"); keep != nullptr && *keep != '\0')
        fs::copy_file(file, fs::path(keep) / "road" / "road.qzg",
                      fs::copy_options::overwrite_existing);
    ExpectTheDateRanOn(folder.path());
}

TEST(EndToEnd, WithoutATableTheMenusExportShowsABoxWritesNothingAndTheGameRunsOn)
{
    TempFolder folder;
    const fs::path data = Play(folder.path(), true);
    EXPECT_FALSE(fs::exists(data / "scenarios" / "exported games" / "road.qzg"));
    EXPECT_FALSE(fs::exists(data / "scenarios" / "exported games" / "road.qzg.tmp"));
    // The box stands over the map above where the dialog was: its header, text and OK.
    const road::Picture typed = road::ReadPpm(fs::path(folder.path()) / "typed.ppm");
    const road::Picture after = road::ReadPpm(fs::path(folder.path()) / "after.ppm");
    ASSERT_EQ(after.width, 1024);
    EXPECT_GT(road::Colours(after, 340, 130, 680, 215), 3) << "no box";
    EXPECT_GT(road::Differing(typed, after, 340, 130, 680, 170), 1000) << "no box";
    ExpectTheDateRanOn(folder.path());
}

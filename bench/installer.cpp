// Unpacking an expansion of 200 MB over a base game: the program (16 MB), 736 data files of
// 256 KB in 23 folders, links and resource forks, from a zip made once with minizip's writer.
// Goal: under 10 s.
#include "controller.h"
#include "zip_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds an archive once in a Fixture, then for each pass lays out a small base game and drives
// the installer's controller to its end with a front that shows nothing. The front only remembers
// the text of the last alert, which becomes the reason reported when the exit status is not zero.
// The archive must be closed and checked before the first pass, since the controller is pointed at
// the folder that holds it.
class SilentFront : public installer::InstallerFront {
public:
    void showStage(int) override {}
    void alert(installer::AlertKind, const std::string&, const std::string& message) override
    {
        lastAlert = message;
    }
    void currentFileChanged(const std::string&) override {}
    void showScreenshot(const std::string&, int) override {}
    void processSystemEvents() override {}
    void quit(int) override {}
    std::string lastAlert;
};

constexpr std::uint64_t kMB = 1048576;

struct Fixture {
    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "qzbench-installer-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        fs::create_directories(root / "res");
        ZipWriter zip((root / "res/Contents.zip").string());
        zip.addGenerated("sunderlines", 16 * kMB, 1, ZipWriter::kExecutable);
        // 736 files of 256 KB are 184 MB, which with the program's 16 MB makes the 200. Dividing
        // by 32 puts 32 pictures in each folder, set0 to set22.
        for (int i = 0; i < 736; ++i) {
            const std::string folder = "Meridane Data Files/gfx/set" + std::to_string(i / 32) + "/";
            if (i % 32 == 0)
                zip.add(folder, "", ZipWriter::kFolder);
            zip.addGenerated(folder + "picture" + std::to_string(i) + ".bmp", 256 * 1024,
                             static_cast<unsigned>(i + 2));
            // True for 12 pictures, 0 to 704, the first of every second folder. The link's content
            // is the picture's bare name, as both lie in the same folder.
            if (i % 64 == 0) {
                zip.add("__MACOSX/" + folder + "._picture" + std::to_string(i) + ".bmp", "fork");
                zip.add(folder + "alias" + std::to_string(i) + ".bmp",
                        "picture" + std::to_string(i) + ".bmp", ZipWriter::kLink);
            }
        }
        zip.close();
        // Asked after close, so that a failure while finishing the archive counts too.
        if (!zip.ok())
            std::abort();
    }
    ~Fixture()
    {
        std::error_code ignored;
        // The error_code form reports failure without throwing, which a destructor must not do.
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

void BM_UnpackExpansion(benchmark::State& state)
{
    static Fixture fixture;
    const fs::path destination = fixture.root / "game";
    std::uint64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove_all(destination, ignored);
        fs::create_directories(destination / "Meridane Data Files");
        // The temporary stream closes at the end of the statement, so the old program is fully
        // written before timing resumes.
        std::ofstream(destination / "Meridane") << "old program";
        state.ResumeTiming();

        SilentFront front;
        installer::Controller controller(front, (fixture.root / "res").string());
        controller.applicationDidFinishLaunching(destination.string());
        // Stands in for the user, pressing Continue on each stage until the controller reports the
        // end.
        while (!controller.finished())
            controller.onContinueButton();
        if (controller.exitStatus() != 0) {
            state.SkipWithError(("installation failed: " + front.lastAlert).c_str());
            break;
        }
        total = controller.totalSize();
    }
    state.counters["MB"] = static_cast<double>(total) / kMB;
    state.SetBytesProcessed(static_cast<std::int64_t>(total) *
                            static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_UnpackExpansion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// Unpacks archives made from arbitrary entry lists over a destination that may hold links of its
// own, and stops at the first file or link that the installer leaves outside the destination.
// One line per entry: a kind, a name, a tab and the data: 'f' file, 'x' executable, 'd' folder,
// 'l' link (the data is its target), 'p' a link already in the destination ("@" at the start of
// its target stands for the folder beside the destination).
#include "controller.h"
#include "zip_writer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SilentFront : public installer::InstallerFront {
public:
    void showStage(int) override {}
    void alert(installer::AlertKind, const std::string&, const std::string&) override {}
    void currentFileChanged(const std::string&) override {}
    void showScreenshot(const std::string&, int) override {}
    void processSystemEvents() override {}
    void quit(int) override {}
};

// The destination lies ten folders down a scratch folder, and an input may climb at most eight
// times: whatever escapes the checks still lands in the scratch folder, where it is found.
constexpr int kDepth = 10;
constexpr int kMaxClimbs = 8;

struct Scratch {
    Scratch()
    {
        std::string pattern =
            fs::is_directory("/dev/shm") ? "/dev/shm/qzfuzz-XXXXXX" : "/tmp/qzfuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        top = pattern;
        base = top;
        for (int i = 0; i < kDepth; ++i)
            base /= std::string(1, static_cast<char>('a' + i));
        fs::create_directories(base / "res");
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }
    fs::path top, base;
};

int climbs(const std::string& text)
{
    int n = 0;
    for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at + 1))
        ++n;
    return n;
}

// Where a path leads with every link followed (dangling ones too), or nothing.
std::optional<fs::path> resolve(const fs::path& path)
{
    fs::path result = "/";
    std::vector<fs::path> pending;
    auto push = [&](const fs::path& p) {
        const std::vector<fs::path> parts(p.begin(), p.end());
        pending.insert(pending.end(), parts.rbegin(), parts.rend());
    };
    push(path.relative_path());
    int links = 0;
    std::error_code ec;
    while (!pending.empty()) {
        fs::path part = pending.back();
        pending.pop_back();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            result = result.parent_path();
            continue;
        }
        const fs::path next = result / part;
        if (fs::is_symlink(fs::symlink_status(next, ec))) {
            if (++links > 40)
                return std::nullopt;
            const fs::path target = fs::read_symlink(next, ec);
            if (target.is_absolute()) {
                result = "/";
                push(target.relative_path());
            } else {
                push(target);
            }
            continue;
        }
        result = next;
    }
    return result;
}

bool below(const fs::path& root, const fs::path& path)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Scratch scratch;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (climbs(input) > kMaxClimbs)
        return 0;

    const fs::path game = scratch.base / "game";
    const fs::path outside = scratch.base / "outside";
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::remove_all(outside, ec);
    fs::create_directories(game / "Meridane Data Files");
    fs::create_directories(outside);
    if (FILE* f = std::fopen((game / "Meridane").c_str(), "wb"))
        std::fclose(f);

    std::set<std::pair<std::string, std::string>> ownLinks;
    {
        ZipWriter zip((scratch.base / "res/Contents.zip").string());
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\n', start);
            if (end == std::string::npos)
                end = input.size();
            const std::string line = input.substr(start, end - start);
            start = end + 1;
            if (line.size() < 2)
                continue;
            const std::size_t tab = line.find('\t');
            const std::string name =
                line.substr(1, tab == std::string::npos ? std::string::npos : tab - 1);
            const std::string rest = tab == std::string::npos ? "" : line.substr(tab + 1);
            switch (line[0]) {
            case 'f':
                zip.add(name, rest);
                break;
            case 'x':
                zip.add(name, rest, ZipWriter::kExecutable);
                break;
            case 'd':
                zip.add(name + "/", "", ZipWriter::kFolder);
                break;
            case 'l':
                zip.add(name, rest, ZipWriter::kLink);
                break;
            case 'p': {
                if (name.empty() || name.front() == '/' || rest.empty() || rest.front() == '/' ||
                    name.find('\0') != std::string::npos || rest.find('\0') != std::string::npos)
                    break;
                const std::string target =
                    rest.front() == '@' ? outside.string() + "/" + rest.substr(1) : rest;
                const fs::path at = game / name;
                // Only where the folders on the way stay below the destination.
                const std::optional<fs::path> folder = resolve(at.parent_path());
                if (!folder || !below(game, *folder))
                    break;
                fs::create_directories(at.parent_path(), ec);
                fs::create_symlink(target, at, ec);
                if (!ec)
                    ownLinks.emplace(at.lexically_normal().string(), target);
                break;
            }
            default:
                break;
            }
        }
        zip.close();
    }

    SilentFront front;
    installer::Controller controller(
        front, (scratch.base / "res").string(),
        [](const std::string&) { return std::optional<std::uint64_t>(std::uint64_t(1) << 40); });
    controller.applicationDidFinishLaunching(game.string());
    while (!controller.finished())
        controller.onContinueButton();

    // Nothing beside the destination, the resources and the empty folder beside them.
    for (fs::path p = scratch.base; below(scratch.top, p) && p != scratch.top; p = p.parent_path())
        for (const auto& entry : fs::directory_iterator(p.parent_path()))
            if (entry.path() != p)
                std::abort();
    for (const auto& entry : fs::directory_iterator(scratch.base)) {
        const std::string name = entry.path().filename().string();
        if (name != "game" && name != "res" && name != "outside")
            std::abort();
    }
    if (!fs::is_empty(outside))
        std::abort();
    // Every link the installer made leads into the destination.
    for (auto it = fs::recursive_directory_iterator(game, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_symlink(ec))
            continue;
        const std::string target = fs::read_symlink(it->path(), ec).string();
        if (ownLinks.count({it->path().lexically_normal().string(), target}) != 0)
            continue;
        // A loop of links leads nowhere at all.
        const std::optional<fs::path> to = resolve(it->path());
        if (to && !below(game, *to))
            std::abort();
    }
    return 0;
}

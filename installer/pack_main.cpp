// Packs what the installer installs into the resources folder it reads beside itself: the
// game's program at the top of "Contents.zip", the data folder's files under its own name,
// and the welcome and licence texts.
#include "zip_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kReadme[] =
    "Sunderlines\n\n"
    "This installs the expansion over a copy of the base game. Choose the folder that holds "
    "\"Meridane Data Files\"; the expansion's program and data files are put there, and the "
    "base game's program is removed.\n";

constexpr char kLicense[] =
    "Licence\n\n"
    "You may install this game and play it on the machines you use. The game is provided as "
    "it is, without any warranty.\n";

// Replaces the whole of text, so one buffer can serve many files. A file that does not open leaves
// the stream neither good nor at its end, which gives false; an empty file succeeds.
bool ReadAll(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

bool WriteText(const fs::path& path, const char* text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

// Exits with 2 for wrong arguments, 1 when something cannot be read or written, and 0 when all is
// packed.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pack-expansion <resources folder> <program> <data folder>\n");
        return 2;
    }
    const fs::path resources = argv[1];
    const fs::path program = argv[2];
    const fs::path data = argv[3];
    std::error_code ec;
    fs::create_directories(resources, ec);
    if (ec) {
        std::fprintf(stderr, "pack-expansion: cannot make %s\n", resources.c_str());
        return 1;
    }

    // Sorted, so that every build packs the same archive.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(data, ec))
        entries.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "pack-expansion: cannot read %s\n", data.c_str());
        return 1;
    }
    // Paths compare component by component, so a folder comes before its contents: "a", "a/x",
    // "a.txt".
    std::sort(entries.begin(), entries.end());

    const fs::path archive = resources / "Contents.zip";
    // The archive grows under another name in the same folder and is renamed once complete, so a
    // failed run leaves no half-written "Contents.zip".
    const fs::path partial = resources / "Contents.zip.part";
    {
        ZipWriter zip(partial.string());
        std::string bytes;
        if (!ReadAll(program, bytes)) {
            std::fprintf(stderr, "pack-expansion: cannot read %s\n", program.c_str());
            return 1;
        }
        // The entry has this fixed name, whatever the program's file is called.
        zip.add("sunderlines", bytes, ZipWriter::kExecutable);
        const std::string top = data.filename().string();
        zip.add(top + "/", "", ZipWriter::kFolder);
        for (const fs::path& path : entries) {
            // With "/src/Data" as the data folder, "/src/Data/maps/a.dat" is stored as
            // "Data/maps/a.dat".
            const std::string name = top + "/" + path.lexically_relative(data).generic_string();
            if (fs::is_directory(path)) {
                // The closing slash marks a folder entry, so empty folders are packed too. Entries
                // that are neither folder nor regular file are left out.
                zip.add(name + "/", "", ZipWriter::kFolder);
            } else if (fs::is_regular_file(path)) {
                if (!ReadAll(path, bytes)) {
                    std::fprintf(stderr, "pack-expansion: cannot read %s\n", path.c_str());
                    return 1;
                }
                zip.add(name, bytes);
            }
        }
        zip.close();
        // The single adds are not checked; their outcome is asked for here, once the archive is
        // closed.
        if (!zip.ok()) {
            std::fprintf(stderr, "pack-expansion: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    fs::rename(partial, archive, ec);
    // The texts are written only after the rename has worked, and the first failure skips the
    // rest.
    if (ec || !WriteText(resources / "Readme.txt", kReadme) ||
        !WriteText(resources / "License.txt", kLicense)) {
        std::fprintf(stderr, "pack-expansion: cannot write into %s\n", resources.c_str());
        return 1;
    }
    return 0;
}

/*
 * Reads the command line, then joins a text front to a controller and lets the front run the
 * installation. The default destination is the working folder.
 */
#include "controller.h"
#include "text_front.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The resources lie in "expansion-installer.resources" beside the program.
std::string resourcesFolder(const char* argv0)
{
    std::error_code ec;
    // The link names the real program file, so the resources are found even when it is started
    // through a symbolic link.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = std::filesystem::absolute(argv0, ec);
    return (program.parent_path() / "expansion-installer.resources").string();
}

int usage()
{
    std::fprintf(stderr, "usage: expansion-installer [--dest <folder>] [--yes]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> destination;
    bool unattended = false;
    for (int i = 1; i < argc; ++i) {
        // A final --dest without a folder matches neither option and ends in usage().
        if (std::strcmp(argv[i], "--dest") == 0 && i + 1 < argc)
            destination = argv[++i];
        else if (std::strcmp(argv[i], "--yes") == 0)
            unattended = true;
        else
            return usage();
    }

    installer::installInterruptHandler();
    installer::TextFront front(STDIN_FILENO, stdout, stderr, unattended);
    // The controller keeps a reference to the front, so the front must be declared first and
    // outlive it.
    installer::Controller controller(front, resourcesFolder(argv[0]));

    std::error_code ec;
    const std::string workingFolder = std::filesystem::current_path(ec).string();
    front.run(controller, workingFolder, destination);
}

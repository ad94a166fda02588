/*
 * Finds the running program through Linux's /proc and derives the resources folder from it.
 */
#include "platform/host/bundle.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace host {

std::string executablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path silently, so a full buffer counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string resourcesFolder()
{
    std::string path = executablePath();
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return "resources";
    // "/opt/game/run" gives "/opt/game/resources".
    return path.substr(0, slash + 1) + "resources";
}

} // namespace host

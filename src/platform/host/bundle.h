#pragma once

#include <string>

namespace host {

// Full path of the running program; empty when the system does not tell it.
std::string executablePath();

// Folder of the program's own resources (defaults.plist and the like): "resources" beside the
// program, without a trailing slash.
std::string resourcesFolder();

} // namespace host

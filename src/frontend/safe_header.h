#pragma once

#include <functional>
#include <string>

// Files in the scenario folders come from anywhere, hosts included: reading one runs with the
// fatal-error path turned into a failure, so a file that does not parse is refused, not fatal.
// True when `read` ran to its end; otherwise `message` holds the parser's message.
bool ReadOutsideFile(const std::function<void()>& read, std::string& message);

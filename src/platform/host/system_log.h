#pragma once

#include <functional>
#include <string>

namespace host {

// Writes one line to the system log (the error output).
void systemLog(const std::string& line);

// Sends every later line to `sink` instead (tests read the log this way); an empty sink
// restores the error output. Answers the sink in force before.
using SystemLogSink = std::function<void(const std::string&)>;
SystemLogSink setSystemLogSink(SystemLogSink sink);

} // namespace host

/*
 * Writes log lines to the error output or to a replaceable sink, with one mutex guarding both the
 * writing and the exchange.
 */
#include "platform/host/system_log.h"

#include <cstdio>
#include <mutex>

namespace host {

namespace {

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

SystemLogSink& currentSink()
{
    static SystemLogSink sink;
    return sink;
}

} // namespace

void systemLog(const std::string& line)
{
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentSink()) {
        // Runs with the mutex held, so a sink must not call systemLog or setSystemLogSink itself.
        currentSink()(line);
        return;
    }
    // A line that brings its own line end gets no second one.
    bool ended = !line.empty() && line.back() == '\n';
    std::fprintf(stderr, ended ? "%s" : "%s\n", line.c_str());
}

SystemLogSink setSystemLogSink(SystemLogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    SystemLogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace host

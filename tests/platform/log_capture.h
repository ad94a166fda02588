/*
 * Diverts the system log into a vector for as long as the object lives and then puts the former
 * sink back, so nested captures have to end in reverse order.
 */
#pragma once

#include "platform/host/system_log.h"

#include <string>
#include <vector>

// Collects the system log's lines while it lives.
class LogCapture {
public:
    LogCapture()
    {
        previous_ =
            host::setSystemLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { host::setSystemLogSink(previous_); }
    // The sink holds this object's address, and a copy would restore the former sink too early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const
    {
        for (const std::string& l : lines_)
            if (l == line)
                return true;
        return false;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    host::SystemLogSink previous_;
};

#pragma once

#include "platform/support/os_except.h"

#include <atomic>
#include <cstdarg>
#include <exception>
#include <string>

namespace Korva {

// A named logger of the platform layer. Its level comes from the "logging" section of the
// preferences, read on its first message: key "default", then its own short name. Level 1
// writes debug and up, 2 info and up, 3 warnings and errors, 4 errors only; any other value
// writes nothing. Lines go to the system log as "LEVEL [short name] text".
class Logging {
public:
    // `subName` may be null. Nothing is read until the first message.
    Logging(const char* domain, const char* subName, int defaultLevel);

    void debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void info(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void warn(const std::exception& failure);
    void error(const std::exception& failure);

    // The name shown in brackets (set up on the first message).
    const std::string& shortName();
    bool isOn(int level);

    // The short name of a full name: what follows its last ".", unless that dot begins a
    // source file extension, in which case what follows the dot before it.
    static std::string shortNameOf(const std::string& fullName);

private:
    void setUp();
    void write(int level, const char* format, va_list args);
    void write(int level, const std::exception& failure);

    std::string domain_;
    std::string subName_;
    bool hasSubName_;
    int defaultLevel_;
    std::string fullName_;
    std::string shortName_;
    std::atomic<bool> setUpFlag_{false};
    std::atomic<bool> ready_{false};
    std::atomic<bool> on_[4] = {false, false, false, false};
};

} // namespace Korva

// The logger of one source file of the platform layer: domain "code", named after the file.
#define KORVA_FILE_LOGGER(name)                                                                    \
    static ::Korva::Logging name("code", ::Korva::sourceFileBaseName(__FILE__), 4)

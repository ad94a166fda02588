/*
 * Writes printf-style lines and exceptions to the system log, filtered by a level that a logger
 * reads once from the preferences. The public calls pass a level from 1 to 4 to one of the two
 * write overloads; these ask isOn, which runs setUp first. Setting up can come back into the same
 * logger through the preference reader, so one atomic flag marks it as started and another as
 * finished.
 */
#include "platform/support/logging.h"

#include "platform/host/system_log.h"
#include "platform/support/prefs.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Korva {

namespace {

constexpr size_t kMessageBufferSize = 4000;
const char* const kLevelWords[] = {"DEBUG", "INFO", "WARNING", "ERROR"};

std::string typeNameOf(const std::exception& failure)
{
    const char* mangled = typeid(failure).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    // The demangler allocates its result with malloc, so it is freed here after the copy; free
    // accepts the null of a failed call.
    std::free(readable);
    return name;
}

} // namespace

Logging::Logging(const char* domain, const char* subName, int defaultLevel)
    : domain_(domain != nullptr ? domain : ""), subName_(subName != nullptr ? subName : ""),
      hasSubName_(subName != nullptr), defaultLevel_(defaultLevel)
{
}

std::string Logging::shortNameOf(const std::string& fullName)
{
    std::string::size_type last = fullName.rfind('.');
    if (last == std::string::npos)
        return fullName;
    // Up to three characters after the last dot count as a file extension: "code.sound.cpp" has 14
    // characters and its last dot at 10, so it yields "sound.cpp", while "code.net.wave" yields
    // "wave".
    if (last + 4 >= fullName.size()) {
        // With the dot at 0, last - 1 would wrap around and the search would cover the whole name
        // again.
        if (last == 0)
            return fullName;
        std::string::size_type before = fullName.rfind('.', last - 1);
        if (before == std::string::npos)
            return fullName;
        return fullName.substr(before + 1);
    }
    return fullName.substr(last + 1);
}

void Logging::setUp()
{
    // The first caller reads the level; a caller that comes in meanwhile (the preference
    // reader logging through this very logger, or another thread) finds every switch off.
    bool expected = false;
    if (!setUpFlag_.compare_exchange_strong(expected, true))
        return;
    fullName_ = hasSubName_ ? domain_ + "." + subName_ : domain_;
    shortName_ = shortNameOf(fullName_);
    for (auto& on : on_)
        on = false;

    Prefs& prefs = myPrefs();
    int level = defaultLevel_;
    prefs.get("logging", "default", level, defaultLevel_, true);
    // The level found under "default" is the fallback for the logger's own key. A final level of 3
    // turns on switches 2 and 3, warnings and errors.
    prefs.get("logging", shortName_.c_str(), level, level, true);
    if (level >= 1 && level <= 4)
        for (int i = level - 1; i < 4; ++i)
            on_[i] = true;
    // Set last, because isOn and shortName use the names and switches only once they see this
    // flag.
    ready_ = true;
}

const std::string& Logging::shortName()
{
    setUp();
    static const std::string none;
    return ready_ ? shortName_ : none;
}

bool Logging::isOn(int level)
{
    setUp();
    return ready_ && level >= 1 && level <= 4 && on_[level - 1];
}

void Logging::write(int level, const char* format, va_list args)
{
    if (!isOn(level))
        return;
    char buffer[kMessageBufferSize];
    // Longer messages are cut to 3999 characters and the closing zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    host::systemLog(std::string(kLevelWords[level - 1]) + " [" + shortName_ + "] " + buffer);
}

void Logging::write(int level, const std::exception& failure)
{
    if (!isOn(level))
        return;
    host::systemLog(std::string(kLevelWords[level - 1]) + " [" + shortName_ + "] " +
                    typeNameOf(failure) + ":" + failure.what());
}

void Logging::debug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(1, format, args);
    va_end(args);
}

void Logging::info(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(2, format, args);
    va_end(args);
}

void Logging::warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(3, format, args);
    va_end(args);
}

void Logging::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(4, format, args);
    va_end(args);
}

void Logging::warn(const std::exception& failure)
{
    write(3, failure);
}

void Logging::error(const std::exception& failure)
{
    write(4, failure);
}

} // namespace Korva

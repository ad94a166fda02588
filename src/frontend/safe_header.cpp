/*
 * Runs a read callback with the fatal-error handler swapped for one that throws a private
 * exception, and turns that exception into false and its text.
 */
#include "frontend/safe_header.h"

#include "engine/log.h"

#include <stdexcept>

namespace {

struct CReadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowFailure(const char* message)
{
    // A runtime_error cannot be built from a null pointer, so null becomes an empty text.
    throw CReadFailure(message != nullptr ? message : "");
}

} // namespace

bool ReadOutsideFile(const std::function<void()>& read, std::string& message)
{
    const FatalHandler previous = SetFatalHandler(ThrowFailure);
    bool ok = true;
    try {
        read();
    } catch (const CReadFailure& failure) {
        message = failure.what();
        ok = false;
    }
    SetFatalHandler(previous);
    return ok;
}

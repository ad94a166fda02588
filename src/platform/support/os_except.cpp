#include "platform/support/os_except.h"

#include <cstring>

namespace Korva {

const char* sourceFileBaseName(const char* path)
{
    if (path == nullptr)
        return "";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

osExcept::osExcept(const char* message, int code, const char* file, int line)
    : message_(message != nullptr ? message : ""), code_(code), file_(sourceFileBaseName(file)),
      line_(line)
{
    text_ = message_ + " (" + std::to_string(code_) + ")";
    if (!file_.empty())
        text_ += " " + file_ + ":" + std::to_string(line_);
}

} // namespace Korva

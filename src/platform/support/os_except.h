#pragma once

#include <exception>
#include <string>

namespace Korva {

// The platform layer's own failure. Raised inside the emulation and caught at the emulated
// interface that started the work, which logs it and answers the game with a code.
class osExcept : public std::exception {
public:
    osExcept(const char* message, int code, const char* file = nullptr, int line = 0);

    // The message, " (code)", then " file:line" when the file is known.
    const char* what() const noexcept override { return text_.c_str(); }

    const std::string& message() const { return message_; }
    int code() const { return code_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string message_;
    int code_;
    std::string file_;
    int line_;
    std::string text_;
};

// The part of `path` after its last "/", or all of it.
const char* sourceFileBaseName(const char* path);

} // namespace Korva

// The preference reader's signal for a key it cannot find; caught inside the reader.
class RegException : public std::exception {
public:
    const char* what() const noexcept override { return "Registry missing item"; }
};

#define KORVA_THROW(message, code) throw ::Korva::osExcept((message), (code), __FILE__, __LINE__)

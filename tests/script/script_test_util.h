#pragma once

#include "engine/list.h"
#include "engine/log.h"
#include "script/lexer.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace script_test {

// What a fatal error said, thrown by the handler below so that a test gets control back.
struct Fatal {
    std::string message;
};

[[noreturn]] inline void ThrowFatal(const char* message)
{
    throw Fatal{message};
}

// Fatal errors throw Fatal while this lives.
class CatchFatal {
public:
    CatchFatal() : previous_(SetFatalHandler(ThrowFatal)) {}
    ~CatchFatal() { SetFatalHandler(previous_); }
    CatchFatal(const CatchFatal&) = delete;
    CatchFatal& operator=(const CatchFatal&) = delete;

private:
    FatalHandler previous_;
};

using Folder = TempFolder;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The values of a list, head to tail.
template <class T>
std::vector<T> ToVector(const CList<T>& list)
{
    std::vector<T> values;
    for (const T& value : list)
        values.push_back(value);
    return values;
}

// One token as the lexer gave it.
struct Tok {
    int type;
    std::string text;
    bool operator==(const Tok&) const = default;
};

inline void PrintTo(const Tok& tok, std::ostream* out)
{
    *out << tok.type << " \"" << tok.text << "\"";
}

// Every token the lexer gives, and its line counter at the end.
inline std::vector<Tok> Lex(CLexer& lexer, int* lines = nullptr)
{
    std::vector<Tok> tokens;
    while (lexer.peek().type != TOK_END) {
        lexer.getTok();
        tokens.push_back({lexer.GetToken().type, lexer.GetToken().text});
    }
    if (lines != nullptr)
        *lines = lexer.GetLine();
    return tokens;
}

// Every token of a file, and the lexer's line counter at the end.
inline std::vector<Tok> Lex(const std::string& path, int* lines = nullptr)
{
    CLexer::InitTokens();
    CLexer lexer(path.c_str(), "r");
    return Lex(lexer, lines);
}

} // namespace script_test

// The lexer alone: every input gives a token stream that ends, with texts that fit their token
// and a line counter that only grows.
#include "engine/settings.h"
#include "fuzz_support.h"
#include "script/lexer.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    CLexer::InitTokens();
    // Directive lines meet one option that is set and one that is not.
    gpSettings = new CSettings;
    gpSettings->AddParseOption(new CParseOption("on", "On", true));
    gpSettings->AddParseOption(new CParseOption("off", "Off", false));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLexer lexer("fuzz input", reinterpret_cast<const char*>(data), size);
    int line = 0;
    size_t tokens = 0;
    while (lexer.peek().type != TOK_END) {
        if (lexer.getTok() != 1)
            __builtin_trap();
        const CToken& token = lexer.GetToken();
        if (std::strlen(token.text) > 511 || lexer.GetLine() < line ||
            lexer.GetTokenLine() > lexer.GetLine())
            __builtin_trap();
        if (token.type == TOK_COMMENT || token.type == TOK_DIRECTIVE || token.type == TOK_QUOTE)
            __builtin_trap();
        line = lexer.GetLine();
        // Every byte makes at most one token.
        if (++tokens > size)
            __builtin_trap();
    }
    if (lexer.getTok() != 0)
        __builtin_trap();
    return 0;
}

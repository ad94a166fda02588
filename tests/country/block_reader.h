#pragma once

#include "engine/log.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <string>

namespace country_test {

struct Fatal {
    std::string message;
};

[[noreturn]] inline void ThrowFatal(const char* message)
{
    throw Fatal{message};
}

// Reads a block body (its opening brace already taken) into the record; answers the fatal
// error's message, empty when none came.
template <class Record>
std::string Read(Record& record, const std::string& body)
{
    const FatalHandler previous = SetFatalHandler(ThrowFatal);
    std::string message;
    {
        CQZParser parser;
        parser.lexer = new CLexer("block", body.data(), body.size());
        try {
            record.ParseFields(parser);
        } catch (const Fatal& fatal) {
            message = fatal.message;
        }
    }
    SetFatalHandler(previous);
    return message;
}

} // namespace country_test

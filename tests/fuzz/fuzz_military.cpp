// Feeds arbitrary bytes to the armed forces' block readers: the first byte picks the reader
// (unit file, land or naval template, land or naval division, development, leader, leader
// table), the rest is the block. A parse error comes back as an exception.
#include "engine/file.h"
#include "fuzz_support.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The unit file's statement loop: model blocks only.
void ReadUnitFile(CQZParser& parser, bool land)
{
    std::vector<std::unique_ptr<CDivisionTemplate>> models;
    while (parser.ParseSimpleStatement() == 1) {
        if (parser.GetValueToken().type != TOK_LBRACE)
            parser.ParseError("unknown lhs in unit file");
        if (land)
            models.push_back(std::make_unique<CLandDivisionTemplate>());
        else
            models.push_back(std::make_unique<CNavalDivisionTemplate>());
        models.back()->ParseFields(parser);
    }
}

template <class Object>
void ReadBlock(CQZParser& parser)
{
    Object object;
    object.ParseFields(parser);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        CLexer::InitTokens();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    CQZParser parser;
    parser.lexer = new CLexer("block", reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 8) {
        case 0:
            ReadUnitFile(parser, data[0] & 8);
            break;
        case 1:
            ReadBlock<CLandDivisionTemplate>(parser);
            break;
        case 2:
            ReadBlock<CNavalDivisionTemplate>(parser);
            break;
        case 3:
            ReadBlock<CLandDivision>(parser);
            break;
        case 4:
            ReadBlock<CNavalDivision>(parser);
            break;
        case 5:
            ReadBlock<CDevelopment>(parser);
            break;
        case 6:
            ReadBlock<CQZLeader>(parser);
            break;
        default:
            ReadBlock<CQZLeaderTable>(parser);
            break;
        }
    } catch (const fuzz::Fatal&) {
    }
    return 0;
}

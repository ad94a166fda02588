// An army's or a fleet's saved block (the first byte chooses) through its reader, then out
// through the writer: what the writer wrote must read back without an error and write again
// byte for byte.
#include "engine/reset.h"
#include "events/scheduler.h"
#include "fuzz_support.h"
#include "military/unit.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string gFirst;
std::string gSecond;

// Reads the block, its opening brace included; null when it ended with a fatal error.
std::unique_ptr<CQZUnit> Read(bool fleet, const char* text, size_t size)
{
    std::unique_ptr<CQZUnit> unit;
    if (fleet)
        unit = std::make_unique<CQZNavalUnit>();
    else
        unit = std::make_unique<CQZLandUnit>();
    unit->_nOwner = 1;
    try {
        CQZParser parser;
        parser.lexer = new CLexer("fuzz input", text, size);
        if (parser.lexer->getTok() != TOK_LBRACE)
            return nullptr;
        unit->ParseFields(parser);
    } catch (const fuzz::Fatal&) {
        return nullptr;
    }
    return unit;
}

std::string Write(const CQZUnit& unit, const std::string& path)
{
    {
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol("unit", unit.GetScript());
        if (symbol.Write(parser, 0) != 0)
            __builtin_trap();
    }
    std::string text = fuzz::ReadFile(path);
    return text.substr(text.find('{'));
}

// An 8-bit BMP's headers and colour table, which is all a palette reads: units take their
// counter and flag palettes.
void WritePalette(const char* name)
{
    std::string bytes(14 + 40 + 1024, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[14] = 40;
    std::filesystem::create_directories("gfx/palette");
    std::ofstream(std::string("gfx/palette/") + name, std::ios::binary) << bytes;
}

void Clear()
{
    gEventScheduler.Erase();
    ResetGame();
    CLexer::InitTokens();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    fuzz::EnterScratchFolder();
    CLexer::InitTokens();
    for (const char* palette : {"counter.bmp", "flag palette.bmp", "flag_palette.bmp"})
        WritePalette(palette);
    gFirst = fuzz::WorkFile("first.txt");
    gSecond = fuzz::WorkFile("second.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool fleet = (data[0] & 1) != 0;
    Clear();
    std::unique_ptr<CQZUnit> unit = Read(fleet, reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!unit) {
        Clear();
        return 0;
    }
    const std::string first = Write(*unit, gFirst);
    unit.reset();
    Clear();
    unit = Read(fleet, first.data(), first.size());
    if (!unit)
        __builtin_trap();
    if (Write(*unit, gSecond) != first)
        __builtin_trap();
    unit.reset();
    Clear();
    return 0;
}

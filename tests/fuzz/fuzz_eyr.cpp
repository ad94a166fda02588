// Arbitrary text as the saved game's "eyr" block, read into a land graph, a naval graph and the
// history page: a fault comes back as a fatal error, never as a crash, and what reads writes
// a block that reads back and writes again byte for byte.
#include "engine/file.h"
#include "fuzz_support.h"
#include "report/report_graph.h"
#include "report/text_page.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/eyr_hook.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/video.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The pages of one reading.
struct Pages {
    std::unique_ptr<CQZMajorCountryGraph> land;
    std::unique_ptr<CQZMajorCountryGraph> naval;
    std::unique_ptr<CQZEYRHistoryPage> history;
};
Pages gPages;

void NewPages()
{
    gPages.land = std::make_unique<CQZMajorCountryGraph>("land");
    gPages.naval = std::make_unique<CQZMajorCountryGraph>("naval");
    gPages.history = std::make_unique<CQZEYRHistoryPage>();
    // Lines of a few countries; other known tags are read and dropped.
    for (const char* tag : {"ENG", "FRA", "PRU"}) {
        gPages.land->AddLine(new CQZLine(0, tag, 0));
        gPages.naval->AddLine(new CQZLine(0, tag, 0));
    }
}

CQZPage* PageOf(int keyword)
{
    switch (keyword) {
    case KW_land:
        return gPages.land.get();
    case KW_naval:
        return gPages.naval.get();
    case KW_history:
        return gPages.history.get();
    default:
        return nullptr;
    }
}

// The block's text as the writer writes it.
std::string Write()
{
    std::string text;
    CQZParser parser;
    parser.lexer = new CLexer("eyr", text);
    CLSymbol block(KW_eyr, CQZParser::GetEYR());
    block.Write(parser, 0);
    parser.lexer->Commit();
    return text;
}

// Reads "eyr = { ... }" into new pages; false when it ended with a fatal error.
bool Read(const char* text, size_t size)
{
    try {
        CQZParser parser;
        parser.lexer = new CLexer("eyr", text, size);
        if (parser.ParseSimpleStatement() != 1 || parser.GetValueToken().type != TOK_LBRACE)
            return false;
        parser.ParseEYR();
    } catch (const fuzz::Fatal&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    SetDataPath();
    CLexer::InitTokens();
    CVideo::_RGBFormat = 1;
    InitFonts();
    // The pages and fonts go before the shared pictures they point into.
    std::atexit([] {
        gPages = Pages();
        ShutDownFonts();
    });
    gEYRHook.init = &NewPages;
    gEYRHook.parsePage = [](int keyword, CQZParser& parser) {
        if (CQZPage* page = PageOf(keyword))
            page->ParseFields(parser);
    };
    gEYRHook.getScript = [](int keyword) -> CLScript* {
        CQZPage* page = PageOf(keyword);
        return page != nullptr ? page->GetScript() : nullptr;
    };
    NewPages();
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input = "eyr = { ";
    input.append(reinterpret_cast<const char*>(data), size);
    if (!Read(input.data(), input.size()))
        return 0;
    const std::string first = Write();
    if (!Read(first.data(), first.size())) {
        std::fprintf(stderr, "the written block does not read:\n%s\n", first.c_str());
        std::abort();
    }
    if (const std::string second = Write(); second != first) {
        std::fprintf(stderr, "written:\n%s\nread back and written:\n%s\n", first.c_str(),
                     second.c_str());
        std::abort();
    }
    return 0;
}

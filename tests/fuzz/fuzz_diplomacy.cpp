// A block body through each diplomatic reader (war, alliance, treaty, peace offer, a
// country's relations) and out through its writer: what was written must read back without an
// error and write again byte for byte.
#include "country/country.h"
#include "fuzz_support.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <memory>
#include <string>

namespace {

std::string gPath;

template <class Object>
bool Read(Object& object, const char* text, size_t size)
{
    try {
        CQZParser parser;
        parser.lexer = new CLexer("fuzz input", text, size);
        object.ParseFields(parser);
    } catch (const fuzz::Fatal&) {
        return false;
    }
    return true;
}

// The block as its writer gives it, without the key and the opening brace.
template <class Object>
std::string Written(const Object& object)
{
    {
        CQZParser parser(gPath.c_str(), "w");
        CLSymbol symbol("block", object.GetScript());
        if (symbol.Write(parser, 0) != 0 || !parser.lexer->Commit())
            __builtin_trap();
    }
    const std::string text = fuzz::ReadFile(gPath);
    const size_t open = text.find('{');
    return open == std::string::npos ? std::string() : text.substr(open + 1);
}

template <class Make>
void RoundTrip(Make make, const uint8_t* data, size_t size)
{
    std::string first;
    {
        auto object = make();
        if (!Read(*object, reinterpret_cast<const char*>(data), size))
            return;
        first = Written(*object);
    }
    auto again = make();
    if (!Read(*again, first.data(), first.size()))
        __builtin_trap();
    if (Written(*again) != first)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    fuzz::EnterScratchFolder();
    CLexer::InitTokens();
    gPath = fuzz::WorkFile("block.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RoundTrip([] { return std::make_unique<CQZWar>(); }, data, size);
    RoundTrip([] { return std::make_unique<CQZAlliance>(false); }, data, size);
    RoundTrip([] { return std::make_unique<CQZTreaty>(); }, data, size);
    RoundTrip([] { return std::make_unique<CQZPeaceOffer>(); }, data, size);
    RoundTrip(
        [] {
            // Relations are written only toward countries that exist: every one does here.
            static bool made = false;
            if (!made) {
                for (CQZCountryID number = 1; number < kCountryCount; ++number)
                    CQZCountry::_pCountry[number] = new CQZCountry(number);
                made = true;
            }
            auto diplomacy = std::make_unique<CQZDiplomacy>(CQZCountry::_pCountry[1]);
            diplomacy->Init();
            return diplomacy;
        },
        data, size);
    return 0;
}

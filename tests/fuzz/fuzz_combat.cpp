// A `combat` block body through the battles' reader, as the host reads it: a malformed block is
// dropped, a sound one makes its battle in its province and, with no units to fill it, deletes
// it again; nothing is left behind and nothing stops the program.
#include "fuzz_support.h"
#include "military/combat.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/province.h"

#include <memory>

namespace {

std::unique_ptr<CProvince[]> gRecords;

bool Read(const char* text, size_t size)
{
    try {
        CQZParser parser;
        parser.lexer = new CLexer("fuzz input", text, size);
        ParseCombat(parser);
    } catch (const fuzz::Fatal&) {
        return false;
    }
    return true;
}

// The one battle left in any province, taken off its list; null for none.
CQZCombat* TakeBattle()
{
    for (int i = 0; i < kProvinceCount; ++i) {
        CProvince& province = gRecords[i];
        if (!province._Combats.IsEmpty()) {
            CQZCombat* combat = *province._Combats.Head();
            province._Combats.Remove(combat);
            if (!province._Combats.IsEmpty())
                __builtin_trap();
            return combat;
        }
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    fuzz::EnterScratchFolder();
    CLexer::InitTokens();
    gRecords = std::make_unique<CProvince[]>(CProvince::kRecords);
    CProvince::_pRecords = gRecords.get();
    for (int i = 0; i < kProvinceCount; ++i) {
        gRecords[i].InitData();
        gRecords[i]._nNumber = i;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Read(reinterpret_cast<const char*>(data), size);
    if (TakeBattle() != nullptr)
        __builtin_trap();
    return 0;
}

// A whole script file through the lexer and the parser into the saved game's blocks, then out
// through the writer: what the writer wrote must read back without an error and write again
// byte for byte. The written texts stay in memory: files would cost more than the rest.
// Reading is a function of the bytes alone, so a written text already shown to read back to
// itself needs no new reading: most inputs write a text written before (an empty world's, say).
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "events/scheduler.h"
#include "fuzz_support.h"
#include "script/ai_prefs.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/world_market.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>
#include <utility>

namespace {

std::string gFirst;
std::string gSecond;
// The written form of a default preference record, which every input that is no preference
// file writes; checked once to read back to itself.
std::string gDefaultPrefs;
// Whether the world is as a reset leaves it: nothing read into it since.
bool gCleared = false;

// Texts shown to read back to themselves, by two hashes and the length. A slot keeps the last
// text that fell into it; one forgotten is only checked again. Made once: an input that
// leaves more blocks than it found is run again under the leak checker.
class CKnownTexts {
public:
    bool Contains(const std::string& text) const
    {
        const Print print = PrintOf(text);
        return _Slots[print.a % kSlots] == print;
    }
    void Add(const std::string& text)
    {
        const Print print = PrintOf(text);
        _Slots[print.a % kSlots] = print;
    }

private:
    struct Print {
        uint64_t a = 0;
        uint64_t b = 0;
        size_t size = 0;
        bool operator==(const Print&) const = default;
    };
    static constexpr size_t kSlots = 4096;

    // Without coverage tracing: a hash's branches tell the fuzzer nothing of the reader.
    // Eight bytes a step: every input's written world is hashed.
    __attribute__((no_sanitize("coverage"))) static Print PrintOf(const std::string& text)
    {
        uint64_t b = 14695981039346656037ull;
        const char* p = text.data();
        size_t left = text.size();
        for (; left >= 8; p += 8, left -= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            b = (b ^ word) * 0x9E3779B97F4A7C15ull;
            b ^= b >> 29;
        }
        for (; left > 0; ++p, --left)
            b = (b ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
        // Size 0 marks an empty slot: the empty text gets a print of its own.
        return {std::hash<std::string_view>{}(text), b, text.size() + 1};
    }

    std::array<Print, kSlots> _Slots{};
};

CKnownTexts gKnownWorlds;
CKnownTexts gKnownPrefs;

// The program's own test of the input: its compares would only guide the fuzzer to the word.
__attribute__((no_sanitize("coverage"))) bool Contains(const uint8_t* data, size_t size,
                                                       const char* word)
{
    const size_t n = std::strlen(word);
    for (size_t i = 0; i + n <= size; ++i) {
        size_t k = 0;
        while (k < n && (data[i + k] | 0x20) == word[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Reads script text into the blocks; false when it ended with a fatal error.
bool Read(const char* name, const void* text, size_t size)
{
    gCleared = false;
    try {
        CQZParser parser;
        parser.lexer = new CLexer(name, static_cast<const char*>(text), size);
        parser.Parse();
    } catch (const fuzz::Fatal&) {
        return false;
    }
    return true;
}

// Reads a written text into the blocks.
bool Read(const std::string& text)
{
    return Read("written", text.data(), text.size());
}

int Save(std::string& text)
{
    CQZParser parser;
    parser.lexer = new CLexer("written", text);
    return parser.Write();
}

void ClearWorld()
{
    gCleared = true;
    // No game list owns the countries that reading made.
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    // A scenario's satellites post their alliances.
    gEventScheduler.Erase();
    saved::Extras().Clear();
    // Every written file has a market block, so every reading makes a market: a fresh one in
    // the same memory spares the sanitizer a quarter megabyte mapped, filled and freed a time.
    CWorldMarket* market = std::exchange(gGlobal._pWorldMarket, nullptr);
    gGlobal.Reset();
    // As before a new game: what the last input minted or resumed must not number this one's.
    // The registries are emptied rather than freed: a new one is a megabyte to map and clear,
    // and an emptied one finds and walks as a new one does.
    auto* identities = std::exchange(CIdentity::_pHashTable, nullptr);
    auto* dynamics = std::exchange(CQZDynamicObject::_pHashTable, nullptr);
    CIdentity::TotalCleanup();
    if (identities != nullptr && dynamics != nullptr) {
        // Emptying walks every bucket, even of an empty registry.
        if (identities->GetSize() != 0)
            identities->RemoveAll();
        if (dynamics->GetSize() != 0)
            dynamics->RemoveAll();
        CIdentity::_pHashTable = identities;
        CQZDynamicObject::_pHashTable = dynamics;
    } else {
        delete identities;
        delete dynamics;
    }
    CPop::_PopID = 1;
    CProvince::_rgo_index = 0;
    if (market != nullptr) {
        market->~CWorldMarket();
        gGlobal._pWorldMarket = new (market) CWorldMarket;
    }
}

// An 8-bit BMP's headers and colour table, which is all a palette reads: the countries made
// while reading take their counter and flag palettes.
void WritePalette(const char* name)
{
    std::string bytes(14 + 40 + 1024, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[14] = 40;
    std::filesystem::create_directories("gfx/palette");
    std::ofstream(std::string("gfx/palette/") + name, std::ios::binary) << bytes;
}

// Reads AI preferences, from the input or from a written file whose block follows "ai =";
// false when it ended with a fatal error.
bool ReadPrefs(CQZParser& parser, CQZPreferences& prefs, bool written)
{
    try {
        if (written && parser.ParseSimpleStatement() != 1)
            return false;
        prefs.ParseFields(parser);
    } catch (const fuzz::Fatal&) {
        return false;
    }
    return true;
}

int SavePrefs(std::string& text, const CQZPreferences& prefs)
{
    CQZParser parser;
    parser.lexer = new CLexer("written", text);
    CLSymbol symbol("ai", prefs.GetScript());
    if (int result = symbol.Write(parser, 0); result != 0)
        return result;
    return parser.Write(TOK_NEWLINE);
}

} // namespace

// One input makes and frees tens of thousands of small blocks. A smaller quarantine still
// catches a use of a block freed during the same input, and shorter allocation stacks still
// show where a bad block came from; leak and overflow checks are untouched. ASAN_OPTIONS
// overrides any of these.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFatalHandler(fuzz::ThrowFatal);
    // The opener moves into the data folder once, at its first file: done before the scratch
    // folder is entered, every file read stays the scratch folder's.
    SetDataPath();
    fuzz::EnterScratchFolder();
    CLexer::InitTokens();
    WritePalette("counter.bmp");
    WritePalette("flag palette.bmp");
    WritePalette("flag_palette.bmp");
    // Every reset makes a market, which looks for its price file: found at once, it spares a
    // search of the folders for another spelling of the name; empty, the prices stay 0 as
    // without it.
    std::filesystem::create_directories("db/economy");
    std::ofstream("db/economy/resource-prices.txt");
    gpSettings = new CSettings;
    gpSettings->AddParseOption(new CParseOption("on", "On", true));
    gpSettings->AddParseOption(new CParseOption("off", "Off", false));
    {
        CQZPreferences defaults;
        if (SavePrefs(gFirst, defaults) != 0)
            __builtin_trap();
        gDefaultPrefs = gFirst;
        CQZPreferences again;
        {
            CQZParser parser;
            parser.lexer = new CLexer("written", gFirst.data(), gFirst.size());
            if (!ReadPrefs(parser, again, true))
                __builtin_trap();
        }
        if (SavePrefs(gSecond, again) != 0 || gSecond != gDefaultPrefs)
            __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Includes may name only files of the scratch folder: a path could lead the reader to a
    // device that never ends. Few inputs hold a slash, so that is looked for first.
    if ((std::memchr(data, '/', size) != nullptr || std::memchr(data, '\\', size) != nullptr) &&
        Contains(data, size, "include"))
        return 0;

    // The last input left the world reset.
    if (!gCleared)
        ClearWorld();
    // A block that a fatal error cut short was never finished (a header's nations not yet
    // sorted, say): then only what its written form reads back to must come back the same.
    const bool read = Read("fuzz input", data, size);

    // Directive lines act on the order of the text, which the writer changes; only texts
    // without them must survive a second reading unchanged.
    const bool directives = std::memchr(data, 0xA4, size) != nullptr;
    if (Save(gFirst) != 0)
        __builtin_trap();
    const bool known = gKnownWorlds.Contains(gFirst);
    for (int round = 0; round < (known ? 0 : read ? 1 : 2); ++round) {
        ClearWorld();
        if (!Read(gFirst) && !directives)
            __builtin_trap();
        if (Save(gSecond) != 0)
            __builtin_trap();
        if (round == 0 && !read) {
            std::swap(gFirst, gSecond);
            continue;
        }
        if (!directives && gFirst != gSecond)
            __builtin_trap();
        if (!directives)
            gKnownWorlds.Add(gFirst);
    }
    // Freed before the input ends: libFuzzer takes an input that leaves more blocks than it
    // found for a leak, and runs it again under the leak checker.
    ClearWorld();

    // The same text as an AI preference file: what is written reads back to the same block
    // (a military block cut short has not yet made its mixes total 100).
    bool whole = false;
    {
        CQZPreferences prefs;
        CQZParser parser;
        parser.lexer = new CLexer("fuzz input", reinterpret_cast<const char*>(data), size);
        whole = ReadPrefs(parser, prefs, false);
        if (SavePrefs(gFirst, prefs) != 0)
            __builtin_trap();
    }
    // Reading is a function of the bytes alone: those checked before need no new check.
    if (gFirst == gDefaultPrefs || gKnownPrefs.Contains(gFirst))
        return 0;
    for (int round = 0; round < (whole ? 1 : 2); ++round) {
        CQZPreferences again;
        bool read = false;
        {
            CQZParser parser;
            parser.lexer = new CLexer("written", gFirst.data(), gFirst.size());
            read = ReadPrefs(parser, again, true);
        }
        if (!read && !directives)
            __builtin_trap();
        if (SavePrefs(gSecond, again) != 0)
            __builtin_trap();
        if (round == 0 && !whole) {
            std::swap(gFirst, gSecond);
            continue;
        }
        if (!directives && gFirst != gSecond)
            __builtin_trap();
        if (!directives)
            gKnownPrefs.Add(gFirst);
    }
    return 0;
}

// Arbitrary text as one of the economy files read at start-up (the first byte picks which), or
// as a pop or a building block: a fault comes back as a fatal error, never as a crash, and a
// block that reads writes again byte for byte once read back.
#include "engine/file.h"
#include "engine/identity.h"
#include "fuzz_support.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/price.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kFiles[] = {
    "db/economy/misc.txt",           "db/economy/factory-input.txt",
    "db/economy/factory-output.txt", "db/economy/factory-construction.txt",
    "db/economy/factory-time.txt",   "db/economy/factory-efficiency.txt",
    "db/economy/life-need.txt",      "db/economy/everyday-need.txt",
    "db/economy/luxury-need.txt",    "db/economy/conversion-costs.txt",
    "db/economy/pops.txt",           "db/economy/projects-cost.txt",
    "db/economy/projects-time.txt",  "db/reform_effects.csv"};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

void Put(const char* name, const void* bytes, size_t size)
{
    std::ofstream(name, std::ios::binary)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void StartUp()
{
    try {
        ReadPriceTables();
        CGoods::InitDB();
    } catch (const fuzz::Fatal&) {
    }
}

std::string Write(CLScript* script)
{
    const std::string path = fuzz::WorkFile("block.txt");
    {
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol("block", script);
        symbol.Write(parser, 0);
    }
    return fuzz::ReadFile(path);
}

// Reads the block into a fresh object; the written form, or empty after a fatal error.
template <typename T, typename... Args>
std::string ReadBlock(const char* text, size_t size, Args... args)
{
    try {
        T object(args...);
        CQZParser parser;
        parser.lexer = new CLexer("block", text, size);
        object.ParseFields(parser);
        return Write(object.GetScript());
    } catch (const fuzz::Fatal&) {
        return "";
    }
}

template <typename T, typename... Args>
void RoundTrip(const char* text, size_t size, Args... args)
{
    const std::string first = ReadBlock<T>(text, size, args...);
    // A building without a type writes "none", which no block may name.
    if (first.empty() || first.find("type = none") != std::string::npos)
        return;
    const std::string body = first.substr(first.find('{') + 1);
    const std::string second = ReadBlock<T>(body.data(), body.size(), args...);
    if (second != first) {
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CPop* worker = nullptr;
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        CLexer::InitTokens();
        // Blocks without an identity take one of player 0's, as in a game.
        CIdentity::CurrentID = CQZID(kFirstDynamicKind, 0);
        std::filesystem::create_directories("db/economy");
        for (const char* file : kFiles)
            Put(file, "", 0);
        // A pop that building blocks can name: { type = 16 id = 5 }.
        worker = new CPop(WF_CRAFTSMEN);
        worker->Create(DynamicID(kPopKind, 5));
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const int mode = data[0] % (kFileCount + 2);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    if (mode < kFileCount) {
        Put(kFiles[mode], text, length);
        StartUp();
        Put(kFiles[mode], "", 0);
    } else if (mode == kFileCount) {
        RoundTrip<CPop>(text, length, static_cast<int>(WF_FARMERS));
    } else {
        RoundTrip<CBuilding>(text, length);
    }
    return 0;
}

// Reading and writing script files: a generated file of about 20 MB, shaped like a saved game's
// province and country blocks, read into value trees and written back; and the same file read
// the way a saved game is loaded and saved.
#include "engine/date.h"
#include "engine/log.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/country_db_seam.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script/stand_ins.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr long kTargetSize = 20L * 1024 * 1024;

CLSymbol* Set(int keyword, CLScript* value)
{
    return new CLSymbol(keyword, value);
}

CLSList* ProvinceTree(int number)
{
    auto* province = new CLSList;
    province->Append(Set(KW_id, new CLInteger(number)));
    province->Append(Set(1411, new CLID(CQZID(3, 1 + number % 194))));
    province->Append(Set(380, new CLID(CQZID(3, 1 + number % 194))));
    province->Append(Set(627, new CLFloat(1000.0f + number)));
    province->Append(Set(KW_name, new CLString("PROVINCE_NAME")));
    auto* cores = new CLSList;
    for (int i = 0; i < 3; ++i)
        cores->Append(new CLID(CQZID(3, 1 + (number + i) % 194)));
    province->Append(Set(373, cores));
    for (int i = 0; i < 4; ++i) {
        auto* pop = new CLSList;
        pop->Append(Set(KW_type, new CLIdentifier(1013 + i)));
        pop->Append(Set(465, new CLInteger(1000 + 37 * i)));
        pop->Append(Set(KW_id, new CLID(CQZID(4712, number * 4 + i))));
        pop->Append(Set(1032, new CLFloat(0.25f * i)));
        pop->Append(Set(1033, new CLFloat(1.5f)));
        pop->Append(Set(956, new CLString("culture_extra_0")));
        pop->Append(Set(364, new CLIdentifier(599 + i)));
        pop->Append(Set(634, new CLFloat(12.125f * i)));
        province->Append(Set(917, pop));
    }
    auto* building = new CLSList;
    building->Append(Set(KW_type, new CLIdentifier(820)));
    building->Append(Set(372, new CLInteger(2)));
    building->Append(Set(377, CDate(3, 4, 1850).GetScript()));
    building->Append(Set(378, CDate(7, 1, 1849).GetScript()));
    province->Append(Set(867, building));
    province->Append(Set(1336, new CLFloat(0.5f)));
    province->Append(Set(KW_yes, new CLBool(number % 2 == 0)));
    return province;
}

CLSList* CountryTree(int number)
{
    auto* country = new CLSList;
    country->Append(Set(KW_tag, new CLID(CQZID(3, number))));
    country->Append(Set(436, new CLInteger(number * 7 % 2864)));
    country->Append(Set(435, new CLFloat(15000.75f)));
    auto* owned = new CLSList;
    for (int i = 0; i < 40; ++i)
        owned->Append(new CLInteger((number * 13 + i) % 2864));
    country->Append(Set(433, owned));
    auto* relations = new CLSList;
    for (int other = 1; other <= 40; ++other) {
        auto* relation = new CLSList;
        relation->Append(Set(KW_tag, new CLID(CQZID(3, other))));
        relation->Append(Set(476, new CLFloat(-12.5f + other)));
        relation->Append(Set(451, new CLBool(false)));
        relation->Append(Set(KW_id, new CLID(CQZID(4713, other))));
        relations->Append(Set(449, relation));
    }
    country->Append(Set(445, relations));
    return country;
}

// Writes province and country blocks by turns until the file holds about 20 MB.
std::string MakeScript(const std::filesystem::path& folder)
{
    const std::string path = (folder / "big.qzg").string();
    CQZParser parser(path.c_str(), "w");
    for (int n = 0;; ++n) {
        CLSymbol province(KW_province, ProvinceTree(n % 2864));
        parser.WriteMany(TOK_NEWLINE, 2);
        province.Write(parser, 0);
        if (n % 10 == 9) {
            CLSymbol country(KW_country, CountryTree(1 + n / 10 % 194));
            parser.WriteMany(TOK_NEWLINE, 2);
            country.Write(parser, 0);
        }
        // The file is written beside its target until it is complete.
        if (n % 256 == 255 &&
            static_cast<long>(std::filesystem::file_size(path + ".tmp")) >= kTargetSize)
            break;
    }
    parser.lexer->Commit();
    return path;
}

// The generated file, made once for all benchmarks.
struct Script {
    Script()
    {
        CLexer::InitTokens();
        char pattern[] = "/tmp/qzbench-XXXXXX";
        folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        path = MakeScript(folder);
        size = static_cast<long>(std::filesystem::file_size(path));
    }
    ~Script()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::string path;
    long size = 0;
};

Script& TheScript()
{
    static Script script;
    return script;
}

CLSList* ReadBlock(CQZParser& parser);

CLScript* ReadValue(CQZParser& parser, const CToken& value)
{
    switch (value.type) {
    case TOK_LBRACE:
        return ReadBlock(parser);
    case TOK_NUMBER:
        if (std::strchr(value.text, '.') != nullptr)
            return new CLFloat(static_cast<float>(std::strtod(value.text, nullptr)));
        return new CLInteger(ScriptAtoi(value.text));
    case KW_yes:
    case KW_no:
        return new CLBool(value.type == KW_yes);
    case TOK_STRING:
        return new CLString(value.text);
    default:
        return new CLIdentifier(value.type);
    }
}

// Any block, statements and plain values alike, up to its closing brace or the end of input.
CLSList* ReadBlock(CQZParser& parser)
{
    CLexer& lexer = *parser.lexer;
    auto* list = new CLSList;
    for (;;) {
        const CToken& next = lexer.peek();
        if (next.type == TOK_END)
            return list;
        lexer.getTok();
        if (next.type == TOK_RBRACE)
            return list;
        CToken first = lexer.GetToken();
        if (lexer.peek().type == TOK_EQUALS) {
            lexer.getTok();
            if (!lexer.getTok())
                return list;
            CToken value = lexer.GetToken();
            auto* name = first.type == TOK_STRING ? new CLIdentifier(first.text)
                                                  : new CLIdentifier(first.type);
            list->Append(new CLSymbol(name, ReadValue(parser, value)));
        } else {
            list->Append(ReadValue(parser, first));
        }
    }
}

void BM_ReadIntoValueTrees(benchmark::State& state)
{
    Script& script = TheScript();
    for (auto _ : state) {
        CQZParser parser(script.path.c_str(), "r");
        std::unique_ptr<CLSList> tree(ReadBlock(parser));
        benchmark::DoNotOptimize(tree->GetSize());
    }
    state.SetBytesProcessed(state.iterations() * script.size);
}
BENCHMARK(BM_ReadIntoValueTrees)->Unit(benchmark::kMillisecond);

void BM_WriteValueTrees(benchmark::State& state)
{
    Script& script = TheScript();
    std::unique_ptr<CLSList> tree;
    {
        CQZParser parser(script.path.c_str(), "r");
        tree.reset(ReadBlock(parser));
    }
    const std::string out = (script.folder / "written.qzg").string();
    for (auto _ : state) {
        CQZParser parser(out.c_str(), "w");
        for (CLScript* statement : static_cast<CList<CLScript*>&>(*tree)) {
            parser.WriteMany(TOK_NEWLINE, 2);
            statement->Write(parser, 0);
        }
        parser.lexer->Commit();
    }
    state.SetBytesProcessed(state.iterations() * script.size);
}
BENCHMARK(BM_WriteValueTrees)->Unit(benchmark::kMillisecond);

// Loading as a saved game is loaded: every block to its owner (the stand-ins keep them).
void BM_LoadAsSavedGame(benchmark::State& state)
{
    Script& script = TheScript();
    for (auto _ : state) {
        standin::World().Clear();
        CQZParser parser(script.path.c_str(), "r");
        parser.Parse();
    }
    state.SetBytesProcessed(state.iterations() * script.size);
}
BENCHMARK(BM_LoadAsSavedGame)->Unit(benchmark::kMillisecond);

void BM_SaveAsSavedGame(benchmark::State& state)
{
    Script& script = TheScript();
    standin::World().Clear();
    {
        CQZParser parser(script.path.c_str(), "r");
        parser.Parse();
    }
    const std::string out = (script.folder / "saved.qzg").string();
    for (auto _ : state) {
        CQZParser parser(out.c_str(), "w");
        parser.Write();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long>(std::filesystem::file_size(out)));
}
BENCHMARK(BM_SaveAsSavedGame)->Unit(benchmark::kMillisecond);

} // namespace

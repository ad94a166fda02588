// Reading and writing script files: a generated saved game of 20 MB whose every block a load
// keeps (one block for each of the 2864 provinces and of the 194 historical countries), read
// the way a saved game is loaded and saved, and its value trees built and written.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/date.h"
#include "engine/log.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/countries.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr long kTargetSize = 20L * 1024 * 1024;
constexpr int kCountries = 194;
constexpr int kOwnedEach = 14;

int Key(const char* word)
{
    return CLexer::GetTokenType(word);
}

CLSymbol* Set(int keyword, CLScript* value)
{
    return new CLSymbol(keyword, value);
}

// A province block with `pops` population groups.
CLSList* ProvinceTree(int number, int pops)
{
    auto* province = new CLSList;
    province->Append(Set(KW_id, new CLInteger(number)));
    province->Append(
        Set(Key("claimant"), new CLString(CCountryDB::IDToTag(1 + number % kCountries))));
    province->Append(Set(Key("railroad_level"), new CLInteger(1 + number % 3)));
    province->Append(Set(Key("occupied"), new CLFloat(0.25f)));
    province->Append(Set(Key("life_sustainability"), new CLInteger(20 + number % 30)));
    province->Append(Set(Key("points"), new CLInteger(number % 7)));
    for (int i = 0; i < pops; ++i) {
        auto* pop = new CLSList;
        pop->Append(Set(KW_type, new CLIdentifier(Key("aristocrats") + i % 4)));
        pop->Append(Set(Key("amount"), new CLInteger(1000 + 37 * i)));
        pop->Append(Set(KW_id, new CLID(CQZID(4712, number * pops + i))));
        pop->Append(Set(Key("militancy"), new CLFloat(0.25f * (i % 4))));
        pop->Append(Set(Key("consciousness"), new CLFloat(1.5f)));
        pop->Append(Set(Key("culture"), new CLString("culture_extra_0")));
        pop->Append(Set(Key("religion"), new CLIdentifier(Key("catholic") + i % 4)));
        pop->Append(Set(Key("cash"), new CLFloat(12.125f * (i % 4))));
        province->Append(Set(KW_pop, pop));
    }
    auto* building = new CLSList;
    building->Append(Set(KW_type, new CLIdentifier(Key("coal_mine"))));
    building->Append(Set(Key("level"), new CLInteger(2)));
    building->Append(Set(Key("dateCompleted"), CDate(3, 4, 1850).GetScript()));
    building->Append(Set(Key("datePurchased"), CDate(7, 1, 1849).GetScript()));
    province->Append(Set(Key("construction"), building));
    province->Append(Set(Key("landfort"), new CLInteger(number % 5)));
    province->Append(Set(Key("canal"), new CLBool(number % 2 == 0)));
    return province;
}

CLSList* CountryTree(int number)
{
    auto* country = new CLSList;
    country->Append(Set(KW_tag, new CLID(CQZID(3, number))));
    country->Append(Set(Key("capital"), new CLInteger(number * 7 % 2864)));
    country->Append(Set(Key("cash"), new CLFloat(15000.75f)));
    // Each country owns provinces of its own.
    auto* owned = new CLSList;
    for (int i = 0; i < kOwnedEach; ++i)
        owned->Append(new CLInteger(1 + (number - 1) * kOwnedEach + i));
    country->Append(Set(Key("ownedprovinces"), owned));
    auto* relations = new CLSList;
    for (int other = 1; other <= 40; ++other) {
        auto* relation = new CLSList;
        relation->Append(Set(KW_tag, new CLID(CQZID(3, other))));
        relation->Append(Set(Key("value"), new CLFloat(-12.5f + other)));
        relation->Append(Set(Key("atwar"), new CLBool(false)));
        relation->Append(Set(KW_id, new CLID(CQZID(4713, other))));
        relations->Append(Set(Key("relation"), relation));
    }
    country->Append(Set(Key("diplomacy"), relations));
    return country;
}

// Every province and country block, each tree built, written and freed in turn as the saved
// game's writer does; answers the size of the file.
long WriteScript(const std::string& path, int pops)
{
    {
        CQZParser parser(path.c_str(), "w");
        for (int n = 0; n < kProvinceCount; ++n) {
            CLSymbol province(KW_province, ProvinceTree(n, pops));
            parser.WriteMany(TOK_NEWLINE, 2);
            province.Write(parser, 0);
        }
        for (int n = 1; n <= kCountries; ++n) {
            CLSymbol country(KW_country, CountryTree(n));
            parser.WriteMany(TOK_NEWLINE, 2);
            country.Write(parser, 0);
        }
        parser.lexer->Commit();
    }
    return static_cast<long>(std::filesystem::file_size(path));
}

// The generated file, made once for all benchmarks: its size grows by the same amount with
// every population group per province, so two small files give the number that reaches 20 MB.
struct Script {
    Script()
    {
        CLexer::InitTokens();
        CProvince::_pRecords = records.get();
        for (int n = 0; n < kProvinceCount; ++n)
            records[n]._nNumber = n;
        char pattern[] = "/tmp/qzbench-XXXXXX";
        folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        path = (folder / "big.qzg").string();
        const long none = WriteScript(path, 0);
        const long perPop = (WriteScript(path, 1) - none) / kProvinceCount;
        pops = static_cast<int>((kTargetSize - none + perPop * kProvinceCount - 1) /
                                (perPop * kProvinceCount));
        size = WriteScript(path, pops);
    }
    ~Script()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::unique_ptr<CProvince[]> records = std::make_unique<CProvince[]>(CProvince::kRecords);
    std::filesystem::path folder;
    std::string path;
    int pops = 0;
    long size = 0;
};

Script& TheScript()
{
    static Script script;
    return script;
}

void Load(const Script& script)
{
    test_support::DeleteCountries();
    saved::Extras().Clear();
    for (int n = 0; n < kProvinceCount; ++n) {
        CProvince::GetProvince(n)->Cleanup();
        CProvince::GetProvince(n)->SetOwner(0);
        CProvince::GetProvince(n)->InitController(0);
    }
    CQZParser parser(script.path.c_str(), "r");
    parser.Parse();
}

// The file read as a saved game is loaded (every block to its owner, through the lexer, the
// parser and the block readers), then every owner's value tree built as the writer builds it.
void BM_ReadIntoValueTrees(benchmark::State& state)
{
    Script& script = TheScript();
    for (auto _ : state) {
        Load(script);
        long nodes = 0;
        auto take = [&nodes](CLScript* tree) {
            CLSymbol owner(KW_province, tree);
            ++nodes;
        };
        for (int n = 0; n < kProvinceCount; ++n)
            take(CProvince::GetProvince(n)->GetScript());
        for (const CQZCountry* country : CQZCountry::_pCountry) {
            if (country != nullptr)
                take(country->GetScript());
        }
        take(CQZParser::GetEYR());
        take(CQZParser::GetInterface());
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(state.iterations() * script.size);
}
BENCHMARK(BM_ReadIntoValueTrees)->Unit(benchmark::kMillisecond)->Iterations(5);

// The value trees of every province and country built from the objects' fields, written and
// freed block by block.
void BM_WriteValueTrees(benchmark::State& state)
{
    Script& script = TheScript();
    const std::string out = (script.folder / "written.qzg").string();
    long size = 0;
    for (auto _ : state)
        size = WriteScript(out, script.pops);
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteValueTrees)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading as a saved game is loaded: every block to its owner.
void BM_LoadAsSavedGame(benchmark::State& state)
{
    Script& script = TheScript();
    for (auto _ : state)
        Load(script);
    state.SetBytesProcessed(state.iterations() * script.size);
}
BENCHMARK(BM_LoadAsSavedGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Saving the loaded game: all 20 MB of it go back into a file.
void BM_SaveAsSavedGame(benchmark::State& state)
{
    Script& script = TheScript();
    Load(script);
    const std::string out = (script.folder / "saved.qzg").string();
    for (auto _ : state) {
        CQZParser parser(out.c_str(), "w");
        if (parser.Write() != 0)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long>(std::filesystem::file_size(out)));
    state.counters["saved_MB"] =
        static_cast<double>(std::filesystem::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveAsSavedGame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// The world map's data on the sample world: the province table, boxes and neighbours read as
// every game set-up reads them; and the province blocks of a full world written and read.
#include "engine/file.h"
#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/raw_block.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times the two ways province data comes in: from the map's own tables, and from province blocks
// in a script. The second benchmark first fills the world from a generated script, so that the
// provinces have something to save. Each pass then writes the blocks, cleans up every province and
// parses the file again, which restores the world that the next pass writes. Both benchmarks reset
// the game at start and end and set up the tokens before anything is parsed.
void BM_ProvinceTableBoxesAndNeighbours(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    // Done once before the loop, so its cost stays out of the timing.
    CGameMap::InitRecords();
    for (auto _ : state)
        CGameMapProvince::InitProvinces();
    ResetGame();
}
BENCHMARK(BM_ProvinceTableBoxesAndNeighbours)->Unit(benchmark::kMillisecond);

// Every province differs from the table: dates, levels, a claim, a project and two pops.
void FillWorld()
{
    const std::string path = GetFixedFileName("scenarios/save games/bench_fill.txt");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // Writes one block per province, with n as its id, from 0 to kProvinceCount - 1.
        for (int n = 0; n < kProvinceCount; ++n)
            std::fprintf(file,
                         "province = { id = %d nationalism = { year = 1850 month = march day = 3 } "
                         "railroad_level = 2 points = 3 life_sustainability = 30 landfort = 4 "
                         "claim = fort claimant = \"ENG\" project = { type = 4 } "
                         "pop = { culture = \"british\" workforce = farmers size = 120.000 } "
                         "pop = { culture = \"irish\" workforce = labourers size = 80.000 } "
                         "goods = grain amount = 40 }\n",
                         n);
        std::fclose(file);
    }
    // The file is closed by now, so the parser finds all the buffered text on disk.
    CQZParser parser(path.c_str(), "r");
    parser.Parse();
}

void BM_FullWorldProvinceBlocksWrittenAndRead(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    FillWorld();
    const std::string path = GetFixedFileName("scenarios/save games/bench_blocks.txt");
    long bytes = 0;
    for (auto _ : state) {
        {
            // The inner block ends the writing parser's life before the same path is opened for
            // reading and its size is taken.
            CQZParser parser(path.c_str(), "w");
            for (int n = 0; n < kProvinceCount; ++n) {
                const CProvince* province = CProvince::GetProvince(n);
                // Provinces with nothing to save get no block, so the file may hold fewer than
                // kProvinceCount.
                if (!province->ShouldSave())
                    continue;
                CLSymbol symbol("province", province->GetScript());
                symbol.Write(parser, 0);
                parser.WriteMany(TOK_NEWLINE, 1);
            }
        }
        // Without this the parse would run over provinces still holding the values just written.
        for (int n = 0; n < kProvinceCount; ++n)
            CProvince::GetProvince(n)->Cleanup();
        CQZParser parser(path.c_str(), "r");
        parser.Parse();
        // The file size counts once a pass, although the file is both written and read.
        bytes += static_cast<long>(std::filesystem::file_size(path));
    }
    state.SetBytesProcessed(bytes);
    ResetGame();
}
BENCHMARK(BM_FullWorldProvinceBlocksWrittenAndRead)->Unit(benchmark::kMillisecond);

} // namespace

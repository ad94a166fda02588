// Feeds arbitrary bytes to the map's loaders: the first byte picks the adjacency table, the box
// table or the province table ("db\province.csv"); a data error must come back as a fatal
// error, never as a crash or a read out of range.
#include "fuzz_support.h"
#include "mapscreen/game_map.h"
#include "script/excel_parse.h"
#include "world/province.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Records {
    Records()
    {
        SetFatalHandler(fuzz::ThrowFatal);
        CProvince::_pRecords = records.get();
    }
    std::unique_ptr<CProvince[]> records = std::make_unique<CProvince[]>(CProvince::kRecords);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Records records;
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const size_t length = size - 1;
    try {
        switch (data[0] % 3) {
        case 0:
            CGameMapProvince::LoadAdjacencyTable(bytes, length, "map\\adjacent.tbl");
            CProvince::InitStraits();
            break;
        case 1:
            CGameMap::LoadBoundBoxes(bytes, length, "map\\boundbox.tbl");
            break;
        default: {
            CExcelParse table(bytes, length);
            CGameMapProvince::ReadProvinceTable(table, "db\\province.csv");
            CQZAreaDB::CalculateNeighbors();
            break;
        }
        }
    } catch (const fuzz::Fatal&) {
    }
    return 0;
}

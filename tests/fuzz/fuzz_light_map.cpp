// Feeds arbitrary bytes to the map's drawing data: the first byte picks a light-map block
// (decoded, looked up and drawn), a whole light-map file, the colour scales or the tile index.
// Bad data must come back as province 0 or a fatal error, never as a read out of range.
#include "fuzz_support.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_codec.h"
#include "mapscreen/map_shades.h"
#include "world/province.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct State {
    State()
    {
        SetFatalHandler(fuzz::ThrowFatal);
        CProvince::_pRecords = records.get();
        for (int i = 0; i < CProvince::kRecords; ++i)
            records[i]._nTexture = i % 64;
    }
    std::unique_ptr<CProvince[]> records = std::make_unique<CProvince[]>(CProvince::kRecords);
    CGameMapCodec codec;
    std::vector<uint16_t> surface = std::vector<uint16_t>(32 * 32);
};

// A level-3 light map whose every block is the given block.
std::string OneBlockMap(const char* bytes, size_t length)
{
    std::string file(static_cast<size_t>(CGameMapCodec::BlockRows(3)) *
                         CGameMapCodec::BlockColumns(3) * 4,
                     '\0');
    for (int shift = 0; shift < 32; shift += 8)
        file += static_cast<char>((length >> shift) & 0xFF);
    file.append(bytes, length);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static State state;
    if (size < 2)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const size_t length = size - 1;
    CGameMapBase::MapMode.flags = (data[0] & 0x80) != 0 ? 0x4000 : 0;
    try {
        switch (data[0] % 4) {
        case 0: {
            const std::string file = OneBlockMap(bytes, length);
            CGameMapCodec::LoadLightMap(3, file.data(), file.size(), "map\\lightmap4.tbl");
            CGameMapCodec& codec = state.codec;
            codec.InvalidateCache();
            for (int y = 1; y < 256; y += 37)
                for (int x = 0; x < 256; x += 41)
                    codec.GetId(CPoint(x, y), 3);
            codec.DecompressBlock(256, 256, 3);
            codec.BottomRightDraw(0, 0, 5);
            codec.DecompressBlock(0, 256, 3);
            codec.TopDraw(0, 0, 5);
            codec.DecompressBlock(256, 0, 3);
            codec.LeftDraw(0, 0, 5);
            codec.DecompressBlock(0, 0, 3);
            codec.SetDestination(state.surface.data(), 64);
            codec.BlockDrawClear(0, 0, 0, 0, 5);
            break;
        }
        case 1:
            CGameMapCodec::LoadLightMap(3, bytes, length, "map\\lightmap4.tbl");
            state.codec.InvalidateCache();
            state.codec.GetId(CPoint(300, 300), 3);
            break;
        case 2: {
            ColorSet scales[26 * 4];
            CGameMapCreate::ReadScales(bytes, length, scales);
            BuildShadeTable(scales);
            break;
        }
        default:
            CGameMap::LoadMapIndex(bytes, length, "map\\index.tbl");
            break;
        }
    } catch (const fuzz::Fatal&) {
    }
    return 0;
}

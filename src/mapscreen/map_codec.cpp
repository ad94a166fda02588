/*
 * Decodes the map's compressed 32 x 32 pixel blocks for four zoom levels, to draw them or to find
 * the province at a point. InitDecode loads the tables; DecompressBlock unpacks one block's
 * palette and leaf arrays and rewinds the tree, which one walk such as BlockId or BlockDrawClear
 * then consumes. The walks share the static bit reader, cursors and buffers, so blocks are handled
 * one at a time. BlockDrawClear shades from bottom right to top left and needs the lights of the
 * adjoining blocks in row and column 32 of ShadowBuffer beforehand.
 */
#include "mapscreen/map_codec.h"
#include "world/map_province.h"

#include "engine/byte_io.h"
#include "engine/file.h"
#include "engine/log.h"
#include "mapscreen/map_base.h"
#include "mapscreen/map_shades.h"
#include "platform/shell/simple_sound.h"
#include "world/province.h"

#include <cstdio>
#include <cstring>

MapTrees CGameMapCodec::Trees[4];
int32_t CGameMapCodec::IdPalette[kPaletteSize];
int32_t* CGameMapCodec::BlockDecompressed = IdPalette;
uint8_t CGameMapCodec::Buffer[12288];
// Lights at the pixel corners, 64 bytes to a row; row and column 32 hold the edge shared with the
// next blocks.
uint8_t* const CGameMapCodec::ShadowBuffer = Buffer;
uint8_t* const CGameMapCodec::IdBuffer = Buffer + 4096;
uint8_t CGameMapCodec::Light[12288];
uint8_t CGameMapCodec::RangeCheck[512];
int CGameMapCodec::nPaletteCount = 0;
int CGameMapCodec::nLeafCount = 0;
uint8_t CGameMapCodec::LeafIndex[8192];
uint8_t CGameMapCodec::LeafLight[4096];

namespace {

// The walk over the current block's tree: its bytes, the bit reader and the two leaf cursors.
const uint8_t* gTree = nullptr;
size_t gTreeSize = 0;
size_t gBytePos = 0;
unsigned gMask = 1;
int gIndexCursor = 0;
int gLightCursor = 0;
// A block that cannot be read stands as one leaf of province 0.
const uint8_t kLeafTree[1] = {0};
bool gTreeOverrun = false;

constexpr int kStride = 64;

inline uint8_t& Shadow(int column, int row)
{
    return CGameMapCodec::ShadowBuffer[row * kStride + column];
}

int WrapX(int x)
{
    if (x <= -1)
        return x + CGameMapBase::kWorldWidth;
    if (x >= CGameMapBase::kWorldWidth)
        return x - CGameMapBase::kWorldWidth;
    return x;
}

std::vector<char> ReadMapFile(const char* file)
{
    return CGameMapProvince::ReadWhole(file);
}

} // namespace

CGameMapCodec::CGameMapCodec()
{
    // Clamps i - 128 to 4 through 127. The drawing code enters the table at 175 + v - light: light
    // 20 and v 40 give entry 195, shade 67.
    for (int i = 0; i < 512; ++i)
        RangeCheck[i] = static_cast<uint8_t>(i < 132 ? 4 : (i < 256 ? i - 128 : 127));
    BlockDecompressed = IdPalette;
}

// The file holds one 32-bit offset per block, the size of the block data, and then the data.
void CGameMapCodec::LoadLightMap(int z, const char* bytes, size_t size, const char* file)
{
    const size_t entries = static_cast<size_t>(BlockRows(z)) * BlockColumns(z);
    if (size < entries * 4 + 4)
        AssertRelease("%s: %zu bytes are too few for its block table", file, size);
    CByteReader reader(bytes, size);
    MapTrees trees;
    trees.offsets.resize(entries);
    for (uint32_t& offset : trees.offsets)
        offset = reader.U32();
    const uint32_t dataSize = reader.U32();
    if (size != entries * 4 + 4 + static_cast<uint64_t>(dataSize))
        AssertRelease("%s: %zu bytes where its table names %u bytes of blocks", file, size,
                      dataSize);
    // Only the start is checked here; a block's length shows while it is decoded, so
    // DecompressBlock checks the rest.
    for (size_t i = 0; i < entries; ++i)
        if (trees.offsets[i] >= dataSize)
            AssertRelease("%s: block %zu lies outside the block data", file, i);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes) + entries * 4 + 4;
    trees.data.assign(data, data + dataSize);
    Trees[z] = std::move(trees);
}

void CGameMapCodec::InitDecode()
{
    _bCacheInvalid = true;
    for (int k = 1; k <= 4; ++k) {
        char file[32];
        std::snprintf(file, sizeof file, "map\\lightmap%d.tbl", k);
        const std::vector<char> bytes = ReadMapFile(file);
        LoadLightMap(k - 1, bytes.data(), bytes.size(), file);
        TickleQTSoundtrack();
    }
}

void CGameMapCodec::ShutDownDecode()
{
    for (MapTrees& trees : Trees)
        trees = MapTrees();
    _bCacheInvalid = true;
}

void CGameMapCodec::LoadIdGrid(const char* bytes, size_t size, const char* file)
{
    (void)bytes;
    if (size != kIdGridValues * 4)
        AssertRelease("%s: %zu bytes where %d were expected", file, size, kIdGridValues * 4);
}

void CGameMapCodec::LoadIdGrid()
{
    const char* file = "map\\idgrid.tbl";
    const std::vector<char> bytes = ReadMapFile(file);
    LoadIdGrid(bytes.data(), bytes.size(), file);
    CByteReader reader(bytes.data(), bytes.size());
    for (uint32_t& value : _IdGrid)
        value = reader.U32();
}

// Reads the lowest bit of a byte first. Past the end it answers 0, which each walk takes as a
// leaf, so the recursion ends.
int CGameMapCodec::ReadBit()
{
    if (gBytePos >= gTreeSize) {
        gTreeOverrun = true;
        return 0;
    }
    const int bit = (gTree[gBytePos] & gMask) != 0 ? 1 : 0;
    if (gMask == 128) {
        gMask = 1;
        ++gBytePos;
    } else {
        gMask <<= 1;
    }
    return bit;
}

void CGameMapCodec::ResetWalk()
{
    gBytePos = 0;
    gMask = 1;
    gIndexCursor = 0;
    gLightCursor = 0;
}

// Counts the leaves and stops the reader at the end of the tree. A 0 bit is one leaf of 2^n pixels
// a side and a 1 bit splits the square into quarters; at n 1 the quarters are single pixels and
// have no bits of their own.
void CGameMapCodec::TreeInfo(int n)
{
    if (gTreeOverrun)
        return;
    if (ReadBit() == 0) {
        nLeafCount += 1;
    } else if (n >= 2) {
        for (int i = 0; i < 4; ++i)
            TreeInfo(n - 1);
    } else {
        nLeafCount += 4;
    }
}

// Skips a subtree but moves both cursors past its leaves, so the following leaves still find their
// own index and light.
void CGameMapCodec::KillBranch(int n)
{
    if (ReadBit() == 0) {
        ++gIndexCursor;
        ++gLightCursor;
    } else if (n >= 2) {
        for (int i = 0; i < 4; ++i)
            KillBranch(n - 1);
    } else {
        gIndexCursor += 4;
        gLightCursor += 4;
    }
}

void CGameMapCodec::FlatBottom()
{
    std::memset(ShadowBuffer, 6, 4096);
    std::memset(IdBuffer, 0, 4096);
}

void CGameMapCodec::DecompressBlock(int x, int y, int z)
{
    x = WrapX(x);
    // These defaults stand for a readable block of one leaf, so the early returns below leave
    // something the walks can use.
    nPaletteCount = 1;
    nLeafCount = 1;
    std::memset(IdPalette, 0, sizeof IdPalette);
    LeafIndex[0] = 0;
    LeafLight[0] = 0;
    gTree = kLeafTree;
    gTreeSize = sizeof kLeafTree;
    ResetWalk();

    if (z < 0 || z > 3 || x < 0 || x >= CGameMapBase::kWorldWidth || y < 0 ||
        y >= CGameMapBase::kWorldHeight)
        return;
    const MapTrees& trees = Trees[z];
    // Blocks are stored by rows: x 1000, y 200 at zoom 1 gives column 15, row 3, and entry 15 + 3
    // * 468 = 1419.
    const size_t entry = static_cast<size_t>((x >> z) >> 5) +
                         static_cast<size_t>((y >> z) >> 5) * static_cast<size_t>(936 >> z);
    if (entry >= trees.offsets.size())
        return;
    const uint8_t* block = trees.data.data() + trees.offsets[entry];
    const size_t available = trees.data.size() - trees.offsets[entry];

    // The palette: 15-bit values, the last with bit 15 set.
    size_t pos = 0;
    int count = 0;
    for (;;) {
        if (pos + 2 > available || count >= kPaletteSize) {
            std::memset(IdPalette, 0, sizeof IdPalette);
            return;
        }
        const unsigned word = block[pos] | (block[pos + 1] << 8);
        pos += 2;
        IdPalette[count++] = static_cast<int32_t>(word & 0x7FFF);
        if ((word & 0x8000) != 0)
            break;
    }

    // Border codes become the province or one of the four border records.
    const CQZMapMode& mode = CGameMapBase::MapMode;
    for (int i = 0; i < count; ++i) {
        const int v = IdPalette[i];
        if (v <= kLastProvinceValue)
            continue;
        // Bits 8 to 13 less 4 name the palette entry with the border's province, bits 1 to 4 its
        // neighbour, and bit 0 one of two records: 0x4503 means entry 1, neighbour 1, and record
        // 2864 or 2866. An entry that is out of range or no province counts as 0.
        const int at = ((v >> 8) & 63) - 4;
        int r = at >= 0 && at < count ? IdPalette[at] : 0;
        if (r > kLastProvinceValue)
            r = 0;
        const CProvince* province = CProvince::GetProvince(r);
        int result = r;
        if (province != nullptr && r > 0 && (mode.flags & 0x4000) != 0) {
            int k = (v >> 1) & 15;
            // A neighbour number past the list takes the last one; with an empty list k is -1 and
            // the province itself stays.
            if (k >= province->_nNeighborCount)
                k = province->_nNeighborCount - 1;
            if (k >= 0) {
                const CProvince* other = CProvince::GetProvince(province->_pNeighbors[k].province);
                const int32_t otherOwner = other != nullptr ? other->_nOwner : 0;
                if (province->_nOwner != otherOwner)
                    result = (province->_bViewable ? 2865 : 2867) - (v & 1);
            }
        }
        IdPalette[i] = result;
    }

    // The tree, then the packed leaf indices and lights.
    gTree = block + pos;
    gTreeSize = available - pos;
    gTreeOverrun = false;
    ResetWalk();
    nLeafCount = 0;
    TreeInfo(5);
    const int leaves = nLeafCount;
    const size_t treeBytes = gBytePos + (gMask != 1 ? 1 : 0);
    // Three palette entries and 10 leaves need 2 bits each, so 20 bits or 3 bytes of indices, and
    // 9 bytes of lights, as four lights share 3 bytes.
    const int bits = count == 1 ? 0 : count == 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    const size_t indexBytes = (static_cast<size_t>(leaves) * bits + 7) / 8;
    const size_t lightBytes = 3 * ((static_cast<size_t>(leaves) + 3) / 4);
    // Checked before the arrays are read; a block cut short becomes the default leaf again.
    if (gTreeOverrun || pos + treeBytes + indexBytes + lightBytes > available) {
        std::memset(IdPalette, 0, sizeof IdPalette);
        nPaletteCount = 1;
        nLeafCount = 1;
        gTree = kLeafTree;
        gTreeSize = sizeof kLeafTree;
        gTreeOverrun = false;
        ResetWalk();
        return;
    }
    nPaletteCount = count;
    const uint8_t* index = gTree + treeBytes;
    for (int i = 0; i < leaves; ++i) {
        if (bits == 0)
            LeafIndex[i] = 0;
        else if (bits == 8)
            LeafIndex[i] = index[i];
        else {
            const size_t bit = static_cast<size_t>(i) * bits;
            // Index 5 at 2 bits is bit 10: byte 1, shifted by 2. Widths of 1, 2 and 4 never cross
            // a byte.
            LeafIndex[i] = static_cast<uint8_t>((index[bit >> 3] >> (bit & 7)) & ((1 << bits) - 1));
        }
    }
    const uint8_t* light = index + indexBytes;
    // Four 6-bit lights lie low bits first in 3 bytes: 0x41, 0x12, 0x0B give 1, 9, 49 and 2. The
    // last group may write up to three entries past the leaves.
    for (int i = 0; i < leaves; i += 4) {
        const uint8_t b0 = light[0], b1 = light[1], b2 = light[2];
        LeafLight[i] = b0 & 63;
        LeafLight[i + 1] = static_cast<uint8_t>((b0 >> 6) | ((b1 & 15) << 2));
        LeafLight[i + 2] = static_cast<uint8_t>((b1 >> 4) | ((b2 & 3) << 4));
        LeafLight[i + 3] = b2 >> 2;
        light += 3;
    }
    ResetWalk();
}

// Fills IdBuffer with palette indices. The tree's quarters come bottom right, bottom left, top
// right, top left, and the drawing walks rely on the same order.
void CGameMapCodec::BlockId(int x, int y, int n)
{
    const int h = 1 << (n - 1);
    if (ReadBit() == 0) {
        const uint8_t id = LeafIndex[gIndexCursor++];
        const int s = 1 << n;
        for (int row = 0; row < s; ++row)
            std::memset(IdBuffer + (y + row) * kStride + x, id, static_cast<size_t>(s));
    } else if (n >= 2) {
        BlockId(x + h, y + h, n - 1);
        BlockId(x, y + h, n - 1);
        BlockId(x + h, y, n - 1);
        BlockId(x, y, n - 1);
    } else {
        IdBuffer[(y + 1) * kStride + x + 1] = LeafIndex[gIndexCursor++];
        IdBuffer[(y + 1) * kStride + x] = LeafIndex[gIndexCursor++];
        IdBuffer[y * kStride + x + 1] = LeafIndex[gIndexCursor++];
        IdBuffer[y * kStride + x] = LeafIndex[gIndexCursor++];
    }
}

// Keeps the last block, so nearby points need no new decoding. At zoom 1 the point 100, 70 lies in
// the block at 64, 64 and reads row 3, column 18. The world's width is a multiple of every block
// size, so wrapping x does not change the place inside the block.
int CGameMapCodec::GetId(CPoint p, int z)
{
    const int mask = -32 * (1 << z);
    int x = p.x;
    const int y = p.y;
    if (_bCacheInvalid || (x & mask) != _nCacheX || (y & mask) != _nCacheY || z != _nCacheZ) {
        if (y < 1 || y > CGameMapBase::kWorldHeight - 1)
            return 0;
        _nCacheX = x & mask;
        _nCacheY = y & mask;
        _nCacheZ = z;
        _bCacheInvalid = false;
        x = WrapX(x);
        DecompressBlock(x, y, z);
        BlockId(0, 0, 5);
    }
    const int within = (32 << z) - 1;
    return IdPalette[IdBuffer[((y & within) >> z) * kStride + ((x & within) >> z)]];
}

void CGameMapCodec::BottomRightDraw(int, int, int)
{
    // The top-left leaf comes last in the tree, so this puts the block's top-left light at the far
    // corner. It must precede TopDraw and LeftDraw, whose outermost leaves read that corner.
    Shadow(32, 32) = LeafLight[nLeafCount - 1];
}

// Writes the lights along the current block's top edge into row 32, the bottom edge for the block
// above. The right part goes first, since each leaf blends towards the light at its right end:
// from 10 towards 18 over 4 pixels gives 10, 12, 14, 16.
void CGameMapCodec::TopDraw(int x, int y, int n)
{
    if (ReadBit() == 0) {
        const int32_t t = LeafLight[gLightCursor++];
        ++gIndexCursor;
        const int s = 1 << n;
        const int32_t c = Shadow(x + s, 32);
        const int32_t step = ((c << 24) - (t << 24)) >> n;
        for (int i = 0; i < s; ++i)
            Shadow(x + i, 32) = static_cast<uint8_t>(((t << 24) + i * step) >> 24);
    } else if (n >= 2) {
        const int h = 1 << (n - 1);
        KillBranch(n - 1);
        KillBranch(n - 1);
        TopDraw(x + h, y, n - 1);
        TopDraw(x, y, n - 1);
    } else {
        gLightCursor += 2; // bottom-right, bottom-left
        Shadow(x + 1, 32) = LeafLight[gLightCursor++];
        Shadow(x, 32) = LeafLight[gLightCursor++];
        gIndexCursor += 4;
    }
}

// Does the same for the left edge, into column 32, from bottom to top; the right-hand quarters are
// skipped.
void CGameMapCodec::LeftDraw(int x, int y, int n)
{
    if (ReadBit() == 0) {
        const int32_t t = LeafLight[gLightCursor++];
        ++gIndexCursor;
        const int s = 1 << n;
        const int32_t c = Shadow(32, y + s);
        const int32_t step = ((c << 24) - (t << 24)) >> n;
        for (int i = 0; i < s; ++i)
            Shadow(32, y + i) = static_cast<uint8_t>(((t << 24) + i * step) >> 24);
    } else if (n >= 2) {
        const int h = 1 << (n - 1);
        KillBranch(n - 1);
        LeftDraw(x, y + h, n - 1);
        KillBranch(n - 1);
        LeftDraw(x, y, n - 1);
    } else {
        ++gLightCursor; // bottom-right
        Shadow(32, y + 1) = LeafLight[gLightCursor++];
        ++gLightCursor; // top-right
        Shadow(32, y) = LeafLight[gLightCursor++];
        gIndexCursor += 4;
    }
}

void CGameMapCodec::Leaf(int p, int v, int x, int y)
{
    const CProvince& province = CProvince::_pRecords[p];
    const int light = province._nLight;
    const int texture = province._nTexture;
    const int shade = RangeCheck[175 + v - light];
    auto* pixel = reinterpret_cast<uint16_t*>(_pDest + y * _nPitch + 2 * x);
    *pixel = ColorShades32[shade * 64 + texture];
    Light[y * kStride + x] = static_cast<uint8_t>(light + (texture & 32));
}

// Blends four corner lights over the leaf's square. Only the top-left light is its own; the others
// were left in ShadowBuffer by the leaves to the right and below or by the adjoining blocks, so
// the drawing order must not change.
void CGameMapCodec::DrawLeaf(int x, int y, int n)
{
    const int p = IdPalette[LeafIndex[gIndexCursor++]];
    const int32_t tl = LeafLight[gLightCursor++];
    const int s = 1 << n;
    const int32_t tr = Shadow(x + s, y);
    const int32_t bl = Shadow(x, y + s);
    const int32_t br = Shadow(x + s, y + s);
    const int32_t topStep = ((tr - tl) * 65536) >> n;
    // The top row, and further down the left column, are kept for the leaves above and to the
    // left.
    for (int i = 0; i < s; ++i)
        Shadow(x + i, y) = static_cast<uint8_t>((tl * 65536 + i * topStep + 32768) >> 16);
    const CProvince& province = CProvince::_pRecords[p];
    const int light = province._nLight;
    const int texture = province._nTexture;
    const uint8_t lightCell = static_cast<uint8_t>(light + (texture & 32));
    const uint8_t* range = RangeCheck + 175 - light;
    const uint16_t* shades = ColorShades32 + texture;
    const int32_t leftStep = ((bl - tl) * 65536) >> n;
    const int32_t rightStep = ((br - tr) * 65536) >> n;
    for (int k = 0; k < s; ++k) {
        const int32_t left = tl * 65536 + k * leftStep;
        const int32_t right = tr * 65536 + k * rightStep;
        Shadow(x, y + k) = static_cast<uint8_t>((left + 32768) >> 16);
        const int32_t step = (left - right) >> n;
        auto* row = reinterpret_cast<uint16_t*>(_pDest + (y + k) * _nPitch) + x;
        uint8_t* lights = Light + (y + k) * kStride + x;
        // Runs from the right end: lights 20 left and 12 right over 4 pixels give 12, 14, 16, 18
        // from right to left.
        for (int i = s - 1; i >= 0; --i) {
            const int v = (right + (s - 1 - i) * step + 32768) >> 16;
            row[i] = shades[range[v] * 64];
            lights[i] = lightCell;
        }
    }
}

void CGameMapCodec::BlockDrawClear(int x, int y, int, int, int n)
{
    if (n == 5 && CProvince::_pRecords == nullptr)
        return;
    if (ReadBit() == 0) {
        DrawLeaf(x, y, n);
    } else if (n >= 2) {
        const int h = 1 << (n - 1);
        BlockDrawClear(x + h, y + h, 0, 0, n - 1);
        BlockDrawClear(x, y + h, 0, 0, n - 1);
        BlockDrawClear(x + h, y, 0, 0, n - 1);
        BlockDrawClear(x, y, 0, 0, n - 1);
    } else {
        static const int kOrder[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
        for (const auto& at : kOrder) {
            const int p = IdPalette[LeafIndex[gIndexCursor++]];
            const int v = LeafLight[gLightCursor++];
            // Stored so that the leaves to the left and above can blend towards it.
            Shadow(x + at[0], y + at[1]) = static_cast<uint8_t>(v);
            Leaf(p, v, x + at[0], y + at[1]);
        }
    }
}

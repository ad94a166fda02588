// The light maps of the sample world. Province p is cell p - 1 of the 117-column grid of
// 256-pixel cells; the spare cells join sea provinces, and the last row of cells is a mosaic of
// sea provinces so that some blocks hold many palette values. Each cell's outer 8 pixels are
// rims that name the neighbour across the border, drawn as owner borders when the owners
// differ. Relief lights vary inside blocks so that the trees split to every depth.
#include "map_lights.h"

#include "bmp_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

namespace worldgen {

namespace {

constexpr int kColumns = 117;
// The 45 rows of 117 columns make 5265 cells, of which the provinces take the first 2863, ending
// in row 24. The rest of row 24 and rows 25 to 43 are spare, and row 44 is the mosaic.
constexpr int kCellRows = 45;
constexpr int kCell = 256;
constexpr int kRim = 8;
// The world size is the grid's, 117 * 256 by 45 * 256, so both must change together with the cell
// counts. The numbers 936 and 360 further down are the same size in squares of 32 pixels.
constexpr int kWorldWidth = 29952;
constexpr int kWorldHeight = 11520;
constexpr int kProvinces = MapLayout::kProvinces;

// Mixes the bits with multiplications that wrap at 32 bits. It keeps no state, so the same
// argument gives the same choice on each run.
uint32_t Hash(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352d;
    v ^= v >> 15;
    v *= 0x846ca68b;
    v ^= v >> 16;
    return v;
}

// Puts the low byte first whatever the byte order of the machine: 0x1234 becomes 34 12 00 00.
void Put32(std::string& bytes, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((v >> shift) & 0xFF);
}

// Writes bits least significant first.
class BitWriter {
public:
    void Bit(int bit)
    {
        // A byte is opened when its first bit arrives and starts as zero, so unused high bits of
        // the last byte stay clear and a stream ends on a whole byte. The bits 1, 0, 1 give the
        // byte 5.
        if (_nBit == 0)
            _Bytes.push_back(0);
        if (bit != 0)
            _Bytes.back() = static_cast<char>(_Bytes.back() | (1 << _nBit));
        _nBit = (_nBit + 1) & 7;
    }
    std::string _Bytes;
    int _nBit = 0;
};

// One uniform square of a block; `index` is a position in the palette, not a province number.
// Leaves stay in the order the tree walk meets them, since nothing else in the output ties an
// index or a light to its square.
struct Leaf {
    int index;
    int light;
};

// Whether each node of the tree is one leaf, computed from the samples up: uniform[n] holds the
// nodes of level n row by row.
struct Uniformity {
    // A node of level n is 1 << n samples wide, so level 0 fills all 1024 entries and level 5 only
    // the first.
    bool uniform[6][1024];
};

bool Same(const LightSample& a, const LightSample& b)
{
    return a.value == b.value && a.light == b.light;
}

void Measure(const LightSample* s, Uniformity& u)
{
    for (int i = 0; i < 1024; ++i)
        u.uniform[0][i] = true;
    // Levels go upwards because a node reads its four children one level down. Once the children
    // are uniform, the top-left sample of each speaks for it, so three comparisons settle a node
    // of any size.
    for (int n = 1; n <= 5; ++n) {
        const int per = 32 >> n;
        const int size = 1 << n, h = size / 2;
        for (int y = 0; y < per; ++y)
            for (int x = 0; x < per; ++x) {
                const int cx = x * 2, cy = y * 2, childPer = per * 2;
                bool same = u.uniform[n - 1][cy * childPer + cx] &&
                            u.uniform[n - 1][cy * childPer + cx + 1] &&
                            u.uniform[n - 1][(cy + 1) * childPer + cx] &&
                            u.uniform[n - 1][(cy + 1) * childPer + cx + 1];
                const LightSample& first = s[(y * size) * 32 + x * size];
                same = same && Same(first, s[(y * size) * 32 + x * size + h]) &&
                       Same(first, s[(y * size + h) * 32 + x * size]) &&
                       Same(first, s[(y * size + h) * 32 + x * size + h]);
                u.uniform[n][y * per + x] = same;
            }
    }
}

// Writes bit 0 for a leaf and 1 for a split, from the whole block down. x and y must be multiples
// of the node's size, since dividing by it finds the node in `u`, and n must be at least 1. A
// value that is not in the palette would get the palette's size as its index.
void EncodeNode(const LightSample* s, const Uniformity& u, const std::vector<int>& palette, int x,
                int y, int n, BitWriter& tree, std::vector<Leaf>& leaves)
{
    const int size = 1 << n;
    auto indexOf = [&](int value) {
        return static_cast<int>(std::find(palette.begin(), palette.end(), value) - palette.begin());
    };
    if (u.uniform[n][(y / size) * (32 >> n) + x / size]) {
        const LightSample& first = s[y * 32 + x];
        tree.Bit(0);
        leaves.push_back({indexOf(first.value), first.light});
        return;
    }
    tree.Bit(1);
    const int h = size / 2;
    // Offsets are x, then y, so the children go bottom right, bottom left, top right, top left.
    // The tree bits, the indices and the lights all depend on this one order.
    const int order[4][2] = {{h, h}, {0, h}, {h, 0}, {0, 0}};
    for (const auto& at : order) {
        // The children of a 2 x 2 node are single samples that cannot split, so they become leaves
        // without a tree bit. A block split all the way has 1 + 4 + 16 + 64 + 256 = 341 tree bits
        // and 1024 leaves.
        if (n == 1) {
            const LightSample& o = s[(y + at[1]) * 32 + x + at[0]];
            leaves.push_back({indexOf(o.value), o.light});
        } else {
            EncodeNode(s, u, palette, x + at[0], y + at[1], n - 1, tree, leaves);
        }
    }
}

} // namespace

std::string EncodeBlock(const std::vector<int>& palette, const LightSample* samples)
{
    std::string out;
    for (size_t i = 0; i < palette.size(); ++i) {
        // The palette carries no count: bit 15 marks its last word, which leaves 15 bits for a
        // value. A palette of province 300 alone is the word 0x812C, written as 2C 81.
        const int word = (palette[i] & 0x7FFF) | (i + 1 == palette.size() ? 0x8000 : 0);
        out += static_cast<char>(word & 0xFF);
        out += static_cast<char>(word >> 8);
    }
    BitWriter tree;
    std::vector<Leaf> leaves;
    // Reused between calls; Measure overwrites the entries the walk reads, so nothing carries over
    // from the block before, but two calls must not run at the same time.
    static Uniformity uniformity;
    Measure(samples, uniformity);
    EncodeNode(samples, uniformity, palette, 0, 0, 5, tree, leaves);
    out += tree._Bytes;
    const size_t p = palette.size();
    // The width follows from the palette's length and is not stored. Three values take 2 bits,
    // five already take 4, and a single value drops the index section altogether. Eight bits reach
    // 256 values.
    const int bits = p == 1 ? 0 : p == 2 ? 1 : p <= 4 ? 2 : p <= 16 ? 4 : 8;
    if (bits != 0) {
        BitWriter index;
        for (const Leaf& leaf : leaves)
            for (int b = 0; b < bits; ++b)
                index.Bit((leaf.index >> b) & 1);
        out += index._Bytes;
    }
    // Four 6-bit lights share three bytes, the first light lowest: 1, 2, 3, 4 become 81 30 10 in
    // hexadecimal. A last group of fewer than four is filled up with zeros and still takes three
    // bytes.
    for (size_t i = 0; i < leaves.size(); i += 4) {
        int l[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < 4 && i + k < leaves.size(); ++k)
            l[k] = leaves[i + k].light & 63;
        out += static_cast<char>(l[0] | ((l[1] & 3) << 6));
        out += static_cast<char>((l[1] >> 2) | ((l[2] & 15) << 4));
        out += static_cast<char>((l[2] >> 4) | (l[3] << 2));
    }
    return out;
}

namespace {

// What the cell grid says about the world.
class World {
public:
    // The map needs at least one sea province, because the first one stands in for columns without
    // sea. Only a reference is kept, so the map must outlive this object.
    explicit World(const MapLayout& map) : _Map(map)
    {
        for (int p = 1; p < kProvinces; ++p)
            if (map.kind[p] == MapLayout::Kind::kSea)
                _Seas.push_back(p);
        // A spare cell joins the nearest sea province above it in its column.
        _SpareSea.assign(kColumns, _Seas.front());
        // The search starts in row 24, which is only partly filled with provinces, hence the test
        // of p before its kind is read.
        for (int c = 0; c < kColumns; ++c)
            for (int row = (kProvinces - 2) / kColumns; row >= 0; --row) {
                const int p = row * kColumns + c + 1;
                if (p < kProvinces && map.kind[p] == MapLayout::Kind::kSea) {
                    _SpareSea[c] = p;
                    break;
                }
            }
        for (int p = 1; p < kProvinces; ++p) {
            std::vector<int> neighbours = MapLayout::GridNeighbours(p);
            // Rivers are moved behind the other neighbours and then cut off. The order of the rest
            // is kept, north, west, east, south, so a position is 0 to 3 without gaps: with a
            // river to the west, the eastern neighbour moves from 2 to 1. RimK answers -1 for a
            // river, and the rim towards it gets no border code.
            std::stable_partition(neighbours.begin(), neighbours.end(),
                                  [&](int n) { return map.kind[n] != MapLayout::Kind::kRiver; });
            int leading = 0;
            while (leading < static_cast<int>(neighbours.size()) &&
                   map.kind[neighbours[leading]] != MapLayout::Kind::kRiver)
                ++leading;
            neighbours.resize(leading);
            _Leading[p] = neighbours;
        }
        for (int p = 0; p < kProvinces; ++p) {
            _Pattern[p] = Pattern(p);
            // Lights depend on a province only through its pattern, so provinces with the same
            // pattern write the same 1024 values again.
            for (int j = 0; j < 32; ++j)
                for (int i = 0; i < 32; ++i)
                    _Lights[_Pattern[p]][j * 32 + i] = LightOf(p, i, j);
        }
    }

    // The pixel must lie inside the world; neither coordinate is checked.
    int Province(int wx, int wy) const
    {
        const int cx = wx / kCell, cy = wy / kCell;
        const int cell = cy * kColumns + cx;
        if (cell < kProvinces - 1)
            return cell + 1;
        // The mosaic picks anew every 16 pixels among at most the first 40 sea provinces. A block
        // 256 pixels wide covers 256 such squares, so it can pass 16 palette values and need 8-bit
        // indices.
        if (cy == kCellRows - 1) {
            const uint32_t h = Hash(static_cast<uint32_t>((wx >> 4) * 7919 + (wy >> 4) * 104729));
            return _Seas[h % std::min<size_t>(40, _Seas.size())];
        }
        return _SpareSea[cx];
    }

    // The rim's neighbour position k, or -1 outside rims.
    int RimK(int p, int neighbour) const
    {
        const auto& list = _Leading[p];
        const auto it = std::find(list.begin(), list.end(), neighbour);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // The sample's value: the province, or a border code for its rim; sets the rim's province.
    int Value(int wx, int wy, int* province, int* k, int* variant) const
    {
        const int p = Province(wx, wy);
        *province = p;
        *k = -1;
        const int cell = (wy / kCell) * kColumns + wx / kCell;
        // Outside the province cells p is a sea province from elsewhere in the grid, so its
        // neighbours say nothing about this pixel's surroundings.
        if (cell >= kProvinces - 1)
            return p;
        const int lx = wx % kCell, ly = wy % kCell, column = cell % kColumns;
        int neighbour = 0, along = 0;
        // North and south are tried before west and east, so a corner pixel goes to the upper or
        // lower rim. At the edge of the grid the missing neighbour fails its test and the corner
        // falls to the side rim.
        if (ly < kRim && p - kColumns >= 1) {
            neighbour = p - kColumns;
            along = lx;
        } else if (ly >= kCell - kRim && p + kColumns < kProvinces) {
            neighbour = p + kColumns;
            along = lx;
        } else if (lx < kRim && column > 0) {
            neighbour = p - 1;
            along = ly;
        } else if (lx >= kCell - kRim && column < kColumns - 1 && p + 1 < kProvinces) {
            neighbour = p + 1;
            along = ly;
        }
        // Outside the rims k stays -1 and `variant` is left untouched. In a rim `variant` flips
        // every 64 pixels along the border: 0 to 63 give 0, 64 to 127 give 1, 128 to 191 give 0
        // again.
        if (neighbour == 0)
            return p;
        *k = RimK(p, neighbour);
        *variant = (along >> 6) & 1;
        return p;
    }

    // The sixteen remainders are shared out 6, 5, 4 and 1, so the patterns that split the tree
    // furthest are the rarest.
    int Pattern(int p) const
    {
        const uint32_t h = Hash(static_cast<uint32_t>(p) * 2246822519u) % 16;
        return h < 6 ? 0 : h < 11 ? 1 : h < 15 ? 2 : 3;
    }

    // The relief light of a sample at block position (i, j).
    int LightOf(int p, int i, int j) const
    {
        // Without rims, pattern 0 leaves one leaf. Pattern 1 climbs from 24 to 36 in steps of 8
        // samples and stops at 8 x 8 nodes. Pattern 2 switches between 28 and 34 every 2 samples
        // across and 4 down, stopping at 2 x 2. The last differs inside each 2 x 2 square and
        // splits down to samples, with lights 0 to 62.
        switch (Pattern(p)) {
        case 0:
            return 30;
        case 1:
            return 24 + ((i >> 3) + (j >> 3)) * 2;
        case 2:
            return 28 + 6 * (((i >> 1) ^ (j >> 2)) & 1);
        default:
            return (i + j) & 63;
        }
    }

    const MapLayout& _Map;
    std::vector<int> _Seas;
    std::vector<int> _SpareSea;
    std::vector<int> _Leading[kProvinces];
    int _Pattern[kProvinces] = {};
    int _Lights[4][1024] = {};
};

// A sample stands for 1 << z pixels a side, with z from 0 to 3, so level 0 has 936 x 360 blocks
// and level 3 has 117 x 45, one for each cell. The result holds an offset per block, row by row,
// then the length of the data, then the data; offsets count from where the data starts.
std::string LightMap(const World& world, int z)
{
    const int rows = (360 + (1 << z) - 1) >> z;
    const int columns = 936 >> z;
    const int block = 32 << z;
    std::string offsets, data;
    std::unordered_map<std::string, uint32_t> known;
    std::vector<LightSample> samples(1024);
    std::unordered_map<uint64_t, uint32_t> byKey;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int bx = c * block, by = r * block;
            // Blocks that are alike inside one cell are encoded once: the key says what the
            // block's samples depend on.
            const int cell = (by / kCell) * kColumns + bx / kCell;
            uint64_t key = 0;
            bool keyed = false;
            if (cell < kProvinces - 1 && by < kWorldHeight) {
                const int lx = bx % kCell, ly = by % kCell;
                const bool top = ly<kRim, bottom = ly + block> kCell - kRim;
                const bool left = lx<kRim, right = lx + block> kCell - kRim;
                // The phase is the `variant` at the block's start. It enters the key only where a
                // rim can cross the block, so at z = 0 the 36 inner blocks of a cell share one
                // key.
                const int phaseX = (lx >> 6) & 1, phaseY = (ly >> 6) & 1;
                key = (static_cast<uint64_t>(cell) << 16) | (static_cast<uint64_t>(z) << 8) |
                      (top << 0) | (bottom << 1) | (left << 2) | (right << 3) |
                      ((top || bottom ? phaseX : 0) << 4) | ((left || right ? phaseY : 0) << 5);
                keyed = true;
            } else if (by / kCell < kCellRows - 1) {
                // A spare block shows one sea province without rims, so the province settles its
                // samples. Bit 40 keeps these keys apart from those above, whose cell numbers end
                // far below it. Mosaic blocks get no key and are encoded one by one.
                key = (1ull << 40) | (static_cast<uint64_t>(world.Province(bx, by)) << 16) |
                      static_cast<uint64_t>(z);
                keyed = true;
            }
            if (keyed) {
                const auto found = byKey.find(key);
                if (found != byKey.end()) {
                    Put32(offsets, found->second);
                    continue;
                }
            }
            // Provinces first, in the order met, then the rims' border codes.
            std::vector<int> provinces, codes;
            // Runs of equal samples are common, so remembering the last value saves most searches.
            int lastProvince = -1, lastCode = -1;
            for (int j = 0; j < 32; ++j) {
                for (int i = 0; i < 32; ++i) {
                    const int wx = bx + (i << z), wy = by + (j << z);
                    int p = 0, k = -1, variant = 0;
                    world.Value(wx, wy, &p, &k, &variant);
                    if (p != lastProvince) {
                        lastProvince = p;
                        if (std::find(provinces.begin(), provinces.end(), p) == provinces.end())
                            provinces.push_back(p);
                    }
                    // A code names its province by the province's number until the palette
                    // positions are known.
                    const int code = k >= 0 ? (p << 8) | (k << 1) | variant : -1;
                    if (code >= 0 && code != lastCode) {
                        lastCode = code;
                        if (std::find(codes.begin(), codes.end(), code) == codes.end())
                            codes.push_back(code);
                    }
                    // Codes are held as negative numbers to tell them from provinces. In province
                    // 500, a rim at position 2 with variant 1 has the code 500 * 256 + 5 = 128005,
                    // held as -128006 until the loop below turns it into 0x4405.
                    samples[j * 32 + i].value = code >= 0 ? -code - 1 : p;
                    samples[j * 32 + i].light = world._Lights[world._Pattern[p]][j * 32 + i];
                }
            }
            std::vector<int> palette = provinces;
            auto codeValue = [&](int code) {
                const int at = static_cast<int>(
                    std::find(provinces.begin(), provinces.end(), code >> 8) - provinces.begin());
                // The province number gives way to its position in the palette, counted from 4,
                // while the low byte keeps rim and variant. Province numbers end below 0x4000, so
                // a border code cannot equal one.
                return 0x4000 | ((at + 4) << 8) | (code & 0xFF);
            };
            for (int code : codes)
                palette.push_back(codeValue(code));
            for (LightSample& sample : samples)
                if (sample.value < 0)
                    sample.value = codeValue(-sample.value - 1);
            const std::string bytes = EncodeBlock(palette, samples.data());
            // Blocks with the same bytes share one copy: emplace keeps an existing entry, and its
            // offset is used. The size is read before the bytes are appended, so it is where a new
            // block starts.
            auto [it, added] = known.emplace(bytes, static_cast<uint32_t>(data.size()));
            if (added)
                data += bytes;
            if (keyed)
                byKey.emplace(key, it->second);
            Put32(offsets, it->second);
        }
    }
    std::string file = offsets;
    Put32(file, static_cast<uint32_t>(data.size()));
    return file + data;
}

// Each scale takes two lines, its name and then four groups of red, green, blue and shade, from
// the brightest to the darkest.
std::string ColorScales()
{
    // Texture colours: the 23 country colours, water, and the two border scales.
    static const Rgb kBase[26] = {
        {40, 40, 40},    {60, 150, 60},  {230, 150, 50},  {120, 180, 230}, {190, 190, 190},
        {190, 150, 110}, {180, 160, 40}, {230, 220, 60},  {100, 100, 100}, {240, 230, 150},
        {150, 150, 150}, {30, 100, 40},  {50, 80, 200},   {230, 120, 120}, {245, 245, 245},
        {110, 70, 40},   {200, 40, 40},  {140, 220, 120}, {245, 190, 120}, {150, 100, 60},
        {30, 40, 130},   {130, 20, 20},  {200, 100, 20},  {70, 110, 190},  {200, 0, 0},
        {96, 0, 0}};
    std::string text = "scale;r0;g0;b0;s0;r1;g1;b1;s1;r2;g2;b2;s2;r3;g3;b3;s3\r\n";
    static const int kShades[4] = {0, 21, 42, 64};
    static const double kFactors[4] = {1.15, 1.0, 0.8, 0.55};
    for (int j = 0; j < 26; ++j) {
        text += "scale" + std::to_string(j) + "\r\n";
        for (int m = 0; m < 4; ++m) {
            auto c = [&](uint8_t v) {
                // The cast drops the fraction and the cap keeps brightened colours within a byte:
                // 245 * 1.15 gives 281 and becomes 255, while 245 * 0.55 becomes 134.
                return std::to_string(std::min(255, static_cast<int>(v * kFactors[m])));
            };
            text += c(kBase[j].r) + ";" + c(kBase[j].g) + ";" + c(kBase[j].b) + ";" +
                    std::to_string(kShades[m]) + ";";
        }
        text += "\r\n";
    }
    return text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    // The copy goes by the string's length, so binary tables full of zero bytes pass through here
    // as well as text.
    return WriteBinaryFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

// Builds a complete World for a single pixel, which is costly in a loop; WriteMapLights keeps one
// for all its questions.
int ProvinceAt(const MapLayout& map, int wx, int wy)
{
    return std::make_unique<World>(map)->Province(wx, wy);
}

// `ok` is tested before each write, so after a failure the remaining files are not attempted,
// while those already written stay. The caller gets false and one message goes to stderr.
bool WriteMapLights(const MapLayout& map, const std::string& dataFolder)
{
    const auto owned = std::make_unique<World>(map);
    const World& world = *owned;
    bool ok = true;
    for (int k = 1; k <= 4; ++k)
        ok = ok && WriteText(dataFolder + "/map/lightmap" + std::to_string(k) + ".tbl",
                             LightMap(world, k - 1));
    ok = ok && WriteText(dataFolder + "/map/idgrid.tbl", std::string(46080 * 4, '\0'));
    ok = ok && WriteText(dataFolder + "/map/colorscales.csv", ColorScales());

    // The mini-map: a 24-bit picture of land and sea.
    constexpr int kMiniWidth = 182, kMiniHeight = 70;
    std::vector<Rgb> mini(kMiniWidth * kMiniHeight);
    for (int y = 0; y < kMiniHeight; ++y)
        for (int x = 0; x < kMiniWidth; ++x) {
            // One world pixel decides each pixel of the picture. Multiplying before dividing keeps
            // the fraction of the scale: x = 91 gives 14976, the middle of the world.
            const int p =
                world.Province(x * kWorldWidth / kMiniWidth, y * kWorldHeight / kMiniHeight);
            // Rivers count as land here, whereas the decoration index below takes kLand alone.
            const bool land =
                map.kind[p] != MapLayout::Kind::kSea && map.kind[p] != MapLayout::Kind::kLake;
            mini[y * kMiniWidth + x] = land ? Rgb{90, 140, 70} : Rgb{50, 80, 160};
        }
    ok = ok && WriteBinaryFile(dataFolder + "/gfx/interface/minimap.bmp",
                               EncodeBmp24(kMiniWidth, kMiniHeight, mini));

    // Four decoration tiles, the first transparent; most index entries use it.
    Palette tilePalette = ScreenPalette();
    std::vector<uint8_t> tiles(128 * 32, 0);
    // Tile t fills the 32 columns from t * 32 with colour index 50, 80 or 110, and the factor t
    // gives each its own slant. On row 4, tile 1 has dots at x = 3, 10, 17, 24 and 31.
    for (int t = 1; t < 4; ++t)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (((x + y * t) % 7) == 0 && (y % 4) == 0)
                    tiles[y * 128 + t * 32 + x] = static_cast<uint8_t>(20 + t * 30);
    ok = ok &&
         WriteBinaryFile(dataFolder + "/map/tiles.bmp", EncodeBmp8(128, 32, tiles, tilePalette));
    std::string index;
    // Entries go column by column, unlike the light maps: the square (tx, ty) is entry tx * 360 +
    // ty, and that number also feeds the hash.
    for (int tx = 0; tx < 936; ++tx)
        for (int ty = 0; ty < 360; ++ty) {
            const int p = world.Province(tx * 32, ty * 32);
            const bool land = map.kind[p] == MapLayout::Kind::kLand;
            const uint32_t h = Hash(static_cast<uint32_t>(tx * 360 + ty));
            // About one land square in 23 gets tile 1, 2 or 3. As 23 and 3 share no factor,
            // passing the first test does not fix which tile is taken.
            Put32(index, land && h % 23 == 0 ? 1 + h % 3 : 0);
        }
    ok = ok && WriteText(dataFolder + "/map/index.tbl", index);

    // The province dots.
    const Palette screen = ScreenPalette();
    // The outer ring of pixels keeps index 0, and the 6 x 6 square inside gets index 182.
    std::vector<uint8_t> dot(8 * 8, 0);
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            dot[y * 8 + x] = 2 + 5 * 36; // full red in the colour cube
    ok = ok &&
         WriteBinaryFile(dataFolder + "/gfx/interface/dot_red.bmp", EncodeBmp8(8, 8, dot, screen));
    // The same picture is recoloured from 182 to 204, so the red dot has to be written before
    // this. Skipping zeros keeps the ring.
    for (uint8_t& v : dot)
        if (v != 0)
            v = 2 + 5 * 36 + 3 * 6 + 4; // pink
    ok = ok &&
         WriteBinaryFile(dataFolder + "/gfx/interface/dot_pink.bmp", EncodeBmp8(8, 8, dot, screen));
    if (!ok)
        std::fprintf(stderr, "worldgen: the map drawing files could not be written\n");
    return ok;
}

} // namespace worldgen

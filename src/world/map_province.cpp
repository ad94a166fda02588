/*
 * Sets up the province records at start-up: makes the array if there is none yet, fills it from
 * the province table, then gives each province its slice of the adjacency file. InitProvinces
 * fixes the order, since later steps read what earlier ones wrote. The adjacency bytes are checked
 * in full before a province receives any of them, and bad data ends in AssertRelease. The array is
 * shared through CProvince::_pRecords; a reset frees it only when it was allocated here.
 */
#include "world/map_province.h"

#include "engine/byte_io.h"
#include "engine/file.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "script/excel_parse.h"
#include "world/area.h"
#include "world/province.h"

#include <cstdio>
#include <memory>
#include <vector>

int CGameMapProvince::nSelected = 1;

namespace {

// Set only while an array allocated by InitRecords exists; records supplied from elsewhere are
// used but not freed here.
CProvince* gMadeRecords = nullptr;

constexpr int kOffsets = kProvinceCount + 1;
constexpr size_t kRecordSize = 12;

void FreeRecords()
{
    // The shared pointer is cleared only if it still names this array, so records installed by
    // others stay in place and no pointer to freed memory is left behind.
    if (gMadeRecords != nullptr && CProvince::_pRecords == gMadeRecords)
        CProvince::_pRecords = nullptr;
    delete[] gMadeRecords;
    gMadeRecords = nullptr;
    for (CProvinceBox& box : CProvince::_Boxes)
        box = CProvinceBox();
}

// After the map's own reset ("map records"), which may still read them.
const CResetRegistration kResetProvinceRecords(ResetStage::kObjects, "map records, provinces",
                                               FreeRecords);

} // namespace

std::vector<char> CGameMapProvince::ReadWhole(const char* file)
{
    std::vector<char> bytes;
    FILE* stream = fopen_fixed(file, "rb");
    if (stream == nullptr)
        AssertRelease("Couldn't open file:%s", file);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(stream);
    return bytes;
}

void CGameMapProvince::InitRecords()
{
    if (CProvince::_pRecords == nullptr) {
        gMadeRecords = new CProvince[CProvince::kRecords];
        CProvince::_pRecords = gMadeRecords;
    }
    const char* file = "map\\boundbox.tbl";
    const std::vector<char> bytes = ReadWhole(file);
    CProvince::LoadBoundBoxes(bytes.data(), bytes.size(), file);
}

int CGameMapProvince::InitProvinces()
{
    // Records that already exist are taken as they are, and their boxes are not read again.
    if (CProvince::_pRecords == nullptr)
        InitRecords();
    const char* file = "db\\province.csv";
    CExcelParse table(file);
    ReadProvinceTable(table, file);
    // Comes after the province table because the loader reads each neighbour's _nTopology to find
    // where its leading group ends.
    LoadAdjacencyTable("map\\adjacent.tbl");
    CProvince::InitStraits();
    CProvince::CalcNavalDistances();
    // Once the neighbours stand, so that the first game already knows which areas border.
    CQZAreaDB::CalculateNeighbors();
    return 1;
}

void CGameMapProvince::ReadProvinceTable(CExcelParse& table, const char* file)
{
    CProvince::ReadTable(table, file);
    static const int kTextures[4] = {24, 25, 24, 25};
    static const bool kViewable[4] = {true, true, false, false};
    CProvince* none = CProvince::GetProvince(0);
    none->SetViewable(false);
    none->SetTexture(0);
    // The border records sit just past the last ordinary province, at kProvinceCount to
    // kProvinceCount + 3; only the first two of them can be viewed.
    for (int i = 0; i < 4; ++i) {
        CProvince* border = CProvince::GetProvince(kProvinceCount + i);
        border->SetViewable(kViewable[i]);
        border->SetTexture(kTextures[i]);
        border->CIdentity::Create(kProvinceKind, static_cast<unsigned long>(kProvinceCount + i));
    }
}

int CGameMapProvince::LoadAdjacencyTable(const char* file)
{
    const std::vector<char> bytes = ReadWhole(file);
    LoadAdjacencyTable(bytes.data(), bytes.size(), file);
    return 1;
}

void CGameMapProvince::LoadAdjacencyTable(const char* bytes, size_t size, const char* file)
{
    CByteReader reader(bytes, size);
    int32_t offsets[kOffsets];
    for (int32_t& offset : offsets)
        offset = reader.I32();
    if (reader.IsBad())
        AssertRelease("%s: too short for its offset table", file);
    // The last offset doubles as the record count. With 2 records the file must hold 2865 * 4 + 2
    // * 12 = 11484 bytes. The product is taken in 64 bits, so a huge count cannot wrap round to a
    // matching size.
    const int64_t count = offsets[kProvinceCount];
    if (count < 0 || size != kOffsets * 4 + static_cast<uint64_t>(count) * kRecordSize)
        AssertRelease("%s: %zu bytes do not hold the %lld records its offsets name", file, size,
                      static_cast<long long>(count));
    int32_t previous = 0;
    // Starting from 0 also rejects a negative first offset. As the last offset equals the record
    // count, each slice taken below then lies inside `records`.
    for (int i = 0; i < kOffsets; ++i) {
        if (offsets[i] < previous)
            AssertRelease("%s: the offset of province %d decreases", file, i);
        previous = offsets[i];
    }
    std::vector<Adjacent> records(static_cast<size_t>(count));
    for (size_t i = 0; i < records.size(); ++i) {
        Adjacent& record = records[i];
        record.province = reader.I32();
        record.crossing = reader.I32();
        record.crossed = reader.I32();
        if (record.province < 1 || record.province >= kProvinceCount)
            AssertRelease("%s: record %zu names the neighbour %d", file, i, record.province);
        if (record.crossed < 0 || record.crossed >= kProvinceCount)
            AssertRelease("%s: record %zu crosses the province %d", file, i, record.crossed);
    }
    CProvince::GetProvince(0)->SetNeighborTable(nullptr, 0, 0);
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        const int start = offsets[number];
        const int end = offsets[number + 1];
        // Counts the neighbours before the first one of topology 7. With offsets 10 and 15 and the
        // third neighbour of topology 7, `leading` is 2 and `total` is 5: all five are stored, and
        // later ones do not add to `leading` whatever their topology.
        int leading = 0;
        while (start + leading < end) {
            const CProvince* other = CProvince::GetProvince(records[start + leading].province);
            if (other->_nTopology == 7)
                break;
            ++leading;
        }
        const int total = end - start;
        province->SetNeighborTable(std::make_unique<Adjacent[]>(static_cast<size_t>(total)),
                                   leading, total);
        for (int j = 0; j < total; ++j)
            province->SetNeighbor(j, records[start + j]);
    }
}

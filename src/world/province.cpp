/*
 * Fills the province records from the map's table, keeps their neighbours, harbour, claim and
 * pops, and answers questions about them. LoadBoundBoxes belongs before ReadTable, because a map
 * point left at 0, 0 falls back on the centre of the province's box; neighbours follow once the
 * topologies are known, and InitStraits adds its links to them. Pop values are mirrored in a
 * compact copy from which tallies and cultures are summed, so a change to a copied value has to
 * reach SyncPop. Claims are mirrored in a bit index that SetClaimant keeps in step.
 */
#include "world/province.h"

#include "country/country.h"
#include "engine/byte_io.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/event_classes_province.h"
#include "events/event_type.h"
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "script/new_text.h"
#include "script/raw_block.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/pop_value_changes.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

CProvinceBox CProvince::_Boxes[kProvinceCount];
CProvince* CProvince::_pRecords = nullptr;
int32_t CProvince::_rgo_index = 0;
int CProvince::_nNavalCount = 0;

namespace {

// The map's initialisation owns the records.
const CResetRegistration kResetProvinces(ResetStage::kObjects, "provinces", [] {
    CProvince::_pRecords = nullptr;
    CProvince::_rgo_index = 0;
    CProvince::_nNavalCount = 0;
});

// Two provinces joined by a strait, and the value that both of their neighbour entries carry as
// the third field; the last rows leave it 0.
struct Strait {
    int a, b, crossed;
};

const Strait kStraits[] = {
    {1734, 1735, 1723}, {1404, 1323, 1002}, {1404, 1322, 1002}, {1404, 1321, 1002},
    {971, 994, 896},    {1297, 1289, 1324}, {312, 311, 274},    {312, 309, 274},
    {312, 308, 274},    {336, 311, 274},    {313, 311, 274},    {381, 377, 372},
    {376, 377, 369},    {1587, 1588, 1636}, {1625, 1626, 1636}, {1127, 1119, 1121},
    {611, 606, 0},      {611, 602, 0},      {616, 614, 0},      {616, 603, 0},
    {376, 259, 0},      {2022, 2021, 1995}};

const char* const kTopologies[] = {"mountain", "hills", "broken", "clear",
                                   "marsh",    "sea",   "lake",   "river"};
// The numbers matter beyond the table: SetNeighbor takes 5 as sea, 6 as lake and 0 to 4 as the
// land side of a shore.
const int kTopologyValues[] = {0, 1, 2, 3, 4, 5, 6, 7};
const char* const kVegetations[] = {"forest", "woodland", "steppe", "desert", "clear", "frozen"};

// The table may say "ocean" for sea. A word that matches nothing, an empty cell included, counts
// as 3, clear.
int ReadTopology(const char* word)
{
    if (stricmp(word, "ocean") == 0)
        return 5;
    for (int i = 0; i < 8; ++i) {
        if (stricmp(word, kTopologies[i]) == 0)
            return kTopologyValues[i];
    }
    return 3;
}

// The result is the word's position in the list; a word that matches nothing gives 2, steppe.
int ReadVegetation(const char* word)
{
    for (int i = 0; i < 6; ++i) {
        if (stricmp(word, kVegetations[i]) == 0)
            return i;
    }
    return 2;
}

int Int(CExcelParse& table)
{
    // A cell from which parse_int stores nothing counts as 0.
    int value = 0;
    table.parse_int(&value);
    return value;
}

CPoint Point(CExcelParse& table, int province)
{
    // Two statements, because the order in which function arguments are evaluated is not fixed and
    // x has to be read before y.
    const int x = Int(table);
    const int y = Int(table);
    // The pair 0, 0 stands for a point that the table does not give.
    if (x == 0 && y == 0)
        return CProvince::GetCenterPoint(province);
    return CPoint(x, y);
}

} // namespace

CProvince::CProvince() = default;

namespace {

// The claimed records of one table, by number. A bit stands exactly for a live record of that
// table whose claimant is not 0: every claim goes through SetClaimant and a record that dies
// drops its own, so a table made anew in the same place starts with none. Another table is
// read in whole when it is first asked for.
struct ClaimIndex {
    const CProvince* table = nullptr;
    uint64_t words[CProvince::kClaimWords] = {};
};
ClaimIndex gClaims;

// A record outside the indexed table is ignored, so a province that stands alone leaves the bits
// as they are. The record's number follows from its address: number 70 is bit 6 of word 1.
void MarkClaimed(const CProvince* record, bool claimed)
{
    // Compared as integers, since the language gives no dependable order to pointers into
    // different arrays.
    const auto at = reinterpret_cast<uintptr_t>(record);
    const auto first = reinterpret_cast<uintptr_t>(gClaims.table);
    if (gClaims.table == nullptr || at < first ||
        at >= first + sizeof(CProvince) * CProvince::kRecords)
        return;
    const size_t number = (at - first) / sizeof(CProvince);
    const uint64_t bit = uint64_t{1} << (number % 64);
    if (claimed)
        gClaims.words[number / 64] |= bit;
    else
        gClaims.words[number / 64] &= ~bit;
}

} // namespace

void CProvince::SetClaimant(int32_t claimant)
{
    // Only a step between 0 and another number moves the bit: going from claimant 3 to 7 leaves it
    // set. The test needs the old value, so it comes before the assignment.
    if ((claimant != 0) != (_nClaimant != 0))
        MarkClaimed(this, claimant != 0);
    _nClaimant = claimant;
}

const uint64_t* CProvince::ClaimedWords()
{
    if (gClaims.table != _pRecords) {
        gClaims = ClaimIndex{};
        gClaims.table = _pRecords;
        if (_pRecords != nullptr)
            for (int number = 0; number < kRecords; ++number)
                if (_pRecords[number]._nClaimant != 0)
                    gClaims.words[number / 64] |= uint64_t{1} << (number % 64);
    }
    // The caller sees the live index, not a copy: later claims change the words behind this
    // pointer. With no table all words are 0.
    return gClaims.words;
}

CProvince::~CProvince()
{
    if (_nClaimant != 0)
        MarkClaimed(this, false);
    // The province owns its pops, its constructions and _pRGO, so none of them may be deleted
    // elsewhere while still held here.
    DeleteAll(_Pops);
    DeleteAll(_Constructions);
    delete _pRGO;
}

namespace {

// Decides what the copy of a pop holds. The employer is reduced to yes or no, so a move from one
// employer to another leaves the copy the same.
CPopValues ValuesOf(CPop* pop)
{
    return {pop,
            pop->_vSize,
            pop->_vCash,
            pop->_nCulture,
            pop->_nWorkforce,
            pop->_pEmployer != nullptr};
}

// One count for all provinces, so that no two states of any province's values share a mark.
uint64_t s_nPopSizeMarks = 0;

} // namespace

// Makes the copy anew from the pop list, in list order, along with the three workforce counts. It
// changes only derived data, which is why it can be const.
void CProvince::RebuildPopArray() const
{
    _nPopSizeMark = ++s_nPopSizeMarks;
    ++_HireMark.changes;
    _PopArray.clear();
    _PopValues.clear();
    _nFarmerValues = _nLabourerValues = _nSlaveValues = 0;
    for (CPop* pop : _Pops) {
        // The pop remembers its place, which lets SyncPop find the copy without a search.
        pop->_nValueSlot = static_cast<uint32_t>(_PopArray.size());
        _PopArray.push_back(pop);
        _PopValues.push_back(ValuesOf(pop));
        CountWorkforce(pop->_nWorkforce, 1);
    }
    // The stamp tells which state of the list the copy was made from; a later change to the list
    // shows as a different stamp.
    _nPopArrayStamp = _Pops.GetStamp();
    _bPopArrayKnown = true;
    ++gPopValueChanges;
    // The tally is summed from these values, so it falls with them.
    _bPopTallyKnown = false;
}

#ifndef NDEBUG
void CProvince::CheckPopValues() const
{
    // A value written past the setters would leave its copy behind. Reading every pop on every
    // call took a tenth of a checked build's day; one pop a call, in turn, still finds the fault.
    int32_t farmers = 0, labourers = 0, slaves = 0;
    // The three counts are kept by adding and subtracting, so they are checked against a full
    // recount on each call.
    for (const CPopValues& values : _PopValues) {
        farmers += values.workforce == WF_FARMERS;
        labourers += values.workforce == WF_LABOURERS;
        slaves += values.workforce == WF_SLAVES;
    }
    assert(farmers == _nFarmerValues && labourers == _nLabourerValues && slaves == _nSlaveValues);
    static size_t s_nChecked = 0;
    if (!_PopValues.empty()) {
        const CPopValues& values = _PopValues[s_nChecked++ % _PopValues.size()];
        const CPopValues now = ValuesOf(values.pop);
        // A NaN is unequal to itself, so the second half accepts a size that is NaN on both sides.
        // The cash test below does the same.
        assert(now.size == values.size || (now.size != now.size && values.size != values.size));
        assert(now.cash == values.cash || (now.cash != now.cash && values.cash != values.cash));
        assert(now.culture == values.culture && now.workforce == values.workforce &&
               now.employed == values.employed);
    }
}
#endif

// Has to run after a change to a value that ValuesOf copies. The slot is used only if it still
// points at this very pop, since the number may date from an earlier list or another province.
void CProvince::SyncPop(const CPop& pop) const
{
    if (pop._nValueSlot < _PopValues.size()) {
        const CPopValues& kept = _PopValues[pop._nValueSlot];
        // Must be compared before the copy is overwritten below. Only a change of workforce or of
        // having an employer counts here; size, cash and culture do not.
        if (kept.pop == &pop && (kept.workforce != pop._nWorkforce ||
                                 kept.employed != (pop._pEmployer != nullptr)))
            ++_HireMark.changes;
    }
    // Once the list changes the copy is made afresh on its next use; until then a write into
    // it does no harm.
    const uint32_t slot = pop._nValueSlot;
    if (slot < _PopValues.size() && _PopValues[slot].pop == &pop) {
        // Sizes are compared by their bits, so an unchanged NaN does not count as a change. A new
        // mark is taken only for size or workforce; a change of cash alone keeps the old one.
        if (std::bit_cast<uint32_t>(_PopValues[slot].size) != std::bit_cast<uint32_t>(pop._vSize) ||
            _PopValues[slot].workforce != pop._nWorkforce)
            _nPopSizeMark = ++s_nPopSizeMarks;
        // The old workforce leaves the count while the copy still knows it; after the next line it
        // would be lost.
        CountWorkforce(_PopValues[slot].workforce, -1);
        _PopValues[slot] = ValuesOf(_PopValues[slot].pop);
        CountWorkforce(_PopValues[slot].workforce, 1);
        _bPopTallyKnown = false;
        ++gPopValueChanges;
    }
}

const CPopTally& CProvince::GetPopTally() const
{
    // Asked for before the flag is tested, because making the copy afresh clears that flag.
    const std::vector<CPopValues>& values = GetPopValues();
    if (!_bPopTallyKnown) {
        CPopTally tally;
        // The sums run in list order, as the walks over the values that they replace.
        for (const CPopValues& pop : values) {
            // Clergymen are counted whether employed or not and do not enter the unemployed. These
            // two figures count pops, whereas the capitalists and aristocrats below add up sizes.
            if (pop.workforce == WF_CLERGYMEN)
                ++tally.clergy;
            else if (!pop.employed && CPop::WorkInFactory(pop.workforce))
                ++tally.unemployed;
            if (pop.workforce == WF_CAPITALISTS)
                tally.capitalists += pop.size;
            else if (pop.workforce == WF_ARISTOCRATS)
                tally.aristocrats += pop.size;
        }
        _PopTally = tally;
        _bPopTallyKnown = true;
    }
    return _PopTally;
}

// Sets the map data, claim, harbour and levels to their starting values before a row is read.
// Owner, controller, pops and the neighbour table are not touched; Cleanup drops the first three.
void CProvince::InitData()
{
    _Name.clear();
    _nArea = _nRegion = _nContinent = _nClimate = 0;
    _nTopology = _nVegetation = 0;
    _nResource = _nResourceAmount = _nKept = 0;
    _nLifeSustainability = 35;
    _nLifeSustainabilityMod = 0;
    _nNavalIndex = -1;
    _CityPoint = _UnitPoint = _StartUnitPoint = _HarbourPoint = _FourthPoint = CPoint();
    _nTerrainCount = 0;
    _nTableLifeSustainability = 35;
    _nTableResource = _nTableResourceAmount = _nTableHarbourLevel = 0;
    _nLight = 15;
    _bCoastal = _bShore = _bHasCrossing = false;
    _nStraitCount = 0;
    // Goes through the setter so that the record's bit in the claim index is dropped too.
    SetClaimant(0);
    _nClaimBuilding = 0;
    _NationalismDate = CDate();
    _ControlDate = CDate();
    _vOccupation = 0;
    _bSupplyVisited = false;
    _nSupply = _nStrategicValue = 0;
    _nKeypoints = 0;
    _nProvinceRevoltRisk = 0;
    _bCanal = false;
    _nCorruption = -1;
    _pPort.reset();
    _nRailroadLevel = 0;
    _nLandFortressLevel = _nCoastalFortressLevel = 0;
}

void CProvince::ReadTable(CExcelParse& table, const char* file)
{
    // Naval indices are handed out in row order during this pass, so the count has to start from 0
    // or they would run on from the last table.
    _nNavalCount = 0;
    CQZAreaDB::Reset();
    table.Reset();
    table.skip_rows(1);
    for (int i = 0; i < kProvinceCount; ++i) {
        CProvince* province = GetProvince(i);
        province->InitData();
        province->ReadProvince(table, file, i);
    }
}

// The reads follow the columns from left to right, each moving on by a cell, so a read added or
// dropped here shifts all the columns after it.
void CProvince::ReadProvince(CExcelParse& table, const char* file, int row)
{
    const int number = Int(table);
    // A number beyond the map leaves the record with InitData's values; the rest of the row is
    // skipped so that the next record starts on its own row.
    if (number >= kProvinceCount) {
        table.skip_rows(1);
        return;
    }
    if (number != row)
        AssertRelease("%s: row %d carries the province number %d", file, row, number);
    CIdentity::Create(kProvinceKind, static_cast<unsigned long>(number));
    _nNumber = number;

    char cell[256];
    table.parse_string(cell);
    if (cell[0] != '\0')
        _Name = TextStrings.GetString(cell);
    table.parse_string(cell);
    _nArea = AddToArea(cell, number);
    table.parse_string(cell);
    _nRegion = AddToRegion(cell, number);
    table.parse_string(cell);
    _nContinent = AddToContinent(cell, number);
    table.parse_string(cell);
    _nClimate = AddToClimate(cell, number);
    table.parse_string(cell);
    _nTopology = ReadTopology(cell);
    table.parse_string(cell);
    _nVegetation = ReadVegetation(cell);
    // An empty cell leaves the resource at the 0 that InitData set.
    table.parse_string(cell);
    if (cell[0] != '\0')
        _nResource = CGoods::FindType(cell);
    _nResourceAmount = Int(table);
    _nKept = Int(table);
    _nLifeSustainability = Int(table);
    const int harbourSea = Int(table);
    _CityPoint = Point(table, number);
    _UnitPoint = Point(table, number);
    _StartUnitPoint = _UnitPoint;
    _HarbourPoint = Point(table, number);
    _FourthPoint = Point(table, number);
    // Read only to step over the column.
    Int(table);
    int decorations[4][3];
    // All twelve cells are read before any is judged, since the columns after them have to be
    // reached in any case.
    for (int(&decoration)[3] : decorations) {
        for (int& value : decoration)
            value = Int(table);
    }
    table.skip_entries(15);
    int harbourLevel = Int(table);
    table.skip_rows(1);

    // A group whose first value is below 1 is unused. The others are packed together: with only
    // the first and third in use, they land in slots 0 and 1.
    for (const int(&decoration)[3] : decorations) {
        if (decoration[0] < 1)
            continue;
        _Terrain[_nTerrainCount++] = {decoration[0], decoration[1], decoration[2]};
    }
    // Harbour provinces and sea provinces share one run of naval indices; a province that is
    // neither keeps -1.
    if (harbourSea > 0) {
        if (harbourSea >= kProvinceCount)
            AssertRelease("%s: row %d opens a harbour on province %d, beyond the map", file, row,
                          harbourSea);
        // A level above 100 counts as none and is not cut to 100.
        if (harbourLevel > 100)
            harbourLevel = 0;
        auto* port = CQZPort::ForTable(harbourLevel);
        port->_nSeaProvince = harbourSea;
        // Comes after the harbour point is read, because InitPort copies that point into the port.
        InitPort(port);
        _nNavalIndex = _nNavalCount++;
    } else if (_nArea == kSeaArea) {
        _nNavalIndex = _nNavalCount++;
    }
    if (_nNavalCount > kMaxNavalProvinces)
        AssertRelease("%s: row %d makes more than %d naval provinces", file, row,
                      kMaxNavalProvinces);
    // The table's own figures are kept apart, so they can still be told once the live fields have
    // changed.
    _nTableLifeSustainability = _nLifeSustainability;
    _nTableResource = _nResource;
    _nTableResourceAmount = _nResourceAmount;
    _nTableHarbourLevel = _pPort ? _pPort->GetLevel() : 0;
}

void CProvince::LoadBoundBoxes(const char* bytes, size_t size, const char* file)
{
    // The size has to match exactly, since the loop below reads four 32-bit numbers for each box
    // and makes no check of its own.
    if (size != kBoxFileSize)
        AssertRelease("%s: %zu bytes where %d were expected", file, size, kBoxFileSize);
    CByteReader reader(bytes, size);
    for (CProvinceBox& box : _Boxes) {
        box.left = reader.I32();
        box.top = reader.I32();
        box.right = reader.I32();
        box.bottom = reader.I32();
    }
}

// A number of -1 is answered with the centre of province 1; others off the map give the default
// point. The half is rounded toward zero: a box from 100 to 151 has its centre at 100 + 51 / 2 =
// 125.
CPoint CProvince::GetCenterPoint(int n)
{
    if (n == -1)
        n = 1;
    if (n < 0 || n >= kProvinceCount)
        return CPoint();
    const CProvinceBox& box = _Boxes[n];
    // In 64 bits: the box is outside input and its sum may not fit.
    return CPoint(static_cast<int32_t>(box.left + (int64_t{box.right} - box.left) / 2),
                  static_cast<int32_t>(box.top + (int64_t{box.bottom} - box.top) / 2));
}

// Takes ownership of the port and deletes the one held before; null leaves the province without a
// harbour. The position is a copy, so moving _HarbourPoint later does not move the port.
void CProvince::InitPort(CQZPort* port)
{
    _pPort.reset(port);
    if (port != nullptr)
        port->_Position = _HarbourPoint;
}

// Links both sides of each strait, with 1 as the crossing, which IsRiverCrossing looks for. Run it
// once on a fresh set of neighbour tables, since AddNeighbor does not look for an entry that is
// already there.
void CProvince::InitStraits()
{
    for (const Strait& strait : kStraits) {
        CProvince* a = GetProvince(strait.a);
        CProvince* b = GetProvince(strait.b);
        if (a == nullptr || b == nullptr)
            continue;
        a->AddNeighbor({strait.b, 1, strait.crossed});
        b->AddNeighbor({strait.a, 1, strait.crossed});
    }
}

// The province takes the table over. The size is its number of slots and the count those in use,
// so the count must not exceed the size.
void CProvince::SetNeighborTable(std::unique_ptr<Adjacent[]> table, int count, int size)
{
    _pNeighbors = std::move(table);
    _nNeighborCount = count;
    _nNeighborTableSize = size;
}

// The index is not checked and has to lie within the table. The flags are only raised here, never
// lowered, so replacing an entry keeps what the old one set; the topologies of both provinces must
// be known by now.
void CProvince::SetNeighbor(int index, const Adjacent& entry)
{
    _pNeighbors[index] = entry;
    const CProvince* other = GetProvince(entry.province);
    if (other != nullptr) {
        // Only sea makes a coast; a lake next to the land does not.
        if (IsLand() && other->_nTopology == 5)
            _bCoastal = true;
        if ((_nTopology == 5 || _nTopology == 6) && other->_nTopology <= 4)
            _bShore = true;
    }
    if (entry.crossing == 1)
        _bHasCrossing = true;
}

// Grows the table by one slot and puts the entry right after those in use. With 5 in use of 8,
// entries 0 to 4 stay, the new one becomes 5, and slots 5 to 7 move to 6 to 8. Each call also
// counts as a strait.
void CProvince::AddNeighbor(const Adjacent& entry)
{
    auto table = std::make_unique<Adjacent[]>(static_cast<size_t>(_nNeighborTableSize) + 1);
    for (int i = 0; i < _nNeighborCount; ++i)
        table[i] = _pNeighbors[i];
    for (int i = _nNeighborCount; i < _nNeighborTableSize; ++i)
        table[i + 1] = _pNeighbors[i];
    _pNeighbors = std::move(table);
    // Needs the new table in place already: with a full old one this index would lie past its end.
    SetNeighbor(_nNeighborCount, entry);
    ++_nNeighborCount;
    ++_nNeighborTableSize;
    ++_nStraitCount;
}

bool CProvince::IsAdjacent(int province) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        if (_pNeighbors[i].province == province)
            return true;
    }
    return false;
}

bool CProvince::IsRiverCrossing(int province) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        if (_pNeighbors[i].province == province && _pNeighbors[i].crossing == 1)
            return true;
    }
    return false;
}

// Strait links are neighbour entries too, so land that a strait joins to other land is not an
// island.
bool CProvince::IsIsland() const
{
    if (!IsLand())
        return false;
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        if (other != nullptr && other->IsLand())
            return false;
    }
    return true;
}

// Land without an owner counts as foreign to an owned province, while two neighbours that both
// lack an owner form no border.
bool CProvince::IsBorder() const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        if (other != nullptr && other->IsLand() && other->_nOwner != _nOwner)
            return true;
    }
    return false;
}

bool CProvince::IsAdjacentToOwned(int32_t country) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        if (other != nullptr && other->_nOwner == country)
            return true;
    }
    return false;
}

bool CProvince::IsAdjacentToControlled(int32_t country) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        // Control of land that nobody owns does not count.
        if (other != nullptr && other->_nOwner != 0 && other->_nController == country)
            return true;
    }
    return false;
}

bool CProvince::IsAdjacentToOwnerController(int32_t country) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* other = GetProvince(_pNeighbors[i].province);
        if (other != nullptr && other->_nOwner == country && other->_nController == country)
            return true;
    }
    return false;
}

bool CProvince::HasCapital() const
{
    // The range is tested before the number is used as an index; 0 means no owner and so no
    // capital.
    if (_nOwner <= 0 || _nOwner >= kCountryCount)
        return false;
    const CQZCountry* owner = CQZCountry::_pCountry[_nOwner];
    return owner != nullptr && owner->_nCapital == _nNumber;
}

bool CProvince::IsNational(int32_t country) const
{
    if (country <= 0 || country >= kCountryCount)
        return false;
    const CQZCountry* nation = CQZCountry::_pCountry[country];
    return nation != nullptr && nation->_NationalProvinces.Contains(_nNumber);
}

float CProvince::GetTotalPopulation() const
{
    float total = 0;
    for (const CPop* pop : _Pops)
        total += pop->_vSize;
    return total;
}

// Gives the culture with the greatest summed size, the lowest number on a tie: if cultures 40 and
// 7 both sum to 12, the answer is 7. A province without pops answers 0.
int CProvince::GetPrimaryCulture() const
{
    constexpr int kCultures = 329;
    // A province holds a few cultures: their sums, in list order as the full table would add
    // them, give its answer without clearing and searching the table.
    constexpr size_t kFew = 16;
    int32_t present[kFew];
    float summed[kFew];
    size_t count = 0;
    bool few = true;
    for (const CPopValues& v : GetPopValues()) {
        if (v.culture < 0 || v.culture >= kCultures)
            continue;
        size_t at = 0;
        while (at < count && present[at] != v.culture)
            ++at;
        if (at == count) {
            // A seventeenth culture does not fit the short list, so the full table below does the
            // work from the start.
            if (count == kFew) {
                few = false;
                break;
            }
            present[count] = v.culture;
            summed[count++] = 0;
        }
        summed[at] += v.size;
    }
    if (few) {
        // With no sum below 0 (nor NaN) the table's first culture of the greatest sum wins,
        // and a culture that is absent weighs 0.
        float most = 0;
        int best = 0;
        for (size_t at = 0; at < count && few; ++at) {
            few = summed[at] >= 0;
            // The test for most > 0 keeps a culture whose sum is 0 from being chosen, as the full
            // table would answer 0 there.
            if (summed[at] > most || (summed[at] == most && most > 0 && present[at] < best)) {
                most = summed[at];
                best = present[at];
            }
        }
        if (few)
            return best;
    }
    float sizes[kCultures] = {};
    for (const CPop* pop : _Pops) {
        if (pop->_nCulture >= 0 && pop->_nCulture < kCultures)
            sizes[pop->_nCulture] += pop->_vSize;
    }
    int best = 0;
    for (int culture = 1; culture < kCultures; ++culture) {
        // Strictly greater, so the lowest number keeps a tie, as in the short way above.
        if (sizes[culture] > sizes[best])
            best = culture;
    }
    return best;
}

// Frame 0 is for values below 20; from there each 2 points give one more frame, up to 14. The
// starting value of 35 gives 15 / 2 + 1 = 8, and 46 is the first to reach 14.
int CProvince::GetLifeFrame() const
{
    if (_nLifeSustainability < 20)
        return 0;
    const int frame = (_nLifeSustainability - 20) / 2 + 1;
    return frame < 14 ? frame : 14;
}

// Falls in a straight line from 1 on the date itself to 0 after 3600 days: 900 days later it is
// 0.75. A date still to come gives more than 1.
float CProvince::GetNationalismModifier() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return 0;
    const int days = today->GetDayNumber() - _NationalismDate.GetDayNumber();
    if (days > 3600)
        return 0;
    return 1.0f - static_cast<float>(days) / 3600.0f;
}

bool CProvince::HasPort() const
{
    if (!_pPort)
        return false;
    // Under a controller the harbour alone is enough. Without one, the province must lie on a sea
    // that is no lake, be claimed, and have 1 as its claim building.
    if (_nController != 0)
        return true;
    const CProvince* sea = GetProvince(_pPort->_nSeaProvince);
    return _bCoastal && sea != nullptr && sea->_nArea != kLakeArea && _nClaimant != 0 &&
           _nClaimBuilding == 1;
}

// A province that is not land is its own sea province; land reaches one only through a usable
// harbour, so callers have to expect null.
CProvince* CProvince::GetSeaProvince()
{
    if (!IsLand())
        return this;
    if (HasPort())
        return GetProvince(_pPort->_nSeaProvince);
    return nullptr;
}

void CProvince::SetLight(int light)
{
    // Kept within 0 to 31, so a relative change stops at either end.
    _nLight = light < 0 ? 0 : (light > 31 ? 31 : light);
}

void CProvince::SetLightRelative(int delta)
{
    SetLight(_nLight + delta);
}

// Bit 0x20 marks a province that cannot be viewed and the five bits below it hold the texture:
// texture 7 is stored as 7 when viewable and as 39 when not.
void CProvince::SetTexture(int texture)
{
    _nTexture = _bViewable ? (texture & 0x1F) : (texture | 0x20);
}

void CProvince::SetViewable(bool viewable)
{
    _bViewable = viewable;
    // Only the mark changes, so the texture chosen earlier comes back when the province can be
    // viewed again.
    if (viewable)
        _nTexture &= ~0x20;
    else
        _nTexture |= 0x20;
}

void CProvince::SetLandFortressLevel(float level)
{
    // The upper limit is tested before the conversion, because turning a float too large for an
    // int into one is undefined. The fraction is dropped: 45.9 becomes 45, and 100 or more becomes
    // 99.
    const int value = level >= 100 ? 99 : static_cast<int>(level);
    _nLandFortressLevel = value < 0 ? 0 : value;
}

void CProvince::SetCoastalFortressLevel(float level)
{
    const int value = level >= 100 ? 99 : static_cast<int>(level);
    _nCoastalFortressLevel = value < 0 ? 0 : value;
}

// Does not take the pop out of a province it was in before; that has to happen first, or two lists
// would hold and delete it.
void CProvince::AddPop(CPop* pop)
{
    _Pops.Append(pop);
    pop->_pProvince = this;
}

namespace {

// Null for no claimant, for a number off the table and for an empty slot, so the effects below
// then do nothing.
CQZCountry* Claimant(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Adds the change to the militancy of the province's pops whose culture the country does not
// accept, within 0 and 10.
void ShiftForeign(CProvince& province, const CQZCountry* country, float change)
{
    // Militancy is not among the values that ValuesOf copies, so no SyncPop is needed. The limits
    // hold after each shift: 1 with a change of -2 ends at 0, not -1.
    for (CPop* pop : province._Pops) {
        if (!country->AcceptsCulture(pop->_nCulture))
            pop->_vMilitancy = std::clamp(pop->_vMilitancy + change, 0.0f, 10.0f);
    }
}

// The same for every land neighbour without owner.
void ShiftUnownedNeighbours(CProvince& province, const CQZCountry* country, float change)
{
    for (int i = 0; i < province._nNeighborCount; ++i) {
        CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province);
        if (next != nullptr && next != &province && next->IsLand() && next->GetOwner() == 0)
            ShiftForeign(*next, country, change);
    }
}

} // namespace

// Calms pops of cultures the claimant does not accept, by 2 here and by 1 in ownerless land next
// door.
void CProvince::DoMissionEffect()
{
    const CQZCountry* k = Claimant(_nClaimant);
    if (k == nullptr)
        return;
    ShiftForeign(*this, k, -2);
    ShiftUnownedNeighbours(*this, k, -1);
}

void CProvince::DoFortEffect()
{
    const CQZCountry* k = Claimant(_nClaimant);
    if (k == nullptr)
        return;
    // The rise is 2 here and 1 next door, or 1 and 0.5 when the claimant has _bSocialAnthropology.
    const float a = k->_bSocialAnthropology ? 1.0f : 2.0f;
    ShiftForeign(*this, k, a);
    ShiftUnownedNeighbours(*this, k, a / 2);
}

// Half of the fort's rise, and the neighbours are left alone.
void CProvince::DoTradePostEffect()
{
    const CQZCountry* k = Claimant(_nClaimant);
    if (k == nullptr)
        return;
    ShiftForeign(*this, k, k->_bSocialAnthropology ? 0.5f : 1.0f);
}

// Lowers by a fixed 1, which does not depend on _bSocialAnthropology as the trade post's rise
// does.
void CProvince::DoAntiTradePostEffect()
{
    const CQZCountry* k = Claimant(_nClaimant);
    if (k == nullptr)
        return;
    ShiftForeign(*this, k, -1);
}

// Empties the province of what a game put into it: owner, state, pops, works and harbour. Map
// data, claim and neighbours stay.
void CProvince::Cleanup()
{
    DeleteCombats();
    DeleteAll(_Constructions);
    delete _pRGO;
    // Set to null because the destructor deletes this pointer as well.
    _pRGO = nullptr;
    _pState = nullptr;
    _nOwner = 0;
    // The owner is written directly above, so the change count and the notice to the owner areas
    // have to be given by hand.
    ++_nOwnerChanges;
    CQZOwnerArea::NoteLinksChanged();
    _nController = 0;
    _pPort.reset();
    DeleteAll(_Pops);
    _bPopsNeedMerging = false;
    _vAristocratSize = _vCapitalistSize = _vLastGrowth = 0;
    _nEmigrantType = WF_NONE;
    _vEmigrantSize = 0;
    _nEmigrantDestination = 0;
    _pProject.reset();
}

/*
 * Builds a small sea by hand and checks the matrix of naval distances that CalcNavalDistances
 * fills, along with the table it keeps in map/navaldist.tbl. Provinces with a naval index own a
 * row and a column, and a zero entry means no known route. One test compares the matrix with a
 * slow search per pair; the others plant, damage or remove the table and look at what the next
 * call leaves in memory and on disk. The matrix and the index counter are static, so SetUp
 * restarts the counter and TearDown clears the matrix.
 */
#include "country/country.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "military/path.h"
#include "support/province_records.h"
#include "support/temp_dir.h"
#include "world/area.h"
#include "world/port.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kEntries = static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces;
// The file is a 4-byte count, then the whole square of 4-byte floats; its size does not depend on
// how many provinces are in use.
constexpr size_t kFileSize = 4 + kEntries * 4;

// A small sea: a grid of eight sea provinces, two harbours (one touching two seas), an inland
// province behind a harbour, a lake that would be a short cut, and a sea nobody reaches.
// The tests run in a folder of their own, so the table they write is nobody else's.
class NavalDistances : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath(); // the one move into the data folder happens before ours
        InTempDir::SetUp();
        std::filesystem::create_directories("map");
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        CProvince::_nNavalCount = 0;
        // Uneven, so that no two routes cost the same.
        const int dx[8] = {0, 41, 13, 57, 29, 7, 48, 22};
        const int dy[8] = {0, 19, 44, 3, 31, 52, 11, 36};
        // The column is i % 4 and the row i / 4: i = 5 gives sea 6 at x = 300 + 7 = 307, y = 300 +
        // 52 = 352.
        for (int i = 0; i < 8; ++i)
            Sea(1 + i, 300 * (i % 4) + dx[i], 300 * (i / 4) + dy[i]);
        for (int i = 0; i < 8; ++i) {
            if (i % 4 != 3)
                Link(1 + i, 2 + i);
            if (i < 4)
                Link(1 + i, 5 + i);
        }
        Harbour(10, 150, -200, 1);
        Link(10, 1);
        Link(10, 2);
        Harbour(11, 900, 600, 8);
        Link(11, 8);
        Land(12, 1000, 700);
        Link(12, 11);
        Land(13, 450, 150);
        // Land has just set _nArea to 1, so the lake's values must come after it. The lake is
        // given no naval index and so no entry of its own, although it touches four seas.
        P(13)._nTopology = 6;
        P(13)._nArea = kLakeArea;
        for (int sea : {2, 3, 6, 7})
            Link(13, sea);
        Sea(14, 2000, 2000);
    }
    void TearDown() override
    {
        CProvince::_vNavalDistance.clear();
        records_.reset();
        ResetGame();
        InTempDir::TearDown();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    void Place(int number, int x, int y)
    {
        P(number)._UnitPoint = CPoint(x, y);
        // Lengths come from the cities, costs from the unit points: they differ a little.
        P(number)._CityPoint = CPoint(x + (number * 7) % 20, y + (number * 3) % 15);
    }
    void Sea(int number, int x, int y)
    {
        Place(number, x, y);
        P(number)._nTopology = 5;
        P(number)._nArea = kSeaArea;
        // Indices are handed out without gaps in the order of the calls: seas 1 to 8 get 0 to 7,
        // harbours 10 and 11 get 8 and 9, and sea 14 gets 10, for a count of 11.
        P(number)._nNavalIndex = CProvince::_nNavalCount++;
    }
    void Land(int number, int x, int y)
    {
        Place(number, x, y);
        P(number)._nArea = 1;
    }
    void Harbour(int number, int x, int y, int sea)
    {
        Land(number, x, y);
        auto* port = new CQZPort(1);
        // A port names one sea even when the harbour touches more: 10 is linked to 1 and 2 but
        // names 1.
        port->_nSeaProvince = sea;
        P(number).InitPort(port);
        P(number)._nNavalIndex = CProvince::_nNavalCount++;
    }
    void Link(int a, int b)
    {
        P(a).AddNeighbor(Adjacent{b, 0, 0});
        P(b).AddNeighbor(Adjacent{a, 0, 0});
    }
    float At(int a, int b) const
    {
        // Rows are kMaxNavalProvinces apart, not _nNavalCount. Both provinces need a naval index,
        // as a negative one would point at the wrong place.
        return CProvince::_vNavalDistance[static_cast<size_t>(P_(a)) * kMaxNavalProvinces + P_(b)];
    }
    int P_(int number) const { return (*records_)[number]._nNavalIndex; }

    // One sea path search for every pair still unknown, filling the partial routes.
    static std::vector<float> PairwiseSearch()
    {
        std::vector<float> matrix(kEntries, 0.0f);
        auto entry = [&](int a, int b) -> float& {
            return matrix[static_cast<size_t>(a) * kMaxNavalProvinces + b];
        };
        CQZSeaPath path;
        for (int from = 0; from < kProvinceCount; ++from) {
            CProvince& start = *CProvince::GetProvince(from);
            const int a = start._nNavalIndex;
            if (a < 0)
                continue;
            for (int to = 0; to < kProvinceCount; ++to) {
                CProvince& goal = *CProvince::GetProvince(to);
                // Zero stands for unknown, so a pair filled by an earlier route or by its mirror
                // is not searched again.
                if (goal._nNavalIndex < 0 || entry(a, goal._nNavalIndex) != 0 ||
                    !path.Find(nullptr, start, goal))
                    continue;
                float length = 0;
                int previous = from;
                // The length grows by the city distance of each step, and a step with a naval
                // index gets the sum so far. The route 1-2-3-4 sets 1-2, 1-3 and 1-4 and their
                // mirrors.
                for (CProvince& step : path) {
                    length += CQZCountry::GetDistance(previous, step.GetNumber());
                    previous = step.GetNumber();
                    if (step._nNavalIndex >= 0)
                        entry(a, step._nNavalIndex) = entry(step._nNavalIndex, a) = length;
                }
                entry(a, goal._nNavalIndex) = entry(goal._nNavalIndex, a) = length;
            }
        }
        return matrix;
    }

    static std::string Table()
    {
        std::ifstream in("map/navaldist.tbl", std::ios::binary | std::ios::ate);
        std::string bytes(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    static void PutTable(const std::string& bytes)
    {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the next call reads it.
        std::ofstream("map/navaldist.tbl", std::ios::binary) << bytes;
    }
    // A table of the given count whose first entry is the value.
    static std::string TableOf(int32_t count, float first, size_t size = kFileSize)
    {
        std::string bytes(size, '\0');
        // A size below 4 takes just the first bytes of the count, and the value is stored only
        // when all of it fits.
        std::memcpy(bytes.data(), &count, sizeof count < size ? sizeof count : size);
        if (size >= 8)
            std::memcpy(bytes.data() + 4, &first, sizeof first);
        return bytes;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
};

TEST_F(NavalDistances, OneSearchPerSourceGivesThePairwiseSearchsDistances)
{
    const std::vector<float> pairwise = PairwiseSearch();
    CProvince::CalcNavalDistances();
    const std::vector<float>& built = CProvince::_vNavalDistance;
    const int count = CProvince::_nNavalCount;
    int known = 0;
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            const size_t at = static_cast<size_t>(a) * kMaxNavalProvinces + b;
            // The tolerance is relative, so where the pairwise search found no route the built
            // entry must be exactly 0.
            EXPECT_NEAR(built[at], pairwise[at], 1e-4f * pairwise[at]) << a << " " << b;
            EXPECT_EQ(built[at], built[static_cast<size_t>(b) * kMaxNavalProvinces + a]);
            known += built[at] > 0;
        }
    }
    // Guards against two matrices that agree because both are all zero.
    EXPECT_GT(known, 0);

    // A province on the way holds the partial route's length: 1 to 4 runs along the top row.
    EXPECT_FLOAT_EQ(At(1, 3), At(1, 2) + CQZCountry::GetDistance(2, 3));
    EXPECT_FLOAT_EQ(At(1, 4), At(1, 3) + CQZCountry::GetDistance(3, 4));
    // The lake is no short cut, the lone sea is out of reach, and inland has no entry.
    EXPECT_GT(At(2, 7), CQZCountry::GetDistance(2, 13) + CQZCountry::GetDistance(13, 7));
    EXPECT_EQ(At(1, 14), 0);
    EXPECT_GT(P(10).GetNavalDistance(11), 0);
    EXPECT_EQ(P(11).GetNavalDistance(12), 0);
    EXPECT_EQ(P(12).GetNavalDistance(11), 0);
}

TEST_F(NavalDistances, TheRebuildIsWrittenAndAMatchingCountIsUsedAsStored)
{
    CProvince::CalcNavalDistances();
    const std::vector<float> built = CProvince::_vNavalDistance;
    const std::string table = Table();
    ASSERT_EQ(table.size(), kFileSize);
    int32_t count = 0;
    std::memcpy(&count, table.data(), sizeof count);
    EXPECT_EQ(count, CProvince::_nNavalCount);
    EXPECT_FALSE(std::filesystem::exists("map/navaldist.tbl.tmp"));

    CProvince::_vNavalDistance.clear();
    CProvince::CalcNavalDistances();
    EXPECT_EQ(CProvince::_vNavalDistance, built);

    // Stale or not, a whole table of this count is believed.
    PutTable(TableOf(CProvince::_nNavalCount, 123.0f));
    CProvince::CalcNavalDistances();
    // Entry 0 is sea 1 to itself and 1-2 is the one after it; a rebuild would have made 1-2
    // greater than 0.
    EXPECT_EQ(CProvince::_vNavalDistance[0], 123.0f);
    EXPECT_EQ(At(1, 2), 0);
}

TEST_F(NavalDistances, ABadTableIsRebuiltAndRewritten)
{
    CProvince::CalcNavalDistances();
    const std::vector<float> built = CProvince::_vNavalDistance;
    const std::string good = Table();
    const int32_t count = CProvince::_nNavalCount;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Where the bytes reach that far, 55 in the first entry marks a table that must not be taken
    // over. The table with another count has the right size, so only its count can give it away;
    // the others have a wrong size.
    const Case cases[] = {
        {"empty", ""},
        {"only part of the count", TableOf(count, 0, 2)},
        {"only the count", TableOf(count, 0, 4)},
        {"the count and part of the matrix", TableOf(count, 55.0f, kFileSize - 4)},
        {"another count", TableOf(count + 1, 55.0f)},
        {"a byte too many", TableOf(count, 55.0f, kFileSize + 1)},
    };
    for (const Case& k : cases) {
        PutTable(k.bytes);
        CProvince::_vNavalDistance.clear();
        CProvince::CalcNavalDistances();
        EXPECT_EQ(CProvince::_vNavalDistance, built) << k.what;
        EXPECT_EQ(Table(), good) << k.what;
    }
}

TEST_F(NavalDistances, AnUnwritableTableStillLeavesTheMatrix)
{
    std::filesystem::remove_all("map");
    CProvince::CalcNavalDistances();
    EXPECT_GT(At(1, 2), 0);
    EXPECT_FALSE(std::filesystem::exists("map"));
}

} // namespace

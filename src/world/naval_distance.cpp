#include "country/country.h"
#include "engine/file.h"
#include "military/path.h"
#include "world/province.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <queue>
#include <utility>

namespace {

constexpr const char* kNavalFile = "map\\navaldist.tbl";
constexpr size_t kEntries = static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces;

float& Entry(int a, int b)
{
    return CProvince::_vNavalDistance[static_cast<size_t>(a) * kMaxNavalProvinces + b];
}

// The stored matrix, when the file holds exactly a count and the whole matrix and the count is
// this table's. Anything else is rebuilt: a short file would leave part of the matrix unread.
bool LoadStored()
{
    FILE* file = fopen_fixed(kNavalFile, "rb");
    if (file == nullptr)
        return false;
    int32_t count = 0;
    bool whole =
        std::fread(&count, sizeof count, 1, file) == 1 &&
        std::fread(CProvince::_vNavalDistance.data(), sizeof(float), kEntries, file) == kEntries &&
        std::fgetc(file) == EOF;
    std::fclose(file);
    return whole && count == CProvince::_nNavalCount;
}

// One step of the sea graph, with what the sea path search charges for it and the length the
// matrix records of it.
struct Step {
    int to;
    float cost;
    float length;
};

// The steps the sea path search may take from each province, by province number, once for
// every source; with no unit they depend on the two provinces alone.
struct SeaGraph {
    std::vector<int> first; // steps of province p: first[p] to first[p + 1]
    std::vector<Step> steps;

    SeaGraph() : first(kProvinceCount + 1, 0)
    {
        CQZSeaPath rules;
        for (int number = 0; number < kProvinceCount; ++number) {
            first[number] = static_cast<int>(steps.size());
            CProvince* from = CProvince::GetProvince(number);
            if (from == nullptr || number == 0)
                continue;
            for (int i = 0; i < from->_nNeighborCount; ++i) {
                const Adjacent& adjacency = from->_pNeighbors[i];
                const int to = adjacency.province;
                CProvince* next =
                    to > 0 && to < kProvinceCount ? CProvince::GetProvince(to) : nullptr;
                if (next == nullptr ||
                    !rules.IsValidTarget(nullptr, *next, *from, *next, adjacency))
                    continue;
                steps.push_back(Step{to, rules.CalcCost(nullptr, *from, *next, adjacency),
                                     CQZCountry::GetDistance(number, to)});
            }
        }
        first[kProvinceCount] = static_cast<int>(steps.size());
    }
};

// Cheapest routes from one province by the sea path search's costs; each reached naval
// province gets the length of its route, both ways. A prefix of a cheapest route is a
// cheapest route, so a province on the way holds the partial route's length, as it would had
// each pair been searched on its own.
class SeaRoutes {
public:
    explicit SeaRoutes(const SeaGraph& graph)
        : graph_(graph), cost_(kProvinceCount), length_(kProvinceCount)
    {
    }

    void From(int source, int sourceIndex)
    {
        constexpr float kUnreached = std::numeric_limits<float>::infinity();
        std::fill(cost_.begin(), cost_.end(), kUnreached);
        cost_[source] = 0;
        length_[source] = 0;
        // Equal costs leave by province number, so the routes do not depend on the heap.
        using Open = std::pair<float, int>;
        std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
        open.push({0.0f, source});
        while (!open.empty()) {
            const auto [cost, number] = open.top();
            open.pop();
            if (cost > cost_[number])
                continue;
            for (int i = graph_.first[number]; i < graph_.first[number + 1]; ++i) {
                const Step& step = graph_.steps[i];
                const float next = cost_[number] + step.cost;
                if (!(next < cost_[step.to]))
                    continue;
                cost_[step.to] = next;
                length_[step.to] = length_[number] + step.length;
                open.push({next, step.to});
            }
        }
        for (int number = 1; number < kProvinceCount; ++number) {
            if (number == source || !(cost_[number] < kUnreached))
                continue;
            const int index = CProvince::GetProvince(number)->_nNavalIndex;
            if (index < 0 || index >= kMaxNavalProvinces)
                continue;
            Entry(sourceIndex, index) = length_[number];
            Entry(index, sourceIndex) = length_[number];
        }
    }

private:
    const SeaGraph& graph_;
    std::vector<float> cost_;
    std::vector<float> length_;
};

void Build()
{
    std::fill(CProvince::_vNavalDistance.begin(), CProvince::_vNavalDistance.end(), 0.0f);
    const SeaGraph graph;
    SeaRoutes routes(graph);
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* start = CProvince::GetProvince(number);
        if (start != nullptr && start->_nNavalIndex >= 0 &&
            start->_nNavalIndex < kMaxNavalProvinces)
            routes.From(number, start->_nNavalIndex);
    }
}

void Store()
{
    CAtomicFile file(kNavalFile, "wb");
    const int32_t count = CProvince::_nNavalCount;
    if (file.Write(&count, sizeof count) &&
        file.Write(CProvince::_vNavalDistance.data(), kEntries * sizeof(float)))
        file.Commit();
}

} // namespace

std::vector<float> CProvince::_vNavalDistance;

void CProvince::CalcNavalDistances()
{
    _vNavalDistance.assign(kEntries, 0.0f);
    if (LoadStored())
        return;
    Build();
    Store();
}

float CProvince::GetNavalDistance(int province) const
{
    const CProvince* other = GetProvince(province);
    if (other == nullptr || _nNavalIndex < 0 || other->_nNavalIndex < 0 ||
        _vNavalDistance.size() != kEntries)
        return 0.0f;
    return Entry(_nNavalIndex, other->_nNavalIndex);
}

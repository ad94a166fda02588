#pragma once

#include "country/country_db.h"
#include "map.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

// The full-size scenario's great powers, in their rank order.
inline constexpr const char* kFullPowers[] = {"ENG", "FRA", "RUS", "AUS",
                                              "PRU", "TUR", "USA", "NIP"};

inline int FullCountryNumber(const char* tag)
{
    for (int c = 1; c < static_cast<int>(std::size(kCountryTags)); ++c)
        if (kCountryTags[c] != nullptr && std::string(kCountryTags[c]) == tag)
            return c;
    return 0;
}

// The land of the full-size world shared among its countries: country c (1 to `countries`)
// grows from the first province of the c-th run of `land` (province numbers, ascending), all
// countries a province in turn, each from the oldest of its provinces that has free land beside
// it, a great power three at a turn. As in a real world, countries are of one piece and of many
// sizes. Land no country reaches joins the country of the land before it. Each country's capital
// comes first, the rest ascend. The generator, the benchmarks and the tests share it so that all
// play on one map.
inline std::vector<std::vector<int>> CountryRuns(const std::vector<int>& land, int countries)
{
    std::vector<std::vector<int>> runs(static_cast<size_t>(countries) + 1);
    if (land.empty() || countries <= 0)
        return runs;
    std::vector<int> holder(MapLayout::kProvinces, -1);
    for (int p : land)
        holder[size_t(p)] = 0;
    std::vector<std::deque<int>> edge(runs.size());
    for (int c = 1; c <= countries; ++c) {
        const int seed = land[land.size() * static_cast<size_t>(c - 1) / size_t(countries)];
        holder[size_t(seed)] = c;
        runs[size_t(c)].push_back(seed);
        edge[size_t(c)].push_back(seed);
    }
    std::vector<int> pace(runs.size(), 1);
    // The powers grow faster, so that they hold the land to lead.
    for (const char* tag : kFullPowers)
        if (const int power = FullCountryNumber(tag); power >= 1 && power <= countries)
            pace[size_t(power)] = 3;
    // One province more for country c, from the oldest of its provinces with free land beside
    // it; false when it has none left.
    auto grow = [&](int c) {
        std::deque<int>& from = edge[size_t(c)];
        while (!from.empty()) {
            int next = 0;
            for (int n : MapLayout::GridNeighbours(from.front()))
                if (next == 0 && holder[size_t(n)] == 0)
                    next = n;
            if (next == 0) {
                from.pop_front();
                continue;
            }
            holder[size_t(next)] = c;
            runs[size_t(c)].push_back(next);
            from.push_back(next);
            return true;
        }
        return false;
    };
    for (bool grown = true; grown;) {
        grown = false;
        for (int c = 1; c <= countries; ++c)
            for (int turn = 0; turn < pace[size_t(c)]; ++turn)
                grown = grow(c) || grown;
    }
    int last = 1;
    for (int p : land) {
        if (holder[size_t(p)] == 0) {
            holder[size_t(p)] = last;
            runs[size_t(last)].push_back(p);
        }
        last = holder[size_t(p)];
    }
    for (size_t c = 1; c < runs.size(); ++c)
        std::sort(runs[c].begin() + 1, runs[c].end());
    return runs;
}

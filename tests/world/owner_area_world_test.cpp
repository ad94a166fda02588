/*
 * Builds the owner areas of the sample scenario and checks that they stay right while provinces
 * change controller, and that the route search over them takes the cheapest way. The fixture
 * parses the scenario, and each test then calls InitAllOwnerAreas before it looks at an area. One
 * test compares areas kept up change by change with a fresh build, through Shapes, which describes
 * areas by value. Another runs FindBestPath beside PlainRoute on the same drawn prices and
 * compares path and questions. The last one follows a country whose two land areas are joined by
 * sea.
 */
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/countries.h"
#include "support/held_world.h"
#include "world/map_province.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The sample world's countries and provinces, read as a game set-up reads them.
class OwnerAreasOfTheSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the set-up so that nothing of an earlier test survives into it;
        // the tables, the timer and the date all stand before the parser runs.
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        CTechnology::Init();
        gpTimer = new CQZTimer(15);
        // Days and months count from zero, so this is the first day of January 1836.
        gpTimer->_Date = CDate(0, 0, 1836);
        saved::Extras().Clear();
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
    }
    void TearDown() override
    {
        // The areas go while the countries still exist, because areas and countries refer to each
        // other through GetOwner and _LandAreas.
        CQZOwnerArea::CleanupAllOwnerAreas();
        delete gpTimer;
        gpTimer = nullptr;
        test_support::DeleteCountries();
        ResetGame();
    }

    // An area as a set: its provinces, kind, controller and borders keyed by the first
    // province of the area across.
    using Shape = std::tuple<std::set<int>, int, int, std::map<int, int>>;
    // Names an area by its lowest province number. Pointers differ from one build to the next, but
    // a province belongs to at most one area, so the lowest number identifies the area in both
    // builds. An area without provinces would give kProvinceCount.
    static int Key(const CQZOwnerArea* area)
    {
        int least = kProvinceCount;
        for (const CProvince* province : area->_Provinces)
            least = std::min(least, province->GetNumber());
        return least;
    }
    // Describes the whole map by value, so that the result outlives a rebuild and can be compared
    // with a later one. Collecting pointers in a set first makes an area of many provinces count
    // once.
    static std::set<Shape> Shapes()
    {
        std::set<const CQZOwnerArea*> areas;
        for (int number = 1; number < kProvinceCount; ++number) {
            if (const CQZOwnerArea* area = OwnerAreaOf(CProvince::GetProvince(number)))
                areas.insert(area);
        }
        std::set<Shape> shapes;
        for (const CQZOwnerArea* area : areas) {
            std::set<int> provinces;
            for (const CProvince* province : area->_Provinces)
                provinces.insert(province->GetNumber());
            std::map<int, int> borders;
            // The neighbour is written down by its key and not by its pointer, for the same
            // reason. Two entries for one neighbour would fold into one here; the pair count in
            // the first test is what rules that out.
            for (const CQZNeighborArea& entry : area->_Neighbors)
                borders[Key(entry.area)] = entry.count;
            const CQZCountry* owner = area->GetOwner();
            // An area without an owner is recorded with owner -1.
            shapes.insert({provinces, area->GetType(), owner ? owner->GetNumber() : -1, borders});
        }
        return shapes;
    }
};

// Applies ten thousand changes of control with no rebuild between them, then checks the result in
// two ways: against rules counted from the provinces themselves, and against what
// InitAllOwnerAreas makes of the same map.
TEST_F(OwnerAreasOfTheSample, SeededChangesOfControlLeaveWhatAFreshBuildMakes)
{
    const std::vector<int> countries = test_support::HandOutLand();
    CQZOwnerArea::InitAllOwnerAreas();
    std::vector<int> land;
    for (int number = 1; number < kProvinceCount; ++number) {
        if (CProvince::GetProvince(number)->IsLand())
            land.push_back(number);
    }
    // These floors stop the test at once if the scenario gave too little land or too few countries
    // for the random changes to mean anything.
    ASSERT_GT(land.size(), 1000u);
    ASSERT_GE(countries.size(), 2u);
    const std::set<Shape> start = Shapes();

    // A fixed seed with plain remainders gives the same sequence on every platform; the standard
    // leaves the algorithms of its distributions open.
    std::mt19937 random(31);
    for (int change = 0; change < 10000; ++change) {
        // Mostly a neighbour's controller, so that areas grow, split and join as in a war.
        CProvince* province = CProvince::GetProvince(land[random() % land.size()]);
        int country = countries[random() % countries.size()];
        // Three draws in four try to take a neighbour's controller. The random country drawn above
        // stays in force for the fourth, and also where the neighbour is not land or its
        // controller is not between 1 and kCountryCount - 2.
        if (random() % 4 != 0 && province->_nNeighborCount > 0) {
            const CProvince* next = CProvince::GetProvince(
                province->_pNeighbors[random() % province->_nNeighborCount].province);
            if (next->IsLand() && next->GetController() > 0 &&
                next->GetController() < kCountryCount - 1)
                country = next->GetController();
        }
        province->SetController(country);
    }

    std::vector<int> seen(kProvinceCount, 0);
    std::set<const CQZOwnerArea*> areas;
    for (int number = 1; number < kProvinceCount; ++number) {
        if (const CQZOwnerArea* area = OwnerAreaOf(CProvince::GetProvince(number)))
            areas.insert(area);
    }
    for (const CQZOwnerArea* area : areas) {
        for (const CProvince* province : area->_Provinces) {
            ++seen[province->GetNumber()];
            // Membership must agree both ways: the area lists the province and the province points
            // back at that area.
            EXPECT_EQ(province->_pOwnerArea, area);
        }
        // Every count is the number of touching province pairs.
        std::map<const CQZOwnerArea*, int> pairs;
        for (const CProvince* province : area->_Provinces) {
            // Counts links and not provinces: one province that touches two provinces of the other
            // area adds 2 to the border.
            for (int i = 0; i < province->_nNeighborCount; ++i) {
                const CQZOwnerArea* other =
                    OwnerAreaOf(CProvince::GetProvince(province->_pNeighbors[i].province));
                if (other != nullptr && other != area)
                    ++pairs[other];
            }
        }
        // Equal sizes are required first, because the lookup below would quietly add a zero for a
        // neighbour that is missing from pairs.
        ASSERT_EQ(pairs.size(), area->_Neighbors.size());
        for (const CQZNeighborArea& entry : area->_Neighbors)
            EXPECT_EQ(entry.count, pairs[entry.area]);
    }
    // Zero is allowed, since a province may belong to no area; two would mean that areas overlap.
    for (int number = 1; number < kProvinceCount; ++number)
        EXPECT_LE(seen[number], 1) << number;
    // The number of land areas the countries list has to be read before the rebuild replaces those
    // lists.
    int held = 0;
    for (int number : countries)
        held += CQZCountry::_pCountry[number]->_LandAreas.GetSize();
    const std::set<Shape> changed = Shapes();
    // Without this, changes that had no effect at all would pass the comparison with the fresh
    // build.
    EXPECT_FALSE(changed == start);
    CQZOwnerArea::InitAllOwnerAreas();
    EXPECT_TRUE(changed == Shapes());
    int fresh = 0;
    for (int number : countries)
        fresh += CQZCountry::_pCountry[number]->_LandAreas.GetSize();
    EXPECT_EQ(held, fresh);
}

// The route search as plainly as it can be put: steps leave by cost, then by the order they
// came; an area is asked for unless taken or already reached no dearer than the step from
// here could cost.
struct Route {
    bool found = false;
    // Runs from the first area after the start to the destination. It is empty if no route exists,
    // and also if start and destination are the same.
    std::vector<const CQZOwnerArea*> path;
    // The areas whose price was asked, in order and with repeats, so that two searches can be
    // compared by their work as well as by their result.
    std::vector<const CQZOwnerArea*> asked;
    bool operator==(const Route&) const = default;
};

// A best-first search. A negative price closes an area; any other price is added to the total on
// entering it, so the start costs nothing. Equal start and destination count as found without a
// question.
template <class Cost>
Route PlainRoute(CQZOwnerArea* from, CQZOwnerArea* to, Cost cost)
{
    Route route;
    if (from == to) {
        route.found = true;
        return route;
    }
    std::unordered_map<const CQZOwnerArea*, float> reached;
    std::unordered_set<const CQZOwnerArea*> taken;
    std::vector<std::pair<const CQZOwnerArea*, int>> steps; // area, previous step
    // Ordered by total and then by step index, so that among equal totals the step added first
    // leaves first.
    std::set<std::pair<float, int>> open;
    auto expand = [&](const CQZOwnerArea* area, float base, int previous) {
        for (const CQZNeighborArea& entry : area->_Neighbors) {
            const CQZOwnerArea* next = entry.area;
            if (taken.count(next) != 0)
                continue;
            const auto known = reached.find(next);
            // Prices of open areas are never below 0, so an area reached at 2 cannot get cheaper
            // from a base of 2 and is not asked for. From a base of 1.5 it is asked for, and a
            // price of 1 then makes 2.5, which is dropped below.
            if (known != reached.end() && known->second <= base)
                continue;
            // Noted before the price is known, so closed areas count as questions too. They never
            // enter reached, and are therefore asked for again from each further area that borders
            // them.
            route.asked.push_back(next);
            const float price = cost(next);
            if (price < 0)
                continue;
            const float total = base + price;
            if (known != reached.end() && known->second <= total)
                continue;
            reached[next] = total;
            steps.emplace_back(next, previous);
            // A dearer step to the same area stays in the queue; it is discarded when it comes out
            // and finds the area taken.
            open.emplace(total, static_cast<int>(steps.size()) - 1);
        }
    };
    taken.insert(from);
    expand(from, 0, -1);
    while (!open.empty()) {
        // The pair is copied, because the erase that follows destroys the element it came from.
        const auto [total, step] = *open.begin();
        open.erase(open.begin());
        const CQZOwnerArea* area = steps[step].first;
        if (!taken.insert(area).second)
            continue;
        // The search ends when the destination leaves the queue and not when it is first reached,
        // since a cheaper step to it could still turn up before that.
        if (area == to) {
            for (int at = step; at >= 0; at = steps[at].second)
                route.path.insert(route.path.begin(), steps[at].first);
            route.found = true;
            break;
        }
        expand(area, total, step);
    }
    return route;
}

// Prices drawn per area, with ties, free and closed areas; the questions are written down.
class DrawnCost : public CAreaCostCallback {
public:
    explicit DrawnCost(std::unordered_map<const CQZOwnerArea*, float>& prices) : prices_(prices) {}
    float Cost(CQZOwnerArea* area) override
    {
        asked.push_back(area);
        // PlainRoute has filled the table by the time this runs. An area it never asked about
        // would get price 0 here, and the comparison of questions would show it.
        return prices_[area];
    }
    std::vector<const CQZOwnerArea*> asked;

private:
    std::unordered_map<const CQZOwnerArea*, float>& prices_;
};

TEST_F(OwnerAreasOfTheSample, SeededSearchesTakeThePlainRouteAndAskTheSameQuestions)
{
    const std::vector<int> countries = test_support::HandOutLand();
    CQZOwnerArea::InitAllOwnerAreas();
    std::vector<int> land;
    std::vector<int> all;
    for (int number = 1; number < kProvinceCount; ++number) {
        if (CProvince::GetProvince(number)->_pOwnerArea != nullptr)
            all.push_back(number);
        if (CProvince::GetProvince(number)->IsLand())
            land.push_back(number);
    }
    ASSERT_GT(all.size(), 1000u);
    std::mt19937 random(32);
    // The three ones make ties frequent, -1 closes an area and 0 makes it free. All are multiples
    // of a quarter, which floats add exactly, so equal totals compare as equal.
    const float kPrices[] = {-1, 0, 0.5f, 1, 1, 1, 2, 3.25f};
    int found = 0;
    for (int search = 0; search < 400; ++search) {
        // Now and then the map changes, so that the search meets split and joined areas.
        if (search % 10 == 0) {
            for (int change = 0; change < 5; ++change)
                CProvince::GetProvince(land[random() % land.size()])
                    ->SetController(countries[random() % countries.size()]);
        }
        // The areas are looked up anew for each search, after the changes, because a change of
        // control can split or join them.
        CQZOwnerArea* from = CProvince::GetProvince(all[random() % all.size()])->_pOwnerArea;
        CQZOwnerArea* to = CProvince::GetProvince(all[random() % all.size()])->_pOwnerArea;
        std::unordered_map<const CQZOwnerArea*, float> prices;
        const bool flat = search % 3 == 0;
        auto price = [&](const CQZOwnerArea* area) {
            // An area's price is drawn on the first question and kept, so a repeated question gets
            // the same answer. In flat searches the 1 stays, and totals simply count areas.
            auto [at, added] = prices.try_emplace(area, 1.0f);
            if (added && !flat)
                at->second = kPrices[random() % std::size(kPrices)];
            return at->second;
        };
        // The plain search has to run first, as its questions are what draw the prices.
        const Route plain = PlainRoute(from, to, price);
        DrawnCost drawn(prices);
        CList<CQZOwnerArea*> path;
        Route searched;
        searched.found = CQZOwnerArea::FindBestPath(from, to, drawn, path);
        for (CQZOwnerArea* area : path)
            searched.path.push_back(area);
        searched.asked = drawn.asked;
        ASSERT_TRUE(searched == plain) << "search " << search;
        found += plain.found ? 1 : 0;
    }
    // Both outcomes must occur: some searches find a route, and at least one finds the way closed.
    EXPECT_GT(found, 40);
    EXPECT_LT(found, 400);
}

// Answers the same price for every area, or closes all but land.
class FlatCost : public CAreaCostCallback {
public:
    explicit FlatCost(bool landOnly) : landOnly_(landOnly) {}
    float Cost(CQZOwnerArea* area) override
    {
        return landOnly_ && area->GetType() != CQZOwnerArea::kLand ? -1.0f : 1.0f;
    }

private:
    bool landOnly_;
};

// The provinces joined to the province over land.
std::set<int> Landmass(int number)
{
    std::set<int> mass = {number};
    std::vector<int> open = {number};
    while (!open.empty()) {
        const CProvince* at = CProvince::GetProvince(open.back());
        open.pop_back();
        for (int i = 0; i < at->_nNeighborTableSize; ++i) {
            const int next = at->_pNeighbors[i].province;
            // The insertion succeeds once per province, which is what ends the walk on a map full
            // of loops.
            if (CProvince::GetProvince(next)->IsLand() && mass.insert(next).second)
                open.push_back(next);
        }
    }
    return mass;
}

TEST_F(OwnerAreasOfTheSample, TheNationWithAnIslandHoldsTwoLandAreasThatOnlyTheSeaJoins)
{
    CQZOwnerArea::InitAllOwnerAreas();
    // The one country with land off its capital's landmass.
    CQZCountry* nation = nullptr;
    CProvince* island = nullptr;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr || country->_OwnedProvinces.IsEmpty())
            continue;
        const std::set<int> home = Landmass(country->_nCapital);
        for (int number : country->_OwnedProvinces) {
            if (home.count(number) != 0)
                continue;
            // Fails on a second province away from its capital's landmass, even one of the same
            // nation, so the island found is one single province.
            EXPECT_EQ(nation, nullptr) << country->GetNumber();
            nation = country;
            island = CProvince::GetProvince(number);
        }
    }
    ASSERT_NE(nation, nullptr);
    EXPECT_LT(Landmass(island->GetNumber()).size(), 5u);
    ASSERT_EQ(nation->_LandAreas.GetSize(), 2);
    CProvince* capital = CProvince::GetProvince(nation->_nCapital);
    CQZOwnerArea* home = capital->_pOwnerArea;
    ASSERT_NE(home, nullptr);
    ASSERT_NE(island->_pOwnerArea, nullptr);
    EXPECT_NE(island->_pOwnerArea, home);
    EXPECT_EQ(island->_pOwnerArea->GetNumberOfProvinces(), 1);

    CList<CQZOwnerArea*> path;
    FlatCost landOnly(true);
    // With all but land closed the search must fail and leave the path empty.
    EXPECT_FALSE(CQZOwnerArea::FindBestPath(home, island->_pOwnerArea, landOnly, path));
    EXPECT_TRUE(path.IsEmpty());
    FlatCost anywhere(false);
    // Has to hold before going on, since the last element of the path is read below.
    ASSERT_TRUE(CQZOwnerArea::FindBestPath(home, island->_pOwnerArea, anywhere, path));
    bool bySea = false;
    for (const CQZOwnerArea* area : path)
        bySea = bySea || area->GetType() == CQZOwnerArea::kSea;
    EXPECT_TRUE(bySea);
    EXPECT_EQ(*path.Tail(), island->_pOwnerArea);
    // The country's own route question lets it through the open sea.
    EXPECT_TRUE(nation->HaveAreaPath(capital->GetNumber(), island->GetNumber()));
}

} // namespace

#pragma once

#include "engine/heap.h"
#include "engine/list.h"

#include <memory>

class CProvince;
class CQZCountry;
class CQZUnit;
struct Adjacent;

// Weights of the straight-line estimate, per point of map distance.
inline constexpr float LANDPATH_PROV_WEIGHT = 0.012f;
inline constexpr float NAVALPATH_PROV_WEIGHT = 0.002f;

// The open set of every search: the province with the smallest estimate leaves first. It also
// keeps the provinces whose search fields the search set, so that the clean-up visits only those.
class CQZPathHeap final : public CHeap<CProvince*> {
public:
    CQZPathHeap();
    bool HasPriority(CProvince* a, CProvince* b) override;
    // The base's moves and rule, over entries that carry each province's estimate beside it:
    // the comparisons read the heap's own array instead of the scattered province records.
    bool Push(CProvince* value);
    CProvince* Pop();
    // The open province's estimate changed: its entry takes the new value and moves to its
    // place in the order.
    void Refresh(const CProvince* province);

    void Touch(CProvince* province);
    // Zeroes the search fields of every touched province and empties the heap.
    void CleanUp();

private:
    struct Entry {
        float estimate;
        int number; // the province's
        CProvince* province;
    };
    static bool Before(const CProvince* a, const CProvince* b);
    static bool Before(const Entry& a, const Entry& b) { return b.estimate > a.estimate; }
    void Place(int at, const Entry& entry);
    void SiftUp(int at, const Entry& entry);
    void SiftDown(int at, const Entry& entry);
    std::unique_ptr<Entry[]> entries_; // positions 1 to count_
    std::unique_ptr<int[]> position_;  // by province number; 0 outside the heap
    std::unique_ptr<CProvince*[]> touched_;
    int touchedCount_ = 0;
    bool overflow_ = false; // more touches than provinces: every province is reset
};

// A best-first search over the province neighbours; after a successful Find the list holds the
// path in travel order, without the start and ending with the goal. The heap and the search
// fields of the provinces are shared, so one search runs at a time and none of the tests below
// may start another.
class CQZPath : public CList<CProvince&> {
public:
    using CList<CProvince&>::Find;
    // Answers false, with an empty list, when no path exists or the request is not valid.
    bool Find(CQZUnit* unit, CProvince& start, CProvince& goal);

    // The days of one step.
    int CalcMovementTime(CQZUnit& unit, CProvince& from, CProvince& to, const Adjacent& adjacency);
    // The days from one province to another: a neighbour's step, else the sum along a path
    // found on this object (its list is replaced); 1 without a path.
    int CalcMovementTime(CQZUnit& unit, CProvince& from, CProvince& to);

    virtual bool IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal);
    virtual bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                               const Adjacent& adjacency);
    virtual bool IsTargetReached(CQZUnit* unit, CProvince& goal, CProvince& province);
    virtual float CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                           const Adjacent& adjacency);
    virtual float EstimateDistCost(CQZUnit* unit, CProvince& province, CProvince& goal);
    virtual void NewHead(CProvince& province);

    static CQZPathHeap _Heap;

protected:
    // The step cost by terrain, railroads and crossings; at least 1.
    static double TerrainCost(const CQZUnit& unit, const CProvince& to, const Adjacent& adjacency);
};

// Armies.
class CQZLandPath : public CQZPath {
public:
    bool IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal) override;
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
    float CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                   const Adjacent& adjacency) override;
    // Some province of the path wears the country's armies down.
    virtual bool HasAttritionProvinces(const CQZCountry* country);
};

// Armies that keep away from enemy troops.
class CQZSafeLandPath : public CQZLandPath {
public:
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
};

// Fleets.
class CQZNavalPath : public CQZPath {
public:
    bool IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal) override;
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
};

// Fleets that keep away from enemy fleets.
class CQZSafeNavalPath : public CQZNavalPath {
public:
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
};

// Armies carried by sea: land, at most one sea leg, land.
class CQZTransportPath : public CQZPath {
public:
    bool IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal) override;
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
    float CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                   const Adjacent& adjacency) override;
    float EstimateDistCost(CQZUnit* unit, CProvince& province, CProvince& goal) override;
    void NewHead(CProvince& province) override;
};

// Sea distances without a unit, for the naval distance table.
class CQZSeaPath : public CQZPath {
public:
    bool IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal) override;
    bool IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                       const Adjacent& adjacency) override;
    float CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                   const Adjacent& adjacency) override;
};

#pragma once

#include "engine/list.h"

#include <cstdint>
#include <vector>

class CProvince;
class CQZCountry;
class CQZOwnerArea;
class CQZLandArea;
class CQZSeaArea;
class CQZLakeArea;

// One border of an area: the area across it and how many province pairs touch there (at least
// 1 while the entry exists).
struct CQZNeighborArea {
    CQZOwnerArea* area = nullptr;
    int count = 0;
};

// The borders of an area in the order they were first counted.
class CQZNeighborAreaList : public std::vector<CQZNeighborArea> {
public:
    iterator Find(const CQZOwnerArea* area)
    {
        iterator it = begin();
        while (it != end() && it->area != area)
            ++it;
        return it;
    }
    const_iterator Find(const CQZOwnerArea* area) const
    {
        const_iterator it = begin();
        while (it != end() && it->area != area)
            ++it;
        return it;
    }
};

// The route search's price of entering an area; below 0 it cannot be entered.
class CAreaCostCallback {
public:
    virtual ~CAreaCostCallback() = default;
    virtual float Cost(CQZOwnerArea* area) = 0;
};

// 1 where the country may enter the area's first province, otherwise -1.
class CAccessAreaCostCallback : public CAreaCostCallback {
public:
    explicit CAccessAreaCostCallback(CQZCountry* country) : _pCountry(country) {}
    float Cost(CQZOwnerArea* area) override;

private:
    CQZCountry* _pCountry;
};

// The computer's planning price: free in its own land, 1 where it has access, dearer the worse
// it stands with a real owner, closed elsewhere.
class CMilAccessAreaCostCallback : public CAreaCostCallback {
public:
    explicit CMilAccessAreaCostCallback(CQZCountry* country) : _pCountry(country) {}
    float Cost(CQZOwnerArea* area) override;

private:
    CQZCountry* _pCountry;
};

// A connected group of provinces: land under one controller, a stretch of one sea region, or a
// lake. Areas are not saved; every game start and load rebuilds them.
class CQZOwnerArea {
public:
    enum Type {
        kLand = 0,
        kLake = 1,
        kSea = 2
    };

    explicit CQZOwnerArea(Type type) : _nType(type) {}
    CQZOwnerArea(const CQZOwnerArea&) = delete;
    CQZOwnerArea& operator=(const CQZOwnerArea&) = delete;

    virtual CQZLandArea* GetLandArea() { return nullptr; }
    virtual CQZSeaArea* GetSeaArea() { return nullptr; }
    virtual CQZLakeArea* GetLakeArea() { return nullptr; }
    // Appends the province unless it is already in.
    virtual void AddProvince(CProvince* province);
    // Removes it and finds the best port again.
    virtual void RemoveProvince(CProvince* province);

    // Builds every area of a starting game, after the countries and provinces exist.
    static void InitAllOwnerAreas();
    // Deletes every area at the end of a game.
    static void CleanupAllOwnerAreas();
    // The cheapest route: true when `to` is reached, with the areas after `from` up to `to`
    // in `path`; `path` is left alone otherwise (and when from is to).
    static bool FindBestPath(CQZOwnerArea* from, CQZOwnerArea* to, CAreaCostCallback& callback,
                             CList<CQZOwnerArea*>& path);
    // One search for the cheapest routes to several areas: routes[i] is what FindBestPath
    // would put in an empty path for targets[i], and reached[i] what it would return.
    static void FindBestPaths(CQZOwnerArea* from, const std::vector<CQZOwnerArea*>& targets,
                              CAreaCostCallback& callback,
                              std::vector<std::vector<CQZOwnerArea*>>& routes,
                              std::vector<char>& reached);

    // False when no route search can go from `from` to `to`: a search enters only areas whose
    // first province has an owner, and no chain of such areas joins them. The groups are
    // counted again after any change of areas, their borders or provinces' owners.
    static bool MayReachThroughOwned(CQZOwnerArea* from, CQZOwnerArea* to);
    // Called by whatever changes areas, borders or owners.
    static void NoteLinksChanged();

    // The controller of the first province; null for an empty area or one without controller.
    CQZCountry* GetOwner() const;
    bool IsAdjacent(const CQZOwnerArea* area) const;
    // Some neighbouring land area is controlled by the country.
    bool IsAdjacent(const CQZCountry* country) const;
    // Some neighbouring area's controller counts this area's controller an enemy.
    bool IsWarZone() const;
    int GetNumberOfProvinces() const { return _Provinces.GetSize(); }
    int GetBestPort() const { return _nBestPort; }
    Type GetType() const { return _nType; }

    // Fills the area from the province, depth first over the neighbours of its kind.
    void BuildArea(CProvince* province);
    void BuildNeighborList();
    void ModifyNeighborCount(CQZOwnerArea* other, int delta);
    // The base edition's look-up: the area of the province's first neighbour, in neighbour
    // order, that the country controls and that has an area; null for none.
    CQZOwnerArea* GetAdjacentArea(CProvince& province, CQZCountry& country);
    // Drops this area's entry for the other area, if it has one, without a notice.
    void ForgetNeighbor(const CQZOwnerArea* other);
    void CalculateBestPort();
    void CalculateValues();
    // Clears its provinces' area and empties its lists.
    void Cleanup();

    CList<CProvince*> _Provinces;
    CQZNeighborAreaList _Neighbors;
    Type _nType;
    float _vInfrastructure = 0;
    float _vBlockaded = 0;
    int _nBestPort = 0;
    // Scratch of the route search: the search that last reached the area and the cheapest
    // cost it was reached at, and the search that took it.
    uint64_t _nReachedIn = 0;
    uint64_t _nTakenIn = 0;
    float _vReachedCost = 0;
    // Scratch of MayReachThroughOwned: the group of owned areas and the count of changes it
    // was found at.
    uint64_t _nGroupIn = 0;
    uint64_t _nGroup = 0;

    static CList<CQZSeaArea*> _SeaList;
    static CList<CQZLakeArea*> _LakeList;

protected:
    ~CQZOwnerArea() = default;
    // Whether the neighbour joins this area while it is built from `from`.
    bool Fits(const CProvince& from, const CProvince& neighbour) const;
};

class CQZLandArea final : public CQZOwnerArea {
public:
    CQZLandArea() : CQZOwnerArea(kLand) {}
    ~CQZLandArea() = default;
    CQZLandArea* GetLandArea() override { return this; }
    // The area is its controller's home area.
    bool HasCapital() const;

    // The province's controller has just changed; either country may be null.
    static void NotifyOwnerChanged(CProvince* province, CQZCountry* now, CQZCountry* old);
    // After a province left. The expansion: the parts no longer connected to the first province
    // become areas of the country. The base edition: only the province's neighbours are placed
    // again, each in the area it touches or in a new one.
    void TrySplit(CProvince* province, CQZCountry* country);
    // The base edition's move of one province of this area into the target (which may be this
    // area), with the borders it brings.
    void Spread(CQZLandArea& target, CProvince& province, CQZCountry& country);
    // Takes in the other area's provinces and borders; the other is left empty.
    void Join(CQZLandArea* other);

    // The garrison's reckoning at its last deployment: divisions needed beyond those there,
    // wanted, and there.
    int32_t _nNeed = 0;
    int32_t _nWanted = 0;
    int32_t _nHave = 0;
};

class CQZSeaArea final : public CQZOwnerArea {
public:
    CQZSeaArea() : CQZOwnerArea(kSea) {}
    ~CQZSeaArea() = default;
    CQZSeaArea* GetSeaArea() override { return this; }
};

class CQZLakeArea final : public CQZOwnerArea {
public:
    CQZLakeArea() : CQZOwnerArea(kLake) {}
    ~CQZLakeArea() = default;
    CQZLakeArea* GetLakeArea() override { return this; }
};

// The owner area a province lies in; null for none.
const CQZOwnerArea* OwnerAreaOf(const CProvince* province);

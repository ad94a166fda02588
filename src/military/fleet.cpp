/*
 * Handles a fleet at sea: carrying and landing armies, entering provinces, range, attrition, speed
 * and retreat. An army aboard is tied to its fleet from both sides, by the fleet's _pArmies and
 * the army's _pFleet, and the two must change together. While aboard it has location 0 and is off
 * its former province's list. SetInProvince drives most of the state: it adds up the distance each
 * ship has travelled, resets it in port and puts armies ashore there. Ship ranges and distances
 * are held in hundredths, which the range methods divide out.
 */
#include "country/country.h"
#include "engine/game.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A snapshot of the pointers, so that a loop can go on while the calls it makes change the list
// itself. The units are not copied.
std::vector<CQZUnit*> Copy(const CQZUnitList& list)
{
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : list)
        units.push_back(unit);
    return units;
}

} // namespace

CQZNavalUnit::~CQZNavalUnit()
{
    if (CQZUnitList* list = GetProvinceUnitList())
        list->Remove(this);
    // Armies still aboard are deleted with their fleet. The list is emptied and each _pFleet
    // cleared beforehand, so that a dying army has no link back to a half-destroyed fleet.
    const std::vector<CQZUnit*> armies = Copy(*_pArmies);
    _pArmies->RemoveAll();
    for (CQZUnit* army : armies) {
        static_cast<CQZLandUnit*>(army)->_pFleet = nullptr;
        delete army;
    }
}

float CQZNavalUnit::GetTPC() const
{
    float capacity = 0;
    for (const CDivision* division : _Divisions) {
        if (const auto* ship = dynamic_cast<const CNavalDivision*>(division))
            capacity += ship->GetTransportCapability();
    }
    // Fractions are dropped after summing, not per ship: 1.5 and 1.6 make 3, not 2.
    return std::trunc(capacity);
}

int CQZNavalUnit::GetUnitType() const
{
    int capital = 0;
    for (const CDivision* division : _Divisions)
        capital +=
            division->_nType >= DIV_FIRST_NAVAL && division->_nType <= DIV_LATE_CARRIER ? 1 : 0;
    // At least half the divisions must lie in the type range: one of two is enough (2 >= 2), one
    // of three is not (2 >= 3). An empty fleet passes too, as 0 >= 0.
    return 2 * capital >= _Divisions.GetSize() ? DIV_FIRST_NAVAL : DIV_NONE;
}

float CQZNavalUnit::GetUsedTPC() const
{
    int used = 0;
    for (const CQZUnit* army : *_pArmies)
        used += army->GetUnitSize();
    return static_cast<float>(used);
}

// Loading an army that is already aboard changes nothing and succeeds. The room left is not tested
// here; a caller that must respect it has to compare GetUsedTPC with GetTPC first.
bool CQZNavalUnit::LoadArmy(CQZLandUnit& army)
{
    if (_pArmies->Contains(&army))
        return true;
    // Done while the army still has its location, which is cleared further down.
    if (CQZUnitList* list = army.GetProvinceUnitList())
        list->Remove(&army);
    _pArmies->Append(&army);
    army._pFleet = this;
    army._nPrevProv = 0;
    army._bRetreating = false;
    army.MarkChanged();
    army.ShowRegularFlag();
    army._nLocation = 0;
    army._MapPosition = CPoint(-100, -100);
    return true;
}

// Only cuts the link between the two; the army keeps location 0 until the caller places it
// somewhere.
void CQZNavalUnit::UnloadArmy(CQZLandUnit& army)
{
    army._pFleet = nullptr;
    army._nPrevProv = 0;
    _pArmies->Remove(&army);
}

CQZUnitList* CQZNavalUnit::GetProvinceUnitList() const
{
    CProvince* province = GetProvince();
    return province != nullptr ? province->GetListHolding(this) : nullptr;
}

bool CQZNavalUnit::CanUnload(CProvince& province) const
{
    const CProvince* here = GetProvince();
    if (!province.IsLand() || here == nullptr || !here->IsAdjacent(province.GetNumber()) ||
        !HasTroopsOn())
        return false;
    // Troops may land where nobody is in control, on own ground, against an enemy or with a
    // friend. A neutral controller refuses them.
    const CQZCountryID controller = province.GetController();
    return controller == 0 || controller == _nOwner || IsEnemyCountry(_nOwner, controller) ||
           IsFriendCountry(_nOwner, controller);
}

bool CQZNavalUnit::CanUnload() const
{
    const CProvince* here = GetProvince();
    // Only a fleet without a path left to sail can unload.
    if (!_Path.IsEmpty() || here == nullptr)
        return false;
    for (int i = 0; i < here->_nNeighborTableSize; ++i) {
        CProvince* next = CProvince::GetProvince(here->_pNeighbors[i].province);
        if (next != nullptr && CanUnload(*next))
            return true;
    }
    return false;
}

bool CQZNavalUnit::CanRetreatTo(int number) const
{
    const CProvince* here = GetProvince();
    const CProvince* province = CProvince::GetProvince(number);
    if (number == 0 || here == nullptr || province == nullptr || !here->IsAdjacent(number))
        return false;
    // These two topologies are open to the fleet whoever controls them; elsewhere it needs a
    // friendly controller's port.
    if (province->_nTopology == 5 || province->_nTopology == 6)
        return true;
    return province->HasPort() && IsFriendCountry(_nOwner, province->GetController());
}

void CQZNavalUnit::SetInProvince(int number)
{
    CProvince* province = CProvince::GetProvince(number);
    if (province == nullptr || (province->IsLand() && !province->HasPort()))
        return;
    // The fleet is still in its old province here, so this clears the flag on leaving a port.
    // Arriving in another port sets it again below.
    if (const CProvince* here = GetProvince(); here != nullptr && here->HasPort())
        _bPortFlag = false;
    for (CDivision* division : _Divisions) {
        auto* ship = dynamic_cast<CNavalDivision*>(division);
        if (ship == nullptr)
            continue;
        // A port call wipes out the distance travelled. Otherwise the leg is added in hundredths:
        // a distance of 3 adds 300. A fleet being placed for the first time has location 0 and
        // adds nothing.
        if (province->HasPort())
            ship->_vTravelled = 0;
        else if (_nLocation != 0)
            ship->_vTravelled += CQZCountry::GetDistance(_nLocation, number) * 100;
    }
    if (province->HasPort()) {
        _nPort = number;
        _nMonthsAtSea = 0;
        _bPortFlag = true;
        // Armies go ashore only where the journey ends; with path left, the port is just a stop
        // and they stay aboard.
        if (_Path.IsEmpty()) {
            const std::vector<CQZUnit*> armies = Copy(*_pArmies);
            for (CQZUnit* army : armies) {
                army->_nLocation = 0; // aboard
                army->MarkChanged();
                static_cast<CQZLandUnit*>(army)->SetInProvince(number, this);
            }
        }
    }
    // Must come last: the port test and the distance above need the province the fleet is leaving.
    CQZUnit::SetInProvince(number);
}

void CQZNavalUnit::CountMonthAtSea()
{
    const CProvince* province = GetProvince();
    if (province != nullptr && !province->HasPort())
        ++_nMonthsAtSea;
}

float CQZNavalUnit::GetAttritionValue(CProvince& province)
{
    const int divisions = GetUnitSize();
    if (province.HasPort() || divisions == 0)
        return 0;
    for (int i = 0; i < province._nNeighborTableSize; ++i) {
        const CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province);
        // Waters next to an own province cost nothing. The test for owner 0 keeps an ownerless
        // fleet from matching ownerless provinces.
        if (next != nullptr && next->GetOwner() == _nOwner && _nOwner != 0)
            return 0;
    }
    // Worked in whole percent. Four divisions give a share of 25; a supply limit of 1 is raised to
    // 25 / 10 = 2, so the result is 0.02. A limit of 0 is not raised, but a moving fleet still
    // gets 0.01.
    const int share = 100 / divisions;
    int attrition = std::min(province.GetSupplyLimit(), share);
    if (attrition > 0 && attrition < share / 10)
        attrition = share / 10;
    const int moving = _Path.IsEmpty() ? 0 : 1;
    return static_cast<float>(std::max(moving, attrition)) / 100.0f;
}

float CQZNavalUnit::GetAttritionValue()
{
    CProvince* province = GetProvince();
    return province != nullptr ? GetAttritionValue(*province) : 0;
}

void CQZNavalUnit::CancelAllMovement()
{
    if (const CProvince* province = GetProvince(); province != nullptr && province->HasPort()) {
        // SetInProvince keeps armies aboard while a path remains, so when the journey is broken
        // off in port they are landed here.
        for (CQZUnit* army : Copy(*_pArmies))
            static_cast<CQZLandUnit*>(army)->SetInProvince(_nLocation, this);
    }
    CQZUnit::CancelAllMovement();
}

float CQZNavalUnit::GetMovementSpeed(CProvince&)
{
    // The slowest division sets the pace, up to 200, which is also the answer for an empty fleet.
    float speed = 200;
    for (CDivision* division : _Divisions)
        speed = std::min(speed, division->GetSpeed());
    return speed;
}

namespace {

double SquaredDistance(const CPoint& a, const CPoint& b)
{
    // Widened before subtracting, so that far-apart points cannot overflow. The root is not taken,
    // since the results are only compared.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// Finds the nearest usable port first, then the neighbouring province closest to it. Returns 0
// when not on the host or when no neighbour will take the fleet.
int CQZNavalUnit::GetRetreatProvinceID()
{
    const CProvince* here = GetProvince();
    if (!CQZGame::IsHost() || here == nullptr)
        return 0;
    constexpr int kMostProvinces = 50;
    int candidates[kMostProvinces];
    int count = 0;
    for (int i = 0; i < here->_nNeighborTableSize && count < kMostProvinces; ++i) {
        if (CanRetreatTo(here->_pNeighbors[i].province))
            candidates[count++] = here->_pNeighbors[i].province;
    }
    if (count == 0)
        return 0;
    const CProvince* port = nullptr;
    double nearest = 0;
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->GetController() != _nOwner || !province->HasPort())
            continue;
        double distance = SquaredDistance(province->_pPort->_Position, here->_UnitPoint);
        // A port controlled but not owned counts as if far off: at 20 units it scores 400 +
        // 1000000, so an owned port wins anywhere within 1000 units.
        if (province->GetOwner() != _nOwner)
            distance += 1000000;
        if (port == nullptr || distance < nearest) {
            port = province;
            nearest = distance;
        }
    }
    // With no port to head for, any open neighbour will do.
    if (port == nullptr)
        return candidates[std::rand() % count];
    int best = candidates[0];
    double bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const double distance = SquaredDistance(CProvince::GetProvince(candidates[i])->_UnitPoint,
                                                port->_pPort->_Position);
        // A negative best distance means no candidate has been measured yet.
        if (bestDistance < 0 || distance < bestDistance) {
            best = candidates[i];
            bestDistance = distance;
        }
    }
    return best;
}

float CQZNavalUnit::GetRange() const
{
    // The shortest-ranged ship decides. Without ships the starting value stays and the result is
    // 1000.
    float range = 100000;
    for (const CDivision* division : _Divisions) {
        if (const auto* ship = dynamic_cast<const CNavalDivision*>(division))
            range = std::min(range, ship->GetRange());
    }
    return range / 100;
}

float CQZNavalUnit::GetMaxTravelled() const
{
    float travelled = 0;
    for (const CDivision* division : _Divisions) {
        if (const auto* ship = dynamic_cast<const CNavalDivision*>(division))
            travelled = std::max(travelled, ship->_vTravelled);
    }
    return travelled / 100;
}

// Each ship is held against its own range, which GetMaxTravelled and GetRange cannot show
// together. With one ship at 900 of 1000 and another at 100 of 500 they give 9 and 5, yet neither
// ship is out of range.
bool CQZNavalUnit::IsOutOfRange() const
{
    for (const CDivision* division : _Divisions) {
        const auto* ship = dynamic_cast<const CNavalDivision*>(division);
        if (ship != nullptr && ship->_vTravelled > ship->GetRange())
            return true;
    }
    return false;
}

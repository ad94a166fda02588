/*
 * Answers questions about a stack of units by walking the list, builds the stack's tooltip text,
 * and keeps the player's selection in step with the units it marks. Where a question concerns only
 * armies or only fleets, a unit of the other kind is skipped, so mixed lists are fine. The loading
 * tests set army weight against the free capacity of fleets, owner by owner. The selection methods
 * change the list first and tell the units afterwards, an order that matters because a unit's
 * reaction can reach back into the list.
 */
#include "military/unit_list.h"

#include "country/country.h"
#include "engine/player_session.h"
#include "engine/text_helpers.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "world/province.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Null stands for "not a fleet", which lets callers cast and filter in one step. The unit itself
// must not be null, and the static cast relies on isNavalUnit telling the real type.
const CQZNavalUnit* FleetOf(const CQZUnit* unit)
{
    return unit->isNavalUnit() ? static_cast<const CQZNavalUnit*>(unit) : nullptr;
}

const CQZLandUnit* ArmyOf(const CQZUnit* unit)
{
    return unit->isLandUnit() ? static_cast<const CQZLandUnit*>(unit) : nullptr;
}

// Guards the index into arrays of kCountryCount entries. Number 0 passes here, whereas
// GetDetectedInfo and UnitDivisions accept only numbers above 0.
bool ValidCountry(int32_t country)
{
    return country >= 0 && country < kCountryCount;
}

} // namespace

int CQZUnitList::GetUnitSize() const
{
    int size = 0;
    for (CQZUnit* unit : *this)
        size += unit->GetUnitSize();
    return size;
}

int CQZUnitList::GetTotalLandSize() const
{
    int size = 0;
    for (CQZUnit* unit : *this) {
        if (unit->isLandUnit())
            size += unit->GetUnitSize();
    }
    return size;
}

float CQZUnitList::GetTotalStrength() const
{
    float strength = 0;
    for (CQZUnit* unit : *this)
        strength += unit->GetTotalStrength();
    return strength;
}

float CQZUnitList::GetTotalVisibleStrength() const
{
    float strength = 0;
    for (CQZUnit* unit : *this)
        strength += unit->GetTotalVisibleStrength();
    return strength;
}

float CQZUnitList::GetAverageElan() const
{
    // Without this return an empty list would divide 0 by 0. Each unit weighs the same whatever
    // its size: averages of 40 and 60 give 50, even if one unit has far more divisions.
    if (IsEmpty())
        return 0;
    float elan = 0;
    for (CQZUnit* unit : *this)
        elan += unit->GetAverageElan();
    return elan / static_cast<float>(GetSize());
}

CProvince* CQZUnitList::GetProvince() const
{
    CProvince* province = nullptr;
    for (CQZUnit* unit : *this) {
        CProvince* here = unit->GetProvince();
        // The null test lets the first unit set the province; a later unit standing elsewhere ends
        // the walk at once.
        if (province != nullptr && here != province)
            return nullptr;
        province = here;
    }
    return province;
}

// Armies are passed over, so a list without a single fleet also answers true.
bool CQZUnitList::CanUnloadTo(CProvince& province) const
{
    for (CQZUnit* unit : *this) {
        const CQZNavalUnit* fleet = FleetOf(unit);
        if (fleet != nullptr && !fleet->CanUnload(province))
            return false;
    }
    return true;
}

int CQZUnitList::GetWeight() const
{
    int weight = 0;
    for (CQZUnit* unit : *this) {
        if (const CQZLandUnit* army = ArmyOf(unit))
            weight += army->GetWeight();
    }
    return weight;
}

float CQZUnitList::GetTPC() const
{
    float capacity = 0;
    for (CQZUnit* unit : *this) {
        if (const CQZNavalUnit* fleet = FleetOf(unit))
            capacity += fleet->GetTPC();
    }
    return capacity;
}

// Fleets in combat count here, unlike in CanLoadArmy and CanLoadArmies, so a positive answer does
// not mean that an army can board now.
float CQZUnitList::GetAvailableTPC(const CQZCountry& country) const
{
    float capacity = 0;
    for (CQZUnit* unit : *this) {
        const CQZNavalUnit* fleet = FleetOf(unit);
        if (fleet != nullptr && fleet->_nOwner == country.GetNumber())
            capacity += fleet->GetFreeCapacity();
    }
    return capacity;
}

// Counts the entries of _Divisions directly, while GetEnemyUnitSize asks each unit for its size.
int CQZUnitList::GetEnemyPower(const CQZCountry& country) const
{
    int power = 0;
    for (CQZUnit* unit : *this) {
        if (IsEnemyCountry(unit->_nOwner, country.GetNumber()))
            power += unit->_Divisions.GetSize();
    }
    return power;
}

int CQZUnitList::GetEnemyUnitSize(const CQZCountry& country) const
{
    int size = 0;
    for (CQZUnit* unit : *this) {
        if (IsEnemyCountry(unit->_nOwner, country.GetNumber()))
            size += unit->GetUnitSize();
    }
    return size;
}

bool CQZUnitList::IsLand() const
{
    for (CQZUnit* unit : *this) {
        if (unit->isLandUnit())
            return true;
    }
    return false;
}

bool CQZUnitList::InCombat() const
{
    for (CQZUnit* unit : *this) {
        if (unit->InCombat())
            return true;
    }
    return false;
}

bool CQZUnitList::IsEnemy(const CQZUnit* other) const
{
    if (other == nullptr)
        return false;
    for (CQZUnit* unit : *this) {
        if (unit->IsEnemy(other))
            return true;
    }
    return false;
}

// No ranks are compared: the answer depends on the order of the list, and is null too when the
// first unit has no commander to give.
CQZLeader* CQZUnitList::GetHighestRankingLeader() const
{
    return IsEmpty() ? nullptr : (*Head())->GetCommander();
}

bool CQZUnitList::IsParticipating(const CQZCountry* country) const
{
    if (country == nullptr)
        return false;
    for (CQZUnit* unit : *this) {
        if (unit->_nOwner == country->GetNumber())
            return true;
    }
    return false;
}

// Counts the fleets that the unit server's boarding may choose, so that an army sent here boards.
bool CQZUnitList::CanLoadArmy(const CQZLandUnit& army) const
{
    // For some owners an army may board only fleets with its own agent id; the loop then skips the
    // others as if they were not here.
    const bool sameAgent = BoardsOnlyItsAgentsFleets(army._nOwner);
    float weight = static_cast<float>(army.GetWeight());
    for (CQZUnit* unit : *this) {
        const CQZNavalUnit* fleet = FleetOf(unit);
        if (fleet == nullptr || fleet->InCombat() || fleet->_nOwner != army._nOwner)
            continue;
        if (sameAgent && !(fleet->_AgentID == army._AgentID))
            continue;
        // Capacity adds up over several fleets: a weight of 30 against free room of 20 and 15 goes
        // to 10, then to -5, and the second fleet settles it. As the test sits inside the loop,
        // even an army of weight 0 needs one eligible fleet.
        weight -= fleet->GetFreeCapacity();
        if (weight <= 0)
            return true;
    }
    return false;
}

bool CQZUnitList::CanLoadArmies(const CQZUnitList& armies) const
{
    // One balance for each owner: armies add their weight, fleets out of combat take off their
    // free room. Spare room is not shared, so weight 30 against room 20 leaves 10 and fails,
    // however much room another owner has. Agent ids are not compared here, and units with an
    // owner outside the table are left out.
    std::array<float, kCountryCount> remainder{};
    for (CQZUnit* unit : armies) {
        const CQZLandUnit* army = ArmyOf(unit);
        if (army != nullptr && ValidCountry(army->_nOwner))
            remainder[static_cast<size_t>(army->_nOwner)] += static_cast<float>(army->GetWeight());
    }
    for (CQZUnit* unit : *this) {
        const CQZNavalUnit* fleet = FleetOf(unit);
        if (fleet != nullptr && !fleet->InCombat() && ValidCountry(fleet->_nOwner))
            remainder[static_cast<size_t>(fleet->_nOwner)] -= fleet->GetFreeCapacity();
    }
    for (float rest : remainder) {
        if (rest > 0)
            return false;
    }
    return true;
}

int CQZUnitList::GetLoadingWeight(const CQZCountry& country, const CProvince& province)
{
    int weight = 0;
    for (int i = 0; i < province._nNeighborCount; ++i) {
        const CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province);
        // Only armies standing on land count, so those in neighbouring sea provinces add nothing
        // to the weight waiting to board.
        if (next == nullptr || !next->IsLand())
            continue;
        for (CQZUnit* unit : next->_Units) {
            const CQZLandUnit* army = ArmyOf(unit);
            if (army != nullptr && army->_nOwner == country.GetNumber() &&
                army->GetNextProv() == province.GetNumber())
                weight += army->GetWeight();
        }
    }
    return weight;
}

namespace {

// The text with its first "%d" filled; every other "%" stays as it stands.
std::string FillNumber(const char* text, int value)
{
    // A std::string must not be built from a null pointer, so a null text becomes an empty one.
    std::string result(text != nullptr ? text : "");
    const size_t at = result.find("%d");
    if (at != std::string::npos)
        result.replace(at, 2, std::to_string(value));
    return result;
}

// The format must take exactly two doubles. The result is cut at 63 characters, and "%.f" prints
// whole numbers, so 12.6 shows as 13.
std::string Printed(const char* format, float a, float b)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(a), static_cast<double>(b));
    return buffer;
}

} // namespace

const char* CQZUnitList::GetDetectedInfo(const CQZCountry* country) const
{
    // One buffer serves every list, so a call on another list overwrites the text as well; callers
    // that keep it must copy it.
    static std::string text;
    text.clear();
    const int32_t viewer = country != nullptr ? country->GetNumber() : 0;
    // The first pass settles the groups: a controller enters once, and only if the viewer is shown
    // at least one of its units.
    std::vector<int32_t> controllers;
    for (CQZUnit* unit : *this) {
        const int32_t controller = unit->GetController();
        if (unit->ShowFor(viewer) &&
            std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
            controllers.push_back(controller);
    }
    // Asked of the whole list, not of each group: a single army anywhere makes every heading show
    // strength instead of the number of divisions.
    const bool armies = IsLand();
    for (size_t g = 0; g < controllers.size(); ++g) {
        const int32_t controller = controllers[g];
        if (g > 0)
            text += "\n";
        float total = 0;
        int divisions = 0;
        for (CQZUnit* unit : *this) {
            if (unit->GetController() == controller) {
                total += unit->GetTotalVisibleStrength();
                divisions += unit->GetUnitSize();
            }
        }
        // A controller of 0 or outside the table has no country to look up, and its heading gets
        // an empty name.
        const CQZCountry* owner = controller > 0 && controller < kCountryCount
                                      ? CQZCountry::_pCountry[controller]
                                      : nullptr;
        char name[256] = {};
        toupperstring(owner != nullptr ? owner->GetName() : "", name);
        // A name of 255 characters, the separator, a number of up to 11 characters and the line
        // break come to 269, so the heading fits.
        char header[300];
        std::snprintf(header, sizeof header, "%s: %d\n", name,
                      armies ? static_cast<int>(total) : divisions);
        text += header;
        bool first = true;
        for (CQZUnit* unit : *this) {
            if (unit->GetController() != controller || !unit->ShowFor(viewer))
                continue;
            // The heading already ends its line, so the break goes before every unit but the
            // first.
            if (!first)
                text += "\n";
            first = false;
            text += unit->GetName();
            if (unit->_pCommander != nullptr) {
                text += " (";
                text += unit->_pCommander->GetName();
                text += ")";
                text += Printed("      (%.f/%.f)", unit->GetAverageElan(),
                                unit->GetTotalVisibleStrength());
            } else {
                text += Printed("       (%.f/%.f)", unit->GetAverageElan(),
                                unit->GetTotalVisibleStrength());
            }
            const CQZLandUnit* army = ArmyOf(unit);
            // Only armies can show this message. The value is rounded to the nearest whole number,
            // so 2.5 gives 3 and 0.3 gives 0.
            if (army != nullptr && army->_vDigIn > 0) {
                text += " ";
                text += FillNumber(TextStrings.GetString("DIGIN_MSG"),
                                   static_cast<int>(std::lround(army->_vDigIn)));
            }
            for (CDivision* division : unit->_Divisions) {
                // An army's division strength is scaled by 100 for display, so 0.85 shows as 85; a
                // fleet's is shown as it stands.
                const float strength =
                    unit->isLandUnit() ? division->_vStrength * 100 : division->_vStrength;
                const char* type =
                    CDivision::GetShortName(static_cast<TARQDivisionType>(division->_nType));
                text += "\n- ";
                text += division->GetName();
                text += Printed(" (%.f/%.f)  ", strength, division->_vElan);
                // Appending a null pointer to a std::string is undefined, hence the empty text for
                // a type without a short name.
                text += type != nullptr ? type : "";
                if (division->_nExtra != 0) {
                    const char* extra =
                        CDivision::GetShortName(static_cast<TARQDivisionExtra>(division->_nExtra));
                    text += "-";
                    text += extra != nullptr ? extra : "";
                }
            }
        }
    }
    return text.c_str();
}

// The base Remove is private in this class, so callers holding a CQZArmyList reach only this typed
// one; through a CQZUnitList reference the untyped one is still open.
bool CQZArmyList::Remove(CQZLandUnit* army)
{
    return CQZUnitList::Remove(army);
}

void CQZFleetList::Append(CQZNavalUnit* fleet)
{
    CQZUnitList::Append(fleet);
}

bool CQZFleetList::Remove(CQZNavalUnit* fleet)
{
    return CQZUnitList::Remove(fleet);
}

// Every unit still selected is called from here, so the units must outlive the selection or leave
// it before they are destroyed.
CQZSelectedUnitList::~CQZSelectedUnitList()
{
    DeSelectAll();
}

void CQZSelectedUnitList::SelectUnit(CQZUnit* unit)
{
    // A unit already in the list is left alone, so it is neither listed twice nor told twice.
    if (unit == nullptr || Contains(unit))
        return;
    Append(unit);
    unit->Selected();
}

void CQZSelectedUnitList::DeSelectUnit(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    // The unit is told even when the list did not hold it.
    Remove(unit);
    unit->Deselected();
}

void CQZSelectedUnitList::DeSelectAll()
{
    // A lent unit's deselection reaches the player, who takes it out of this list: the list is
    // emptied before any unit hears of it.
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : *this)
        units.push_back(unit);
    RemoveAll();
    for (CQZUnit* unit : units)
        unit->Deselected();
}

bool CQZSelectedUnitList::InSameProvince() const
{
    if (IsEmpty())
        return false;
    const int location = (*Head())->_nLocation;
    for (CQZUnit* unit : *this) {
        if (unit->_nLocation != location)
            return false;
    }
    return true;
}

// Flattens the country's units into one vector, in the order of its unit list. An unusable number
// or an empty slot in the country table gives an empty vector. The pointers are borrowed and go
// stale once a division is deleted.
std::vector<CDivision*> UnitDivisions(CQZCountryID number)
{
    std::vector<CDivision*> divisions;
    const CQZCountry* country =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    if (country == nullptr)
        return divisions;
    for (const CQZUnit* unit : country->_UnitList) {
        for (CDivision* division : unit->_Divisions)
            divisions.push_back(division);
    }
    return divisions;
}

bool CQZSelectedUnitList::CanSelect(const CQZUnit* unit, bool adding) const
{
    if (unit == nullptr)
        return false;
    const int32_t player = GetLocalPlayerCountry();
    const CQZCountry* owner = CountryByNumber(unit->_nOwner);
    // Any one of three grounds is enough: ownership, control of the unit, or the owner's control
    // flag for the player. The test for player above 0 comes before the flag is read, keeping a
    // negative number out of the index.
    const bool mine = unit->_nOwner == player || unit->GetController() == player ||
                      (owner != nullptr && player > 0 && owner->_bControl[player] != 0);
    if (!mine)
        return false;
    if (IsEmpty() || !adding)
        return true;
    // Comparing with the first unit is enough as long as every addition passed this test, since
    // the selection is then all of one kind.
    return (*Head())->isLandUnit() == unit->isLandUnit();
}

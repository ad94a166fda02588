#include "country/country.h"

#include "engine/seam_recorder.h"
#include "military/unit.h"

#include <string>

// Stand-ins until unit construction lands: the unit takes the identity, the owner and the
// province and joins the country's list; it is not placed on the map, led or named.
namespace {

template <typename Unit>
Unit* Construct(CQZCountry& country, int province, const DynamicID& id, const char* what)
{
    if (id == NOID || CQZDynamicObject::GetObjectFromID(id) != nullptr)
        return nullptr;
    auto* unit = new Unit;
    unit->Create(id);
    unit->_nOwner = country.GetNumber();
    unit->_nLocation = province;
    country._UnitList.Append(unit);
    SeamNote(std::string(what) + " " + std::to_string(country.GetNumber()) + " at " +
             std::to_string(province));
    return unit;
}

} // namespace

CQZLandUnit* CQZCountry::ConstructArmy(int province, const DynamicID& id, CDate, const CQZID&,
                                       const DynamicID&, const CQZID&)
{
    return Construct<CQZLandUnit>(*this, province, id, "army");
}

CQZNavalUnit* CQZCountry::ConstructFleet(int province, const DynamicID& id, CDate, const CQZID&,
                                         const DynamicID&, const CQZID&)
{
    return Construct<CQZNavalUnit>(*this, province, id, "fleet");
}

#include "country/country.h"

#include "engine/game.h"
#include "engine/object_list.h"
#include "engine/reset.h"
#include "military/unit.h"

CQZCountry* CQZCountry::_pCountry[kCountryCount];

namespace {
// The registry does not own the countries.
const CResetRegistration kResetCountries(ResetStage::kObjects, "countries", [] {
    for (CQZCountry*& country : CQZCountry::_pCountry)
        country = nullptr;
});
} // namespace
CQZCountry::CQZCountry(CQZCountryID number)
{
    CQZStaticObject::Create(StaticID(kCountryKind, static_cast<unsigned long>(number)));
}

CQZCountry::~CQZCountry()
{
    const uint32_t number = GetID().number;
    if (GetID().type == kCountryKind && number < static_cast<uint32_t>(kCountryCount) &&
        _pCountry[number] == this)
        _pCountry[number] = nullptr;
}

uint32_t CQZCountry::GetCountryColor(CQZCountryID number)
{
    const int index = CCountryDB::Get(number)._nColor;
    int r = 0, g = 0, b = 0;
    CCountryDB::GetRGB(index, r, g, b);
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(index & 0xFF) << 24;
}

float CQZCountry::CalcRankingScore() const
{
    float score = _vIndustrialScore + _vMilitaryScore;
    if (_vPrestige > 0)
        score += _bPrimitive ? _vPrestige / 5 : _vPrestige * 0.5f;
    return score;
}

void CQZCountry::InitCountryArray()
{
    for (CQZCountry*& country : _pCountry)
        country = nullptr;
}

CQZCountry* CQZCountry::ConstructCountry(CQZCountryID number)
{
    if (number < 0 || number >= kCountryCount)
        return nullptr;
    auto* country = new CQZCountry(number);
    _pCountry[number] = country;
    if (gpGameQ != nullptr)
        gpGameQ->Append(country);
    return country;
}

void CQZCountry::AddDivision(CQZUnit* unit, CDivisionObject* division)
{
    if (division->_pUnit != nullptr)
        division->_pUnit->_Divisions.Remove(division);
    unit->_Divisions.Append(division);
    division->_pUnit = unit;
}

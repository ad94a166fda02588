#include "military/war.h"

#include "script/parser.h"

int CQZKeptBlock::ParseFields(CQZParser& parser)
{
    m_Block.Clear();
    return m_Block.ParseFields(parser);
}

CLScript* CQZKeptBlock::GetScript() const
{
    return m_Block.GetScript();
}

bool CQZWar::HasMember(int32_t country) const
{
    return _Sides[0].Contains(country) || _Sides[1].Contains(country);
}

int CQZWar::SideOf(int32_t country) const
{
    return _Sides[0].Contains(country) ? 0 : (_Sides[1].Contains(country) ? 1 : -1);
}

void CQZWar::AddAttritionLosses(int32_t country, float losses)
{
    const int side = SideOf(country);
    if (side >= 0)
        _vAttritionLosses[side] += losses;
}

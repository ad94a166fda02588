#include "military/unit.h"
#include "world/province.h"

CProvince* CQZUnit::GetProvince() const
{
    return _nLocation > 0 ? CProvince::GetProvince(_nLocation) : nullptr;
}

CQZUnitList* CQZUnit::GetProvinceUnitList() const
{
    CProvince* province = GetProvince();
    return province != nullptr ? &province->_Units : nullptr;
}

void CQZUnit::SetInProvince(int province)
{
    if (CQZUnitList* list = GetProvinceUnitList())
        list->Remove(this);
    CProvince* target = CProvince::GetProvince(province);
    _nLocation = target != nullptr ? province : 0;
    // A port puts the local player's fleets first.
    if (isNavalUnit() && target != nullptr && target->HasPort())
        target->_pPort->Enter(this);
    else if (CQZUnitList* list = GetProvinceUnitList())
        list->Append(this);
    if (!_Path.IsEmpty()) {
        _nStackPosition = 3;
    } else if (!_bPatrol) {
        // An arrival from elsewhere ends a move order; a feint stays.
        if (_nPrevProv != 0 && _nPrevProv != province && _nTask != 2)
            _nTask = 0;
        _nStackPosition = 0;
    }
}

#include "ai/ai_garrison_minister.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "military/unit.h"
#include "world/province.h"

#include <vector>

namespace {

template <class T>
std::vector<T> Copy(const CList<T>& list)
{
    std::vector<T> copy;
    copy.reserve(static_cast<size_t>(list.GetSize()));
    for (T value : list)
        copy.push_back(value);
    return copy;
}

} // namespace

bool CAIGarrisonMinister::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

void CAIGarrisonMinister::Cleanup()
{
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
}

void CAIGarrisonMinister::ReturnUnits(bool keepCapital)
{
    CAIKing& king = GetAIKing();
    if (!keepCapital) {
        GiveUnits(king, _Armies);
        return;
    }
    const int capital = GetCountry()._nCapital;
    const std::vector<CQZUnit*> armies = Copy(_Armies);
    for (CQZUnit* unit : armies) {
        CProvince* at = unit->GetProvince();
        if (at == nullptr || at->GetNumber() != capital)
            king.AssignArmy(static_cast<CQZLandUnit&>(*unit));
    }
}

bool CAIGarrisonMinister::AreWeReadyForWarWith(CQZCountryID target) const
{
    int border = 0;
    int held = 0;
    for (int number : GetCountry()._ControlledProvinces) {
        CProvince* province = number > 0 ? CProvince::GetProvince(number) : nullptr;
        if (province == nullptr)
            continue;
        bool facing = false;
        for (int i = 0; i < province->_nNeighborCount && !facing; ++i) {
            const CProvince* next = CProvince::GetProvince(province->_pNeighbors[i].province);
            facing = next != nullptr && next->IsLand() && next->GetController() == target;
        }
        if (!facing)
            continue;
        ++border;
        if (!province->_Units.IsEmpty())
            ++held;
    }
    return border > 0 && held * 4 >= border * 3;
}

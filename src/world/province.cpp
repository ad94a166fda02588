#include "world/province.h"

#include "engine/reset.h"
#include "world/pop.h"

CProvince* CProvince::_pRecords = nullptr;
int32_t CProvince::_rgo_index = 0;

namespace {
// The map's initialisation owns the records.
const CResetRegistration kResetProvinces(ResetStage::kObjects, "provinces", [] {
    CProvince::_pRecords = nullptr;
    CProvince::_rgo_index = 0;
});
} // namespace

CProvince* CProvince::GetProvince(int number)
{
    return _pRecords != nullptr ? &_pRecords[number] : nullptr;
}

void CProvince::AddPop(CPop* pop)
{
    _Pops.Append(pop);
}

void CProvince::Cleanup()
{
    DeleteAll(_Pops);
    _RevoltCountries.RemoveAll();
}

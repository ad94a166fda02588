#include "world/province.h"

#include "engine/reset.h"

CProvince* CProvince::_pRecords = nullptr;

namespace {
// The map's initialisation owns the records.
const CResetRegistration kResetProvinces(ResetStage::kObjects, "provinces",
                                         [] { CProvince::_pRecords = nullptr; });
} // namespace

CProvince* CProvince::GetProvince(int number)
{
    return _pRecords != nullptr ? &_pRecords[number] : nullptr;
}

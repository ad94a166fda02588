#include "world/province.h"

CProvince* CProvince::_pRecords = nullptr;

CProvince* CProvince::GetProvince(int number)
{
    return _pRecords != nullptr ? &_pRecords[number] : nullptr;
}

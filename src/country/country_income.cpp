#include "country/country.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/workforce.h"

#include <algorithm>

void CQZCountry::CalcPopSize()
{
    std::fill(std::begin(_vPopulation), std::end(_vPopulation), 0.0f);
    std::fill(std::begin(_vWeightedPopulation), std::end(_vWeightedPopulation), 0.0f);
    _vTotalPopulation = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            const int type = pop->_nWorkforce;
            if (type < 0 || type >= kWorkforceTypes)
                continue;
            _vPopulation[type] += pop->_vSize;
            _vWeightedPopulation[type] += pop->GetWeightedSize(this);
            _vTotalPopulation += pop->_vSize;
        }
    }
}

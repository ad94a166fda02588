// Stands in for the province's population steps until they land; holds the one of them that the
// pop handlers call.
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>

void CProvince::SplitPop(CPop* pop)
{
    if (pop == nullptr || pop->_pProvince != this)
        return;
    auto* part = new CPop(pop->_nWorkforce);
    part->Create();
    part->SetCulture(pop->_nCulture);
    part->_nReligion = pop->_nReligion;
    part->_nIdeology = pop->_nIdeology;
    part->_nDominantIssue = pop->_nDominantIssue;
    part->_nSecondaryIssue = pop->_nSecondaryIssue;
    part->_vMilitancy = pop->_vMilitancy;
    part->_vConsciousness = pop->_vConsciousness;
    part->SetSize(std::min(0.25f * pop->_vSize, 1.0f));
    _Pops.Insert(part);
    part->_pProvince = this;
    _bPopsNeedMerging = false;
    pop->SetSize(0.75f * pop->_vSize);
}

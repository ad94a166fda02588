// Stand-ins for the diplomatic actions the answers ask for; removed at merge.
#include "ai/ai_foreign_minister.h"

CQZCountryID CAIForeignMinister::CalcWorstEnemy()
{
    return _nWorstEnemy;
}

float CAIForeignMinister::EvaluateWar(CQZCountryID)
{
    return -1.0f;
}

void CAIForeignMinister::CheckAccessNeeded(CQZCountryList* list)
{
    list->RemoveAll();
}

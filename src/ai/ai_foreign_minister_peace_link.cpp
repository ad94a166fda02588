#include "ai/ai_foreign_minister.h"

// removed at merge: the peace making defines it.
bool CAIForeignMinister::EvaluatePeaceOffer(CQZCountryID)
{
    return false;
}

#include "ai/ai_foreign_minister.h"

#include "country/country_db.h"
#include "events/event_classes_diplomacy.h"

CAIForeignMinister::CAIForeignMinister(CAIKing& king)
    : CAIMinister(king), _pNationalOccupiers(new CQZCountryList),
      _pAccessNeeded(new CQZCountryList)
{
}

CAIForeignMinister::~CAIForeignMinister()
{
    delete _pDealEvent;
    delete _pNationalOccupiers;
    delete _pAccessNeeded;
}

void CAIForeignMinister::Start()
{
    CAIMinister::Start();
}

void CAIForeignMinister::Cleanup()
{
    CAIMinister::Cleanup();
}

void CAIForeignMinister::NotifyTick(int) {}

#include "ai/ai_foreign_minister.h"

#include "military/war.h"

// Until the minister weighs them, every proposal is declined and no peace is made.

bool CAIForeignMinister::ShouldWeAcceptColonyStop(CQZCountryID, QZContinent) { return false; }
bool CAIForeignMinister::ShouldWeAcceptTrade(CQZDiplomaticEvent&) { return false; }
bool CAIForeignMinister::ShouldWeAcceptExclusionAct(CQZCountryID, QZContinent) { return false; }
bool CAIForeignMinister::ShouldWeAcceptMilitaryAccess(CQZCountryID) { return false; }
bool CAIForeignMinister::ShouldWeAcceptNavalAccess(CQZCountryID) { return false; }
bool CAIForeignMinister::ShallWeAcceptPeaceOffer(CQZCountryID, CQZPeaceOffer&) { return false; }
bool CAIForeignMinister::ShouldWeAcceptAlliance(CQZCountryID) { return false; }
bool CAIForeignMinister::ShouldWeHonorAlliance(const DynamicID&, const DynamicID&, CQZCountryID)
{
    return false;
}
bool CAIForeignMinister::ShouldWeHonorGuarantee(CQZCountryID, CQZCountryID) { return false; }

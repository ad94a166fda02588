#pragma once

#include "ai/ai_plan.h"
#include "engine/object_id.h"
#include "events/event_arg_types.h"

class CQZDiplomaticEvent;
class CQZPeaceOffer;

// Answers the proposals addressed to its country; until it weighs them, every one is no.
class CAIForeignMinister : public CAIMinister {
public:
    explicit CAIForeignMinister(CAIKing& king) : CAIMinister(king) {}
    const char* GetName() const override { return "Foreign Minister"; }

    virtual bool ShouldWeAcceptColonyStop(CQZCountryID, QZContinent) { return false; }
    virtual bool ShouldWeAcceptTrade(CQZDiplomaticEvent&) { return false; }
    virtual bool ShouldWeAcceptExclusionAct(CQZCountryID, QZContinent) { return false; }
    virtual bool ShouldWeAcceptMilitaryAccess(CQZCountryID) { return false; }
    virtual bool ShouldWeAcceptNavalAccess(CQZCountryID) { return false; }
    virtual bool ShallWeAcceptPeaceOffer(CQZCountryID, CQZPeaceOffer&) { return false; }
    virtual bool ShouldWeAcceptAlliance(CQZCountryID) { return false; }
    virtual bool ShouldWeHonorAlliance(const DynamicID&, const DynamicID&, CQZCountryID)
    {
        return false;
    }
    virtual bool ShouldWeHonorGuarantee(CQZCountryID, CQZCountryID) { return false; }
};

#pragma once

#include "ai/ai_plan.h"

// Holds the country's fleets; for now it keeps every fleet it is given.
class CAIAdmiral : public CAIPeon {
public:
    explicit CAIAdmiral(CAIKing& king) : CAIPeon(king) {}
    const char* GetName() const override { return "Admiral"; }
    bool AcceptFleets() override { return true; }
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override { _Fleets.Remove(&fleet); }
    void Cleanup() override;

private:
    CQZFleetList _Fleets;
};

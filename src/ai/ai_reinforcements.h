#pragma once

#include "ai/ai_plan.h"

#include <vector>

class CDivision;

// Tops up the country's under-strength land divisions from its manpower every few days.
class CAIReinforcements : public CAIMinister {
public:
    explicit CAIReinforcements(CAIKing& king) : CAIMinister(king) {}
    ~CAIReinforcements() override = default;

    const char* GetName() const override { return "Reinforcements"; }
    void Start() override;
    void NotifyTick(int value) override;
    void Cleanup() override { CAIMinister::Cleanup(); }

    void ReinforceUnits();

private:
    // The divisions to top up, kept between ticks for their room.
    std::vector<CDivision*> _Candidates;
};

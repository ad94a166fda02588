#pragma once

#include "ai/ai_plan.h"

// Tops up the land divisions from manpower; for now it only starts.
class CAIReinforcements : public CAIMinister {
public:
    explicit CAIReinforcements(CAIKing& king) : CAIMinister(king) {}
    const char* GetName() const override { return "Reinforcements"; }
};

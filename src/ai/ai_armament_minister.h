#pragma once

#include "ai/ai_plan.h"

// Deploys and orders the country's forces; for now it only starts.
class CAIArmamentMinister : public CAIPeon {
public:
    explicit CAIArmamentMinister(CAIKing& king) : CAIPeon(king) {}
    const char* GetName() const override { return "Armament Minister"; }
};

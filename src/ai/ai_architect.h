#pragma once

#include "ai/ai_plan.h"

// Plans the country's buildings; for now it only starts and hears of wars and peace.
class CAIArchitect : public CAIMinister {
public:
    explicit CAIArchitect(CAIKing& king) : CAIMinister(king) {}
    const char* GetName() const override { return "Architect"; }
    void NotifyWar(CQZCountry&, CQZCountry&) override {}
    void NotifyPeace(CQZCountry&, CQZCountry&) override {}
};

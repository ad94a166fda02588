#pragma once

#include "ai/ai_plan.h"

class CQZLandArea;

// The minister of a country's land war.
class CAIMilitaryMinister : public CAIMinister {
public:
    explicit CAIMilitaryMinister(CAIKing& king) : CAIMinister(king) {}
};

// The general of one land area; for now it turns every army down.
class CAIGeneral : public CAIMilitaryMinister {
public:
    explicit CAIGeneral(CAIKing& king) : CAIMilitaryMinister(king) {}
    const char* GetName() const override { return "General"; }
    CAIGeneral* GetGeneral() override { return this; }
    bool IsGeneral() const override { return true; }
    bool AssignArmy(CQZLandUnit& army) override;
    using CAIAgent::Start;
    void Start(CQZLandArea& area);
    CQZLandArea* GetLandArea() const { return _pArea; }

private:
    CQZLandArea* _pArea = nullptr;
};

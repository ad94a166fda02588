#pragma once

#include "ai/ai_plan.h"

// The king's minister for construction: it places no orders of its own, and gives up its
// sub-agents when the country goes to war.
class CAIArchitect : public CAIMinister {
public:
    explicit CAIArchitect(CAIKing& king) : CAIMinister(king) {}
    ~CAIArchitect() override = default;

    const char* GetName() const override { return "Architect"; }
    void Start() override;
    // It schedules no tick of its own.
    void NotifyTick(int value) override;
    void NotifyWar(CQZCountry& first, CQZCountry& second) override;
    void NotifyPeace(CQZCountry& first, CQZCountry& second) override;
    void Cleanup() override;
    void NotifyAgentFinished(CAIAgent& agent) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;

    // No sub-agents and the country at peace; it asks for nothing.
    bool Retry();

private:
    bool IsOurs(const CQZCountry& first, const CQZCountry& second) const;
    bool AtWar() const;
};

#pragma once

#include "ai/ai_plan.h"
#include "military/division.h"

class CQZNavalUnit;

// Keeps the country's forces built and modern: deploys finished divisions, puts ready ships to
// sea, scraps obsolete ships and orders new divisions (or mobilisation) by need.
class CAIArmamentMinister : public CAIPeon {
public:
    // The type that stands for none.
    static constexpr int kNoType = 25;
    // Orders placed in one tick at most.
    static constexpr int kMaxOrders = 20;

    explicit CAIArmamentMinister(CAIKing& king) : CAIPeon(king) {}
    ~CAIArmamentMinister() override = default;

    const char* GetName() const override { return "Armament Minister"; }
    void Start() override;
    void NotifyTick(int value) override;

    void ActOnPlans();
    void UpgradeDivisions();
    // The division type most needed now, or kNoType.
    int MostNeeded() const;

    int GetNeed(int type) const { return type >= 0 && type < kDivisionTypes ? _nNeeds[type] : 0; }

private:
    void DeployDevelopments();
    void DeployPool();
    void OrderDivisions();
    // A fleet of the country, made at the province under a fresh identity; null when it could
    // not be made.
    CQZNavalUnit* NewFleet(int province);
    TARQDivisionExtra ChooseBrigade(int type) const;

    // The outstanding need of each division type, refreshed each tick.
    int _nNeeds[kDivisionTypes] = {};
};

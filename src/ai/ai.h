#pragma once

#include "country/country.h"

class CAIAgent;
class CAIKing;
class CDivision;

// A country that no human plays, on the host: it answers proposals through its king's foreign
// minister and passes its income, manpower and land areas on to the king.
class CQZAI : public CQZCountry {
public:
    explicit CQZAI(CQZCountryID number);
    ~CQZAI() override;

    // Cancels the king; its kill event deletes it.
    void Cleanup() override;
    // Starts the king, then the country.
    int Init() override;
    int Shutdown() override;
    bool IsAI() const override { return true; }
    void AddManPower(float amount) override;
    int DeleteUnit(const DynamicID& id) override;
    void AddLandArea(CQZLandArea& area) override;
    bool RemoveLandArea(CQZLandArea& area) override;
    CQZReturnType handleDiplomaticEvent(CQZDiplomaticEvent* event) override;
    CQZReturnType handleOfferMilitaryAccess(CQZTwoCountryEvent* event) override;
    CQZReturnType handleOfferPeace(CQZPeaceOfferEvent* event) override;
    CQZReturnType handleInviteAlliance(CQZCreateAllianceEvent* event) override;
    CQZReturnType handleAskJoinAlliance(CQZAllianceEvent* event) override;
    CQZReturnType handleRequestHonorAlliance(CQZHonorAllianceEvent* event) override;
    CQZReturnType handleRequestHonorGuarantee(CQZHonorAllianceEvent* event) override;
    void ChangeTreasury(float amount, bool king) override;
    // A computer country always calls its allies when the rules offer it.
    void ConsiderCallAllies(CQZCountryID enemy, DynamicID side, DynamicID war, bool) override;
    void SetAICivilWar() override { _bCivilWar = true; }

    virtual bool HasKing() const { return _pKing != nullptr; }
    virtual void AddMerchants(float) {}
    virtual void AddColonists(float) {}
    virtual void AddDiplomats(float) {}

    // Empties the router.
    static bool TotalShutdown();
    // On the host after the game-started event: every running war's pairs reach the agents.
    static void OnGameStarted();
    // A human-played country holds control over this one.
    bool IsControlled() const;
    // Puts a redeployed division into an army of the province, or a new one. Returns 1.
    int DeployDivision(CDivision* division, int province);

    CAIKing* GetKing() const { return _pKing; }

    bool _bCivilWar = false;

private:
    // The king exists and has started.
    bool KingRuns() const;

    CAIKing* _pKing = nullptr;
};

// The king of a computer country; null for another country.
CAIAgent* AIKingOf(CQZCountry& country);

#pragma once

#include "ai/ai_agent.h"
#include "ai/ai_request.h"
#include "engine/list.h"
#include "military/unit_list.h"

#include <cstdint>
#include <utility>
#include <vector>

class CAIAdmiral;
class CAIArchitect;
class CAIColonialWarfareMinister;
class CAIForeignMinister;
class CAIArmamentMinister;
class CAIGarrisonMinister;
class CAIGeneral;
class CAIPlan;
class CAIReinforcements;
class CDivision;
class CFront;
class CQZLandArea;

// The root agent of one computer country: it makes the ministers, the admiral, a general per
// land area and the fronts, holds what no other agent holds and shares it out to the plans by
// priority.
class CAIKing : public CAIAgent {
public:
    explicit CAIKing(CQZAI& country);
    ~CAIKing() override;

    CQZReturnType Update(CQZEvent* event) override;
    void NotifyTick(int value) override;
    void NotifyArmyMoved(CQZLandUnit& army) override;
    void NotifyFleetMoved(CQZNavalUnit& fleet) override;
    void NotifyArmyFinishedCombat(CQZLandUnit& army) override;
    void NotifyFleetFinishedCombat(CQZNavalUnit& fleet) override;
    void NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province) override;
    void NotifyProvinceOwnerChanged(CQZCountry* previous, CProvince& province) override;
    void NotifyPeace(CQZCountry& first, CQZCountry& second) override;
    void NotifyWar(CQZCountry& first, CQZCountry& second) override;
    void Cleanup() override;
    void Start() override;
    CAIAgent* GetKing() override { return this; }
    bool IsKing() const override { return true; }
    const char* GetName() const override { return "King"; }
    void NotifyAgentFinished(CAIAgent& agent) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;

    float GetMoney() override { return _vMoney; }
    void AddMoney(float amount) override;
    void RemoveMoney(float amount) override;
    float GetManPower() override { return _vManPower; }
    void AddManPower(float amount) override;
    void RemoveManPower(float amount) override { _vManPower -= amount; }
    float GetColonists() override { return _vColonists; }
    void AddColonists(float amount) override;
    void RemoveColonists(float amount) override { _vColonists -= amount; }
    float GetDiplomats() override { return _vDiplomats; }
    void AddDiplomats(float amount) override;
    void RemoveDiplomats(float amount) override { _vDiplomats -= amount; }
    float GetMerchants() override { return _vMerchants; }
    void AddMerchants(float amount) override;
    void RemoveMerchants(float amount) override { _vMerchants -= amount; }

    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override;
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override;
    CList<CProvince*>* GetBarrackList() override { return &_Provinces; }
    void AddBarrack(CProvince& province) override { NotifyAvailableProvince(province); }
    bool RemoveBarrack(CProvince& province) override;
    CList<CProvince*>* GetPortList() override { return &_Provinces; }
    void AddPortA(CProvince& province) override { NotifyAvailableProvince(province); }
    bool RemovePort(CProvince& province) override { return RemoveBarrack(province); }

    virtual CList<CFront*>* GetFrontList() { return &_Fronts; }
    virtual void RequestMoney(CAIPlan& plan, float amount);
    virtual void RequestDiplomats(CAIPlan& plan, float amount);
    virtual void RequestColonists(CAIPlan& plan, float amount);
    virtual void RequestManPower(CAIPlan& plan, float amount);
    virtual void RequestMerchants(CAIPlan& plan, float amount);
    virtual void RequestArmy(CAIPlan& plan, float divisions, CProvince& province,
                             CQZLeaderType leader);
    virtual void RequestFleet(CAIPlan& plan, float power, int transport, CProvince& province,
                              CQZLeaderType leader);
    virtual void RequestBarrack(CAIPlan& plan, CProvince& province);
    virtual void RequestPort(CAIPlan& plan, CProvince& province);
    virtual void CancelMyRequests(CAIPlan& plan);

    // --- requests and distribution (ai_request.cpp) ---
    void AddValueRequest(CAIPlan& plan, AIResourceType type, float amount, bool tick);
    void AddBuildRequest(CAIPlan& plan, AIResourceType type, CProvince& province, bool tick);
    void AddRequest(AIResourceType type, CAIRequest* request, bool tick);
    // Schedules the type's distribution for tomorrow unless one is pending.
    void TickResource(AIResourceType type);
    bool HasPendingRequests(AIResourceType type) const { return !_Requests[type].IsEmpty(); }
    void AddResourceOwner(AIResourceType type, CAIPlan& plan) override;
    void RemoveResourceOwner(AIResourceType type, CAIPlan& plan);
    void HandleRequest(AIResourceType type);
    const CAIRequestList& GetRequests(AIResourceType type) const { return _Requests[type]; }
    const CList<CAIPlan*>& GetResourceOwners(AIResourceType type) const { return _Owners[type]; }
    bool IsTickPending(AIResourceType type) const { return _bTickPending[type]; }

    // --- units and provinces ---
    void HandleArmyOverflow();
    void HandleFleetOverflow();
    bool GiveToClosestGeneral(CQZLandUnit& army);
    bool GiveToClosestAdmiral(CQZNavalUnit& fleet);
    void NotifyAvailableProvince(CProvince& province) override;

    // --- generals ---
    void NotifyLandAreaAdded(CQZLandArea& area);
    void NotifyLandAreaRemoved(CQZLandArea& area) override;
    void NotifySeaAreaAdded(CQZSeaArea&) override {}
    void NotifySeaAreaRemoved(CQZSeaArea&) override {}
    void AddGeneral(CQZLandArea& area);
    CAIGeneral* GetGeneral(const CQZLandArea& area) const;
    const CList<CAIGeneral*>& GetGenerals() const { return _Generals; }

    // --- fronts upkeep ---
    void UpdateFronts();
    void CheckMobilization();
    // Gives each land division of the pool that is bound for a province, and has none yet, a
    // redeploy plan that puts it into an army there.
    void StartRedeployPlans();
    // Shares each land area's divisions between its fronts, the garrison and the colonial
    // warfare minister, and gathers the pool's ready divisions into armies.
    void BalanceArmies();
    // Brings the armies standing in friendly land home, or hands them to an ally at war.
    void RetrieveArmies();
    // Brings up to count divisions of the province's area to it; answers those brought.
    int RequestDivisions(int count, CAIAgent* caller, int province);

    // 20 to 39 days, a quarter of that at war, never below 2.
    int GetDistributionDelay() const;

    CAIAdmiral* GetAdmiral() const { return _pAdmiral; }
    CAIArchitect* GetArchitect() const { return _pArchitect; }
    CAIForeignMinister* GetForeignMinister() const { return _pForeignMinister; }
    CAIArmamentMinister* GetArmamentMinister() const { return _pArmamentMinister; }
    CAIGarrisonMinister* GetGarrisonMinister() const { return _pGarrisonMinister; }
    CAIColonialWarfareMinister* GetColonialWarfareMinister() const
    {
        return _pColonialWarfareMinister;
    }
    CAIReinforcements* GetReinforcements() const { return _pReinforcements; }
    const CList<CProvince*>& GetProvinces() const { return _Provinces; }

    CQZCountryID _nWarTarget = 0;
    int32_t _nRunningInvasions = 0;

private:
    // Makes the agent a started sub-agent of the king.
    template <class T>
    T* StartSubAgent(T* agent);
    void RemoveFromGenerals(CAIAgent& agent);
    // Kills the sub-agents cancelled since the last tick.
    void ReleaseCanceled();
    bool IsAtWar() const;
    // A new started front of the land area, appended to the fronts.
    CFront* NewFront(CQZLandArea* area);
    // The front's armies go to the king; it leaves the fronts and is cancelled.
    void DissolveFront(CFront& front);
    void RehomeFronts();
    void FindThreats();

    CAIArchitect* _pArchitect = nullptr;
    CAIForeignMinister* _pForeignMinister = nullptr;
    CAIArmamentMinister* _pArmamentMinister = nullptr;
    CAIGarrisonMinister* _pGarrisonMinister = nullptr;
    CAIColonialWarfareMinister* _pColonialWarfareMinister = nullptr;
    CAIAdmiral* _pAdmiral = nullptr;
    CAIReinforcements* _pReinforcements = nullptr;
    CAIRequestDB _Requests;
    CList<CAIPlan*> _Owners[kAIResourceCount];
    bool _bDistributing = false;
    CAIScanMemoPtr _pScanMemo;
    float _vMoney = 0.0f;
    float _vManPower = 0.0f;
    float _vColonists = 0.0f;
    float _vDiplomats = 0.0f;
    float _vMerchants = 0.0f;
    CQZArmyList _Armies;
    CQZFleetList _Fleets;
    CList<CProvince*> _Provinces;
    CList<CAIGeneral*> _Generals;
    CList<CFront*> _Fronts;
    bool _bTickPending[kAIResourceCount] = {};
    // Cancelled direct sub-agents, out of the tree, waiting for the next tick's kill.
    CList<CAIAgent*> _Canceled;
    // The outermost UpdateFronts' units and their agents, kept for their room.
    std::vector<CQZUnit*> _FrontUnits;
    std::vector<std::pair<CQZID, CAIAgent*>> _FrontAgents;
    bool _bUpdatingFronts = false;
    std::vector<CProvince*> _ThreatProvinces;
    bool _bFindingThreats = false;
    // The blocks of BalanceArmies' working lists, kept for its next pass.
    struct CBalanceSpares {
        std::vector<CQZLandArea*> areas;
        std::vector<CDivision*> pool;
        std::vector<CQZUnit*> armies;
        std::vector<CFront*> fronts;
        std::vector<double> wanted;
    };
    CBalanceSpares _BalanceSpares;
    // StartRedeployPlans' divisions under way, kept for their room.
    std::vector<uint64_t> _RedeployKeys;
};

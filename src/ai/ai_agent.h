#pragma once

#include "ai/ai_subscriber.h"
#include "engine/date.h"
#include "engine/list.h"
#include "military/unit_list.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CAIPlan;
class CAIMinister;
class CQZAI;
class CQZLandArea;
class CQZSeaArea;
class CQZPath;
class CQZUnit;

// The results of a move order.
enum CAIMoveResult : int {
    kAIMoveOrdered = 0,
    kAIMoveThere = 1, // already there, or nothing left to do
    kAIMoveNoPath = 2,
    kAIMoveCannot = 3, // the unit cannot move
};

// An agent of one computer country: the king at the root of a tree of ministers, generals,
// fronts and plans. It acts only while running, holds a share of the country's pools, units,
// barracks and ports, and gives them back to the king when killed.
class CAIAgent : public CAISubscriber {
public:
    explicit CAIAgent(CQZAI& country);
    // Deletes the sub-agents still listed.
    ~CAIAgent() override;

    bool Create() override;
    using CAISubscriber::Create;
    // The kill event (158) deletes the agent it names; anything else goes to the subscriber.
    CQZReturnType Update(CQZEvent* event) override;
    bool WantTicks() override { return _bRunning; }

    // --- life cycle ---
    virtual bool Create(CAIAgent& parent);
    virtual void Cleanup();
    virtual void Kill();
    virtual void Shutdown();
    virtual void Start();
    virtual void Finish();
    virtual void Cancel();

    // --- unit handling ---
    // Moves the unit by a plain path, through hostile provinces too.
    virtual int ChargeUnit(CQZUnit& unit, CProvince& target, int trim);
    virtual CQZLandUnit& TrySplitArmy(CQZLandUnit& army) { return army; }
    virtual CQZNavalUnit& TrySplitFleet(CQZNavalUnit& fleet) { return fleet; }
    virtual CQZUnit& TrySplitUnit(CQZUnit& unit) { return unit; }

    // --- kind queries ---
    virtual CAIAgent* GetKing() = 0;
    virtual bool IsKing() const { return false; }
    virtual bool IsPlan() const { return false; }
    virtual CAIPlan* GetPlan() { return nullptr; }
    virtual const char* GetName() const { return "Agent"; }
    virtual CAIMinister* GetMinister() { return nullptr; }
    virtual bool IsMinister() const { return false; }
    virtual bool IsFront() const { return false; }
    virtual bool IsGarrison() const { return false; }
    virtual bool IsColonialWarfare() const { return false; }
    // The king records a plan as an owner of a resource; other agents keep no owners.
    virtual void AddResourceOwner(AIResourceType, CAIPlan&) {}
    // What the router tells a king; other agents ignore it.
    virtual void NotifyAvailableProvince(CProvince&) {}
    virtual void NotifyLandAreaRemoved(CQZLandArea&) {}
    virtual void NotifySeaAreaAdded(CQZSeaArea&) {}
    virtual void NotifySeaAreaRemoved(CQZSeaArea&) {}

    // --- tree ---
    virtual void AddAgent(CAIAgent& agent);
    virtual void RemoveAgent(CAIAgent& agent);
    virtual void ProposePlan(CAIPlan*) {}
    // Takes the sub-agent out of the tree and kills it when this agent is its parent.
    virtual void DestroySubAgent(CAIAgent& agent);
    // Would the agent pull its unit out of a battle.
    virtual bool CheckForRetreat() { return false; }
    virtual void NotifyAgentFinished(CAIAgent& agent);
    virtual void NotifyAgentCanceled(CAIAgent& agent);

    // --- mission reports ---
    virtual void NotifyDiplomatSent(int) {}
    virtual void NotifyDiplomatNotSent(int) {}
    virtual void NotifyColonistSent(int) {}
    virtual void NotifyColonistNotSent(int) {}
    virtual void NotifyTraderSent(int) {}
    virtual void NotifyTraderNotSent(int) {}
    virtual void NotifyMerchantSent(int) {}
    virtual void NotifyMerchantNotSent(int) {}
    virtual void NotifyManufacturyStarted(int) {}
    virtual void NotifyManufacturyCancelled(int) {}
    virtual void NotifyPlanValueChanged(CAIPlan&) {}

    // --- pools ---
    virtual float GetMoney() { return 0.0f; }
    virtual void AddMoney(float) {}
    virtual void RemoveMoney(float) {}
    virtual float GetManPower() { return 0.0f; }
    virtual void AddManPower(float) {}
    virtual void RemoveManPower(float) {}
    virtual float GetColonists() { return 0.0f; }
    virtual void AddColonists(float) {}
    virtual void RemoveColonists(float) {}
    virtual float GetDiplomats() { return 0.0f; }
    virtual void AddDiplomats(float) {}
    virtual void RemoveDiplomats(float) {}
    virtual float GetMerchants() { return 0.0f; }
    virtual void AddMerchants(float) {}
    virtual void RemoveMerchants(float) {}

    // --- rejections ---
    // Only a unit that can move is turned down.
    virtual void RejectUnit(CQZUnit& unit);
    virtual void ClearRejectionList();
    virtual bool HasRejectedUnit(CQZUnit& unit);
    virtual void RemoveRejection(CQZUnit& unit);
    virtual void AddRejection(CQZUnit& unit);

    // --- armies, fleets, barracks, ports (a null list: none held) ---
    virtual bool AcceptArmyOverflow() { return false; }
    virtual CQZUnitList* GetArmyList() { return nullptr; }
    virtual bool AssignArmy(CQZLandUnit&) { return false; }
    virtual void DetachArmy(CQZLandUnit&) {}
    virtual bool AcceptFleets() { return false; }
    virtual CQZUnitList* GetFleetList() { return nullptr; }
    virtual bool AssignFleet(CQZNavalUnit&) { return false; }
    virtual void DetachFleet(CQZNavalUnit&) {}
    virtual CList<CProvince*>* GetBarrackList() { return nullptr; }
    virtual void AddBarrack(CProvince&) {}
    virtual bool RemoveBarrack(CProvince&) { return false; }
    virtual CList<CProvince*>* GetPortList() { return nullptr; }
    virtual void AddPortA(CProvince&) {}
    virtual bool RemovePort(CProvince&) { return false; }

    // Plans hear a notification before the other agents.
    void Subscribe(CAINotificationType type) { CAISubscriber::Subscribe(type, IsPlan()); }
    using CAISubscriber::Subscribe;

    // The tick delay from a base and a spread, shortened by the AI aggressiveness setting.
    static int GetTickTime(int base, int spread);

    // --- hand-over ---
    void GiveMoney(CAIAgent& receiver, float amount);
    void GiveManPower(CAIAgent& receiver, float amount);
    void GiveColonists(CAIAgent& receiver, float amount);
    void GiveDiplomats(CAIAgent& receiver, float amount);
    void GiveMerchants(CAIAgent& receiver, float amount);
    void AssignBarrack(CProvince& province);
    void AssignPort(CProvince& province);
    void GiveBarrack(CAIAgent& receiver, CProvince& province);
    void GivePort(CAIAgent& receiver, CProvince& province);
    void GiveBarracks(CAIAgent& receiver, CList<CProvince*>& provinces);
    void GivePorts(CAIAgent& receiver, CList<CProvince*>& provinces);
    // False when the receiver is not running; otherwise its answer.
    bool GiveUnit(CAIAgent& receiver, CQZUnit& unit);
    // Offers the units in order up to the first refusal; true when none was refused.
    bool GiveUnits(CAIAgent& receiver, CQZUnitList& units);

    // --- units ---
    void AcceptUnit(CQZUnit& unit);
    void StopUnit(CQZUnit& unit);

    // --- move orders: they post events, a CAIMoveResult ---
    int MoveUnit(CQZUnit& unit, CProvince& target, CQZPath& path, int trim);
    int MoveUnit(CQZUnit& unit, CProvince& target, int trim);
    int MoveFleet(CQZNavalUnit& fleet, CProvince& target, int trim);
    int MoveUnit(CQZUnit& unit, CProvince& target, CDate& arrival, TARQTask task);
    int AcceptAndMove(CQZUnit& unit, CProvince& target, CQZPath& path, int trim);
    int AcceptAndMove(CQZLandUnit& army, CProvince& target, int trim);
    int AcceptAndMove(CQZUnit& unit, CProvince& target, int trim);
    // Ships the army by a transport sub-plan; 2 when it cannot be carried there.
    int Transport(CQZLandUnit& army, CProvince& destination);

    // --- merging ---
    bool MergeTheseUnits(CQZUnit& unit, CQZUnitList* list);
    bool MergeUnit(CQZUnit& unit, CQZUnitList* list);
    bool MergeArmy(CQZLandUnit& army);
    bool MergeFleet(CQZNavalUnit& fleet);
    bool MergeUnit(CQZUnit& unit);

    // --- province valuation ---
    float GetEnemyProvinceValue(CProvince& province);
    float GetFriendlyProvinceValue(CProvince& province);
    int GetEnemyPower(CProvince& province);
    int GetEnemyAdjacentPower(CProvince& province);
    CQZCountryID GetCountryID() const;

    CQZAI& GetCountry() const { return *_pCountry; }
    CAIAgent* GetParent() const { return _pParent; }
    const CList<CAIAgent*>& GetSubAgents() const { return _SubAgents; }
    const CQZUnitList& GetRejectedUnits() const { return _RejectedUnits; }
    bool IsRunning() const { return _bRunning; }
    bool IsCanceled() const { return _bCanceled; }
    bool IsFinished() const { return _bFinished; }

    // The agent of the identity, null when there is none.
    static CAIAgent* GetAgent(const CQZID& id);

    // The repair of the lists: whether the unit stands in the list, one of the agent's own, and
    // the unit appended to it. They go by the count the taking of units keeps, which the next
    // taking then finds in step instead of counting the list again.
    bool IsListed(const CQZUnitList& list, const CQZUnit& unit);
    void AppendListed(CQZUnitList& list, CQZUnit& unit);
    // Takes the unit's first entry out of the list, keeping the count in step.
    bool RemoveListed(CQZUnitList& list, CQZUnit& unit);

protected:
    CQZAI* _pCountry;
    bool _bRunning = false;
    bool _bCanceled = false;
    bool _bFinished = false;
    CAIAgent* _pParent = nullptr;
    CList<CAIAgent*> _SubAgents;
    CQZUnitList _RejectedUnits;

private:
    // How often each unit stands in the unit list the agent last took a unit into, trusted
    // while that list's stamp holds: taking a unit into a long list that lacks it then needs
    // no search of it. Asked only by identity of the units, never walked.
    class CListedCount {
    public:
        // The unit's count, counted again when the list has changed since it was sealed.
        int& Of(const CQZUnitList& list, const CQZUnit& unit);
        void Seal(const CQZUnitList& list) { _nStamp = list.GetStamp(); }
        // Whether the count is the list's as it stands.
        bool Holds(const CQZUnitList& list) const
        {
            return _pList == &list && _nStamp == list.GetStamp() && _nStamp != 0;
        }
        // The unit's count while the count holds, without making it a slot.
        int Find(const CQZUnit& unit) const
        {
            const size_t mask = _Slots.size() - 1;
            for (size_t at = Hash(&unit) & mask;; at = (at + 1) & mask) {
                if (_Slots[at].first == &unit)
                    return _Slots[at].second;
                if (_Slots[at].first == nullptr)
                    return 0;
            }
        }

    private:
        int& Slot(const CQZUnit* unit);
        static size_t Hash(const CQZUnit* unit)
        {
            return static_cast<size_t>(reinterpret_cast<uintptr_t>(unit) * 0x9E3779B97F4A7C15ull >>
                                       23);
        }

        const CQZUnitList* _pList = nullptr;
        uint64_t _nStamp = 0;
        std::vector<std::pair<const CQZUnit*, int>> _Slots;
        size_t _nUsed = 0;
    };
    CListedCount _Listed;
};

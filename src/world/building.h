#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/level_base.h"
#include "engine/list.h"
#include "script/token.h"
#include "world/goods.h"
#include "world/price.h"
#include "world/workforce.h"

#include <cstdint>
#include <vector>

class CLScript;
class CPop;
class CProductionWalk;
class CProvince;
class CQZCountry;
class CQZEvent;
class CQZParser;
class CState;

// Building kinds: 0-19 resource buildings, 20-49 factories, 50-58 corruption; 59 none.
enum QZBuildingType : int32_t {
    BUILDING_NONE = 59,
};
inline constexpr int kBuildingKinds = 59;
inline constexpr int kNoBuilding = 59;
inline constexpr int kFirstFactoryType = 20;
inline constexpr int kLastFactoryType = 49;
// The kind of a building's identity.
inline constexpr uint16_t kBuildingKind = 4712;

// One good of a building's input and its amount.
struct CQZResourceInfo {
    int32_t good;
    float amount;
};

// A productive or political building: a province's resource gathering, a factory of a state, a
// corruption building. It employs pops (the list does not own them), takes its inputs from its
// owner's stockpile and adds its output to it every day.
class CBuilding : public CQZLevelBase, public CList<CPop*>, public CQZDynamicObject {
public:
    CBuilding() = default;
    // Releases its workers, who become unemployed; deletes none.
    ~CBuilding() override;

    virtual CLScript* GetScript() const;
    // Any order of keys up to the closing brace; then a building without identity gets one.
    virtual int ParseFields(CQZParser& parser);
    CQZReturnType Update(CQZEvent* event) override;

    // The keyword of a type; "none" for any other value.
    static const char* GetToken(int type);
    // 59 for a token that is no building's.
    static int FindType(const CToken& token);
    static int FindType(const char* token);
    // Null outside 0-58.
    static const char* GetName(int type);
    static const char* GetDesc(int type);
    static bool IsFarm(int type) { return type >= 6 && type <= 11; }
    static bool IsCorruption(int type) { return type >= 50 && type <= 58; }
    static bool IsFactory(int type) { return (type >= 20 && type <= 49) || type < 0 || type > 58; }
    // The table cost times the larger of 0.05 and the country's cost modifier.
    static CPrice GetConstructionCost(int type, const CQZCountry* country);
    static CPrice GetExpansionCost(int type, const CQZCountry* country);
    // Reads the five factory files, once at start-up.
    static void InitPriceDB();
    static void ResetTables();

    const char* GetName() const { return GetName(_nType); }
    const char* GetDesc() const { return GetDesc(_nType); }
    bool IsFarm() const { return IsFarm(_nType); }
    bool IsFactory() const { return IsFactory(_nType); }
    bool IsCorruption() const { return IsCorruption(_nType); }
    const CPrice* GetInput() const;
    int GetOutput() const;
    // The good a type produces; 0 for none.
    static int GetOutput(int type);
    int GetNumberOfWorkers() const { return GetSize(); }
    // Not frozen, and built: an expanding building of level 2 or more keeps working.
    bool IsActive() const;
    bool IsExpanding() const;
    bool CanHaveWorker(const CPop* pop) const;
    // Whether a pop of the type could ever be taken on here; CanHaveWorker asks it first.
    bool MayHire(int type) const
    {
        if (IsFactory())
            return type == WF_CRAFTSMEN || type == WF_CLERKS;
        if (type == WF_SLAVES)
            return true;
        if (type == WF_FARMERS)
            return IsFarm();
        if (type == WF_LABOURERS)
            return !IsFarm();
        return false;
    }
    // The pop must not work elsewhere; a factory with a state counts factory workers there.
    void AddWorker(CPop* pop, CState* state);
    void RemoveWorker(CPop* pop, CState* state);
    // The first two workforce types met among the workers and their counts (10 and 0 for none).
    void GetWorkerInformation(int& type1, int& count1, int& type2, int& count2) const;
    // What the building makes a day; the flag leaves the workers out.
    float GetEfficiency(const CQZCountry* country, const CProvince& province,
                        bool leaveOutWorkers) const;
    CPrice GetNeed(const CQZCountry* country) const;
    float GetProfit() const;
    float GetPotentialProfit(const CQZCountry* country, const CProvince& province) const;
    // The day's work; a walk over many buildings shares what their efficiencies read alike.
    void Process(CQZCountry* country, CProvince& province, CProductionWalk* walk = nullptr);
    // A walk over many buildings asks for the lines the day reads of one some buildings
    // ahead, then for its first workers nearer (while the copy of the list holds).
    void PrefetchRecord() const;
    void PrefetchWorkers() const;
    // A worker's size, culture or type changed: what the day's sums keep of it is made again.
    void WorkerChanged() { _bShapesKnown = false; }

private:
    // The workers' work efficiencies, plain and weighted by their kind, in one pass.
    void SumWorkers(const CQZCountry* country, float& plain, float& weighted) const;
    float Efficiency(const CQZCountry* country, const CProvince& province, float workers,
                     CProductionWalk* walk = nullptr) const;

public:
    CPrice _Shortfall;
    CPrice _LastInput;
    bool _bLackingInput = false;
    float _vLastOutput = 0;
    CQZCountry* _pOwner = nullptr;
    int32_t _nLocation = 0;
    CDate _Date;
    bool _bFrozen = false;
    int32_t _nType = kNoBuilding;

    static CPrice _Input[kBuildingKinds];
    static std::vector<CQZResourceInfo> _InputQuick[kBuildingKinds];
    static int32_t _Output[kBuildingKinds];
    static CPrice _ConstructionCost[kBuildingKinds];
    static CDate _ConstructionTime[kBuildingKinds];
    static float _vDefaultEff[kBuildingKinds];

private:
    // What a worker's share of the sums takes of the pop, in list order: its province (whose
    // controller is read at every sum), its size's level times its culture's share under the
    // country below, and its kind's weight.
    struct CWorkerShape {
        const CProvince* province;
        float base;
        float kind;
    };
    const std::vector<CWorkerShape>& Shapes(const CQZCountry& country) const;
    mutable std::vector<CWorkerShape> _Shapes;
    mutable const CQZCountry* _pShapesCountry = nullptr;
    mutable uint64_t _nShapesWorkers = 0;
    mutable uint64_t _nShapesCultures = 0;
    mutable bool _bShapesKnown = false;
};

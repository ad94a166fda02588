#pragma once

#include "engine/date.h"
#include "engine/identity.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "engine/return_type.h"
#include "military/unit_list.h"
#include "script/scripter.h"
#include "world/area.h"
#include "world/construction.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province_project.h"
#include "world/workforce.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CExcelParse;
class CPop;
class CQZCountry;
class CQZParser;
class CRawBlock;
class CBuilding;
class CState;
class CQZOwnerArea;

// The values of one pop that the daily walks of states and the market read, kept in list order
// beside the province's other pops; the pop's setters keep them in step.
struct CPopValues {
    CPop* pop;
    float size;
    float cash;
    int32_t culture;
    int32_t workforce;
    bool employed;
};

// What a state's day counts of one province's pops, made from the values once they change.
struct CPopTally {
    int32_t clergy = 0;     // clergymen pops
    int32_t unemployed = 0; // clerks and craftsmen without employer
    float capitalists = 0;  // the capitalists' size, summed in list order
    float aristocrats = 0;  // the aristocrats' size, summed in list order
};

// The province numbers: 0 none, 1 to 2863 real provinces.
inline constexpr int kProvinceCount = 2864;
// The identity kind of the RGO buildings.
inline constexpr uint16_t kRGOKind = 4912;
// The naval distance matrix holds no more naval provinces.
inline constexpr int kMaxNavalProvinces = 2000;

// A province's box on the world map, from "map\\boundbox.tbl".
struct CProvinceBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One entry of a neighbour table.
struct Adjacent {
    int32_t province = 0; // the neighbour
    int32_t crossing = 0; // 1 across a river or a strait
    int32_t crossed = 0;  // the sea or river province crossed, 0 for none
};

// One province of the world map: what the province table gives it, its neighbours, and the
// state of play that its block in saved games carries.
class CAIAgent;
class CFront;
class CQZCombat;

class CProvince : public CIdentity, public CQZAreaDB, public CLScripter {
public:
    // The 2864 provinces and the four records of the map's drawing.
    static constexpr int kRecords = 2868;

    CProvince();
    ~CProvince() override;
    CProvince(const CProvince&) = delete;
    CProvince& operator=(const CProvince&) = delete;

    // The record of a number; null outside 0-2867 or while the records are not made.
    static CProvince* GetProvince(int number)
    {
        if (_pRecords == nullptr || number < 0 || number >= kRecords)
            return nullptr;
        return &_pRecords[number];
    }

    // Reads the province table into the records from its start: the area lists are reset, the
    // naval count restarts, one header row is skipped, then the records 0 to 2863 each take one
    // row. A row whose number is not its record's, or a harbour on a province beyond the map,
    // or more naval provinces than the distance matrix holds is a data error naming the file
    // and row; so is an unknown area.
    static void ReadTable(CExcelParse& table, const char* file);
    // Adds the straits, both ways.
    static void InitStraits();
    static constexpr int kBoxFileSize = kProvinceCount * 16;
    // A box table of exactly 2864 records of 16 bytes; anything else is a data error.
    static void LoadBoundBoxes(const char* bytes, size_t size, const char* file);
    // The centre of the province's box (of province 1 for -1; the origin outside the map): the
    // table's points left at 0, 0 stand there.
    static CPoint GetCenterPoint(int n);
    // The stored naval distance matrix when its count matches, else a rebuild written to the
    // file.
    static void CalcNavalDistances();
    // The sea route's length to the province; 0 when unknown or either has no naval index.
    float GetNavalDistance(int province) const;

    // The defaults before the table's row is read.
    void InitData();
    // One row of the table; row is the data row's index, for messages.
    void ReadProvince(CExcelParse& table, const char* file, int row);

    int GetNumber() const { return _nNumber; }
    const char* GetName() const { return _Name.c_str(); }

    // Neighbours.
    void SetNeighbor(int index, const Adjacent& entry);
    void AddNeighbor(const Adjacent& entry);
    // Gives the province a table of its own of that size, count the steppable ones.
    void SetNeighborTable(std::unique_ptr<Adjacent[]> table, int count, int size);
    bool IsAdjacent(int province) const;
    bool IsRiverCrossing(int province) const;

    // Queries.
    bool IsLand() const { return _nTopology != 5 && _nTopology != 6 && _nTopology != 7; }
    bool IsIsland() const;
    bool IsBorder() const;
    bool IsAdjacentToOwned(int32_t country) const;
    // A neighbour with an owner that the country controls.
    bool IsAdjacentToControlled(int32_t country) const;
    bool IsAdjacentToOwnerController(int32_t country) const;
    // The owner's capital is this province.
    bool HasCapital() const;
    // The province is one of the country's national provinces.
    bool IsNational(int32_t country) const;
    int GetSupplyLimit() const { return 0; }
    // A unit here, not retreating, whose owner counts the country as an enemy.
    bool HasEnemyUnits(int32_t country) const;
    // Over the neighbours that an enemy of the country controls: their fort levels above 3.
    int GetAdjacentFortValue(int32_t country) const;
    // A land province that wears the country's armies down: no life, or little outside its
    // home area.
    bool IsAttritionProv(const CQZCountry* country) const;

    // --- occupation, supply and blockade (province_occupation.cpp) ---
    // The day's occupation by the enemies of the controller, or of the claimant.
    void UpdateOccupation();
    // Adds to the progress; a completed occupation hands control to the best occupier (on
    // the host, through 107). Answers the progress.
    float AddOccupation(float x, CQZCountry* occupier);
    // Control goes back to the owner (on the host, through 107). Answers 0.
    float ClearOccupation();
    bool CanTraceSupply(const CQZCountry* country) const;
    bool IsTrueSupplySource(const CQZCountry* country) const;
    bool HasAdjacentSupplySource(const CQZCountry* country) const;
    bool CanSupply(const CQZCountry* country) const;
    // The true sources of the traceable region reached from here; the walk's marks stay set.
    int CountSupplySources(const CQZCountry* country);
    // The marked region around here gets the value, its marks cleared.
    void SupplyAllVisited(int value);
    // The supply values of this province and of the regions around it, for the country.
    void UpdateSupply(const CQZCountry* country);
    // Every province the country owns and controls, afresh.
    static void UpdateAllSupply(const CQZCountry* country);
    void UpdateBlockade();
    // The harbours around a shore province look at their sea again.
    void UpdateAdjacentBlockades();
    void DetemineStrategicValue();
    float GetWarValue(const CQZCountry* country) const;
    float GetPeaceCost(const CQZCountry* country) const;
    // Unit sizes here by the side the units' owners take toward the country.
    void GetTroopStrength(const CQZCountry& country, int& enemy, int& neutral, int& friendly) const;
    int GetEnemyPower(const CQZCountry& country) const;
    int GetAdjacentEnemyPower(const CQZCountry& country) const;
    // The share of its buildings' output the province yields.
    float GetProductionEfficiency() const;
    // With a claim building and a live claimant, the pops' revolt scores for it (kept as the
    // value); otherwise the value by the owner's police.
    float GetRevoltRisk();
    // The force's pops calm down and leave it; the other restless pops calm a little.
    void RebellionCrushed(const DynamicID& rebel);
    const char* GetSupplyLimitString() const { return ""; }
    void SendControllerEvent() {}
    float GetTotalPopulation() const;
    int GetPrimaryCulture() const;
    float GetInfrastructure() const { return 0.4f + 0.1f * static_cast<float>(_nRailroadLevel); }
    int GetLifeFrame() const;
    float GetNationalismModifier() const;
    bool HasPort() const;
    CProvince* GetSeaProvince();
    void InitPort(CQZPort* port);

    void SetLight(int light);
    void SetLightRelative(int delta);
    void SetTexture(int texture);
    void SetViewable(bool viewable);
    int32_t GetClaimant() const { return _nClaimant; }
    // Every claim is written here, so that the index of claimed records stays true.
    void SetClaimant(int32_t claimant);
    // Calls visit(number) for each record of the table whose claimant is not 0, in number
    // order, without reading the others.
    template <typename Visit>
    static void ForEachClaimed(Visit&& visit);

    // The claim buildings' effects on the foreign pops around them; nothing without a
    // claimant.
    void DoMissionEffect();
    void DoFortEffect();
    void DoTradePostEffect();
    void DoAntiTradePostEffect();

    int GetLandFortressLevel() const { return _nLandFortressLevel; }
    void SetLandFortressLevel(float level);
    int GetCoastalFortressLevel() const { return _nCoastalFortressLevel; }
    void SetCoastalFortressLevel(float level);

    int32_t GetOwner() const { return _nOwner; }
    int32_t GetController() const { return _nController; }
    // Moves whenever any province's owner is written: what was read of owners under one value
    // still holds while it stands.
    static uint64_t OwnerChanges() { return _nOwnerChanges; }
    // Stores the owner, or the controller (a claim building goes with a controller); the
    // readers of a world fill the countries' lists themselves.
    void SetOwner(int32_t country)
    {
        _nOwner = country;
        ++_nOwnerChanges;
    }
    void InitController(int32_t country)
    {
        _nController = country;
        if (country != 0)
            _nClaimBuilding = 0;
    }
    // The owner, or the controller, changes during play: the countries' lists follow, and a
    // province that had no owner gets its RGO (except while a game is being loaded).
    void ChangeOwner(int32_t country);
    void ChangeController(int32_t country);
    // The same with the occupation reset, the control date, blockade, supply and owner areas.
    void SetController(int32_t country);
    // The country that takes control when the country's occupation completes; the owner
    // without an owner or a country.
    CQZCountry* GetBestOccupier(CQZCountry* country) const;
    // The country takes the province for good: owner (and controller, when the owner held
    // it), nationalism date, states, factory workers and slaves.
    void Conquer(int32_t country);
    // The resource building of the province's resource, staffed from its idle pops.
    void CreateRGO();
    // After a load: the next RGO identity lies past every RGO identity the world holds.
    static void RaiseRGOIndex();
    // Growth, then the capitalists' choice of a factory and their building.
    void HandleMonthly();
    void SetCapitalistDeciderdBuilding();
    void CapitalistsTriesToBuild();
    // Takes the pop and makes this province its province; the pops are freed by Cleanup.
    void AddPop(CPop* pop);
    // Releases what the province holds at the end of a game.
    virtual void Cleanup();
    // The province's day (23) and month (24), its constructions, battles, forts, works,
    // canal, revolt risk, capital and resource.
    CQZReturnType Update(CQZEvent* event) override;
    void DailyStep();
    // The land (1) or naval (2) battle of that identity, listed last; null for another type
    // or an identity already taken.
    CQZCombat* CombatStarted(const CDate& date, int type, const DynamicID& id);
    // The battle of that identity ends and goes.
    void CombatEnded(const CDate& date, int type, const DynamicID& id);
    void AddCombat(CQZCombat* combat);
    // Off the list, ended and deleted.
    void DeleteCombat(CQZCombat* combat);
    void DeleteCombats();
    bool HasCombat() const { return !_Combats.IsEmpty(); }
    // A fleet enters the harbour when there is one; other units join the unit list's tail.
    void AddUnit(CQZUnit* unit);
    // The unit leaves whichever of the two lists holds it.
    void RemoveUnit(CQZUnit* unit);
    bool AreUnitsInProvince() const { return !_Units.IsEmpty(); }
    // The list that holds the unit, or that AddUnit would put it in.
    CQZUnitList* GetListHolding(const CQZUnit* unit);
    // The works' start events; 0 for any other event.
    CQZReturnType UpdateWorks(CQZEvent* event);
    void StartProvinceProject(CQZProvinceProject type, int32_t acting, bool instant);
    // Only in a province with a controller.
    void StartRailroad(bool instant, bool free);
    void StartNavalBase(bool instant);
    // The work under way completes on its day.
    void UpdateProvinceProject();

    // The block of saved games.
    bool ShouldSave() const;
    CLScript* GetScript() const override;
    // The statements after "id" up to the block's closing brace.
    int ParseFields(CQZParser& parser);

    // From the table. (What a path search reads of each province it passes comes first, in
    // the record's first two cache lines with the search's own fields.)
    int _nNumber = -1;
    int _nArea = 0;
    int _nRegion = 0;
    int _nContinent = 0;
    int _nClimate = 0;
    int _nTopology = 0;
    int _nVegetation = 0;
    // The path search's fields, all zero outside a search; beside what it reads most.
    CProvince* _pPathPrev = nullptr; // the predecessor on the best path known
    float _vPathCost = 0;            // the cost so far
    float _vPathEstimate = 0;        // the cost so far plus the estimate of the rest
    uint8_t _nPathOpen = 0;          // in the search's heap
    uint8_t _nPathAtSea = 0;         // a transport path has been at sea on its way here
    CPoint _UnitPoint;
    // Neighbours: the first _nNeighborCount entries are steppable, river entries follow.
    std::unique_ptr<Adjacent[]> _pNeighbors;
    int _nNeighborCount = 0;
    int _nNeighborTableSize = 0;
    int32_t _nOwner = 0;
    static inline uint64_t _nOwnerChanges = 1;
    int32_t _nController = 0;
    int _nRailroadLevel = 0;
    std::string _Name;
    // The units standing here, in order; fleets in port are in the port's list.
    CQZUnitList _Units;
    // The battles fought here, oldest first; the province deletes them.
    CList<CQZCombat*> _Combats;
    int _nResource = 0;
    int _nResourceAmount = 0;
    int _nKept = 0;
    int _nLifeSustainability = 35;
    int _nLifeSustainabilityMod = 0;
    int _nNavalIndex = -1;
    CPoint _CityPoint, _StartUnitPoint, _HarbourPoint, _FourthPoint;
    // The table's terrain decorations: where each stands and its picture.
    struct Decoration {
        int x = 0, y = 0, type = 0;
    };
    Decoration _Terrain[4];
    int _nTerrainCount = 0;
    // What the table gave, so that a block can tell a value that differs from it.
    int _nTableLifeSustainability = 35;
    int _nTableResource = 0;
    int _nTableResourceAmount = 0;
    int _nTableHarbourLevel = 0;

    int _nLight = 15;
    int _nTexture = 0;
    bool _bViewable = false;

    bool _bCoastal = false;
    bool _bShore = false;
    bool _bHasCrossing = false;
    int _nStraitCount = 0;

    // Political state (the owner and controller are among the search's fields above).
    // Countries that may arise here by revolt, in the order of the revolt file.
    CList<int32_t> _RevoltCountries;

private:
    int32_t _nClaimant = 0;

public:
    int _nClaimBuilding = 0;
    CDate _ControlDate;
    float _vOccupation = 0;
    int _nKeypoints = 0;
    int _nProvinceRevoltRisk = 0;
    // The owner's income process sums its pops' revolt scores here every day.
    float _vRevoltScore = 0;
    bool _bCanal = false;

    // Economy and population.
    int _nCorruption = -1; // the corruption building's type, -1 for none
    std::unique_ptr<CQZPort> _pPort;
    int _nLandFortressLevel = 0;
    int _nCoastalFortressLevel = 0;
    CList<CPop*> _Pops;
    // The aristocrats' and the capitalists' summed sizes, from the last CalcPopBonuses.
    float _vAristocratSize = 0;
    float _vCapitalistSize = 0;
    // The last attempt of the half-month to move a pop away, for the windows (not saved): the
    // pop's type (10 for none), the size that left and where it went (0 for none).
    int32_t _nEmigrantType = 10;
    float _vEmigrantSize = 0;
    // What the pops' day reads of their province shares one cache line from here to the state.
    // Some pop here is a slave (the province's pop conversions keep it).
    bool _bHasSlaves = false;
    // The province's next day merges its small pops.
    bool _bPopsNeedMerging = false;
    // The day it last passed to an owner whose nation it is not part of; none otherwise.
    CDate _NationalismDate;
    int32_t _nEmigrantDestination = 0;

    // Population movement: growth, conversions, merging and the moves of pops, on the days
    // the province's day gives them.
    // A yearly rate.
    float GetBasePopulationGrowth() const;
    void DoPopulationIncrease();
    void AutoConvertPops();
    void CalcPopBonuses();
    void AssimilatePops();
    void DevolvePops();
    void MergePops();
    // Within the owner's country.
    void DoMigration();
    // To another country.
    void DoEmigration();
    // A new pop of the same kind takes a quarter of the pop's size (at most 1) at the head of
    // the list; the pop keeps three quarters.
    void SplitPop(CPop* pop);
    // The candidate that suits the pop best, 0 for none. The flag (when given) tells whether a
    // factory worker found no factory anywhere.
    static int FindBestProvinceForPop(const CList<int>& candidates, const CPop* pop,
                                      bool* noFactory, bool richRules, bool workerRules);
    // What arrived here in the provinces' last moves, less what left.
    float GetImmigration() const;
    // The moves as lines, in one buffer that the next call overwrites.
    const char* GetImmigrationIRO() const;
    // _Pops as an array, copied again once the list has changed: the daily walks read the
    // pops without chasing the list's nodes.
    const std::vector<CPop*>& GetPopArray() const
    {
        RefreshPopArray();
        return _PopArray;
    }
    // The hot values of the same pops in the same order, made with the array.
    const std::vector<CPopValues>& GetPopValues() const
    {
        RefreshPopArray();
#ifndef NDEBUG
        CheckPopValues();
#endif
        return _PopValues;
    }
    // A walk over many provinces' pop values asks for the record's lines it reads some
    // provinces ahead, then for the values (their first kilobyte, as they stand) nearer.
    void PrefetchPopRecord() const
    {
        __builtin_prefetch(&_PopValues);
        __builtin_prefetch(&_nPopArrayStamp);
        __builtin_prefetch(&_Pops);
    }
    void PrefetchPopValues() const
    {
        const char* at = reinterpret_cast<const char*>(_PopValues.data());
        const size_t size = _PopValues.size() * sizeof(CPopValues);
        for (size_t offset = 0; offset < size && offset < 16 * 64; offset += 64)
            __builtin_prefetch(at + offset);
    }
    // A setter of the pop changed one of its values.
    void SyncPop(const CPop& pop) const;
    inline void SyncCash(const CPop& pop) const;
    const CPopTally& GetPopTally() const;
    // The state the province belongs to; null for none.
    CState* _pState = nullptr;
    // The connected area it lies in; null for none. Set and cleared by the areas.
    CQZOwnerArea* _pOwnerArea = nullptr;
    // An enemy fleet lies before its harbour.
    bool _bBlockaded = false;
    // The supply walk's mark.
    bool _bSupplyVisited = false;
    // The true supply sources of its region: 0 none, -1 still to be counted.
    int _nSupply = 0;
    int _nStrategicValue = 0;
    // The AI agent holding the province as a barrack or a port; null for none.
    CAIAgent* _pAIHolder = nullptr;
    // The computer opponents' front the province belongs to; null for none.
    CFront* _pFront = nullptr;
    // The garrison's rating of the province and its divisions there, at its last deployment.
    float _vAIPriority = 0;
    int32_t _nGarrisonCount = 0;
    // The work under way; null for none.
    std::unique_ptr<CProvinceProject> _pProject;
    // The work under way shown on the map; the province deletes them.
    CQZConstructionList _Constructions;
    // The resource producer; owned, deleted by Cleanup. Null for none.
    CBuilding* _pRGO = nullptr;
    // The last month's population growth.
    float _vLastGrowth = 0;

    // The boxes by province number; empty before the map's initialisation reads them.
    static CProvinceBox _Boxes[kProvinceCount];
    // The records, made by the map's initialisation; null before.
    static CProvince* _pRecords;
    // A counter of the provinces, kept in the scenario header.
    static int32_t _rgo_index;
    // The naval indices handed out so far.
    static int _nNavalCount;
    // Row after row by naval index, 2000 x 2000; empty before the first load.
    static std::vector<float> _vNavalDistance;

    // The claimed records of the table, one bit each by number.
    static constexpr int kClaimWords = (kRecords + 63) / 64;
    static const uint64_t* ClaimedWords();

    // How often the values' workforce or employment changed, and that count and the kinds
    // asked for at the RGO's last hiring scan that met nobody to take: until either changes,
    // a scan would meet nobody again. Next to the values, read with them.
    mutable struct {
        uint64_t changes = 1;
        uint64_t idleAt = 0;
        uint32_t idleKinds = 0;
    } _HireMark;
    // Moved from one count of all provinces' moves whenever a kept value's size or workforce
    // may have changed (the list copied again counts too): walks summing those two can keep
    // their sums while it stands. Read after GetPopValues, which copies a changed list.
    mutable uint64_t _nPopSizeMark = 0;

private:
    // The day's requests for lines later records read (province_update.cpp).
    void AskForLaterLines() const;
    // Copies the list again unless the copy still holds.
    void RefreshPopArray() const
    {
        if (!_bPopArrayKnown || _nPopArrayStamp != _Pops.GetStamp())
            RebuildPopArray();
    }
    void RebuildPopArray() const;
#ifndef NDEBUG
    void CheckPopValues() const;
#endif
    void CountWorkforce(int32_t workforce, int32_t delta) const
    {
        if (workforce == WF_FARMERS)
            _nFarmerValues += delta;
        else if (workforce == WF_LABOURERS)
            _nLabourerValues += delta;
        else if (workforce == WF_SLAVES)
            _nSlaveValues += delta;
    }
    mutable std::vector<CPop*> _PopArray;
    mutable std::vector<CPopValues> _PopValues;
    mutable CPopTally _PopTally;
    mutable bool _bPopTallyKnown = false;
    // How many of _PopValues are farmers, labourers and slaves: the daily conversion
    // looks no further on the days none can change.
    mutable int32_t _nFarmerValues = 0;
    mutable int32_t _nLabourerValues = 0;
    mutable int32_t _nSlaveValues = 0;
    mutable uint64_t _nPopArrayStamp = 0;
    mutable bool _bPopArrayKnown = false;
};

template <typename Visit>
void CProvince::ForEachClaimed(Visit&& visit)
{
    const uint64_t* words = ClaimedWords();
    for (int w = 0; w < kClaimWords; ++w)
        for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

inline void CProvince::SyncCash(const CPop& pop) const
{
    const uint32_t slot = pop._nValueSlot;
    if (slot < _PopValues.size() && _PopValues[slot].pop == &pop)
        _PopValues[slot].cash = pop._vCash;
}

inline void CPop::SyncCash()
{
    if (_pProvince != nullptr)
        _pProvince->SyncCash(*this);
}

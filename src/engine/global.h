#pragma once

#include "country/creation_info.h"
#include "engine/date.h"
#include "engine/list.h"
#include "engine/object_list.h"
#include "engine/return_type.h"
#include "military/division.h"

#include <cstdint>

class CDivisionTemplate;
class CFlags;
class CLScript;
class CParty;
class CQZCombatServer;
class CQZDiplomacyServer;
class CQZEvent;
class CQZGameEventServer;
class CQZInvestmentServer;
class CQZLeader;
class CQZLeaderServer;
class CQZParser;
class CQZScenarioInformation;
class CQZUnitServer;
class CReform;
class CWorldMarket;

// One entry of a rank table: a country and its score.
struct CRankInfo {
    int32_t country;
    float score;
};

// The rank tables, in their order.
enum : int {
    kRankOverall = 0,
    kRankMilitary = 1,
    kRankIndustrial = 2,
    kRankPrestige = 3
};
inline constexpr int kRankTableCount = 4;
inline constexpr int kRankEntries = 297;

inline constexpr int kWorldGoods = 49;
inline constexpr int kWorldBuildingTypes = 59;

// The reform kinds by which a country's levels index the tables, and their level counts.
inline constexpr int kReformTables = 11;
inline constexpr int kReformLevels[kReformTables] = {4, 3, 3, 4, 2, 5, 5, 5, 5, 5, 5};
inline constexpr int kMostReformLevels = 5;

// Who controls each country: 0 the computer, 1 the player on this machine, 2 a player on another
// machine, 4 the rebels.
inline constexpr int32_t kControlComputer = 0;
inline constexpr int32_t kControlLocal = 1;
inline constexpr int32_t kControlRemote = 2;
inline constexpr int32_t kControlRebels = 4;
extern int32_t gCountryControl[297];

// What belongs to the whole world: the market and the host servers of the running game, the
// wars, alliances and treaties, the rank tables, the scenario information, the revolt records,
// the division and brigade templates, the reform tables, the parties and the global flags.
class CQZGlobal {
public:
    CQZGlobal() = default;
    virtual ~CQZGlobal();
    CQZGlobal(const CQZGlobal&) = delete;
    CQZGlobal& operator=(const CQZGlobal&) = delete;

    // Once at start-up: reads the revolt records and the unit files.
    virtual void Init();
    virtual void DeInit();
    // The "globaldata" block.
    virtual CLScript* GetScript() const;
    virtual void SetScript(CLScript*) {}
    virtual int ParseFields(CQZParser& parser);
    virtual CQZReturnType Update(CQZEvent* event);

    void CalcCounts();
    void CalcRanks();
    // Every country's military and industrial score, the tables left as they are.
    void CalcScores();
    void UpdateWars();
    void ParseReformFile(const char* path);
    void ParsePartyFile(const char* path);
    void ParsePopFile(const char* path);
    CDivisionTemplate* FindDivisionTemplate(int type, int model) const;
    CDivisionTemplate* FindBrigadeTemplate(int type) const;
    void InitFlags();
    void DeInitFlags();
    void CleanupDB();
    void InitModifiers() {}
    // Frees the reform records of the eleven tables.
    void DeleteReforms();
    // Descending by score; equal scores by country number.
    static int SortRankTable(const void* a, const void* b);
    static void ClearCountryControl();
    // Back to the state of program load: everything owned is freed, the dates and tables
    // cleared. (Tests and a second run start from here.)
    void Reset();

    CDate _StartDate;
    CDate _EndDate;
    // The displayed name of the game (the top-level "name" statement).
    char _szGameName[256] = {};
    float _vBuildingTotals[kWorldBuildingTypes] = {};
    float _vWorldProduction[kWorldGoods] = {};
    float _vWorldWanted[kWorldGoods] = {};
    float _vProductionRatio[kWorldGoods] = {};
    CWorldMarket* _pWorldMarket = nullptr;
    CQZInvestmentServer* _pInvestmentServer = nullptr;
    CQZCombatServer* _pCombatServer = nullptr;
    CQZUnitServer* _pUnitServer = nullptr;
    CQZLeaderServer* _pLeaderServer = nullptr;
    CQZGameEventServer* _pGameEventServer = nullptr;
    CQZDiplomacyServer* _pDiplomacyServer = nullptr;
    CQZObjectList _Wars;
    CQZObjectList _Alliances;
    CQZObjectList _Treaties;
    CQZObjectList _PeaceOffers;
    CRankInfo _Ranks[kRankTableCount][kRankEntries] = {};
    CQZScenarioInformation* _pScenarioInfo = nullptr;
    CQZCountryCreationInfo _RevoltData[297];
    CList<CDivisionTemplate*> _DivisionTemplates[kDivisionTypes];
    CList<CDivisionTemplate*> _BrigadeTemplates[kBrigadeTypes];
    bool _bGoodsAvailable[kWorldGoods] = {};
    // By reform kind (in the order of the country's reform kinds) and level.
    CReform* _pReforms[kReformTables][kMostReformLevels] = {};
    CList<CQZLeader*> _Leaders;
    CList<CParty*> _Parties;
    CFlags* _pFlags = nullptr;

private:
    void ReadRevoltFile();
    void ReadUnitFiles();
};

extern CQZGlobal gGlobal;

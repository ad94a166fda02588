#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CDivision;
class CProvince;
class CQZCountry;
class CQZDipRelation;
class CQZUnit;

// The exporter's own draws: the simulation's generator is shared by every machine of a network
// game, so a draw on the exporting machine alone would part it from the others.
class CExportRandom {
public:
    explicit CExportRandom(uint32_t seed = 1) : m_nState(seed) {}
    virtual ~CExportRandom() = default;
    // 0 to 32767.
    virtual int Next();

private:
    uint32_t m_nState;
};

// Appends printf-formatted text.
void Appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// One target province's economy.
class CProvinceData {
public:
    CProvinceData() = default;
    CProvinceData(int target, int source, const CProvince& province, float icScale,
                  float totalPopulation, float worldScore, int shares);

    int _nTarget = 0;
    int _nSource = 0;
    int _nNavalBase = 0;
    int _nLandFort = 0;
    int _nPoints = 0;
    float _vInfrastructure = 0.0f;
    float _vManpower = 0.0f;
    float _vIC = 0.0f;
};

class CTechTeam {
public:
    CTechTeam();
    CTechTeam(std::string name, int skill, std::vector<std::string> researchTypes,
              std::string picture);

    void Print(std::string& out, const std::map<std::string, std::vector<std::string>>& table,
               const std::string& tag);

    std::string _Name;
    int _nSkill = 1;
    std::vector<std::string> _ResearchTypes;
    std::string _Picture;
    int _nIndex = 0;

    static int _nCounter;
    static int _nIDCounter;
};

class CDivisionData {
public:
    explicit CDivisionData(const CDivision& division);
    void PrintToFile(std::string& out, CExportRandom& random) const;

    std::string _Name;
    int _nModel = 0;
    int _nType = 0;
    int _nExtra = 0;
    float _vStrength = 0.0f;
    float _vOrganisation = 0.0f;
    float _vMorale = 0.0f;
    float _vExperience = 0.0f;
};

class CUnitData {
public:
    CUnitData(const CQZUnit& unit, int location);
    void PrintToFile(std::string& out, CExportRandom& random) const;

    std::vector<CDivisionData> _Divisions;
    std::string _Name;
    int _nLocation = 0;
    int _nPrevProv = 0;
    std::string _Kind;
};

// Counts over a country's divisions.
int GetNumberOfShips(const CQZCountry& country);
int GetNumberOfType(const CQZCountry& country, int type);
int GetNumberOfExtra(const CQZCountry& country, int extra);

// The population of the owned provinces by workforce type and in all, as the country's own
// recount would leave it, and its industrial score (without the debt term): computed here and
// never stored in the game.
struct CPopSizes {
    float byType[10] = {};
    float total = 0.0f;
};
CPopSizes ExportPopSizes(const CQZCountry& country);
float ExportIndustrialScore(const CQZCountry& country);

class CCountryData {
public:
    CCountryData(const CQZCountry& country, const std::map<std::string, std::string>& countryMap,
                 const std::map<int, std::vector<int>>& technologyMap,
                 const std::map<std::string, std::vector<int>>& flagTechnologyMap,
                 CExportRandom& random);

    void Printpolitics(std::string& out) const;
    void PrintOneRelation(const CQZDipRelation& relation, std::string& out) const;

    std::string _Tag;
    std::set<int> _OwnedProvinces;
    std::set<int> _NationalProvinces;
    std::set<int> _ControlledProvinces;
    std::set<int> _Techapps;
    std::vector<CUnitData> _Units;
    std::vector<const CQZDipRelation*> _Relations;
    int _nDemocratic = 0;
    int _nPoliticalLeft = 0;
    int _nFreedom = 0;
    int _nFreeMarket = 0;
    int _nProfessionalArmy = 0;
    int _nDefenseLobby = 0;
    int _nInterventionism = 0;
    const std::map<std::string, std::string>* _pCountryMap = nullptr;
    float _vManpower = 0.0f;
    float _vOil = 0.0f;
    float _vSupplies = 0.0f;
    float _vRareMaterials = 0.0f;
    float _vMetal = 0.0f;
    float _vEnergy = 0.0f;
    float _vMoney = 0.0f;
    int _nCapital = 0;
    bool _bLargeStockpile = false;
    bool _bWithoutProvinces = false;
    float _vDissent = 0.0f;
    std::vector<CTechTeam> _TechTeams;
    int _nWar = 0;
    std::set<std::string> _CombatTargets;
};

// The research teams a country gets, in slot order.
std::vector<CTechTeam> BuildTechRoster(const CQZCountry& country, CExportRandom& random);

// The exported alliances, by name; a target tag joins one at most.
class CAllianceDataManager {
public:
    CAllianceDataManager();
    void SetLeader(const std::string& name, const CQZCountry& country,
                   const std::set<std::string>& allowed);

    std::map<std::string, std::vector<std::string>> _Alliances;
    std::map<std::string, bool> _Placed;
    std::map<std::string, std::string> _TagMap;
};

// The countries allied with this one, as the country's own list would give them (never stored).
std::vector<int> ExportAllies(const CQZCountry& country);

#pragma once

#include "engine/dynamic_object.h"
#include "engine/object_id.h"
#include "script/scripter.h"
#include "world/price.h"
#include "world/workforce.h"

#include <cstdint>

class CBuilding;
class CProvince;
class CQZCountry;
class CQZParser;

// The kind of a pop's identity.
inline constexpr uint16_t kPopKind = 16;
// Reform levels by workforce type: the rows of the militancy table.
inline constexpr int kMilChangeRows = 46;

// One population group of one workforce type, culture and religion in one province.
class CPop : public CLScripter, public CQZDynamicObject {
public:
    explicit CPop(int workforce);
    // Leaves its employer's worker list; the employer stays.
    ~CPop() override;

    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // Takes the next pop number (the first ever is 2) and clears both reset counters.
    bool Create() override;
    using CQZDynamicObject::Create;
    // The pop's keys in any order up to the closing brace or the end of the input.
    virtual int ParseFields(CQZParser& parser);

    // Wages, income and purchases: kept within 0 and 99999.
    void AddCash(float amount);
    float GetLevelEfficiency() const;
    // 0 unless the country controls the pop's province.
    float GetWorkEfficiency(const CQZCountry* country) const;
    // The same with the country's share kept after war exhaustion, 1 - p, worked out once.
    float GetWorkEfficiency(const CQZCountry* country, float kept) const;
    static float GetWorkKept(const CQZCountry* country);
    float GetRPGain(const CQZCountry* country) const;
    float GetLeadershipGain() const;
    float GetManpowerGain() const;
    float GetWeightedSize(const CQZCountry* country) const;
    float GetEducationBaseCost(const CProvince* province) const;
    float GetMilitaryBaseCost(const CProvince* province) const;
    bool IsSimilar(const CPop& other) const;
    bool IsSame(const CPop& other) const;
    // The ideology of the pop's type, and, when asked, its type's two issues.
    void UpdateIdeology(int nationalValue, bool resetIssues);

    static bool IsPoor(int type) { return type >= WF_CRAFTSMEN && type <= WF_LABOURERS; }
    static bool IsMiddle(int type)
    {
        return type == WF_OFFICERS || type == WF_CLERGYMEN || type == WF_CLERKS;
    }
    static bool IsRich(int type) { return type == WF_ARISTOCRATS || type == WF_CAPITALISTS; }
    static bool WorkInFactory(int type) { return type == WF_CLERKS || type == WF_CRAFTSMEN; }
    static bool NeverWork(int type) { return type <= WF_CAPITALISTS || type == WF_SOLDIERS; }
    static bool IsRGOType(int type) { return type >= WF_FARMERS && type <= WF_SLAVES; }
    static bool IsRGONonSlaveType(int type) { return type == WF_FARMERS || type == WF_LABOURERS; }
    static bool IsWorkerType(int type)
    {
        return type == WF_CLERKS || type == WF_CRAFTSMEN || IsRGOType(type);
    }
    static bool IsBuyer(int type) { return type != WF_SLAVES; }
    bool IsPoor() const { return IsPoor(_nWorkforce); }
    bool IsMiddle() const { return IsMiddle(_nWorkforce); }
    bool IsRich() const { return IsRich(_nWorkforce); }
    bool WorkInFactory() const { return WorkInFactory(_nWorkforce); }
    bool NeverWork() const { return NeverWork(_nWorkforce); }
    bool IsRGOType() const { return IsRGOType(_nWorkforce); }
    bool IsRGONonSlaveType() const { return IsRGONonSlaveType(_nWorkforce); }
    bool IsWorkerType() const { return IsWorkerType(_nWorkforce); }
    bool IsBuyer() const { return IsBuyer(_nWorkforce); }

    // Reads the need files and the reform-effect table, once at start-up.
    static void InitPriceDB();
    static void ResetTables();

    float _vLifeNeed = 1.0f;
    float _vEverydayNeed = 1.0f;
    float _vLuxuryNeed = 1.0f;
    CProvince* _pProvince = nullptr;
    CQZID _Rebel;
    int32_t _nCulture = 0;
    int32_t _nReligion = 0;
    int32_t _nWorkforce;
    int32_t _nIdeology = 0;
    int32_t _nDominantIssue = 0;
    int32_t _nSecondaryIssue = 0;
    float _vMilitancy = 0;
    float _vConsciousness = 0;
    float _vSize = 0;
    float _vCash = 0;
    CBuilding* _pEmployer = nullptr;
    int32_t _nIdeologyReset = 0;
    int32_t _nIssueReset = 0;
    int32_t _nDecidedBuilding = 0;
    // Per good, the share of its need the last market day left unmet.
    float _vUnmet[kPriceGoods] = {};
    // Which goods of _vUnmet the market may have left other than 0 (its own mark; 0 any).
    int32_t _nUnmetMark = 0;

    // The last pop number taken, kept in the scenario header.
    static int32_t _PopID;
    static CPrice _Life[kWorkforceTypes];
    static CPrice _Everyday[kWorkforceTypes];
    static CPrice _Luxury[kWorkforceTypes];
    static float _MilChange[kMilChangeRows][kWorkforceTypes];
};

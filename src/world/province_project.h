#pragma once

#include "engine/date.h"
#include "script/scripter.h"
#include "world/price.h"

#include <cstdint>

class CQZCountry;
class CQZParser;
class CToken;

// The works a province can carry.
enum CQZProvinceProject : int32_t {
    PP_COALING_STATION = 0,
    PP_MISSION = 1,
    PP_FORT = 2,
    PP_TRADE_POST = 3,
    PP_RAILROAD = 4,
    PP_NAVAL_BASE = 5,
    PP_NONE = 6,
};
inline constexpr int kProvinceProjectKinds = 6;

// One work under way in a province, and the cost and time tables of every kind.
class CProvinceProject : public CLScripter {
public:
    CProvinceProject() = default;
    CProvinceProject(CQZProvinceProject type, const CDate& date) : _nType(type), _Date(date) {}

    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // "type" and "date" in any order up to the closing brace.
    virtual int ParseFields(CQZParser& parser);

    // Today is on or after the completion date; false without a country.
    bool IsFinished(const CQZCountry* country) const;

    // 6 for any other token.
    static CQZProvinceProject FindType(const CToken& token);
    // Null outside 0-5.
    static const char* GetToken(int type);
    // The project of a claim building: 1-4 to 0-3, anything else 6.
    static CQZProvinceProject CBtoPP(int claim);
    static const CPrice& GetBuildCost(CQZProvinceProject type);
    // Days: forts by the owner's fortress level, railroads by the railroad level.
    static int GetBuildTime(int province, CQZProvinceProject type);
    // Reads "db\economy\projects-cost.txt" and "db\economy\projects-time.txt".
    static void InitPriceDB();
    static void ResetTables();

    CQZProvinceProject _nType = PP_NONE;
    CDate _Date;

    static CPrice _ProvinceProjectCosts[kProvinceProjectKinds];
    static int32_t _ProvinceProjectTimes[kProvinceProjectKinds];
};

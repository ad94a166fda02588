#pragma once

#include "country/country_db.h"
#include "engine/date.h"
#include "engine/identity.h"
#include "engine/list.h"
#include "engine/object.h"
#include "script/scripter.h"
#include "script/token.h"

#include <cstdint>

class CQZCountry;
class CQZParser;
class CQZUnit;
struct CQZCreateLeaderEventData;

using QZLeaderPersonality = int32_t; // 0 none, 1-105
using QZLeaderBackground = int32_t;  // 0 none, 1-57

inline constexpr int kPersonalities = 106;
inline constexpr int kBackgrounds = 58;

// A modifier row: the ten values in table order.
enum LeaderModifier : int {
    MOD_SHOCK,
    MOD_DEFENCE,
    MOD_ELAN,
    MOD_ORGANISATION,
    MOD_SPEED,
    MOD_TERRAIN,
    MOD_ATTRITION,
    MOD_FIRE,
    MOD_EXPERIENCE,
    MOD_RELIABILITY,
    kLeaderModifiers
};

inline constexpr int32_t kGeneral = 0;
inline constexpr int32_t kAdmiral = 1;
// The longest name the create-leader record carries.
inline constexpr int kLeaderNameLength = 63;

class CQZLeader : public CQZObj, public CLScripter, public CIdentity {
public:
    CQZLeader();
    ~CQZLeader() override;

    float GetShockModifier() const { return Mod(MOD_SHOCK); }
    float GetDefenceModifier() const { return Mod(MOD_DEFENCE); }
    float GetElanModifier() const { return Mod(MOD_ELAN); }
    float GetOrgModifier() const { return Mod(MOD_ORGANISATION); }
    float GetSpeedModifier() const { return Mod(MOD_SPEED); }
    float GetTerrainModifier() const { return Mod(MOD_TERRAIN); }
    float GetAttritionModifier() const { return Mod(MOD_ATTRITION); }
    float GetFireModifier() const { return Mod(MOD_FIRE); }
    float GetExpModifier() const { return Mod(MOD_EXPERIENCE); }
    float GetReliabilityModifier() const { return Mod(MOD_RELIABILITY); }
    // The sum of both rows' value at the index.
    float Mod(int index) const;
    // Mod of a leader without personality or background.
    static float NoTraitsMod(int index)
    {
        return index >= 0 && index < kLeaderModifiers
                   ? _PersonalityMod[0][index] + _BackgroundMod[0][index]
                   : 0.0f;
    }
    float GetCompareScore() const;
    const char* GetModifierDescription() const;
    const char* GetInfo() const;

    const char* GetPersonalityName() const;
    const char* GetBackgroundName() const;
    static CToken GetPersonalityToken(QZLeaderPersonality value);
    static CToken GetBackgroundToken(QZLeaderBackground value);
    // -1 for an unknown keyword.
    static QZLeaderPersonality FindPersonalityType(const CToken& token);
    static QZLeaderBackground FindBackgroundType(const CToken& token);
    // The display keys of the traits.
    static const char* GetPersonalityKey(QZLeaderPersonality value);
    static const char* GetBackgroundKey(QZLeaderBackground value);
    const char* GetTypeName() const;
    // "gfx\interface\generals\<picture>.bmp"; null without a picture.
    const char* GetPictureName() const;
    void SetPictureName(const char* name);
    void SetCountry(CQZCountry* country);
    void SetUnit(CQZUnit* unit) { _pUnit = unit; }
    static CQZLeader* GetLeader(const CQZID& id);

    void Randomize(CQZCountryID country);
    void Init(const CQZCreateLeaderEventData* data);
    void Kill();
    // Fills both modifier tables from the two trait files; a short table is a data error.
    static void InitDB();

    CLScript* GetScript() const override;
    int ParseFields(CQZParser& parser) override;

    int32_t _nCategory = kGeneral;
    uint16_t _nLocation = 0;
    bool _bDormant = false;
    QZLeaderPersonality _nPersonality = 0;
    QZLeaderBackground _nBackground = 0;
    char* _pPicture = nullptr;
    CQZUnit* _pUnit = nullptr;
    CQZCountry* _pCountry = nullptr;
    CQZCountryID _nCountry = 0;
    CDate _StartDate;
    CDate _DeathDate;

    static int32_t leader_counter;
    static float _PersonalityMod[kPersonalities][kLeaderModifiers];
    static float _BackgroundMod[kBackgrounds][kLeaderModifiers];

private:
    // The generic portrait by the identity number.
    void SetGenericPicture();
};

// A country's historical leaders in reading order; it owns them.
class CQZLeaderTable : public CList<CQZLeader*>, public CLScripter {
public:
    CQZLeaderTable() = default;
    ~CQZLeaderTable() override;
    CLScript* GetScript() const override;
    // Reads leader blocks up to the closing brace or the end of the input.
    int ParseFields(CQZParser& parser);
};

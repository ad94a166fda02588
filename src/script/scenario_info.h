#pragma once

#include "country/country.h"
#include "country/country_db.h"
#include "engine/date.h"
#include "script/cl_list.h"
#include "script/scripter.h"

#include <cstdint>

class CQZParser;
class CLSList;

inline constexpr int kMaxConditions = 7;

// One playable nation of a scenario header: a country object with the texts the front end
// shows for it.
class CQZSelectableNation : public CQZCountry {
public:
    // Registers the identity (3, number).
    explicit CQZSelectableNation(CQZCountryID number);
    ~CQZSelectableNation() override = default;

    // Reads one nation block up to and including its closing brace.
    int ParseFields(CQZParser& parser) override;
    CLSList* GetScript() const override;
    void SetScript(CLScript*) override {}
    // "scenarios\data\propaganda_%s.bmp" with the tag, or with "min" when that file is missing.
    void SetDefaultPicture();

    int32_t _nHeaderNumber = 0;
    char _szDescription[1024] = {};
    char _szCountryTactics[1024] = {};
    char _szPicture[256] = {};
    char _szPlayerName[256] = {};
    int32_t _nConditions[kMaxConditions] = {};
    int32_t _nConditionCount = 0;
};

// The header block of a scenario or saved game.
class CQZScenarioInformation {
public:
    static constexpr int kNationSlots = kCountryCount;
    static constexpr int kProvinces = 2864;
    static constexpr int kRankTables = 4;

    CQZScenarioInformation();
    virtual ~CQZScenarioInformation();
    CQZScenarioInformation(const CQZScenarioInformation&) = delete;
    CQZScenarioInformation& operator=(const CQZScenarioInformation&) = delete;

    // The header block; stores the save path followed by ".cfg" as the option file.
    virtual CLSList* GetScript();
    virtual void SetScript(const CLScript*) {}
    // Reads the header block up to and including its closing brace; answers 0.
    virtual int ParseFields(CQZParser& parser);

    bool IsPlayable(CQZCountryID id) const;
    // Moves the nation of `from` to `to`.
    void ChangeCountry(CQZCountryID to, CQZCountryID from);
    // Deletes every nation.
    void Close();

    // The qsort comparison of two country numbers by their names, letter case ignored; equal
    // names by number.
    static int SortCountries(const void* a, const void* b);

    int32_t _NationOrder[kNationSlots] = {};
    CQZCountryList _Selectable;
    char _szTag[256] = {};
    char _szOptionFile[256] = {};
    char _szTutorialFile[256] = {};
    bool _bTutorial = false;
    CQZSelectableNation* _pNations[kNationSlots] = {};
    int32_t _nNationCount = 0;
    CDate _StartDate;
    CDate _EndDate;
    bool _bSaved = false;
    int32_t _nOptionMode = 0;
    bool _bFree = true;
    int32_t _ProvinceOwners[kProvinces] = {};
    int32_t _Capitals[kCountryCount] = {};
    int32_t _nAIAggressiveness = -1;
    int32_t _nDifficulty = -1;
    int32_t _nGameSpeed = -1;
    int32_t _nFogOfWar = -1;

private:
    void ReadIntegers(CQZParser& parser, int32_t* values, int limit, int highest);
    void ReadPairs(CQZParser& parser, int table);
    void ReadNation(CQZParser& parser, CQZCountryID number);
};

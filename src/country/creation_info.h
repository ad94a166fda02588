#pragma once

#include "engine/date.h"
#include "engine/list.h"
#include "events/event_arg_types.h"
#include "script/scripter.h"
#include "world/culture.h"
#include "world/religion.h"

#include <cstdint>

class CQZParser;

// A country's seven base victory-point counters by source. Read from scenario data only:
// adding to them changes nothing.
class CQZBaseVP : public CLScripter {
public:
    void Add(BaseVPSource, float) {}
    float Get(BaseVPSource source) const
    {
        return source >= 0 && source < kBaseVPSources ? _vPoints[source] : 0.0f;
    }
    // Integers only, at most seven, commas between them skipped.
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    float _vPoints[kBaseVPSources] = {};
};

// How the country of one number comes into being during play.
class CQZCountryCreationInfo : public CLScripter {
public:
    CQZCountryCreationInfo() = default;
    ~CQZCountryCreationInfo() override;
    CQZCountryCreationInfo(const CQZCountryCreationInfo&) = delete;
    CQZCountryCreationInfo& operator=(const CQZCountryCreationInfo&) = delete;

    // Sets the defaults, then reads the block; province numbers outside 1 to 2863, a capital
    // outside 0 to 2863 and an AI file name that is no plain name are parse errors.
    int ParseFields(CQZParser& parser);
    // Empties the lists and the cultures.
    void Clear();

    CDate _Date;
    CDate _ExpiryDate;
    CList<int> _Minimum;
    CList<int> _Extra;
    int32_t _nCapital = 0;
    int32_t _nDays = 1080;
    bool _bRevolt = true;
    bool _bRevolution = false;
    bool _bCivilized = true;
    int32_t _nExcluded = 0; // a country that must not exist
    char _szAI[256] = "default.ai";
    bool _bVassal = true;
    bool _bSlaves = false;
    float _vLiteracy = -1.0f; // none given
    CQZCulture _Culture;
    QZReligionType _nReligion = 1;
};

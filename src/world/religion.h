#pragma once

#include "script/scripter.h"
#include "script/token.h"

#include <cstdint>

// A religion: 0-11 the named ones, 12-31 "religion_extra_0" to "_19", 32 none.
using QZReligionType = int32_t;
inline constexpr int kReligionCount = 32;
inline constexpr QZReligionType kNoReligion = 32;

// A record of religious tolerances, and the religion vocabulary.
class CQZReligion : public CLScripter {
public:
    static const char* GetToken(QZReligionType religion);
    static QZReligionType FindType(const CToken& token);
    static QZReligionType FindType(const char* token);
    static const char* GetName(QZReligionType religion);
    // Red, green and blue packed as 0xRRGGBB; 0 for the spare values.
    static uint32_t GetColor(QZReligionType religion);
    static CQZReligion GetDefaultTolerance(QZReligionType religion);

    CLScript* GetScript() const override;

    float _vTolerance[kReligionCount] = {};
    QZReligionType _nReligion = 11;
};

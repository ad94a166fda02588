/*
 * Declares a division on order as a scripted object with its own identity, holding what is built,
 * where, for which country and until when.
 */
#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/object.h"
#include "military/division.h"
#include "script/scripter.h"
#include "world/price.h"

class CQZCountry;
class CQZParser;

// A division on order: what will be built, where, when it is ready and what it cost.
class CDevelopment : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int ParseFields(CQZParser& parser) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    CLScript* GetScript() const override;

    // Both tests rest on the order of the division types: land types come before DIV_FIRST_NAVAL.
    // A negative type is neither army nor navy.
    bool IsArmy() const { return _nType >= 0 && _nType < DIV_FIRST_NAVAL; }
    bool IsNavy() const { return _nType >= DIV_FIRST_NAVAL && _nType <= DIV_LAST; }
    bool IsFinished() const;
    bool IsJustFinished() const;
    float GetMaintenanceCost() const;

    TARQDivisionType _nType = DIV_INFANTRY;
    TARQDivisionExtra _nExtra = EXTRA_NONE;
    int32_t _nLocation = 0;
    CDate _Date;
    CPrice _Cost;
    int32_t _nModel = 0;
    // May be null. The script neither reads nor writes it, so it has to be set separately after
    // loading.
    CQZCountry* _pCountry = nullptr;
    int32_t _nCulture = 0;
    QZDivisionQuality _nQuality = QUALITY_REGULAR;
    float _vProgress = 0.0f;
    bool _bShown = false; // the recruitment overview's mark
};

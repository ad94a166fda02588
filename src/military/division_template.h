#pragma once

#include "script/scripter.h"
#include "world/price.h"

#include <cstdint>

class CQZParser;
class CToken;

// The values of one model of a division type or brigade; the countries' upgrade templates have
// the same shape.
class CDivisionTemplate : public CLScripter {
public:
    CLScript* GetScript() const override { return nullptr; }
    // Reads the block after its opening brace, up to and including the closing brace.
    virtual int ParseFields(CQZParser&) { return 0; }
    virtual bool IsLand() const { return false; }
    virtual bool IsNaval() const { return false; }

    int32_t _nType = 0; // TARQDivisionType; type templates only
    CPrice _Cost;
    int32_t _nBuildTime = 0;
    float _vMaxSpeed = 0.0f;
    float _vSupplyConsumption = 0.0f;
    float _vOrganisation = 0.0f;
    float _vElan = 0.0f;
    float _vReliability = 0.0f;
    float _vDefense = 0.0f;
    int32_t _nModel = 0;

protected:
    // Reads the keys both kinds take; false for any other key.
    bool ParseCommonField(CQZParser& parser, const char* key, const CToken& value);
};

class CLandDivisionTemplate : public CDivisionTemplate {
public:
    CLScript* GetScript() const override;
    int ParseFields(CQZParser& parser) override;
    bool IsLand() const override { return true; }

    float _vShockAttack = 0.0f;
    float _vFireAttack = 0.0f;
    float _vTransportWeight = 0.0f;
};

class CNavalDivisionTemplate : public CDivisionTemplate {
public:
    CLScript* GetScript() const override;
    int ParseFields(CQZParser& parser) override;
    bool IsNaval() const override { return true; }

    float _vDetection = 0.0f;
    float _vVisibility = 0.0f;
    float _vGunAttack = 0.0f;
    float _vTorpedoAttack = 0.0f;
    float _vShoreBombardment = 0.0f;
    float _vTransportCapability = 0.0f;
    float _vRange = 0.0f;
};

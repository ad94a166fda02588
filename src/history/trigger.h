#pragma once

#include "engine/list.h"

#include <cstdint>

class CQZCountry;
class CQZParser;
class CToken;

// A node of a scripted event's condition tree; the node owns its children.
class CTrigger : public CList<CTrigger*> {
public:
    CTrigger() = default;
    CTrigger(const CTrigger&) = delete;
    CTrigger& operator=(const CTrigger&) = delete;
    ~CTrigger() override;

    virtual bool Evaluate(CQZCountry* country) = 0;
    // A value trigger's value token.
    virtual void Assign(const CToken&) {}
    // Reads trigger statements (the opening brace taken) up to and including the closing brace.
    virtual int ParseFields(CQZParser& parser);

    // A new trigger of the keyword's class, null for a keyword that names no trigger.
    static CTrigger* Create(int keyword);

    // The scripted event that owns the tree.
    int32_t _nEventID = 0;
};

// Every trigger keyword with its class; a block trigger reads a block, the others one value.
struct CTriggerKeyword {
    int keyword;
    const char* text;
    bool block;
    CTrigger* (*make)();
};
inline constexpr int kTriggerKeywordCount = 69;
extern const CTriggerKeyword kTriggerKeywords[kTriggerKeywordCount];

// True when every child is true.
class CAndTrigger : public CTrigger {
public:
    bool Evaluate(CQZCountry* country) override;
};

// True when some child is true.
class COrTrigger : public CTrigger {
public:
    bool Evaluate(CQZCountry* country) override;
};

// True when no child is true.
class CNotTrigger : public CTrigger {
public:
    bool Evaluate(CQZCountry* country) override;
};

// The first "country" key names the first country, every later one the second.
class CTwoCountryTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override;
    // Says which country is missing when one is.
    bool DoesBothExist();

    int32_t _nFirst = 0;
    int32_t _nSecond = 0;
};

class CCountryIntTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override;

    int32_t _nCountry = 0; // 0: the evaluated country
    int32_t _nValue = 0;
};

class CTypeLevelTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override;

    int32_t _nType = 0; // the keyword of a reform kind
    int32_t _nLevel = 0;
};

class CProvinceTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override;

    int32_t _nProvince = 0;
    int32_t _nData = 0; // a country number when the text was a tag
};

class CRevanchismTrigger : public CTrigger {
public:
    int ParseFields(CQZParser& parser) override;
    bool Evaluate(CQZCountry* country) override;

    int32_t _nCountry = -1; // -1: the evaluated country
    float _vData = 0.0f;    // per cent

protected:
    // The provinces the share is of, and whether one of them counts towards it.
    virtual const CList<int>& Provinces(const CQZCountry& country) const;
    virtual bool Counted(const CQZCountry&, int) const { return true; }
    virtual bool Matches(const CQZCountry& country, int province) const;
};

class CAtWarTrigger : public CTrigger {
public:
    void Assign(const CToken& value) override;
    bool Evaluate(CQZCountry* country) override;

    uint8_t _bValue = 0;
    uint8_t _bPlayer = 0;
    int32_t _nCountry = 0; // 0: the evaluated country

protected:
    virtual bool Holds(const CQZCountry& country) const;
};

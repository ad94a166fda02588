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

    // The scripted event that owns the tree.
    int32_t _nEventID = 0;
};

// True when every child is true.
class CAndTrigger : public CTrigger {
public:
    bool Evaluate(CQZCountry* country) override;
};

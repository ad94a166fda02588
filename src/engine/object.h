#pragma once

#include "engine/return_type.h"

class CQZEvent;
class CQZParser;

// The named game object: it owns its name and reacts to events.
class CQZObj {
public:
    // Starts with the empty name, never a null one.
    CQZObj();
    explicit CQZObj(const char* name);
    CQZObj(const CQZObj&) = delete;
    CQZObj& operator=(const CQZObj&) = delete;
    virtual ~CQZObj();

    // The base object handles no event.
    virtual CQZReturnType Update(CQZEvent* event);
    // Reads the object's block of a data file or save; the base reads nothing and answers -2.
    virtual int ParseFields(CQZParser& parser);
    virtual const char* GetName() const;

    // Stores a copy of the name (null gives the empty name). The object's own name may be
    // passed.
    void SetName(const char* name);

private:
    char* _pName = nullptr;
};

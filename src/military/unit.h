#pragma once

#include "engine/dynamic_object.h"
#include "engine/list.h"

#include <cstdint>

class CDivisionObject;

// A unit: an army or a fleet. Stand-in until the armed forces land: what the host's router
// looks at.
class CQZUnit : public CQZDynamicObject {
public:
    void* _pBattle = nullptr; // the battle it fights; null when none
    bool _bDeleting = false;  // the country's delete step has begun
    int32_t _nOwner = 0;
    CList<CDivisionObject*> _Divisions;
};

class CQZNavalUnit : public CQZUnit {
public:
    virtual float GetTPC() const { return _vTransportCapacity; }
    virtual float GetUsedTPC() const { return _vUsedTransport; }
    float _vTransportCapacity = 0;
    float _vUsedTransport = 0;
};

// One division of a unit.
class CDivisionObject {
public:
    CQZUnit* _pUnit = nullptr;
};

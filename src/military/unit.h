#pragma once

#include "engine/dynamic_object.h"
#include "engine/list.h"

#include <cstdint>

class CDivisionObject;
class CQZLeader;

// A unit: an army or a fleet. Stand-in until the armed forces land: what the host's router
// looks at.
class CQZUnit : public CQZDynamicObject {
public:
    void* _pBattle = nullptr; // the battle it fights; null when none
    bool _bDeleting = false;  // the country's delete step has begun
    int32_t _nOwner = 0;
    CList<CDivisionObject*> _Divisions;

    // The unit's province, its supply and its commander. (Stand-in until the units land.)
    CQZLeader* GetCommander() const { return _pCommander; }
    int32_t GetProvince() const { return _nProvince; }
    bool IsInSupply() const { return _bInSupply; }
    CQZLeader* _pCommander = nullptr;
    int32_t _nProvince = 0;
    bool _bInSupply = false;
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

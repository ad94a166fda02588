#pragma once

#include "engine/point.h"
#include "military/unit_list.h"

#include <cstdint>

class CQZUnit;

// A harbour: its naval base level (the expansion's only), the sea province it opens on and the
// fleets lying in it (not owned). (Its sprite, "gfx\map\harbour.bmp" in the edition's frames,
// comes with the map's sprites.)
class CQZPort {
public:
    // The expansion's port, at the level given.
    explicit CQZPort(int level);
    // The base edition's, which has no level: it answers 0 and keeps none set.
    CQZPort();
    // The harbour that the map's table opens, as this edition has it.
    static CQZPort* ForTable(int level);
    // Empties the fleet list; the units stay.
    ~CQZPort() { _Fleets.RemoveAll(); }
    CQZPort(const CQZPort&) = delete;
    CQZPort& operator=(const CQZPort&) = delete;

    int GetLevel() const { return _nLevel; }
    void SetLevel(int level);
    // In the order they came, the same on every machine.
    void Enter(CQZUnit* unit);
    void Leave(CQZUnit* unit) { _Fleets.Remove(unit); }
    bool HasShips() const { return !_Fleets.IsEmpty(); }

    CQZUnitList _Fleets;
    int _nLevel = 0;
    int _nSeaProvince = 0;
    CPoint _Position;
};

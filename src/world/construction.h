#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/object.h"
#include "engine/point.h"
#include "script/scripter.h"

#include <cstdint>
#include <memory>

// Work under way in a province, from its start date to its end date, with the keys and the
// world point of its map marker (the map draws the marker).
class CQZConstruction : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CQZConstruction();
    ~CQZConstruction() override;
    CQZConstruction(const CQZConstruction&) = delete;
    CQZConstruction& operator=(const CQZConstruction&) = delete;

    // The marker's picture is the map's: no event changes the work.
    CQZReturnType Update(CQZEvent*) override { return 0; }
    // The keys in any order up to the closing brace; the expiry is scheduled there.
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}

    void MoveTo(int x, int y) { _Position = CPoint(x, y); }
    CPoint GetPosition() const { return _Position; }
    // The percentage done today; 100 for work that starts and ends on one day.
    int GetProgress() const;

    // The marker picture's action and level keys.
    int32_t _nAction = 0;
    int32_t _nLevel = 0;
    CPoint _Position;
    // Each machine counts its own: the marker's picture is its own too.
    uint64_t _nSerial;
    bool _bSuccess = false;
    // The map modes that show it, bit (1 << mode).
    int32_t _nMapModes = 0;
    // The percentage the map last showed (each machine's own; not saved).
    int32_t _nLastProgress = -1;
    CDate _StartDate;
    CDate _EndDate;
    int32_t _nCountry = 0;
    int32_t _nProvince = 0;
};

// A province's constructions; the province deletes them.
class CQZConstructionList : public CList<CQZConstruction*> {
public:
    CQZReturnType Update(CQZEvent* event);
};

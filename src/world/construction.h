#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/object.h"
#include "script/scripter.h"

#include <cstdint>
#include <memory>

class CUnitSprite;

// Work under way in a province, from its start date to its end date, with its map marker's
// picture.
class CQZConstruction : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CQZConstruction();
    ~CQZConstruction() override;
    CQZConstruction(const CQZConstruction&) = delete;
    CQZConstruction& operator=(const CQZConstruction&) = delete;

    // Every event goes to the picture.
    CQZReturnType Update(CQZEvent* event) override;
    // The keys in any order up to the closing brace; the expiry is scheduled there.
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}

    void MoveTo(int x, int y);
    // The marker's picture holds the world point.
    bool Within(int x, int y) const;
    // The percentage done today; 100 for work that starts and ends on one day.
    int GetProgress() const;

    std::unique_ptr<CUnitSprite> _pSprite;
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

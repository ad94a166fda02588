#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/object.h"
#include "mapscreen/map_seam.h"
#include "script/scripter.h"

#include <cstdint>
#include <memory>

class CUnitSprite;

// The map marker of work under way in a province: a picture with a bar under it that fills
// from the start date to the end date, and a tooltip with the months left.
class CQZConstruction : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CQZConstruction();
    ~CQZConstruction() override;
    CQZConstruction(const CQZConstruction&) = delete;
    CQZConstruction& operator=(const CQZConstruction&) = delete;

    // The tick loop recomputes the progress; every event then goes to the picture.
    CQZReturnType Update(CQZEvent* event) override;
    // The keys in any order up to the closing brace; the expiry is scheduled there.
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // Null unless the point is on the marker; else the shared tooltip buffer with the time
    // left appended.
    virtual const char* GetInstantRollover(int x, int y);

    // Only in the map modes of its mask; answers 0.
    int Draw(int drawType);
    bool Within(int x, int y) const;
    void MoveTo(int x, int y);
    // The percentage done today; 100 for work that starts and ends on one day.
    int GetProgress() const;
    void UpdateProgress();

    std::unique_ptr<CUnitSprite> _pSprite;
    bool _bSuccess = false;
    int32_t _nMapModes = 0;
    int32_t _nLastProgress = -1;
    CDate _StartDate;
    CDate _EndDate;
    CQZStatusBar _Bar;
    int32_t _nCountry = 0;
    int32_t _nProvince = 0;
};

// A province's constructions; the province deletes them.
class CQZConstructionList : public CList<CQZConstruction*> {
public:
    CQZReturnType Update(CQZEvent* event);
    void Draw(int drawType);
    const char* GetInstantRollover(int x, int y);
};

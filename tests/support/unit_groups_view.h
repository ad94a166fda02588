#pragma once

#include "engine/game_view.h"
#include "engine/list.h"
#include "engine/object_id.h"

// A view that keeps the saved game's unit groups as the local player would: what a read hands
// over is written back.
class CUnitGroupsView : public CGameView {
public:
    static constexpr int kGroups = 10;

    void UnitGroupsRead(const CList<CQZID>* groups, int count) override
    {
        for (int g = 0; g < kGroups && g < count; ++g) {
            _Groups[g].RemoveAll();
            for (const CQZID& id : groups[g])
                _Groups[g].Append(id);
        }
    }
    void UnitGroupsWanted(CList<CQZID>* groups, int count) override
    {
        for (int g = 0; g < count; ++g) {
            groups[g].RemoveAll();
            if (g < kGroups)
                for (const CQZID& id : _Groups[g])
                    groups[g].Append(id);
        }
    }

    // The tutorial's step counter of the same block.
    void TutorialStepsRead(int steps) override { _nTutorialSteps = steps; }
    int TutorialStepsWanted() override { return _nTutorialSteps; }

    CList<CQZID> _Groups[kGroups];
    int _nTutorialSteps = 0;
};

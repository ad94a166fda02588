#pragma once

#include "engine/list.h"
#include "military/division.h"

#include <cstdint>

class CDivisionTemplate;
class CLScript;
class CQZParser;

inline constexpr int kAllowedBuildingTypes = 59;
inline constexpr int kUpgradeTemplates = kDivisionTypes + kBrigadeTypes;

// What one country may build and how far its models are upgraded: the unlocked models of every
// division type (highest first), the brigade model in use per brigade type, the allowed
// division, brigade and building types, and 41 upgrade templates.
class CDivisionModels {
public:
    CDivisionModels();
    ~CDivisionModels();
    CDivisionModels(const CDivisionModels&) = delete;
    CDivisionModels& operator=(const CDivisionModels&) = delete;

    // The construction values of the allowed flags and 41 empty upgrade templates.
    void ReadUpgradeTemplates();
    // Back to a new country's state: model 0 of every type, brigade model 0, empty upgrades.
    void Reset();
    static CDivisionTemplate* FindTemplate(TARQDivisionType type, int model);
    int GetLatestDivisionModel(TARQDivisionType type) const;
    CDivisionTemplate* FindBestTemplate(TARQDivisionType type) const;
    void AddNewDivisionModel(TARQDivisionType type, int model);
    CDivisionTemplate* FindExtra(TARQDivisionExtra extra) const;
    CDivisionTemplate* FindUpgradeTemplate(TARQDivisionType type) const;
    CDivisionTemplate* FindUpgradeExtra(TARQDivisionExtra extra) const;

    // The upgrade-template block: one template block under each type and extra keyword.
    CLScript* GetUpgradeScript() const;
    // Reads one "keyword = { template }" statement of that block; false when the keyword is
    // neither a type nor an extra (the value block is not taken then).
    bool ParseUpgrade(CQZParser& parser);

    CList<int32_t> _Models[kDivisionTypes];
    int32_t _nBrigadeModel[kBrigadeTypes] = {};
    bool _bAllowedDivision[kDivisionTypes] = {};
    bool _bAllowedBrigade[kBrigadeTypes] = {};
    bool _bAllowedBuilding[kAllowedBuildingTypes] = {};
    CDivisionTemplate* _pUpgrade[kUpgradeTemplates] = {};
};

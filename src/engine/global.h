#pragma once

#include "engine/date.h"
#include "engine/return_type.h"

#include <cstdint>

class CQZEvent;
class CQZScenarioInformation;

// One entry of a rank table: a country and its score.
struct CRankInfo {
    int32_t country;
    float score;
};

// The rank tables, in their order.
enum : int {
    kRankOverall = 0,
    kRankMilitary = 1,
    kRankIndustrial = 2,
    kRankPrestige = 3
};
inline constexpr int kRankTableCount = 4;
inline constexpr int kRankEntries = 297;

// What belongs to the whole world. Stand-in until the world state lands: its start date, the
// rank tables, the scenario information, and its share of the events for all.
class CQZGlobal {
public:
    // Set by the "startdate" of a save or scenario; tick counts are measured from it.
    CDate _StartDate;
    CDate _EndDate;

    CRankInfo _Ranks[kRankTableCount][kRankEntries] = {};
    // The header of the scenario or save being played or chosen; owned.
    CQZScenarioInformation* _pScenarioInfo = nullptr;

    // Answers 0.
    CQZReturnType Update(CQZEvent*) { return kNotHandled; }
};

extern CQZGlobal gGlobal;

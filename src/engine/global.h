#pragma once

#include "engine/date.h"
#include "engine/return_type.h"

class CQZEvent;

// What belongs to the whole world. Stand-in until the world state lands: its start date, and
// its share of the events for all (the day update among them), which it does not handle yet.
class CQZGlobal {
public:
    // Set by the "startdate" of a save or scenario; tick counts are measured from it.
    CDate _StartDate;

    // Answers 0.
    CQZReturnType Update(CQZEvent*) { return kNotHandled; }
};

extern CQZGlobal gGlobal;

#pragma once

#include "engine/object_id.h"

class CQZCountry;

// A scenario's invention: when the scripted event exists and its second action holds no
// command, the commands of its first action run locally for the country. Stand-in until the
// scripted events land: no event exists, so nothing runs.
void ExecuteInventionLocally(const CQZID& event, CQZCountry& country);

// A new country takes over its parent's invention: answers whether the scripted event exists;
// on the host the event, drawn afresh for the country, runs its commands when they are valid.
// Stand-in until the scripted events land: no event exists.
bool InheritInvention(const CQZID& event, CQZCountry& country);

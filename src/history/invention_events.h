#pragma once

#include "engine/object_id.h"

class CQZCountry;

// A scenario's invention: when the scripted event exists and its second action holds no
// command, the commands of its first action run locally for the country.
void ExecuteInventionLocally(const CQZID& event, CQZCountry& country);

// A new country takes over its parent's invention: answers whether the scripted event exists;
// on the host the event, drawn afresh for the country, runs its first action when it is valid.
bool InheritInvention(const CQZID& event, CQZCountry& country);

#pragma once

#include "engine/object_id.h"

class CQZCountry;

// A scenario's invention: when the scripted event exists and its second action holds no
// command, the commands of its first action run locally for the country. Stand-in until the
// scripted events land: no event exists, so nothing runs.
void ExecuteInventionLocally(const CQZID& event, CQZCountry& country);

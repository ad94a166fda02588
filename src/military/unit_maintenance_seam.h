#pragma once

class CQZUnit;

// A unit's daily upkeep: its divisions' maintenance times its owner's land or naval maintenance
// setting / 30. (Stand-in until the armies and fleets answer it themselves.)
float UnitMaintenanceCost(const CQZUnit& unit);

#pragma once

class CQZUnit;

// Stand-in for a battle side's Retreat until the battles land: the unit in combat that is
// ordered away falls back towards the province (0 for none). Here it only shows the retreat.
void RetreatFromBattle(CQZUnit* unit, int province);

#pragma once

class CQZCombat;
class CQZUnit;
class CQZUnitList;

// What the battles ask of the units and their agents until the rest of the armed forces and the
// computer opponents land. (Stand-ins: the combat lookup by identity, the fight rule with its
// fleet detection, the list's valid-opponent query and the agent's retreat question.)

// The unit fights in the battle on that side; a marching unit remembers its step. The unit
// points at the battle itself.
void UnitCombatStarted(CQZUnit* unit, CQZCombat* combat, bool attacker);
// The battle is over for the unit.
void UnitCombatEnded(CQZUnit* unit, CQZCombat* combat);
// May the unit fight the other: different owners, neither dying nor retreating, the first with
// divisions, of one kind, not co-belligerents, and enemies.
bool IsValidOpponent(const CQZUnit* unit, const CQZUnit* other);
// Every unit of the list may fight it; false for none or an empty list.
bool IsValidOpponent(const CQZUnitList& list, const CQZUnit* unit);
// The unit's agent would pull it out of the battle: never, as the base agent.
bool CheckForRetreat(const CQZUnit* unit);

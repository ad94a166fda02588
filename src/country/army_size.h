#pragma once

class CQZCountry;

// Whether the army `country` wants is larger than `count`: the same answer as comparing with
// CalcDesiredArmySize, without walking every neighbour's units once it is settled.
bool WantsArmyAbove(const CQZCountry& country, int count);

#pragma once

class CQZCountry;

// Whether the army `country` wants is larger than `count`: the same answer as comparing with
// CalcDesiredArmySize, without walking every neighbour's units once it is settled.
bool WantsArmyAbove(const CQZCountry& country, int count);

// Whether a division of one of the country's units may be a partisan: false only while its units
// and their divisions are those last seen without one.
bool MayHavePartisans(const CQZCountry& country);

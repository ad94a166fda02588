#pragma once

class CQZCountry;

// The pops' education and defence base costs before the country's factors, as a walk over its
// owned provinces' pop values in list order sums them: kept for the country until a pop, a pop
// list, its provinces, its states or the prices change, so that the day's second ask walks
// nothing.
// ownStates: every owned province lies in none or one of the country's own states.
void KeepPopBaseCosts(const CQZCountry& country, float education, float military,
                      bool ownStates);

/*
 * Runs nothing for an invention and reports that no event exists.
 */
#include "history/invention_seam.h"

void ExecuteInventionLocally(const CQZID&, CQZCountry&) {}

bool InheritInvention(const CQZID&, CQZCountry&)
{
    return false;
}

#pragma once

#include "world/price.h"

class CQZCountry;

// Stand-in for the country's cost of a larger mobilisation until the budget lands: nothing.
CPrice GetIncreaseMobCost(const CQZCountry& country);

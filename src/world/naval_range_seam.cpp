#include "world/province.h"

// Stand-in until the naval distances land: no matrix is loaded or built.
void CProvince::CalcNavalDistances() {}

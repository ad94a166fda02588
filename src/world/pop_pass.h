#pragma once

class CProvince;

// For a walk of CPop::DailyPass over many provinces: asks for what the pass reads of a
// province some provinces before its turn; nearer, for its array of pops; then, a province
// before, for its first pops, which the pass's own asking ahead cannot reach.
void PrefetchPopPassPlace(const CProvince& province);
void PrefetchPopPassArray(const CProvince& province);
void PrefetchPopPassPops(const CProvince& province);

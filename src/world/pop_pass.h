#pragma once

class CProvince;

// For a walk of CPop::DailyPass over many provinces: asks for what the pass reads of a
// province some provinces before its turn; then, a province before, for its first pops, which
// the pass's own asking ahead cannot reach.
void PrefetchPopPassPlace(const CProvince& province);
void PrefetchPopPassPops(const CProvince& province);

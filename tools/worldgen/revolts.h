#pragma once

#include <string>
#include <vector>

namespace worldgen {

// A sample nation as the creation records see it: its tag and its provinces, capital first.
struct RevoltNation {
    const char* tag;
    std::vector<int> provinces;
};

// "db/revolt.txt": three records on the drawn provinces (the first may be released as a
// vassal), then for each sample nation the record of a country that may break away from its
// last two provinces, dated, with a day count and an expiry.
std::string RevoltFileText(const std::vector<int>& drawn, const std::vector<RevoltNation>& nations);

} // namespace worldgen

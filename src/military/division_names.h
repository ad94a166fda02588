#pragma once

#include <string>
#include <vector>

class CQZCountry;

// The unit server's choice of a division name, skipping the names of a batch that are chosen
// but not yet in use (on a client none of a batch exists before the host answers).
std::string ChooseDivisionName(const CQZCountry* country, int type, int quality,
                               const std::vector<std::string>& skip);

#pragma once

#include <string>

namespace worldgen {

// "db\country.csv" with its unit palettes, "t-infantry c-min.bmp", "counter.bmp", "flag
// palette.bmp" and "shield palette.bmp", and a 25-frame flag and a 4-frame shield per listed country,
// below the data folder. False when a file cannot be written.
bool WriteCountries(const std::string& dataFolder);

} // namespace worldgen

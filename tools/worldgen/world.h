#pragma once

#include <cstdint>
#include <string>

// Writes the sample data folder "Meridane Data Files" into `folder` (made if missing). The same
// seed gives the same bytes. Answers false, with a message on the error output, when a file
// cannot be written.
bool WriteWorld(uint32_t seed, const std::string& folder);

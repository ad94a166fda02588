#pragma once

#include <cstdint>

// The AI router's notice that a leader arrived (notification 28, with the country and the
// leader's category).
void LeaderArrivedSeam(int32_t country, int32_t category);

/*
 * Records a leader's arrival as one text note: country, then category.
 */
#include "ai/ai_seam.h"

#include "engine/seam_recorder.h"

#include <string>

void LeaderArrivedSeam(int32_t country, int32_t category)
{
    SeamNote("leader arrived " + std::to_string(country) + " " + std::to_string(category));
}

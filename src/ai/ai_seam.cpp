#include "ai/ai_seam.h"

#include "engine/seam_recorder.h"

void CQZAI::TotalShutdown()
{
    SeamNote("~ai");
}

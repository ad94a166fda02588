#include "engine/frame_seam.h"

bool gWait = false;

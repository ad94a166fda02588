#include "engine/win_main_seam.h"

int isActive = 1;
int gSelectCursor = 0;

#include "engine/local_player_seam.h"

CLocalPlayerSeam gLocalPlayerSeam;

#include "engine/global.h"

CQZGlobal gGlobal;

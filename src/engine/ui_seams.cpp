#include "engine/ui_seams.h"

CNewText TextStrings;

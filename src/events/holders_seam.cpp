#include "events/holders_seam.h"

CEventHolders gEventHolders;

#include "frontend/frontend_seam.h"

int32_t CFrontEnd::_CurrentCountries[CFrontEnd::kPositions];

#include "frontend/frontend_seam.h"

#include "engine/reset.h"

int32_t CFrontEnd::_CurrentCountries[CFrontEnd::kPositions];

namespace {
const CResetRegistration kResetFrontEnd(ResetStage::kValues, "front end choices", [] {
    for (int32_t& choice : CFrontEnd::_CurrentCountries)
        choice = 0;
});
} // namespace

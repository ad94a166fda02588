/*
 * Defines the country-choice array and registers a values-stage reset that sets every position
 * back to 0.
 */
#include "engine/lobby_choices.h"

#include "engine/reset.h"

int32_t CFrontEnd::_CurrentCountries[CFrontEnd::kPositions];

namespace {
const CResetRegistration kResetChoices(ResetStage::kValues, "lobby country choices", [] {
    for (int32_t& choice : CFrontEnd::_CurrentCountries)
        choice = 0;
});
} // namespace

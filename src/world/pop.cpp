#include "world/pop.h"

#include "engine/reset.h"

int32_t CPop::_PopID = 0;

namespace {
const CResetRegistration kResetPopNumber(ResetStage::kValues, "pop number",
                                         [] { CPop::_PopID = 0; });
} // namespace

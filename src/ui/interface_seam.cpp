/*
 * Keeps the root pointer, which a reset of values nulls without deleting the object.
 */
#include "ui/interface_seam.h"

#include "engine/reset.h"

CInterface* gpInterface = nullptr;

namespace {

const CResetRegistration kResetInterface(ResetStage::kValues, "interface root seam",
                                         [] { gpInterface = nullptr; });

} // namespace

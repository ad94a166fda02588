#include "engine/global.h"

#include "engine/reset.h"

CQZGlobal gGlobal;

namespace {
const CResetRegistration kResetWorldState(ResetStage::kValues, "world state",
                                          [] { gGlobal = CQZGlobal(); });
}

#include "engine/server.h"

#include "engine/reset.h"

CQZServer* gpServer = nullptr;

namespace {
// The stand-in router does not own the server it names.
const CResetRegistration kResetServer(ResetStage::kObjects, "server", [] { gpServer = nullptr; });
} // namespace

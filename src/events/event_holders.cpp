#include "events/event_holders.h"

#include "engine/reset.h"

#include <string>

CEventHolders gEventHolders;

namespace {
const CResetRegistration kResetHolders(ResetStage::kValues, "event holders",
                                       [] { gEventHolders = CEventHolders(); });
} // namespace

// After "event holders" by name, so that the reset empties the holders first.
CHolderRegistration::CHolderRegistration(const char* name, void (*install)())
{
    install();
    const std::string key = std::string("event holders: ") + name;
    CResetRegistration(ResetStage::kValues, key.c_str(), install);
}

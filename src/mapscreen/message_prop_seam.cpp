/*
 * Records each requested message property window as a note and keeps the object in a list until
 * the object-stage reset clears it.
 */
#include "mapscreen/message_prop_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The windows made, as the interface would own them.
std::vector<std::unique_ptr<CMessageProp>>& Made()
{
    static std::vector<std::unique_ptr<CMessageProp>> windows;
    return windows;
}

const CResetRegistration kReset(ResetStage::kObjects, "message prop windows",
                                [] { Made().clear(); });

} // namespace

CMessageProp::CMessageProp(int type, CPoint)
{
    SeamNote("message prop " + std::to_string(type));
    // The list takes ownership, so the object must come from new.
    Made().emplace_back(this);
}

/*
 * Notes the arguments of each event message with the seam recorder and keeps the object in a list
 * that owns it until the objects reset stage.
 */
#include "mapscreen/event_message_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The windows made, as the interface would own them.
std::vector<std::unique_ptr<CEventMessage>>& Made()
{
    static std::vector<std::unique_ptr<CEventMessage>> windows;
    return windows;
}

const CResetRegistration kReset(ResetStage::kObjects, "event message windows",
                                [] { Made().clear(); });

} // namespace

CEventMessage::CEventMessage(const char* a, const char* b, const char* c, int province)
{
    SeamNote(std::string("event message ") + a + "|" + b + "|" + c + "|" +
             std::to_string(province));
    // The list deletes what it holds, so a message must be made with new.
    Made().emplace_back(this);
}

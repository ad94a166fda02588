/*
 * Answers the update check from the scripted reply, within the call itself, and reads the skipped
 * version from the user defaults.
 */
#include "platform/host/update_checker.h"

#include "platform/host/scripted_input.h"
#include "platform/host/user_defaults.h"

namespace host {

void UpdateStatusChecker::checkForUpdatesInBackground()
{
    script::UpdateAnswer answer = script::updateAnswer();
    if (!answer.answers || delegate_ == nullptr)
        return;
    // The text pointer lives only as long as this call.
    delegate_->statusCheckerFoundVersion(
        this, answer.version.empty() ? nullptr : answer.version.c_str(), answer.isNewer);
}

std::string skippedVersion()
{
    return UserDefaults::standard().value("", "SkippedVersion").value_or("");
}

} // namespace host

#pragma once

#include <string>
#include <vector>

namespace host {

// Runs a modal alert with `title`, `message` and its buttons (the first is the default) and
// answers the index of the button pressed, or -1 when the alert could not be shown. With
// answers scripted (see scripted_input.h) the next scripted answer is taken instead.
int runAlertPanel(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons);

} // namespace host

#pragma once

#include <optional>
#include <string>

namespace Korva {

// The shell's own string table ("GameWrapper"): the texts of its buttons and window. Nothing
// when the table has no such key.
std::optional<std::string> gameWrapperString(const std::string& key);

} // namespace Korva

/*
 * Looks up a button text by key in a table built on the first call; keys match exactly, case
 * included.
 */
#include "platform/shell/game_wrapper_strings.h"

#include <map>

namespace Korva {

std::optional<std::string> gameWrapperString(const std::string& key)
{
    static const std::map<std::string, std::string> table = {
        {"ok", "OK"},
        {"yes", "Yes"},
        {"no", "No"},
        {"cancel", "Cancel"},
    };
    auto found = table.find(key);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace Korva

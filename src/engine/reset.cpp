/*
 * Keeps the reset functions in run order from the moment they are added, so that a reset is one
 * plain pass over the vector.
 */
#include "engine/reset.h"

#include "engine/log.h"

#include <algorithm>
#include <tuple>

bool CResetRegistry::Add(ResetStage stage, const char* name, Function function)
{
    if (name == nullptr || function == nullptr)
        return false;
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            return false;
    }
    Entry added{stage, name, function};
    auto before = [](const Entry& a, const Entry& b) {
        return std::tie(a.stage, a.name) < std::tie(b.stage, b.name);
    };
    // Inserting at the upper bound keeps the vector sorted: a kClock entry (30) added after a
    // kValues one (60) still lands before it.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), added, before), added);
    return true;
}

void CResetRegistry::ResetAll() const
{
    for (const Entry& entry : entries_)
        entry.function();
}

std::vector<std::string> CResetRegistry::Order() const
{
    std::vector<std::string> names;
    for (const Entry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

CResetRegistry& GameResetRegistry()
{
    // Built on the first call, so a static registration in another source file finds it ready
    // whatever order the statics are initialised in.
    static CResetRegistry registry;
    return registry;
}

void ResetGame()
{
    GameResetRegistry().ResetAll();
}

CResetRegistration::CResetRegistration(ResetStage stage, const char* name,
                                       CResetRegistry::Function function)
{
    if (!GameResetRegistry().Add(stage, name, function))
        AssertRelease("Reset registered twice: %s\r\n", name != nullptr ? name : "");
}

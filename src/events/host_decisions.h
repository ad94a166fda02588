#pragma once

#include "events/posting.h"
#include "net/network.h"

#include <optional>

// Around the host's own decisions in the middle of a day: the other machines apply them once
// they have run the whole day, so the rest of the host's day must not see them either. In a
// game alone nobody waits for them and they apply at once.
class CHostDecisions {
public:
    CHostDecisions()
    {
        if (CNetwork::IsConnected())
            _defer.emplace();
    }
    CHostDecisions(const CHostDecisions&) = delete;
    CHostDecisions& operator=(const CHostDecisions&) = delete;

private:
    std::optional<CDeferGlobalEvents> _defer;
};

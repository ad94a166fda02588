#pragma once

#include "country/country.h"
#include "engine/identity.h"
#include "events/event_classes_country.h"
#include "military/leader.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_support {

// A leader of that personality made as every machine makes one: by the create-leader record.
inline CQZLeader& NewLeader(CQZCountry& country, QZLeaderPersonality personality = 0)
{
    // The host's own copy is gone before the record arrives, as in a game.
    std::unique_ptr<CQZCreateLeaderEvent> create;
    CQZID id;
    {
        CQZLeader made;
        made.Create(CIdentity::GetRandomID());
        made._nPersonality = personality;
        id = made.GetID();
        create = std::make_unique<CQZCreateLeaderEvent>(CQZEVT_CREATE_LEADER,
                                                        StaticID(country.GetID()), &made);
    }
    country.Update(create.get());
    CQZLeader* leader = CQZLeader::GetLeader(id);
    EXPECT_NE(leader, nullptr);
    return *leader;
}

} // namespace test_support

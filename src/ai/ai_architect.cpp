/*
 * Clears out the sub-agents when a war involves its own country; start, tick, peace and sub-agent
 * endings lead to a check for an empty list and peace, which changes no state.
 */
#include "ai/ai_architect.h"

#include "ai/ai.h"
#include "military/diplomacy.h"

void CAIArchitect::Start()
{
    CAIMinister::Start();
    Retry();
}

void CAIArchitect::NotifyTick(int)
{
    Retry();
}

bool CAIArchitect::AtWar() const
{
    const CQZAI& country = GetCountry();
    // Without a diplomacy object the country counts as at peace, and the war query is skipped.
    return country._pDiplomacy != nullptr && country.AmIAtWar();
}

bool CAIArchitect::IsOurs(const CQZCountry& first, const CQZCountry& second) const
{
    const CQZCountry* country = &GetCountry();
    return &first == country || &second == country;
}

bool CAIArchitect::Retry()
{
    return _SubAgents.IsEmpty() && !AtWar();
}

void CAIArchitect::NotifyWar(CQZCountry& first, CQZCountry& second)
{
    if (!IsOurs(first, second))
        return;
    // Each pass takes the head afresh, because cancelling may already have unlisted the agent and
    // an iterator kept across it could dangle.
    while (!_SubAgents.IsEmpty()) {
        CAIAgent* agent = *_SubAgents.begin();
        agent->Cancel();
        // A sub-agent that stayed listed would hold the loop forever.
        if (!_SubAgents.IsEmpty() && *_SubAgents.begin() == agent)
            DestroySubAgent(*agent);
    }
}

void CAIArchitect::NotifyPeace(CQZCountry& first, CQZCountry& second)
{
    // Ending one of two wars leaves AtWar true, so nothing follows.
    if (IsOurs(first, second) && !AtWar())
        Retry();
}

void CAIArchitect::Cleanup()
{
    CAIMinister::Cleanup();
}

void CAIArchitect::NotifyAgentFinished(CAIAgent& agent)
{
    CAIMinister::NotifyAgentFinished(agent);
    Retry();
}

void CAIArchitect::NotifyAgentCanceled(CAIAgent& agent)
{
    CAIMinister::NotifyAgentCanceled(agent);
    Retry();
}

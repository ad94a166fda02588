#pragma once

#include "engine/return_type.h"

#include <map>

class CQZEvent;

// The host's arbiter of economic and domestic requests: a request that passes its checks is
// executed on every machine by the event it answers with; any other is dropped and logged.
class CQZInvestmentServer {
public:
    // Each notes its making, as the other servers do.
    CQZInvestmentServer();
    virtual ~CQZInvestmentServer();
    CQZInvestmentServer(const CQZInvestmentServer&) = delete;
    CQZInvestmentServer& operator=(const CQZInvestmentServer&) = delete;
    // Always 0; nothing happens off the host.
    virtual CQZReturnType Update(CQZEvent* event);

private:
    // Whether a building's refused growth goes to the log: the first refusal of each state in a
    // month does, the rest of that month's there do not (the computer asks unchecked, daily).
    bool LogGrowthRefusal(CQZEvent& event);

    // Per state (its capital province), the month (year * 12 + month) last logged.
    std::map<int, int> _GrowthRefusals;
};

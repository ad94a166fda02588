#pragma once

#include "engine/return_type.h"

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
};

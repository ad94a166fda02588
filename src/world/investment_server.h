#pragma once

#include "engine/return_type.h"

class CQZEvent;

// The host's investment server. Stand-in until the economy lands: it answers no request.
class CQZInvestmentServer {
public:
    CQZInvestmentServer();
    virtual ~CQZInvestmentServer();
    CQZInvestmentServer(const CQZInvestmentServer&) = delete;
    CQZInvestmentServer& operator=(const CQZInvestmentServer&) = delete;
    virtual CQZReturnType Update(CQZEvent*) { return 0; }
};

#include "world/investment_server.h"

#include "engine/seam_recorder.h"

CQZInvestmentServer::CQZInvestmentServer()
{
    SeamNote("investment server");
}

CQZInvestmentServer::~CQZInvestmentServer()
{
    SeamNote("~investment server");
}

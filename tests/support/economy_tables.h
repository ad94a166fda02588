#pragma once

// The tables the economy reads from the data folder, and a fresh world market: what the
// economy's day needs before a scenario is read.
#include "engine/global.h"
#include "script/lexer.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/map_province.h"
#include "world/pop.h"
#include "world/technology.h"
#include "world/workforce.h"
#include "world/world_market.h"

namespace test_support {

inline void InitEconomyTables()
{
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    CTechnology::Init();
    CPriceDB::InitDB();
    CBuilding::InitPriceDB();
    CQZWorkforce::InitPriceDB();
    CPop::InitPriceDB();
    CGoods::InitDB();
    gGlobal._pWorldMarket = new CWorldMarket;
}

} // namespace test_support

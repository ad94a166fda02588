#include "world/game_tables_seam.h"

#include "engine/seam_recorder.h"
#include "world/building.h"
#include "world/goods_seam.h"
#include "world/pop.h"
#include "world/pop_types.h"
#include "world/world_market.h"

void CTechnology::Init()
{
    SeamNote("technology");
}

void CTechnology::Shutdown()
{
    SeamNote("~technology");
}

void CQZOwnerArea::InitAllOwnerAreas()
{
    SeamNote("owner areas");
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    SeamNote("~owner areas");
}

// Start-up's price and goods tables of the economy, until it lands.
void CPriceDB::InitDB()
{
    SeamNote("price db");
}

void CBuilding::InitPriceDB()
{
    SeamNote("building prices");
}

void CQZWorkforce::InitPriceDB()
{
    SeamNote("workforce prices");
}

void CPop::InitPriceDB()
{
    SeamNote("pop prices");
}

void CProvinceProject::InitPriceDB()
{
    SeamNote("project prices");
}

void CGoods::InitDB()
{
    SeamNote("goods db");
}

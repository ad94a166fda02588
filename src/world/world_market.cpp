#include "world/world_market.h"

#include "engine/global.h"
#include "engine/seam_recorder.h"
#include "script/cl_list.h"
#include "script/parser.h"

CWorldMarket::CWorldMarket()
{
    SeamNote("world market");
}

CWorldMarket::~CWorldMarket() = default;

void CWorldMarket::DailyProcess()
{
    ++_nDays;
}

void CWorldMarket::InitPrices()
{
    SeamNote("market prices");
}

CLScript* CWorldMarket::GetScript() const
{
    return m_Block.IsSet() ? m_Block.GetScript() : new CLSList;
}

int CWorldMarket::ParseFields(CQZParser& parser)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No Left Curly");
    m_Block.Clear();
    return m_Block.ParseFields(parser);
}

CWorldMarket* CWorldMarket::Get()
{
    return gGlobal._pWorldMarket;
}

namespace {

float Of(const float (&table)[CWorldMarket::kGoods], int good)
{
    return good >= 0 && good < CWorldMarket::kGoods ? table[good] : 0.0f;
}

} // namespace

float CWorldMarket::GetPrice(int good)
{
    return Get() != nullptr ? Of(Get()->_vPrice, good) : 0.0f;
}

float CWorldMarket::GetSupply(int good)
{
    return Get() != nullptr ? Of(Get()->_vSupply, good) : 0.0f;
}

float CWorldMarket::GetDemand(int good)
{
    return Get() != nullptr ? Of(Get()->_vDemand, good) : 0.0f;
}

float CWorldMarket::GetPool(int good)
{
    return Get() != nullptr ? Of(Get()->_vPool, good) : 0.0f;
}

#include "world/world_market.h"

#include "engine/seam_recorder.h"
#include "script/cl_list.h"
#include "script/parser.h"

float CPriceDB::_vBaseIncomeModifier = 1.0f;
float CPriceDB::_vBaseTaxEff = 0.15f;
float CPriceDB::_vBaseTradeEff = 0.27f;
float CPriceDB::_vPrimitivePenalty = 0.33f;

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

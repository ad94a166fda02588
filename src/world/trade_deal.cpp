#include "world/trade_deal.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

namespace {

// Reads a list whose opening brace has been read, handing each number with its position to
// the setter; values past the last good are skipped up to the list's closing brace.
template <typename Set>
void ReadList(CQZParser& parser, Set&& set)
{
    int index = 0;
    for (;;) {
        const CToken& next = parser.lexer->peek();
        switch (next.type) {
        case TOK_RBRACE:
            parser.lexer->getTok();
            return;
        case TOK_COMMA:
            break;
        case TOK_NUMBER:
            if (index < CTradeDeal::kGoods)
                set(index, next.text);
            ++index;
            break;
        case TOK_END:
            parser.ParseError("Unexpected end of file in tradedeal");
        default:
            parser.ParseError("Not a number in tradedeal");
        }
        parser.lexer->getTok();
    }
}

} // namespace

CTradeDeal::CTradeDeal()
{
    for (int good = 0; good < kGoods; ++good) {
        _bSell[good] = true;
        _vDemand[good] = 0;
        _vAmount[good] = 1000;
        _vPrice[good] = 0;
    }
}

CLScript* CTradeDeal::GetScript() const
{
    auto* amounts = new CLSList;
    auto* sells = new CLSList;
    for (int good = 0; good < kGoods; ++good) {
        amounts->Append(new CLFloat(_vAmount[good]));
        sells->Append(new CLInteger(_bSell[good] ? 1 : 0));
    }
    auto* list = new CLSList;
    list->Append(new CLSymbol("amount", amounts));
    list->Append(new CLSymbol("sell", sells));
    return list;
}

int CTradeDeal::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        float* floats = nullptr;
        if (stricmp(key, "amount") == 0)
            floats = _vAmount;
        else if (stricmp(key, "demand") == 0)
            floats = _vDemand;
        else if (stricmp(key, "price") == 0)
            floats = _vPrice;
        else if (stricmp(key, "sell") != 0)
            parser.ParseError("Unknown type in tradedeal");
        if (value.type != TOK_LBRACE)
            parser.ParseError("Unknown type in tradedeal");
        if (floats != nullptr)
            ReadList(parser, [&](int good, const char* text) { floats[good] = qsk_atof(text); });
        else
            ReadList(parser,
                     [&](int good, const char* text) { _bSell[good] = ScriptAtoi(text) > 0; });
    });
}

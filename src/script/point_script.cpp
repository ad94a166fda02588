/*
 * Reads a point from a block of x and y statements and builds the same two statements for writing,
 * so a written point reads back unchanged.
 */
#include "engine/point.h"

#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"

// A coordinate the block does not name keeps its earlier value, and a repeated one takes the last.
int CPoint::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int name, const CToken& value) {
        switch (name) {
        case KW_x:
            x = ScriptAtoi(value.text);
            break;
        case KW_y:
            y = ScriptAtoi(value.text);
            break;
        default:
            // Unknown keys are ignored, a block value with them.
            if (value.type == TOK_LBRACE)
                parser.SkipBlock();
            break;
        }
    });
}

CLScript* CPoint::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("x", new CLInteger(x)));
    list->Append(new CLSymbol("y", new CLInteger(y)));
    return list;
}

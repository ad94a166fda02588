#include "military/division_template.h"

#include "script/parser.h"

int CDivisionTemplate::ParseFields(CQZParser& parser)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No left curly");
    parser.SkipBlock();
    return 0;
}

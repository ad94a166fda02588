#include "country/creation_info.h"

#include "platform/win32/stricmp.h"
#include "script/parser.h"

int CQZCountryCreationInfo::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken&) {
        const bool block = parser.GetValueToken().type == TOK_LBRACE;
        if (stricmp(parser.GetNameToken().text, "minimum") == 0 && block) {
            _Minimum.RemoveAll();
            parser.ParseListValues(_Minimum);
        } else if (block) {
            parser.SkipBlock();
        }
    });
}

#include "script/cl_float_list.h"

#include "script/cl_literals.h"
#include "script/parser.h"

int CLFloatList::Write(CQZParser& parser, int)
{
    // As a list whose first item is a literal: on one line.
    if (int result = parser.Write(TOK_LBRACE); result != 0)
        return result;
    for (const float value : m_Values) {
        if (int result = CLFloat::WriteValue(parser, value); result != 0)
            return result;
    }
    return parser.Write(TOK_RBRACE);
}

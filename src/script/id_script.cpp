/*
 * Reads an identity from its type and id statements and makes the tree node that writes it back.
 */
#include "engine/object_id.h"

#include "script/cl_literals.h"
#include "script/keywords.h"
#include "script/parser.h"

int CQZID::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int name, const CToken& value) {
        switch (name) {
        case KW_type: {
            int kind = ScriptAtoi(value.text);
            if (kind < 1 || kind > 32759)
                parser.ParseError("ID type out of range >32760");
            type = static_cast<uint16_t>(kind);
            break;
        }
        case KW_id:
            number = static_cast<uint32_t>(ScriptAtoi(value.text));
            break;
        default:
            parser.ParseError("unexpected field in ID");
        }
    });
}

CLID* CQZID::GetScript() const
{
    // The new node has no reference yet; the holder that takes it counts the first.
    return new CLID(*this);
}

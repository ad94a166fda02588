/*
 * Reads a date from its year, month and day statements and builds the same three back as a value
 * tree. Month and day are held from 0, so january is 0, and are limited to the calendar's ranges
 * while reading. A field that is not in the text keeps the value it had.
 */
#include "engine/date.h"

#include "script/cl_statement_block.h"
#include "script/keywords.h"
#include "script/parser.h"

int CDate::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int name, const CToken& value) {
        switch (name) {
        case KW_year:
            if (value.type == TOK_NUMBER)
                year = static_cast<int16_t>(ScriptAtoi(value.text));
            break;
        // A month comes as a name or as a number: keyword 396 gives 396 - 392 = 4, and a written 4
        // gives the same.
        case KW_month: {
            // Kept in the signed byte first, so 200 is taken as -56 and held at 0.
            int8_t m = value.type >= KW_january && value.type <= KW_december
                           ? static_cast<int8_t>(value.type - KW_january)
                           : static_cast<int8_t>(ScriptAtoi(value.text));
            if (m < 0)
                m = 0;
            if (m >= _nMonthsPerYear)
                m = static_cast<int8_t>(_nMonthsPerYear - 1);
            month = m;
            break;
        }
        case KW_day:
            if (value.type == TOK_NUMBER)
                day = static_cast<int8_t>(ScriptAtoi(value.text));
            if (day >= _nDaysPerMonth)
                day = static_cast<int8_t>(_nDaysPerMonth - 1);
            if (day < 0)
                day = 0;
            break;
        default:
            parser.ParseError("Date : Unexpected field");
        }
    });
}

CLScript* CDate::GetScript() const
{
    // Month 0 and a month out of range both write january; 11 gives 392 + 11 = 403, december.
    const int monthKeyword = month >= 1 && month <= 11 ? KW_january + month : KW_january;
    // A save holds thousands of dates: one block node instead of ten nodes each, written alike.
    auto* block = new CLStatementBlock(3);
    block->Integer(CLexer::GetString(KW_year), year);
    block->Word(CLexer::GetString(KW_month), CLexer::GetString(monthKeyword));
    block->Integer(CLexer::GetString(KW_day), day);
    return block;
}

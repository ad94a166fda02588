#include "world/reform.h"

#include "script/excel_parse.h"

void CReform::ParseFromRow(CExcelParse* table)
{
    table->parse_string(_szLabel);
    table->parse_float(&_vOneTime);
    table->parse_float(&_vMonthly);
    table->parse_float(&_vThird);
    table->parse_string(_szKind);
}

#pragma once

#include <cstdint>

class CExcelParse;

// One level of a reform. Stand-in until the reforms land: the cells of its row.
class CReform {
public:
    // Reads label;one-time;monthly;third;kind.
    void ParseFromRow(CExcelParse* table);

    int32_t _nNumber = 0;
    char _szLabel[64] = {};
    float _vOneTime = 0;
    float _vMonthly = 0;
    float _vThird = 0;
    char _szKind[32] = {};
};

// Feeds arbitrary bytes to the semicolon-table reader as a table and reads it every way a loader
// does: headings skipped, fields read as text and numbers into small buffers, fields and
// rows skipped, rewound and counted.
#include "script/excel_parse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte steers the reads, the rest is the table.
    uint8_t steer = size > 0 ? data[0] : 0;
    CExcelParse table(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                      size > 0 ? size - 1 : 0);
    table.skip_rows(steer & 3);
    char field[8];
    int i = 0;
    double d = 0;
    float f = 0;
    for (int step = 0; step < 4096; ++step) {
        bool more = true;
        switch ((step + steer) % 6) {
        case 0:
            more = table.parse_string(field);
            break;
        case 1:
            more = table.parse_int(&i);
            break;
        case 2:
            more = table.parse_double(&d);
            break;
        case 3:
            more = table.parse_float(&f);
            break;
        case 4:
            more = table.skip_entries(steer % 5);
            break;
        case 5:
            more = table.skip_rows((steer >> 4) % 3);
            break;
        }
        if (!more)
            break;
    }
    table.CountRows();
    table.parse_string(field);
    return 0;
}

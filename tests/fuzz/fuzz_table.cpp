// Feeds arbitrary bytes to the semicolon-table reader as a table file and reads it every way a
// loader does: headings skipped, fields read as text and numbers into small buffers, fields and
// rows skipped, rewound and counted.
#include "script/excel_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte steers the reads, the rest is the table.
    uint8_t steer = size > 0 ? data[0] : 0;
    char path[] = "/tmp/qzfuzz-table-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        std::abort();
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr)
        std::abort();
    if (size > 1)
        std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    // The reader keeps its stream open, so the name can go at once and nothing is left behind.
    CExcelParse table(path);
    unlink(path);
    table.skip_rows(steer & 3);
    char field[8];
    int i = 0;
    double d = 0;
    float f = 0;
    for (int step = 0; step < 4096; ++step) {
        bool more = true;
        switch ((step + steer) % 6) {
        case 0: more = table.parse_string(field); break;
        case 1: more = table.parse_int(&i); break;
        case 2: more = table.parse_double(&d); break;
        case 3: more = table.parse_float(&f); break;
        case 4: more = table.skip_entries(steer % 5); break;
        case 5: more = table.skip_rows((steer >> 4) % 3); break;
        }
        if (!more)
            break;
    }
    table.CountRows();
    table.parse_string(field);
    return 0;
}

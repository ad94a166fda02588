// Feeds arbitrary bytes to the exporter's reader of its technology table, its flag section after the separator row.
#include "export/export_tables.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto table = ReadTechTable(bytes);
    static volatile size_t sink = 0;
    sink = sink + sizeof(table);
    return 0;
}

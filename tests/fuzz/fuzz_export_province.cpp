// Feeds arbitrary bytes to the exporter's reader of its province table.
#include "export/export_tables.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto table = ReadProvinceTable(bytes);
    static volatile size_t sink = 0;
    sink = sink + sizeof(table);
    return 0;
}

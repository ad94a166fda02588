// Feeds arbitrary bytes to the country database's reader as "db\country.csv"; a data error
// comes back as an exception. The palettes "a" and "b" exist; those it names are dropped after
// each input.
#include "country/country_db.h"
#include "engine/file.h"
#include "fuzz_support.h"
#include "script/excel_parse.h"
#include "ui/palette.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

// An 8-bit BMP's headers and colour table, which is all a palette reads.
void WritePalette(const char* name, int seed)
{
    std::string bytes(14 + 40 + 1024, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[14] = 40;
    for (int i = 0; i < 1024; ++i)
        bytes[size_t(54 + i)] = char((i * seed) & 0xFF);
    std::filesystem::create_directories("gfx/palette");
    std::ofstream(std::string("gfx/palette/") + name, std::ios::binary) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetDataPath();
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
        WritePalette("t-infantry c-min.bmp", 1);
        WritePalette("a.bmp", 3);
        WritePalette("b.bmp", 7);
        return true;
    }();
    (void)ready;
    CExcelParse table(reinterpret_cast<const char*>(data), size);
    try {
        CCountryDB::Read(table);
    } catch (const fuzz::Fatal&) {
    }
    CPalette::_DB.DeleteAll();
    return 0;
}

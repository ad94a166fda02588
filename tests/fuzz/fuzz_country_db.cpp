// Feeds arbitrary bytes to the country database's reader as "db\country.csv"; a data error
// comes back as an exception. The palettes it names are dropped after each input.
#include "country/country_db.h"
#include "fuzz_support.h"
#include "script/excel_parse.h"
#include "ui/palette.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        fuzz::EnterScratchFolder();
        SetFatalHandler(fuzz::ThrowFatal);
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

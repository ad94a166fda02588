// Transcribed once from the country database's tags; tests/script/country_tags_test.cpp checks
// their invariants (297 tags of three characters, unique, the fixed numbers).
#include "country/country_db.h"

// clang-format off
const char* const kCountryTags[kCountryCount] = {
    "---", "ALB", "BOS", "BUL", "CRO", "CYP", "GRE", "MOL", "MON", "ROM",
    "SER", "TUR", "WAL", "SWI", "SLO", "AUS", "BOH", "DZG", "KRA", "CRI",
    "EST", "HUN", "LIT", "LIV", "POL", "RUS", "SLV", "RUT", "SIE", "UKR",
    "GER", "NGF", "SGF", "BAD", "BAY", "BRA", "BRE", "FRM", "HAM", "HAN",
    "HED", "HEK", "HLS", "LUB", "LUX", "OLD", "PRU", "SAX", "SCH", "WUR",
    "COB", "LIP", "MEC", "ITA", "LOM", "PAR", "MOD", "PAP", "SAR", "SIC",
    "TUS", "VEN", "DAN", "FIN", "NOR", "SCA", "SWE", "BEL", "CAT", "ENG",
    "FLA", "WLL", "FRA", "IRE", "HOL", "POR", "SCO", "SPA", "PER", "NEJ",
    "AFG", "EGY", "KHI", "BUK", "KOK", "OMA", "ADE", "ABU", "TRA", "MYS",
    "HYD", "NAG", "BAS", "ORI", "BUN", "AWA", "GWA", "BHO", "IND", "JAI",
    "MEW", "JOD", "BER", "KUT", "SIN", "MAK", "KAL", "JAS", "BIK", "PAN",
    "SEM", "LAD", "KAS", "NEP", "SIK", "BHU", "ETH", "LIB", "ALD", "MOR",
    "TRI", "SOK", "ZUL", "SAF", "HOW", "CHI", "NIP", "KOR", "TIB", "SIA",
    "ANN", "CAM", "BUR", "DAI", "BRU", "BAL", "MAL", "JAV", "AST", "NWZ",
    "HAW", "USA", "CSA", "CAN", "TEX", "CAL", "COL", "NEN", "MEX", "CUB",
    "DOM", "HAI", "UCA", "PNM", "HON", "ELS", "GUA", "NIC", "COS", "DES",
    "QUE", "MTC", "VNZ", "BRZ", "URU", "PRG", "ARG", "CHL", "PEU", "BOL",
    "CLM", "ATJ", "HEJ", "ECU", "TUN", "NAL", "ORA", "TRN", "LUA", "VIE",
    "NEW", "ZAN", "NAS", "ANH", "WEI", "MEI", "MAN", "CRE", "ION", "TRE",
    "ARM", "GEO", "CHE", "MUG", "LUC", "MIN", "U00", "U01", "U02", "U03",
    "U04", "U05", "U06", "U07", "U08", "U09", "U10", "U11", "U12", "U13",
    "U14", "U15", "U16", "U17", "U18", "U19", "U20", "U21", "U22", "U23",
    "U24", "U25", "U26", "U27", "U28", "U29", "U30", "U31", "U32", "U33",
    "U34", "U35", "U36", "U37", "U38", "U39", "U40", "U41", "U42", "U43",
    "U44", "U45", "U46", "U47", "U48", "U49", "U50", "U51", "U52", "U53",
    "U54", "U55", "U56", "U57", "U58", "U59", "U60", "U61", "U62", "U63",
    "U64", "U65", "U66", "U67", "U68", "U69", "U70", "U71", "U72", "U73",
    "U74", "U75", "U76", "U77", "U78", "U79", "U80", "U81", "U82", "U83",
    "U84", "U85", "U86", "U87", "U88", "U89", "U90", "U91", "U92", "U93",
    "U94", "U95", "U96", "U97", "U98", "U99", "REB",
};
// clang-format on

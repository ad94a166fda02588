#include "military/division.h"

#include "platform/win32/stricmp.h"

namespace {

const char* const kDivisionTokens[kDivisionTypes] = {"infantry",
                                                     "cavalry",
                                                     "dragoon",
                                                     "irregular",
                                                     "battleship",
                                                     "early_battleship",
                                                     "late_battleship",
                                                     "early_battlecruiser",
                                                     "late_battlecruiser",
                                                     "early_cruiser",
                                                     "late_cruiser",
                                                     "cruiser",
                                                     "modern_cruiser",
                                                     "greatwar_carrier",
                                                     "early_carrier",
                                                     "late_carrier",
                                                     "dreadnought",
                                                     "monitor",
                                                     "ironclad",
                                                     "manowar",
                                                     "frigate",
                                                     "commerce_raider",
                                                     "submarine",
                                                     "steamer_transport",
                                                     "clipper_transport"};

const char* const kBrigadeTokens[kBrigadeTypes] = {
    "none",      "barrel",   "artillery", "regular",    "cuirassier", "hussar",
    "hq",        "guard",    "engineer",  "fighter",    "bomber",     "torpedo_boat",
    "destroyer", "corvette", "minelayer", "minesweeper"};

} // namespace

const char* CDivision::GetToken(int divisionType)
{
    if (divisionType < 0 || divisionType >= kDivisionTypes)
        return nullptr;
    return kDivisionTokens[divisionType];
}

const char* CDivision::GetExtraToken(int brigadeType)
{
    if (brigadeType < 0 || brigadeType >= kBrigadeTypes)
        return nullptr;
    return kBrigadeTokens[brigadeType];
}

int CDivision::Find(const CToken& token)
{
    for (int type = 0; type < kDivisionTypes; ++type) {
        if (stricmp(token.text, kDivisionTokens[type]) == 0)
            return type;
    }
    return kDivisionTypes;
}

int CDivision::FindExtra(const CToken& token)
{
    for (int type = 0; type < kBrigadeTypes; ++type) {
        if (stricmp(token.text, kBrigadeTokens[type]) == 0)
            return type;
    }
    return kBrigadeTypes;
}

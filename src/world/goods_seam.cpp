/*
 * Translates between a good's number and its script token through one table, in which the array
 * position is the good's number. FindType searches the table from 1 upwards and answers the
 * position of the first match, while GetToken indexes it directly after a range test. Number 0
 * doubles as the "none" entry and as the answer for a failed search, so callers of FindType cannot
 * tell an unknown token from the word "none". The table is constant and nothing else is kept
 * between calls.
 */
#include "world/goods_seam.h"

#include "platform/win32/stricmp.h"

namespace {

// The order is the numbering: "cotton" must stay at 1 and "radio" at 48, and inserting a token in
// the middle renumbers the goods after it. A list longer than kGoods does not compile, but a
// shorter one leaves null pointers at the end, which FindType would pass to stricmp.
const char* const kGoodsTokens[CGoods::kGoods] = {"none",
                                                  "cotton",
                                                  "dye",
                                                  "tobacco",
                                                  "tea",
                                                  "coffee",
                                                  "opium",
                                                  "wool",
                                                  "silk",
                                                  "cattle",
                                                  "fish",
                                                  "fruit",
                                                  "grain",
                                                  "coal",
                                                  "sulphur",
                                                  "iron",
                                                  "precious_metal",
                                                  "timber",
                                                  "tropical_wood",
                                                  "rubber",
                                                  "oil",
                                                  "steel",
                                                  "cement",
                                                  "glass",
                                                  "fuel",
                                                  "ammunition",
                                                  "small_arms",
                                                  "artillery",
                                                  "barrels",
                                                  "fertilizer",
                                                  "explosives",
                                                  "clipper_convoy",
                                                  "steamer_convoy",
                                                  "machine_parts",
                                                  "automobiles",
                                                  "aeroplanes",
                                                  "electric_gear",
                                                  "telephones",
                                                  "wine",
                                                  "liquor",
                                                  "canned_food",
                                                  "fabric",
                                                  "regular_clothes",
                                                  "luxury_clothes",
                                                  "lumber",
                                                  "paper",
                                                  "furniture",
                                                  "luxury_furniture",
                                                  "radio"};

} // namespace

int CGoods::FindType(const char* token)
{
    // Tested here because stricmp needs two real strings.
    if (token == nullptr)
        return 0;
    // Starts at 1 because "none" needs no comparison: it runs through the loop unmatched and gets
    // the same 0 from the last return.
    for (int good = 1; good < kGoods; ++good) {
        if (stricmp(kGoodsTokens[good], token) == 0)
            return good;
    }
    return 0;
}

const char* CGoods::GetToken(int good)
{
    // Both ends are tested before indexing, so -1 and 49 give "none" and the answer is never null.
    return good >= 1 && good < kGoods ? kGoodsTokens[good] : kGoodsTokens[0];
}

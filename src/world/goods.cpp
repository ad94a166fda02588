/*
 * Translates goods between numbers, script tokens and display texts, and works out what each good
 * is used for. InitDB clears the tables, looks for a building type that makes each good, then
 * marks the goods found in the costs of buildings, projects, templates and workforce types. Those
 * costs must be filled in before it runs, since later changes to them don't reach the tables. The
 * registered reset puts the same tables back to unmarked and without producers.
 */
#include "world/goods.h"

#include "country/country.h"
#include "engine/edition.h"
#include "engine/global.h"
#include "engine/name_table.h"
#include "engine/reset.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "military/division_template.h"
#include "script/new_text.h"
#include "script/token.h"
#include "world/building.h"
#include "world/price.h"
#include "world/province_project.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A good's number is its place in this list: cotton is 1, iron 15, radio 48. An entry added in the
// middle would renumber all the goods after it, and a missing one would leave a null pointer at
// the end.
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

bool CGoods::_isForArmy[kGoods];
bool CGoods::_isForNavy[kGoods];
bool CGoods::_isForMilitary[kGoods];
bool CGoods::_isForColonial[kGoods];
bool CGoods::_isForInfra[kGoods];
bool CGoods::_isForFactories[kGoods];
bool CGoods::_isForEducation[kGoods];
bool CGoods::_isForConsumer[kGoods];
// Static storage starts at 0, which is itself a building type, so ClearTables has to run before
// this can tell that nothing makes a good.
int32_t CGoods::_Producer[kGoods];

namespace {

// Shared by the reset and InitDB, so both start from the same state.
void ClearTables()
{
    for (int good = 0; good < CGoods::kGoods; ++good) {
        CGoods::_isForArmy[good] = CGoods::_isForNavy[good] = CGoods::_isForMilitary[good] = false;
        CGoods::_isForColonial[good] = CGoods::_isForInfra[good] = false;
        CGoods::_isForFactories[good] = CGoods::_isForEducation[good] = false;
        CGoods::_isForConsumer[good] = false;
        CGoods::_Producer[good] = CGoods::kNoProducer;
    }
}

const CResetRegistration kResetGoods(ResetStage::kValues, "goods tables", [] { ClearTables(); });

// Marks every good the price names.
void Mark(bool (&table)[CGoods::kGoods], const CPrice& price)
{
    // Marks are only set here, never taken away, so several prices add up in one table. That is
    // why the tables must be cleared before they are worked out again.
    for (int good = 0; good < CGoods::kGoods; ++good) {
        if (price._vGoods[good] != 0)
            table[good] = true;
    }
}

// What a template costs. (The templates carry no cost until the armed forces land.)
CPrice TemplateCost(const CDivisionTemplate*)
{
    return CPrice();
}

} // namespace

int CGoods::FindType(const CToken& token)
{
    return FindType(token.text);
}

const char* CGoods::GetName(int good)
{
    // The upper limit is the edition's last good, not the end of the token list, so a good the
    // edition lacks is shown as "NONE".
    if (good < 1 || good > edition::kLastGood)
        return TextStrings.GetString("NONE");
    // The token is written over the ending zero of the prefix, and the size passed is smaller by
    // those 4 characters. Good 16, "precious_metal", gives "RES_PRECIOUS_METAL".
    char key[64] = "RES_";
    toupperstring(kGoodsTokens[good], key + 4, sizeof key - 4);
    return TextStrings.GetString(key);
}

const char* CGoods::GetInformation(const CQZCountry* country, int good)
{
    static char text[1024];
    // A number outside the tables reads slot 0 so that no array is overrun. GetName still gets the
    // number as passed and answers with the text of "NONE".
    const int slot = good >= 0 && good < kGoods ? good : 0;
    float stock = 0, produced = 0, consumed = 0, needed = 0;
    // For a null country the four amounts stay 0, while the name and world price are still filled
    // in.
    if (country != nullptr) {
        stock = country->_vResources[slot];
        produced = country->_vProducedToday[slot];
        consumed = country->_vBuildingConsumption[slot];
        needed = country->_vBuildingDemand[slot];
    }
    FormatText(text, TextStrings.GetString("GOODS_INFO"),
               {GetName(good), stock, produced, consumed, needed, CWorldMarket::GetPrice(slot)});
    return text;
}

void CGoods::InitDB()
{
    // Without this a second call would keep marks and producers from the first.
    ClearTables();
    for (int good = 0; good < kGoods; ++good) {
        // The lowest type wins: if types 3 and 7 both make a good, 3 is recorded. Types above
        // kLastFactoryType are not looked at, so a good that only they make keeps kNoProducer.
        for (int type = 0; type <= kLastFactoryType; ++type) {
            if (CBuilding::_Output[type] == good) {
                _Producer[good] = type;
                break;
            }
        }
    }
    // Goes through all building kinds, not just those up to kLastFactoryType: what a building uses
    // up counts for factories, what it takes to build counts for infrastructure.
    for (int type = 0; type < kBuildingKinds; ++type) {
        Mark(_isForFactories, CBuilding::_Input[type]);
        Mark(_isForInfra, CBuilding::_ConstructionCost[type]);
    }
    for (int kind = 0; kind < kProvinceProjectKinds; ++kind) {
        const CPrice& cost = CProvinceProject::GetBuildCost(static_cast<CQZProvinceProject>(kind));
        // Project kinds named in neither test leave the tables as they are.
        if (kind == PP_COALING_STATION || kind == PP_MISSION || kind == PP_TRADE_POST)
            Mark(_isForColonial, cost);
        else if (kind == PP_FORT || kind == PP_RAILROAD)
            Mark(_isForInfra, cost);
    }
    // A type for which no template is found is passed over. For the others the cost goes to the
    // military table and to exactly one of navy and army.
    auto military = [](const CDivisionTemplate* model) {
        if (model == nullptr)
            return;
        const CPrice cost = TemplateCost(model);
        Mark(_isForMilitary, cost);
        // Decided by the object's class, not by its type number: whatever isn't a naval division
        // template counts for the army, brigades too.
        if (dynamic_cast<const CNavalDivisionTemplate*>(model) != nullptr)
            Mark(_isForNavy, cost);
        else
            Mark(_isForArmy, cost);
    };
    for (int type = 0; type < kDivisionTypes; ++type)
        military(gGlobal.FindDivisionTemplate(type, 0));
    for (int type = 0; type < kBrigadeTypes; ++type)
        military(gGlobal.FindBrigadeTemplate(type));
    // A good counts for education when the price of some workforce type includes it.
    for (int type = 0; type < kWorkforceTypes; ++type)
        Mark(_isForEducation, CQZWorkforce::_Price[type]);
}

int CGoods::FindType(const char* token)
{
    // Built by the first call and reused by later ones, so the edition's limit is applied just
    // once.
    static const CNameTable names = [] {
        std::vector<CNameTable::Entry> entries;
        entries.reserve(CGoods::kGoods);
        // The base edition knows no radio: its goods end one earlier.
        for (int good = 1; good <= edition::kLastGood; ++good)
            entries.push_back({kGoodsTokens[good], good});
        return CNameTable(entries);
    }();
    // "none" is not in the table, so it gives the same 0 as an unknown token, and callers can't
    // tell the two apart.
    return names.Find(token, 0);
}

const char* CGoods::GetToken(int good)
{
    // Never null: numbers outside the edition's goods fall back to "none", which FindType turns
    // into 0.
    return good >= 1 && good <= edition::kLastGood ? kGoodsTokens[good] : kGoodsTokens[0];
}

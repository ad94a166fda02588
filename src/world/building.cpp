#include "world/building.h"

#include "platform/win32/stricmp.h"

namespace {

const char* const kBuildingTokens[kBuildingKinds] = {"cotton_plantation",
                                                     "dye_plantation",
                                                     "tobacco_plantation",
                                                     "tea_plantation",
                                                     "coffee_plantation",
                                                     "opium_plantation",
                                                     "sheep_ranch",
                                                     "silkworm_ranch",
                                                     "cattle_ranch",
                                                     "fishing_wharf",
                                                     "orchard",
                                                     "grain_farm",
                                                     "coal_mine",
                                                     "sulphur_mine",
                                                     "iron_mine",
                                                     "precious_metal_mine",
                                                     "timber_lodge",
                                                     "tropical_wood_lodge",
                                                     "rubber_lodge",
                                                     "oil_rig",
                                                     "steel_factory",
                                                     "cement_factory",
                                                     "glass_factory",
                                                     "fuel_refinery",
                                                     "ammunition_factory",
                                                     "small_arms_factory",
                                                     "artillery_factory",
                                                     "barrel_factory",
                                                     "fertilizer_factory",
                                                     "explosives_factory",
                                                     "dye_factory",
                                                     "clipper_shipyard",
                                                     "steamer_shipyard",
                                                     "machine_parts_factory",
                                                     "automobile_factory",
                                                     "aeroplane_factory",
                                                     "electric_gear_factory",
                                                     "telephone_factory",
                                                     "winery",
                                                     "liquor_distillery",
                                                     "canned_food_factory",
                                                     "fabric_factory",
                                                     "regular_clothes_factory",
                                                     "luxury_clothes_factory",
                                                     "lumber_mill",
                                                     "paper_mill",
                                                     "furniture_factory",
                                                     "luxury_furniture_factory",
                                                     "radio_factory",
                                                     "synthetic_oil_factory",
                                                     "spoil_system",
                                                     "machine_politics",
                                                     "rottenboroughs",
                                                     "mafia",
                                                     "immoral_business",
                                                     "trusts",
                                                     "anarchic_bombthrowers",
                                                     "terrorist_cells",
                                                     "citizen_guards"};

} // namespace

int CBuilding::FindType(const CToken& token)
{
    for (int type = 0; type < kBuildingKinds; ++type) {
        if (stricmp(token.text, kBuildingTokens[type]) == 0)
            return type;
    }
    return kBuildingKinds;
}

const char* CBuilding::GetToken(int type)
{
    if (type < 0 || type >= kBuildingKinds)
        return nullptr;
    return kBuildingTokens[type];
}

float CBuilding::_vDefaultEff[kBuildingKinds] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

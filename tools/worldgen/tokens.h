/*
 * Gives the sample world's generators one shared set of spellings, where a thing's number is its
 * position in an array of strings. Code picks a type by number and writes the string at that
 * index, as PopResearchModStatement does when it joins each workforce token to its modifier. The
 * order of each array is therefore part of its meaning: moving an entry renumbers it and those
 * after it. The counts bound loops over the arrays, and two predicates pick type numbers out of
 * the same numbering. Everything is constexpr, so there is no state to set up and no order of
 * calls to respect.
 */
#pragma once

// The tokens the sample world's files share. worldgen does not link the game, so they stand
// apart from the game's own tables.
namespace worldgen {

// The goods in their numbering: 0 is no good, 1 to 48 the goods.
inline constexpr int kGoodCount = 48;
// The expansion's last good, which the base edition does not have.
inline constexpr int kRadio = 48;
// The extra element holds "none" at index 0, so a good's number indexes the array directly: 1
// gives "cotton", 21 "steel" and 48 "radio". Goods 1 to 20 are the raw ones that the producers at
// the head of kBuildingTokens yield, in the same order, so the two tables must be changed
// together. If kGoodCount grew without a new string, the array would still compile and its last
// element would be a null pointer, while one string too many is a compile error.
inline constexpr const char* kGoodTokens[kGoodCount + 1] = {"none",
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

// The building types: 0 to 19 the resource producers (one per good 1 to 20), up to 49 the
// factories, then the kinds of corruption a country may allow.
inline constexpr int kProducerCount = 20;
// The end of the producers and factories, not the length of kBuildingTokens, which has nine more
// entries at 50 to 58. A loop up to this count, such as the one that makes the building names,
// leaves those nine out. Factories run from kProducerCount to one below this value, 20 to 49. A
// new factory added at the end would have to go before "spoil_system" and raise this count, which
// also shifts the nine entries behind it.
inline constexpr int kBuildingCount = 50;
// A producer's number is one less than its good's: type 0 grows good 1, cotton, and type 19 pumps
// good 20, oil. The factories follow that rule only from 20 to 29, where type 20 makes good 21,
// steel. Type 30 is the dye factory, whose good is number 2, and from there the offset is gone:
// types 31 to 48 carry the number of their good, as 38, the winery, does with wine. Type 49 makes
// oil again, good 20. The factory numbers in the industry technologies and in IsFactoryOf1836 are
// positions in this table.
inline constexpr const char* kBuildingTokens[59] = {"cotton_plantation",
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

// The division types, land first.
inline constexpr const char* kDivisionTokens[25] = {"infantry",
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

// Whether a country of 1836 may build the division type: every land type and the sailing ships
// (manowar, frigate, clipper_transport); steam and armour come later.
inline constexpr bool IsDivisionTypeOf1836(int type)
{
    // The numbers are positions in kDivisionTokens: 0 to 3 are infantry, cavalry, dragoon and
    // irregular, 19 is "manowar", 20 "frigate" and 24 "clipper_transport". Type 23,
    // "steamer_transport", sits between the sailing ships and gives false, which is why the ships
    // are named one by one and not as a range. A number outside the table, such as -1 or 25, also
    // gives false, so the caller needs no range check before asking. Reordering the tokens means
    // changing these numbers too.
    return (type >= 0 && type < 4) || type == 19 || type == 20 || type == 24;
}

// Whether a country of 1836 may build the factory type without a technology: the glass
// factory, the winery and the liquor distillery, as a new country may.
inline constexpr bool IsFactoryOf1836(int type)
{
    // The numbers are positions in kBuildingTokens: 22 is "glass_factory", 38 "winery" and 39
    // "liquor_distillery". They are the factories that no industry technology activates, apart
    // from the radio factory at 48, which gives false here although no step activates it either.
    // When a technology step starts or stops activating a factory, this list and kFactoryOfStep in
    // technology.cpp have to be kept in agreement. Producers, 0 to 19, also give false, so the
    // answer says nothing about whether they may be built.
    return type == 22 || type == 38 || type == 39;
}

// The brigade types; 0 is no brigade.
inline constexpr const char* kBrigadeTokens[16] = {
    "none",      "barrel",   "artillery", "regular",    "cuirassier", "hussar",
    "hq",        "guard",    "engineer",  "fighter",    "bomber",     "torpedo_boat",
    "destroyer", "corvette", "minelayer", "minesweeper"};

// The workforce types.
inline constexpr const char* kWorkforceTokens[10] = {
    "aristocrats", "officers", "clergymen", "capitalists", "clerks",
    "craftsmen",   "soldiers", "farmers",   "labourers",   "slaves"};

// The ideologies.
inline constexpr const char* kIdeologyTokens[7] = {"reactionary",     "conservative", "liberal",
                                                   "anarcho_liberal", "socialist",    "communist",
                                                   "fascist"};

} // namespace worldgen

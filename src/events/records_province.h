/*
 * Lays out the data of province, population and production events as structs with no methods and
 * no shared state. Each record derives directly from CQZEventData, so its own fields begin at byte
 * 20 and none here extends another. One record can therefore change without moving the fields of
 * the next, while a change to the size of the base shifts them all. Several structs serve more
 * than one event code, and some have equal layouts under different types. The static_asserts at
 * the end fix the layout at compile time.
 */
#pragma once

// Event records: province, population and production records.
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/event_arg_types.h"
#include "events/event_data.h"

#include <cstddef>
#include <cstdint>

// CQZBuildingEvent (40 bytes); codes 288 to 290.
struct CQZBuildingEventData : CQZEventData {
    CQZID id20;
    QZBuildingType building28;
    // The name says that an int stands at byte 32; that the field is also 32 bits wide is a
    // coincidence.
    int32_t int32;
    uint8_t flag36;
};

// CQZChangePopIncomeEvent (24 bytes); code 457.
struct CQZChangePopIncomeEventData : CQZEventData {
    // CQZProvinceIncomeData has the same single float at byte 20, but it is a separate type for
    // codes 242 to 246.
    float float20;
};

// CQZColonyEvent (32 bytes); code 141.
struct CQZColonyEventData : CQZEventData {
    CQZID id20;
    // Must fit into the 4 bytes from 28 to 31, or the record would grow past 32.
    QZArea area28;
};

// CQZConstructionSpriteEvent (32 bytes); code 119.
struct CQZConstructionSpriteEventData : CQZEventData {
    CQZID construction;
    int32_t int28;
};

// CQZConvertSpecificPopEvent (44 bytes); code 333.
struct CQZConvertSpecificPopEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    // Takes exactly 4 bytes, which puts the flag at 40; three bytes of padding after the flag then
    // round the size up to 44.
    QZWorkforceType workforce36;
    uint8_t flag40;
};

// CQZDeployDevelopmentEvent (56 bytes); codes 281, 284.
struct CQZDeployDevelopmentEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    CQZID id36;
    CQZID id44;
    // Four ids of 8 bytes come first, so this number starts at 20 + 32 = 52.
    int32_t int52;
};

// CQZDevelopmentEvent (132 bytes); code 280.
struct CQZDevelopmentEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    // The five fields from here to quality52 follow the order used in CQZDivisionEventData. The
    // second id above shifts them by 8 bytes, so the culture is at 48 here and at 40 there.
    TARQDivisionType divisionType36;
    TARQDivisionExtra divisionExtra40;
    int32_t int44;
    QZCultureType culture48;
    QZDivisionQuality quality52;
    CQZRecordDate date56;
    // The characters are stored in the record itself, at bytes 64 to 127. As a zero-terminated
    // string that leaves room for 63 characters and the terminator.
    char text64[64]; // the constructor's text argument
    // A 32-bit number at byte 128, not a 128-bit one. Its place is 64 + 64, so a different text
    // length would move it and fail the checks.
    int32_t int128;
};

// CQZCoastalFortEvent, CQZLandFortEvent (28 bytes); codes 408, 409.
struct CQZFortEventData : CQZEventData {
    // Coastal and land forts share this layout, so only the event code, 408 or 409, tells which
    // kind is meant.
    int32_t int20;
    float float24;
};

// CQZIncreaseMinimumColonizationLifeRatingEvent (32 bytes); code 458.
struct CQZIncreaseMinimumColonizationLifeRatingData : CQZEventData {
    float float20;
    // Starts at 24, directly after the float. The id is held by value, so the record does not
    // depend on the lifetime of the id it was copied from.
    CQZID targetCopy; // a copy of the target
};

// CQZIndustryEvent (28 bytes); code 406.
struct CQZIndustryEventData : CQZEventData {
    int32_t value20;
    // An integer, while the fort and infrastructure records hold a float at this same byte.
    // Reading one record as the other would misinterpret the bits.
    int32_t value24;
};

// CQZInfrastructureEvent (28 bytes); code 407.
struct CQZInfrastructureEventData : CQZEventData {
    int32_t int20;
    float float24;
};

// CQZPopCategoryEvent (28 bytes); code 356.
struct CQZPopCategoryEventData : CQZEventData {
    // Same pattern as CQZPopIdeologyEventData: a 4-byte kind at 20 followed by a float at 24.
    QZWorkforceType workforce20;
    float float24;
};

// CQZPopComplexEvent (44 bytes); codes 332, 347 to 350, 357, 386.
struct CQZPopComplexEventData : CQZEventData {
    // Seven codes share this record, so a field added for one of them would be carried by the
    // other six.
    CQZTokenType token20;
    CQZTokenType token24;
    float float28;
    // A float at byte 32; the number in the name is the position, as with float28 above.
    float float32;
    int32_t int36;
    int32_t int40;
};

// CQZPopEvent (36 bytes); codes 286, 287, 292.
struct CQZPopEventData : CQZEventData {
    // CQZProjectEventData and CQZSplitPopEventData also consist of two ids at 20 and 28. They are
    // unrelated types, so a change here leaves them as they are.
    CQZID id20;
    CQZID id28;
};

// CQZPopIdeologyEvent (28 bytes); code 450.
struct CQZPopIdeologyEventData : CQZEventData {
    QZIdeologyType ideology20;
    float float24;
};

// CQZProjectEvent (36 bytes); code 430.
struct CQZProjectEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
};

// CQZProvinceIncomeEvent (24 bytes); codes 242 to 246.
struct CQZProvinceIncomeData : CQZEventData {
    // The record holds nothing but this float besides the base, so the meaning of the number
    // depends on which of the five codes it comes with.
    float float20;
};

// CQZProvinceKeypointsEvent (28 bytes); code 410.
struct CQZProvinceKeypointsData : CQZEventData {
    int32_t int20;
    int32_t int24;
};

// CQZProvinceProjectEvent (40 bytes); code 106.
struct CQZProvinceProjectEventData : CQZEventData {
    // Has to fit into 4 bytes, because the province id starts at 24.
    CQZProvinceProject project20;
    CQZID province;
    CQZCountryID country32;
    // The country takes bytes 32 to 35, the flag byte 36, and padding fills the rest up to 40.
    uint8_t flag36;
};

// CQZSplitPopEvent (36 bytes); code 456.
struct CQZSplitPopEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
};

// CQZStartProjectEvent (48 bytes); code 431.
struct CQZStartProjectEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    CQZID id36;
    // Three ids end at byte 44, the flag takes one byte and three bytes of padding give 48.
    uint8_t flag44;
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZBuildingEventData) == 40);
// A field whose type changes size shows up at the offset of the field after it, and for the last
// field at the size of the record, unless padding absorbs the difference.
static_assert(offsetof(CQZBuildingEventData, id20) == 20);
static_assert(offsetof(CQZBuildingEventData, building28) == 28);
static_assert(offsetof(CQZBuildingEventData, int32) == 32);
static_assert(offsetof(CQZBuildingEventData, flag36) == 36);
static_assert(sizeof(CQZChangePopIncomeEventData) == 24);
static_assert(offsetof(CQZChangePopIncomeEventData, float20) == 20);
static_assert(sizeof(CQZColonyEventData) == 32);
static_assert(offsetof(CQZColonyEventData, id20) == 20);
static_assert(offsetof(CQZColonyEventData, area28) == 28);
static_assert(sizeof(CQZConstructionSpriteEventData) == 32);
static_assert(offsetof(CQZConstructionSpriteEventData, construction) == 20);
static_assert(offsetof(CQZConstructionSpriteEventData, int28) == 28);
static_assert(sizeof(CQZConvertSpecificPopEventData) == 44);
static_assert(offsetof(CQZConvertSpecificPopEventData, id20) == 20);
static_assert(offsetof(CQZConvertSpecificPopEventData, id28) == 28);
static_assert(offsetof(CQZConvertSpecificPopEventData, workforce36) == 36);
static_assert(offsetof(CQZConvertSpecificPopEventData, flag40) == 40);
static_assert(sizeof(CQZDeployDevelopmentEventData) == 56);
static_assert(offsetof(CQZDeployDevelopmentEventData, id20) == 20);
static_assert(offsetof(CQZDeployDevelopmentEventData, id28) == 28);
static_assert(offsetof(CQZDeployDevelopmentEventData, id36) == 36);
static_assert(offsetof(CQZDeployDevelopmentEventData, id44) == 44);
static_assert(offsetof(CQZDeployDevelopmentEventData, int52) == 52);
static_assert(sizeof(CQZDevelopmentEventData) == 132);
static_assert(offsetof(CQZDevelopmentEventData, id20) == 20);
static_assert(offsetof(CQZDevelopmentEventData, id28) == 28);
static_assert(offsetof(CQZDevelopmentEventData, divisionType36) == 36);
static_assert(offsetof(CQZDevelopmentEventData, divisionExtra40) == 40);
static_assert(offsetof(CQZDevelopmentEventData, int44) == 44);
static_assert(offsetof(CQZDevelopmentEventData, culture48) == 48);
static_assert(offsetof(CQZDevelopmentEventData, quality52) == 52);
static_assert(offsetof(CQZDevelopmentEventData, date56) == 56);
static_assert(offsetof(CQZDevelopmentEventData, text64) == 64);
static_assert(offsetof(CQZDevelopmentEventData, int128) == 128);
static_assert(sizeof(CQZFortEventData) == 28);
static_assert(offsetof(CQZFortEventData, int20) == 20);
static_assert(offsetof(CQZFortEventData, float24) == 24);
static_assert(sizeof(CQZIncreaseMinimumColonizationLifeRatingData) == 32);
static_assert(offsetof(CQZIncreaseMinimumColonizationLifeRatingData, float20) == 20);
static_assert(offsetof(CQZIncreaseMinimumColonizationLifeRatingData, targetCopy) == 24);
static_assert(sizeof(CQZIndustryEventData) == 28);
static_assert(offsetof(CQZIndustryEventData, value20) == 20);
static_assert(offsetof(CQZIndustryEventData, value24) == 24);
static_assert(sizeof(CQZInfrastructureEventData) == 28);
static_assert(offsetof(CQZInfrastructureEventData, int20) == 20);
static_assert(offsetof(CQZInfrastructureEventData, float24) == 24);
static_assert(sizeof(CQZPopCategoryEventData) == 28);
static_assert(offsetof(CQZPopCategoryEventData, workforce20) == 20);
static_assert(offsetof(CQZPopCategoryEventData, float24) == 24);
static_assert(sizeof(CQZPopComplexEventData) == 44);
static_assert(offsetof(CQZPopComplexEventData, token20) == 20);
static_assert(offsetof(CQZPopComplexEventData, token24) == 24);
static_assert(offsetof(CQZPopComplexEventData, float28) == 28);
static_assert(offsetof(CQZPopComplexEventData, float32) == 32);
static_assert(offsetof(CQZPopComplexEventData, int36) == 36);
static_assert(offsetof(CQZPopComplexEventData, int40) == 40);
static_assert(sizeof(CQZPopEventData) == 36);
static_assert(offsetof(CQZPopEventData, id20) == 20);
static_assert(offsetof(CQZPopEventData, id28) == 28);
static_assert(sizeof(CQZPopIdeologyEventData) == 28);
static_assert(offsetof(CQZPopIdeologyEventData, ideology20) == 20);
static_assert(offsetof(CQZPopIdeologyEventData, float24) == 24);
static_assert(sizeof(CQZProjectEventData) == 36);
static_assert(offsetof(CQZProjectEventData, id20) == 20);
static_assert(offsetof(CQZProjectEventData, id28) == 28);
static_assert(sizeof(CQZProvinceIncomeData) == 24);
static_assert(offsetof(CQZProvinceIncomeData, float20) == 20);
static_assert(sizeof(CQZProvinceKeypointsData) == 28);
static_assert(offsetof(CQZProvinceKeypointsData, int20) == 20);
static_assert(offsetof(CQZProvinceKeypointsData, int24) == 24);
static_assert(sizeof(CQZProvinceProjectEventData) == 40);
static_assert(offsetof(CQZProvinceProjectEventData, project20) == 20);
static_assert(offsetof(CQZProvinceProjectEventData, province) == 24);
static_assert(offsetof(CQZProvinceProjectEventData, country32) == 32);
static_assert(offsetof(CQZProvinceProjectEventData, flag36) == 36);
static_assert(sizeof(CQZSplitPopEventData) == 36);
static_assert(offsetof(CQZSplitPopEventData, id20) == 20);
static_assert(offsetof(CQZSplitPopEventData, id28) == 28);
static_assert(sizeof(CQZStartProjectEventData) == 48);
static_assert(offsetof(CQZStartProjectEventData, id20) == 20);
static_assert(offsetof(CQZStartProjectEventData, id28) == 28);
static_assert(offsetof(CQZStartProjectEventData, id36) == 36);
// Another one-byte field after this one would land at 45 and leave the size at 48, so the existing
// checks would still pass. A new field needs its own offset check.
static_assert(offsetof(CQZStartProjectEventData, flag44) == 44);
#pragma GCC diagnostic pop

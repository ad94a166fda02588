/*
 * Checks how country events store their constructor arguments and in which order the fields are
 * packed for the wire. Most tests build an event, write the expected payload by hand with the Put
 * helpers and compare it with the packed event. Packed adds the length, code and target around a
 * payload, while Payload takes the fields of the event alone out of a packed one. Conversions made
 * on the way in, such as cutting a name or truncating a float, are checked on the stored record or
 * through the payload.
 */
#include "events/event_classes_country.h"
#include "military/leader.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(CountryRecords, MoneyIsAPlainFloat)
{
    CQZMoneyEvent money(CQZEVT_GAIN_MONEY, StaticID(3, 2), -12.5f);
    Bytes payload;
    PutFloat(payload, -12.5f);
    // The length 26 is 2 for itself, 20 for the base record and 4 for the float; 79 is the event's
    // code.
    EXPECT_EQ(Pack(money), Packed(26, 79, CQZID(3, 2), payload));
}

TEST(CountryRecords, NewLeaderCarriesEverythingToBuildIt)
{
    // Longer than the record can hold: of the 70 letters the first 63 are expected on the wire.
    const std::string name(70, 'L');
    CQZLeader made;
    made._nPersonality = 2;
    made._nBackground = 3;
    made._nCategory = 1;
    made.Create(CQZID(4712, 90));
    made.SetName(name.c_str());
    made._DeathDate = CDate(4, 5, 1880);
    made._StartDate = CDate(0, 0, 1836);
    CQZCreateLeaderEvent leader(CQZEVT_CREATE_LEADER, StaticID(3, 5), &made);
    EXPECT_EQ(leader.GetRecord()->category, 1); // an admiral
    Bytes payload;
    Put32(payload, 2);
    Put32(payload, 3);
    Put32(payload, 1);
    PutId(payload, CQZID(4712, 90));
    PutText(payload, name.substr(0, 63));
    PutDate(payload, 4, 5, 1880);
    PutDate(payload, 0, 0, 1836);
    EXPECT_EQ(Payload(Pack(leader)), payload);
}

TEST(CountryRecords, PriceVectorTravelsWithoutItsClassPointer)
{
    float price[52];
    for (int i = 0; i < 52; ++i)
        price[i] = static_cast<float>(i) + 0.5f;
    CQZPriceEvent event(CQZEVT_BUY_AT_WORLD_PRICES, INVESTMENT_SERVER, CQZID(3, 7), price);
    // A marker in the slot that is not sent: if packing included it, the payload would be four
    // bytes longer and the prices would shift.
    event.GetRecord()->price.unused = 0xDEADBEEF;
    Bytes payload;
    PutId(payload, CQZID(3, 7));
    for (float value : price)
        PutFloat(payload, value);
    EXPECT_EQ(Payload(Pack(event)), payload);
    // An identity packs into 6 bytes, 2 for the kind and 4 for the number without the padding
    // between them, followed by 52 floats of 4 bytes, 214 in all.
    EXPECT_EQ(payload.size(), 6u + 208);
}

TEST(CountryRecords, NewModelTruncatesTowardZero)
{
    struct Case {
        float value;
        int32_t stored;
    };
    // Beyond plain truncation, values outside the 32-bit range stop at its nearest end and NaN
    // becomes 0. A bare cast from float to int is undefined in C++ for these last three, so the
    // event has to check before converting.
    const Case cases[] = {{2.9f, 2},          {-2.9f, -2},         {0.0f, 0},
                          {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        CQZNewModelEvent model(CQZEVT_NEW_MODEL, CQZID(3, 1), static_cast<TARQDivisionType>(4),
                               c.value);
        EXPECT_EQ(model.GetRecord()->int20, c.stored) << c.value;
        EXPECT_EQ(model.GetRecord()->divisionType24, 4);
    }
}

TEST(CountryRecords, ModifiersStoreTheirFloatFirst)
{
    CQZProductionModifierEvent production(CQZEVT_PRODUCTION_MODIFIER, CQZID(3, 1),
                                          static_cast<QZBuildingType>(11), 0.75f);
    Bytes payload;
    // The constructor takes the building type before the factor, but the factor lies first in the
    // record, at offset 20 right after the base record, and packing follows the record.
    PutFloat(payload, 0.75f);
    Put32(payload, 11);
    EXPECT_EQ(Payload(Pack(production)), payload);
    CQZResearchModifierEvent research(CQZEVT_RESEARCH_COST_MODIFIER, CQZID(3, 1), 3, 0.5f);
    EXPECT_EQ(research.GetRecord()->float20, 0.5f);
    EXPECT_EQ(research.GetRecord()->int24, 3);
}

TEST(CountryRecords, TradeDealSendsItsLastArgumentFirst)
{
    CQZTradeDealEvent deal(CQZEVT_SET_TRADE_DEAL, INVESTMENT_SERVER, CQZID(3, 2),
                           static_cast<CQZResource>(9), true, 1.0f, 2.0f, 3.0f);
    // The three floats are stored back to front: the first argument at offset 44, the last at 36.
    // Packing goes by rising offset, so 3, 2, 1 is sent for the arguments 1, 2, 3.
    EXPECT_EQ(deal.GetRecord()->float44, 1.0f);
    EXPECT_EQ(deal.GetRecord()->float40, 2.0f);
    EXPECT_EQ(deal.GetRecord()->float36, 3.0f);
    Bytes payload;
    PutId(payload, CQZID(3, 2));
    Put32(payload, 9);
    Put8(payload, 1);
    PutFloat(payload, 3.0f);
    PutFloat(payload, 2.0f);
    PutFloat(payload, 1.0f);
    EXPECT_EQ(Payload(Pack(deal)), payload);
}

TEST(CountryRecords, ModifierChangeFixesItsCode)
{
    CQZChangeModifierEvent change(StaticID(3, 3), 7, CDate(2, 3, 1845));
    // The constructor takes no code, so the class itself must supply 120.
    EXPECT_EQ(change.GetType(), 120);
    EXPECT_EQ(change.GetTarget(), CQZID(3, 3));
    Bytes payload;
    Put32(payload, 7);
    PutDate(payload, 2, 3, 1845);
    EXPECT_EQ(Payload(Pack(change)), payload);
}

} // namespace

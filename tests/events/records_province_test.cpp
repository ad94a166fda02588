/*
 * Checks province, population and colony events against payloads written by hand in wire order.
 * Several constructors take their arguments in another order than the record sends them, so
 * neighbouring values differ to make a swap visible. The colony test goes through Receive instead,
 * because two event classes share one type there and both must be rebuilt correctly.
 */
#include "events/event_classes_general.h"
#include "events/event_classes_province.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProvinceRecords, PopChangeSendsItsSecondIntegerFirst)
{
    // The last two arguments are stored crosswise: 7 goes to int40 and 8 to int36, so 8 leaves
    // first.
    CQZPopComplexEvent pops(CQZEVT_CONVERT_POP_TYPE, CQZID(3, 1), 1200, 1201, 0.5f, 1.5f, 7, 8);
    EXPECT_EQ(pops.GetRecord()->int40, 7);
    EXPECT_EQ(pops.GetRecord()->int36, 8);
    Bytes payload;
    Put32(payload, 1200);
    Put32(payload, 1201);
    PutFloat(payload, 0.5f);
    PutFloat(payload, 1.5f);
    Put32(payload, 8);
    Put32(payload, 7);
    EXPECT_EQ(Pack(pops), Packed(46, 332, CQZID(3, 1), payload));
}

TEST(ProvinceRecords, ProvinceProjectStoresItsKindBeforeTheIdentity)
{
    // The identity comes before the kind in the arguments, but the payload starts with the kind,
    // 2.
    CQZProvinceProjectEvent project(CQZEVT_START_PROVINCE_PROJECT, INVESTMENT_SERVER, CQZID(4, 300),
                                    static_cast<CQZProvinceProject>(2), 17, true);
    Bytes payload;
    Put32(payload, 2);
    PutId(payload, CQZID(4, 300));
    Put32(payload, 17);
    Put8(payload, 1);
    EXPECT_EQ(Payload(Pack(project)), payload);
}

TEST(ProvinceRecords, DevelopmentCutsItsName)
{
    // At 64 characters the name is one longer than the 63 that are sent, the shortest length that
    // gets cut.
    const std::string name(64, 'd');
    CQZDevelopmentEvent development(
        CQZEVT_START_DEVELOPMENT, INVESTMENT_SERVER, CQZID(3, 1), CQZID(4, 2),
        static_cast<TARQDivisionType>(3), static_cast<TARQDivisionExtra>(4), 5, CDate(6, 7, 1870),
        name.c_str(), 9, static_cast<QZCultureType>(10), static_cast<QZDivisionQuality>(11));
    Bytes payload;
    PutId(payload, CQZID(3, 1));
    PutId(payload, CQZID(4, 2));
    // The culture 10 and quality 11 are the last arguments but leave with the other integers,
    // before the date. The 9 given ahead of them goes last, after the name.
    for (uint32_t value : {3u, 4u, 5u, 10u, 11u})
        Put32(payload, value);
    PutDate(payload, 6, 7, 1870);
    PutText(payload, name.substr(0, 63));
    Put32(payload, 9);
    EXPECT_EQ(Payload(Pack(development)), payload);
}

TEST(ProvinceRecords, LifeRatingCarriesItsTargetTwice)
{
    // The identity is passed once and is expected both as the event's target and in the payload
    // after the rating.
    CQZIncreaseMinimumColonizationLifeRatingEvent rating(
        CQZEVT_INCREASE_MINIMUM_COLONIZATION_LIFE_RATING, CQZID(3, 9), 0.25f);
    Bytes payload;
    PutFloat(payload, 0.25f);
    PutId(payload, CQZID(3, 9));
    EXPECT_EQ(Pack(rating), Packed(34, 458, CQZID(3, 9), payload));
}

TEST(ProvinceRecords, ColonyClaimAndItsExecutionBothArrive)
{
    CQZColonyEvent claim(CQZEVT_CLAIM_COLONY, INVESTMENT_SERVER, StaticID(3, 6),
                         static_cast<QZArea>(44));
    std::unique_ptr<CQZEvent> request = Receive(Pack(claim));
    auto* arrivedClaim = dynamic_cast<CQZColonyEvent*>(request.get());
    ASSERT_NE(arrivedClaim, nullptr);
    EXPECT_EQ(arrivedClaim->GetRecord()->id20, CQZID(3, 6));
    EXPECT_EQ(arrivedClaim->GetRecord()->area28, 44);

    // The execution is built as a province event for the claiming country; the country's
    // handler finds the province number after the base record.
    CQZProvEvent execution(CQZEVT_CLAIM_COLONY, CQZID(3, 6), 2863);
    std::unique_ptr<CQZEvent> executed = Receive(Pack(execution));
    auto* province = dynamic_cast<CQZProvEvent*>(executed.get());
    ASSERT_NE(province, nullptr);
    EXPECT_EQ(province->GetRecord()->province20, 2863);
}

TEST(ProvinceRecords, IncomeChangeGoesToEveryone)
{
    // The constructor takes no target; the event addresses itself to ALLID.
    CQZChangePopIncomeEvent income(CQZEVT_CHANGE_POP_INCOME, 1.25f);
    EXPECT_EQ(income.GetTarget(), ALLID);
    Bytes payload;
    PutFloat(payload, 1.25f);
    EXPECT_EQ(Payload(Pack(income)), payload);
}

} // namespace

/*
 * Checks events whose record ends in a list of varying length: text, flags, provinces, countries
 * or pairs. Each constructor copies its list into the record and sets a count, and the data size
 * and the bytes sent both depend on that count. On the wire the list follows its 16-bit count,
 * after the fixed fields. One test spoils the count after construction to see that a mismatch is
 * sent as an empty list, and others check that received records can be read back.
 */
#include "engine/settings.h"
#include "events/event_classes_variable.h"
#include "military/path.h"
#include "support/province_records.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Fills a CList in one expression, since the event constructors take their lists in that form.
// Values keep the order in which they are written.
template <class T>
struct ListOf {
    explicit ListOf(std::initializer_list<T> values)
    {
        for (T value : values)
            list.Append(value);
    }
    CList<T> list;
};

TEST(VariableRecords, ChatPacksItsTextAsACountedList)
{
    CQZChatEvent chat("abc", 2, ALLFRONTENDS);
    EXPECT_EQ(chat.GetType(), 0);
    // The count covers the terminating zero: three letters and the zero make 4.
    EXPECT_EQ(chat.GetRecord()->count24, 4);
    EXPECT_EQ(chat.GetDataSize(), 34);
    EXPECT_TRUE(chat._bDataIsArray);
    Bytes payload;
    Put32(payload, 2);
    Put16(payload, 4);
    PutText(payload, "abc");
    const Bytes packed = Pack(chat);
    // The size given here is two more than the data size of 34, and neither is the number of bytes
    // sent, which is 28.
    EXPECT_EQ(packed, Packed(36, 0, ALLFRONTENDS, payload));
    EXPECT_EQ(packed.size(), 28u);

    std::unique_ptr<CQZEvent> received = Receive(packed);
    auto* line = dynamic_cast<CQZChatEvent*>(received.get());
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->GetText(), "abc");
    EXPECT_EQ(line->GetDataSize(), 34);
}

TEST(VariableRecords, OptionsAreOneFlagEach)
{
    CList<CParseOption*> none;
    CQZOptionsEvent empty(ALLID, none);
    EXPECT_EQ(empty.GetType(), 277);
    EXPECT_EQ(empty.GetRecord()->count20, 0);
    // Even with no options the record keeps a fixed data size of 26.
    EXPECT_EQ(empty.GetDataSize(), 26);

    CParseOption yes("a", "A", true);
    CParseOption no("b", "B", false);
    // The same option appears twice on purpose: the record holds one flag for each list entry, by
    // position, so the payload is the count 3 followed by 1, 0, 1.
    ListOf<CParseOption*> options{&yes, &no, &yes};
    CQZOptionsEvent three(ALLID, options.list);
    EXPECT_EQ(Payload(Pack(three)), (Bytes{3, 0, 1, 0, 1}));
}

TEST(VariableRecords, MovePathGoesToTheUnit)
{
    test_support::ProvinceRecords records;
    CQZPath provinces;
    for (int number : {12, 1500, 2863})
        provinces.Append(records[number]);
    const DynamicID unit(4712, 8);
    // The unit becomes the target and the unit server the sender, so the path reaches the unit
    // without its identity in the payload.
    CQZUnitMovePathEvent path(unit, true, provinces);
    EXPECT_EQ(path.GetType(), 49);
    EXPECT_EQ(path.GetTarget(), unit);
    EXPECT_EQ(path.GetSender(), UNIT_SERVER);
    EXPECT_EQ(path.GetDataSize(), 44);
    EXPECT_EQ(path.GetProvince(1), 1500);
    Bytes payload;
    PutId(payload, NOID); // the identity at 20 is not filled
    // The true argument is sent as a 16-bit value here, not as a single byte.
    Put16(payload, 1);
    Put16(payload, 3);
    Put16(payload, 12);
    Put16(payload, 1500);
    Put16(payload, 2863);
    EXPECT_EQ(Payload(Pack(path)), payload);
    // The identity takes 6 bytes, the flag 2, the count 2 and the three province numbers 2 each,
    // 16 in all.
    EXPECT_EQ(payload.size(), 6u + 2 + 2 + 6);
}

TEST(VariableRecords, BattleWonCarriesTheOtherSide)
{
    CList<CQZCountryID> nobody;
    // An empty list is valid: the count is 0 and the size is that of the fixed part.
    CQZBattleWonEvent alone(CQZEVT_PROVBATTLEWON, StaticID(3, 4), 100, nobody);
    EXPECT_EQ(alone.GetRecord()->block24.count, 0);
    EXPECT_EQ(alone.GetDataSize(), 34);

    ListOf<CQZCountryID> losers{9, 12};
    CQZBattleWonEvent won(CQZEVT_PROVSIEGEWON, StaticID(3, 4), 100, losers.list);
    Bytes payload;
    Put32(payload, 100);
    // The count takes 16 bits, but each country after it takes 32.
    Put16(payload, 2);
    Put32(payload, 9);
    Put32(payload, 12);
    EXPECT_EQ(Payload(Pack(won)), payload);
}

TEST(VariableRecords, NewCountryCarriesItsProvinces)
{
    ListOf<int> provinces{5, 6};
    CQZCreateCountryEvent country(CQZEVT_CREATE_COUNTRY, CQZID(3, 1), 40, 41, provinces.list, true,
                                  false);
    // Each province adds 4 bytes to a fixed 42, so two give 50.
    EXPECT_EQ(country.GetDataSize(), 4 * 2 + 42);
    Bytes payload;
    Put32(payload, 40);
    Put32(payload, 41);
    Put8(payload, 1);
    Put8(payload, 0);
    // The count follows the two flags, directly before the provinces it counts.
    Put16(payload, 2);
    Put32(payload, 5);
    Put32(payload, 6);
    EXPECT_EQ(Payload(Pack(country)), payload);
}

TEST(VariableRecords, PeaceOfferTravelsInItsOwnOrder)
{
    ListOf<int> provinces{300, 301, 302};
    ListOf<CQZCountryID> countries{7, 8}; // one short: the third province is left out
    CQZCreatePeaceOfferEvent offer(CQZEVT_REQ_CREATE_PEACE_OFFER, DIPLOMACY_SERVER,
                                   DynamicID(4712, 50), DynamicID(4712, 60), 7, 8, provinces.list,
                                   countries.list);
    EXPECT_EQ(offer.GetRecord()->count84, 2);
    // A pair takes 8 bytes and the pairs stop at the shorter list, so the size is 16 + 98 = 114.
    EXPECT_EQ(offer.GetDataSize(), 8 * 2 + 98);
    // The sender fills the rest from the peace offer after construction.
    CQZCreatePeaceOfferEventData* r = offer.GetRecord();
    r->country20 = 7;
    // These fields hold their own position as their value, so the expected payload below shows
    // directly in which order they are sent.
    r->value48 = 48;
    r->value52 = 52;
    r->flag56 = 1;
    r->flag57 = 0;
    // A flag other than 0 or 1 is used on purpose: the 3 goes out as 1.
    r->flag58 = 3;
    r->value60 = 60;
    r->value64 = 64;
    r->value68 = 68;
    r->value72 = 72;
    for (int i = 0; i < 8; ++i)
        r->flags76[i] = static_cast<uint8_t>(i % 2);
    Bytes payload;
    Put32(payload, 7);
    PutId(payload, DynamicID(4712, 50));
    PutId(payload, DynamicID(4712, 60));
    Put32(payload, 7);
    Put32(payload, 8);
    Put8(payload, 1); // the flag at 58
    // The wire does not follow the record's positions here: 52 comes first and 48 next to last,
    // and the flag at 58 has already gone before those at 56 and 57.
    for (uint32_t value : {52u, 68u, 60u, 64u, 48u, 72u})
        Put32(payload, value);
    Put8(payload, 1); // 56
    Put8(payload, 0); // 57
    for (int i = 0; i < 8; ++i)
        Put8(payload, static_cast<uint8_t>(i % 2));
    Put16(payload, 2);
    // Provinces and countries go out interleaved, one pair after the other: 300 with 7, then 301
    // with 8.
    for (uint32_t value : {300u, 7u, 301u, 8u})
        Put32(payload, value);
    EXPECT_EQ(Payload(Pack(offer)), payload);
    EXPECT_EQ(offer.GetPair(1).province, 301);
    EXPECT_EQ(offer.GetPair(1).country, 8);
}

TEST(VariableRecords, ListThatNoLongerMatchesItsRecordIsSentEmpty)
{
    CQZChatEvent chat("abc", 0, ALLID);
    // The record was made for 4 characters, so a count of 200 claims far more than it holds. The
    // data size stays at 34 and the list is sent with count 0, after a message on the error
    // stream.
    chat.GetRecord()->count24 = 200;
    EXPECT_EQ(chat.GetDataSize(), 34);
    // Capturing must start before Pack, which writes the message, and reading the captured text
    // ends it, so the second half starts a new capture.
    testing::internal::CaptureStderr();
    const Bytes packed = Pack(chat);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Trash in list of APPMSG_CHATSTRING\n");
    Bytes payload;
    Put32(payload, 0);
    Put16(payload, 0);
    EXPECT_EQ(Payload(packed), payload);

    CList<CParseOption*> none;
    CQZOptionsEvent options(ALLID, none);
    // The same mismatch in an options event also sends an empty list, but without a message.
    options.GetRecord()->count20 = 9;
    // The data size never claims more than the record holds, so the copy stays in bounds.
    EXPECT_EQ(options.GetDataSize(), 26);
    testing::internal::CaptureStderr();
    const Bytes silent = Pack(options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Payload(silent), (Bytes{0, 0}));
}

TEST(VariableRecords, RecordsFromTheNetworkAreByteArrays)
{
    CQZChatEvent chat("hello", 1, ALLID);
    std::unique_ptr<CQZEvent> received = Receive(Pack(chat));
    auto* line = dynamic_cast<CQZChatEvent*>(received.get());
    ASSERT_NE(line, nullptr);
    // The flag is checked on the received event, whose record was built from network bytes and not
    // by the chat constructor called above.
    EXPECT_TRUE(line->_bDataIsArray);
    EXPECT_STREQ(line->GetText(), "hello");
}

} // namespace

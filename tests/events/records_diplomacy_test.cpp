/*
 * Checks the records of diplomatic events: what is packed and in which order, which country is
 * named as sender, and what survives the way to a receiver. Several records do not travel in the
 * order of their constructor arguments or lose a field, and the expected payloads pin that down.
 * One test writes a whole message out byte by byte and so fixes the framing that the others build
 * with helpers. The invitation test goes the full way, packing one class and receiving another.
 */
#include "events/event_classes_diplomacy.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(DiplomacyRecords, WarCarriesIdentitiesAndCountries)
{
    CQZWarEvent war(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, DynamicID(4712, 10),
                    DynamicID(4712, 11), DynamicID(4713, 12), 5, 40, true);
    Bytes payload;
    PutId(payload, DynamicID(4712, 10));
    PutId(payload, DynamicID(4712, 11));
    PutId(payload, DynamicID(4713, 12));
    Put32(payload, 5);
    Put32(payload, 40);
    Put8(payload, 1);
    // The length counts the record in memory, not the bytes sent. Three identities of 8 bytes, two
    // integers and a flag after the 20-byte base make 53, rounded up to 56 for alignment; 2 for
    // the length itself gives 58. The payload built above has just 27 bytes.
    EXPECT_EQ(Pack(war), Packed(58, 195, DIPLOMACY_SERVER, payload));
    // The sender is not passed in: it is derived from the declaring country 5, with kind 3.
    EXPECT_EQ(war.GetSender(), CQZID(3, 5));
}

TEST(DiplomacyRecords, WarDeclarationExactBytes)
{
    // Code 213, the execution to country 7: the war 4712/10, the alliances 4712/11 and 4713/12,
    // country 5 declares on country 40 and the flag is kept; the record is 56 bytes (length 58).
    CQZWarEvent war(CQZEVT_EXEC_SETUP_WAR, CQZID(3, 7), DynamicID(4712, 10), DynamicID(4712, 11),
                    DynamicID(4713, 12), 5, 40, true);
    // Numbers go low byte first: 0x3A is 58, 0xD5 is 213, and 0x68 0x12 is 0x1268, or 4712.
    // Identities take 6 bytes and the flag a single one, so the message comes to 45 bytes although
    // its length field says 58.
    const Bytes expected = {
        0x3F, 0x3A, 0x00, 0xD5, 0x00, 0x00, 0x00, // start, length 58, code 213
        0x00, 0x00, 0x00, 0x00,                   // undated
        0x03, 0x00, 0x07, 0x00, 0x00, 0x00,       // target: country 7
        0x68, 0x12, 0x0A, 0x00, 0x00, 0x00,       // the war
        0x68, 0x12, 0x0B, 0x00, 0x00, 0x00,       // the declaring side's alliance
        0x69, 0x12, 0x0C, 0x00, 0x00, 0x00,       // the other side's alliance
        0x05, 0x00, 0x00, 0x00,                   // the declarer
        0x28, 0x00, 0x00, 0x00,                   // the country war is declared on
        0x01,                                     // kept
        0x4F,
    };
    EXPECT_EQ(Pack(war), expected);
    // Reads the same values back by field, which ties the positions in the bytes above to their
    // meaning in the record.
    const CQZWarEventData* record = war.GetRecord();
    EXPECT_EQ(record->war, CQZID(4712, 10));
    EXPECT_EQ(record->declaringAlliance, CQZID(4712, 11));
    EXPECT_EQ(record->otherAlliance, CQZID(4713, 12));
    EXPECT_EQ(record->declarer, 5);
    EXPECT_EQ(record->declaredOn, 40);
    EXPECT_EQ(record->keptFlag, 1);
}

TEST(DiplomacyRecords, SendersAreTheActingCountries)
{
    // Of the two countries the first one acts, so the sender is 8 and not 9.
    CQZAnnexationEvent annex(CQZEVT_REQ_SET_ANNEXATION, DIPLOMACY_SERVER, 8, 9);
    EXPECT_EQ(annex.GetSender(), CQZID(3, 8));
    CQZPeaceOfferEvent peace(CQZEVT_REQ_ACCEPT_PEACE, DIPLOMACY_SERVER, DynamicID(4712, 1), 14);
    EXPECT_EQ(peace.GetSender(), CQZID(3, 14));
    CQZAllianceEvent alliance(CQZEVT_REQ_JOIN_ALLIANCE, DIPLOMACY_SERVER, DynamicID(4712, 1), 21);
    EXPECT_EQ(alliance.GetSender(), CQZID(3, 21));
    CQZLeaveWarEvent leave(CQZEVT_LEAVE_WAR, CQZID(3, 1), DynamicID(4712, 1));
    // This constructor receives no acting country, so there is nothing to derive a sender from and
    // it stays NOID.
    EXPECT_EQ(leave.GetSender(), NOID);
}

TEST(DiplomacyRecords, ArraysTravelInterleaved)
{
    int a[5], b[5], c[5], d[5], e[5], f[5];
    int* arrays[6] = {a, b, c, d, e, f};
    for (int array = 0; array < 6; ++array)
        for (int i = 0; i < 5; ++i)
            arrays[array][i] = 10 * array + i;
    CQZDiplomaticEvent trade(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                             static_cast<TARQDiplomacyAction>(1), static_cast<TARQDiplomacyType>(2),
                             3, 4, 0.25f, 8.0f, a, b, c, d, e, f);
    Bytes payload;
    for (uint32_t value : {1u, 2u, 3u, 4u, 0u, 0u}) // 40 before 36, both zero here
        Put32(payload, value);
    // The index is the outer loop: the wire carries the first element of all six arrays, then the
    // second of all six, giving 0, 10, 20, 30, 40, 50, 1, 11 and so on.
    for (int i = 0; i < 5; ++i)
        for (int array = 0; array < 6; ++array)
            Put32(payload, static_cast<uint32_t>(10 * array + i));
    // The two floats come before the arrays in the constructor but last on the wire.
    PutFloat(payload, 0.25f);
    PutFloat(payload, 8.0f);
    EXPECT_EQ(Payload(Pack(trade)), payload);
    // Every 4-byte field of the 172-byte record after the base record: 38 values.
    EXPECT_EQ(payload.size(), 38u * 4);
}

TEST(DiplomacyRecords, ContinentFormSendsZerosForTheArrays)
{
    CQZDiplomaticEvent claim(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                             static_cast<TARQDiplomacyAction>(5), static_cast<TARQDiplomacyType>(6),
                             7, 8, 9, static_cast<QZContinent>(2));
    Bytes payload;
    // The continent 2 is the last argument but is sent ahead of the 9 that precedes it, the same
    // exchange of offsets 40 and 36 as in the array form.
    for (uint32_t value : {5u, 6u, 7u, 8u, 2u, 9u})
        Put32(payload, value);
    // Thirty array elements and the two floats, which this constructor does not receive. A float
    // of 0 has the same bytes as an integer 0, so one loop covers both.
    for (int i = 0; i < 30 + 2; ++i)
        Put32(payload, 0);
    EXPECT_EQ(Payload(Pack(claim)), payload);
}

TEST(DiplomacyRecords, AllianceFlagTravelsAsZero)
{
    CQZAllianceEvent join(CQZEVT_REQ_JOIN_ALLIANCE, DIPLOMACY_SERVER, DynamicID(4712, 3), 21);
    // The constructor has no parameter for the second country, so it is written into the record
    // afterwards.
    join.GetRecord()->otherCountry = 30;
    Bytes payload;
    Put32(payload, 30);
    PutId(payload, DynamicID(4712, 3));
    Put32(payload, 21);
    Put8(payload, 0);
    EXPECT_EQ(Payload(Pack(join)), payload);
}

TEST(DiplomacyRecords, InvitationArrivesAsAllianceEvent)
{
    // Built as an alliance creation, sent with the alliance record's fields, rebuilt as an
    // alliance event: the invitation's flag and second country do not arrive.
    CQZCreateAllianceEvent invite(CQZEVT_REQ_INVITE_ALLIANCE, DIPLOMACY_SERVER, CDate(1, 1, 1860),
                                  DynamicID(4712, 44), 6, true, 19);
    invite.GetRecord()->otherCountry = 12;
    std::unique_ptr<CQZEvent> received = Receive(Pack(invite));
    auto* alliance = dynamic_cast<CQZAllianceEvent*>(received.get());
    // An ASSERT, because the lines below dereference the pointer and a wrong class would leave it
    // null.
    ASSERT_NE(alliance, nullptr);
    EXPECT_EQ(alliance->GetRecord()->otherCountry, 12);
    EXPECT_EQ(alliance->GetRecord()->alliance, DynamicID(4712, 44));
    EXPECT_EQ(alliance->GetRecord()->actingCountry, 6);
    // The alliance fields end before offset 40. What the invitation kept beyond them must read as
    // zero in the rebuilt record, not as leftover memory.
    const unsigned char* bytes = RecordBytes(*alliance);
    for (int at = 40; at < 56; ++at)
        EXPECT_EQ(bytes[at], 0) << at;
}

} // namespace

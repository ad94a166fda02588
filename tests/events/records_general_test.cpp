/*
 * Checks the events shared by the whole game: countries, scenario, settings, players, dates,
 * points and file transfer. Typed constructors must leave an event undated and local, and several
 * of them fix the code or target themselves. The payload tests compare the packed fields with a
 * sequence written by hand, since the order on the wire need not be that of the arguments. Text
 * and file blocks have a fixed capacity, and the tests feed them too much to see where they are
 * cut.
 */
#include "engine/settings.h"
#include "events/event_classes_general.h"
#include "events/int_event.h"
#include "events/timer_event.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GeneralRecords, PlainRecordPacksFieldByField)
{
    CQZTwoCountryEvent event(CQZEVT_FRONTEND_COUNTRY_CHANGE, ALLID, 5, 296, true, false);
    Bytes payload;
    Put32(payload, 5);
    Put32(payload, 296);
    Put8(payload, 1);
    Put8(payload, 0);
    // Two integers and two flags after the 20-byte base make 30, rounded up to 32 in memory; with
    // 2 for the length itself that is 34, although the payload sent has 10 bytes.
    EXPECT_EQ(Pack(event), Packed(34, 21, ALLID, payload));
}

TEST(GeneralRecords, TypedConstructorsLeaveEventsUndatedAndLocal)
{
    CQZCountryEvent country(CQZEVT_ASK_NEW_LEADER, LEADER_SERVER, 7, true);
    CQZWinnerEvent winner(5);
    CQZTaskEvent task(CQZID(4712, 3), static_cast<TARQTask>(9), 2);
    CQZTickResourceEvent tick(CQZID(4712, 4), static_cast<AIResourceType>(1));
    // Going through base pointers lets one loop check four unrelated classes for the same
    // defaults.
    for (const CQZEvent* event : std::vector<const CQZEvent*>{&country, &winner, &task, &tick}) {
        EXPECT_EQ(event->GetDueDate(), CDate(0, 0, 0));
        EXPECT_FALSE(event->_bSendToNetwork);
        EXPECT_TRUE(event->_bProcessLocally);
    }
    // Classes that fix their code and target.
    EXPECT_EQ(winner.GetType(), 75);
    EXPECT_EQ(winner.GetTarget(), ALLID);
    EXPECT_EQ(winner.GetRecord()->winner, 5);
    EXPECT_EQ(task.GetType(), 115);
    EXPECT_EQ(tick.GetType(), 169);
    EXPECT_EQ(CQZSetCountryEvent(1, 2, true).GetTarget(), ALLID);
}

TEST(GeneralRecords, ScenarioOfferCutsItsName)
{
    CQZSetScenarioEvent offer(10, "campaign", 3, 12);
    EXPECT_EQ(offer.GetType(), 2);
    Bytes payload;
    Put32(payload, 10);
    PutText(payload, "campaign");
    Put32(payload, 3);
    Put32(payload, 12);
    EXPECT_EQ(Payload(Pack(offer)), payload);

    CQZSetScenarioEvent longName(1, std::string(300, 'n').c_str(), 0, 0);
    // Of 300 letters 127 are kept. Comparing through std::string also shows that the stored name
    // is terminated right after them.
    EXPECT_EQ(std::string(longName.GetRecord()->fileName), std::string(127, 'n'));
}

TEST(GeneralRecords, OptionsCarryTheSettingsBytesButNotTheLastThree)
{
    CSettings settings;
    CSettingsRecord& record = settings.GetRecord();
    record.aiAggressiveness = 3;
    record.autoAssignLeaders = -2;
    for (int good = 0; good < kSettingsGoods; ++good)
        record.autoTradeGood[good] = static_cast<uint8_t>(good);
    CSettings* saved = gpSettings;
    // The event's constructor takes no argument and reads the settings through this global. It
    // points at the local object just while the event is built and is put back before any check,
    // so a failure cannot leave it dangling.
    gpSettings = &settings;
    CQZSetOptionsEvent options;
    gpSettings = saved;

    EXPECT_EQ(options.GetType(), 6);
    EXPECT_EQ(options.GetTarget(), ALLID);
    Bytes payload;
    Put32(payload, 3);
    // Fourteen settings left at zero lie between the aggressiveness and the leader assignment, so
    // 16 four-byte values come before the goods, which take one byte each.
    for (int i = 1; i < 15; ++i)
        Put32(payload, 0);
    // The negative setting travels as its 32-bit pattern, 0xFFFFFFFE.
    Put32(payload, static_cast<uint32_t>(-2));
    for (int good = 0; good < kSettingsGoods; ++good)
        Put8(payload, static_cast<uint8_t>(good));
    EXPECT_EQ(Payload(Pack(options)), payload);
}

TEST(GeneralRecords, PlayerRowAndDatedRecords)
{
    DPPLAYERSend row{2, 0x1234, 9, "Ann", 0x40, 17, 3};
    CQZSendPlayerEvent player(CQZEVT_PLAYER_DATA, row);
    Bytes payload;
    Put32(payload, 2);
    Put32(payload, 0x1234);
    Put32(payload, 9);
    // The name sits between the numbers in the row and is packed in that place, so the fields
    // after it depend on how text is written.
    PutText(payload, "Ann");
    Put32(payload, 0x40);
    Put32(payload, 17);
    Put32(payload, 3);
    EXPECT_EQ(Payload(Pack(player)), payload);

    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate(4, 5, 1836));
    Bytes date;
    PutDate(date, 4, 5, 1836);
    EXPECT_EQ(Payload(Pack(day)), date);

    CQZSetAllowedToSendDateEvent allowed(CQZEVT_SET_SEND_DATE, CQZID(3, 1), 9, CDate(0, 1, 1840));
    Bytes countryThenDate;
    // The country goes ahead of the date here, whereas the day event above has a date as its
    // entire payload.
    Put32(countryThenDate, 9);
    PutDate(countryThenDate, 0, 1, 1840);
    EXPECT_EQ(Payload(Pack(allowed)), countryThenDate);
}

TEST(GeneralRecords, ValuePointsStoreTheAmountFirst)
{
    CQZVpEvent points(CQZID(3, 4), static_cast<BaseVPSource>(6), 1.5f);
    EXPECT_EQ(points.GetType(), 275);
    Bytes payload;
    // The constructor takes the source before the amount; the record and the wire have them the
    // other way round.
    PutFloat(payload, 1.5f);
    Put32(payload, 6);
    EXPECT_EQ(Payload(Pack(points)), payload);
}

TEST(GeneralRecords, AccessLeavesItsFlagFalse)
{
    CQZAccessEvent access(CQZEVT_ACCESS, CQZID(3, 1), 8);
    // The country takes four bytes and the flag one. This constructor has no flag parameter, so 0
    // must be set explicitly, while the peace event with the same layout carries the 1 it was
    // given.
    EXPECT_EQ(Payload(Pack(access)), (Bytes{8, 0, 0, 0, 0}));
    CQZPeaceEvent peace(CQZEVT_MAKE_PEACE, CQZID(3, 1), 8, true);
    EXPECT_EQ(Payload(Pack(peace)), (Bytes{8, 0, 0, 0, 1}));
}

TEST(GeneralRecords, FileChunkKeepsWithinItsBlock)
{
    std::vector<char> bytes(3000, 'c');
    CQZPacketEvent tooLong(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, bytes.data(), 1, 3000);
    // The block holds 2048 bytes, so a count of 3000 is cut to that. A negative count becomes 0,
    // and nothing is copied from the source.
    EXPECT_EQ(tooLong.GetRecord()->bytesUsed, 2048);
    CQZPacketEvent negative(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, bytes.data(), 1, -5);
    EXPECT_EQ(negative.GetRecord()->bytesUsed, 0);
    EXPECT_EQ(negative.GetRecord()->chunk[0], 0);

    CQZPacketEvent chunk(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, bytes.data(), 4, 10);
    const Bytes packed = Pack(chunk);
    // The whole block is sent even when 10 bytes are in use: 17 for start, length, code, date and
    // target, 2048 for the block, 8 for the row and the count, and 1 for the end make 2074. The
    // ASSERT also guards the step back of nine bytes from the end below.
    ASSERT_EQ(packed.size(), 2074u);
    // After the block: the player's row, then the bytes in use.
    EXPECT_EQ(Bytes(packed.end() - 9, packed.end()), (Bytes{4, 0, 0, 0, 10, 0, 0, 0, kPackedEnd}));
}

TEST(GeneralRecords, InitialPacketAndBootUp)
{
    // 70000 does not fit into 16 bits, so a file size cut to two bytes would show up as 4464.
    CQZInitPacketEvent start(CQZEVT_FILE_TRANSFER_BEGIN, ALLID, 2, 70000);
    Bytes payload;
    Put32(payload, 2);
    Put32(payload, 70000);
    EXPECT_EQ(Payload(Pack(start)), payload);
    CQZBootUpEvent ready(CQZEVT_BOOTUP_READY, 0xFFFFFFFFul);
    EXPECT_EQ(ready.GetTarget(), ALLID);
    // All 32 bits must arrive, so the highest unsigned value is sent as four bytes of 0xFF and not
    // clipped as a signed number would be.
    EXPECT_EQ(Payload(Pack(ready)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

} // namespace

/*
 * Builds military events through their constructors and compares the bytes they send with payloads
 * written out by hand. The expected bytes are put down in wire order, so moving a Put call changes
 * what is tested. Where the constructor's order differs from the record's, or a value is narrowed
 * or cut, the arguments are chosen so that the difference shows. The losses test also sends its
 * bytes back through Receive to check that the right class and fields come out.
 */
#include "events/event_classes_military.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MilitaryRecords, CombatCarriesItsIdentityAndDate)
{
    // The number 0x01020304 has four different bytes, so a dropped or swapped one would show in
    // the comparison.
    CQZCombatEvent combat(CQZEVT_COMBAT_CREATE, CQZID(4, 812), 3, DynamicID(4713, 0x01020304),
                          CDate(1, 2, 1850));
    Bytes payload;
    Put32(payload, 3);
    PutId(payload, CQZID(4713, 0x01020304));
    PutDate(payload, 1, 2, 1850);
    EXPECT_EQ(Pack(combat), Packed(42, 28, CQZID(4, 812), payload));
}

TEST(MilitaryRecords, UnitMoveCutsItsIntegerTo16Bits)
{
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464, which is what both the record and the
    // wire hold.
    CQZUnitMoveEvent move(CQZEVT_UNITMOVE, DynamicID(4712, 1), 70000, DynamicID(4712, 2));
    EXPECT_EQ(move.GetRecord()->short20, 4464);
    Bytes payload;
    Put16(payload, 4464);
    PutId(payload, DynamicID(4712, 2));
    EXPECT_EQ(Payload(Pack(move)), payload);
}

TEST(MilitaryRecords, RevoltSendsTheCultureFirst)
{
    // The culture is the last argument but leads the payload: 7, then 5 and 6, each as four bytes
    // with the low byte first.
    CQZUnitRevoltEvent revolt(CQZEVT_UNIT_REVOLT, CQZID(3, 2), 5, 6, static_cast<QZCultureType>(7));
    EXPECT_EQ(Payload(Pack(revolt)), (Bytes{7, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
}

TEST(MilitaryRecords, DivisionLossesSendTheirIdentityTwice)
{
    const CQZID other(4714, 77);
    // The constructor is given the second identity once and stores it in both id60 and id80, so it
    // goes out before the flag and again after the two floats.
    CQZDivisionLossesEvent losses(DynamicID(4712, 9), 0.5f, 2.0f, other, 12);
    EXPECT_EQ(losses.GetType(), 283);
    Bytes payload;
    PutId(payload, NOID); // the division fields, left at their default
    for (int i = 0; i < 8; ++i)
        Put32(payload, 0); // 28 to 56
    PutId(payload, other); // in the place of the identity at 60
    Put8(payload, 0);      // the flag at 68
    PutFloat(payload, 0.5f);
    PutFloat(payload, 2.0f);
    PutId(payload, other);
    Put32(payload, 12);
    const Bytes packed = Pack(losses);
    EXPECT_EQ(Payload(packed), payload);

    std::unique_ptr<CQZEvent> received = Receive(packed);
    // The cast succeeds just when Receive has rebuilt the event as its own class, so it must be
    // asserted before the record is read.
    auto* arrived = dynamic_cast<CQZDivisionLossesEvent*>(received.get());
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->GetRecord()->id60, other);
    EXPECT_EQ(arrived->GetRecord()->id80, other);
    EXPECT_EQ(arrived->GetRecord()->country88, 12);
}

TEST(MilitaryRecords, UpgradeDivisionSendsItsFlagAsZero)
{
    // No argument sets the flag, yet its byte still belongs to the payload and goes out as 0.
    CQZUpgradeDivisionEvent upgrade(CQZEVT_UPGRADE_DIVISION, StaticID(3, 1), DynamicID(4712, 5));
    Bytes payload;
    PutId(payload, DynamicID(4712, 5));
    Put8(payload, 0);
    EXPECT_EQ(Payload(Pack(upgrade)), payload);
}

TEST(MilitaryRecords, RenameCutsTheNameTo63Characters)
{
    const std::string name(80, 'r');
    CQZRenameObjectEvent rename(CQZEVT_RENAME_OBJECT, StaticID(3, 1), CQZID(4712, 4), name.c_str());
    Bytes payload;
    PutId(payload, CQZID(4712, 4));
    PutText(payload, name.substr(0, 63));
    EXPECT_EQ(Payload(Pack(rename)), payload);
}

TEST(MilitaryRecords, BuildArmyFillsItsFieldsInItsOwnOrder)
{
    // The arguments do not follow the record: the 5 lands in value20 at the front, and the last
    // identity goes to id36, ahead of the order date.
    CQZBuildArmyEvent army(CQZEVT_CREATE_ARMY, StaticID(3, 1), CDate(3, 4, 1840),
                           DynamicID(4712, 1), DynamicID(4712, 2), 5, NOID, CQZID(4, 100));
    const CQZBuildArmyEventData& r = *army.GetRecord();
    EXPECT_EQ(r.orderDate.Get(), CDate(3, 4, 1840));
    EXPECT_EQ(r.id52, DynamicID(4712, 1));
    EXPECT_EQ(r.newArmy, DynamicID(4712, 2));
    EXPECT_EQ(r.value20, 5);
    EXPECT_EQ(r.id68, NOID);
    EXPECT_EQ(r.id36, CQZID(4, 100));
    // On the wire in position order, the build fields first.
    Bytes payload;
    Put32(payload, 5);
    // This integer and the date after it have no constructor argument and go out as zero.
    Put32(payload, 0);
    PutDate(payload, 0, 0, 0);
    PutId(payload, CQZID(4, 100));
    PutDate(payload, 3, 4, 1840);
    PutId(payload, DynamicID(4712, 1));
    PutId(payload, DynamicID(4712, 2));
    PutId(payload, NOID);
    EXPECT_EQ(Payload(Pack(army)), payload);
}

TEST(MilitaryRecords, MoveOrderGoesToTheUnitServer)
{
    // The unit is the first argument but not the target: it travels in the payload, while the
    // event itself is addressed to the unit server.
    CQZUnitMoveAddDestEvent order(DynamicID(4712, 3), 2001, CDate(5, 6, 1855), true);
    EXPECT_EQ(order.GetType(), 50);
    EXPECT_EQ(order.GetTarget(), UNIT_SERVER);
    Bytes payload;
    PutId(payload, DynamicID(4712, 3));
    Put16(payload, 2001);
    Put8(payload, 1);
    PutDate(payload, 5, 6, 1855);
    EXPECT_EQ(Payload(Pack(order)), payload);
    // 65537 is cut to 16 bits as well: 65537 - 65536 = 1.
    CQZUnitServerMoveUpdateEvent update(DynamicID(4712, 3), 65537);
    EXPECT_EQ(update.GetTarget(), UNIT_SERVER);
    EXPECT_EQ(update.GetRecord()->short28, 1);
}

} // namespace

/*
 * Checks the two-field identities of the game's objects, a 16-bit kind with a 32-bit number, and
 * the static counter that hands out new ones. The first tests cover constants, conversion, hashing
 * and dated identities. The rest go through CIdentity, where TotalInit with NOID picks the kind
 * from the player number and GetRandomID then counts up from 1. That state is static, so the
 * fixture clears it after each of its tests.
 */
#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/object_id.h"

#include "printers.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectID, WellKnownIdentities)
{
    struct Case {
        CQZID id;
        unsigned kind;
        unsigned number;
    };
    const Case cases[] = {
        {NOID, 0, 0},
        {ALLID, 65535, 0xFFFFFFFF},
        {ALLFRONTENDS, 1, 0xFFFFFFFF},
        {ALLCOUNTRIES, 3, 0xFFFFFFFF},
        {ALLSERVER, 2, 0xFFFFFFFF},
        {BASIC_SERVER, 2, 1},
        {COMBAT_SERVER, 2, 2},
        {UNIT_SERVER, 2, 3},
        {COT_SERVER, 2, 4},
        {LEADER_SERVER, 2, 5},
        {INVESTMENT_SERVER, 2, 6},
        {EVENT_SERVER, 2, 7},
        {NATIVE_SERVER, 2, 8},
        {DIPLOMACY_SERVER, 2, 9},
        {BASIC_CLIENT, 8, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id.type, c.kind);
        EXPECT_EQ(c.id.number, c.number);
    }
    // Despite its prefix this is one identity, {2, 2}, not a wildcard with the number 0xFFFFFFFF.
    EXPECT_EQ(ALLCOMBATS, COMBAT_SERVER);
    EXPECT_EQ(CQZID(-1, -1), ALLID);
    EXPECT_NE(CQZID(2, 1), CQZID(2, 2));
    EXPECT_NE(CQZID(1, 2), CQZID(2, 2));
}

TEST(ObjectID, FlavoursConvertByCopyingBothFields)
{
    const CQZID id(4715, 12);
    const DynamicID dynamic = id;
    const StaticID fixed = dynamic;
    EXPECT_EQ(CQZID(fixed), id);
    EXPECT_EQ(sizeof(DynamicID), sizeof(CQZID));
    EXPECT_EQ(sizeof(StaticID), sizeof(CQZID));
}

TEST(ObjectID, HashIsKindShiftedPlusNumberWrappingIn32Bits)
{
    // A bucket count of 0 asks for the whole hash, without a remainder.
    EXPECT_EQ(CQZID(4712, 1).GetHashValue(0), 4712ul * 65536 + 1);
    EXPECT_EQ(ALLID.GetHashValue(0), 0xFFFEFFFFul); // 0xFFFF0000 + 0xFFFFFFFF wraps
    EXPECT_EQ(CQZID(4712, 1).GetHashValue(8191), CQZID(4712, 8192).GetHashValue(8191));
    EXPECT_EQ(CQZID(4712, 1).GetHashValue(8191), (4712ul * 65536 + 1) % 8191);
}

TEST(ObjectID, TimeIdentitiesDifferByDate)
{
    const CQZID id(4713, 3);
    const CQZTimeID a(CDate(1, 2, 1850), id);
    const CQZTimeID b(CDate(2, 2, 1850), id);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CQZTimeID(CDate(1, 2, 1850), id));
    EXPECT_FALSE(a == CQZTimeID(CDate(1, 2, 1850), CQZID(4714, 3)));
    EXPECT_FALSE(a == CQZTimeID(CDate(1, 2, 1850), CQZID(4713, 4)));
    EXPECT_EQ(a.type, 4713);
    EXPECT_EQ(a.number, 3u);
}

class Minting : public testing::Test {
protected:
    void TearDown() override { CIdentity::TotalCleanup(); }
};

TEST_F(Minting, PlayerTwoMints4714FromOneUpWhicheverFlavourIsAsked)
{
    CIdentity::TotalInit(NOID, 2);
    // The kind is 4712 plus the player number, and GetRandomID is sequential, not random; both
    // ways of asking draw on the same counter.
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4714, 1));
    EXPECT_EQ(CQZDynamicObject::GetUniqueDynamicID(), CQZID(4714, 2));
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4714, 3));
}

TEST_F(Minting, ALoadedHeaderResumesOnlyThisMachinesKind)
{
    CIdentity::TotalInit(NOID, 2);
    // Player 2 mints kind 4714, so the headers for 4712 and 4716 are passed over, and the 90
    // arriving last does not disturb the 7.
    CIdentity::TotalInit(CQZID(4712, 40), 0);
    CIdentity::TotalInit(CQZID(4714, 7), 0);
    CIdentity::TotalInit(CQZID(4716, 90), 0);
    EXPECT_EQ(CIdentity::CurrentID, CQZID(4714, 7));
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4714, 8));
}

TEST_F(Minting, ANewGameRestartsTheCounter)
{
    CIdentity::TotalInit(NOID, 0);
    CIdentity::GetRandomID();
    CIdentity::GetRandomID();
    CIdentity::TotalInit(NOID, 1);
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4713, 1));
    CIdentity::TotalCleanup();
    EXPECT_EQ(CIdentity::CurrentID, NOID);
    EXPECT_FALSE(CIdentity::_bIsInited);
}

TEST_F(Minting, TheCounterWrapsWithoutNotice)
{
    CIdentity::TotalInit(NOID, 0);
    // Puts the counter at its top value, so the next number is 0xFFFFFFFF + 1, which wraps to 0.
    CIdentity::TotalInit(CQZID(4712, 0xFFFFFFFF), 0);
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4712, 0));
}

} // namespace

/*
 * Checks which provinces the local player sees once GenerateFogOfWar has run. The fixture clears
 * all ownership on a generated map, makes the player, an enemy and an ally, and picks four
 * provinces: our own, one beside it, one two steps away and one remote from both. The tests change
 * owners, armies, relations or the map's colour coding, compute the fog and then read each
 * province's _bViewable flag. That flag keeps its last value until the fog is computed again.
 */
#include "map_world_fixture.h"

#include "engine/timer.h"
#include "events/generic_event.h"
#include "mapscreen/cheats.h"
#include "mapscreen/player_view.h"
#include "military/unit.h"
#include "support/determinism.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kEnemy = 6;
constexpr CQZCountryID kAlly = 7;

// What the local player sees of the sample world.
class FogOfWar : public GeneratedMap {
protected:
    void SetUp() override
    {
        GeneratedMap::SetUp();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(1, 1, 1836);
        // Owners from the generated map would open up provinces of their own, so a test starts
        // with nobody owning anything.
        for (int n = 0; n < kProvinceCount; ++n) {
            P(n)._nOwner = 0;
            P(n)._nController = 0;
        }
        // Control is set before the country is made, because the object made for kMe is used as a
        // CQZPlayer just below.
        gCountryControl[kMe] = kControlLocal;
        SetGameView(&gPlayerView);
        me = static_cast<CQZPlayer*>(MakeCountry(kMe));
        enemy = MakeCountry(kEnemy);
        ally = MakeCountry(kAlly);
        me->_pDiplomacy->_Relations[kAlly]._bAllied = true;
        CGameMapBase::MapMode.coding = 0;

        own = Find({3});
        // A land province two steps from ours and one from its neighbour.
        for (int near : Neighbours(own))
            for (int next : Neighbours(near))
                if (far == 0 && next != own && !IsNeighbour(own, next) && P(next).IsLand())
                    far = next;
        ASSERT_GT(far, 0);
        // Taking the first neighbour needs a table that is not empty; far was found through these
        // neighbours, so there is at least one.
        beside = Neighbours(own).front();
        Own(own, kMe);
        // Somewhere nothing of ours comes near.
        remote = Remote();
        ASSERT_GT(remote, 0);
    }
    void TearDown() override
    {
        // The cheat flag is static, and left on it would put everything in sight for the next
        // test.
        CQZCheats::_isNoFOW = false;
        gCountryControl[kMe] = kControlComputer;
        GeneratedMap::TearDown();
        SetGameView(nullptr);
    }

    static std::vector<int> Neighbours(int n)
    {
        std::vector<int> found;
        const CProvince& p = P(n);
        for (int i = 0; i < p._nNeighborTableSize; ++i)
            found.push_back(p._pNeighbors[i].province);
        return found;
    }
    // Looks only in the neighbour table of a, so the order of the arguments matters if the tables
    // are not symmetrical.
    static bool IsNeighbour(int a, int b)
    {
        for (int n : Neighbours(a))
            if (n == b)
                return true;
        return false;
    }
    // Without a controller the owner holds the province itself; naming another country makes it
    // occupied.
    static void Own(int n, CQZCountryID owner, CQZCountryID controller = -1)
    {
        P(n)._nOwner = owner;
        P(n)._nController = controller < 0 ? owner : controller;
    }
    // A land province with land neighbours only, none of them near ours.
    int Remote() const
    {
        for (int n = kProvinceCount - 1; n > 0; --n) {
            if (!P(n).IsLand() || n == own || IsNeighbour(own, n) || IsNeighbour(far, n) ||
                n == far || Neighbours(n).empty())
                continue;
            // The neighbours are tested as well, so an army here lights up neither our province,
            // nor those around it, nor far.
            bool apart = true;
            for (int next : Neighbours(n))
                apart = apart && next != own && !IsNeighbour(own, next) && next != far;
            if (apart)
                return n;
        }
        // Zero means that no province fits, and SetUp stops on it.
        return 0;
    }
    // The unit joins its owner's list before it is placed. Placing it also asks for a fog refresh,
    // but the flags change only when the fog is computed.
    CQZLandUnit* Army(CQZCountry* owner, int province)
    {
        auto* unit = new CQZLandUnit();
        unit->_nOwner = owner->GetNumber();
        owner->_UnitList.Append(unit);
        unit->SetInProvince(province);
        return unit;
    }
    static bool Seen(int n) { return P(n)._bViewable; }
    static int SeenCount()
    {
        int count = 0;
        for (int n = 0; n < kProvinceCount; ++n)
            count += Seen(n) ? 1 : 0;
        return count;
    }

    CQZPlayer* me = nullptr;
    CQZCountry* enemy = nullptr;
    CQZCountry* ally = nullptr;
    int own = 0;
    int beside = 0;
    int far = 0;
    int remote = 0;
};

TEST_F(FogOfWar, TheColourCodingDecidesWhatIsComputedAndWhatIsAllInSight)
{
    Own(remote, kAlly);
    struct Case {
        int coding;
        bool cheat;
        // own, beside, two steps away, the ally's province, everything.
        bool own, beside, far, allied, all;
    };
    // Codings 0, 1, 4 and 11 compute the fog with the ally's provinces in sight, and 10 computes
    // it without them. Codings 2, 3, 5 and 9 show everything, as does the cheat under any coding
    // tried.
    const Case cases[] = {
        {0, false, true, true, false, true, false},   {1, false, true, true, false, true, false},
        {4, false, true, true, false, true, false},   {11, false, true, true, false, true, false},
        {10, false, true, true, false, false, false}, {2, false, true, true, true, true, true},
        {3, false, true, true, true, true, true},     {5, false, true, true, true, true, true},
        {9, false, true, true, true, true, true},     {0, true, true, true, true, true, true},
        {10, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        CGameMapBase::MapMode.coding = c.coding;
        CQZCheats::_isNoFOW = c.cheat;
        me->GenerateFogOfWar();
        const std::string at = "coding " + std::to_string(c.coding) + (c.cheat ? " cheat" : "");
        EXPECT_EQ(Seen(own), c.own) << at;
        EXPECT_EQ(Seen(beside), c.beside) << at;
        EXPECT_EQ(Seen(far), c.far) << at;
        EXPECT_EQ(Seen(remote), c.allied) << at;
        EXPECT_EQ(SeenCount() == kProvinceCount, c.all) << at;
        // The fog is the drawing's texture bit too.
        EXPECT_EQ((P(far)._nTexture & 0x20) == 0, c.far) << at;
    }
}

TEST_F(FogOfWar, AnAlliedProvinceInEnemyHandsIsSeenWithoutItsNeighbours)
{
    // The ally owns the province and the enemy controls it: either an allied owner or an allied
    // controller is enough to see it, but its neighbours stay dark.
    Own(remote, kAlly, kEnemy);
    me->GenerateFogOfWar();
    EXPECT_TRUE(Seen(remote));
    for (int n : Neighbours(remote))
        EXPECT_FALSE(Seen(n)) << n;
    // Held by an ally, an enemy's province is seen as well.
    Own(remote, kEnemy, kAlly);
    me->GenerateFogOfWar();
    EXPECT_TRUE(Seen(remote));
    // The same province now has the enemy on both sides and must go dark again, so each
    // computation also clears old sight.
    Own(remote, kEnemy);
    me->GenerateFogOfWar();
    EXPECT_FALSE(Seen(remote));
}

TEST_F(FogOfWar, UnitsUnderOurCommandRevealTheirSurroundingsLikeOurOwn)
{
    // An enemy army reveals nothing, not even the province it stands in. It stays there, so what
    // is seen later comes from the other armies.
    Army(enemy, remote);
    me->GenerateFogOfWar();
    EXPECT_FALSE(Seen(remote));

    // Our own army, and then the army of a country that gave us the command.
    for (CQZCountry* country : {static_cast<CQZCountry*>(me), ally}) {
        CQZLandUnit* army = Army(country, remote);
        if (country == ally)
            ally->_bControl[kMe] = 1;
        me->GenerateFogOfWar();
        EXPECT_TRUE(Seen(remote));
        for (int n : Neighbours(remote))
            EXPECT_TRUE(Seen(n)) << n;
        // Taken off the map and out of its owner's list before being deleted, so that neither
        // keeps a pointer to it and the next country starts in the dark.
        army->SetInProvince(0);
        country->_UnitList.Remove(army);
        delete army;
    }
    // A war ally's armies show their surroundings too.
    Army(enemy, far);
    me->_pDiplomacy->_Relations[kEnemy]._bCoBelligerent = true;
    me->GenerateFogOfWar();
    EXPECT_TRUE(Seen(far));
    for (int n : Neighbours(far))
        EXPECT_TRUE(Seen(n)) << n;
}

TEST_F(FogOfWar, RequestsWithinOneTickComputeOnceOnTheTick)
{
    me->GenerateFogOfWar();
    ASSERT_FALSE(Seen(remote));
    CQZLandUnit* army = Army(me, remote);
    for (int i = 0; i < 3; ++i)
        me->RefreshFogOfWar();
    // Three requests and still no sight: a request only marks the fog as out of date, and the tick
    // does the work.
    EXPECT_FALSE(Seen(remote));
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    me->Update(&tick);
    EXPECT_FALSE(me->_bFogDirty);
    EXPECT_TRUE(Seen(remote));
    // Without a request the next tick leaves the flags alone. (Moving a unit asks for one.)
    me->_UnitList.Remove(army);
    // Lifted straight out of both lists, since moving it in the normal way would request a refresh
    // and spoil the check that follows.
    P(remote)._Units.Remove(army);
    CQZGenericEvent next(CQZEVT_TIMER_TICK_LOOP, ALLID);
    me->Update(&next);
    EXPECT_TRUE(Seen(remote));
    me->RefreshFogOfWar();
    me->Update(&next);
    EXPECT_FALSE(Seen(remote));
    // The unit goes back into both lists, so that it belongs to its owner again when the test
    // ends.
    me->_UnitList.Append(army);
    P(remote)._Units.Append(army);
}

TEST_F(FogOfWar, TheFogIsThisMachinesAloneAndNoSaveCarriesIt)
{
    Army(me, remote);
    // Saved after the army is placed, as the army itself belongs in a save; only the fog differs
    // between the two saves.
    const std::string before = determinism::SaveGame();
    me->GenerateFogOfWar();
    // Proves that the fog did change, without which equal saves would show nothing.
    ASSERT_TRUE(Seen(remote));
    EXPECT_EQ(determinism::SaveGame(), before);
}

} // namespace

/*
 * Checks how a country raises, reinforces, pools and loses its divisions, units and leaders, and
 * what passes on when it is annexed. A typical test creates divisions for us_, joins some to an
 * army or fleet, then calls the country directly or sends it an event, and reads the resulting
 * fields. Countries, provinces, division templates, gGlobal and the event scheduler are reached
 * through global state, so a test that alters a template or lends a province a pop undoes this
 * before it ends. A country has to stand in CQZCountry::_pCountry before provinces or events refer
 * to it by number.
 */
#include "country/country.h"
#include "engine/global.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "support/event_world.h"
#include "support/forces.h"
#include "world/culture.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace forces_test;

TEST_F(Forces, NewShipsGivePrestigeAndScrapOneOldShip)
{
    // Two ships of type 18 are joined so that the count tells the outcomes apart: 1 left means one
    // was scrapped, 2 would mean none and 0 both.
    CQZNavalUnit& fleet = Build<CQZNavalUnit>(6);
    Join(fleet, Create(18));
    Join(fleet, Create(18));
    const float before = us_->_vPrestige;
    Create(16); // a dreadnought: no prestige, and a scrapped ship costs none
    EXPECT_EQ(Count(fleet, 18), 1);
    EXPECT_EQ(us_->_vPrestige, before);
    Create(4); // a battleship: no man-of-war to scrap
    // The dreadnought left prestige at its old value, so the whole difference of 2 comes from the
    // battleship.
    EXPECT_EQ(us_->_vPrestige, before + 2.0f);
    EXPECT_EQ(Count(fleet, 18), 1);
}

TEST_F(Forces, KillingRefundsTheTemplatesMenByTheFlag)
{
    const float men = CQZCountry::FindTemplate(DIV_INFANTRY, 0)->_Cost._vManpower;
    for (const bool flag : {false, true}) {
        // Zeroed on each pass so that the reading after the kill is the refund alone. Otherwise
        // the half refund of the first pass would add to the full one of the second.
        us_->_vManpower = 0;
        CDivision& division = Create(0);
        division._vStrength = 100;
        us_->KillDivision(&division, flag);
        EXPECT_FLOAT_EQ(us_->_vManpower, flag ? men : men / 2) << flag;
        // The division has left the country's list, so the reference to it must not be used from
        // here on.
        EXPECT_TRUE(us_->_Divisions.empty());
    }
}

TEST_F(Forces, RemovedDivisionsWaitInThePool)
{
    CQZNavalUnit& fleet = Build<CQZNavalUnit>(6);
    CDivision& ship = Create(20);
    CQZLandUnit& army = Build<CQZLandUnit>();
    CDivision& infantry = Create(0);
    Join(fleet, ship);
    Join(army, infantry);
    // The ship is damaged by 10 first; at full strength the later check could not show that the
    // pool restores it.
    ship._vStrength = ship.GetMaxStrength() - 10;
    us_->RemoveDivision(&ship);
    us_->RemoveDivision(&infantry);
    // The current date is copied before days are added, because GetCurrentDate gives a pointer to
    // the game's own date. The ship is due back after 11 days, the infantry after 3.
    CDate naval = *CQZGame::GetCurrentDate();
    naval.AddDays(11);
    CDate land = *CQZGame::GetCurrentDate();
    land.AddDays(3);
    EXPECT_EQ(ship._Date, naval);
    EXPECT_EQ(ship._vStrength, ship.GetMaxStrength());
    EXPECT_EQ(infantry._Date, land);
    EXPECT_EQ(ship._pUnit, nullptr);
    EXPECT_TRUE(us_->IsInPool(&ship));
    EXPECT_TRUE(us_->IsInPool(&infantry));
    EXPECT_EQ(infantry._nLocation, 5);
}

// At 25 percent one division in four turns, counted from the middle of each group of four: of
// indexes 0 to 7 these are 2 and 6, which leaves 6 of the 8 in the army.
TEST_F(Forces, ArmyRevoltTurnsEveryFourthDivisionStartingWithTheThird)
{
    // The rebel country has to exist before the revolt, since the turned divisions are handed to
    // it.
    Country(kRebels);
    CQZLandUnit& army = Build<CQZLandUnit>();
    std::vector<CDivision*> divisions;
    for (int i = 0; i < 8; ++i) {
        divisions.push_back(&Create(0));
        Join(army, *divisions.back());
    }
    ProcessGlobalEvent(new CQZIntFloatEvent(CQZEVT_ARMY_REVOLT, us_->GetID(), 0, 25.0f, false));
    // The scheduler is emptied before the checks so that events still waiting there have taken
    // effect.
    gEventScheduler.ProcessAll();
    const CQZCountry& rebels = *CQZCountry::_pCountry[kRebels];
    // An assertion that stops the test, because the next lines dereference the head and tail of
    // this list. Each turned division heads a rebel unit of its own.
    ASSERT_EQ(rebels._UnitList.GetSize(), 2);
    EXPECT_EQ(*(*rebels._UnitList.Head())->_Divisions.Head(), divisions[2]);
    EXPECT_EQ(*(*rebels._UnitList.Tail())->_Divisions.Head(), divisions[6]);
    EXPECT_EQ(army.GetUnitSize(), 6);

    // A percentage that rounds to 0 turns nobody.
    ProcessGlobalEvent(new CQZIntFloatEvent(CQZEVT_ARMY_REVOLT, us_->GetID(), 0, 0.4f, false));
    EXPECT_EQ(army.GetUnitSize(), 6);
}

TEST_F(Forces, MobilisationRaisesReservesReadyByTheRailroads)
{
    us_->_nRailroadLevel = 3;
    us_->_nMobilization = 2;
    us_->_OwnedProvinces.Append(5);
    CProvince& province = *CProvince::GetProvince(5);
    auto* farmers = new CPop(WF_FARMERS);
    farmers->Create();
    farmers->_vSize = 0.35f;
    farmers->_pProvince = &province;
    province._Pops.Append(farmers);
    ProcessGlobalEvent(new CQZCountryEvent(CQZEVT_MOBILISE, us_->GetID(), kUs, false));
    // The sign carries the state: mobilising turns 2 into -2, and demobilising turns it back to 2,
    // so the level itself is kept.
    EXPECT_EQ(us_->_nMobilization, -2);
    // The count is settled before the loop below, which would pass without checking anything if no
    // division had been raised.
    ASSERT_EQ(us_->_Divisions.size(), 2u);
    CDate ready = *CQZGame::GetCurrentDate();
    ready.AddDays(69);
    for (const auto& division : us_->_Divisions) {
        EXPECT_EQ(division->_Date, ready);
        EXPECT_EQ(division->_nQuality, QUALITY_RESERVE);
        EXPECT_EQ(division->_nType, DIV_INFANTRY);
    }
    ProcessGlobalEvent(new CQZCountryEvent(CQZEVT_DEMOBILISE, us_->GetID(), kUs, false));
    EXPECT_EQ(us_->_nMobilization, 2);
    // Demobilising takes the raised reserves out of the pool again, even though they were not yet
    // ready.
    EXPECT_TRUE(us_->_Divisions.empty());
    // The list only lets go of the pop and does not delete it. It has to be emptied first, or the
    // province would keep a pointer to freed memory.
    province._Pops.RemoveAll();
    delete farmers;
}

TEST_F(Forces, DivisionPermissions)
{
    // Several brigades appear with more than one type, so the answer must depend on the pair:
    // brigade 5 is allowed on type 1 but not on type 0, and brigade 0 the other way round.
    const struct {
        int brigade;
        int type;
        bool allowed;
    } attach[] = {
        {5, 1, true},   {5, 0, false},  {0, 0, true},  {0, 1, false},  {4, 1, true},
        {12, 20, true}, {12, 0, false}, {0, 3, false}, {0, 22, false}, {11, 24, false},
        {2, 2, true},   {10, 0, true},  {11, 4, true}, {3, 4, false},
    };
    for (const auto& c : attach)
        EXPECT_EQ(CQZCountry::CanAttach(TARQDivisionExtra(c.brigade), TARQDivisionType(c.type)),
                  c.allowed)
            << c.brigade << " on " << c.type;

    // Armies find supply in the owner areas.
    us_->_ControlledProvinces.Append(5);
    // Runs after province 5 is put on the controlled list, so that the areas are built with it
    // included.
    CQZOwnerArea::InitAllOwnerAreas();
    CQZLandUnit& army = Build<CQZLandUnit>();
    CDivision& division = Create(0);
    Join(army, division);
    // A division below full strength, so that manpower decides the answer: 0.5 is too little and 1
    // is enough.
    division._vStrength = 50;
    us_->_vManpower = 0.5f;
    EXPECT_FALSE(us_->CanReinforce(&division));
    us_->_vManpower = 1;
    EXPECT_TRUE(us_->CanReinforce(&division));

    // A soldier pop of size 1 counts as 100 / the template's men; a template that needs no men
    // counts as none: 10.
    us_->_OwnedProvinces.Append(5);
    CProvince& province = *CProvince::GetProvince(5);
    auto* soldiers = new CPop(WF_SOLDIERS);
    soldiers->_vSize = 1;
    soldiers->_nCulture = 7;
    province._Pops.Append(soldiers);
    CDivisionTemplate* infantry = CQZCountry::FindTemplate(DIV_INFANTRY, 0);
    const float men = infantry->_Cost._vManpower;
    // The array is indexed by culture number and needs a slot for each culture. The soldiers have
    // culture 7, so their result is read from slot 7.
    std::vector<float> available(kCultureCount);
    us_->BuildAvailableDivisionInfo(available.data());
    // With a template of 2 men, for example, this is 1 / 0.02 = 50 divisions.
    EXPECT_FLOAT_EQ(available[7], 1 / (0.01f * men));
    infantry->_Cost._vManpower = 0;
    us_->BuildAvailableDivisionInfo(available.data());
    // The same array is passed again without being cleared, so the exact 10 also shows that the
    // earlier figure is replaced and not added to.
    EXPECT_FLOAT_EQ(available[7], 10);
    // The template is shared by everything that looks it up, so its men are put back for the tests
    // that follow.
    infantry->_Cost._vManpower = men;
    province._Pops.RemoveAll();
    delete soldiers;

    CQZSelectedUnitList selection;
    selection.Append(&army);
    // One unit has nothing to merge with; the second army makes the same selection acceptable.
    EXPECT_FALSE(us_->CanMerge(&selection));
    CQZLandUnit& second = Build<CQZLandUnit>();
    selection.Append(&second);
    EXPECT_TRUE(us_->CanMerge(&selection));
    selection.RemoveAll();
}

TEST_F(Forces, ReinforcingTakesWhatManpowerThereIs)
{
    CQZLandUnit& army = Build<CQZLandUnit>();
    CDivision& division = Create(0);
    Join(army, division);
    division._vStrength = 50;
    division._vElan = 80;
    // Cost and gain are worked out before the event, because it changes the strength they depend
    // on.
    const float cost = division.GetRequiredToReinforce();
    const float gain = (division.GetMaxStrength() - 50) * 0.5f; // half of what is missing
    // Half the cost buys half the missing strength. With a maximum of 100, 50 are missing and the
    // gain is 25: strength rises to 75, elan falls from 80 to 55, and _nReinforcing becomes 25 / 5
    // = 5.
    us_->_vManpower = cost / 2;
    ProcessGlobalEvent(new CQZReinforceDivisionEvent(CQZEVT_REINFORCE_DIVISION, us_->GetID(),
                                                     division.GetID(), 0));
    EXPECT_NEAR(us_->_vManpower, 0, 1e-4);
    EXPECT_FLOAT_EQ(division._vStrength, 50 + gain);
    EXPECT_FLOAT_EQ(division._vElan, 80 - gain);
    EXPECT_EQ(division._nReinforcing, static_cast<int>(std::lround(gain / 5)));
}

TEST_F(Forces, OutsideRecordsAndSendersThatMayNotAct)
{
    // Division records whose numbers index nothing make no division.
    const struct {
        // Each row spoils one field and leaves the others usable, so a failure printed with its
        // name points to the check that let it through.
        const char* name;
        int type, extra, model, province, culture, quality;
        float strength;
    } records[] = {
        {"type", 25, 0, 0, 5, 0, 0, 1},       {"extra", 0, 16, 0, 5, 0, 0, 1},
        {"model", 0, 0, -1, 5, 0, 0, 1},      {"province", 0, 0, 0, 2864, 0, 0, 1},
        {"culture", 0, 0, 0, 5, 329, 0, 1},   {"quality", 0, 0, 0, 5, 0, 4, 1},
        {"strength", 0, 0, 0, 5, 0, 0, 1.5f}, {"negative strength", 0, 0, 0, 5, 0, 0, -0.1f},
    };
    for (const auto& r : records) {
        // Each record gets a fresh ID, so a refusal cannot come from a repeated one.
        us_->CreateDivision(DynamicID(CIdentity::GetRandomID()), TARQDivisionType(r.type),
                            TARQDivisionExtra(r.extra), r.model, r.province,
                            QZCultureType(r.culture), QZDivisionQuality(r.quality), 0, r.strength,
                            DynamicID(), false);
        EXPECT_TRUE(us_->_Divisions.empty()) << r.name;
    }

    // In a session: the host is row 0, we play row 1, another client row 2.
    event_world::CFakeSession session(true, true);
    session._nPlayers = 3;
    for (int row = 0; row < 3; ++row)
        session._Players[row].country = row == 0 ? 9 : row == 1 ? kUs : 3;
    // The code runs as the host here, so origin 1 or 2 on an event marks it as sent by a client.
    session._nLocalPlayer = 0;
    Country(3);
    CQZLandUnit& army = Build<CQZLandUnit>();
    // A change of allegiance sent by a client is not taken.
    CQZUnitEvent sw(CQZEVT_SWITCH_ALLEGIANCE, CQZID(kCountryKind, 3), army.GetID(), true);
    // Row 2 plays country 3, the very country this event is addressed to, and is refused all the
    // same.
    sw._nOriginPlayer = 2;
    CQZCountry::_pCountry[3]->Update(&sw);
    EXPECT_EQ(army._nOwner, kUs);
    // A leader's death from the other client, for a leader of ours, is not taken either.
    auto* leader = new CQZLeader;
    leader->Create(CIdentity::GetRandomID());
    leader->SetCountry(us_);
    us_->_Leaders.emplace_back(leader);
    CQZLeaderEvent death(CQZEVT_KILL_LEADER, us_->GetID(), leader->GetID());
    death._nOriginPlayer = 2;
    us_->Update(&death);
    EXPECT_EQ(us_->_Leaders.size(), 1u);
    // The same event is sent again with only its sender changed, so the sender alone explains why
    // the leader now dies.
    death._nOriginPlayer = 1;
    us_->Update(&death);
    EXPECT_TRUE(us_->_Leaders.empty());
    // The unit server takes move orders from the players who may steer the unit.
    CQZUnitMoveAddDestEvent other(army.GetID(), 6, CDate(), true);
    other._nOriginPlayer = 2;
    EXPECT_FALSE(CQZUnitServer::MaySteer(other, army));
    other._nOriginPlayer = 1;
    EXPECT_TRUE(CQZUnitServer::MaySteer(other, army));
    // Row 0 plays country 9, which does not own the army; it may steer because it is the host.
    other._nOriginPlayer = 0;
    EXPECT_TRUE(CQZUnitServer::MaySteer(other, army));
    // _nSatellite holds the number of the overlord, which makes country 3, played by row 2, the
    // overlord of the army's owner.
    CQZCountry::_pCountry[kUs]->_pDiplomacy->_nSatellite = 3;
    other._nOriginPlayer = 2;
    EXPECT_TRUE(CQZUnitServer::MaySteer(other, army)); // the overlord
}

// The annexed country is the game's, not the test's: the annexation deletes it.
CQZCountry& Doomed(int number)
{
    auto* country = new CQZCountry(number);
    // The table entry lets the game find the country by number. Annexation clears it and deletes
    // the object, so the returned reference must not be used afterwards.
    CQZCountry::_pCountry[number] = country;
    return *country;
}

// Records ownership and control on both sides, in the province and in the lists of the countries.
// Both countries must already be in the table, as their entries are dereferenced, and a second
// call for the same province would list it twice.
void Give(int province, int owner, int controller)
{
    CProvince& p = *CProvince::GetProvince(province);
    p._nTopology = 3;
    p.SetOwner(owner);
    p.InitController(controller);
    CQZCountry::_pCountry[owner]->_OwnedProvinces.Append(province);
    CQZCountry::_pCountry[controller]->_ControlledProvinces.Append(province);
}

TEST_F(Forces, ACountryAnnexingItselfLeavesItsFleetsToAnAlly)
{
    CQZCountry& lost = Doomed(3);
    Country(4);
    auto* alliance = new CQZAlliance(false);
    alliance->_Participants.Append(3);
    alliance->_Participants.Append(4);
    gGlobal._Alliances.Append(alliance);
    auto* fleet = lost.ConstructFleet(6, DynamicID(CIdentity::GetRandomID()), CDate(), NOID,
                                      DynamicID(), NOID);
    CQZLandUnit* army = lost.ConstructArmy(5, DynamicID(CIdentity::GetRandomID()), CDate(), NOID,
                                           DynamicID(), NOID);
    // The ID is saved now because the army is deleted with its country. Looking the ID up
    // afterwards shows this without touching the dead pointer.
    const DynamicID armyID = army->GetID();
    // The country deletes itself within this call. The fleet pointer stays usable, since the fleet
    // moves to country 4, the other member of the alliance.
    lost.Annex(3, false);
    EXPECT_EQ(CQZCountry::_pCountry[3], nullptr);
    EXPECT_EQ(fleet->_nOwner, 4);
    EXPECT_TRUE(CQZCountry::_pCountry[4]->_UnitList.Contains(fleet));
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(armyID), nullptr);
    EXPECT_TRUE(CProvince::GetProvince(5)->_Units.IsEmpty());
}

TEST_F(Forces, APeacefulAnnexationPassesEverythingWhole)
{
    CQZCountry& lost = Doomed(3);
    Give(7, 3, 3);
    Country(4);
    Give(8, 3, 4); // held by a third country outside our alliances
    CQZLandUnit* army = lost.ConstructArmy(7, DynamicID(CIdentity::GetRandomID()), CDate(), NOID,
                                           DynamicID(), NOID);
    auto pooled = std::make_unique<CLandDivision>();
    // The plain pointer is kept because ownership moves into the list. The same division object
    // later turns up in our pool, so the pointer stays valid through the annexation.
    CDivision* division = pooled.get();
    lost._Divisions.push_back(std::move(pooled));
    lost._Developments.push_back(std::make_unique<CDevelopment>());
    lost._vManpower = 10;
    // Both countries get a maximum of 100, well above the 5 points passed on, so that the limit
    // does not cut the transfer.
    lost._vMaxLeadership = 100;
    lost._vLeadership = 5;
    us_->_vMaxLeadership = 100;
    us_->_vManpower = 1;
    // Only a change in this counter matters, not its size, so the earlier value is kept and
    // compared for inequality.
    const uint64_t mark = us_->_nDevelopmentChanges;
    us_->Annex(3, true);
    EXPECT_EQ(CQZCountry::_pCountry[3], nullptr);
    EXPECT_EQ(CProvince::GetProvince(7)->GetOwner(), kUs);
    EXPECT_EQ(CProvince::GetProvince(7)->GetController(), kUs);
    // Province 7 was held by its owner and passes to us, but province 8 goes to country 4, which
    // controlled it at the time.
    EXPECT_EQ(CProvince::GetProvince(8)->GetOwner(), 4);
    CDate backdated = *CQZGame::GetCurrentDate();
    backdated.AddYears(-3);
    EXPECT_EQ(CProvince::GetProvince(7)->_NationalismDate, backdated);
    EXPECT_EQ(army->_nOwner, kUs);
    EXPECT_TRUE(us_->_UnitList.Contains(army));
    EXPECT_TRUE(us_->IsInPool(division));
    EXPECT_EQ(division->GetCountry(), us_);
    EXPECT_EQ(us_->_Developments.size(), 1u);
    EXPECT_NE(us_->_nDevelopmentChanges, mark);
    // Our 1 plus the 10 of the annexed country.
    EXPECT_FLOAT_EQ(us_->_vManpower, 11);
    EXPECT_FLOAT_EQ(us_->_vLeadership, 5);
    EXPECT_EQ(us_->_vBadboy, 2);
    EXPECT_EQ(us_->_vPrestige, 60);
}

TEST_F(Forces, AnnexationEndsTheAnnexedCountrysAlliancesWarsAndTreaties)
{
    Doomed(3);
    CQZCountry& ally = Country(4);
    CQZCountry& enemy = Country(9);
    // Builds one side of a war from country numbers. In the wars below the first side is the
    // attacker and the second the defender.
    auto side = [](std::initializer_list<CQZCountryID> members) {
        auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        return alliance;
    };
    auto* excepting = new CQZAlliance(false);
    excepting->_Participants.Append(4);
    excepting->_Participants.Append(9);
    excepting->_nException = 3;
    gGlobal._Alliances.Append(excepting);
    auto* alone = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), side({9}), side({3}), CDate());
    // Country 3 defends alone in the first war and beside country 4 in this one. Its removal
    // empties one side and leaves the other with a defender, so the first war ends and the second
    // goes on.
    auto* shared =
        new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), side({9}), side({3, 4}), CDate());
    gGlobal._Wars.Append(alone);
    gGlobal._Wars.Append(shared);
    const DynamicID sharedID = shared->GetID();
    auto* treaty = new CQZTreaty(kTreatyGeneric);
    treaty->_nFirst = 4;
    treaty->_nSecond = 3;
    gGlobal._Treaties.Append(treaty);
    ally._pDiplomacy->_nSatellite = 3;
    ally._pDiplomacy->_Relations[3]._Guaranteed = *CQZGame::GetCurrentDate();
    gGlobal._pScenarioInfo->_Selectable.Append(3);
    gGlobal._pScenarioInfo->_Selectable.Append(4);
    auto* waiting = new CQZIntEvent(CQZEVT_GAIN_MANPOWER, CQZID(kCountryKind, 3), 1);
    // The event is posted but not run, so it is still waiting for country 3 when that country
    // disappears.
    PostLocalEvent(waiting);

    us_->Annex(3, false);
    EXPECT_EQ(CQZCountry::_pCountry[3], nullptr);
    EXPECT_EQ(excepting->_nException, 0);
    // Only the pointer value is compared; the war may no longer exist and must not be
    // dereferenced.
    EXPECT_FALSE(gGlobal._Wars.Contains(alone)); // its side is empty
    ASSERT_TRUE(gGlobal._Wars.Contains(shared));
    EXPECT_EQ(shared->GetID(), sharedID);
    EXPECT_FALSE(shared->_pDefenders->IsParticipant(3));
    EXPECT_TRUE(shared->_pDefenders->IsParticipant(4));
    EXPECT_EQ(enemy._WarDates[3], *CQZGame::GetCurrentDate()); // at peace with it
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* left = static_cast<const CQZTreaty*>(object);
        EXPECT_TRUE(left->_nFirst != 3 && left->_nSecond != 3);
    }
    EXPECT_EQ(ally._pDiplomacy->_nSatellite, 0);
    EXPECT_EQ(ally._pDiplomacy->_Relations[3]._Guaranteed, CDate());
    EXPECT_FALSE(gGlobal._pScenarioInfo->_Selectable.Contains(3));
    EXPECT_TRUE(gGlobal._pScenarioInfo->_Selectable.Contains(4));
    // The event keeps its place in the queue and loses only its target, so the pointer to it can
    // still be read.
    EXPECT_EQ(gEventScheduler.Peek(), waiting);
    EXPECT_EQ(waiting->GetTarget(), NOID); // reaches nobody

    // The local player's country is not deleted: its game ends.
    CQZCountry& player = Country(5);
    // Marks country 5 as the local player's, which is what spares it. Comparing addresses
    // afterwards shows that the same object is still in the table and not a replacement.
    gCountryControl[5] = kControlLocal;
    us_->Annex(5, false);
    EXPECT_EQ(CQZCountry::_pCountry[5], &player);
}

} // namespace

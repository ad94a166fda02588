// Countries that arise during play, civil wars, and areas handed to another country.
#include "country/country.h"
#include "engine/global.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/scheduler.h"
#include "military/military_world.h"
#include "military/unit.h"
#include "script/scenario_info.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Passes creation, secession, control and civil war events straight to the parent country's Update
// and checks which owners, controllers, claims, cores and country values come out. The fixture
// gives the parent provinces 10 to 16, split between areas 7 and 8, so a test can tell what moves
// with an area from what stays. Countries born from an event go through Adopt, which hands the
// test the new object. Provinces, revolt records and parties live in global tables, so SetUp
// resets what the tests read and TearDown frees the parties.
constexpr int kParent = 1;
constexpr int kOther = 2;
// Also the index of this country's record in _RevoltData. No country holds the number until a test
// calls Country(kNew) or an event creates it.
constexpr int kNew = 5;

class NewCountries : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // The records are global and outlive a test; a capital or literacy left behind would
        // change what the next creation does.
        for (CQZCountryCreationInfo& record : gGlobal._RevoltData)
            record.Clear();
        parent_ = &Country(kParent);
        other_ = &Country(kOther);
        for (int number = 10; number <= 16; ++number) {
            CProvince& province = *CProvince::GetProvince(number);
            province._nNumber = number;
            // Provinces 10 to 13 fall in area 7 and 14 to 16 in area 8.
            province._nArea = number <= 13 ? 7 : 8;
            province.Conquer(kParent);
        }
    }
    void TearDown() override
    {
        // The global list holds plain pointers, so the parties are deleted first and the list
        // emptied after, leaving no dangling entries for the next test.
        for (CParty* party : gGlobal._Parties)
            delete party;
        gGlobal._Parties.RemoveAll();
        MilitaryTest::TearDown();
    }

    // Runs the creation event on the parent; the test owns the new country.
    CQZCountry* Create(CQZCountryID number, std::initializer_list<int> provinces,
                       bool civilWar = false)
    {
        CList<int> list;
        Fill(list, provinces);
        CQZCreateCountryEvent event(CQZEVT_CREATE_COUNTRY, parent_->GetID(), number, kParent, list,
                                    civilWar, false);
        // The parent handles the event, not the new country, which does not exist yet.
        EXPECT_EQ(parent_->Update(&event), kHandled);
        return Adopt(number);
    }
    // Registers a party in the global list, from which TearDown deletes it. The first year is
    // fixed at 1800, so lastYear alone decides whether the party is active: 1801 makes it
    // inactive, 2000 active.
    CParty& Party(CQZCountryID country, int number, int ideology, int lastYear)
    {
        auto* party = new CParty;
        party->CIdentity::Create(kPartyKind, static_cast<unsigned long>(number));
        party->_nCountry = country;
        party->_nIdeology = ideology;
        party->_nFirstYear = 1800;
        party->_nEndYear = lastYear;
        gGlobal._Parties.Append(party);
        return *party;
    }

    CQZCountry* parent_ = nullptr;
    CQZCountry* other_ = nullptr;
};

TEST_F(NewCountries, TakesItsProvincesAndThePartsOfItsParent)
{
    CQZCountryCreationInfo& record = gGlobal._RevoltData[kNew];
    // Province 14 is in the record but not in the list handed over below, so it becomes a core
    // without changing owner.
    Fill(record._Minimum, {10, 14});
    Fill(record._Extra, {15});
    record._nCapital = 11;
    record._bCivilized = false;
    CPop* pop = new CPop(WF_FARMERS);
    // The pop moves with province 10: its militancy of 8 comes out as 5, while its consciousness
    // of 3 is kept.
    pop->_vMilitancy = 8.0f;
    pop->_vConsciousness = 3.0f;
    CProvince::GetProvince(10)->AddPop(pop);
    parent_->_vBadboy = 3.0f;
    parent_->_vLiteracy = 0.4f;
    parent_->_nGovernment = GOVERNMENT_DEMOCRACY;
    parent_->_nVotingRights = 2;
    parent_->_vManpower = 10.0f;

    // The last argument marks a civil war, which is why _nCivilWar names the parent afterwards.
    CQZCountry* n = Create(kNew, {10, 11, 12, 13}, true);

    ASSERT_NE(n, nullptr);
    for (int number = 10; number <= 13; ++number) {
        EXPECT_EQ(CProvince::GetProvince(number)->GetOwner(), kNew) << number;
        EXPECT_EQ(CProvince::GetProvince(number)->GetController(), kNew) << number;
    }
    EXPECT_EQ(CProvince::GetProvince(14)->GetOwner(), kParent);
    // A successful creation wipes the parent's 3.0; the test of ignored creations relies on this
    // to show that nothing ran.
    EXPECT_EQ(parent_->_vBadboy, 0.0f);
    EXPECT_FLOAT_EQ(n->_vLiteracy, 0.4f);
    EXPECT_TRUE(n->_bPrimitive);
    EXPECT_EQ(n->_nCapital, 11);
    std::vector<int> cores;
    for (int core : n->_NationalProvinces)
        cores.push_back(core);
    // The provinces received come first, then those of _Minimum and _Extra. Province 10 is in both
    // the list and _Minimum but appears once.
    EXPECT_EQ(cores, (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(pop->_vMilitancy, 5.0f);
    EXPECT_EQ(pop->_vConsciousness, 3.0f);
    EXPECT_EQ(n->_nGovernment, GOVERNMENT_DEMOCRACY);
    EXPECT_EQ(n->_nVotingRights, 2);
    EXPECT_EQ(n->_nCivilWar, kParent);
    EXPECT_TRUE(gGlobal._pScenarioInfo->_Selectable.Contains(kNew));
    // Countries that existed before also get a relation entry for the newcomer.
    EXPECT_EQ(other_->GetRelation(kNew)._nCountry, kNew);

    // A literacy of its own wins over the parent's.
    record._vLiteracy = 0.7f;
    // Country 6 reads its own record, which SetUp cleared, so it takes the parent's 0.4 even
    // though record 5 now says 0.7.
    CQZCountry* second = Create(kNew + 1, {16});
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->_vLiteracy, 0.4f);
    gGlobal._RevoltData[kNew + 2]._vLiteracy = 0.7f;
    // Neither 0 nor -3 names a province to hand over, yet the country is still created.
    CQZCountry* third = Create(kNew + 2, {0, -3});
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->_vLiteracy, 0.7f);
}

TEST_F(NewCountries, TheBestMatchOfTheParentsRulingPartyRules)
{
    // The scores noted below add up from 100 for the same ideology, 10 for a close one and 1 for
    // being active. The winner is created last, so taking the first match would fail.
    CParty& ruling = Party(kParent, 50, ID_LIBERAL, 2000);
    parent_->_RulingParty = ruling.GetID();
    Party(kNew, 51, ID_LIBERAL, 1801);                  // inactive liberal: 100
    Party(kNew, 52, ID_ANARCHO_LIBERAL, 2000);          // active close match: 11
    CParty& winner = Party(kNew, 53, ID_LIBERAL, 2000); // active liberal: 101

    CQZCountry* n = Create(kNew, {10});

    ASSERT_NE(n, nullptr);
    // The inactive party is listed too; activity counts only in the choice of ruler.
    EXPECT_EQ(n->_Parties.GetSize(), 3);
    EXPECT_EQ(n->_RulingParty, winner.GetID());

    // Without a ruling party the new country has none.
    parent_->_RulingParty = NOID;
    // A liberal party is available here, so the missing ruler comes from the parent's lack of one
    // and not from a lack of candidates.
    Party(kNew + 1, 54, ID_LIBERAL, 2000);
    CQZCountry* second = Create(kNew + 1, {11});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_RulingParty, NOID);
}

// A creation for a number that a country holds, or that no country may take, changes nothing.
TEST_F(NewCountries, ACreationForATakenOrImpossibleNumberIsIgnored)
{
    CQZCountry& held = Country(kNew);
    parent_->_vBadboy = 3.0f;
    // kNew is held by the country made above; the other four are numbers no new country may take.
    for (const CQZCountryID number : {kNew, 0, 296, 297, -1}) {
        CList<int> list;
        Fill(list, {10});
        CQZCreateCountryEvent event(CQZEVT_CREATE_COUNTRY, parent_->GetID(), number, kParent, list,
                                    false, false);
        parent_->Update(&event);
        EXPECT_EQ(CProvince::GetProvince(10)->GetOwner(), kParent) << number;
        // Still 3.0, where a creation that went through would have left 0.
        EXPECT_EQ(parent_->_vBadboy, 3.0f) << number;
    }
    // Compares the pointer, so a replacement object under the same number would fail too.
    EXPECT_EQ(CQZCountry::_pCountry[kNew], &held);
    EXPECT_EQ(CQZCountry::_pCountry[296], nullptr);
}

TEST_F(NewCountries, SecessionAndControlOfAnArea)
{
    CProvince& claimed = *CProvince::GetProvince(20);
    claimed._nNumber = 20;
    claimed._nArea = 7;
    claimed.SetClaimant(kParent);
    struct Case {
        int code;
        bool claimsOnly;
        int owned12;      // owner of province 12 afterwards
        int controlled12; // its controller
        int claimant20;   // the claimed unowned province's claimant
    };
    // Code 384 moves owner, controller and claim, or the claim alone when claimsOnly is set. Code
    // 385 moves control and leaves owner and claim.
    const Case cases[] = {
        {384, false, kOther, kOther, kOther},
        {384, true, kParent, kParent, kOther},
        {385, false, kParent, kOther, kParent},
    };
    for (const Case& c : cases) {
        // Each case starts from the parent's full ownership, because the case before may have
        // handed the area over.
        for (int number = 10; number <= 13; ++number)
            CProvince::GetProvince(number)->Conquer(kParent);
        claimed.Conquer(0);
        claimed.SetClaimant(kParent);
        // 12.7 lands in area 7 whether it is cut to 12 or rounded to 13.
        CQZIntFloatEvent event(static_cast<CQZEvtType>(c.code), parent_->GetID(), kOther, 12.7f,
                               c.claimsOnly);
        parent_->Update(&event);
        const CProvince& p = *CProvince::GetProvince(12);
        EXPECT_EQ(p.GetOwner(), c.owned12) << c.code << c.claimsOnly;
        EXPECT_EQ(p.GetController(), c.controlled12) << c.code << c.claimsOnly;
        EXPECT_EQ(claimed.GetClaimant(), c.claimant20) << c.code << c.claimsOnly;
        // Province 14 lies in area 8 and must not move with area 7.
        EXPECT_EQ(CProvince::GetProvince(14)->GetController(), kParent) << c.code;
    }
}

// The province comes as a float from a scripted command: one that names no real province
// hands nothing over.
TEST_F(NewCountries, AnAreaOutsideTheProvincesIsIgnored)
{
    for (const int code : {384, 385}) {
        // NaN fails each comparison, so a check for "too low or too high" lets it through, and
        // converting it to int is undefined; the range has to be tested on the float in a form
        // that rejects it.
        for (const float province :
             {0.0f, -12.0f, 2864.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
            CQZIntFloatEvent event(static_cast<CQZEvtType>(code), parent_->GetID(), kOther,
                                   province, false);
            parent_->Update(&event);
        }
        // No country of that number: nothing either.
        CQZIntFloatEvent none(static_cast<CQZEvtType>(code), parent_->GetID(), 77, 12.0f, false);
        // Province 12 is valid here, so only the receiver 77 can stop the event.
        parent_->Update(&none);
    }
    // Both codes would have changed the controller had they worked, so this one check covers them.
    for (int number = 10; number <= 16; ++number)
        EXPECT_EQ(CProvince::GetProvince(number)->GetController(), kParent) << number;
}

TEST_F(NewCountries, ACivilWarSplitsCoresManpowerAndTransports)
{
    // Unlike a creation, the split expects the rebel country to exist already.
    CQZCountry& rebel = Country(kNew);
    Fill(parent_->_NationalProvinces, {10, 11});
    Fill(rebel._NationalProvinces, {11});
    parent_->_vManpower = 100.0f;
    // Both maxima lie far above the 50 each side receives, so a cap could not disguise the split.
    parent_->_vMaxManpower = 1000.0f;
    rebel._vMaxManpower = 1000.0f;
    parent_->_vTransports = 8.0f;
    CQZCivilWarSplitEvent event(CQZEVT_CIVIL_WAR_SPLIT, parent_->GetID(), kNew);
    parent_->Update(&event);
    EXPECT_EQ(rebel._nCivilWar, kParent);
    std::vector<int> cores;
    for (int core : rebel._NationalProvinces)
        cores.push_back(core);
    // The rebel's own core stays first, 10 is appended and the shared 11 is not doubled.
    EXPECT_EQ(cores, (std::vector<int>{11, 10}));
    EXPECT_FLOAT_EQ(parent_->_vManpower, 50.0f);
    EXPECT_FLOAT_EQ(rebel._vManpower, 50.0f);
    EXPECT_FLOAT_EQ(parent_->_vTransports, 4.0f);
    EXPECT_FLOAT_EQ(rebel._vTransports, 4.0f);
}

TEST_F(NewCountries, ACivilWarRaisesTheCountryWhoseCapitalTheParentHolds)
{
    gGlobal._RevoltData[kNew]._nCapital = 12;
    Fill(gGlobal._RevoltData[kNew]._Minimum, {12, 13, 14});
    // Province 14 is occupied by the other country and is no core of the parent, so it stays
    // behind although _Minimum lists it.
    CProvince::GetProvince(14)->SetController(kOther);
    Fill(parent_->_NationalProvinces, {12, 13});
    gGlobal._RevoltData[3]._nCapital = 40; // not the parent's
    // With 0 as the rebel number the parent searches the revolt records itself. Record 5 qualifies
    // through its capital, 12.
    CQZCivilWarEvent event(CQZEVT_CIVIL_WAR, parent_->GetID(), 0);
    parent_->Update(&event);
    CQZCountry* rebel = Adopt(kNew);
    ASSERT_NE(rebel, nullptr);
    EXPECT_EQ(CProvince::GetProvince(12)->GetOwner(), kNew);
    EXPECT_EQ(CProvince::GetProvince(13)->GetOwner(), kNew);
    EXPECT_EQ(CProvince::GetProvince(14)->GetOwner(), kParent);
    EXPECT_EQ(rebel->_nCivilWar, kParent);
    EXPECT_NE(parent_->_pDiplomacy->GetWarWith(kNew), nullptr);

    // A rebel number that a country already holds starts nothing.
    CQZCivilWarEvent again(CQZEVT_CIVIL_WAR, parent_->GetID(), kOther);
    // This event names its rebel outright. As kOther already exists, no war may follow.
    parent_->Update(&again);
    EXPECT_EQ(parent_->_pDiplomacy->GetWarWith(kOther), nullptr);
}

} // namespace

// A country takes another number: every stored number of the old one follows.
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/war.h"
#include "script/scenario_info.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks that a CQZEVT_CHANGE_TAG event moves a live country to another number without replacing
// its object. The fixture puts four countries in the global table, and its helpers build alliances
// and wars around them and deliver the event. The first test plants the old number in many places,
// changes once and reads each place back under the new number. The others cover which national
// provinces the country ends up with and which numbers are turned down. Everything lives in global
// tables, so whatever refers to the old number must be planted before the change.
constexpr CQZCountryID kOld = 1;
constexpr CQZCountryID kEnemy = 2;
constexpr CQZCountryID kAlly = 3;
constexpr CQZCountryID kFar = 4;

// Copies in list order, so comparing the result checks the members' positions as well as their
// presence.
std::vector<CQZCountryID> Members(const CQZAlliance& alliance)
{
    std::vector<CQZCountryID> members;
    for (CQZCountryID member : alliance._Participants)
        members.push_back(member);
    return members;
}

class TagChange : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // The historical leaders are read from the data folder.
        GetFixedFileName("db");
        for (CQZCountryID number : {kOld, kEnemy, kAlly, kFar})
            Country(number);
        me_ = CQZCountry::_pCountry[kOld];
        // Looked up by tag rather than fixed, because the number belongs to the country database;
        // the first test stops if it is not above zero.
        new_ = CCountryDB::TagToID("ENG");
    }
    void TearDown() override { MilitaryTest::TearDown(); }

    // Only a plain alliance joins the global list. A war side is reachable through its war alone,
    // so the two kinds test separate routes to the stored number.
    CQZAlliance& Alliance(std::initializer_list<CQZCountryID> members, bool warSide)
    {
        auto* alliance = new CQZAlliance(CIdentity::GetRandomID(), warSide);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        if (!warSide)
            gGlobal._Alliances.Append(alliance);
        return *alliance;
    }
    CQZWar& War(CQZAlliance& attackers, CQZAlliance& defenders)
    {
        auto* war = new CQZWar(CIdentity::GetRandomID(), &attackers, &defenders, CDate());
        gGlobal._Wars.Append(war);
        return *war;
    }
    // Hands the event straight to the country instead of posting it, so the change is done on
    // return and events already queued stay queued.
    void Change(CQZCountryID to, bool cores = true)
    {
        CQZCountryEvent event(CQZEVT_CHANGE_TAG, me_->GetID(), to, cores);
        me_->Update(&event);
    }

    CQZCountry* me_ = nullptr;
    CQZCountryID new_ = 0;
};

TEST_F(TagChange, EveryStoredNumberFollows)
{
    ASSERT_GT(new_, 0);
    military_test::DataCopy data({"db", "gfx"});
    // Has to be in place before the change, which is when the new tag's leaders are read.
    data.Put("db/leaders/leaders.ENG",
             "historicalleader = {\n    name = \"Arthur Sample\"\n    category = general\n"
             "    date = { year = 1836 month = january day = 0 }\n"
             "    deathdate = { year = 1870 month = january day = 0 }\n}\n");
    // The old number stands first here and in the middle of the next alliance, because the
    // position decides where the new one lands: first stays first, while {3, 1, 4} becomes {3, 4,
    // new}.
    CQZAlliance& led = Alliance({kOld, kAlly}, false);
    CQZAlliance& joined = Alliance({kAlly, kOld, kFar}, false);
    CQZWar& ours = War(Alliance({kOld, kAlly}, true), Alliance({kEnemy}, true));
    CQZWar& theirs = War(Alliance({kAlly}, true), Alliance({kEnemy, kOld}, true));
    CQZWar& elsewhere = War(Alliance({kAlly}, true), Alliance({kFar}, true));
    // Country 1 is on neither side of this war, yet its number appears once as the inner key and
    // once as the outer one; both must be renamed even where it does not take part.
    elsewhere._AttackerScore._Scores[kAlly]._nPoints[kOld] = 20;
    elsewhere._DefenderScore._Scores[kOld]._nPoints[kAlly] = 7;
    ours._AttackerScore._Scores[kOld]._nPoints[kEnemy] = 30;
    CProvince::GetProvince(90)->SetClaimant(kOld);
    CQZCountry::_pCountry[kEnemy]->GetRelation(kOld).SetValue(-120.0f);
    CQZCountry::_pCountry[kAlly]->_pDiplomacy->_nSatellite = kOld;
    gCountryControl[kOld] = kControlLocal;
    // An event waiting for the old number.
    PostGlobalEvent(new CQZCountryEvent(CQZEVT_ASK_NEW_LEADER, me_->GetID(), kEnemy, false));

    Change(new_);

    EXPECT_EQ(me_->GetNumber(), new_);
    EXPECT_STREQ(me_->GetTag(), "ENG");
    EXPECT_EQ(CQZCountry::_pCountry[new_], me_);
    EXPECT_EQ(CQZCountry::_pCountry[kOld], nullptr);
    EXPECT_EQ(gCountryControl[new_], kControlLocal);
    EXPECT_EQ(Members(led), (std::vector<CQZCountryID>{new_, kAlly}));
    EXPECT_EQ(Members(joined), (std::vector<CQZCountryID>{kAlly, kFar, new_}));
    EXPECT_EQ(Members(*ours._pAttackers), (std::vector<CQZCountryID>{new_, kAlly}));
    EXPECT_EQ(Members(*theirs._pDefenders), (std::vector<CQZCountryID>{kEnemy, new_}));
    EXPECT_EQ(ours._AttackerScore._Scores[new_]._nPoints[kEnemy], 30);
    EXPECT_EQ(elsewhere._AttackerScore._Scores[kAlly]._nPoints[new_], 20);
    EXPECT_EQ(elsewhere._DefenderScore._Scores[new_]._nPoints[kAlly], 7);
    EXPECT_EQ(CProvince::GetProvince(90)->GetClaimant(), new_);
    EXPECT_FLOAT_EQ(CQZCountry::_pCountry[kEnemy]->GetRelation(new_).GetValue(), -120.0f);
    // The relation carries its own copy of the number, which must agree with the slot it is found
    // under.
    EXPECT_EQ(CQZCountry::_pCountry[kEnemy]->GetRelation(new_)._nCountry, new_);
    EXPECT_EQ(CQZCountry::_pCountry[kAlly]->_pDiplomacy->_nSatellite, new_);
    ASSERT_FALSE(gEventScheduler.IsQueueEmpty());
    CQZEvent* waiting = gEventScheduler.Pop();
    // The event was addressed by identity, so it must still match the country's identity after the
    // number has changed.
    EXPECT_EQ(waiting->GetTarget(), me_->GetID());
    delete waiting;
    // The new tag's historical leaders are read with identities of the game-wide range.
    ASSERT_FALSE(me_->_pLeaderTable->IsEmpty());
    // An empty table would pass this loop unchecked, hence the assertion before it.
    for (const CQZLeader* leader : *me_->_pLeaderTable) {
        EXPECT_GE(leader->GetID().number, CIdentity::kSharedBase);
        EXPECT_EQ(leader->_nCountry, new_);
    }
}

TEST_F(TagChange, CoresComeFromTheNewNumbersRecordWhenItHasOne)
{
    me_->_NationalProvinces.Append(12);
    // With the new number's record empty, the country keeps its own list, so province 12 survives.
    gGlobal._RevoltData[new_]._Minimum.RemoveAll();
    Change(new_);
    ASSERT_EQ(me_->_NationalProvinces.GetSize(), 1);
    EXPECT_TRUE(me_->_NationalProvinces.Contains(12));

    const CQZCountryID next = new_ + 1;
    gGlobal._RevoltData[next]._Minimum.RemoveAll();
    // Now the record has an entry, and it replaces the list instead of adding to it: 12 goes and
    // 44 is the only one left.
    gGlobal._RevoltData[next]._Minimum.Append(44);
    Change(next);
    ASSERT_EQ(me_->_NationalProvinces.GetSize(), 1);
    EXPECT_TRUE(me_->_NationalProvinces.Contains(44));
    // The record is global, so the entry is removed to keep it from reaching later tests.
    gGlobal._RevoltData[next]._Minimum.RemoveAll();
}

// A number held by a live country, or none a country may take, keeps the country as it is.
TEST_F(TagChange, ATakenOrImpossibleNumberIsRefused)
{
    // In turn: a number in use, the country's own, zero, two beyond the upper end and a negative
    // one. Each refusal leaves the country at 1, so the rounds need no reset.
    for (const CQZCountryID to : {kEnemy, kOld, 0, 296, 297, -4}) {
        Change(to);
        EXPECT_EQ(me_->GetNumber(), kOld) << to;
        EXPECT_EQ(CQZCountry::_pCountry[kOld], me_) << to;
    }
    EXPECT_NE(CQZCountry::_pCountry[kEnemy], me_);
}

} // namespace

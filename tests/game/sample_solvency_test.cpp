// The generated scenarios' treasuries: left alone, no country goes bankrupt in two years, and
// none starts in debt or spends more than its taxes bring; a country whose money really runs out
// still goes bankrupt.
#include "country/country.h"
#include "country/country_db.h"
#include "country/ledger.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "support/recording_view.h"
#include "unattended_start.h"
#include "world/building.h"
#include "world/party.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr MessageType kBankrupt = 15;
constexpr MessageType kBankruptOther = 16;

// A scenario built as a game, with the player on this machine leading the nation tagged
// "local" (none if null), its clock running, the messages kept.
class ScenarioMoney : public OneMachineTest {
protected:
    // The price tables the program reads at start-up, social spending's among them.
    void Build(const char* file, const char* local = nullptr)
    {
        ResetOnTheManualClock();
        GameStart start;
        start.local = local;
        start.view = &view_;
        start.prices = true;
        StartGame(file, start);
    }

    // The bankruptcies told so far, as "country on day n" lines.
    std::string Bankruptcies(int day) const
    {
        std::string told;
        for (const CRecordingView::SMessage& message : view_.messages)
            if (message.type == kBankrupt || message.type == kBankruptOther)
                told += "country " + std::to_string(message.country) + " by day " +
                        std::to_string(day) + "\n";
        return told;
    }

    // Two years of the game left alone: no country starts in debt, none goes bankrupt; each day
    // ends with the check given, if any.
    void LeftAlone(const char* file, const char* local,
                   const std::function<void(int day)>& check = nullptr)
    {
        SCOPED_TRACE(std::string(file) + " played by " + (local != nullptr ? local : "nobody"));
        Build(file, local);
        int landed = 0;
        // The start's market day has been paid for: what the top bar shows on the first day.
        for (const CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr || country->_OwnedProvinces.IsEmpty())
                continue;
            ++landed;
            EXPECT_GE(country->_vCash, 0.0f) << country->GetNumber();
        }
        if (std::string(file).find("sample") != std::string::npos)
            EXPECT_GE(landed, 4);
        for (int day = 1; day <= 2 * 360 && !HasFailure(); ++day) {
            PlayDay();
            EXPECT_EQ(Bankruptcies(day), "");
            if (check)
                check(day);
        }
        TearDown();
        view_.messages.clear();
    }

    CRecordingView view_;
};

// The full world's two years take a suite, and so a process, of their own.
class FullScenarioMoney : public ScenarioMoney {};

// The computer leads every nation, or all but the one a newcomer plays.
TEST_F(ScenarioMoney, LeftAloneNoCountryStartsInDebtOrGoesBankruptInTwoYears)
{
    LeftAlone("scenarios\\sample.qzg", nullptr);
    LeftAlone("scenarios\\sample.qzg", "FRA");
}

// A newcomer who takes France and touches nothing keeps it solvent for ten years: it never
// borrows nor goes bankrupt. Its voters back a party: whenever votes are cast the parties' shares
// add up to the whole, and they are cast in some months (in the others every voter favours the
// banned party and none is cast).
// France opened spending everything its sliders allowed on ten times what its taxes brought and
// went bankrupt in its ninth year; its parties sought only a culture none of its pops has.
TEST_F(ScenarioMoney, ANewcomersFranceLeftAloneStaysSolventForTenYearsAndItsVotersBackAParty)
{
    Build("scenarios\\sample.qzg", "FRA");
    const CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    int months = 0, polled = 0;
    for (int day = 1; day <= 10 * 360 && !HasFailure(); ++day) {
        PlayDay();
        ASSERT_GE(france->_vCash, 0.0f) << "day " << day;
        ASSERT_EQ(france->_vLoan, 0.0f) << "day " << day;
        if (day % 30 != 15)
            continue;
        ++months;
        double shares = 0;
        for (const CQZID& party : france->_Parties)
            shares += france->CalcPartySupport(party);
        if (shares > 0) {
            ++polled;
            EXPECT_NEAR(shares, 1.0, 1e-4) << "day " << day;
        }
    }
    EXPECT_EQ(Bankruptcies(10 * 360), "");
    EXPECT_GT(polled, 0) << "of " << months << " months";
}

// A newcomer's France hires hands for the factories it opens with within its first month: its
// land had no craftsmen nor clerks, and its factories stood empty for nine years, making nothing.
TEST_F(ScenarioMoney, ANewcomersFranceStaffsTheFactoriesItOpensWithInItsFirstMonth)
{
    Build("scenarios\\sample.qzg", "FRA");
    const CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    for (int day = 1; day <= 30; ++day)
        PlayDay();
    int factories = 0;
    for (const auto& state : france->_States)
        for (const CBuilding* factory : state->_Factories) {
            if (!factory->IsActive())
                continue;
            ++factories;
            EXPECT_GT(factory->GetNumberOfWorkers(), 0)
                << CBuilding::GetToken(factory->_nType) << " in " << state->GetName();
        }
    EXPECT_GT(factories, 0);
}

// A newcomer's France that turns to a party of the planned economy builds a factory of its own:
// the new-factory window lists the types it may build in its capital's state (there were none:
// the sample allowed no factory type), and the one ordered stands there within two years.
TEST_F(ScenarioMoney, ANewcomersFranceUnderAPlannedEconomyBuildsAFactoryWithinTwoYears)
{
    Build("scenarios\\sample.qzg", "FRA");
    CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    PlayDay();
    const CParty* planned = nullptr;
    for (const CQZID& id : france->_Parties) {
        const auto* party = dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(id));
        if (party != nullptr && party->_nPolicies[0] == 3)
            planned = party;
    }
    ASSERT_NE(planned, nullptr) << "France has no party of the planned economy";
    // France bans it: the politics window's buttons first allow it, then give it the rule.
    if (france->_BannedParties.Contains(planned->GetID())) {
        ASSERT_TRUE(france->CanAllowParty(planned->GetID()));
        france->AllowParty(planned->GetID());
        PlayDay();
    }
    ASSERT_TRUE(france->CanWeChangeRulingParty(static_cast<int>(planned->GetID().number)));
    france->ChangeRulingParty(static_cast<int>(planned->GetID().number));
    PlayDay();
    ASSERT_EQ(france->GetRulingPolicy(0), 3);

    const int capital = france->_nCapital;
    std::vector<int> listed;
    for (int type = 0; type < kBuildingTypes; ++type)
        if (CBuilding::IsFactory(type) && france->CanBuildFactory(type, capital))
            listed.push_back(type);
    ASSERT_FALSE(listed.empty()) << "the new-factory window lists nothing";
    int chosen = -1;
    for (int type : listed)
        if (chosen < 0 && france->CanAffordFactory(type, capital, true))
            chosen = type;
    ASSERT_GE(chosen, 0) << "France can afford none of the listed types";

    france->BuildFactory(QZBuildingType(chosen), capital, false);
    const CState* state = CProvince::GetProvince(capital)->_pState;
    ASSERT_NE(state, nullptr);
    const auto standing = [&] {
        for (const CBuilding* factory : state->_Factories)
            if (factory->_nType == chosen && factory->IsActive())
                return true;
        return false;
    };
    int day = 1;
    for (; day <= 2 * 360 && !standing(); ++day)
        PlayDay();
    EXPECT_TRUE(standing()) << CBuilding::GetToken(chosen) << " not built in two years";
    EXPECT_EQ(Bankruptcies(day), "");
}

// The full world's computers also buy their first goods within their means: none borrows in
// its first month, and at the end of the first year each holds more than 100 (a few days of its
// spending, the mark last counted) and owes nothing. Opening without goods, the countries ordered
// what their factories and reserves ask for at the first day's prices and paid the second day's,
// which all those orders had raised up to a thousandfold: a third of them borrowed on the second
// day, 205,000 in all. A country that went to war in the year may end it in debt, as the rules
// let one borrow for a war (its occupied land pays no taxes, its army is mobilised and topped
// up), but it too may not go bankrupt; the year's wars are few, so most countries are held to
// the peaceful mark.
TEST_F(FullScenarioMoney, LeftAloneNoCountryStartsInDebtBorrowsForItsFirstGoodsOrGoesBankrupt)
{
    std::vector<bool> fought(kCountryCount, false);
    int peaceful = 0;
    LeftAlone("scenarios\\full.qzg", nullptr, [&](int day) {
        for (const CQZCountry* country : CQZCountry::_pCountry)
            if (country != nullptr && country->AmIAtWar())
                fought[static_cast<size_t>(country->GetNumber())] = true;
        if (day > 30 && day != 360)
            return;
        for (const CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr || country->_OwnedProvinces.IsEmpty())
                continue;
            const char* tag = CCountryDB::IDToTag(country->GetNumber());
            if (day == 360 && fought[static_cast<size_t>(country->GetNumber())])
                continue;
            EXPECT_EQ(country->_vLoan, 0.0f) << tag << " on day " << day;
            if (day == 360) {
                EXPECT_GT(country->_vCash, 100.0f) << tag;
                ++peaceful;
            }
        }
    });
    EXPECT_GE(peaceful, 100);
}

// What a country's taxes bring in a day at its rates (from the bases the day's market sets), and
// what its spending, upkeep and interest cost.
struct Budget {
    float taxes = 0;
    float costs = 0;
};

Budget DayBudget(const CQZCountry& c)
{
    Budget day;
    day.taxes = c.GetTaxEfficiency() * (c._vRich * c._vRichTax * c._vRichStrata +
                                        c._vMiddle * c._vMiddleTax * c._vMiddleStrata +
                                        c._vPoor * c._vPoorTax * c._vPoorStrata);
    day.costs = c._vEducation * c.GetEducationBaseCost() + c._vPolice * c.GetPoliceBaseCost() +
                c._vSocial * c.GetSocialBaseCost() + c._vDefense * c.GetMilitaryBaseCost() +
                c.GetArmyMaintenance() + c.GetNavyMaintenance() +
                c._vLoan * c._vLoanInterestRate / 360;
    return day;
}

// Whichever great power of the full world a newcomer takes, its taxes pay for its opening
// spending; and the first of them, left alone, has more money after its first year than before.
TEST_F(FullScenarioMoney, APlayersCountryOpensWithinItsTaxesAndItsTreasuryLastsTheFirstYear)
{
    for (const char* tag : {"ENG", "FRA", "RUS", "AUS", "PRU", "TUR", "USA", "NIP"}) {
        SCOPED_TRACE(tag);
        Build("scenarios\\full.qzg", tag);
        PlayDay();
        const CQZCountry* player = CQZCountry::_pCountry[CCountryDB::TagToID(tag)];
        ASSERT_NE(player, nullptr);
        const Budget day = DayBudget(*player);
        EXPECT_GT(day.costs, 0.0f);
        EXPECT_GE(day.taxes, day.costs);
        if (std::string(tag) == "ENG") {
            const float cash = player->_vCash;
            for (int days = 2; days <= 360 && !HasFailure(); ++days) {
                PlayDay();
                ASSERT_GT(player->_vCash, 100.0f) << "day " << days;
            }
            EXPECT_GE(player->_vCash, cash);
            EXPECT_EQ(Bankruptcies(360), "");
        }
        TearDown();
        view_.messages.clear();
    }
}

// The day's interest far above four days of last year's income, and no money: the country is
// bankrupt the next day, as the day's rule has it.
TEST_F(ScenarioMoney, ACountryWhoseMoneyRunsOutGoesBankruptTheNextDay)
{
    Build("scenarios\\sample.qzg");
    CQZCountry* broke = nullptr;
    for (CQZCountry* country : CQZCountry::_pCountry)
        if (broke == nullptr && country != nullptr && !country->_OwnedProvinces.IsEmpty() &&
            CQZCountry::IsRealCountry(country->GetNumber()))
            broke = country;
    ASSERT_NE(broke, nullptr);
    const float income = broke->_pLedger->_vLastYearIncomeTotal;
    ASSERT_GT(income, 0.0f);
    broke->_vCash = 0;
    // A day's interest of last year's whole income.
    broke->_vLoan = income * 360 / broke->_vLoanInterestRate;
    const float prestige = broke->_vPrestige;
    const float provinces = static_cast<float>(broke->_OwnedProvinces.GetSize());
    PlayDay();
    EXPECT_EQ(Bankruptcies(1), "country " + std::to_string(broke->GetNumber()) + " by day 1\n");
    for (const CRecordingView::SMessage& message : view_.messages)
        if (message.country == broke->GetNumber() && message.type == kBankruptOther)
            EXPECT_EQ(message.texts.front(), CCountryDB::IDToName(broke->GetNumber()));
    EXPECT_EQ(broke->_vLoan, 0.0f);
    // Nothing else of the day moves the prestige by more than a point.
    EXPECT_NEAR(broke->_vPrestige, prestige - 300 - 5 * provinces, 1.0f);
}

} // namespace

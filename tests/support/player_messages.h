/*
 * Sets up two countries, each with one province as its capital, and drives them through a single
 * day by handing events straight to their Update, without the scheduler. SetUp must have made both
 * countries and the event server before Play runs, and Insult can be asked only after Play has put
 * a war in the global list. Countries, control table, wars and timer are global state that the
 * cases share, so TearDown takes down what was added here before the base class does its part.
 */
#pragma once

// Our local country and a computer's at the military world, and the day on which they tell the
// player of a bankruptcy, a war declared on us and a finished technology.

#include "country/country.h"
#include "country/ledger.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_classes_diplomacy.h"
#include "events/timer_event.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/military_world.h"
#include "military/war.h"
#include "support/countries.h"
#include "support/text_keys.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace player_messages_test {

// The country numbers also index the country table and the control table.
constexpr CQZCountryID kUs = 1;
constexpr CQZCountryID kThem = 2;
constexpr int kOurCapital = 5;
constexpr int kTheirCapital = 7;

constexpr MessageType kTechFinished = 11;
constexpr MessageType kBankruptOther = 16;
constexpr MessageType kDeclareWar = 25;
constexpr int kTechSound = 41;
constexpr int kDeclareWarSound = 12;

class PlayerMessages : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        gpTimer->_Date = CDate(10, 4, 1850);
        gGlobal._pGameEventServer = new CQZGameEventServer;
        AddTextsNamedByTheirKeys(
            {"INVAND", "MESS_BADWORDS1", "MESS_BADWORDS2", "MESS_BADWORDS3", "MESS_BADWORDS4"});
        for (int number : {kOurCapital, kTheirCapital})
            CProvince::GetProvince(number)->_nNumber = number;
        Make(kUs, kControlLocal, kOurCapital);
        Make(kThem, kControlComputer, kTheirCapital);
    }
    void TearDown() override
    {
        SetGameView(nullptr);
        test_support::DeleteDiplomacy();
        delete gGlobal._pGameEventServer;
        gGlobal._pGameEventServer = nullptr;
        // This frees the countries while the table still holds their addresses, so the table is
        // set up afresh straight after.
        countries_.clear();
        CQZCountry::InitCountryArray();
        MilitaryTest::TearDown();
    }

    void Make(CQZCountryID number, int32_t control, int capital)
    {
        // The vector holds pointers, so a country keeps its address when a later Make grows the
        // vector; the table relies on that.
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry& country = *countries_.back();
        CQZCountry::_pCountry[number] = &country;
        country._pDiplomacy->Init();
        gCountryControl[number] = control;
        CProvince& province = *CProvince::GetProvince(capital);
        province.SetOwner(number);
        province.InitController(number);
        // Ownership and control are kept on the province and in the country's lists, and both
        // sides have to agree.
        country._OwnedProvinces.Append(capital);
        country._ControlledProvinces.Append(capital);
        country._nCapital = capital;
    }
    static DynamicID NewID() { return DynamicID(CQZID(CIdentity::GetRandomID())); }
    // The insult a war declared on us draws: one of four, by the war's number.
    static std::string Insult()
    {
        // Takes the first war, so the list must not be empty. A war numbered 10 gives 10 % 4 + 1 =
        // 3, hence MESS_BADWORDS3; war numbers are random, so a test has to work the key out.
        const CQZWar* war = static_cast<CQZWar*>(*gGlobal._Wars.Head());
        return "MESS_BADWORDS" + std::to_string(war->GetID().number % 4 + 1);
    }
    static CQZCountry& C(CQZCountryID number) { return *CQZCountry::_pCountry[number]; }
    static void Day(CQZCountry& country)
    {
        // The date is the timer's and nothing here moves it on, so both countries live through the
        // same day.
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        country.Update(&day);
    }

    // Their debts outgrow their income; they declare war on us; our research finishes.
    void Play()
    {
        CQZCountry& them = C(kThem);
        // A tenth of the loan is 360, ten times last year's income of 36, and 10 in cash does not
        // cover it.
        them._vLoan = 3600;
        them._vLoanInterestRate = 0.1f;
        them._pLedger->_vLastYearIncomeTotal = 36;
        them._pLedger->_vLastYearExpenseTotal = 10;
        them._vCash = 10;
        Day(them);

        auto* war = new CQZWar(NewID(), new CQZAlliance(NewID(), true),
                               new CQZAlliance(NewID(), true), CDate());
        // The event below carries only the ids of the war and its alliances, so the sides are
        // filled and the war is listed before it is delivered.
        war->_pAttackers->_Participants.Append(kThem);
        war->_pDefenders->_Participants.Append(kUs);
        gGlobal._Wars.Append(war);
        CQZWarEvent declared(CQZEVT_THEY_DECLARE_WAR, C(kUs).GetID(), war->GetID(),
                             war->_pAttackers->GetID(), war->_pDefenders->GetID(), kThem, kUs,
                             false);
        C(kUs).Update(&declared);

        app_.Create(kTechnologyKind, 600);
        app_.SetName("Steam engines");
        auto project = std::make_unique<CTechApplicationProject>(&C(kUs));
        // The project keeps a bare pointer, which is why the application is a member and not a
        // local of Play.
        project->_pApplication = &app_;
        project->_vCost = 100;
        // Done equals cost, so no work is left when the day comes.
        project->_vDone = 100;
        project->_Date = gpTimer->_Date;
        C(kUs)._Projects.push_back(std::move(project));
        C(kUs)._vCash = 1000;
        Day(C(kUs));
    }

    std::vector<std::unique_ptr<CQZCountry>> countries_;
    // Destroyed before countries_, being declared after it; TearDown has emptied countries_ by
    // then, so no project is left pointing here.
    CTechnologyApp app_;
};

} // namespace player_messages_test

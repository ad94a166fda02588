// The sample as a newcomer plays it: France with the settings a fresh program starts with,
// touching nothing for ten years.
#include "country/country.h"
#include "country/country_db.h"
#include "support/recording_view.h"
#include "unattended_start.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"

#include <string>

using namespace game_test;

namespace {

constexpr MessageType kBankrupt = 15;
constexpr MessageType kBankruptOther = 16;

class SampleNewcomer : public OneMachineTest {
protected:
    CRecordingView view_;
};

// What of France's land and industry stands idle: a producer with a deposit, among pops it may
// hire, without a worker; an open factory without one.
std::string IdleWork(const CQZCountry& france)
{
    std::string idle;
    for (int number : france._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        const CBuilding* rgo = province->_pRGO;
        if (rgo == nullptr || !rgo->IsActive() || province->_nResourceAmount <= 0)
            continue;
        bool hands = false;
        for (const CPop* pop : province->_Pops)
            hands = hands || rgo->CanHaveWorker(pop);
        if (hands && rgo->GetNumberOfWorkers() == 0)
            idle += std::string(CBuilding::GetToken(rgo->_nType)) + " in " +
                    std::to_string(number) + "\n";
    }
    for (const auto& state : france._States)
        for (const CBuilding* factory : state->_Factories)
            if (factory->IsActive() && factory->GetNumberOfWorkers() == 0)
                idle += std::string(CBuilding::GetToken(factory->_nType)) + " in " +
                        state->GetName() + "\n";
    return idle;
}

// It never borrows nor goes bankrupt, its producers and factories have hands and its land
// yields goods every year, and the invention it opens with is finished within the first year.
// Started with every setting at 0, as the game's tests started it, France sent nobody to its
// producers and its land stood unworked for ten years.
TEST_F(SampleNewcomer, FranceLeftAloneStaysSolventWorksItsLandAndFinishesSailIIInTheFirstYear)
{
    GameStart start;
    start.local = "FRA";
    start.view = &view_;
    start.prices = true;
    start.defaults = true;
    StartGame("scenarios\\sample.qzg", start);
    ASSERT_FALSE(HasFatalFailure());
    CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    ASSERT_FALSE(france->IsAI());
    ASSERT_EQ(france->_Projects.size(), 1u);
    const CTechnologyApp* opening = france->_Projects.front()->_pApplication;
    ASSERT_NE(opening, nullptr);
    EXPECT_STREQ(opening->GetName(), "TECH_2001"); // Sail II where the texts are read

    int finished = 0;
    for (int day = 1; day <= 10 * 360 && !HasFailure(); ++day) {
        PlayDay();
        ASSERT_GE(france->_vCash, 0.0f) << "day " << day;
        ASSERT_EQ(france->_vLoan, 0.0f) << "day " << day;
        if (finished == 0 && france->_TechApps.Contains(opening->GetID()))
            finished = day;
        if (day == 30 || day % 360 == 0) {
            EXPECT_EQ(IdleWork(*france), "") << "day " << day;
            float made = 0;
            for (float goods : france->_vProducedToday)
                made += goods;
            EXPECT_GT(made, 0.0f) << "day " << day;
        }
    }
    if (HasFailure())
        return;
    EXPECT_GT(finished, 0) << "Sail II still researched after ten years";
    EXPECT_LE(finished, 360);
    for (const CRecordingView::SMessage& message : view_.messages)
        EXPECT_FALSE(message.country == france->GetNumber() &&
                     (message.type == kBankrupt || message.type == kBankruptOther));
}

} // namespace

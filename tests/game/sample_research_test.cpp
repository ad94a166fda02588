// Research on the sample as a newcomer plays it: the nation's pops, clergy among them, yield the
// points that finish the project it opens with, within the first year and touching nothing.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/timer.h"
#include "unattended_start.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/technology.h"

#include <string>

using namespace game_test;

namespace {

class SampleResearch : public OneMachineTest {};

TEST_F(SampleResearch, ANewcomersFranceFinishesItsOpeningProjectWithinTheFirstYear)
{
    GameStart start;
    start.local = "FRA";
    start.prices = true;
    StartGame("scenarios\\sample.qzg", start);
    ASSERT_FALSE(HasFatalFailure());
    CQZCountry* france = CQZCountry::_pCountry[CCountryDB::TagToID("FRA")];
    ASSERT_NE(france, nullptr);
    ASSERT_FALSE(france->IsAI());
    ASSERT_EQ(france->_Projects.size(), 1u);
    const CTechnologyApp* opening = france->_Projects.front()->_pApplication;
    ASSERT_NE(opening, nullptr);
    EXPECT_STREQ(opening->GetName(), "TECH_2001"); // Sail II where the texts are read
    EXPECT_FALSE(france->_TechApps.Contains(opening->GetID()));

    // Its provinces hold clergy, as a real country's do.
    float clergy = 0;
    for (int number : france->_OwnedProvinces)
        for (const CPop* pop : CProvince::GetProvince(number)->_Pops)
            clergy += pop->_nWorkforce == WF_CLERGYMEN ? pop->_vSize : 0;
    EXPECT_GT(clergy, 0.0f);

    int day = 0;
    while (day < 360 && !france->_TechApps.Contains(opening->GetID())) {
        PlayDay();
        ++day;
    }
    EXPECT_TRUE(france->_TechApps.Contains(opening->GetID())) << "still researching after a year";
    EXPECT_TRUE(france->_Projects.empty());
    // The pops go on gathering for the next one, which the newcomer has yet to choose.
    const float points = france->_vResearchPoints;
    for (int more = 0; more < 30; ++more)
        PlayDay();
    EXPECT_GT(france->_vResearchPoints, points);
    EXPECT_GT(france->CalcMonthlyRP(1), 0.0f);
}

} // namespace

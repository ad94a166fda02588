// The sample as a newcomer meets it: every province's resource producer gathers the goods the
// province table gives the province, from the scenario's first day.
#include "country/country_db.h"
#include "game_test_util.h"
#include "support/recording_view.h"
#include "unattended_start.h"
#include "world/building.h"
#include "world/province.h"

using namespace game_test;

namespace {

class SampleMarket : public OneMachineTest {
protected:
    CRecordingView view_;
};

// A producer of another good than its province's would gather what the map does not show (fruit
// under a tea plantation); a day played by the host's clock keeps them matched.
TEST_F(SampleMarket, EveryProvincesProducerGathersTheProvincesGoods)
{
    ResetOnTheManualClock();
    GameStart start;
    start.local = "FRA";
    start.view = &view_;
    start.prices = true;
    StartGame("scenarios\\sample.qzg", start);
    PlayDay();
    int producers = 0;
    for (int number = 1; number < 2864; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        ++producers;
        EXPECT_EQ(province->_pRGO->GetOutput(), province->_nResource) << "province " << number;
    }
    EXPECT_GT(producers, 0);
}

} // namespace

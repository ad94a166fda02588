// The generated worlds as a newcomer meets them: every province's resource producer gathers the
// goods the province table gives the province, from the scenario's first day, and every raw good
// a factory works up is some province's goods.
#include "country/country_db.h"
#include "game_test_util.h"
#include "support/recording_view.h"
#include "unattended_start.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/province.h"

#include <ostream>
#include <set>
#include <string>

using namespace game_test;

namespace {

struct WorldCase {
    const char* name;
    const char* scenario;
    const char* local;
    // Whether the scenario's countries hold all the land people live on, so that a producer
    // among people gathers each raw good.
    bool peopledLandHeld;
};

void PrintTo(const WorldCase& world, std::ostream* out)
{
    *out << world.name;
}

class WorldMarket : public OneMachineTest, public ::testing::WithParamInterface<WorldCase> {
protected:
    void SetUp() override
    {
        OneMachineTest::SetUp();
        GameStart start;
        start.local = GetParam().local;
        start.view = &view_;
        start.prices = true;
        StartGame(GetParam().scenario, start);
    }

    CRecordingView view_;
};

// The goods that factories work up and a resource producer gathers.
std::set<int> RawInputs()
{
    std::set<int> gathered, raw;
    for (int type = 0; type < kBuildingKinds; ++type)
        if (!CBuilding::IsFactory(type) && !CBuilding::IsCorruption(type))
            gathered.insert(CBuilding::GetOutput(type));
    for (int type = 0; type < kBuildingKinds; ++type)
        for (int good = 1; good < kPriceGoods; ++good)
            if (CBuilding::IsFactory(type) && CBuilding::_Input[type]._vGoods[good] > 0 &&
                gathered.count(good) != 0)
                raw.insert(good);
    return raw;
}

// A producer of another good than its province's would gather what the map does not show (fruit
// under a tea plantation); a day played by the host's clock keeps them matched.
TEST_P(WorldMarket, EveryProvincesProducerGathersTheProvincesGoods)
{
    ASSERT_FALSE(HasFatalFailure());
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

// A producer on an empty deposit gathers nothing, however many hands it has: one province in
// eight had none (France's grain farm stood idle for ten years among its farmers).
TEST_P(WorldMarket, EveryProducerHasADepositToWork)
{
    ASSERT_FALSE(HasFatalFailure());
    int producers = 0;
    for (int number = 1; number < 2864; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        ++producers;
        EXPECT_GT(province->_nResourceAmount, 0) << "province " << number;
    }
    EXPECT_GT(producers, 0);
}

// A raw good no province has leaves every factory that works it idle all game (rubber for the
// automobiles, sulphur for the explosives, silk for luxury clothes).
TEST_P(WorldMarket, EveryRawGoodAFactoryWorksIsSomeProvincesGoods)
{
    ASSERT_FALSE(HasFatalFailure());
    const std::set<int> raw = RawInputs();
    EXPECT_GE(raw.size(), 9u) << "the factory tables were not read";
    std::set<int> shown, gathered;
    for (int number = 1; number < 2864; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        shown.insert(province->_nResource);
        // A producer in land nobody lives on gathers nothing.
        if (province->_pRGO != nullptr && !province->_Pops.IsEmpty())
            gathered.insert(province->_pRGO->GetOutput());
    }
    for (int good : raw) {
        EXPECT_EQ(shown.count(good), 1u) << CGoods::GetToken(good);
        if (GetParam().peopledLandHeld)
            EXPECT_EQ(gathered.count(good), 1u) << CGoods::GetToken(good);
    }
}

const WorldCase kWorlds[] = {
    {"Sample", "scenarios\\sample.qzg", "FRA", false},
    {"Full", "scenarios\\full.qzg", nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Worlds, WorldMarket, ::testing::ValuesIn(kWorlds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

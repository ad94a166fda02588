/*
 * Checks a generated test world as a whole: map tables, the sample scenario's text, the economy
 * tables, a few market days and the movement of pops. The first tests run on a fixture from the
 * support code and read or rewrite single blocks. The later ones use a fixture defined here, which
 * loads tables, scenario, parties and rulers in that order. What is loaded lands in globals such
 * as the province table, CQZCountry::_pCountry, gGlobal and gpTimer, so a test must set these up
 * before it uses them and leave none pointing at deleted objects.
 */
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/script_test_util.h"
#include "support/countries.h"
#include "support/economy_tables.h"
#include "support/generated_world.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace generated_world;

namespace {

TEST_F(GeneratedWorld, ProvincesAndNeighboursStandAsTheTableHasThem)
{
    int naval = 0;
    for (int number = 0; number < kProvinceCount; ++number) {
        const CProvince* p = CProvince::GetProvince(number);
        ASSERT_EQ(p->GetNumber(), number);
        // An index of 0 or more marks a naval province. The sum must equal the count the set-up
        // kept, so an index given to too many or too few provinces shows up below.
        naval += p->_nNavalIndex >= 0 ? 1 : 0;
        for (int i = 0; i < p->_nNeighborTableSize; ++i) {
            const CProvince* other = CProvince::GetProvince(p->_pNeighbors[i].province);
            bool back = false;
            // The scan covers the other province's whole table, its river part included. If 1
            // lists 2, then 2 must list 1 somewhere, or movement would be possible one way only.
            for (int j = 0; j < other->_nNeighborTableSize; ++j)
                back = back || other->_pNeighbors[j].province == number;
            EXPECT_TRUE(back) << number << " and " << other->GetNumber();
            // River neighbours come after every other.
            if (i < p->_nNeighborCount) {
                // Entries from _nNeighborCount up to _nNeighborTableSize are exempt from this
                // check, so a province of topology 7 may stand only in that tail.
                EXPECT_NE(other->_nTopology, 7) << number;
            }
        }
    }
    EXPECT_EQ(naval, CProvince::_nNavalCount);
    EXPECT_LE(naval, kMaxNavalProvinces);
    EXPECT_EQ(CProvince::GetProvince(1404)->_nStraitCount, 3);
    for (int sea : {1002, 1723, 274, 1995})
        EXPECT_FALSE(CProvince::GetProvince(sea)->IsLand()) << sea;
    for (int land : {399, 1404, 1735, 2021})
        EXPECT_TRUE(CProvince::GetProvince(land)->IsLand()) << land;
}

TEST_F(GeneratedWorld, EachProvinceStandsOnceInEachListAfterTwoSetUps)
{
    // Runs the set-up on lists that are already filled. A set-up that appended without emptying
    // them first would give counts above 1 below.
    CGameMapProvince::InitProvinces();
    // Tallies how often a province number occurs over a whole family of lists. A count of 0 is a
    // province that was left out, 2 is one listed twice, and both fail.
    auto once = [](const CList<int>* lists, int count, const char* what) {
        std::vector<int> seen(kProvinceCount, 0);
        for (int i = 0; i < count; ++i) {
            for (int province : lists[i])
                ++seen[province];
        }
        for (int p = 0; p < kProvinceCount; ++p)
            EXPECT_EQ(seen[p], 1) << what << " " << p;
    };
    once(CQZAreaDB::_Areas, kAreaCount, "area");
    once(CQZAreaDB::_Region, 88, "region");
    once(CQZAreaDB::_Continent, kContinentCount, "continent");
    once(CQZAreaDB::_Climate, kClimateCount, "climate");
    // Land areas that touch know each other, both ways.
    int bordering = 0;
    // Starts at 1, so entry 0 of the area table takes no part. The counter matters because empty
    // neighbour lists would pass the symmetry check without testing anything.
    for (int area = 1; area < kAreaCount; ++area) {
        for (int other : CQZAreaDB::_NeighborAreas[area]) {
            ++bordering;
            EXPECT_TRUE(CQZAreaDB::_NeighborAreas[other].Contains(area)) << area << " " << other;
        }
    }
    EXPECT_GT(bordering, 0);
}

TEST_F(GeneratedWorld, TheSampleProvinceBlocksRoundTripByteForByte)
{
    Parse("scenarios\\sample.qzg");
    // The text written after the first read is the reference. The second read must give the same
    // text, so a field lost or rounded differently on the way through the file is caught.
    const std::string first = Blocks();
    // Stops the test if no pop was written, because two texts without pops could be equal and
    // prove little.
    ASSERT_NE(first.find("pop = {"), std::string::npos);
    // A pop's size is a share of at most 1.
    for (int number = 0; number < kProvinceCount; ++number)
        for (const CPop* pop : CProvince::GetProvince(number)->_Pops)
            EXPECT_TRUE(pop->_vSize > 0 && pop->_vSize <= 1) << number << ": " << pop->_vSize;
    const std::string saved = GetFixedFileName("scenarios/save games/again.qzg");
    {
        // Binary mode keeps line ends as they are in the string. Text mode would turn them into
        // two characters on Windows, and the file would no longer hold the bytes being tested.
        std::FILE* file = std::fopen(saved.c_str(), "wb");
        std::fwrite(first.data(), 1, first.size(), file);
        std::fputs("\n", file);
        std::fclose(file);
    }
    // The provinces are global and still hold the first read. They are cleaned and set up again
    // before the second Parse, so that equal blocks come from the file and not from leftovers.
    for (int number = 0; number < kProvinceCount; ++number)
        CProvince::GetProvince(number)->Cleanup();
    CGameMapProvince::InitProvinces();
    Parse(saved.c_str());
    EXPECT_EQ(Blocks(), first);
}

TEST_F(GeneratedWorld, TheSampleHoldsWorksClaimsAndABuiltUpHarbour)
{
    Parse("scenarios\\sample.qzg");
    int ownedWorks = 0, claimedWorks = 0, claims = 0;
    const CProvince* harbour = nullptr;
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince& province = *CProvince::GetProvince(number);
        const bool owned = province.GetOwner() != 0;
        // A project in a province without an owner counts as a claimed work, one in an owned
        // province as an owned work. The sample must have both kinds.
        if (province._pProject != nullptr)
            ++(owned ? ownedWorks : claimedWorks);
        // A claim needs three things at once: no owner, a claimant, and a building that the claim
        // rests on.
        if (!owned && province.GetClaimant() != 0 && province._nClaimBuilding != 0)
            ++claims;
        // The level must be exactly 2. If several ports fit, the last one in province order is
        // kept.
        if (owned && province._pPort != nullptr && province._pPort->GetLevel() == 2)
            harbour = &province;
    }
    EXPECT_GT(ownedWorks, 0);
    EXPECT_GT(claimedWorks, 0);
    EXPECT_GT(claims, 0);
    ASSERT_NE(harbour, nullptr);
    // Its sea routes are known, from the table built on first use.
    int reached = 0;
    for (int number = 1; number < kProvinceCount; ++number)
        reached += harbour->GetNavalDistance(number) > 0;
    EXPECT_GT(reached, 0);
}

TEST_F(GeneratedWorld, TheEconomyTablesLoadAndTheCountriesFactoryBlocksRead)
{
    CPriceDB::InitDB();
    CQZWorkforce::InitPriceDB();
    CPop::InitPriceDB();
    CBuilding::InitPriceDB();
    CProvinceProject::InitPriceDB();
    CGoods::InitDB();
    // The dye plantation comes before the dye factory; the synthetic-oil factory after the rig.
    EXPECT_EQ(CGoods::_Producer[2], 1);
    EXPECT_EQ(CBuilding::_Output[30], 2);
    EXPECT_EQ(CGoods::_Producer[20], 19);
    EXPECT_EQ(CBuilding::_Output[49], 20);
    EXPECT_EQ(CGoods::_Producer[0], CGoods::kNoProducer);
    // Every factory works something up; none more than three goods.
    for (int type = 20; type <= 49; ++type) {
        const size_t inputs = CBuilding::_InputQuick[type].size();
        EXPECT_TRUE(inputs >= 1 && inputs <= 3) << type;
    }
    for (int good = 0; good < CGoods::kGoods; ++good)
        EXPECT_FALSE(CGoods::_isForConsumer[good]);
    for (int type = 0; type < 9; ++type)
        EXPECT_FALSE(CPop::_Life[type].IsZero()) << type;
    EXPECT_FALSE(CProvinceProject::GetBuildCost(PP_RAILROAD).IsZero());
    // The reform-effect table holds percentages: row 45, slaves, as a share.
    const std::string effects = script_test::ReadFile(GetFixedFileName("db/reform_effects.csv"));
    // Only proves that the row exists. The value below is taken from the end of the file, so row
    // 45 has to stay the last row, with the slaves' number as its last field.
    const size_t last = effects.rfind("LEVEL_45;");
    ASSERT_NE(last, std::string::npos);
    // Takes the text after the last semicolon of the whole file; stof stops at the line end. A
    // field of 50 would have to be loaded as 0.5.
    const float percent = std::stof(effects.substr(effects.rfind(';') + 1));
    EXPECT_FLOAT_EQ(CPop::_MilChange[45][WF_SLAVES], percent * 0.01f);

    // Each country's factory block reads and writes back as it stands in the sample.
    const std::string sample = script_test::ReadFile(GetFixedFileName("scenarios/sample.qzg"));
    // Captures a block from its opening brace to its own closing one. Three closing braces are
    // expected after the type: two inner lists and then the block itself. A factory block with
    // another number of lists needs a new pattern.
    const std::regex factory(
        "\n    factory = (\\{ \n        type = [^}]*\\} [^}]*\\} [^}]*\\} \n)");
    int count = 0;
    for (std::sregex_iterator it(sample.begin(), sample.end(), factory), end; it != end; ++it) {
        const std::string block = (*it)[1].str();
        const std::string path = GetFixedFileName("scenarios/save games/factory.txt");
        // The opening brace is dropped because ParseFields starts inside the block. The unnamed
        // stream closes at the end of this statement, so the file is complete before the parser
        // opens it.
        std::ofstream(path, std::ios::binary) << block.substr(1);
        CBuilding building;
        {
            // Each parser has its own scope, so it is gone before the same path is opened again
            // for writing or reading.
            CQZParser parser(path.c_str(), "r");
            building.ParseFields(parser);
        }
        {
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol("factory", building.GetScript());
            symbol.Write(parser, 1);
        }
        // The ten characters cut off are "factory = ", seven letters and three more, which leaves
        // the text from the brace on. The prefix with its indent is then put on both sides, so a
        // failure prints like the sample.
        EXPECT_EQ("    factory = " + script_test::ReadFile(path).substr(10) + "\n",
                  "    factory = " + block);
        EXPECT_TRUE(building.IsFactory());
        ++count;
    }
    // Without this count, a pattern that matched nothing would let the loop pass unseen.
    EXPECT_EQ(count, 4);
}

// One statement as the writer lays it out one level in, without its indent.
std::string WrittenAtDepthOne(const char* key, CLScript* value)
{
    // The same file is overwritten by each call, so the text must be taken out before the next
    // statement is written. The inner scope ends the writer first; otherwise part of the text
    // might not have reached the file.
    const std::string path = GetFixedFileName("scenarios/save games/statement.txt");
    {
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol(key, value);
        symbol.Write(parser, 1);
    }
    return script_test::ReadFile(path);
}

TEST_F(GeneratedWorld, TheSampleEconomyBlocksRoundTripAndAMarketDayKeepsItsBounds)
{
    CPriceDB::InitDB();
    CBuilding::InitPriceDB();
    CQZWorkforce::InitPriceDB();
    CPop::InitPriceDB();
    CGoods::InitDB();
    // The market has to exist before Parse, because this object is written back below and its text
    // looked for in the sample.
    gGlobal._pWorldMarket = new CWorldMarket;
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    Parse("scenarios\\sample.qzg");
    const std::string sample = script_test::ReadFile(GetFixedFileName("scenarios/sample.qzg"));
    // Looks for the text at the start of a line with the four spaces of depth one. A match shows
    // that the sample holds such a block, not whose block it is.
    auto stands = [&](const std::string& written) {
        return sample.find("\n    " + written) != std::string::npos;
    };

    EXPECT_TRUE(stands(WrittenAtDepthOne("worldmarket", gGlobal._pWorldMarket->GetScript())));
    int states = 0;
    int deals = 0;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        EXPECT_TRUE(stands(WrittenAtDepthOne("tradedeal", country->_pTradeDeal->GetScript())))
            << country->GetTag();
        ++deals;
        for (const auto& state : country->_States) {
            EXPECT_TRUE(stands(WrittenAtDepthOne("state", state->GetScript())))
                << country->GetTag();
            EXPECT_FALSE(state->IsEmpty());
            ++states;
        }
    }
    EXPECT_GE(states, 4);
    EXPECT_GE(deals, 4);
    int constructions = 0;
    for (int number = 1; number < kProvinceCount; ++number) {
        for (const CQZConstruction* construction : CProvince::GetProvince(number)->_Constructions) {
            EXPECT_TRUE(stands(WrittenAtDepthOne("construction", construction->GetScript())));
            ++constructions;
        }
    }
    EXPECT_EQ(constructions, 4);

    // Prices exist before the first day; a few days keep the pools and the pops' cash in range.
    CWorldMarket& market = *gGlobal._pWorldMarket;
    // Good 0 is left out of the price checks, while the pool checks further down include it. The
    // bounds 0.5 and 999 are the floor and the cap of a price.
    market.InitPrices();
    for (int good = 1; good < CWorldMarket::kGoods; ++good) {
        EXPECT_GE(market._vPrice[good], 0.5f) << good;
        EXPECT_LE(market._vPrice[good], 999.0f) << good;
        EXPECT_GT(market._vBasePrice[good], 0.0f) << good;
    }
    std::fill(std::begin(gGlobal._bGoodsAvailable), std::end(gGlobal._bGoodsAvailable), true);
    // A market day builds on these results: wages are shared out by the population totals, and the
    // ranking decides which country buys first. Both must therefore be worked out before
    // DailyProcess.
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr)
            country->CalcPopSize();
    }
    gGlobal.CalcRanks();
    for (int day = 0; day < 5; ++day)
        market.DailyProcess();
    for (int good = 0; good < CWorldMarket::kGoods; ++good) {
        EXPECT_GE(market._vPool[good], 0.0f) << good;
        EXPECT_LE(market._vPool[good], 99999.0f) << good;
    }
    int pops = 0;
    for (int number = 1; number < kProvinceCount; ++number) {
        for (const CPop* pop : CProvince::GetProvince(number)->_Pops) {
            EXPECT_GE(pop->_vCash, 0.0f);
            EXPECT_LE(pop->_vCash, 99999.0f);
            ++pops;
        }
    }
    EXPECT_GT(pops, 0);
    // The pointer is cleared along with the object, so that code which looks at the timer later
    // does not find a deleted one.
    delete gpTimer;
    gpTimer = nullptr;
}

} // namespace

// The sample read with the economy's tables and a date, so that pops can move.
class GeneratedWorldPopulation : public ::testing::Test {
protected:
    // Tables and timer come before the scenario is read, and the saved extras are emptied so that
    // nothing from an earlier read is mixed in.
    void SetUp() override
    {
        ResetGame();
        test_support::InitEconomyTables();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        saved::Extras().Clear();
        CQZParser parser("scenarios\\sample.qzg", "r");
        parser.Parse();
        // As a game's build does after the scenario: the parties, then who rules.
        for (const char* file :
             {"db/parties/first.csv", "db/parties/second.csv", "db/parties/third.csv"})
            gGlobal.ParsePartyFile(file);
        // The scenario gives a ruling party only as an identity. It can be turned into a pointer
        // only now, once the party files have created the objects to be found.
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country != nullptr)
                country->_pRulingParty = CIdentity::GetObjectFromID(country->_RulingParty);
        }
    }
    // Countries and provinces are emptied while the tables are still there, and ResetGame comes
    // last. Deleting a null market or timer does nothing, so this also works if SetUp stopped
    // early.
    void TearDown() override
    {
        test_support::DeleteCountries();
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        delete gGlobal._pWorldMarket;
        gGlobal._pWorldMarket = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    // Does not check for an empty slot, so a test must know that the country exists; the first
    // test below asserts it before calling this.
    static const CQZCountry& Country(int number) { return *CQZCountry::_pCountry[number]; }
    // Returns a list of its own with pointers into the global province table. It does not follow
    // later changes of ownership, and the caller must not delete the provinces.
    static std::vector<CProvince*> Owned(const CQZCountry& country)
    {
        std::vector<CProvince*> provinces;
        for (int number : country._OwnedProvinces)
            provinces.push_back(CProvince::GetProvince(number));
        return provinces;
    }
    static int ContinentOfCapital(const CQZCountry& country)
    {
        return CProvince::GetProvince(country._nCapital)->_nContinent;
    }
};

TEST_F(GeneratedWorldPopulation, TheCountriesAndCulturesTheMigrationRulesNameHaveLandAndPops)
{
    constexpr int kTurkey = 11, kAustria = 15, kRussia = 25, kAustralia = 138, kNewZealand = 139,
                  kUnitedStates = 141;
    constexpr int kMigrationArea = 251;
    for (int number : {kTurkey, kAustria, kRussia, kAustralia, kNewZealand, kUnitedStates}) {
        // An ASSERT rather than an EXPECT, because the next line dereferences the slot.
        ASSERT_NE(CQZCountry::_pCountry[number], nullptr) << number;
        const CQZCountry& country = Country(number);
        EXPECT_NE(country._pRulingParty, nullptr) << number;
        ASSERT_FALSE(country._OwnedProvinces.IsEmpty()) << number;
        for (const CProvince* province : Owned(country)) {
            EXPECT_EQ(province->GetOwner(), number);
            EXPECT_GE(province->_Pops.GetSize(), 2) << province->GetNumber();
        }
    }
    // Emigrants leave these three in smaller numbers: they emigrate from Europe.
    for (int number : {kTurkey, kAustria, kRussia})
        EXPECT_EQ(ContinentOfCapital(Country(number)), CON_EUROPE) << number;
    // These two draw Europe's emigrants from a continent that is neither Europe nor America.
    for (int number : {kAustralia, kNewZealand}) {
        const int continent = ContinentOfCapital(Country(number));
        EXPECT_NE(continent, CON_EUROPE) << number;
        EXPECT_NE(continent, CON_AMERICA) << number;
    }
    // The American country draws the rest; it owns land in the area that favours Scandinavians
    // and land off its continent, which its own migrants may not reach.
    const CQZCountry& america = Country(kUnitedStates);
    EXPECT_EQ(ContinentOfCapital(america), CON_AMERICA);
    bool favoured = false, offContinent = false;
    for (const CProvince* province : Owned(america)) {
        favoured = favoured || province->_nArea == kMigrationArea;
        offContinent = offContinent || province->_nContinent != CON_AMERICA;
    }
    EXPECT_TRUE(favoured);
    EXPECT_TRUE(offContinent);
    // The cast gives null both for a missing party and for an object of another class, so it is
    // asserted before the policies are read. Slot 3 is the one that holds the MP_ values.
    const auto* party = dynamic_cast<const CParty*>(america._pRulingParty);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->_nPolicies[3], MP_FULL_CITIZENSHIP);
    // A European country's colony across the sea: its pops may not reach the homeland.
    bool colony = false;
    // The state pointer is tested before the colony flag is read, since a province may have no
    // state.
    for (const CProvince* province : Owned(Country(kRussia)))
        colony = colony || (province->_nContinent != CON_EUROPE && province->_pState != nullptr &&
                            province->_pState->_bColony);
    EXPECT_TRUE(colony);

    // Each culture the rules treat apart stands as a restless minority of a European country.
    const char* const cultures[] = {"irish", "swedish", "norwegian", "finnish", "danish"};
    for (const char* name : cultures) {
        const int culture = CQZCulture::Which(name);
        bool restless = false;
        for (int number = 1; number < kProvinceCount; ++number) {
            const CProvince& province = *CProvince::GetProvince(number);
            // Owner 0 means nobody. The slot is read before that is tested, but the pointer is
            // followed only after both checks, so their order in the condition below must stay.
            const CQZCountry* owner = CQZCountry::_pCountry[province.GetOwner()];
            if (province.GetOwner() == 0 || owner == nullptr ||
                province._nContinent != CON_EUROPE || ContinentOfCapital(*owner) != CON_EUROPE)
                continue;
            // One and the same pop must meet every condition: the culture, not accepted by the
            // owner, militancy above 8, and a worker type. Two pops that each meet half of them do
            // not count.
            for (const CPop* pop : province._Pops)
                restless =
                    restless || (pop->_nCulture == culture && !owner->AcceptsCulture(culture) &&
                                 pop->_vMilitancy > 8 && pop->IsWorkerType());
        }
        EXPECT_TRUE(restless) << name;
    }
    // The Irish leave a country whose minorities emigrate more.
    bool irish = false;
    for (int number = 1; number < kCountryCount; ++number) {
        const CQZCountry* country = CQZCountry::_pCountry[number];
        if (country == nullptr || !(country->_vMinorityEmigration > 0))
            continue;
        for (const CProvince* province : Owned(*country)) {
            for (const CPop* pop : province->_Pops)
                irish = irish || pop->_nCulture == CQZCulture::Which("irish");
        }
    }
    EXPECT_TRUE(irish);
    // Tiny minorities to assimilate in America and on the other continent.
    for (int number : {kUnitedStates, kAustralia, kNewZealand}) {
        // Tiny means a size below 0.003, in a culture the country does not accept and in a
        // province outside Europe.
        bool tiny = false;
        for (const CProvince* province : Owned(Country(number))) {
            for (const CPop* pop : province->_Pops)
                tiny = tiny ||
                       (pop->_vSize < 0.003f && !Country(number).AcceptsCulture(pop->_nCulture) &&
                        province->_nContinent != CON_EUROPE);
        }
        EXPECT_TRUE(tiny) << number;
    }
}

TEST_F(GeneratedWorldPopulation, EmigrantsLeaveForTheOtherContinentsAndMigrantsMoveAtHome)
{
    constexpr int kMigrationArea = 251, kUnitedStates = 141;
    const std::set<int> powers = {11, 15, 25, 138, 139, kUnitedStates};
    std::set<int> scandinavians;
    for (const char* name : {"swedish", "norwegian", "finnish", "danish"})
        scandinavians.insert(CQZCulture::Which(name));
    // Adds up the sizes of the four cultures in the area, whoever owns the province, so the total
    // can be compared before and after the emigration.
    auto favouredScandinavians = [&] {
        float total = 0;
        for (int number = 1; number < kProvinceCount; ++number) {
            const CProvince& province = *CProvince::GetProvince(number);
            if (province._nArea != kMigrationArea)
                continue;
            for (const CPop* pop : province._Pops)
                total += scandinavians.count(pop->_nCulture) != 0 ? pop->_vSize : 0;
        }
        return total;
    };
    // Must be taken before the first DoEmigration, or the rise checked after the loop would be
    // measured from the wrong start.
    const float before = favouredScandinavians();

    std::set<int> emigrated, migrated;
    bool richLeft = false, toAmerica = false;
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince& province = *CProvince::GetProvince(number);
        const int owner = province.GetOwner();
        if (owner == 0)
            continue;
        // The call leaves its result in the province itself: destination, type and size of the
        // group that left. A destination of 0 means that nobody went, and such a province is
        // skipped.
        province.DoEmigration();
        const CProvince* destination = CProvince::GetProvince(province._nEmigrantDestination);
        if (province._nEmigrantDestination == 0)
            continue;
        // Emigration has to end in a province of another owner, which sets it apart from the
        // migration tested further down.
        EXPECT_NE(destination->GetOwner(), owner) << number;
        EXPECT_GE(province._vEmigrantSize, 0.001f) << number;
        emigrated.insert(owner);
        richLeft = richLeft || (province._nEmigrantType == WF_CAPITALISTS &&
                                province._nContinent == CON_EUROPE);
        // From outside Europe, the American country is the one that draws.
        if (owner == 138 || owner == 139)
            toAmerica = toAmerica || destination->GetOwner() == kUnitedStates;
    }
    // The American country is not asked for emigrants, though it is in the powers set that the
    // migration at home is checked against.
    for (int number : {11, 15, 25, 138, 139})
        EXPECT_EQ(emigrated.count(number), 1u) << number;
    EXPECT_TRUE(richLeft);
    EXPECT_TRUE(toAmerica);
    EXPECT_GT(favouredScandinavians(), before);

    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince& province = *CProvince::GetProvince(number);
        const int owner = province.GetOwner();
        if (owner == 0)
            continue;
        // Migration reports through the same destination field as emigration, so the first loop
        // had to finish its checks before this. A value left from that loop would point to a
        // foreign owner and fail below, so DoMigration must set the field anew.
        province.DoMigration();
        if (province._nEmigrantDestination == 0)
            continue;
        EXPECT_EQ(CProvince::GetProvince(province._nEmigrantDestination)->GetOwner(), owner);
        migrated.insert(owner);
    }
    for (int number : powers)
        EXPECT_EQ(migrated.count(number), 1u) << number;
}

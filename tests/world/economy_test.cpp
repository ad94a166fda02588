/*
 * Checks the economy rules of prices, pops, buildings, province projects, claim effects and ports
 * on a small world in which country 5 is the acting country. E() reaches the same country as
 * country_.get(), P(n) reaches a province, and MakePop and MakeBuilding put pops and buildings
 * into that world. A typical test writes fields or cost tables directly, calls one method and
 * compares the fields it changed. Text blocks go out through Written and come back through
 * ReadText, which yields an empty string on success and the error text otherwise. Control entries,
 * the settings pointer and the country table outlive a test body, so tests that change them put
 * them back before they end.
 */
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "engine/timer.h"
#include "events/event_classes_province.h"
#include "military/unit.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "support/economy_world.h"
#include "support/temp_folder.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_test_util.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace world_test {
namespace {

// ---- the price vector ---------------------------------------------------------------------

TEST_F(Economy, PriceAffordsSpendsAndDescribes)
{
    // Manpower, leadership and coal match the price exactly, so the first CanAfford also shows
    // that having just enough passes.
    E()._vCash = 200;
    E()._vManpower = 10;
    E()._vLeadership = 4;
    E()._vResources[kCoal] = 3;
    CPrice price;
    price._vCash = 100;
    price._vManpower = 10;
    price._vLeadership = 4;
    price._vGoods[kCoal] = 3;
    price._vGoods[kCoal + 1] = -7;
    EXPECT_TRUE(price.CanAfford(country_.get(), true));
    // The factor 0.5 scales cash, manpower and leadership: 100 cash becomes 50, booked as a
    // development expense. Goods are taken whole, so all 3 coal go and the stock ends at 0, not
    // 1.5.
    price.Use(country_.get(), 0.5f, EXPENSE_DEVELOPMENT);
    EXPECT_FLOAT_EQ(E()._pLedger->_vDayExpense[EXPENSE_DEVELOPMENT], 50);
    EXPECT_FLOAT_EQ(E()._vCash, 150);
    EXPECT_FLOAT_EQ(E()._vManpower, 5);
    EXPECT_FLOAT_EQ(E()._vLeadership, 2);
    EXPECT_FLOAT_EQ(E()._vResources[kCoal], 0);
    EXPECT_FLOAT_EQ(E()._vResources[kCoal + 1], 0); // a negative good is not spent

    // Now short of the goods; the negative good never fails.
    EXPECT_FALSE(price.CanAfford(country_.get(), false));
    // The stock is now 0 against a price of 3, so the lack is 3 coal. The good priced at -7 is
    // reported as 0, not as a negative lack.
    const CPrice lack = price.GetAffordError(country_.get());
    EXPECT_FLOAT_EQ(lack._vGoods[kCoal], 3);
    EXPECT_FLOAT_EQ(lack._vGoods[kCoal + 1], 0);
    CPrice onlyNegative;
    onlyNegative._vGoods[kCoal] = -5;
    EXPECT_TRUE(onlyNegative.CanAfford(country_.get(), true));
    // A negative amount is left out of the written block, just as a zero is, so this price writes
    // like an empty one.
    EXPECT_EQ(Written(onlyNegative.GetScript()), "block = { } ");

    // The description has one line per amount that is set, with two decimals and cash before
    // goods. A price of nothing gives an empty string, not a line of zeros.
    CPrice desc;
    desc._vCash = 12.5f;
    desc._vGoods[kCoal] = 3;
    EXPECT_EQ(std::string(desc.GetDesc()),
              std::string("12.50 $\n3.00 ") + CGoods::GetName(kCoal) + "\n");
    EXPECT_EQ(std::string(CPrice().GetDesc()), "");
}

TEST_F(Economy, PriceBlocksReadWriteAndRefuse)
{
    // A good named twice keeps its last value: coal is 3.5, neither 2 nor the sum 5.5. Writing
    // uses its own order, cash, leadership, then goods, whatever order was read.
    const CPrice price = Price("coal = 2 cash = 5 coal = 3.5 leadership = 1");
    EXPECT_FLOAT_EQ(price._vGoods[kCoal], 3.5f);
    EXPECT_FLOAT_EQ(price._vCash, 5);
    EXPECT_EQ(Written(price.GetScript()),
              "block = { cash = 5.000 leadership = 1.000 coal = 3.500 } ");
    EXPECT_EQ(Written(CPrice().GetScript()), "block = { } ");
    CPrice ignored;
    // ParseFields starts after the opening brace, so the texts passed to it hold the fields and
    // the closing brace only.
    EXPECT_NE(ReadText("gold = 1 }", [&](CQZParser& p) { ignored.ParseFields(p); })
                  .find("Error in price"),
              std::string::npos);
    // Cut at the end of its input: a parse error, never a half-read table.
    EXPECT_NE(ReadText("coal = 1", [&](CQZParser& p) { ignored.ParseFields(p); }), "");
}

// ---- vocabularies -------------------------------------------------------------------------

TEST_F(Economy, VocabulariesAndThePopsFile)
{
    // The number for "none" differs by vocabulary: 10 for workforces, 0 for goods and 59 for
    // buildings. Code that tests for a missing type must use the number of the right table.
    EXPECT_EQ(CQZWorkforce::FindType("slaves"), 9);
    EXPECT_EQ(CQZWorkforce::FindType("none"), 10);
    // A number beyond the table still gives a token, "none", instead of reading past its end.
    EXPECT_STREQ(CQZWorkforce::GetToken(12), "none");
    EXPECT_EQ(CGoods::FindType("none"), 0);
    // A name the goods table does not know gives 0, the same answer as "none", so a caller cannot
    // tell the two apart by the number.
    EXPECT_EQ(CGoods::FindType("gold"), 0);
    EXPECT_STREQ(CGoods::GetToken(0), "none");
    EXPECT_EQ(CBuilding::FindType("citizen_guards"), 58);
    EXPECT_EQ(CBuilding::FindType("none"), 59);

    // Its own folder: the generated one is shared with suites running beside this one.
    GetFixedFileName("");
    const std::filesystem::path previous = std::filesystem::current_path();
    TempFolder folder;
    folder.write("db/economy/pops.txt", "farmers = { literacy = 2 }\n");
    // The pops file is found relative to the current directory, which belongs to the whole
    // process. It is switched for this one read and put back before the checks, and before the
    // temporary folder goes away.
    std::filesystem::current_path(folder.path());
    CQZWorkforce::InitPriceDB();
    std::filesystem::current_path(previous);
    // The file names farmers alone. The other workforces must come out with an education cost of
    // 1, and costs the file leaves out must be zero.
    for (int type = 0; type < kWorkforceTypes; ++type) {
        EXPECT_FLOAT_EQ(CQZWorkforce::_vEducationCost[type], type == WF_FARMERS ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(CQZWorkforce::_vSocialCost[type], 0);
        EXPECT_TRUE(CQZWorkforce::_Price[type].IsZero());
    }
}

TEST_F(Economy, TheFormatterFillsOnlyWhatIsPassed)
{
    char text[64];
    // The first three arguments fill %s, %.2f and %d. The later %n and %s stay in the text as
    // written, while %% becomes a single percent sign.
    FormatText(text, "%s: %.2f of %d %n %s %%", {"coal", 1.5, 3});
    EXPECT_STREQ(text, "coal: 1.50 of 3 %n %s %");
    // A value of the wrong kind is not converted: 1.5 does not fit %d, so the specifier is left
    // standing.
    FormatText(text, "%d", {1.5});
    EXPECT_STREQ(text, "%d");
    // A huge width is refused and copied as text, so it cannot ask for more than the 64 characters
    // of the buffer.
    FormatText(text, "%999999f", {1.5});
    EXPECT_STREQ(text, "%999999f");
}

// ---- pops ---------------------------------------------------------------------------------

TEST_F(Economy, PopEfficiencyCashAndNumbers)
{
    // Efficiency rises in steps with size, not in proportion: 0.004 gives 0.33, 0.3 gives 0.75,
    // and 0.5 already gives the full 1.
    CPop* first = MakePop(WF_FARMERS, 0.004f);
    EXPECT_EQ(first->GetID(), DynamicID(kPopKind, 2)); // the first pop ever is number 2
    EXPECT_FLOAT_EQ(first->GetLevelEfficiency(), 0.33f);
    first->SetSize(0.3f);
    EXPECT_FLOAT_EQ(first->GetLevelEfficiency(), 0.75f);
    first->SetSize(0.5f);
    EXPECT_FLOAT_EQ(first->GetLevelEfficiency(), 1.0f);

    first->SetCash(20);
    // Cash is held between 0 and 99999. Here 20 - 50 would be -30 and becomes 0; below, 99800 +
    // 500 would be 100300 and becomes 99999.
    first->AddCash(-50);
    EXPECT_FLOAT_EQ(first->_vCash, 0);
    first->SetCash(99800);
    first->AddCash(500);
    EXPECT_FLOAT_EQ(first->_vCash, 99999);

    E()._vWarExhaustion = 10;
    gCountryControl[5] = kControlComputer;
    // The pop is at full size efficiency, so what is missing from 1 comes from the war exhaustion
    // of 10. It costs a computer country 0.05 but the local player 0.5.
    EXPECT_FLOAT_EQ(first->GetWorkEfficiency(country_.get()), 0.95f);
    gCountryControl[5] = kControlLocal;
    EXPECT_FLOAT_EQ(first->GetWorkEfficiency(country_.get()), 0.5f);
    P(10).InitController(0); // occupied
    EXPECT_FLOAT_EQ(first->GetWorkEfficiency(country_.get()), 0);
    gCountryControl[5] = 0;
}

TEST_F(Economy, PopBlocksRoundTripAndKeepTheCounterAboveLoadedNumbers)
{
    CPop pop(WF_FARMERS);
    // The constructor's workforce is a starting value only: the block turns this farmer into a
    // clerk.
    ASSERT_EQ(ReadText("id = 900 culture = \"british\" workforce = clerks size = 0.5 cash = 3 }",
                       [&](CQZParser& p) { pop.ParseFields(p); }),
              "");
    EXPECT_EQ(pop.GetID(), DynamicID(kPopKind, 900));
    EXPECT_EQ(pop._nWorkforce, WF_CLERKS);
    const std::string block = Written(pop.GetScript());
    EXPECT_EQ(block.find("ideology_reset"), std::string::npos);
    // Loading number 900 has pushed the counter past it, so a new pop gets 901 and cannot collide
    // with a loaded one.
    CPop* next = MakePop(WF_FARMERS, 1);
    EXPECT_EQ(next->GetID().number, 901u);

    // The block written reads back to the same block.
    pop.Destroy();
    // The second pop starts as an aristocrat, so equal blocks prove that the workforce was read
    // and not left over from the constructor. The first holder of number 900 is destroyed
    // beforehand, as the block carries that same number.
    CPop again(WF_ARISTOCRATS);
    ASSERT_EQ(
        ReadText(block.substr(block.find('{') + 1), [&](CQZParser& p) { again.ParseFields(p); }),
        "");
    EXPECT_EQ(Written(again.GetScript()), block);

    // Without an id the pop takes a fresh number at its closing brace.
    CPop fresh(WF_FARMERS);
    // The counter stood at 901 after the last new pop. Reading 900 a second time must not pull it
    // back, so the next number is 902.
    ASSERT_EQ(ReadText("size = 1 }", [&](CQZParser& p) { fresh.ParseFields(p); }), "");
    EXPECT_EQ(fresh.GetID().number, 902u);

    CPop bad(WF_FARMERS);
    EXPECT_NE(ReadText("colour = 1 }", [&](CQZParser& p) { bad.ParseFields(p); })
                  .find("Unknown type in Pop"),
              std::string::npos);
}

// ---- buildings ----------------------------------------------------------------------------

TEST_F(Economy, WhoMayWork)
{
    // At level 1 the factory has 3 craftsmen and 2 clerks. A third clerk would still be fewer than
    // or equal to the craftsmen, so the refusal comes from the limit of 2 x 1 clerks.
    CBuilding* factory = MakeBuilding(20);
    for (int i = 0; i < 3; ++i)
        factory->AddWorker(MakePop(WF_CRAFTSMEN, 1), nullptr);
    for (int i = 0; i < 2; ++i)
        factory->AddWorker(MakePop(WF_CLERKS, 1), nullptr);
    CPop* clerk = MakePop(WF_CLERKS, 1);
    EXPECT_FALSE(factory->CanHaveWorker(clerk)); // 2 x level reached
    // Level 2 raises the limit to 4 clerks, which lets the third in. A fourth is then refused by
    // the other rule, since 3 clerks are not fewer than 3 craftsmen; a craftsman is still welcome.
    factory->SetLevel(2);
    factory->AddWorker(MakePop(WF_CLERKS, 1), nullptr);
    EXPECT_FALSE(factory->CanHaveWorker(clerk)); // not fewer than the craftsmen
    EXPECT_TRUE(factory->CanHaveWorker(MakePop(WF_CRAFTSMEN, 1)));

    // Slaves may work in building types 11 and 12 beside the free workforce of each, but not in
    // the factory type 20. Each case gets a new building, so no worker limit interferes.
    const struct {
        int type, workforce;
        bool may;
    } cases[] = {{11, WF_FARMERS, true},    {11, WF_LABOURERS, false}, {11, WF_SLAVES, true},
                 {12, WF_FARMERS, false},   {12, WF_LABOURERS, true},  {12, WF_SLAVES, true},
                 {12, WF_CRAFTSMEN, false}, {20, WF_SLAVES, false}};
    for (const auto& c : cases) {
        CPop pop(c.workforce);
        EXPECT_EQ(MakeBuilding(c.type)->CanHaveWorker(&pop), c.may) << c.type << " " << c.workforce;
    }
}

TEST_F(Economy, ProductionByWorkersDatesBonusesAndDifficulty)
{
    P(10)._nRailroadLevel = 6; // a province that yields all of its buildings' output
    CBuilding::_Input[11]._vGoods[kCoal] = 1;
    // The input is held twice, as a full price vector and as a short list of good and amount, and
    // the test fills both so that they agree.
    CBuilding::_InputQuick[11] = {{kCoal, 1}};
    CBuilding::_Output[11] = 12;
    CBuilding* farm = MakeBuilding(11);
    // Without workers a building produces and needs nothing, yet Process still counts it in the
    // country's building size.
    farm->Process(country_.get(), P(10));
    EXPECT_FLOAT_EQ(farm->GetEfficiency(country_.get(), P(10), false), 0);
    EXPECT_TRUE(farm->GetNeed(country_.get()).IsZero());
    EXPECT_EQ(E()._nBuildingSize[11], 1);

    CPop* farmer = MakePop(WF_FARMERS, 1);
    farm->AddWorker(farmer, nullptr);
    E()._vResources[kCoal] = 10;
    gCountryControl[5] = kControlLocal;
    const float human = farm->GetEfficiency(country_.get(), P(10), false);
    EXPECT_FLOAT_EQ(human, 0.1f * 2); // (0.5 / 5) x 40 x 0.05
    farm->Process(country_.get(), P(10));
    EXPECT_FLOAT_EQ(E()._vResources[12], human);
    // One full worker out of five uses 1/5 of the input of 1 coal, so 0.2 is taken from the stock
    // of 10.
    EXPECT_FLOAT_EQ(E()._vResources[kCoal], 10 - 0.2f);

    CSettings settings;
    settings.GetRecord().difficulty = 3;
    CSettings* previous = gpSettings;
    // The global pointer now refers to a local object, so it must be set back before that object
    // goes out of scope.
    gpSettings = &settings;
    gCountryControl[5] = kControlComputer;
    EXPECT_FLOAT_EQ(farm->GetEfficiency(country_.get(), P(10), false), human * 1.5f);
    gpSettings = previous;
    gCountryControl[5] = 0;

    // Capitalists lift a factory by at most half.
    CState state;
    state.AddProvince(&P(10));
    E()._vCapitalistBonus = 1;
    MakePop(WF_CAPITALISTS, 100);
    CBuilding* factory = MakeBuilding(20);
    gCountryControl[5] = kControlLocal;
    // The factory has no workers, so passing true leaves the worker sum out and shows the bonus
    // alone: 1 plus the capped 0.5, however large the capitalist pop is.
    EXPECT_FLOAT_EQ(factory->GetEfficiency(country_.get(), P(10), true), 1.5f);
    // The state is a local object, so the province must let go of it before the test ends.
    P(10)._pState = nullptr;

    // A level-2 building that expands works on; a new level-1 one does not before its date.
    CBuilding* expanding = MakeBuilding(12, 2);
    expanding->_Date = CDate(0, 0, 1841);
    EXPECT_TRUE(expanding->IsActive());
    CBuilding* fresh = MakeBuilding(12, 1);
    fresh->_Date = CDate(0, 0, 1841);
    EXPECT_FALSE(fresh->IsActive());
    fresh->Process(country_.get(), P(10));
    // A building that is not yet active is counted as idle when it is processed.
    EXPECT_EQ(E()._nIdleBuildings[12], 1);
    gCountryControl[5] = 0;
}

// The building keeps what its sums take of each worker: every change of a worker's size,
// culture or type, of the cultures the country accepts, of the provinces' controllers, the
// war exhaustion and the literacy leaves both sums what a count over the pops in list order
// gives, to the last bit.
TEST_F(Economy, AFactorysSumsFollowItsWorkersAndTheCountryToTheLastBit)
{
    P(10)._nRailroadLevel = 6;
    gCountryControl[5] = kControlLocal;
    CBuilding::_Input[20]._vGoods[kCoal] = 1;
    E()._vBuildingEff[20] = 1; // the efficiency is then the weighted sum / 5 itself
    E()._vLiteracy = 0.37f;
    E()._vWarExhaustion = 3.7f;
    CBuilding* factory = MakeBuilding(20, 4);
    // The sizes fall on different efficiency steps and the workers are spread over two provinces
    // and two cultures, so each later step changes some terms and leaves others alone.
    const struct {
        int workforce;
        float size;
        int province;
        int culture;
    } workers[] = {{WF_CRAFTSMEN, 1, 10, 1},    {WF_CLERKS, 0.3f, 11, 1},
                   {WF_CRAFTSMEN, 0.1f, 10, 2}, {WF_CLERKS, 0.001f, 11, 2},
                   {WF_CRAFTSMEN, 0.7f, 11, 1}, {WF_CRAFTSMEN, 0.004f, 10, 1}};
    std::vector<CPop*> pops;
    for (const auto& w : workers) {
        pops.push_back(MakePop(w.workforce, w.size, w.province, w.culture));
        factory->AddWorker(pops.back(), nullptr);
    }
    CQZCountry other(6);
    // The second country must be in the table while it controls a province, and it is taken out
    // again below because it lives on this test's stack.
    CQZCountry::_pCountry[6] = &other;
    gCountryControl[6] = kControlLocal;
    other._vBuildingEff[20] = 1;
    other._vLiteracy = 0.81f;
    // Recounts both sums from the pops and compares with EXPECT_EQ, not a float tolerance. Float
    // addition depends on order, so the walk must follow the list. At literacy 0.37 a clerk weighs
    // 0.185 + 1 = 1.185 and a craftsman 0.185 + 0.5 = 0.685; the need uses the sum without these
    // weights.
    auto check = [&](CQZCountry& country, const char* step) {
        const float kept = CPop::GetWorkKept(&country);
        float plain = 0;
        float weighted = 0;
        for (const CPop* pop : *factory) {
            const float efficiency = pop->GetWorkEfficiency(&country, kept);
            plain += efficiency;
            weighted +=
                (0.5f * country._vLiteracy + (pop->_nWorkforce == WF_CLERKS ? 1.0f : 0.5f)) *
                efficiency;
        }
        EXPECT_EQ(factory->GetNeed(&country)._vGoods[kCoal], plain / 5) << step;
        EXPECT_EQ(factory->GetEfficiency(&country, P(10), false), weighted / 5) << step;
    };
    // The steps build on each other and are not undone. Culture 2 is accepted only after worker 4
    // has taken it on, and province 11 is occupied from its step onward, so reordering them
    // changes what is tested.
    const struct {
        const char* step;
        void (*change)(std::vector<CPop*>&, CQZCountry&, CProvince&);
    } steps[] = {
        {"hired", [](std::vector<CPop*>&, CQZCountry&, CProvince&) {}},
        {"a worker grows",
         [](std::vector<CPop*>& p, CQZCountry&, CProvince&) { p[2]->SetSize(0.6f); }},
        {"a worker shrinks",
         [](std::vector<CPop*>& p, CQZCountry&, CProvince&) { p[0]->SetSize(0.003f); }},
        {"a worker's culture",
         [](std::vector<CPop*>& p, CQZCountry&, CProvince&) { p[4]->SetCulture(2); }},
        {"a clerk becomes a craftsman",
         [](std::vector<CPop*>& p, CQZCountry&, CProvince&) { p[1]->SetWorkforce(WF_CRAFTSMEN); }},
        {"a culture accepted",
         [](std::vector<CPop*>&, CQZCountry& c, CProvince&) { c._pCulture->Add(2); }},
        {"a province occupied",
         [](std::vector<CPop*>&, CQZCountry&, CProvince& p) { p.InitController(6); }},
        {"war exhaustion",
         [](std::vector<CPop*>&, CQZCountry& c, CProvince&) { c._vWarExhaustion = 9.1f; }},
        {"literacy", [](std::vector<CPop*>&, CQZCountry& c, CProvince&) { c._vLiteracy = 0.52f; }},
        {"a worker leaves", [](std::vector<CPop*>& p, CQZCountry&, CProvince&) {
             p[3]->_pEmployer->RemoveWorker(p[3], nullptr);
         }}};
    for (const auto& step : steps) {
        step.change(pops, E(), P(11));
        check(E(), step.step);
        // The occupier's sums, then the owner's again: each country's own values, not the
        // last one asked.
        check(other, step.step);
        check(E(), step.step);
    }
    CQZCountry::_pCountry[6] = nullptr;
    gCountryControl[6] = 0;
    CBuilding::_Input[20]._vGoods[kCoal] = 0;
    gCountryControl[5] = 0;
}

// The sums follow every change of the worker list, a pop hired away included; a worker
// removed while the list is locked counts until the unlock, as in a walk of the list.
TEST_F(Economy, AFarmsWorkersCountAsTheyComeAndGo)
{
    P(10)._nRailroadLevel = 6;
    gCountryControl[5] = kControlLocal;
    CBuilding* farm = MakeBuilding(11);
    CBuilding* other = MakeBuilding(11);
    auto efficiency = [&] { return farm->GetEfficiency(country_.get(), P(10), false); };
    EXPECT_FLOAT_EQ(efficiency(), 0);
    CPop* large = MakePop(WF_FARMERS, 1);
    CPop* small = MakePop(WF_FARMERS, 0.1f); // half the work of a large pop
    farm->AddWorker(large, nullptr);
    const float one = efficiency();
    // A full farmer gives 0.2 here, and the checks below are multiples of it: large and small
    // together make 1 + 0.5 = 1.5 times as much.
    EXPECT_FLOAT_EQ(one, 0.2f);
    farm->AddWorker(small, nullptr);
    EXPECT_FLOAT_EQ(efficiency(), 1.5f * one);
    farm->RemoveWorker(large, nullptr);
    EXPECT_FLOAT_EQ(efficiency(), 0.5f * one);
    farm->AddWorker(large, nullptr);
    // The small pop is still on the first farm's list here. Hiring it elsewhere must take it off
    // that list and out of its sum without a RemoveWorker call.
    other->AddWorker(small, nullptr);
    EXPECT_FLOAT_EQ(efficiency(), one);
    EXPECT_FLOAT_EQ(other->GetEfficiency(country_.get(), P(10), false), 0.5f * one);

    farm->Lock();
    farm->RemoveWorker(large, nullptr);
    EXPECT_FLOAT_EQ(efficiency(), one);
    farm->Unlock();
    EXPECT_FLOAT_EQ(efficiency(), 0);
    EXPECT_TRUE(farm->GetNeed(country_.get()).IsZero());
    gCountryControl[5] = 0;
}

TEST_F(Economy, ExpansionCostHasAFloor)
{
    CBuilding::_ConstructionCost[20]._vCash = 1000;
    E()._vCapacityCostMod = 0.01f;
    // 1000 x 0.01 would be 10, but the cost does not drop below 50. Without a country, as in the
    // next check, the table cost comes back unchanged.
    EXPECT_FLOAT_EQ(CBuilding::GetExpansionCost(20, country_.get())._vCash, 50);
    EXPECT_FLOAT_EQ(CBuilding::GetConstructionCost(20, nullptr)._vCash, 1000);
}

TEST_F(Economy, BuildingBlocksAndThePopsTheyName)
{
    CPop* pop = MakePop(WF_CRAFTSMEN, 1);
    const std::string number = std::to_string(pop->GetID().number);
    const std::string popId = "pop = { type = 16 id = " + number + " } ";
    auto* first = MakeBuilding(20);
    ASSERT_EQ(ReadText("type = steel_factory level = 2 id = { type = 4712 id = 77 } " + popId +
                           popId + "location = 10 }",
                       [&](CQZParser& p) { first->ParseFields(p); }),
              "");
    EXPECT_EQ(first->GetNumberOfWorkers(), 1); // named twice, added once
    // Written while the pop still works here and before the second building takes it, so this text
    // is kept for the read-back further down.
    const std::string block = Written(first->GetScript());
    EXPECT_NE(block.find("location = 10"), std::string::npos);

    // A second building naming the same pop takes it from the first.
    auto* second = MakeBuilding(20);
    ASSERT_EQ(ReadText("type = steel_factory " + popId + "}",
                       [&](CQZParser& p) { second->ParseFields(p); }),
              "");
    EXPECT_EQ(first->GetNumberOfWorkers(), 0);
    EXPECT_EQ(second->GetNumberOfWorkers(), 1);
    EXPECT_EQ(pop->_pEmployer, second);
    EXPECT_NE(second->GetID(), NOID); // no id in the block: a fresh one
    DeleteAll(P(10)._Pops);           // deleting the pop leaves no worker behind
    EXPECT_EQ(second->GetNumberOfWorkers(), 0);

    // Read back, the first block writes as read.
    first->Destroy();
    // The pop has been deleted since the block was written, so the whole blocks need not match;
    // the type and level lines are compared by their position.
    auto* again = MakeBuilding(20);
    ASSERT_EQ(
        ReadText(block.substr(block.find('{') + 1), [&](CQZParser& p) { again->ParseFields(p); }),
        "");
    EXPECT_EQ(Written(again->GetScript()).find("type = steel_factory \n    level = 2"),
              block.find("type = steel_factory \n    level = 2"));

    auto* bad = MakeBuilding(20);
    EXPECT_NE(ReadText("type = castle }", [&](CQZParser& p) { bad->ParseFields(p); })
                  .find("Unknown building type 'castle'"),
              std::string::npos);
    // A country's identity would be written as its tag and never read back.
    for (const char* text : {"colour = 1 }", "id = { type = 3 } }"}) {
        EXPECT_NE(ReadText(text, [&](CQZParser& p) { MakeBuilding(20)->ParseFields(p); })
                      .find("unknown lhs in building"),
                  std::string::npos)
            << text;
    }
}

// ---- projects and ports -------------------------------------------------------------------

TEST_F(Economy, FortTimesAndPorts)
{
    // Fort level 2 brings the time of 100 down to 60 in the owned province 10. Province 11, once
    // it has no owner, gets the plain table time.
    CProvinceProject::_ProvinceProjectTimes[PP_FORT] = 100;
    P(10).SetLandFortressLevel(2);
    EXPECT_EQ(CProvinceProject::GetBuildTime(10, PP_FORT), 60);
    P(11).SetOwner(0);
    EXPECT_EQ(CProvinceProject::GetBuildTime(11, PP_FORT), 100);
    EXPECT_EQ(CProvinceProject::CBtoPP(4), PP_TRADE_POST);
    EXPECT_EQ(CProvinceProject::CBtoPP(0), PP_NONE);
}

TEST_F(Economy, WorkerAndExpansionEvents)
{
    CState state;
    P(10)._pState = &state;
    CBuilding* factory = MakeBuilding(20);
    // The events below address the factory by its id, so it is given one first.
    factory->Create(DynamicID(kBuildingKind, 500));
    CBuilding* other = MakeBuilding(21);
    CPop* craftsman = MakePop(WF_CRAFTSMEN, 1);
    // Passing the state makes AddWorker count the pop among its factory workers.
    other->AddWorker(craftsman, &state);
    EXPECT_EQ(state._nFactoryWorkers, 1);
    // The codes used here are 286 to add a worker, 287 to remove one and 292 to expand. The return
    // value tells whether the building has finished with the event.
    auto send = [&](int code, DynamicID pop) {
        CQZPopEvent event(static_cast<CQZEvtType>(code), factory->GetID(), factory->GetID(), pop);
        return factory->Update(&event);
    };
    // Adding moves the pop from its old employer, counting it once in the state.
    EXPECT_EQ(send(286, craftsman->GetID()), kHandled);
    EXPECT_EQ(other->GetNumberOfWorkers(), 0);
    EXPECT_EQ(factory->GetNumberOfWorkers(), 1);
    // Leaving the old factory takes one off and joining the new one adds one, so the count stays
    // at 1.
    EXPECT_EQ(state._nFactoryWorkers, 1);
    EXPECT_EQ(send(286, DynamicID(kPopKind, 99999)), kHandled); // a pop that is gone
    EXPECT_EQ(send(287, craftsman->GetID()), kHandled);
    EXPECT_EQ(craftsman->_pEmployer, nullptr);
    EXPECT_EQ(state._nFactoryWorkers, 0);

    CBuilding::_ConstructionCost[20]._vCash = 100;
    CBuilding::_ConstructionTime[20] = CDate(0, 6, 0);
    E()._vCash = 1000;
    // The expansion is carried out although the event is reported as not handled, so callers must
    // not read that answer as a failure. The level goes from 1 to 2, 100 cash is paid and the date
    // moves six months on.
    EXPECT_EQ(send(292, NOID), kNotHandled); // offered on
    EXPECT_FLOAT_EQ(factory->_fLevel, 2);
    EXPECT_FLOAT_EQ(E()._vCash, 900);
    EXPECT_EQ(factory->_Date, CDate(0, 6, 1840));
    EXPECT_TRUE(factory->IsActive()); // level 2 works on while it expands
    P(10)._pState = nullptr;
}

TEST_F(Economy, ClaimBuildingsMoveTheMilitancyOfForeignPops)
{
    // Province 11 has no owner and claimant 5; its neighbour 10 is owned.
    P(11).SetOwner(0);
    P(11).InitController(0);
    P(11).SetClaimant(5);
    // Culture 2 is not accepted by the claimant while culture 1 is, so just the first pop should
    // react.
    CPop* foreign = MakePop(WF_FARMERS, 1, 11, 2);
    CPop* accepted = MakePop(WF_FARMERS, 1, 11, 1);
    foreign->_vMilitancy = 5;
    accepted->_vMilitancy = 5;
    P(11).DoFortEffect();
    // A fort adds 2 militancy, from 5 to 7. With social anthropology set, the trade post below
    // adds only 0.5, to 7.5.
    EXPECT_FLOAT_EQ(foreign->_vMilitancy, 7);
    EXPECT_FLOAT_EQ(accepted->_vMilitancy, 5);
    E()._bSocialAnthropology = true;
    P(11).DoTradePostEffect();
    EXPECT_FLOAT_EQ(foreign->_vMilitancy, 7.5f);
    P(11).DoMissionEffect();
    P(11).DoMissionEffect();
    P(11).DoMissionEffect();
    P(11).DoMissionEffect();
    EXPECT_FLOAT_EQ(foreign->_vMilitancy, 0); // kept within 0 and 10
    P(11).SetClaimant(0);
    foreign->_vMilitancy = 3;
    P(11).DoFortEffect(); // nothing without a claimant
    EXPECT_FLOAT_EQ(foreign->_vMilitancy, 3);
}

TEST_F(Economy, AHarboursFleetsLieInTheOrderTheyCameWhoeverPlaysThem)
{
    CQZPort port(1);
    CQZUnit mine, theirs, later;
    // One fleet belongs to the local player and arrives between two foreign ones, so any sorting
    // by owner would show in the order.
    mine._nOwner = GetLocalPlayerCountry();
    theirs._nOwner = mine._nOwner + 1;
    later._nOwner = theirs._nOwner;
    port.Enter(&theirs);
    port.Enter(&mine);
    port.Enter(&later);
    port.Enter(&mine); // already in: stays where it lies
    std::vector<CQZUnit*> order;
    for (CQZUnit* fleet : port._Fleets)
        order.push_back(fleet);
    EXPECT_EQ(order, (std::vector<CQZUnit*>{&theirs, &mine, &later}));
    // The fleets leave in another order than they came. They are destroyed before the port, being
    // declared after it, so the port must hold none of them by then.
    port.Leave(&mine);
    port.Leave(&theirs);
    port.Leave(&later);
    EXPECT_FALSE(port.HasShips());
}

} // namespace
} // namespace world_test

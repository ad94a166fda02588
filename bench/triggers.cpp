// One evaluation of a scripted event's condition of 20 nodes (goal: under 2 µs): the logical
// nodes over tests of countries, provinces, relations and flags, as event files write them.

#include "country/country.h"
#include "country/country_db.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "history/flags.h"
#include "history/trigger.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/province_records.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Measures how long a parsed condition takes to evaluate for country 1. The fixture sets up three
// countries and ten provinces, Condition() supplies text that this state satisfies, and the
// benchmark parses it once and evaluates the same tree repeatedly. Fixture and text must change
// together, because a false result ends the run with an error.
struct World {
    World()
    {
        CLexer::InitTokens();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1861);
        gGlobal._pFlags = new CFlags;
        gGlobal._pFlags->SetFlag("reform_act", 1);
        for (int number = 1; number <= 3; ++number) {
            // Slot 0 stays empty so that the index equals the country number; the destructor
            // therefore tests each pointer. The global table only borrows these objects.
            countries[number] = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = countries[number].get();
        }
        CQZCountry& us = *countries[1];
        // Covers the provinces the condition names: 10, 12, 15 and 18. Ownership is entered both
        // in the province records and in the country's own lists.
        for (int province = 10; province < 20; ++province) {
            records[province].SetOwner(1);
            records[province].InitController(1);
            us._OwnedProvinces.Append(province);
            us._NationalProvinces.Append(province);
        }
        us._nCapital = 10;
        us._vPrestige = 40;
        us.GetRelation(2)._vValue = 80;
        // The war is entered in both countries' relations and in country 1's overall flag.
        us.GetRelation(3)._bAtWar = true;
        countries[3]->GetRelation(1)._bAtWar = true;
        us._pDiplomacy->_bAtWar = true;
        gCountryControl[1] = kControlComputer;
    }
    ~World()
    {
        // The table entries are cleared while the countries still exist, since the members are
        // destroyed only after this body.
        for (auto& country : countries) {
            if (country)
                CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        }
        delete gGlobal._pFlags;
        gGlobal._pFlags = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
    }

    // Declared before the countries and so destroyed after them.
    test_support::ProvinceRecords records;
    std::unique_ptr<CQZCountry> countries[4];
};

// The root and 19 nodes below it; every test but the last "or" branch is visited.
std::string Condition()
{
    const std::string us = CCountryDB::IDToTag(1);
    const std::string friendly = CCountryDB::IDToTag(2);
    const std::string enemy = CCountryDB::IDToTag(3);
    const std::string usAndEnemy = "{ country = " + us + " country = " + enemy + " }";
    std::string text = "year = 1850 exists = " + friendly + " prestige = 20 ";
    text += "flag = { name = reform_act value = 1 } ";
    text += "owned = { province = 12 } control = { province = 15 } core = { province = 18 } ";
    text += "relation = { country = " + friendly + " data = 50 } ";
    text += "war = " + usAndEnemy + " ";
    text += "not = { atwar = no alliance = " + usAndEnemy + " } ";
    text += "or = { capital = 10 greater_prestige = " + usAndEnemy + " } ";
    // The last brace closes the root, whose opening brace is absent because ParseFields() is
    // called on it directly.
    text += "and = { civilized = yes slavery = no } ai = yes }";
    return text;
}

void BM_TwentyNodeTrigger(benchmark::State& state)
{
    World world;
    const std::string text = Condition();
    CAndTrigger root;
    {
        // The parser lives only in this block; the tree in root is used after it is gone.
        CQZParser parser;
        parser.lexer = new CLexer("bench", text.data(), text.size());
        root.ParseFields(parser);
    }
    // The root counts as 1, its 13 children bring 14, and the two tests in each of not, or and and
    // bring 20. Anything deeper than a grandchild's direct children would not be counted.
    int nodes = 1;
    for (CTrigger* child : root) {
        ++nodes;
        for (CTrigger* grandchild : *child)
            nodes += 1 + grandchild->GetSize();
    }
    if (nodes != 20) {
        state.SkipWithError("the condition does not have 20 nodes");
        return;
    }
    CQZCountry* country = CQZCountry::_pCountry[1];
    for (auto _ : state) {
        const bool holds = root.Evaluate(country);
        benchmark::DoNotOptimize(holds);
        // A false result may come from an early test, which would time fewer nodes than intended.
        if (!holds) {
            state.SkipWithError("the condition failed before its end");
            break;
        }
    }
}
BENCHMARK(BM_TwentyNodeTrigger);

} // namespace

// The effect lines of a technology window: the 40 commands of its inventions described one after
// the other (goal: under 100 µs).

#include "history/effect_description.h"
#include "engine/reset.h"
#include "history/command.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "support/province_records.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures how long it takes to turn invention commands into display text. World fills the global
// text table with a made-up pattern for each effect key and builds its commands from the rows of
// kEffects, whose fields are copied one to one into each command. The benchmark then has every
// command write its line into one shared buffer. The texts must be in place before the first line
// is built, and they are deleted with the World.
struct Effect {
    const char* keyword;
    float value;
    int which;
    int when;
    bool extra;
};

// What inventions change: division values, research, the economy, buildings and pops.
constexpr Effect kEffects[] = {
    {"shock_attack", 2, 0, 0, false},
    {"fire_attack", 1.5f, 1, 1, false},
    {"defense", -1, 2, 0, true},
    {"build_cost", -0.5f, 4, 0, false},
    {"build_time", -10, 20, 1, false},
    {"speed", 1.25f, 22, 0, false},
    {"max_organization", 5, 0, 0, false},
    {"detection", 0.75f, 22, 1, false},
    {"activate_division_type", 0, 11, 0, true},
    {"minelayer", 0, 16, 0, false},
    {"research_cost", -5, 0, 0, false},
    {"research_time", -3, 0, 0, false},
    {"research_points", 12, 0, 0, false},
    {"deactivate", 0, 600, 0, false},
    {"tax_eff", 0.6f, 0, 0, false},
    {"factory_cost_mod", -0.1f, 0, 0, false},
    {"activate_building_type", 0, 25, 0, false},
    {"production_modifier", 0.2f, 30, 0, false},
    {"pop_research_mod", 0.05f, 4, 0, false},
    {"pop_growth_mod", 0.01f, 0, 0, false},
};

struct World {
    World()
    {
        ResetGame();
        CLexer::InitTokens();
        // Each pattern is the key followed by printf fields for two strings, an integer and a
        // number with two decimals. The temporary string lives until Add returns, which is enough
        // because Add copies it.
        for (const char* key : GetEffectTextKeys())
            Add(key, (std::string(key) + ": %s %s%d %.2f").c_str());
        for (const char* key : {"SNAME_INFANTRY", "SNAME_CAVALRY", "SNAME_CRUISER",
                                "SNAME_STEAMER_TRANSPORT", "SNAME_HQ", "SNAME_FIGHTER"})
            Add(key, key);
        // Twenty rows taken twice give the 40 commands.
        for (int round = 0; round < 2; ++round) {
            for (const Effect& effect : kEffects) {
                auto command = std::make_unique<CQZCommand>();
                command->_nType = CQZCommand::GetCommandType(effect.keyword);
                command->_vValue = effect.value;
                command->_nWhich = effect.which;
                command->_nWhen = effect.when;
                command->_bExtra = effect.extra;
                commands.push_back(std::move(command));
            }
        }
    }
    ~World()
    {
        TextStrings.DeleteAll();
        ResetGame();
    }
    // Frees the text held under the key, then stores a copy made with new[], so that the delete[]
    // here fits it if the key is added again. The extra byte holds the terminating zero.
    static void Add(const char* key, const char* text)
    {
        delete[] TextStrings.Get(key);
        char* copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        TextStrings.Add(key, copy);
    }

    // Constructed before the constructor's body runs and destroyed last, after the commands, so
    // the records are there for the whole life of both.
    test_support::ProvinceRecords records;
    std::vector<std::unique_ptr<CQZCommand>> commands;
};

void BM_TechnologyWindowEffects(benchmark::State& state)
{
    World world;
    char line[1024];
    for (auto _ : state) {
        for (const auto& command : world.commands) {
            command->BuildEffectString(line, sizeof line);
            benchmark::DoNotOptimize(line);
        }
    }
    // Counts commands, not windows: 1,000 iterations give 40,000 items, while the reported time is
    // still that of all 40 lines.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.commands.size()));
}
BENCHMARK(BM_TechnologyWindowEffects)->Unit(benchmark::kMicrosecond);

} // namespace

#include "technology.h"

#include "tokens.h"

#include <cstdio>

namespace worldgen {

namespace {

const char* const kGroups[5] = {"army", "navy", "commerce", "culture", "industry"};

int AreaCount(int group)
{
    return group % 2 == 0 ? 3 : 2;
}

int Application(int group, int area, int index)
{
    return 1000 * (group + 1) + 100 * area + index;
}

// The second application of navy's first area switches off army's first-area third one.
const int kDeactivating = Application(1, 0, 1);
const int kDeactivated = Application(0, 0, 2);
// Commerce's second application changes what every machine applies by itself, for a country
// that holds it when a game is loaded as for one that invents it.
const int kReforming = Application(2, 0, 1);

// The factory types an industry step lets its country build, by step and area: the chains'
// first links come first (steel, lumber, fabric), the goods that work up their goods later, the
// new industries last. The glass factory, the winery and the distillery need no step; the radio
// factory none of the sample's, as the base edition does not know it.
constexpr int kNoFactory = -1;
constexpr int kFactoryOfStep[kApplicationsPerArea][3] = {
    {kNoFactory, kNoFactory, kNoFactory},
    {20, 44, 41}, // steel, lumber, fabric
    {21, 46, 42}, // cement, furniture, regular clothes
    {25, 45, 40}, // small arms, paper, canned food
    {31, 27, 30}, // clipper shipyard, barrels, dye
    {24, 29, 43}, // ammunition, explosives, luxury clothes
    {26, 28, 47}, // artillery, fertilizer, luxury furniture
    {32, 33, 23}, // steamer shipyard, machine parts, fuel
    {36, 34, 49}, // electric gear, automobiles, synthetic oil
    {37, 35, kNoFactory}, // telephones, aeroplanes
};

int FactoryOfStep(int group, int area, int index)
{
    return group == 4 && area < 3 ? kFactoryOfStep[index][area] : kNoFactory;
}

// A step costs what a country of ordinary learning gathers in about a year at middling
// education (some two points a month), more for each later one.
int ApplicationCost(int group, int index)
{
    return 16 + 8 * index + 2 * group;
}

std::string ApplicationBlock(int group, int area, int index)
{
    const int id = Application(group, area, index);
    std::string text = "            application = {\n";
    text += "                id = " + std::to_string(id) + "\n";
    text += "                name = \"TECH_" + std::to_string(id) + "\"\n";
    text += "                desc = \"TECH_" + std::to_string(id) + "_DESC\"\n";
    text += "                cost = " + std::to_string(ApplicationCost(group, index)) + "\n";
    text += "                time = " + std::to_string(60 + 30 * index) + "\n";
    text += "                pos_offset = 0.1\n                neg_offset = 0.1\n";
    // The first of an area keeps the default year, before the start; the later steps come
    // ten years apart, the last in 1910 to 1930.
    if (index == 1)
        text += "                year = 1835\n";
    else if (index >= 2)
        text +=
            "                year = " + std::to_string(1840 + 5 * group + 10 * (index - 2)) + "\n";
    if (index > 0)
        text += "                required = { " + std::to_string(id - 1) + " }\n";
    text += "                chance = 1\n";
    text += "                effects = {\n";
    if (id == kDeactivating)
        text += "                    command = { type = deactivate which = " +
                std::to_string(kDeactivated) + " }\n";
    if (id == kReforming)
        text += "                    command = { type = tax_eff value = 0.02 }\n"
                "                    command = { type = factory_cost_mod value = -0.05 }\n"
                "                    command = { type = defense which = infantry value = 1 }\n"
                "                    command = { type = manpowerpool value = 5 }\n";
    if (const int factory = FactoryOfStep(group, area, index); factory != kNoFactory)
        text += "                    command = { type = activate_building_type which = " +
                std::to_string(factory) + " }\n";
    text += "                    command = { type = research_points value = " +
            std::to_string(5 + index) + " }\n";
    text += "                }\n            }\n";
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> TechnologyFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    for (int group = 0; group < 5; ++group) {
        std::string text = "technology = {\n";
        text += "    id = " + std::to_string(group + 1) + "\n";
        text += std::string("    name = \"TECH_GROUP_") + kGroups[group] + "\"\n";
        text += std::string("    desc = \"TECH_GROUP_") + kGroups[group] + "_DESC\"\n";
        text += std::string("    category = ") + kGroups[group] + "\n";
        for (int area = 0; area < AreaCount(group); ++area) {
            const int id = 10 * (group + 1) + area;
            text += "    area = {\n";
            text += "        id = " + std::to_string(id) + "\n";
            text += "        name = \"TECH_AREA_" + std::to_string(id) + "\"\n";
            text += "        desc = \"TECH_AREA_" + std::to_string(id) + "_DESC\"\n";
            for (int index = 0; index < kApplicationsPerArea; ++index)
                text += ApplicationBlock(group, area, index);
            text += "    }\n";
        }
        text += "}\n";
        files.emplace_back(std::string("db/tech/") + kGroups[group] + "_tech.txt", text);
    }
    return files;
}

std::vector<int> LeadingTechnologies()
{
    std::vector<int> numbers = StartTechnologies();
    numbers.push_back(Application(0, 0, 1));
    return numbers;
}

std::vector<int> StartTechnologies()
{
    std::vector<int> numbers;
    for (int group = 0; group < 5; ++group)
        numbers.push_back(Application(group, 0, 0));
    return numbers;
}

SampleProject StartProject(int nation)
{
    SampleProject project;
    project.id = 8001 + nation;
    project.technology = Application(nation % 5, 0, 1);
    project.cost = ApplicationCost(nation % 5, 1);
    project.progress = project.cost * (nation % 4) / 8.0;
    project.ongoing = nation % 2 == 0;
    return project;
}

double PopResearchMod(int workforce, int draw)
{
    // The learned classes study most: clergy teach, clerks and the wealthy read; every class but
    // the slaves adds something.
    static const double kBase[10] = {3, 2, 6, 3, 4, 2, 1, 2, 1.5, 0};
    const double base = workforce >= 0 && workforce < 10 ? kBase[workforce] : 0;
    // Eighths, which a float and three decimals keep exactly.
    return base * (0.5 + draw / 4.0);
}

std::string PopResearchModStatement(int draw)
{
    std::string text = "    pop_research_mod = {";
    for (int w = 0; w < 10; ++w) {
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", PopResearchMod(w, draw));
        text += std::string(" ") + kWorkforceTokens[w] + " = " + value;
    }
    return text + " }\n";
}

} // namespace worldgen

#include "technology.h"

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

std::string ApplicationBlock(int group, int area, int index)
{
    const int id = Application(group, area, index);
    std::string text = "            application = {\n";
    text += "                id = " + std::to_string(id) + "\n";
    text += "                name = \"TECH_" + std::to_string(id) + "\"\n";
    text += "                desc = \"TECH_" + std::to_string(id) + "_DESC\"\n";
    text += "                cost = " + std::to_string(100 + 50 * index + 10 * group) + "\n";
    text += "                time = " + std::to_string(60 + 30 * index) + "\n";
    text += "                pos_offset = 0.1\n                neg_offset = 0.1\n";
    // The first of an area keeps the default year, before the start; the last comes later.
    if (index == 1)
        text += "                year = 1835\n";
    else if (index == 2)
        text += "                year = " + std::to_string(1840 + 5 * group) + "\n";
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
            for (int index = 0; index < 3; ++index)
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
    project.cost = 150 + 10 * (nation % 5);
    project.progress = 12.5 * nation;
    project.ongoing = nation % 2 == 0;
    return project;
}

} // namespace worldgen

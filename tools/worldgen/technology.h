#pragma once

#include <string>
#include <utility>
#include <vector>

namespace worldgen {

// A research project of a sample country's block.
struct SampleProject {
    int id = 0;         // of kind 4712
    int technology = 0; // the application researched
    int year = 1836;
    const char* month = "june";
    int cost = 0;
    double progress = 0;
    bool ongoing = true;
};

// The steps of each area, one after another through the century.
inline constexpr int kApplicationsPerArea = 10;

// The five "db/tech/<group>_tech.txt" files, by path: a group each with two or three areas,
// applications with years before and after the start, required lists and one deactivate
// effect. Numbers are unique in the technology kind: groups 1 to 5, areas 10 x group + area,
// applications 1000 x group + 100 x area + index, so that army and navy lie below 3000.
std::vector<std::pair<std::string, std::string>> TechnologyFiles();
// The applications every sample nation has at the start.
// The start's technologies and the army's second one, which a neighbour may be given.
std::vector<int> LeadingTechnologies();
std::vector<int> StartTechnologies();
// The project the sample nation of that index researches at the start.
SampleProject StartProject(int nation);

// A country's research modifier of a workforce type (the order of kWorkforceTokens), from a
// draw of 0 to 4 that sets the country's own measure of it.
double PopResearchMod(int workforce, int draw);
// The "pop_research_mod" statement of a country block, the draw of each type given by `draw`.
std::string PopResearchModStatement(int draw);

} // namespace worldgen

/*
 * Holds the movement cost of each topology and vegetation kind and turns kind numbers into display
 * text. Init fills both cost arrays from their tables, and a registered reset sets them back to 0,
 * after which Init has to run again before the costs mean anything. The text getters do not depend
 * on the costs; they pick a key by number and ask TextStrings for its text.
 */
#include "world/terrain.h"

#include "engine/reset.h"
#include "script/excel_parse.h"
#include "script/new_text.h"

double CTerrain::TopologyMoveCost[kTopologies];
double CTerrain::VegetationMoveCost[kVegetations];

namespace {

// Rows follow the kind numbers, with the name key first and the description key second: topology 3
// gives PLAINS_NAME and PLAINS_DESC.
const char* const kTopologyKeys[CTerrain::kTopologies][2] = {
    {"MOUNTAIN_NAME", "MOUNTAIN_DESC"}, {"HILL_NAME", "HILL_DESC"},
    {"BROKEN_NAME", "BROKEN_DESC"},     {"PLAINS_NAME", "PLAINS_DESC"},
    {"MARSH_NAME", "MARSH_DESC"},       {"OCEAN_NAME", "OCEAN_DESC"},
    {"LAKE_NAME", "LAKE_DESC"},         {"RIVER_NAME", "RIVER_DESC"}};
const char* const kVegetationKeys[CTerrain::kVegetations][2] = {
    {"FOREST_NAME", "FOREST_DESC"}, {"WOODLAND_NAME", "WOODLAND_DESC"},
    {"STEPPE_NAME", "STEPPE_DESC"}, {"DESERT_NAME", "DESERT_DESC"},
    {"CLEAR_NAME", "CLEAR_DESC"},   {"FROZEN_NAME", "FROZEN_DESC"}};

// The name cell of each row is skipped; only the cost counts.
void ReadCosts(CExcelParse& table, double* costs, int count)
{
    table.skip_rows(1);
    // Costs go in by row position, so the third data row fills index 2 whatever its name cell
    // says.
    for (int i = 0; i < count; ++i) {
        table.skip_entries(1);
        table.parse_double(&costs[i]);
    }
}

const CResetRegistration kResetTerrain(ResetStage::kValues, "terrain", [] {
    for (double& cost : CTerrain::TopologyMoveCost)
        cost = 0;
    for (double& cost : CTerrain::VegetationMoveCost)
        cost = 0;
});

} // namespace

void CTerrain::Init()
{
    CExcelParse topology("db\\topology.csv");
    ReadTopology(topology);
    CExcelParse vegetation("db\\vegetation.csv");
    ReadVegetation(vegetation);
}

void CTerrain::ReadTopology(CExcelParse& table)
{
    ReadCosts(table, TopologyMoveCost, kTopologies);
}

void CTerrain::ReadVegetation(CExcelParse& table)
{
    ReadCosts(table, VegetationMoveCost, kVegetations);
}

// A number outside the table, such as -1 or 8, gives null, so callers have to check before using
// the text.
const char* CTerrain::GetTopologyName(int topology)
{
    return topology >= 0 && topology < kTopologies
               ? TextStrings.GetString(kTopologyKeys[topology][0])
               : nullptr;
}

const char* CTerrain::GetTopologyDesc(int topology)
{
    return topology >= 0 && topology < kTopologies
               ? TextStrings.GetString(kTopologyKeys[topology][1])
               : nullptr;
}

// Here 5 is the last valid number; 6 already gives null.
const char* CTerrain::GetVegetationName(int vegetation)
{
    return vegetation >= 0 && vegetation < kVegetations
               ? TextStrings.GetString(kVegetationKeys[vegetation][0])
               : nullptr;
}

const char* CTerrain::GetVegetationDesc(int vegetation)
{
    return vegetation >= 0 && vegetation < kVegetations
               ? TextStrings.GetString(kVegetationKeys[vegetation][1])
               : nullptr;
}

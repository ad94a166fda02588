#pragma once

class CExcelParse;

// Topology 0 mountain, 1 hills, 2 broken, 3 plains ("clear"), 4 marsh, 5 ocean, 6 lake, 7 river;
// vegetation 0 forest, 1 woodland, 2 steppe, 3 desert, 4 clear, 5 frozen. Holds their movement
// costs and gives their names.
class CTerrain {
public:
    static constexpr int kTopologies = 8;
    static constexpr int kVegetations = 6;

    // Reads "db\topology.csv" and "db\vegetation.csv"; a missing table is fatal.
    static void Init();
    // Reads the costs from open tables: a header row, then one row a kind: name and cost.
    static void ReadTopology(CExcelParse& table);
    static void ReadVegetation(CExcelParse& table);

    // The text of the kind's key; null outside the table.
    static const char* GetTopologyName(int topology);
    static const char* GetTopologyDesc(int topology);
    static const char* GetVegetationName(int vegetation);
    static const char* GetVegetationDesc(int vegetation);

    static double TopologyMoveCost[kTopologies];
    static double VegetationMoveCost[kVegetations];
};

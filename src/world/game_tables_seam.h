#pragma once

#include <cstdint>
#include <vector>

// Stand-ins for the economy's per-game tables until they land.
class CTechnology {
public:
    static void Init();
    static void Shutdown();
    // The group of a technology by number: 0 army, 1 navy, 2 commerce, 3 culture, 4 industry;
    // -1 for one unknown. Set by tests until the technology tables land.
    static int GetGroup(uint32_t number);
    static void SetGroupSeam(uint32_t number, int group);
    // The technologies a technology needs, by number; none for one unknown. Set by tests
    // until the technology tables land.
    static const std::vector<uint32_t>& GetPrerequisites(uint32_t number);
    static void SetPrerequisitesSeam(uint32_t number, std::vector<uint32_t> prerequisites);
};

class CQZOwnerArea {
public:
    static void InitAllOwnerAreas();
    static void CleanupAllOwnerAreas();
};

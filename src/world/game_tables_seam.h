#pragma once

#include <cstdint>

// Stand-ins for the economy's per-game tables until they land.
class CTechnology {
public:
    static void Init();
    static void Shutdown();
    // The group of a technology by number: 0 army, 1 navy, 2 commerce, 3 culture, 4 industry;
    // -1 for one unknown. Set by tests until the technology tables land.
    static int GetGroup(uint32_t number);
    static void SetGroupSeam(uint32_t number, int group);
};

class CQZOwnerArea {
public:
    static void InitAllOwnerAreas();
    static void CleanupAllOwnerAreas();
};

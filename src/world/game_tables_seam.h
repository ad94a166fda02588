#pragma once

// Stand-ins for the economy's per-game tables until they land.
class CQZOwnerArea {
public:
    static void InitAllOwnerAreas();
    static void CleanupAllOwnerAreas();
};

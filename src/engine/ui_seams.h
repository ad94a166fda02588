#pragma once

// Stand-in for the interface toolkit's unit picture until it lands: the least that the world
// asks of it.

// The shared unit picture of map objects.
class CUnitSprite {
public:
    // Releases its images before it is deleted.
    void ShutDown() {}
};

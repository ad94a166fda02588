#pragma once

// Stand-ins for the interface toolkit until it lands: the least that the engine's utilities ask
// of it.

// The localised text table.
class CNewText {
public:
    // The text of a key. Without a loaded table every key stands for itself.
    const char* GetString(const char* key) const { return key; }
};

extern CNewText TextStrings;

// The shared unit picture of map objects.
class CUnitSprite {
public:
    // Releases its images before it is deleted.
    void ShutDown() {}
};

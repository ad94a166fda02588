#pragma once

#include "engine/ternary.h"

#include <cstdint>

class CPalette;

// The palettes by name; it owns them.
class CPaletteDB : public CTernary<CPalette*> {
public:
    ~CPaletteDB() override;
};

struct PaletteEntry {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t flags;
};

// A named 256-colour palette with its colours ready in the screen's 16-bit format. Each table
// entry holds the pixel in both halves of the word, so that two pixels take one store.
class CPalette {
public:
    explicit CPalette(const char* name);
    virtual ~CPalette() = default;
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // Never null: a name not seen before is loaded and registered.
    static CPalette* FindPalette(const char* name);
    static void RecalcPalettes();

    int Load(const char* name);
    int LoadBmpPalette(const char* path);
    int LoadActPalette(const char* path);
    void Calc16BitPalette();
    // The index (1 to 255) of the entry nearest to a colour.
    int FindClosestColor(int r, int g, int b) const;

    // The table of a palette variant: 0 normal, 1 dark, 2 bright.
    const uint32_t* Table(int variant) const
    {
        return variant == 1 ? _Dark : variant == 2 ? _Bright : _Normal;
    }

    char _szName[256] = {};
    PaletteEntry _Entries[256] = {}; // black until loaded
    uint32_t _Normal[256] = {};
    uint32_t _Dark[256] = {};
    uint32_t _Bright[256] = {};

    static CPaletteDB _DB;
};

#pragma once

#include "mapscreen/unit_sprite.h"
#include "ui/sprite.h"

#include <cstdint>

// A unit picture tied to a province: drawn where the map shows units, darkened out of sight.
class CProvinceSprite : public CUnitSprite {
public:
    explicit CProvinceSprite(int province) : _nProvince(province) {}

    // In the front end it asks to be deleted.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    virtual bool IsStraits() const { return false; }

    int _nProvince;
};

// A province sprite that fades out over its ticks and then asks to be deleted: what is left of
// a destroyed unit for a moment. The display list deletes it; those still fading when the game
// is reset go with the reset.
class CFadingProvinceSprite : public CProvinceSprite {
public:
    CFadingProvinceSprite(int province, int duration);
    ~CFadingProvinceSprite() override;
    // Those still fading, out of the display list.
    static void DeleteAll();

    CQZReturnType Update(CQZEvent* event) override;
    // Nothing out of sight.
    int Draw(CQZDrawType type) override;

    int _nDuration;
    int _nElapsed = 0;

private:
    uint64_t _nSerial;
};

// A terrain picture of a province.
class CTerrainSprite : public CSpriteWorld {
public:
    CTerrainSprite() = default;
    // Which picture a terrain type takes is not settled: nothing changes.
    void SetType(int /*topology*/, int /*type*/) {}
    void SetPosition(int x, int y) { MoveTo(x, y); }

    int _nValue = 0;
};

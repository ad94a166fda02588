#pragma once

#include "mapscreen/province_sprite.h"
#include "ui/sprite.h"

#include <cstdint>

// The pictures a province draws on the map, each with the province's own position, frame and
// animation. The claimant's flag is dressed when it is first drawn for a claimant.
class CProvince;
struct CProvinceSprites {
    explicit CProvinceSprites(const CProvince& province);

    CSpriteWorld corruption;
    CSpriteWorld fort;
    CSpriteWorld siege;
    CSpriteWorld build;
    CSpriteWorld infrastructure;
    CSpriteWorld flag;
    // By claim building 1 to 4: coaling station, mission, fort, trading post.
    CSpriteWorld claims[4];
    CSpriteWorld cities;
    CSpriteWorld suez;
    CSpriteWorld panama;
    CSpriteWorld circle;
    CSpriteWorld harbour;
    // The table's terrain decorations.
    CTerrainSprite terrain[4];
    // The country whose flag the flag sprite shows; -1 before the first.
    int32_t flagCountry = -1;
};

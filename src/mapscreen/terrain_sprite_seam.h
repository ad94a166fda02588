#pragma once

// Terrain decoration drawn on the map. (Stand-in until the map's sprites land: SetType does
// nothing, the position is kept.)
class CTerrainSprite {
public:
    void SetType(int /*topology*/, int /*type*/) {}
    void SetPosition(int x, int y)
    {
        _x = x;
        _y = y;
    }
    int _x = 0;
    int _y = 0;
};

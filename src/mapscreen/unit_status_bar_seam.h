#pragma once

#include "engine/point.h"

class CQZUnit;

// Stand-in for a unit's strength and morale bar until the main screen's bars land: it
// remembers its unit, its place on the map, its length (0 to 100) and its colour index
// (0 to 4), and draws nothing.
class CQZUnitStatusBar {
public:
    explicit CQZUnitStatusBar(const CQZUnit* unit) : _pUnit(unit) {}
    void ReDraw(int length, int colour)
    {
        _nLength = length;
        _nColor = colour;
    }
    void MoveTo(int x, int y)
    {
        _nX = x;
        _nY = y;
    }
    bool Within(int x, int y) const
    {
        return x >= _nX && x < _nX + _nWidth && y >= _nY && y < _nY + _nHeight;
    }
    void Draw() {}
    // No bar has an unload marker.
    bool IsOverUnloadBlubb(CPoint) const { return false; }

    const CQZUnit* _pUnit; // not owned
    int _nLength = 0;
    int _nColor = 0;
    int _nX = 0;
    int _nY = 0;
    int _nWidth = 44;
    int _nHeight = 7;
};

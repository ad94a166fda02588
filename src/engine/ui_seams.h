#pragma once

#include "engine/point.h"
#include "engine/return_type.h"
#include "engine/seam_recorder.h"

#include <cstdint>

class CPalette;
class CQZEvent;

// Stand-in for the interface toolkit's unit picture until it lands: the least that the world
// asks of it.

// The shared unit picture of map objects, and a construction's marker picture.
class CUnitSprite {
public:
    // Releases its images before it is deleted.
    void ShutDown() {}

    void SetAction(int action) { _nAction = action; }
    void SetLevel(int level) { _nLevel = level; }
    void SetType(int type) { _nType = type; }
    void SetNationality(int32_t nationality) { _nNationality = nationality; }
    void SetDirection(int direction) { _nDirection = direction; }
    void SetPalette(CPalette* palette) { _pPalette = palette; }
    // A picture exists for the five keys. (Every combination has one until the pictures load.)
    bool HasDesired() const { return true; }
    void MoveTo(int x, int y) { _Position = CPoint(x, y); }
    CPoint GetPosition() const { return _Position; }
    bool Within(int x, int y) const
    {
        return x >= _Position.x && x < _Position.x + _nWidth && y >= _Position.y &&
               y < _Position.y + _nHeight;
    }
    // Notes "unit sprite draw".
    void Draw() { SeamNote("unit sprite draw"); }
    CQZReturnType Update(CQZEvent*) { return 0; }

    int _nAction = 0;
    int _nLevel = 0;
    int _nType = 13;
    int32_t _nNationality = 0;
    int _nDirection = 10;
    int _nWidth = 16;
    int _nHeight = 16;
    CPalette* _pPalette = nullptr;
    CPoint _Position;
};

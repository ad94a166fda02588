#pragma once

#include "engine/point.h"
#include "engine/return_type.h"
#include "engine/seam_recorder.h"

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
    int _nWidth = 16;
    int _nHeight = 16;
    CPoint _Position;
};

#pragma once

#include "engine/point.h"

// Stand-in for the score bar of the side panel until it lands: the least the loading bar
// draws with. A bar of value x width / maximum columns, from black to its colour along its
// length, bar height + 1 rows, at its position in the back buffer.
class CScoreBar {
public:
    CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue);
    virtual ~CScoreBar() = default;
    void MoveTo(int x, int y) { _Position = CPoint(x, y); }
    void Draw();

    CPoint _Position;
    int _nValue = 0;
    int _nShownValue = 0;
    int _nBarHeight = 0;
    bool _bBorder = true;
    bool _bNumber = true;

private:
    unsigned _nMaximum;
    unsigned _nWidth;
    int _nRed, _nGreen, _nBlue;
};

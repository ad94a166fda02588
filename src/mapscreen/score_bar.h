#pragma once

#include "ui/drawable.h"

#include <cstdint>

class CImage;

// A horizontal bar straight in the back buffer, from black at its left end to its colour at
// the right end of the filled share, with an optional bevelled border and number.
class CScoreBar : public CDrawable {
public:
    CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue);

    CQZReturnType Update(CQZEvent*) override { return 0; }
    int Draw(CQZDrawType type) override;
    void DrawBorder();

    CImage* _pTarget; // the back buffer at construction; not owned
    unsigned _nMaximum;
    unsigned _nWidth;
    int _nPercent = 0;
    int _nValue = 0;
    int _nRed;
    int _nGreen;
    int _nBlue;
    int _nX = 0;
    int _nY = 0;
    int _nHeight = 15;
    uint8_t _bBorder = 1;
    uint8_t _bNumber = 1;
    uint16_t _nDark;
    uint16_t _nLight;
};

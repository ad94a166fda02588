#pragma once

// Sine and arcsine tables and the 2D rotation of the on-map arrows.
class CMath {
public:
    // Entry i is the sine of i degrees; index a + 90 gives the cosine of a.
    static float _SineTable[450];
    // Entry k is asin((k - 512) / 512).
    static float _ASineTable[1024];

    // Fills both tables; once at start-up.
    static void Init();

    // Rotates (x, y), taken as 16-bit values, by angle degrees and moves it by the origin; each
    // result is truncated toward zero and reduced to a signed 16-bit value.
    static void Calc2DRotation(int* outX, int* outY, int x, int y, short angle, int originX,
                               int originY);
};

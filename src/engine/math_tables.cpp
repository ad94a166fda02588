#include "engine/math_tables.h"

#include <cmath>
#include <cstdint>

float CMath::_SineTable[450];
float CMath::_ASineTable[1024];

void CMath::Init()
{
    const double pi = 3.1415926535;
    for (int i = 0; i < 450; ++i)
        _SineTable[i] = static_cast<float>(std::sin(i * pi / 180.0));
    for (int k = 0; k < 1024; ++k)
        _ASineTable[k] = static_cast<float>(std::asin((k - 512) / 512.0));
}

void CMath::Calc2DRotation(int* outX, int* outY, int x, int y, short angle, int originX,
                           int originY)
{
    // A negative angle has no table entry: turn it into the same angle counted from 0.
    const int a = ((angle % 360) + 360) % 360;
    const float s = _SineTable[a];
    const float c = _SineTable[a + 90];
    const float fx = static_cast<int16_t>(x);
    const float fy = static_cast<int16_t>(y);
    const float rx = fx * c - fy * s + static_cast<float>(originX);
    const float ry = fx * s + fy * c + static_cast<float>(originY);
    // Through 64 bits, so that an origin near the 32-bit limits cannot overflow the truncation.
    *outX = static_cast<int16_t>(static_cast<int64_t>(rx));
    *outY = static_cast<int16_t>(static_cast<int64_t>(ry));
}

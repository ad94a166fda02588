/*
 * Turns the line between two screen points into one of eight direction numbers, each covering 45
 * degrees.
 */
#include "engine/ui_seams.h"

#include <cmath>

int CUnitSprite::GetDirection(CPoint from, CPoint to)
{
    float angle = std::atan2(static_cast<float>(from.y - to.y), static_cast<float>(to.x - from.x));
    if (angle < 0)
        angle += 2 * 3.14159265f;
    // Scales radians to sixteenths of a circle: straight up is pi/2, which gives 4 and so
    // direction 0.
    const float v = angle * 2.546479f;
    constexpr struct {
        float low, high;
        int direction;
    } kSectors[] = {{1, 3, 1},  {3, 5, 0},   {5, 7, 7},  {7, 9, 6},
                    {9, 11, 5}, {11, 13, 4}, {13, 15, 3}};
    for (const auto& sector : kSectors) {
        if (v >= sector.low && v <= sector.high)
            return sector.direction;
    }
    // Rightward, the sector that wraps past zero: v below 1 or above 15. Equal points land here
    // too.
    return 2;
}

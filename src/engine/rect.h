#pragma once

#include <cstdint>

class CRect {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    // Copies a platform rectangle (the Windows RECT record: left, top, right, bottom).
    template <class PlatformRect>
    explicit CRect(const PlatformRect* rect)
        : left(rect->left), top(rect->top), right(rect->right), bottom(rect->bottom)
    {
    }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

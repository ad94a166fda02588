#pragma once

#include <cstdint>
#include <vector>

namespace Korva {

// A rectangle of pixels, inclusive-exclusive as the device-context drawing reports it.
struct DRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    // Grows to the bounding box of both; an empty rectangle becomes `other`.
    void Union(const DRect& other)
    {
        if (other.IsEmpty())
            return;
        if (IsEmpty()) {
            *this = other;
            return;
        }
        if (other.left < left)
            left = other.left;
        if (other.top < top)
            top = other.top;
        if (other.right > right)
            right = other.right;
        if (other.bottom > bottom)
            bottom = other.bottom;
    }
    bool operator==(const DRect&) const = default;
};

// Told before and after drawing through a surface's device context.
class SurfaceLockNotification {
public:
    virtual ~SurfaceLockNotification() = default;
    virtual void WillLock() {}
    virtual void DoneUnlock(const DRect&) {}
};

// An off-screen drawing port over a surface's pixel memory (or memory of its own), through
// which drawing routines that take a Windows device context reach the pixels.
class NativeBitmapRender {
public:
    NativeBitmapRender() = default;
    ~NativeBitmapRender() = default;

    // Throws osExcept for a 16-bit format with alpha ("alpha not supported for 16 bit") and
    // for any depth other than 16 or 32 ("format not understood"). Row bytes 0 means width x
    // bytes per pixel; without pixels the port allocates its own.
    void Init(int width, int height, int bitsPerPixel, bool alpha, int rowBytes, void* pixels);

    void SetLockNotification(SurfaceLockNotification* notification)
    {
        mNotification = notification;
    }
    SurfaceLockNotification* LockNotification() const { return mNotification; }

    int BitsPerPixel() const { return mBitsPerPixel; }
    bool Alpha() const { return mAlpha; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int RowBytes() const { return mRowBytes; }
    void* Pixels() const { return mPixels; }

private:
    int mBitsPerPixel = 0;
    bool mAlpha = false;
    int mWidth = 0;
    int mHeight = 0;
    int mRowBytes = 0;
    void* mPixels = nullptr;
    std::vector<uint8_t> mOwnPixels;
    SurfaceLockNotification* mNotification = nullptr;
};

} // namespace Korva

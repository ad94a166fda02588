/*
 * Sets up a drawing port over 16-bit or 32-bit pixels; the checks run before any field is written,
 * so refused arguments leave the port unchanged.
 */
#include "platform/dx7/native_bitmap_render.h"

#include "platform/support/os_except.h"

namespace Korva {

void NativeBitmapRender::Init(int width, int height, int bitsPerPixel, bool alpha, int rowBytes,
                              void* pixels)
{
    if (bitsPerPixel == 16 && alpha)
        KORVA_THROW("alpha not supported for 16 bit", 0);
    if (bitsPerPixel != 16 && bitsPerPixel != 32)
        KORVA_THROW("format not understood", 0);
    if (width < 0 || height < 0)
        KORVA_THROW("QTNewGWorld", -50);
    mBitsPerPixel = bitsPerPixel;
    mAlpha = alpha;
    mWidth = width;
    mHeight = height;
    mRowBytes = rowBytes ? rowBytes : width * (bitsPerPixel / 8);
    // Pixels passed in stay the caller's and must outlive the port's use of them; its own buffer
    // starts zeroed.
    if (pixels) {
        mPixels = pixels;
    } else {
        mOwnPixels.assign(static_cast<size_t>(mRowBytes) * static_cast<size_t>(height), 0);
        mPixels = mOwnPixels.data();
    }
}

} // namespace Korva

/*
 * Lists the modes of a display, picks one for a wanted size and depth, and decides which display
 * stands for the machine. Callers get a display from mainDisplay(), which prefers the one handed
 * to installDisplay() and otherwise makes an SDL one on first use. The SDL display only records a
 * mode switch, while FixedDisplay acts out given modes and error codes. bestMode() works on
 * whatever modes() answers, so both kinds share one selection rule.
 */
#include "platform/host/display_modes.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>

namespace host {

namespace {

// 24 becomes 32 and other depths pass unchanged, so 16 stays 16. Modes that differ only in unused
// padding bits then compare equal.
int normalisedDepth(int bits)
{
    return bits == 24 ? 32 : bits;
}

// A display of SDL's video system. SDL switches modes only for a full-screen window, so a
// switch here records the mode that the game window then takes.
class SdlDisplay : public Display {
public:
    explicit SdlDisplay(int index) : mIndex(index) {}

    // IDs start at 1: SDL index 0 gets ID 1.
    DisplayID id() const override { return static_cast<DisplayID>(mIndex + 1); }

    std::vector<DisplayMode> modes() const override
    {
        std::vector<DisplayMode> out;
        // SDL answers a negative count on failure; the loop then does not run and only the desktop
        // mode can be added.
        const int n = SDL_GetNumDisplayModes(mIndex);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(mIndex, i, &m) != 0 || m.w <= 0 || m.h <= 0)
                continue;
            DisplayMode mode = fromSdl(m);
            // Two SDL formats can become the same mode after fromSdl(), for example 24 and 32 bits
            // at the same size and rate, so each is listed once.
            if (std::find(out.begin(), out.end(), mode) == out.end())
                out.push_back(mode);
        }
        // Some drivers list nothing usable; the current mode is always there.
        const DisplayMode desktop = desktopMode();
        if (desktop.width > 0 && std::find(out.begin(), out.end(), desktop) == out.end())
            out.push_back(desktop);
        return out;
    }

    DisplayMode currentMode() const override { return mSwitched ? *mSwitched : desktopMode(); }

    DisplayRect bounds() const override
    {
        SDL_Rect r{0, 0, 0, 0};
        SDL_GetDisplayBounds(mIndex, &r);
        // The size comes from the recorded mode, since SDL's rectangle knows nothing of a switch
        // that was only noted here.
        const DisplayMode cur = currentMode();
        return {r.x, r.y, cur.width, cur.height};
    }

    int capture() override
    {
        mCaptured = true;
        return 0;
    }
    int release() override
    {
        mCaptured = false;
        // Releasing also drops the recorded switch, so currentMode() answers the desktop mode
        // again.
        mSwitched.reset();
        return 0;
    }
    bool isCaptured() const override { return mCaptured; }
    int switchToMode(const DisplayMode& mode) override
    {
        // Choosing the desktop mode clears the record instead of storing a copy, so currentMode()
        // keeps following the desktop.
        if (mode == desktopMode())
            mSwitched.reset();
        else
            mSwitched = mode;
        return 0;
    }
    void hideCursor() override { SDL_ShowCursor(SDL_DISABLE); }
    void showCursor() override { SDL_ShowCursor(SDL_ENABLE); }

private:
    static DisplayMode fromSdl(const SDL_DisplayMode& m)
    {
        DisplayMode mode;
        mode.width = m.w;
        mode.height = m.h;
        mode.bitsPerPixel = normalisedDepth(static_cast<int>(SDL_BITSPERPIXEL(m.format)));
        mode.refreshRate = m.refresh_rate;
        return mode;
    }
    DisplayMode desktopMode() const
    {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(mIndex, &m) != 0)
            return {};
        return fromSdl(m);
    }

    int mIndex;
    bool mCaptured = false;
    std::optional<DisplayMode> mSwitched;
};

std::unique_ptr<Display> gInstalled;
std::unique_ptr<Display> gSdlMain;

} // namespace

// Depth is settled before size. With 640x480 at 16 bits and 800x600 at 32, asking for 800x600 at
// 16 gives 640x480: depth 16 matches, and no 16-bit mode covers the size.
std::optional<DisplayMode> Display::bestMode(int bitsPerPixel, int width, int height,
                                             std::optional<int> refreshRate, bool stretched) const
{
    std::vector<DisplayMode> all = modes();
    std::vector<DisplayMode> pool;
    for (const DisplayMode& m : all) {
        if (stretched && !m.stretched)
            continue;
        if (refreshRate && m.refreshRate != *refreshRate)
            continue;
        pool.push_back(m);
    }
    if (pool.empty())
        return std::nullopt;

    // Depth: the asked one, else the nearest deeper, else the deepest there is.
    int depth = -1;
    // Asked for 16 with depths 8 and 32 on offer, this takes 32. Asked for 32 with only 8 and 16,
    // it stays -1 and the fallback takes 16.
    for (const DisplayMode& m : pool)
        if (m.bitsPerPixel >= bitsPerPixel && (depth < 0 || m.bitsPerPixel < depth))
            depth = m.bitsPerPixel;
    if (depth < 0)
        for (const DisplayMode& m : pool)
            depth = std::max(depth, m.bitsPerPixel);

    const DisplayMode* covering = nullptr;
    const DisplayMode* largest = nullptr;
    for (const DisplayMode& m : pool) {
        if (m.bitsPerPixel != depth)
            continue;
        const long long area = static_cast<long long>(m.width) * m.height;
        if (m.width >= width && m.height >= height &&
            (!covering || area < static_cast<long long>(covering->width) * covering->height))
            covering = &m;
        if (!largest || area > static_cast<long long>(largest->width) * largest->height)
            largest = &m;
    }
    // largest is set here, because depth was taken from a mode in the pool.
    return covering ? *covering : *largest;
}

FixedDisplay::FixedDisplay(DisplayID id, std::vector<DisplayMode> modes)
    : mID(id), mModes(std::move(modes))
{
    if (!mModes.empty())
        mCurrent = mModes.front();
}

DisplayRect FixedDisplay::bounds() const
{
    return {0, 0, mCurrent.width, mCurrent.height};
}

int FixedDisplay::capture()
{
    // A set error code leaves the captured state as it was.
    if (captureError)
        return captureError;
    mCaptured = true;
    return 0;
}

int FixedDisplay::release()
{
    mCaptured = false;
    return 0;
}

int FixedDisplay::switchToMode(const DisplayMode& mode)
{
    if (switchError)
        return switchError;
    mCurrent = mode;
    ++switches;
    return 0;
}

DisplayID mainDisplayID()
{
    return mainDisplay().id();
}

// Only the main display is known, so another ID gives null. The pointer is not owned by the
// caller.
Display* displayForID(DisplayID id)
{
    Display& main = mainDisplay();
    return main.id() == id ? &main : nullptr;
}

Display& mainDisplay()
{
    if (gInstalled)
        return *gInstalled;
    if (!gSdlMain) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        gSdlMain = std::make_unique<SdlDisplay>(0);
    }
    return *gSdlMain;
}

// The previously installed display is destroyed here, so references to it from mainDisplay() end
// with this call.
void installDisplay(std::unique_ptr<Display> display)
{
    gInstalled = std::move(display);
}

} // namespace host

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The displays and their modes: capture, mode switch, fades and the pointer on a display.

namespace host {

using DisplayID = uint32_t;

// One display mode. Modes a display gives as 24 bits per pixel are kept as 32, the depth the
// game asks for.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0; // Hz, 0 when the display does not tell
    bool stretched = false;

    bool operator==(const DisplayMode&) const = default;
};

struct DisplayRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A display of the machine. Failing calls answer a non-zero error code.
class Display {
public:
    virtual ~Display() = default;

    virtual DisplayID id() const = 0;
    virtual std::vector<DisplayMode> modes() const = 0;
    virtual DisplayMode currentMode() const = 0;
    // The display's bounds in global coordinates (its current mode's size at its corner).
    virtual DisplayRect bounds() const = 0;

    virtual int capture() = 0;
    virtual int release() = 0;
    virtual bool isCaptured() const = 0;
    virtual int switchToMode(const DisplayMode& mode) = 0;

    virtual void hideCursor() {}
    virtual void showCursor() {}
    virtual void restoreColorSettings() {}

    // The fader: a reservation is needed before fading.
    virtual bool reserveFader(double seconds)
    {
        (void)seconds;
        return true;
    }
    virtual void releaseFader() {}
    virtual bool fadeToBlack(double seconds, bool wait)
    {
        (void)seconds;
        (void)wait;
        return true;
    }
    virtual bool fadeFromBlack(double seconds, bool wait)
    {
        (void)seconds;
        (void)wait;
        return true;
    }

    // The best mode for a depth and size: the depth itself or the nearest deeper one, then the
    // smallest mode that covers the size, else the largest. With a refresh rate only modes of
    // that rate count, with `stretched` only stretched modes; none when no mode qualifies.
    std::optional<DisplayMode> bestMode(int bitsPerPixel, int width, int height,
                                        std::optional<int> refreshRate = std::nullopt,
                                        bool stretched = false) const;
};

// A display whose modes and behaviour are given, for runs without a real display and for
// tests. Starts uncaptured in its first mode.
class FixedDisplay : public Display {
public:
    FixedDisplay(DisplayID id, std::vector<DisplayMode> modes);

    DisplayID id() const override { return mID; }
    std::vector<DisplayMode> modes() const override { return mModes; }
    DisplayMode currentMode() const override { return mCurrent; }
    DisplayRect bounds() const override;
    int capture() override;
    int release() override;
    bool isCaptured() const override { return mCaptured; }
    int switchToMode(const DisplayMode& mode) override;
    void hideCursor() override { ++cursorHides; }
    void showCursor() override { ++cursorShows; }

    // Failures to act out: a non-zero code makes the call fail with it.
    int captureError = 0;
    int switchError = 0;
    int cursorHides = 0;
    int cursorShows = 0;
    int switches = 0;

private:
    DisplayID mID;
    std::vector<DisplayMode> mModes;
    DisplayMode mCurrent;
    bool mCaptured = false;
};

// The machine's displays. Without an installed display, the main display is the first display
// of the video system (SDL).
DisplayID mainDisplayID();
Display* displayForID(DisplayID id);
Display& mainDisplay();

// Puts a display in the place of the video system's (tests, headless runs); null gives the
// video system's back.
void installDisplay(std::unique_ptr<Display> display);

} // namespace host

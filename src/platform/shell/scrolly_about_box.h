#pragma once

#include <memory>

namespace host {
class RepeatingTimer;
class TextSheet;
class Window;
} // namespace host

// The port's credits as a sheet that stands still for 7 seconds and then scrolls up at 10
// points a second until the end of the text reaches the bottom of the view.
class ScrollyAboutBox {
public:
    static constexpr double kWaitMs = 7000;
    static constexpr double kPointsPerSecond = 10;
    static constexpr int kWidth = 400;
    static constexpr int kViewHeight = 300;

    ScrollyAboutBox() = default;
    ~ScrollyAboutBox();
    ScrollyAboutBox(const ScrollyAboutBox&) = delete;
    ScrollyAboutBox& operator=(const ScrollyAboutBox&) = delete;

    // Reads the "credits" document (the resources folder's "credits.html") into the sheet
    // and makes the scroll timer.
    void awakeFromNib();
    // Opens the sheet from the top; the timer starts 7 seconds from now.
    void go(host::Window* window);
    // One step of the timer.
    void scroll();
    // Closes the sheet and stops the timer.
    void done();

    host::TextSheet* sheet() const { return mText.get(); }
    bool timerRunning() const;

private:
    std::unique_ptr<host::TextSheet> mText;
    std::shared_ptr<host::RepeatingTimer> mTimer;
    bool mRestart = false;
    double mStartMs = -1;
    double mScrollPos = 0;
};

/*
 * Scrolls a text sheet by elapsed time, not by counting ticks. go shows the sheet from the top and
 * starts a repeating timer, whose ticks call scroll. Each step asks the sheet for a position and
 * compares it with the one reached; a difference means the end is in view and stops the timer.
 */
#include "platform/shell/scrolly_about_box.h"

#include "platform/host/bundle.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "platform/host/text_sheet.h"

#include <fstream>
#include <iterator>
#include <string>

ScrollyAboutBox::~ScrollyAboutBox()
{
    // The timer's callback holds a bare pointer to this object, and the run loop was handed the
    // timer too.
    if (mTimer)
        mTimer->invalidate();
}

void ScrollyAboutBox::awakeFromNib()
{
    mText = std::make_unique<host::TextSheet>(kWidth, kViewHeight);
    std::ifstream in(host::resourcesFolder() + "/credits.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mText->setLines(host::LinesOfHtml(html));
    mStartMs = -1;
}

void ScrollyAboutBox::go(host::Window*)
{
    if (!mText)
        awakeFromNib();
    if (!mText)
        return;
    mText->scrollTo(0);
    mRestart = true;
    mStartMs = -1;
    mScrollPos = 0;
    mText->show();
    mText->draw();
    if (mTimer)
        mTimer->invalidate();
    // No interval of its own: as often as the loop polls.
    mTimer = std::make_shared<host::RepeatingTimer>(kWaitMs, 0.0, [this] { scroll(); });
    host::RunLoop::main().addTimer(mTimer);
}

void ScrollyAboutBox::scroll()
{
    if (!mText)
        return;
    const double now = host::clock::nowMs();
    // The clock starts at the first tick, so the initial wait does not count as scrolling: 2500 ms
    // after that tick the target is 25 points.
    if (mRestart) {
        mStartMs = now;
        mRestart = false;
    }
    // The text did not get as far as asked: its end is in view.
    if (mText->scrolled() != mScrollPos) {
        if (mTimer)
            mTimer->invalidate();
        return;
    }
    mText->scrollTo((now - mStartMs) / 1000.0 * kPointsPerSecond);
    mScrollPos = (now - mStartMs) / 1000.0 * kPointsPerSecond;
    if (mText->scrolled() != mScrollPos) {
        if (mTimer)
            mTimer->invalidate();
    }
    mScrollPos = mText->scrolled();
    mText->draw();
}

void ScrollyAboutBox::done()
{
    if (mTimer)
        mTimer->invalidate();
    if (mText)
        mText->hide();
}

bool ScrollyAboutBox::timerRunning() const
{
    return mTimer && mTimer->isValid();
}

/*
 * Counts down the timer's real ticks: the end tick is fixed at construction, and expiry and
 * seconds left are worked out from it on request.
 */
#include "mapscreen/player_info_timer_seam.h"

#include "engine/timer.h"

namespace {

constexpr int32_t kTicksPerSecond = 70;

int32_t RealTicks()
{
    return gpTimer != nullptr ? gpTimer->_nRealTicks : 0;
}

} // namespace

CPlayerInfoTimer::CPlayerInfoTimer(int seconds, const char* text)
    : _nEnd(RealTicks() + kTicksPerSecond * seconds), _sText(text != nullptr ? text : "")
{
}

CQZReturnType CPlayerInfoTimer::Update(CQZEvent*)
{
    return IsExpired() ? kRemoveMe : kNotHandled;
}

bool CPlayerInfoTimer::IsExpired() const
{
    return RealTicks() >= _nEnd;
}

int CPlayerInfoTimer::GetSecondsLeft() const
{
    // Cut toward zero, so the last 69 ticks read 0.
    return (_nEnd - RealTicks()) / kTicksPerSecond;
}

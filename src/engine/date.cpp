/*
 * Does calendar arithmetic by turning dates into a single day number, adding or subtracting there,
 * and splitting the result back into year, month and day. ConvertFromDays is the common way back;
 * only AddYears changes a field directly. The lengths of month and year are shared static values,
 * so changing them alters how existing dates are read.
 */
#include "engine/date.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "engine/timer.h"

#include <algorithm>
#include <limits>

namespace {

// Day counts and tick counts can come from saves and the network: keep them inside int
// instead of overflowing.
int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

int32_t CDate::_nMonthsPerYear = 12;
int32_t CDate::_nDaysPerMonth = 30;

namespace {
const CResetRegistration kResetCalendar(ResetStage::kValues, "calendar", [] {
    CDate::_nMonthsPerYear = 12;
    CDate::_nDaysPerMonth = 30;
});
}

const int JulianTable[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

CDate::CDate(int d, int m, int y)
    : day(static_cast<int8_t>(d)), month(static_cast<int8_t>(m)), year(static_cast<int16_t>(y))
{
}

CDate& CDate::ConvertFromDays(int days)
{
    // 400 days leave a rest of 40, giving year 1, month 1, day 10. Negative counts survive the
    // round trip too: -31 gives (-1, -1, 0), whose day number is again -31.
    const int daysPerYear = _nMonthsPerYear * _nDaysPerMonth;
    const int rest = days % daysPerYear;
    year = static_cast<int16_t>(days / daysPerYear);
    month = static_cast<int8_t>(rest / _nDaysPerMonth);
    day = static_cast<int8_t>(rest % _nDaysPerMonth);
    return *this;
}

CDate& CDate::AddDays(int days)
{
    return ConvertFromDays(ClampToInt(int64_t{GetDayNumber()} + days));
}

CDate& CDate::AddMonths(int months)
{
    return ConvertFromDays(ClampToInt(
        day + int64_t{_nDaysPerMonth} * (int64_t{months} + year * _nMonthsPerYear + month)));
}

void CDate::AddYears(int years)
{
    year = static_cast<int16_t>(year + years);
}

CDate& CDate::operator+=(const CDate& date)
{
    return ConvertFromDays(GetDayNumber() + date.GetDayNumber());
}

CDate& CDate::operator-=(const CDate& date)
{
    return ConvertFromDays(GetDayNumber() - date.GetDayNumber());
}

CDate CDate::operator+(const CDate& date) const
{
    CDate sum(*this);
    sum += date;
    return sum;
}

CDate CDate::operator-(const CDate& date) const
{
    CDate difference(*this);
    difference -= date;
    return difference;
}

int CDate::GetJulianDays() const
{
    // Dates come from saves and the network: a month outside 0-11 still names a table entry.
    const int m = ((month % 12) + 12) % 12;
    // Scales 30 game days to the real month: day 29 of February gives 29 * 28 / 30 = 27.
    return day * JulianTable[m] / 30;
}

int CDate::ConvertToTicks() const
{
    const CDate* start = CQZGame::GetStartDate();
    // Without a start date the count runs from day 0; without a timer the result is 0.
    const int from = start != nullptr ? start->GetDayNumber() : 0;
    const int ticksPerDay = gpTimer != nullptr ? gpTimer->GetTicksPerDay() : 0;
    return ClampToInt((int64_t{GetDayNumber()} - from) * ticksPerDay);
}

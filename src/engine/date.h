#pragma once

#include "script/scripter.h"

#include <cstdint>

class CQZParser;

// A game date: 12 months of 30 days, every year alike. Day and month count from 0. All
// arithmetic goes through the day number, so a date used as a difference may hold negative
// fields (one day less than nothing is (-1, 0, 0)).
class CDate : public CLScripter {
public:
    static int32_t _nMonthsPerYear;
    static int32_t _nDaysPerMonth;

    CDate() = default;
    CDate(int day, int month, int year);
    CDate(const CDate&) = default;
    CDate& operator=(const CDate&) = default;

    void SetDate(const CDate& date) { *this = date; }

    // (year * 12 + month) * 30 + day. Inline, as the day's queues and tables ask it all the
    // time.
    int GetDayNumber() const { return (year * _nMonthsPerYear + month) * _nDaysPerMonth + day; }

    // year = n / 360, month = (n % 360) / 30, day = n % 30, truncating toward zero.
    CDate& ConvertFromDays(int days);
    CDate& AddDays(int days);
    CDate& AddMonths(int months);
    void AddYears(int years);

    CDate& operator+=(const CDate& date);
    CDate& operator-=(const CDate& date);
    CDate operator+(const CDate& date) const;
    CDate operator-(const CDate& date) const;

    bool operator>(const CDate& date) const
    {
        if (year != date.year)
            return year > date.year;
        if (month != date.month)
            return month > date.month;
        return day > date.day;
    }
    bool operator>=(const CDate& date) const { return *this > date || *this == date; }
    bool operator==(const CDate& date) const
    {
        return day == date.day && month == date.month && year == date.year;
    }

    // The day of the month in the real calendar, counting from 0 (February's 30 game days map
    // onto its 28).
    int GetJulianDays() const;

    // Game ticks from the world's start date to this date at the current game speed.
    int ConvertToTicks() const;

    // Script form { year = 1836 month = january day = 0 }: ParseFields reads the fields up to and
    // including the closing brace, GetScript builds the list of the three statements.
    virtual int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    int8_t day = 0;
    int8_t month = 0;
    int16_t year = 0;
};

// The real lengths of the months; no leap years.
extern const int JulianTable[12];

#pragma once

// A stretch of the day that a benchmark times apart from the rest of its part: null in the
// game, so the day pays one test for it.
struct CDayPartWatch {
    virtual ~CDayPartWatch() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

// Around the pops' daily pass of each country.
inline CDayPartWatch* gpPopPassWatch = nullptr;

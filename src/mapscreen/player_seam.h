#pragma once

#include "country/country.h"

// Stand-ins for the local player's country and the tutorial until the main game screen lands.
class CQZPlayer : public CQZCountry {
public:
    explicit CQZPlayer(CQZCountryID number) : CQZCountry(number) {}
};

class CQZTutorial : public CQZPlayer {
public:
    explicit CQZTutorial(CQZCountryID number) : CQZPlayer(number) {}
    // Reads the tutorial's steps.
    void ParseTutorial(const char* file);
};

#pragma once

#include "frontend/front_end_page_base.h"

#include <cstdint>
#include <string>

// Stand-ins for the front-end pages that later work builds: the end-of-game pages and the
// credits. Each shows its background and goes back to the previous page on Esc.

// Shared by the stand-ins: Esc clears the accepted flag and finishes the page.
class CFrontEndStandInPage : public CFrontEndPageBase {
public:
    CFrontEndStandInPage(const char* background, int id, bool startPicture);
    CQZReturnType Update(CQZEvent* event) override;
    int GetThis() override { return _nThis; }

    int32_t _nThis = -1;
};

class CFrontEndWinner : public CFrontEndStandInPage {
public:
    explicit CFrontEndWinner(const char* background) : CFrontEndStandInPage(background, 8, false) {}
};

// The end of a game hands the page its reason and the player's country; noted "loser page
// text <text>", and "loser page country <country>".
class CFrontEndLoser : public CFrontEndStandInPage {
public:
    explicit CFrontEndLoser(const char* background) : CFrontEndStandInPage(background, 9, false) {}
    static void SetText(const char* text);
    static void Init(int32_t country);

    static std::string _sText;
    static int32_t _nCountry;
};

class CFrontCredits : public CFrontEndStandInPage {
public:
    CFrontCredits() : CFrontEndStandInPage(nullptr, 12, true) {}
};

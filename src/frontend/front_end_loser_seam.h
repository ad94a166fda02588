#pragma once

#include <cstdint>
#include <string>

// Stand-in for the front end's loser page until it lands: the page that the end of a game
// opens with the reason of the end and the player's country. Noted "loser page text <text>",
// "loser page country <country>" and "loser page draw".
class CFrontEndLoser {
public:
    static void SetText(const char* text);
    static void Init(int32_t country);
    static void Draw(int type);

    static std::string _sText;
    static int32_t _nCountry;
};

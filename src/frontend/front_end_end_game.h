#pragma once

#include "country/country_db.h"
#include "frontend/front_end_page_base.h"

#include <cstdint>
#include <string>

class CQZBtn;
class CSprite;

// The summary at the end of a game: the year, the leading eight of the world ranking with their
// shields, leader pictures and scores, and the player's own country with its seventeen lines.
class CFEEndGame : public CDrawable {
public:
    static constexpr int kTop = 8;
    static constexpr int kTexts = 17;
    static constexpr int kLeaderWidth = 100;

    explicit CFEEndGame(CQZCountryID player);
    ~CFEEndGame() override;
    CFEEndGame(const CFEEndGame&) = delete;
    CFEEndGame& operator=(const CFEEndGame&) = delete;

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int Draw(CQZDrawType type) override;

    // The population line: P thousands as "<P / 10>, <T with three digits> 000".
    static std::string PopulationText(const char* label, float population);
    // The leader picture's frame: frame 0 for a number the picture has no frame for.
    static int LeaderFrame(int number, int pictureWidth);

    int32_t _nTopScores[kTop] = {};
    int32_t _nPlayerScore = 0;
    CQZCountryID _nTopCountries[kTop] = {};
    CQZCountryID _nPlayer = 0;
    CSprite* _pShields[kTop + 1] = {};
    CSprite* _pLeaders[kTop + 1] = {};
    char _szTexts[kTexts][256] = {};
    int16_t _nYear = 0;

private:
    void MakePictures(int slot, CQZCountryID country);
    void MakeTexts();
};

// The page at the end of a game (the loser page): the end summary and an OK button back to the
// main page.
class CFrontEndLoser : public CFrontEndPageBase {
public:
    explicit CFrontEndLoser(const char* background);
    ~CFrontEndLoser() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 9; }
    int GetNext() override { return 0; }

    // The reason the game ended; kept, not shown.
    void SetText(const char* text) { _szText = text; }
    // Builds the summary for the player's country.
    void Init(CQZCountryID country);

    CQZBtn* _pOK = nullptr;
    const char* _szText = nullptr;
    CFEEndGame* _pEndGame = nullptr;
};

// The winner page: the background and OK only.
class CFrontEndWinner : public CFrontEndLoser {
public:
    explicit CFrontEndWinner(const char* background) : CFrontEndLoser(background) {}
    int GetThis() override { return 8; }
};

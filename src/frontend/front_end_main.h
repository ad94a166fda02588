#pragma once

#include "frontend/front_end_page_base.h"

#include <cstdint>

class CQZBtn;

// The big front-end button with its text: owns its picture, id 0, the given hot key.
CQZBtn* MakeFrontEndButton(const char* picture, const char* key, char hotKey);
// Whether the button took the event with a completed click.
bool Pressed(CQZBtn* button, CQZEvent* event);

// Page 0: Single, Multiplayer, Credits and Exit.
class CFrontEndMain : public CFrontEndPageBase {
public:
    static constexpr int kButtons = 4;

    CFrontEndMain();
    ~CFrontEndMain() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 0; }
    int GetNext() override { return _nNext; }

    CQZBtn* _pButtons[kButtons] = {};
    int32_t _nNext = -1;
};

// Page 1: the six tutorial chapters and the way back.
class CFrontEndTutorial : public CFrontEndPageBase {
public:
    static constexpr int kButtons = 7;
    static constexpr int32_t kTutorialCountry = 30;

    explicit CFrontEndTutorial(const char* background);
    ~CFrontEndTutorial() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 1; }
    int GetNext() override { return _nNext; }
    const char* GetScenario() override { return _szChapter; }

    CQZBtn* _pButtons[kButtons] = {};
    int32_t _nNext = -1;
    char _szChapter[256] = {};
};

// Page 11: leaves a movie's 640 x 480 for the front end's 1024 x 768 on its first event.
class CFrontEndMovie : public CFrontEndPageBase {
public:
    explicit CFrontEndMovie(const char* background);
    CQZReturnType Update(CQZEvent* event) override;
    int GetThis() override { return 11; }
    int GetNext() override { return 0; }
};

// Makes the local player's country the only human one of a new single-player game: the control
// table cleared, the country marked local and recorded with the session (made when missing).
void ChooseLocalCountry(int32_t country);

#pragma once

#include <cstdint>

// Stand-in for the front end until it lands: its country choice per position of a scenario's
// playable nations (0 = no other choice).
class CFrontEnd {
public:
    static constexpr int kPositions = 297;
    static int32_t _CurrentCountries[kPositions];
};

// Stand-in for the front end's screen: its active flag, the page it shows, and the game it hands
// over. It draws nothing; opening and closing are noted "front end <page>" and "~front end".
class CNewFrontEnd {
public:
    // The host and client lobby pages report 7; the frame treats 6 and 7 as lobby pages.
    static constexpr int kLobbyPageKinds[2] = {6, 7};

    void Activate(int page);
    void Deactivate();
    int Draw(int type);
    // Closes the front end with a chosen scenario or saved game (without ".qzg") and the value
    // the new game session gets.
    void StartGame(const char* name, int value);

    bool IsActive() const { return _bActive; }
    bool HasPage() const { return _bActive && _nPage >= 0; }
    int GetPageKind() const { return _nPageKind; }
    const char* GetChosenName() const { return _szChosenName; }
    int GetGameValue() const { return _nGameValue; }

    bool _bActive = false;
    int _nPage = -1;
    int _nPageKind = 0;
    char _szChosenName[256] = {};
    int _nGameValue = 0;
};

extern CNewFrontEnd gFrontEnd;

// Stand-in for the lag window: shown while players lag. Hiding it takes it away (it deletes
// itself). Noted "lag window" and "~lag window".
class CLagMessage {
public:
    CLagMessage();
    ~CLagMessage();
    CLagMessage(const CLagMessage&) = delete;
    CLagMessage& operator=(const CLagMessage&) = delete;

    void Init() {}
    void Show() { _bShown = true; }
    // Clears the shown flag; the window then goes.
    void Hide();

    bool _bShown = false;
};

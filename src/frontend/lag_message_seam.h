#pragma once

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

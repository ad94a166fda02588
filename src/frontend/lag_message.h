#pragma once

#include "net/direct_play.h"
#include "ui/new_list_box.h"
#include "ui/window.h"

#include <cstdint>
#include <string>

class CFont;
class CQZGenericButton;

// One lagging player's row of the lag dialog.
class CLagEntry : public CNewListBoxEntry {
public:
    CLagEntry(int country, const char* name);
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 32; }

    int32_t _nCountry = 0;
    CFont* _pFont = nullptr;
    std::string _sName;
    const char* _szMark = "!!!!!!";
};

// The dialog that lists the players this machine has not heard from for a while. It stops the
// clock; the host may drop them once it has waited long enough, anyone may save and quit, and it
// closes by itself once nobody lags or the number of players changes.
class CLagMessage : public CWindow {
public:
    static constexpr int kLagThreshold = 1000;
    static constexpr int kDropWait = 990;

    CLagMessage();
    ~CLagMessage() override;
    CLagMessage(const CLagMessage&) = delete;
    CLagMessage& operator=(const CLagMessage&) = delete;

    void Init();
    // 1 closes the dialog (the window list then deletes it); 3 handled.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    void GetLaggingPlayers();
    bool IsPlayerLagging(const DPPLAYER& player);
    void PrintLaggingPlayers();
    void DropLaggingPlayers();

    CFont* _pTitleFont = nullptr;
    bool _bActive = false;
    CNewListBox* _pList = nullptr;
    int _nPlayers = 0;
    CQZGenericButton* _pSaveQuit = nullptr;
    CQZGenericButton* _pDropContinue = nullptr;
    CQZGenericButton* _pWait = nullptr;
    bool _bQuit = false;
    int32_t _nWaited = 0;
    std::string _sTitle;
    DPPLAYER _Lagging[kMaxPlayers];
    int _nLagging = 0;

private:
    void PlaceButtons(int dx, int dy);
    // Resets the listed players' lag counters, each found again by id among the first rows.
    void ResetLag();
};

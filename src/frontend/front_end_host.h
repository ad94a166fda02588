#pragma once

#include "frontend/front_end_page_base.h"
#include "net/direct_play.h"

#include <cstdint>

class CEditBox;
class CFEListBox;
class CFrontEndEntry;
class CFrontEndLanthor;
class CFrontFileHost;
class CFrontendInfo;
class CFrontendOptions;
class CFrontendScenario;
class CNewListBox;
class CPlayerEntry;
class CQZBtn;
class CScoreBar;
class CSprite;

// Page 7: the hosting machine's lobby. The host chooses the file every machine plays, the
// players pick their countries under its arbitration, and its Start begins the game on all.
class CFrontEndHost : public CFrontEndPageBase {
public:
    static constexpr int kListSlots = 4;
    static constexpr int kButtons = 7;
    static constexpr int kSnapshotSize = 116;
    enum Button {
        kOptions = 0,
        kStart = 1,
        kAccept = 2,
        kBack = 3,
        kInfoBack = 4,
        kOptionsBack = 5,
        kCancel = 6
    };

    explicit CFrontEndHost(const char* background, CFrontEndLanthor* lobby = nullptr);
    ~CFrontEndHost() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 7; }
    int GetNext() override { return 14; }
    const char* GetScenario() override { return _szScenario; }

    CQZReturnType HandleNetEvents(CQZEvent* event);
    CQZReturnType UpdateButtons(CQZEvent* event);
    void UpdateSettings(int newValue, int oldValue, const char** valueKeys, const char* optionKey);
    void IsThisTheRightGuy(const char* line);
    void removeFromLanthor();
    // Every machine is told the file again, its nations' changes and, with `options`, the
    // options.
    void Refresh(bool options);

    CEditBox* _pChatEdit = nullptr;
    CFEListBox* _pLists[kListSlots] = {};
    CNewListBox* _pChat = nullptr;
    CQZBtn* _pButtons[kButtons] = {};
    char _szScenario[256] = {};
    CFrontendScenario* _pScenario = nullptr;
    CFrontEndEntry* _pSelectedFile = nullptr; // not owned
    CPlayerEntry* _pSelectedPlayer = nullptr; // not owned
    int32_t _nChosenNation = -1;
    CQZBtn* _pBan = nullptr;
    CSprite* _pChatLine = nullptr;
    bool _bOptionsAccepted = false;
    bool _bOptionsOpen = false;
    CFrontendInfo* _pInfo = nullptr;
    CFrontendOptions* _pOptions = nullptr;
    uint8_t* _pSnapshot = nullptr;
    CNewListBox* _pPlayers = nullptr;
    CFrontFileHost* _pSenders[kMaxPlayers] = {};
    CScoreBar* _pProgress = nullptr;
    CFrontEndLanthor* _pLanthor = nullptr; // owned, as the online lobby hands it over

private:
    void ChooseScenario(const char* name);
    void CountryPick(CQZEvent* event);
    void ChooseNation(int index);
    void RebuildPlayers();
    void SendChanges();
};

// Fills the list with one row per named session player.
void FillPlayerList(CNewListBox* list);

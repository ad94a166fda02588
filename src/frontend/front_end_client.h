/*
 * Declares the lobby page of a joined machine. Update drives it and hands events to
 * HandleNetEvents and UpdateButtons; the scenario and its info panel come and go with the
 * announced file, while the other widgets live as long as the page.
 */
#pragma once

#include "frontend/front_end_page_base.h"
#include "net/file_transfer.h"

#include <cstdint>

class CEditBox;
class CFEListBox;
class CFrontEndLanthor;
class CFrontendInfo;
class CFrontendOptions;
class CFrontendScenario;
class CNewListBox;
class CQZBtn;
class CSprite;

// Page 6: a joined machine's lobby. It checks its copy of the host's file and fetches it when it
// differs, shows the host's options, and picks a country the host confirms.
class CFrontEndClient : public CFrontEndPageBase {
public:
    static constexpr int kListSlots = 4;
    static constexpr int kButtons = 7;
    // Indexes _pButtons, and the key table in the constructor follows the same order.
    enum Button {
        kOptions = 0,
        kStart = 1,
        kAccept = 2,
        kBack = 3,
        kInfoBack = 4,
        kOptionsBack = 5,
        kCancel = 6
    };

    explicit CFrontEndClient(const char* background, CFrontEndLanthor* lobby = nullptr);
    ~CFrontEndClient() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 6; }
    int GetNext() override { return 14; }
    const char* GetScenario() override { return _szScenario; }

    CQZReturnType HandleNetEvents(CQZEvent* event);
    CQZReturnType UpdateButtons(CQZEvent* event);
    void UpdateSettings(int newValue, int oldValue, const char** valueKeys, const char* optionKey);
    void IsThisTheRightGuy(const char* line);
    void RemoveFromLanthor();

    CEditBox* _pChatEdit = nullptr;
    CFEListBox* _pLists[kListSlots] = {};
    CNewListBox* _pChat = nullptr;
    CQZBtn* _pButtons[kButtons] = {};
    // Empty while no file is open, so the next announcement is not taken for a repeat.
    char _szScenario[256] = {};
    CFrontendScenario* _pScenario = nullptr;
    // A position in the scenario's nation list, not a country id; -1 for none.
    int32_t _nChosenNation = -1;
    CNewListBox* _pPlayers = nullptr;
    CSprite* _pChatLine = nullptr;
    bool _bOptionsAccepted = false;
    bool _bOptionsOpen = false;
    CFrontendInfo* _pInfo = nullptr;
    CFrontendOptions* _pOptions = nullptr;
    CFrontFileClient _FileClient;
    // The player count at the last refill of the list; -1 forces another.
    int32_t _nPlayersSeen = 0;
    CFrontEndLanthor* _pLanthor = nullptr; // owned, as the online lobby hands it over

private:
    void OnScenario(CQZEvent* event);
    void OpenScenario(const char* name);
    void ChooseNation(int index);
};

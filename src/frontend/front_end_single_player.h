#pragma once

#include "frontend/front_end_page_base.h"

#include <cstdint>

class CFEListBox;
class CFrontEndEntry;
class CFrontendInfo;
class CFrontendOptions;
class CFrontendScenario;
class CNewListBox;
class CQZBtn;
class CQZScenarioInformation;

// Page 2: a scenario or saved game and a nation chosen, the options set, a single-player game
// started.
class CFrontEndSinglePlayer : public CFrontEndPageBase {
public:
    static constexpr int kListSlots = 4;
    static constexpr int kButtons = 7;
    static constexpr int kSnapshotSize = 116;
    enum Button {
        kOptions = 0,
        kStart = 1,
        kAccept = 2,
        kBack = 3,
        kCancel = 5
    };

    explicit CFrontEndSinglePlayer(const char* background);
    ~CFrontEndSinglePlayer() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 2; }
    int GetNext() override { return 14; }
    const char* GetScenario() override { return _szChosen; }

    CQZReturnType UpdateButtons(CQZEvent* event);
    void UpdateSettings(int newValue, int oldValue, const char** choiceKeys, const char* labelKey);
    void IsThisTheRightGuy(const char* playerNameText);

    // Whether a header's option file may be read: a relative name that stays in the data folder.
    static bool IsDataFolderName(const char* name);
    // Reads the header's option file into the settings when it names one the data folder holds.
    static void ApplyOptionFile(const CQZScenarioInformation& header);
    // Splits "<nation> : <player>" into its parts, each cut to 63 characters; false for a text
    // without a colon or with nothing on either side.
    static bool SplitPlayerName(const char* text, char (&country)[64], char (&player)[64]);

    CFEListBox* _pLists[kListSlots] = {};
    CQZBtn* _pButtons[kButtons] = {};
    char _szChosen[256] = {};
    CFrontendScenario* _pScenario = nullptr;
    CFrontEndEntry* _pClickedRow = nullptr; // not owned
    int32_t _nChosenNation = -1;
    bool _bOptionsOpen = false;
    CFrontendInfo* _pInfo = nullptr;
    CFrontendOptions* _pOptions = nullptr;
    CNewListBox* _pDescription = nullptr;
    uint8_t* _pSnapshot = nullptr;
    // The base edition's way to its victory page, and the page while it is open; the
    // expansion has neither.
    CQZBtn* _pVictoryButton = nullptr;
    CDrawable* _pVictory = nullptr;

private:
    CQZReturnType ChooseFile(CFrontEndEntry* row);
    void AddDescription(const char* text, unsigned short colour);
    void ChooseNation(int index);
};

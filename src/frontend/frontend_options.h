#pragma once

class CNewListBox;
class COptionEntry;
class CQZBtn;
class CQZEvent;
class CQZScenarioInformation;
class CSprite;

// The key tables of the option choices, shared with the lobby pages.
extern const char* gOnOffKeys[2];
extern const char* gSpeedKeys[6];
extern const char* gAIKeys[5];
extern const char* gDifficultyKeys[5];
extern const char* gAutosaveKeys[5];

// The game options over a box picture: one option row per setting and per scenario option.
class CFrontendOptions {
public:
    static constexpr int kFixedRows = 6;

    // The page's Cancel and OK buttons, not owned.
    CFrontendOptions(CQZBtn* cancel, CQZBtn* ok);
    virtual ~CFrontendOptions();
    CFrontendOptions(const CFrontendOptions&) = delete;
    CFrontendOptions& operator=(const CFrontendOptions&) = delete;

    // Builds the rows from the settings and the chosen file's header.
    void Init();
    // 1 when the dialog closes (the result tells OK or Cancel), else the list's answer.
    virtual int Update(CQZEvent* event);
    virtual int Draw(int type);
    // Copies a header's fixed options into the settings record.
    static void SetOption(CQZScenarioInformation* header);
    void SetNewSettings() {}

    // The stored speed as its choice index.
    static int SpeedChoice(int speed);

    CNewListBox* _pList = nullptr;
    CSprite* _pBox = nullptr;
    CQZBtn* _pCancel = nullptr;
    CQZBtn* _pOK = nullptr;
    CQZBtn* _pClientOK = nullptr;
    bool _bResult = false;
    COptionEntry* _pOpenRow = nullptr;
};

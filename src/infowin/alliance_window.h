#pragma once

#include "events/event_arg_types.h"
#include "infowin/information_window.h"

class CNewListBox;
class CNewRadioButton;
class CQZFrame;
class CQZGenericButton;

// The side panel's window of player state 41: a new alliance proposed to the diplomacy target,
// defensive or normal, with one country it does not apply against.
class CAllianceWindow : public CInformationWindow {
public:
    explicit CAllianceWindow(CQZPlayer* player);
    ~CAllianceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetDelayedRollover(int x, int y) override;
    void InitShield(CQZCountryID country);

    CSprite* _pShield = nullptr;
    CNewListBox* _pCountries = nullptr;
    CQZFrame* _pFrame = nullptr;
    CQZBtn* _pExceptionBox = nullptr;
    CNewRadioButton* _pKind = nullptr;
    CQZGenericButton* _pSend = nullptr;
    CQZCountryID _nException = 0;
    // The exception box is ticked.
    bool _bExcepting = false;
};

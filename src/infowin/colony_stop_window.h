#pragma once

#include "events/event_arg_types.h"
#include "infowin/information_window.h"

class CNewListBox;
class CQZFrame;
class CQZGenericButton;

// The side panel's window of player state 42: a continent chosen from five, and the demand to
// the diplomacy target to stop colonising it.
class CColonyStopWindow : public CInformationWindow {
public:
    explicit CColonyStopWindow(CQZPlayer* player);
    ~CColonyStopWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetDelayedRollover(int x, int y) override;
    void InitShield(CQZCountryID country);

    CSprite* _pShield = nullptr;
    CNewListBox* _pContinents = nullptr;
    CQZFrame* _pFrame = nullptr;
    CQZGenericButton* _pSend = nullptr;
    QZContinent _nContinent = QZContinent(0);
};

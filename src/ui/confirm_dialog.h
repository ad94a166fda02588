#pragma once

#include "ui/drawable.h"

class CQZCancelButton;
class CQZOKButton;
class CQZPlayer;
class CWindow;

// The player's confirmation dialog: a centred picture with the text and two buttons; OK
// performs the confirmed action. Not a drawable: its owner updates, draws and deletes it.
class CConfirmDialog {
public:
    CConfirmDialog(const char* text, int action, CQZPlayer* player);
    virtual ~CConfirmDialog();
    CConfirmDialog(const CConfirmDialog&) = delete;
    CConfirmDialog& operator=(const CConfirmDialog&) = delete;

    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);

    int _nX = 0;
    int _nY = 0;
    CWindow* _pWindow = nullptr;
    int _nAction = 0;
    CQZPlayer* _pPlayer = nullptr;
    CQZOKButton* _pOK = nullptr;
    CQZCancelButton* _pCancel = nullptr;
};

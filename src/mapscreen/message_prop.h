#pragma once

#include "engine/point.h"
#include "mapscreen/message_handler.h"
#include "ui/window.h"

#include <cstdint>
#include <vector>

class CNewListBox;
class CNewRadioButton;
class CQZGenericButton;
class CQZMenuBtn;

// The small window, opened by a right click on a message box or a log line, in which the player
// picks how messages of that one type are shown.
class CMessageProp : public CWindow {
public:
    CMessageProp(MessageType type, CPoint* point);
    ~CMessageProp() override;
    CMessageProp(const CMessageProp&) = delete;
    CMessageProp& operator=(const CMessageProp&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void SetConfig();

    // The windows not yet deleted, oldest first.
    static std::vector<CMessageProp*>& Live();

    CNewRadioButton* _pModes = nullptr;
    CQZGenericButton* _pOK = nullptr;
    CQZGenericButton* _pCancel = nullptr;
    CQZGenericButton* _pDefault = nullptr;
    CNewListBox* _pDescription = nullptr;
    // Owned by the radio group; the first is null for a proposal.
    CQZMenuBtn* _pModeEntries[4] = {};
    SMessType* _pRecord = nullptr;
    // Each window keeps its own copy, so that a second window or an open settings page keeps
    // what it took when it opened.
    uint8_t _nSavedLog = 0;
    uint8_t _nSavedBox = 0;
    uint8_t _nSavedPause = 0;

private:
    // Where the entries and buttons take input on the screen.
    void PlaceForInput();
};

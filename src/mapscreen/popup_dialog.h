#pragma once

#include "engine/date.h"
#include "engine/message_type.h"
#include "ui/message_box.h"

class CQZGenericButton;
class CQZPlayer;
class CSprite;

// The base of the answers to another country's proposals: it waits as a small icon in the
// player's popup column, opens into a window with Accept and Decline on a click, and declines
// itself when the proposal no longer stands or, once open, when its month has run out.
class CPopupDialog : public CNiceMsgBoxBase {
public:
    static constexpr int kAcceptKey = 13;
    static constexpr int kDeclineKey = 14;
    static constexpr int kStripFrames = 11;
    static constexpr int kDefaultType = 27;

    CPopupDialog(CQZPlayer* player, int, CQZCountryID shield);
    ~CPopupDialog() override;
    CPopupDialog(const CPopupDialog&) = delete;
    CPopupDialog& operator=(const CPopupDialog&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void Init() override;

    virtual void OnOk() {}
    virtual void OnCancel() {}
    // The icon's tooltip; empty when it has nothing to say.
    virtual const char* GetRollover() = 0;
    // Whether the proposal still stands.
    virtual bool IsValid() { return true; }

    void PrintDiplomatFromCountry(CQZCountryID country);
    bool WithinSmall(int x, int y);
    // The strip's opacity level for a blink counter.
    static int StripLevel(int counter);

    CQZPlayer* _pPlayer;
    CSprite* _pIcon = nullptr;
    CSprite* _pStrip = nullptr;
    CQZGenericButton* _pAccept = nullptr;
    CQZGenericButton* _pDecline = nullptr;
    uint8_t _bSmall = 1;
    CDate _Deadline;
    int _nBlinkCounter = 0;
    MessageType _nMessageType = kDefaultType;

private:
    // Opens the icon into a window among the interface's windows.
    void Open();
    void PlaceButtons(int x, int y);
};

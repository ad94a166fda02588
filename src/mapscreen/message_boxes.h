#pragma once

#include "mapscreen/message_handler.h"
#include "ui/message_box.h"

#include <string>
#include <vector>

class CQZGenericButton;

// What a game-message box shares: its buttons (owned), their places along the bottom edge and
// their behaviour. Each box closes on its close button, may centre the map or open a side-panel
// state, and opens its type's property window on a right click.
class CGameMessageBox : public CNiceMsgBoxBasePause {
public:
    // Where a button stands along the bottom edge.
    enum Place {
        kCentre,
        kLeftOfTwo,
        kRightOfTwo,
        kEventLeft,
        kEventRight
    };

    CGameMessageBox(CQZCountryID country, MessageType type);
    ~CGameMessageBox() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // Keeps the text as given, then lays it out.
    void InsertText(const char* text)
    {
        _sText = text != nullptr ? text : "";
        CNiceMsgBoxBase::InsertText(text);
    }

    // The boxes not yet deleted, oldest first.
    static std::vector<CGameMessageBox*>& Live();

    CQZGenericButton* _pClose = nullptr;
    CQZGenericButton* _pGoto = nullptr;
    CQZGenericButton* _pDetail = nullptr;
    // The plain event box's second button, or the history button: taken, and nothing more.
    CQZGenericButton* _pOther = nullptr;
    int _nProvince = -1;
    CQZPlayerState _nState = NO_PLAYER_STATE;
    // The detail button empties the back stack first.
    bool _bClearsStack = false;
    std::string _sText;

protected:
    // Lays the box out and makes a button at its place.
    CQZGenericButton* AddButton(const char* text, Place place);
    CPoint PlaceOf(const CQZGenericButton* button) const;

private:
    struct SButton {
        CQZGenericButton* button;
        Place place;
    };
    std::vector<SButton> _Buttons;
};

class CMessageBoxNormal : public CGameMessageBox {
public:
    CMessageBoxNormal(CQZCountryID country, MessageType type) : CGameMessageBox(country, type) {}
    void InitBox(const char* close);
};

class CMessageBoxGoto : public CGameMessageBox {
public:
    CMessageBoxGoto(CQZCountryID country, MessageType type) : CGameMessageBox(country, type) {}
    void InitBox(const char* close, const char* goTo, int province);
};

class CMessageBoxDetail : public CGameMessageBox {
public:
    CMessageBoxDetail(CQZCountryID country, MessageType type) : CGameMessageBox(country, type) {}
    void InitBox(const char* close, const char* detail, CQZPlayerState state);
};

// The event boxes take the event's header and its fourth text, which they do not show.
class CMessageBoxEvent : public CGameMessageBox {
public:
    CMessageBoxEvent(CQZCountryID country, const char*, const char*, MessageType type)
        : CGameMessageBox(country, type)
    {
    }
    // The province (or, for the box with a state, the state) the second button acts on.
    virtual void InitBox(const char* close, const char* second, int target);
};

class CMessageBoxGEvent : public CMessageBoxEvent {
public:
    using CMessageBoxEvent::CMessageBoxEvent;
    void InitBox(const char* close, const char* goTo, int province) override;
};

class CMessageBoxDEvent : public CMessageBoxEvent {
public:
    using CMessageBoxEvent::CMessageBoxEvent;
    void InitBox(const char* close, const char* detail, int state) override;
};

#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CParty;
class CQZFrame;
class CQZGenericButton;

// One party's row: ideology, voters, name, support and policies, and the ban, allow and select
// buttons. It keeps the party's identity and finds the party again each time.
class CIWPartySlot : public CNewListBoxEntry {
public:
    CIWPartySlot(CParty* party, CQZCountry* country);
    ~CIWPartySlot() override;
    CIWPartySlot(const CIWPartySlot&) = delete;
    CIWPartySlot& operator=(const CIWPartySlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }
    int GetWidth() override;
    int GetHeight() override;

    // The party, or null when it is gone.
    CParty* Party() const;
    // Whether the party's voters count as a minority's.
    bool IsMinorityParty(const CParty& party) const;

    CQZID _Party;
    CQZCountry* _pCountry;
    CQZFrame* _pFrame = nullptr;
    CSprite* _pIdeology = nullptr;
    CSprite* _pDoubleVoter = nullptr;
    CSprite* _pOtherParty = nullptr;
    CSprite* _pMinorityParty = nullptr;
    CQZGenericButton* _pBan = nullptr;
    CQZGenericButton* _pAllow = nullptr;
    CQZGenericButton* _pSelect = nullptr;
};

// The side panel's window of player state 45: the country's active parties.
class CPartiesWindow : public CInformationWindow {
public:
    explicit CPartiesWindow(CQZPlayer* player);
    ~CPartiesWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    void RefreshListBox();

    CNewListBox* _pList = nullptr;
};

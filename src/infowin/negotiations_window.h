#pragma once

#include "events/event_arg_types.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <array>

class CNegotiationsWindow;
class CQZFrame;
class CQZGenericButton;

// The kind of an item of a deal.
enum ZOVNegEntryType : int {
    NEG_PROVINCE = 0,
    NEG_TECHNOLOGY = 1,
    NEG_CLAIM = 2,
};

// One item: a candidate for the deal or a part of it. A click asks the window to move it; the
// window moves it once the list's own update has returned.
class CNegEntry : public CNewListBoxEntry {
public:
    CNegEntry(CNegotiationsWindow* window, const char* name, int value, ZOVNegEntryType kind,
              bool received);

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 10; }
    int GetWidth() override { return 90; }
    const char* GetInstantRollover(int, int) override { return _szName; }

    CNewListBox* _pList = nullptr;
    CNewListBox* _pOther = nullptr;
    char _szName[256] = {};
    int _nValue = 0;
    ZOVNegEntryType _nKind = NEG_PROVINCE;
    // The player receives it.
    bool _bReceived = false;
    bool _bInDeal = false;
    CNegotiationsWindow* _pWindow = nullptr;
};

// The side panel's window of player state 43: a deal of money, provinces, claims and
// technologies with the diplomacy target, with the chance that it is accepted.
class CNegotiationsWindow : public CInformationWindow {
public:
    static constexpr int kPerKind = 5;
    using Slots = std::array<int, kPerKind>;
    // What a click on a row asked for.
    enum Move : int {
        kNoMove,
        kIntoDeal,
        kBack,
        kDrop,
    };

    explicit CNegotiationsWindow(CQZPlayer* player);
    ~CNegotiationsWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetDelayedRollover(int x, int y) override;

    void BuildSelection();
    void EnableButtons();
    static void SortInsert(CNegEntry* entry, CNewListBox* list);
    // The deal rows of one kind and side, as five numbers padded with -1.
    Slots DealSlots(ZOVNegEntryType kind, bool received) const;
    // The chance from the deal as the lists hold it.
    int ComputeChance() const;
    // One step of a money button; false when the paying side's treasury refuses it.
    bool GiveRight(int step);
    bool GiveLeft(int step);
    // The step of the money buttons by the held modifiers.
    static int MoneyStep(bool shift, bool control);
    // Carries out the move a row asked for; true when the deal changed.
    bool ApplyMove();

    CQZCountry* Giver() const;
    CQZCountry* Receiver() const;

    CSprite* _pOurShield = nullptr;
    CSprite* _pTheirShield = nullptr;
    CSprite* _pCash = nullptr;
    CNewListBox* _pDeal = nullptr;
    CNewListBox* _pCandidates = nullptr;
    CQZBtn* _pGiveRight = nullptr;
    CQZBtn* _pGiveLeft = nullptr;
    CSprite* _pGiving = nullptr;
    CSprite* _pWanting = nullptr;
    CQZFrame* _pCandidatesFrame = nullptr;
    CQZFrame* _pDealFrame = nullptr;
    CQZGenericButton* _pKinds[3] = {};
    CQZGenericButton* _pSend = nullptr;
    bool _bGiving = true;
    ZOVNegEntryType _nShownKind = NEG_PROVINCE;
    int _nMoney = 0;
    int _nChance = 0;
    CNegEntry* _pMoving = nullptr;
    Move _nMove = kNoMove;
};

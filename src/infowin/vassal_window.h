#pragma once

#include "events/event_arg_types.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CQZClickableFrame;
class CQZGenericButton;

// One country the player could release: its shield and the player's provinces it would get.
class CPossibleVassal : public CNewListBoxEntry {
public:
    explicit CPossibleVassal(CQZCountryID country, CQZCountryID owner);
    ~CPossibleVassal() override;
    CPossibleVassal(const CPossibleVassal&) = delete;
    CPossibleVassal& operator=(const CPossibleVassal&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override;
    // "LIBVAS_TITLE" and the owner's provinces of the country's creation record.
    static std::string Describe(CQZCountryID country, CQZCountryID owner);

    CQZCountryID _nCountry;
    CQZClickableFrame* _pFrame = nullptr;
    CSprite* _pShield = nullptr;
    CNewListBox* _pText = nullptr;
};

// The side panel's window of player state 48: the countries the player could release as vassals;
// choosing one shows it on the map, "grant" releases it.
class CVassalWindow : public CInformationWindow {
public:
    explicit CVassalWindow(CQZPlayer* player);
    ~CVassalWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    void HandleButtonPressed(int) override {}

    CNewListBox* _pList = nullptr;
    CQZGenericButton* _pGrant = nullptr;
    CQZCountryID _nSelected = 0;
};

#pragma once

#include "country/country_db.h"
#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CQZBackButton;
class CQZGenericButton;
class CSprite;
class CTechnologyObject;

// One invention the player may give: its icon, name, cost and time, and the give button.
class CIWTechSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 64;
    // The row's answer once a gift is sent.
    static constexpr CQZReturnType kGiven = 2;

    CIWTechSlot(CTechnologyObject* object, CQZCountryID receiver);
    ~CIWTechSlot() override;
    CIWTechSlot(const CIWTechSlot&) = delete;
    CIWTechSlot& operator=(const CIWTechSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return kHeight; }
    int GetWidth() override { return kWidth; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;

    CTechnologyObject* Object() const;
    // The cost and time the row shows, rounded.
    static long Cost(const CQZCountry& giver, const CTechnologyObject& object);
    static long Time(CQZCountry& giver, const CTechnologyObject& object);

    CQZID _ID;
    CQZCountryID _nReceiver;
    CSprite* _pIcon = nullptr;
    CQZGenericButton* _pGive = nullptr;
};

// The side panel's window of player state 37: the inventions the player may give to its
// diplomacy target, each with a give button that asks the host's diplomacy server.
class CShareResearchWindow : public CInformationWindow {
public:
    explicit CShareResearchWindow(CQZPlayer* player);
    ~CShareResearchWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override {}
    void HandleButtonPressed(int id) override;
    // The row under the point answers.
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void RefreshTechList();

    CQZCountryID _nReceiver = 0;
    CNewListBox* _pList = nullptr;
    CQZBackButton* _pBackButton = nullptr;
};

#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"
#include "world/technology.h"

#include <vector>

class CQZClickableFrame;
class CQZFrame;
class CSprite;

// One invention's name on the area page: white once the player has it.
class CIWTechInfoSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 176;

    explicit CIWTechInfoSlot(CTechnologyObject* object);
    ~CIWTechInfoSlot() override;
    CIWTechInfoSlot(const CIWTechInfoSlot&) = delete;
    CIWTechInfoSlot& operator=(const CIWTechInfoSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return kWidth; }

    CTechnologyObject* Object() const;
    // The colour its name is drawn in for the player now.
    unsigned short NameColour() const;

    CQZID _ID;
    CQZClickableFrame* _pFrame = nullptr;
};

// The side panel's window of player state 24: one technology group's five areas and their
// inventions.
class CTechAreaWindow : public CInformationWindow {
public:
    explicit CTechAreaWindow(CQZPlayer* player);
    ~CTechAreaWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    CQZID GetUsedID() override;
    char* GetInstantRollover(int, int) override { return nullptr; }
    char* GetDelayedRollover(int, int) override { return nullptr; }

    // Where the rows stand: area by area, each below the last.
    void PlaceRows();

    CSprite* _pAreaPictures[kTechGroups] = {};
    CSprite* _pGroupIcon = nullptr;
    int _nGroup = 0;
    std::vector<CIWTechInfoSlot*> _Rows;
    int _nAreaRows[kTechAreas] = {};
};

// The side panel's window of player state 25: one invention's description and effects, with
// the picture and name of its area and group.
class CTechInfoWindow : public CInformationWindow {
public:
    explicit CTechInfoWindow(CQZPlayer* player);
    ~CTechInfoWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    CQZID GetUsedID() override { return _ID; }
    char* GetInstantRollover(int, int) override { return nullptr; }
    char* GetDelayedRollover(int, int) override { return nullptr; }

    // The invention shown and its area, both resolved anew; null when either is gone.
    CTechnologyApp* Invention() const;
    static CTechnologyArea* AreaOf(const CTechnologyApp& invention, int* group, int* index);

    CQZID _ID;
    CSprite* _pAreaPicture = nullptr;
    CSprite* _pGroupIcon = nullptr;
    CNewListBox* _pDescription = nullptr;
    CNewListBox* _pEffects = nullptr;
    CQZFrame* _pEffectFrame = nullptr;
};

// The area pictures' files in group order.
extern const char* const kTechAreaPictures[kTechGroups];

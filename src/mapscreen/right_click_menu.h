#pragma once

#include "engine/point.h"
#include "ui/new_list_box.h"
#include "ui/window.h"

// The kinds of entry a right-click menu offers.
enum RCDMType : int {
    RCDM_LOCATEARMIES = 0,
    RCDM_LOCATENAVIES = 1,
    RCDM_SELECTALL = 2,
    RCDM_CREATENEW = 3,
    RCDM_MERGE = 4,
    RCDM_UNLOAD = 5,
    RCDM_VIEWSTATE = 6,
    RCDM_VIEWFACTORY = 7,
    RCDM_NEWFACTORY = 8,
    RCDM_ENTERPROVINCE = 9,
    RCDM_BUILDTRAIN = 10,
    RCDM_BUILDFORT = 11,
    RCDM_ADD_WORKER = 12,
    RCDM_REM_WORKER = 13,
    RCDM_ADD_FWORKER = 14,
    RCDM_REM_FWORKER = 15,
    RCDM_VIEWPROVINCE = 16,
    RCDM_DECLAREWAR = 17,
    RCDM_OFFERPEACE = 18,
    RCDM_SENDDIPLO = 19,
    RCDM_DEMOB_POP = 20,
    RCDM_MOB_POP = 21,
    RCDM_EDU_POP = 22,
    RCDM_LABO_POP = 23,
    RCDM_FARMER_POP = 24,
    RCDM_EXPAND_FACTORY = 25,
    RCDM_CLERK_POP = 26,
    RCDM_OFFICER_POP = 27,
    RCDM_CAPITALIST_POP = 28,
    RCDM_ARMY = 29,
    RCDM_NAVY = 30,
    RCDM_REINFORCE = 31,
    RCDM_EXPAND_RGO = 32,
    RCDM_BUILD_NAVAL_BASE = 33,
};
inline constexpr int kRCDMTypes = 34;

// The text key of an entry kind ("RCDM_SELECTALL" ...); empty outside 0 to 33.
const char* RCDMKey(RCDMType type);

// One entry: 12 pixels high, as wide as its text; a disabled one is grey and cannot be chosen.
class CRightClickAction : public CSelectableListBoxString {
public:
    static constexpr int kHeight = 12;

    CRightClickAction(RCDMType type, const char* text, bool enabled, int value);
    ~CRightClickAction() override = default;

    int GetHeight() override { return kHeight; }
    int GetWidth() override { return _nTextWidth; }

    RCDMType _nType;
    int _nTextWidth = 0;
};

// The frame behind the menu. A left-button release is the menu's to take.
class CRightClickWindow : public CWindow {
public:
    CQZReturnType Update(CQZEvent* event) override;
};

// The open menu: entries and dividers in a framed window at the mouse.
class CRightClickMenu : public CNewListBox {
public:
    static constexpr int kMaxHeight = 570;
    // The window stands this far up and left of the mouse; the list this far into it.
    static constexpr int kMouseOffsetX = 14;
    static constexpr int kMouseOffsetY = 16;
    static constexpr int kInsetX = 10;
    static constexpr int kInsetY = 12;

    CRightClickMenu();
    ~CRightClickMenu() override;

    // Sizes the menu to its entries, opens its window at the mouse and registers it.
    void Init();
    // Answers 1 (close) once the mouse is outside the window.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void OnSelected(CNewListBoxEntry* entry) override;

    // An entry of the kind with its key's text.
    CRightClickAction* AddAction(RCDMType type, bool enabled);
    void AddDivider();
    // The entry of that kind, null when the menu has none.
    CRightClickAction* FindAction(RCDMType type) const;

    CRightClickWindow* _pWindow = nullptr;
};

#pragma once

#include "engine/list.h"
#include "engine/point.h"
#include "ui/button.h"

class CButtonHandler;
class CQZButtonDB;
class CQZParser;

inline constexpr int kButtonDBSlots = 34;
inline constexpr int kPauseButton = 27;

struct SButtonDef {
    int id;
    char name[256];
};
extern const SButtonDef ButtonDefs[32];

// The id of a button name, letter case ignored; -1 for a name not in the table.
int ButtonIdOf(const char* name);

// A main-screen button read from the button script.
class CQZInterfaceBaseBtn : public CQZGenericButton {
public:
    explicit CQZInterfaceBaseBtn(CQZButtonDB* db);
    ~CQZInterfaceBaseBtn() override;

    virtual void SetShowPos(CPoint point) { _ShowPos = point; }
    virtual bool IsGeneric() { return false; }
    virtual bool IsLighted() { return false; }

    // Reads the block's statements up to and including its closing brace.
    int ParseFields(CQZParser& parser) override;
    int Draw(CQZDrawType type) override;
    void MoveTo(int x, int y) override;
    void OnDown() override;
    void Enable() override;
    void Hide();
    void SetTexts(const char* upper, const char* lower);

    CButtonHandler* _pHandler = nullptr;
    int _nHelpValue = 0;
    char _szUpper[256] = {};
    char _szLower[256] = {};
    CPoint _ShowPos;
    CList<int> _UpList;
    CSprite _Overlay;
    CQZButtonDB* _pDatabase = nullptr;
};

class CQZInterfacePressButton : public CQZInterfaceBaseBtn {
public:
    using CQZInterfaceBaseBtn::CQZInterfaceBaseBtn;
};

// Calls its handler again and again while held: hold count / 7 times a tick.
class CQZInterfaceHoldButton : public CQZInterfaceBaseBtn {
public:
    using CQZInterfaceBaseBtn::CQZInterfaceBaseBtn;
    CQZReturnType Update(CQZEvent* event) override;

    int _nHoldCount = 0;
};

// One picture whose states are palette variants.
class CQZInterfaceLightedButton : public CQZInterfaceBaseBtn {
public:
    explicit CQZInterfaceLightedButton(CQZButtonDB* db);
    bool IsLighted() override { return true; }
    void SetUpFrame() override { _nPaletteVariant = 0; }
    void SetOverFrame() override { _nPaletteVariant = 2; }
    void SetDownFrame() override { _nPaletteVariant = 2; }
    void SetDisableFrame() override { _nPaletteVariant = 1; }
};

// A tiled text button; its bitmap is a text key.
class CQZInterfaceGenericButton : public CQZInterfaceBaseBtn {
public:
    using CQZInterfaceBaseBtn::CQZInterfaceBaseBtn;
    bool IsGeneric() override { return true; }
};

// The main screen's buttons by id, read from the button script. Owns its buttons.
class CQZButtonDB {
public:
    explicit CQZButtonDB(const char* file);
    ~CQZButtonDB();
    CQZButtonDB(const CQZButtonDB&) = delete;
    CQZButtonDB& operator=(const CQZButtonDB&) = delete;

    int ParseFields(CQZParser& parser);
    CQZInterfaceBaseBtn* GetButton(int id) const;
    void Enable(int id);
    void Disable(int id);
    void Hide(int id);
    void HideAll();
    // The button leaves its slot (its destructor's part).
    void Forget(CQZInterfaceBaseBtn* button);

    CQZInterfaceBaseBtn* _pButtons[kButtonDBSlots] = {};
};

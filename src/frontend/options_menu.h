#pragma once

#include "engine/point.h"
#include "ui/drawable.h"
#include "ui/input.h"

#include <string>

class CFileDialog;
class CGameSettings;
class CQZBtn;
class CSprite;

// The menu the player opens during a game: save, export, settings, hints, quit and back. A
// single-player game's clock stands still while it is open.
class COptMain : public CDrawable, public CInputable {
public:
    static constexpr int kSidePanel = 244;

    COptMain();
    ~COptMain() override;
    COptMain(const COptMain&) = delete;
    COptMain& operator=(const COptMain&) = delete;

    // 1 once the menu is done (the display list then deletes it).
    CQZReturnType Update(CQZEvent* event) override;
    int HandleInput(CQZInputEvent* event) override;
    int Draw(CQZDrawType type) override;
    // Strictly inside the background: its four edges are outside.
    bool IsOver(CPoint& point) const;

    // "<country>_<year>_<month text>_<calendar day>" for today.
    static std::string DefaultName();

    CSprite* _pBackground = nullptr;
    CQZBtn* _pSave = nullptr;
    CQZBtn* _pExport = nullptr;
    CQZBtn* _pOptions = nullptr;
    CQZBtn* _pHints = nullptr;
    CQZBtn* _pQuit = nullptr;
    CQZBtn* _pBack = nullptr;
    bool _bFileDialogOpen = false;
    bool _bSettingsOpen = false;
    bool _bDone = false;
    CFileDialog* _pFileDialog = nullptr;
    CGameSettings* _pSettings = nullptr;
    bool _bExportMode = false;

    static int _nXPos;
    static int _nYPos;

private:
    void OpenFileDialog(bool exportMode);
    CQZReturnType UpdateFileDialog(CQZEvent* event);
};

// The open in-game menu; null while none is open.
extern COptMain* gpOptions;

#pragma once

#include "ui/drawable.h"

class CImage;
class CQZMenuBtn;
class CSpriteList;

// A group of menu buttons of which exactly one stays pressed.
class CNewRadioButton {
public:
    CNewRadioButton();
    virtual ~CNewRadioButton();
    CNewRadioButton(const CNewRadioButton&) = delete;
    CNewRadioButton& operator=(const CNewRadioButton&) = delete;

    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);

    CQZMenuBtn* AddEntry(const char* file, int id, bool lighted);
    int GetSize() const;
    void SetSelected(int id);
    void SetUpOthers();
    void SetEnableAll();
    // The base edition's: every button but the selected one is disabled; none is enabled.
    void SetDisableOthers();
    void SetDestinationImage(CImage* image);
    int GetSelected() const { return _nSelected; }

    CSpriteList* _pButtons = nullptr;
    int _nX = 0;
    int _nY = 0;
    int _nSelected = 0;
    CImage* _pDest = nullptr;
};

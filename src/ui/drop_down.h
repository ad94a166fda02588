#pragma once

#include "ui/drawable.h"

#include <cstdint>
#include <string>
#include <unordered_set>

class CFont;
class CImage;
class CNewListBox;
class CQZBtn;
class CSelectableListBoxString;
class CSprite;

enum DropDownMode : int {
    DROPDOWN_NORMAL = 0,
    DROPDOWN_DARK = 1,
};

// A closed field that opens into a list of choices.
class CDropDown : public CDrawable {
public:
    CDropDown(int width, int height, DropDownMode mode);
    ~CDropDown() override;
    CDropDown(const CDropDown&) = delete;
    CDropDown& operator=(const CDropDown&) = delete;

    void AddEntry(const char* name, int value, bool selectable);
    void AddDisabledEntry(const char* name);
    int GetInt() const;
    const char* GetSelectedString() const;
    void Resize(int height);
    void MoveTo(int x, int y);
    void SetDestinationImage(CImage* image);
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    bool IsClosed() const { return _bClosed; }

    CNewListBox* _pList = nullptr;
    CImage* _pDest = nullptr;
    CSelectableListBoxString* _pSelected = nullptr;
    CFont* _pFont = nullptr;
    CSprite* _pClosedFrame = nullptr;
    CSprite* _pOpenFrame = nullptr;
    CQZBtn* _pClosedButton = nullptr;
    CQZBtn* _pOpenButton = nullptr;
    int _nX = 0;
    int _nY = 0;
    bool _bClosed = true;
    const char* _pNoSelection = nullptr;
    DropDownMode _nMode = DROPDOWN_NORMAL;

private:
    // The open frame of that height with its line under the closed part.
    void MakeOpenFrame(int height, bool dark);
    // Brings the index up to the list's stamp.
    void SyncIndex() const;
    // Of a name already in capitals.
    bool HasEntry(const std::string& upper) const;
    void Indexed(const char* shown, std::string&& upper);
    // The shown texts of the entries, as of the list's stamp: a list of hundreds is not walked
    // for every entry added.
    mutable std::unordered_set<std::string> _Shown;
    mutable uint64_t _nShownStamp = 0;
};

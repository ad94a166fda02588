#pragma once

#include "ui/drawable.h"

#include <string>

class CEditBox;
class CFont;
class CNewListBox;
class CQZBtn;
class CSprite;

// Picks or types a file name inside one folder: the folder's sub-folders and its files of one
// extension, a name field, OK and Cancel, over the owner's background picture.
class CFileDialog : public CDrawable {
public:
    // Entry kinds in the upper 16 bits of a list entry's value.
    static constexpr int kFolderEntry = 0;
    static constexpr int kFileEntry = 1;
    static constexpr int kParentEntry = 2;

    CFileDialog(const char* title, CSprite* background, const char* defaultName, const char* folder,
                const char* extension);
    ~CFileDialog() override;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // The folder and the typed name joined by a backslash; the caller frees it (delete[]).
    char* GetSelected() const;
    int GetDir(const char* folder, const char* extension, bool folders);
    void DoListBox();
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CSprite* _pBackground = nullptr; // not owned
    CQZBtn* _pCancel = nullptr;
    CQZBtn* _pOK = nullptr;
    CEditBox* _pName = nullptr;
    CNewListBox* _pList = nullptr;
    bool _bClosed = false;
    bool _bAccepted = false;
    std::string _szFolder;
    std::string _szTitle;
    std::string _szExtension;
    CFont* _pFont = nullptr;

private:
    int SelectedKind() const;
};

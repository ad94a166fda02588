/*
 * Lets the user pick a file from a folder's list or type its name. The constructor places the
 * controls relative to the background and fills the list: the parent entry, then sub-folders, then
 * files. Update offers each event to Cancel, OK, the list and the name field in that order, and
 * reports the outcome through _bClosed and _bAccepted. Choosing a folder entry neither closes the
 * dialog nor changes the folder here. After acceptance, GetSelected joins the folder with whatever
 * the name field holds.
 */
#include "ui/file_dialog.h"

#include "engine/object_id.h"
#include "events/event.h"
#include "frontend/front_end_page_base.h"
#include "platform/win32/other_calls.h"
#include "platform/win32/paths.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kDialogFont = "gfx\\fonts\\Quenterre30.bmp";
constexpr size_t kMaxFolder = 1023;
constexpr size_t kMaxShownName = 255;

} // namespace

CFileDialog::CFileDialog(const char* title, CSprite* background, const char* defaultName,
                         const char* folder, const char* extension)
    : CDrawable("file dialog"), _pBackground(background), _szTitle(title != nullptr ? title : ""),
      _szExtension(extension != nullptr ? extension : "")
{
    // InitFonts loads Font20 from this same file and registers it in gpFontDB. The font is
    // borrowed, so the destructor leaves it alone.
    _pFont = gpFontDB != nullptr ? gpFontDB->GetFont(kDialogFont) : nullptr;
    if (_pFont == nullptr)
        _pFont = &LargeFont;
    const CPoint at = background != nullptr ? background->GetPosition() : CPoint();
    _pCancel = new CQZBtn("gfx\\interface\\btn_saveload.bmp", 0, 0);
    _pCancel->Individualize();
    CFrontEndPageBase::DrawTextOnButton("CANCEL", _pCancel, nullptr);
    _pOK = new CQZBtn("gfx\\interface\\btn_saveload.bmp", 0, 0);
    _pOK->Individualize();
    CFrontEndPageBase::DrawTextOnButton("OK", _pOK, nullptr);
    // The position is provisional until MoveTo below. Without a background the field has no
    // destination image and its Draw shows nothing.
    _pName = new CEditBox(0, 260, 260, 128, _pFont,
                          background != nullptr ? background->GetDestinationImage() : nullptr,
                          defaultName);
    _pName->SetColor("%777");
    // Keeps dots, colons and slashes from being typed into the name. It filters keys only:
    // defaultName and names taken from the list go in unchecked.
    _pName->_bNoPunctuation = true;
    // Needs _pFont and _pBackground, and must come before the first AddString or GetDir, which use
    // the list it makes.
    DoListBox();
    _pOK->MoveTo(at.x + 240 - _pOK->GetWidth() / 2, at.y + 380);
    _pCancel->MoveTo(at.x + 114 - _pCancel->GetWidth() / 2, at.y + 380);
    _pName->MoveTo(at.x + 42, at.y + 335);
    if (folder != nullptr) {
        _szFolder = folder;
    } else {
        // If the current directory cannot be had either, the folder stays empty and GetDir lists
        // ".".
        char current[kMaxFolder + 1] = {};
        if (Windows::GetCurrentDirectoryA(sizeof current, current) != 0)
            _szFolder = current;
    }
    if (_szFolder.size() > kMaxFolder)
        _szFolder.resize(kMaxFolder);
    // The search starts at the second character, so a leading backslash alone does not count:
    // "C:\games" gets a parent entry, "\games" and "games" do not.
    if (_szFolder.size() > 1 && _szFolder.find('\\', 1) != std::string::npos)
        _pList->AddString("%070[ . . ]", kParentEntry << 16, true, NOID);
    GetDir(_szFolder.c_str(), _szExtension.c_str(), true);
    GetDir(_szFolder.c_str(), _szExtension.c_str(), false);
    _pList->ResetPos();
}

CFileDialog::~CFileDialog()
{
    delete _pCancel;
    delete _pOK;
    delete _pName;
    delete _pList;
}

void CFileDialog::DoListBox()
{
    const CPoint at = _pBackground != nullptr ? _pBackground->GetPosition() : CPoint();
    // Thirteen text rows: with a cell height of 20 the list is 260 high and ends at 324, inside
    // the frame whose lower line Draw puts at 334.
    _pList = new CNewListBox(260, _pFont->GetCellHeight() * 13, LISTBOX_NOSHADOW, 0);
    _pList->SetFont(_pFont);
    _pList->MoveTo(at.x + 42, at.y + 64);
    _pList->_bCentreLines = false;
}

// No extension is added: folder "C:\save" and name "one" give "C:\save\one".
char* CFileDialog::GetSelected() const
{
    const std::string path = _szFolder + "\\" + _pName->GetString();
    char* copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    return copy;
}

// Adds either sub-folders or matching files to the list. A folder that cannot be opened adds
// nothing, and the result is 1 all the same.
int CFileDialog::GetDir(const char* folder, const char* extension, bool folders)
{
    const std::string pattern = std::string(".") + extension;
    std::string path = folder != nullptr && folder[0] != '\0' ? folder : ".";
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string system = Windows::GetFileSystemSuitablePath(path.c_str());
    int index = 0;
    for (int pass = 0; pass < 2; ++pass) {
        DIR* dir = opendir(system.c_str());
        if (dir == nullptr)
            continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = Windows::GetGameSuitablePath(entry->d_name);
            if (pass == 1) {
                const size_t found = name.find(pattern);
                // The first match has to be the end of the name. For the extension "sav",
                // "one.sav" passes and "one.sav.bak" does not.
                if (found == std::string::npos || found + pattern.size() != name.size())
                    continue;
            }
            struct stat info;
            if (stat((system + "/" + entry->d_name).c_str(), &info) != 0)
                continue;
            const bool isFolder = S_ISDIR(info.st_mode);
            // Folders whose names start with a dot are left out, which covers "." and "..". Files
            // are taken on the second pass, the one that tests the extension.
            if (isFolder ? !folders || name[0] == '.'
                         : !(S_ISREG(info.st_mode) && !folders && pass == 1))
                continue;
            // Without a dot, find returns the largest size_t and the length limit applies.
            // "one.sav" is listed as "%766one"; Update relies on that prefix being four characters
            // long.
            std::string shown = name.substr(0, std::min(name.find('.'), kMaxShownName));
            shown = isFolder ? "%373[" + shown + "]" : "%766" + shown;
            // The kind sits above bit 15: the third file gets 65538, which SelectedKind shifts
            // down to 1. This holds while the index stays below 65536.
            _pList->AddString(shown.c_str(), isFolder ? index : index + 65536, true, NOID);
            ++index;
        }
        closedir(dir);
    }
    return 1;
}

// Gives -1 when nothing is selected or the selected entry is no choosable text line.
int CFileDialog::SelectedKind() const
{
    auto* entry = dynamic_cast<CSelectableListBoxString*>(_pList->_pSelected);
    return entry != nullptr ? entry->_nValue >> 16 : -1;
}

CQZReturnType CFileDialog::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    CQZReturnType answer = _pCancel->Update(event);
    if (answer != kNotHandled) {
        if (type == CQZEVT_MOUSELBUP) {
            _bClosed = true;
            _bAccepted = false;
        }
        return answer;
    }
    answer = _pOK->Update(event);
    if (_pOK->_bPressed) {
        // With a folder or the parent entry selected, OK leaves the dialog open. With nothing
        // selected the kind is -1 and the typed name is accepted.
        const int kind = SelectedKind();
        if (kind != kFolderEntry && kind != kParentEntry) {
            _bClosed = true;
            _bAccepted = true;
        }
        return answer;
    }
    answer = _pList->Update(event);
    // The list takes no double click itself: one over it acts on the entry its click selected.
    if (answer == kNotHandled && type == CQZEVT_MOUSELBDOUBLECLICK) {
        const CPoint at = EventPoint(event);
        if (_pList->Within(at.x, at.y) && _pList->_pSelected != nullptr &&
            _pList->_pSelected->Within(at.x, at.y))
            answer = kHandled;
    }
    if (answer != kNotHandled) {
        if ((type == CQZEVT_MOUSELBUP || type == CQZEVT_MOUSELBDOUBLECLICK) &&
            SelectedKind() == kFileEntry) {
            // SelectedKind has just found a file entry through its dynamic_cast, so the plain cast
            // holds.
            auto* entry = static_cast<CSelectableListBoxString*>(_pList->_pSelected);
            const char* full = entry->GetFullText();
            // Drops the colour code in front of the name: "%766one" stores "one".
            _pName->StoreString(std::strlen(full) > 4 ? full + 4 : "");
            if (type == CQZEVT_MOUSELBDOUBLECLICK) {
                _bClosed = true;
                _bAccepted = true;
            }
        }
        return answer;
    }
    answer = _pName->Update(event);
    // The return key accepts the name whatever the list has selected.
    if (answer != kNotHandled && _pName->_bEntered) {
        _bClosed = true;
        _bAccepted = true;
    }
    return answer;
}

int CFileDialog::Draw(CQZDrawType type)
{
    CImage* screen = CVideo::pBackBuffer;
    if (screen == nullptr)
        return 0;
    const CPoint at = _pBackground != nullptr ? _pBackground->GetPosition() : CPoint();
    const int w = _pBackground != nullptr ? _pBackground->GetWidth() : 0;
    const int bx = at.x, by = at.y;
    // The list area is dimmed before the lines and controls are drawn, or they would be darkened
    // too. The strip from 334 to 354, for the name field, is not dimmed.
    CRect area(bx + 32, by + 58, bx + 292, by + 334);
    screen->HalfIntensity(&area);
    screen->_nPenColor = CVideo::TrueToHigh(255, 255, 255);
    screen->DrawLine16(CPoint(bx + 32, by + 58), CPoint(bx + 292, by + 58));
    screen->DrawLine16(CPoint(bx + 32, by + 334), CPoint(bx + 292, by + 334));
    screen->DrawLine16(CPoint(bx + 32, by + 354), CPoint(bx + 292, by + 354));
    screen->DrawLine16(CPoint(bx + 32, by + 58), CPoint(bx + 32, by + 354));
    screen->DrawLine16(CPoint(bx + 292, by + 58), CPoint(bx + 292, by + 354));
    _pFont->PrintDropCenter(_szTitle.c_str(), bx + w / 2, by + 28, screen,
                            CVideo::TrueToHigh(255, 255, 255));
    _pCancel->Draw(type);
    _pOK->Draw(type);
    _pList->Draw(type);
    // Draws into the image the constructor took from the background, not into the screen used
    // above.
    _pName->Draw(type);
    return 0;
}

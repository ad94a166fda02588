/*
 * Renders a confirmation question once into a window's surface, then copies that picture to the
 * back buffer at every draw and paints two live buttons over it. The constructor measures the text
 * first, since the height and everything below the text depend on it. Either button ends the
 * dialog by answering kRemoveMe, but only OK performs the action first.
 */
#include "ui/confirm_dialog.h"

#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/new_list_box.h"
#include "ui/window.h"

namespace {

constexpr int kWidth = 320;

CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

} // namespace

CConfirmDialog::CConfirmDialog(const char* text, int action, CQZPlayer* player)
    : _nAction(action), _pPlayer(player)
{
    // A temporary list box lays out and measures the text. Its width of 288 leaves a margin of 16
    // on both sides of the 320 wide window.
    auto* list = new CNewListBox(288, CVideo::GetBackBufferHeight(), LISTBOX_STANDARD, 0);
    list->AddText(text, CVideo::TrueToHigh(255, 255, 255));
    const int t = list->GetTotalHeight();
    // The text starts at 50, which leaves 86 below it for the question and the buttons. A text 40
    // high gives a window of 176, with the buttons at 146.
    const int height = t + 136;
    _pWindow = new CWindow(nullptr, CPoint(kWidth, height), 16);
    CImage* surface = _pWindow->GetSurface();
    list->SetDestinationImage(surface);
    list->MoveTo(16, 50);
    list->Draw(0);
    delete list;
    Font("gfx\\fonts\\Quenterre36.bmp")
        ->PrintDropCenter(TextStrings.GetString("DWMLORD"), 160, 18, surface, 0xFFFF);
    CFont* bold = Font("gfx\\fonts\\proformaB12.bmp");
    bold->PrintDropCenter(TextStrings.GetString("DWAREYOUSURE1"), 160, t + 74, surface, 0xFFFF);
    bold->PrintDropCenter(TextStrings.GetString("DWAREYOUSURE2"), 160, t + 88, surface, 0xFFFF);
    _nX = CVideo::GetBackBufferWidth() / 2 - kWidth / 2;
    _nY = CVideo::GetBackBufferHeight() / 2 - height / 2;
    _pOK = new CQZOKButton;
    _pCancel = new CQZCancelButton;
    // The buttons are not part of the picture, so they need screen coordinates. They are centred
    // on three quarters and one quarter of the width.
    _pOK->MoveTo(_nX + 240 - _pOK->GetWidth() / 2, _nY + t + 106);
    _pCancel->MoveTo(_nX + 80 - _pCancel->GetWidth() / 2, _nY + t + 106);
}

CConfirmDialog::~CConfirmDialog()
{
    delete _pWindow;
    delete _pOK;
    delete _pCancel;
}

int CConfirmDialog::Draw(CQZDrawType type)
{
    if (CImage* surface = _pWindow->GetSurface(); surface != nullptr && CVideo::pBackBuffer)
        surface->Draw(_nX, _nY, CVideo::pBackBuffer);
    _pOK->Draw(type);
    _pCancel->Draw(type);
    return 0;
}

CQZReturnType CConfirmDialog::Update(CQZEvent* event)
{
    const CQZReturnType ok = _pOK->Update(event);
    // The press is tested before the answer is passed on, or a handled click would return without
    // closing the dialog. Without a player it closes and does nothing else.
    if (_pOK->_bPressed) {
        if (_pPlayer != nullptr)
            _pPlayer->PerformConfirmedAction(QZConfirmedPlayerAction(_nAction));
        return kRemoveMe;
    }
    if (ok != kNotHandled)
        return ok;
    const CQZReturnType cancel = _pCancel->Update(event);
    if (_pCancel->_bPressed)
        return kRemoveMe;
    return cancel;
}

/*
 * Keeps a group of menu buttons in which the one whose id matches the selection stays down. The
 * buttons handle events themselves; Update then reads their states, takes a newly pressed one as
 * the selection and raises the rest.
 */
#include "ui/radio_button.h"

#include "ui/button.h"
#include "ui/sprite.h"

namespace {

template <class F>
void EachButton(CSpriteList* list, F function)
{
    for (CDrawable* drawable : *list)
        function(static_cast<CQZMenuBtn*>(drawable));
}

} // namespace

CNewRadioButton::CNewRadioButton() : _pButtons(new CSpriteList), _pDest(CVideo::pBackBuffer) {}

CNewRadioButton::~CNewRadioButton()
{
    delete _pButtons;
}

CQZMenuBtn* CNewRadioButton::AddEntry(const char* file, int id, bool lighted)
{
    CQZMenuBtn* button = lighted ? new CQZLightedMenuButton(file, id) : new CQZMenuBtn(file, id);
    button->SetDestinationImage(_pDest);
    _pButtons->Append(button);
    return button;
}

int CNewRadioButton::GetSize() const
{
    return _pButtons->GetSize();
}

// An id that no button has leaves all of them up.
void CNewRadioButton::SetSelected(int id)
{
    _nSelected = id;
    EachButton(_pButtons, [&](CQZMenuBtn* button) {
        if (button->_nID == id)
            button->Down();
        else
            button->Up();
    });
}

void CNewRadioButton::SetUpOthers()
{
    EachButton(_pButtons, [&](CQZMenuBtn* button) {
        if (button->_nID != _nSelected)
            button->Up();
    });
}

void CNewRadioButton::SetEnableAll()
{
    EachButton(_pButtons, [](CQZMenuBtn* button) { button->Enable(); });
}

void CNewRadioButton::SetDestinationImage(CImage* image)
{
    _pDest = image;
    EachButton(_pButtons, [&](CQZMenuBtn* button) { button->SetDestinationImage(image); });
}

CQZReturnType CNewRadioButton::Update(CQZEvent* event)
{
    const CQZReturnType answer = _pButtons->Update(event);
    EachButton(_pButtons, [&](CQZMenuBtn* button) {
        if (button->isDown() && button->_nID != _nSelected) {
            // Stored before SetUpOthers, which spares the button with this id.
            _nSelected = button->_nID;
            SetUpOthers();
        } else if (button->isUp() && button->_nID == _nSelected) {
            // The selected button cannot be switched off by itself: once up, it is pressed again.
            button->Down();
        }
    });
    return answer;
}

int CNewRadioButton::Draw(CQZDrawType type)
{
    EachButton(_pButtons,
               [](CQZMenuBtn* button) { button->MoveTo(button->_nXOffset, button->_nYOffset); });
    _pButtons->Draw(type);
    // Painting used the bare offsets; afterwards the buttons go to the group's position plus
    // offset and stand there for the next Update.
    EachButton(_pButtons, [&](CQZMenuBtn* button) {
        button->MoveTo(_nX + button->_nXOffset, _nY + button->_nYOffset);
    });
    return 0;
}

/*
 * Freezes a radio group on its current choice, going by button id.
 */
#include "ui/button.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"

void CNewRadioButton::SetDisableOthers()
{
    for (CDrawable* drawable : *_pButtons) {
        // The cast is unchecked, so the list must hold only CQZMenuBtn objects.
        auto* button = static_cast<CQZMenuBtn*>(drawable);
        if (button->_nID != _nSelected)
            button->Disable();
    }
}

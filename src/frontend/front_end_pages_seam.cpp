/*
 * Provides a simple page that finishes on Esc with the accepted flag cleared, and a lobby page
 * built on it whose constructor fails.
 */
#include "frontend/front_end_pages_seam.h"

#include "events/event.h"
#include "events/event_table.h"
#include "events/input_event.h"

#include <stdexcept>

CFrontEndStandInPage::CFrontEndStandInPage(const char* background, int id, bool startPicture)
    : CFrontEndPageBase(background), _nThis(id)
{
    if (startPicture)
        LoadBackground(StartPictureName());
}

CQZReturnType CFrontEndStandInPage::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    // The type is tested before the cast, since only a key event is read as a CQZInputEvent here.
    if (event != nullptr && event->GetType() == CQZEVT_KEYUP &&
        static_cast<CQZInputEvent*>(event)->GetRecord()->value == kKeyEscape) {
        _bAccepted = false;
        return kRemoveMe;
    }
    return kNotHandled;
}

CFrontEndLanthor::CFrontEndLanthor() : CFrontEndStandInPage(nullptr, 13, false)
{
    // The base page is complete by now, so the throw runs its destructor and frees what it holds.
    throw std::runtime_error("no lobby server");
}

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
    if (event != nullptr && event->GetType() == CQZEVT_KEYUP &&
        static_cast<CQZInputEvent*>(event)->GetRecord()->value == kKeyEscape) {
        _bAccepted = false;
        return kRemoveMe;
    }
    return kNotHandled;
}

CFrontEndConnection::CFrontEndConnection() : CFrontEndStandInPage(nullptr, 3, true) {}

CFrontEndClient::CFrontEndClient(const char* background, CFrontEndLanthor* lobby)
    : CFrontEndStandInPage(background, 6, false), _pLanthor(lobby)
{
}

CFrontEndClient::~CFrontEndClient()
{
    delete _pLanthor;
}

CFrontEndHost::CFrontEndHost(const char* background, CFrontEndLanthor* lobby)
    : CFrontEndStandInPage(background, 7, false), _pLanthor(lobby)
{
}

CFrontEndHost::~CFrontEndHost()
{
    delete _pLanthor;
}

CFrontEndLanthor::CFrontEndLanthor() : CFrontEndStandInPage(nullptr, 13, false)
{
    throw std::runtime_error("no lobby server");
}

#include "frontend/front_end_pages_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include "events/event.h"
#include "events/event_table.h"
#include "events/input_event.h"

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

std::string CFrontEndLoser::_sText;
int32_t CFrontEndLoser::_nCountry = 0;

namespace {
const CResetRegistration kResetLoser(ResetStage::kValues, "loser page", [] {
    CFrontEndLoser::_sText.clear();
    CFrontEndLoser::_nCountry = 0;
});
} // namespace

void CFrontEndLoser::SetText(const char* text)
{
    _sText = text != nullptr ? text : "";
    SeamNote("loser page text " + _sText);
}

void CFrontEndLoser::Init(int32_t country)
{
    _nCountry = country;
    SeamNote("loser page country " + std::to_string(country));
}

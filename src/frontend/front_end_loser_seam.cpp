/*
 * Holds the loser page's text and country in static members, emptied again by a registered reset,
 * and notes each call with the seam recorder instead of drawing.
 */
#include "frontend/front_end_loser_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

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
    // A std::string cannot be built from a null pointer, so null becomes the empty text.
    _sText = text != nullptr ? text : "";
    SeamNote("loser page text " + _sText);
}

void CFrontEndLoser::Init(int32_t country)
{
    _nCountry = country;
    SeamNote("loser page country " + std::to_string(country));
}

void CFrontEndLoser::Draw(int)
{
    SeamNote("loser page draw");
}

/*
 * Keeps the front end's open state, the country choices per position and the chosen name and
 * value, which remain readable after closing, and notes openings and closings for the seam
 * recorder.
 */
#include "frontend/frontend_seam.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "engine/seam_recorder.h"
#include "engine/text_copy.h"

#include <string>

int32_t CFrontEnd::_CurrentCountries[CFrontEnd::kPositions];
CNewFrontEnd gFrontEnd;

namespace {
const CResetRegistration kResetFrontEnd(ResetStage::kValues, "front end choices", [] {
    for (int32_t& choice : CFrontEnd::_CurrentCountries)
        choice = 0;
    gFrontEnd = CNewFrontEnd();
    CQZGame::_bFrontEndActive = false;
});
} // namespace

void CNewFrontEnd::Activate(int page)
{
    _bActive = true;
    _nPage = page;
    CQZGame::_bFrontEndActive = true;
    SeamNote("front end " + std::to_string(page));
}

void CNewFrontEnd::Deactivate()
{
    // Only an open front end notes its closing, so a repeated call adds no second note.
    if (_bActive)
        SeamNote("~front end");
    _bActive = false;
    _nPage = -1;
    CQZGame::_bFrontEndActive = false;
}

int CNewFrontEnd::Draw(int)
{
    return 0;
}

void CNewFrontEnd::StartGame(const char* name, int value)
{
    CopyText(_szChosenName, name != nullptr ? name : "");
    _nGameValue = value;
    Deactivate();
}

CLagMessage::CLagMessage()
{
    SeamNote("lag window");
}

CLagMessage::~CLagMessage()
{
    SeamNote("~lag window");
}

void CLagMessage::Hide()
{
    _bShown = false;
    // The window must have been made with new, and no member may be touched after this.
    delete this;
}

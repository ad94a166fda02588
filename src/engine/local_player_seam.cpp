/*
 * Keeps the one global local player: Create gives it a pause handler, and Update passes events to
 * that handler.
 */
#include "engine/local_player_seam.h"

#include "engine/global.h"
#include "engine/reset.h"

CLocalPlayerSeam gLocalPlayerSeam;

namespace {
// Assigning a fresh object also destroys the old pause handler; until Create runs again, Update
// answers 0.
const CResetRegistration kResetLocalPlayer(ResetStage::kValues, "local player",
                                           [] { gLocalPlayerSeam = CLocalPlayerSeam(); });
} // namespace

int32_t CLocalPlayerSeam::GetCountry()
{
    for (int32_t country = 0; country < 297; ++country) {
        if (gCountryControl[country] == kControlLocal)
            return country;
    }
    // No country is under local control: the same answer as for country 0.
    return 0;
}

void CLocalPlayerSeam::Create()
{
    exists = true;
    pauseHandler = std::make_unique<CQZPauseHandler>(this);
}

CQZReturnType CLocalPlayerSeam::Update(CQZEvent* event)
{
    if (pauseHandler != nullptr) {
        if (const CQZReturnType answer = pauseHandler->Update(event); answer != 0)
            return answer;
    }
    return 0;
}

#include "engine/player_session.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"

CQZCountry* gpLocalCountry = nullptr;
SSessionCheats gSessionCheats;

namespace {
const CResetRegistration kResetSession(ResetStage::kValues, "session cheats",
                                       [] { gSessionCheats = SSessionCheats(); });
} // namespace

CQZCountryID GetLocalPlayerCountry()
{
    if (gpLocalCountry != nullptr)
        return gpLocalCountry->GetNumber();
    // Mostly none is local, as in a game of computers alone: a pass without an early exit, which
    // the compiler widens, tells that first.
    int32_t local = 0;
    for (CQZCountryID country = 0; country < kCountryCount; ++country)
        local |= static_cast<int32_t>(gCountryControl[country] == kControlLocal);
    if (local == 0)
        return 0;
    for (CQZCountryID country = 0; country < kCountryCount; ++country)
        if (gCountryControl[country] == kControlLocal)
            return country;
    return 0;
}

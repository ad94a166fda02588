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
    for (CQZCountryID country = 0; country < kCountryCount; ++country)
        if (gCountryControl[country] == kControlLocal)
            return country;
    return 0;
}

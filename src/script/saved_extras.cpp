#include "script/saved_extras.h"

#include "engine/reset.h"

namespace saved {

void CExtras::Clear()
{
    eyrLand.Clear();
    eyrNaval.Clear();
    eyrHistory.Clear();
    mouse = CPoint();
    mapFocus = CPoint();
    colorCoding = 0;
    zoomLevel = 0;
}

CExtras& Extras()
{
    static CExtras extras;
    return extras;
}

namespace {
const CResetRegistration kResetWorld(ResetStage::kValues, "saved extras",
                                     [] { Extras().Clear(); });
}

bool IsLiveObject(const CQZID& id)
{
    // Only objects made during play live in the dynamic registry.
    return id.type >= kFirstDynamicKind && id.type < kDestroyedKind;
}

} // namespace saved

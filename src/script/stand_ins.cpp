#include "script/stand_ins.h"

#include "engine/reset.h"

namespace standin {

void CWorld::Clear()
{
    eyrLand.Clear();
    eyrNaval.Clear();
    eyrHistory.Clear();
    mouse = CPoint();
    mapFocus = CPoint();
    colorCoding = 0;
    zoomLevel = 0;
}

CWorld& World()
{
    static CWorld world;
    return world;
}

namespace {
const CResetRegistration kResetWorld(ResetStage::kValues, "stand-in world",
                                     [] { World().Clear(); });
}

bool IsLiveObject(const CQZID& id)
{
    // Only objects made during play live in the dynamic registry.
    return id.type >= kFirstDynamicKind && id.type < kDestroyedKind;
}

} // namespace standin

#include "platform/dx7/texture_stages.h"

namespace Korva {

// No device holds stages yet, so nothing can refer to the surface.
void dxTextureStages::warnTextureDelete(IDirectDrawSurfaceImp7*) {}

} // namespace Korva

#pragma once

#include <map>

#include "platform/render/our_context.h"

namespace Korva {

// The GL contexts in which something (a texture) exists, with a one-entry cache in front.
class ContextRegister {
public:
    bool IsKnown(const OurContext& context);
    void Put(const OurContext& context, int value);
    void Forget(const OurContext& context);
    const std::map<OurContext, int>& entries() const { return mMap; }

private:
    std::map<OurContext, int> mMap;
    OurContext mCachedContext;
    int mCachedValue = 0;
};

} // namespace Korva

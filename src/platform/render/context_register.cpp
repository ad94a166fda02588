/*
 * Records contexts with a value each, and keeps the last one found or stored at hand so that
 * repeated questions about it skip the map.
 */
#include "platform/render/context_register.h"

namespace Korva {

bool ContextRegister::IsKnown(const OurContext& context)
{
    if (context == mCachedContext)
        return true;
    auto it = mMap.find(context);
    if (it == mMap.end())
        return false;
    mCachedContext = it->first;
    mCachedValue = it->second;
    return true;
}

void ContextRegister::Put(const OurContext& context, int value)
{
    mMap[context] = value;
    mCachedContext = context;
    mCachedValue = value;
}

void ContextRegister::Forget(const OurContext& context)
{
    mMap.erase(context);
    // Otherwise IsKnown would go on answering true for the erased context.
    if (mCachedContext == context) {
        mCachedContext = OurContext();
        mCachedValue = 0;
    }
}

} // namespace Korva

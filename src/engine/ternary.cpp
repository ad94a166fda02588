/*
 * Orders pending inserts by key; each argument is the address of a record pointer, hence the
 * double indirection.
 */
#include "engine/ternary.h"

#include "platform/win32/stricmp.h"

int cmpLockData(const void* a, const void* b)
{
    const CTernaryLockKey* x = *static_cast<const CTernaryLockKey* const*>(a);
    const CTernaryLockKey* y = *static_cast<const CTernaryLockKey* const*>(b);
    return stricmp(x->key, y->key);
}
